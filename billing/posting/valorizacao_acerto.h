#pragma once
// Valuation of a settlement from its slaughtered lots: the gross value from
// the lot prices (per kg, or per arroba of 15 kg when the company buys by the
// arroba), the expenses apportioned by value, the ICMS of origin, the
// Funrural deduction at the aliquot its rule chooses, the early-slaughter
// incentive, the bonuses and the advances. No screen: the item dialog fills
// the input from its header form and writes the result into the settlement
// row before it posts it.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <functional>

class TQuery;

namespace billing {

// Company and order parameters the valuation reads; the item dialog takes
// them from the header's Q_Parametros.
struct ParametrosValorizacao {
    int utiliza_aliquota_desconto = 0;  // UTILIZA_ALIQUOTA_DESCONTO
    int agrupar_itens_valor_unitario = 0;  // 1: valuation per unit price, nothing apportioned
    int soma_devolucao_nota_entrada = 0;  // 1: returns add to the note of a natural person
    int gera_icms_nfp = 0;  // 1: out of state, the settlement's producer notes only
    int programa_bonus = 0;  // PROGRAMA_BONUS of the purchase-order parameters
    int descontar_fundepec = 0;
    double aliquota_fundepec = 0;  // the company's ALIQUOTA_FUNDEPEC
    int imprime_despesas_acessorias = 0;  // of the order; not 0: the ICMS advance belongs to the note
};

// The parameters of the company and the order: KARVO_PEC.PARAMETROS, the
// purchase-order parameters' PROGRAMA_BONUS and the order's accessory-expense
// rule (the company's IMPRIME_DESPESAS_ACESSORIAS_OC while the database has
// no routine for it). A company without parameters gets zeros.
ParametrosValorizacao LeParametrosValorizacao(hostdb::Session& session, const QVariant& codigoEmpresa,
                                              double idOrdemCompraGado);

struct EntradaValorizacao {
    QVariant codigo_empresa;
    double id_ordem_compra_gado = 0;
    double id_acerto = 0;
    double id_lote_abate = 0;  // L, the lot being added (or a remaining one on removal)
    QVariant codigo_entidade;  // the rancher (CODIGO_ENTIDADE)
    QString tipo_entidade;  // TIPO_ENTIDADE of the rancher, "F" natural person
    int acerto_pessoa_juridica = 0;
    QString situacao_acerto;  // the header's posting mode
    bool utilizar_aliquota_23 = false;  // shortcut option "&Utilizar 2.3 para a Alíquota Desconto"
    double ValorRandomico = 0;  // 0..399, drawn when the header opened
    double aliquota_acerto = 0;  // the settlement's stored ALIQUOTA_FUNRURAL
    double desconto_pf = 0;  // D, the expenses deduction
    double adiantamento = 0;  // X, the header's ICMS advance
    double adiantamento_compra = 0;  // the header's purchase advance
    QString uf_propriedade;  // the ranch's state (Q_Estado)
    QString uf_empresa;  // the company's state
    double valor_incentivo = 0;  // I, the early-slaughter incentive (four decimals)
    double deduz_adiantamento = 0;  // the dialog's deduz_adiantamento
    double deduz_acerto_final = 0;  // deduz_acerto_final of the order's first advance
    ParametrosValorizacao parametros;
};

// One row of the sub-total (Q_CalculaSubTotal) or its bonus variant.
struct SubTotalAcerto {
    bool existe = false;  // false: no row (the lot does not exist)
    double SUBTOTAL_NOTA = 0;
    double subtotalSemAdianta = 0;
    double quantidade_cabecas_lote = 0;
    double quantidade_cabecas_nota = 0;
    double FUNRURAL = 0;
    double VALOR_INCENTIVO = 0;
};

// What the sub-total reads besides the lots in scope.
struct EntradaSubTotal {
    QVariant codigo_empresa;
    double id_acerto = 0;
    double id_lote_abate = 0;  // L
    double aliquota = 0;  // A
    int situacao = 0;  // S: 1 when L is settled whole
    double despesa = 0;  // D
    QString uf;  // the ranch's state
    double adiantamento_icms = 0;  // X
    double quantidade_item = 0;  // N
    double valor_incentivo = 0;  // I
    int agrupar_itens_valor_unitario = 0;
    int imprime_despesas_acessorias = 0;
    int acerto_pessoa_juridica = 0;
    int soma_devolucao_nota_entrada = 0;
};

struct BonusLote {
    bool existe = false;
    double BONUS_FIDELIDADE = 0;  // loyalty value
    double BONUS_QUALIDADE = 0;  // quality value
    double PERC_BONUS_FIDELIDADE = 0;
    double PERC_BONUS_QUALIDADE = 0;
};

// One row of the totals queries (Q_CalculaAcerto, Q_ForaDoEstado).
struct TotaisAcerto {
    bool existe = false;  // false: the order (or settlement) has no producer note
    double valor_bruto = 0;  // "Valor Bruto"
    double icms_origem = 0;  // "ICMS Origem"
    double subtotal = 0;  // "Subtotal"
    double subtotal_nota = 0;  // "Subtotal_Nota"
    double adiantamentos = 0;  // "Adiantamentos"
    double desconto = 0;  // "Desconto"
    double total_liquido = 0;  // "Total Liquido"
    QVariant aliquota_icms;  // ALIQUOTA_ICMS of the first producer note
};

struct EntradaTotais {
    QVariant codigo_empresa;
    double id_ordem_compra_gado = 0;
    double id_acerto = 0;  // Q_ForaDoEstado: 0 means every producer note of the order
    double id_lote_abate = 0;  // L
    double aliquota = 0;  // A
    double valor_incentivo = 0;  // Q_CalculaAcerto: always 0 from the valuation
    double subtotal_nota = 0;  // the sub-total's input
    double funrural = 0;
    double adiantamento = 0;  // B
    double bonus_fidelidade = 0;
    double bonus_qualidade = 0;
    int fora_do_estado = 0;  // Q_CalculaAcerto: 1 when the ranch's state is not the company's
    int imprime_despesas_acessorias = 0;
};

// The valuation: the dialog's working values and what goes into the
// settlement row.
struct ResultadoValorizacao {
    // Working values of the item dialog.
    double valor_bruto = 0;
    double despesas_acessorias = 0;
    double subtotal = 0;
    double subtotal_nota = 0;
    double desconto = 0;
    double aliquota_funrural = 0;
    double adiantamento = 0;
    double total_liquido = 0;
    double bonus_fidelidade = 0;
    double bonus_qualidade = 0;
    double perc_bonus_fidelidade = 0;
    double perc_bonus_qualidade = 0;
    // The header's ValorCalculado.
    double ValorCalculado = 0;
    // Intermediate values, for the screens and the posting.
    double quantidade_itens = 0;  // N
    int integral = 0;  // L's INTEGRAL before the valuation
    bool fora_do_estado = false;
    double adiantamento_icms = 0;  // X as the sub-total used it
    SubTotalAcerto subTotal;
    SubTotalAcerto subTotalBonus;
    BonusLote bonus;
    TotaisAcerto totais;  // of Q_ForaDoEstado or Q_CalculaAcerto

