#pragma once
// The return notes of a settlement: the outgoing return note with its items
// and taxes for every settlement, and for a natural person the return entry
// note with its description items, made anew from the settlement's returns.
// No widgets: a refusal is an AvisoDevolucao the screen shows as a warning.
//
// Nothing here commits. Called inside the caller's transaction, the notes go
// with it; called outside one, each routine runs in a transaction of its own.

#include <QDate>
#include <QString>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace hostdb {
class Session;
}

namespace billing::devolucao {

// A check that refuses: the warning's text (caption "Atenção").
class AvisoDevolucao : public std::runtime_error {
public:
    explicit AvisoDevolucao(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// What the notes take from the settlement header and its item dialog.
struct ContextoDevolucao {
    QVariant codigo_empresa;  // the billing list's company
    double id_acerto = 0;
    int acerto_pessoa_juridica = 0;
    QVariant codigo_fornecedor, codigo_entidade, id_propriedade_rural;  // of the settlement row
    QVariant tipo_frete;  // of the billing list's order
    QDate emissao, entrada;  // the header's emission and entry dates
    int utiliza_nfe = 0, tipo_ambiente = 0;
    QString metodoPisCofins;  // "METODO_B": PIS and COFINS itemised
    QString formaPgtoSefaz, descMeioPagamentoSefaz;  // of the return entry category
    // The producer note typed in the item dialog (number and series).
    QString numeroNotaProdutor, serieNotaProdutor;
};

// One return of the settlement as the notes read it.
struct LinhaDevolucao {
    QVariant id_especie_gado;
    QString descricao_especie;
    QString tipo;  // 'C' heads, 'V' value
    double quantidade = 0, valor_unitario = 0, valor_total = 0;
    double total() const { return tipo == QLatin1String("C") ? quantidade * valor_unitario : valor_total; }
};

struct Devolucoes {
    std::vector<LinhaDevolucao> linhas;
    double total = 0;  // TOTAL_DEVOLUCAO
    double quantidade = 0;  // heads of the 'C' lines
};
Devolucoes LeDevolucoes(hostdb::Session& s, double id_acerto);

// VALOR_ABATIMENTO_DEV of the settlement's payment lines (Null: none), written
// with the replication mode on.
void AbatimentoDevolucao(hostdb::Session& s, double id_acerto, const QVariant& valor);

// (Re)generates the return notes, or deletes them when no value is returned.
void GeraDevolucao(hostdb::Session& s, const ContextoDevolucao& c);
void GeraNotaEntradaDevolucao(hostdb::Session& s, const ContextoDevolucao& c);
void GeraNotaSaidaDevolucao(hostdb::Session& s, const ContextoDevolucao& c);

// Both return notes; refused while one is authorised. A printed note refuses
// too; a cancelled or denied one is only unlinked.
void ExcluiNotaDevolucao(hostdb::Session& s, double id_acerto);
void ExcluiNotaDevolucaoSaida(hostdb::Session& s, double id_acerto);
void ExcluiNotaDevolucaoEntrada(hostdb::Session& s, double id_acerto);

// The number of a new outgoing return note, reserved so that two sessions
// never get the same one. A number above six digits whose last six are 0
// is skipped in the counted numberings.
struct NumeroNotaSaida {
    QString especie, serie;
    double numero = 0;
};
NumeroNotaSaida ProximoNumeroNFSaida(hostdb::Session& s, const ContextoDevolucao& c, double sequencialNotaSaida);

// The taxation of a return item: that of the settlement's notes' item of the
// species when there is one, else of their first item.
struct TributacaoDevolucao {
    QString codigo_situacao_tributaria, situacao_tributaria_icms, situacao_tributaria_ipi, situacao_tributaria_pis,
        situacao_tributaria_cofins, tipo_credito, base_credito, credito_presumido;
    QVariant codigo_natureza_operacao, id_classificacao_fiscal;
    double aliquota_icms = 0, reducao_base_icms = 0, icms_diferido = 0, aliquota_pis = 0, aliquota_cofins = 0;
};
TributacaoDevolucao BuscaDadosTributacaoDevolucao(hostdb::Session& s, const QString& tipo, const QVariant& especie,
                                                   double id_acerto);

// True when SOMA_DEVOLUCAO_NOTA_ENTRADA is 1 and the settlement is of a natural person.
bool SomarQuantidadeDevolvidaNotaEntrada(hostdb::Session& s, const ContextoDevolucao& c);

// The settlement's Funrural when the notes' company shows it on the notes
// (DESTACA_FUNRURAL_NOTA 2), over its notes not cancelled or denied; else 0.
double ValorFunruralDestacado(hostdb::Session& s, double id_acerto);

// The return notes' lines on the header's notes grid that stop a change:
// the warning for a note printed or processing ('A', 'P'), cancelled ('C')
// or denied ('G'); `exclusao` picks the deletion's wording. Empty: none.
QString NotaDevolucaoBloqueia(hostdb::Session& s, double id_acerto, bool exclusao);

}  // namespace billing::devolucao
