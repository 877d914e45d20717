#pragma once
// The bank-slip service's documents: the column-to-key map items, the title
// and print-type maps, a column's value by its declared JSON type, the slip
// messages made from the bank's observation text, and the two documents.

#include <net/json.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TDataSet;

namespace hostdb {
class Session;
}

namespace integracao::boletos {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON() = default;
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI), FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void setNomeColunaDataSet(const QString& v) { FNomeColunaDataSet = v; }
    void setNomeColunaAPI(const QString& v) { FNomeColunaAPI = v; }
    void setTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

private:
    QString FNomeColunaDataSet;  // may be empty: the key has no column
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON = tpString;
};

// Items in their order; a look-up by column name ignores case.
class MapaJSON {
public:
    explicit MapaJSON(std::vector<TDeDadosParaJSON> itens) : itens_(std::move(itens)) {}
    const std::vector<TDeDadosParaJSON>& itens() const { return itens_; }
    int Count() const { return int(itens_.size()); }
    const TDeDadosParaJSON* porColuna(const QString& nome) const;

private:
    std::vector<TDeDadosParaJSON> itens_;
};

// The title document's 59 fields; the print request's "TipoImpressao".
const MapaJSON& MapaTitulo();
const MapaJSON& MapaTipoImpressao();

// The item's value for the dataset's current row; nullopt where the type
// gives no pair for the column's kind.
std::optional<net::Json> ValorItem(const TDataSet& dados, const TDeDadosParaJSON& item);

// The observation text with the title's placeholders filled in: the note and
// order numbers, client and agent codes (read from the title's rows), the
// rebate, fine and protest texts (from the dataset's current row). A
// replacement that fails leaves the text as it stands at that point.
QString PreencheObservacao(hostdb::Session& s, const TDataSet& titulos, const QString& observacao);
// Up to eight sentences of the text, each up to its ".", trimmed, at most 70
// characters, in plain ASCII; empty pieces are kept as empty texts.
QStringList MensagensBoleto(const QString& texto);

// One object per row of the title dataset, from the first; the observation
// dataset is opened again for each row (its parameters follow the title).
net::Json DocumentosTitulo(hostdb::Session& s, TDataSet& titulos, TDataSet& observacao);

// {"TipoImpressao": the print type of the current row, "Boletos": the ids};
// an id made only of digits goes as a number, any other as a string.
net::Json SolicitacaoImpressao(const TDataSet& titulos, const QStringList& ids);

}  // namespace integracao::boletos
