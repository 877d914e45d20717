#pragma once
// Which fields of a stored or new receivable title the detail leaves open,
// by the row's state and origin, the user's right, the configuration and the
// instructions given to the bank. No widgets: each rule writes what it sets
// on the controls it names (by their object names) into a Controles map,
// which the detail applies; a control a rule does not name keeps its state.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

class TDataSet;

namespace receivables {

enum class Cor { Branco, Cinza, Menu };

struct EstadoControle {
    std::optional<bool> somenteLeitura;
    std::optional<bool> habilitado;
    std::optional<Cor> cor;
};
using Controles = std::map<QString, EstadoControle>;

// What the rules read of the row, the screens and the database.
struct ContextoEdicao {
    bool inserindo = false;
    QString origem;
    bool consulta = false;                      // the list's read-only opening
    bool adiantamentoFornecedorDetalhe = false;
    bool telaNotaSaida = false;                 // the outgoing-note invoicing detail exists
    bool replicacaoDados = false;               // utiliza_replicacao_dados 1
    bool especieCobrancaParametroZero = false;  // the company's CODIGO_ESPECIE_COBRANCA is 0
    bool integrado = false;                     // DATA_INTEGRACAO and NUMERO_RECNO_DATAFLEX are set
    bool aprovacaoManualObrigatoria = false;    // OBRIG_APROV_RECEBER_MANUAIS is not 0
    QString alterarTitulo;                      // the employee's ALTERAR_TITULO
};

// The configuration, parameters and right the rules read, for the list's row.
ContextoEdicao LeContextoEdicao(hostdb::Session& s, TDataSet& titulo);

// The three dates, the buttons of the look-ups.
inline const char* const kDatas[] = {"DBDateEdit_Emissao", "AdrockDBDateTimeEdit2", "DBDateEdit_Vencimento"};

void SubRegraEmpresa(const ContextoEdicao& c, Controles& r);
// Rule 1, by state and origin (the show sequence).
void RegraEstadoOrigem(const ContextoEdicao& c, Controles& r);
// Rule 2: the bank of a title of origin 'D' with a collection species.
void RegraBancoOrigemD(const ContextoEdicao& c, const QString& tipoEspecie, bool semBancoCorrespondente, Controles& r);
// Rule 3: the number of an integrated title.
void RegraNumero(const ContextoEdicao& c, bool liberado, Controles& r);
// Rules 4 and 5: discount and discount date, local company.
void HabilitaDesconto(bool habilita, Controles& r);
void HabilitaEmpresaLocal(bool habilita, Controles& r);
// Rule 6 without the entering and leaving: whether the date is cleared.
bool AjustaDataDesconto(bool descontoHabilitado, const QVariant& desconto, Controles& r);
// Rule 7: the emitter.
void RegraEmitente(const ContextoEdicao& c, bool utilizaEmitente, Controles& r);
// Rule 8: the currency of a title with receipts.
void RegraMoeda(const ContextoEdicao& c, bool botaoHabilitado, bool temRecebimentos, Controles& r);
// Rule 9: the client of a refund title.
void RegraRessarcimento(bool ressarcimento, Controles& r);
// Rule 10: which origin items may be chosen, by index.
std::vector<bool> ItensOrigem(const ContextoEdicao& c, int itens);
// Rule 11: a title of a shipment.
void RegraRomaneio(Controles& r);
// Rule 13: lock (false) or unlock (true) the title.
void HabilitaEdicaoTitulo(const ContextoEdicao& c, bool habilita, Controles& r);

// The title has an instruction whose type changes the given field.
bool PossuiInstrucaoCampo(hostdb::Session& s, const QVariant& titulo, const QString& campo);
// The title has receipts.
bool PossuiRecebimentos(hostdb::Session& s, const QVariant& titulo);

}  // namespace receivables