    // The columns of the settlement row.
    double VALOR_BRUTO = 0;
    double VALOR_LIQUIDO = 0;
    double ICMS_ORIGEM = 0;
    double ICMS_ORIGEM_FRETE = 0;
    double ALIQUOTA_FUNRURAL = 0;
    double VALOR_FUNRURAL = 0;
    double VALOR_ADIANTAMENTO = 0;
    double ADIANTAMENTO_COMPRA = 0;
    double VALOR_DESPESAS = 0;
    double VALOR_BONUS_FIDELIDADE = 0;
    double VALOR_BONUS_QUALIDADE = 0;
    double BONUS_FIDELIDADE = 0;
    double BONUS_QUALIDADE = 0;
    double VALOR_INCENTIVO = 0;
    QVariant ALIQUOTA_FUNDEPEC;  // Null: left as it is
};

// VR rounded to `casas` decimals, halves away from zero, as the database's
// ROUND does; the value is taken as its shortest decimal form.
double Arredonda(quint8 casas, double VR);

// The Funrural aliquot A of a valuation: the company's rule when it uses the
// discount aliquot (`aliquotaBusca` is asked only then), else for a natural
// person on a new settlement ValorRandomico / 10000 + 2.25, or 2.3 with the
// shortcut option, and the stored aliquot otherwise; 0 for an order free of
// Funrural.
double AliquotaFunrural(int utilizaAliquotaDesconto, const std::function<double()>& aliquotaBusca,
                        const QString& tipoEntidade, const QString& situacaoAcerto, bool utilizarAliquota23,
                        double ValorRandomico, double aliquotaAcerto, int funruralLivre);

// N: the distinct species-and-lot pairs of the price rows of L and of the
// settlement's lots, for the order's weight type.
double QuantidadeItens(hostdb::Session& session, double idAcerto, double idLoteAbate);

SubTotalAcerto CalculaSubTotal(hostdb::Session& session, const EntradaSubTotal& e);
SubTotalAcerto CalculaSubTotalBonus(hostdb::Session& session, const EntradaSubTotal& e);
// Bonuses of L over the bonus sub-total `valorBrutoNota`.
BonusLote Bonus(hostdb::Session& session, double idAcerto, double idLoteAbate, double valorBrutoNota);
TotaisAcerto CalculaAcerto(hostdb::Session& session, const EntradaTotais& e);
TotaisAcerto ForaDoEstado(hostdb::Session& session, const EntradaTotais& e);

// The whole valuation of the settlement with L (the aliquot, the sub-totals,
// the bonuses and the totals). Reads only; raises hostdb::Error.
ResultadoValorizacao ValorizaAcerto(hostdb::Session& session, const EntradaValorizacao& e);

// Writes the valuation's columns into the settlement row being edited.
void GravaValorizacao(TQuery* Q_Acerto, const ResultadoValorizacao& r);

// The whole-lot flag of L from its first price row: 1 without price rows or
// when the settled heads equal the slaughtered ones, else 0; stored on the
// lot and returned.
int AtualizaLoteIntegral(hostdb::Session& session, double idLoteAbate);

}  // namespace billing
