#pragma once
// Recalculation of a settlement from its lots, the expense and the chosen
// advances, when the settlement parameters are confirmed: the regular
// settlement ("C") or a real one ("R"). No screen: the dialog fills the input
// from the settlement row, writes the result into it and shows what is raised.

#include "billing/settlement/advances/adiantamentos_acerto.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <vector>

class TQuery;

namespace billing::parametros {

using adiantamentos::Recusa;

// What the recalculation reads besides the database.
struct EntradaRecalculo {
    QString modo = QStringLiteral("C");  // "C" regular settlement, "R" real settlement
    QVariant codigo_empresa;
    QVariant id_ordem_compra_gado;
    QVariant id_acerto;
    QVariant id_propriedade_rural;
    double numero_lote = 0;  // the header's NumeroLote; 0: a lot of the settlement
    // The dialog: "Despesa", "Adiantamento de ICMS", "Adiantamento de Compra".
    double despesa = 0, adiantamento_icms = 0, adiantamento_compra_dialogo = 0;
    double V_Valor_Fundesa = 0;
    QString ressarcimento_automatico;  // "N" none, "P" ask, anything else automatic
    // The settlement row.
    double valor_despesas = 0, adiantamento_compra = 0, aliquota_funrural = 0, icms_origem = 0,
           valor_incentivo = 0, valor_liquido = 0;
    int acerto_pessoa_juridica = 0;
    double valor_adiantamento_real = 0;  // "R": the real row's VALOR_ADIANTAMENTO
    // The current producer note: its entry note (Null: none) and its value.
    QVariant nota_entrada;
    double valor_nota = 0;
};

struct Recalculo {
    bool calculou = false;  // false: expense and advances add up to 0 or less, nothing changes
    double despesa = 0, icms = 0, compra = 0, frete = 0, pj = 0, bruto = 0, funrural = 0, liquido = 0;
    double valor_adiantamento = 0;  // the settlement's advance after the recalculation
    int funrural_livre = 0;
    QString uf;
    double quantidade_item = 0;
};

// Sum of the advances linked to the settlement's notes, limited to note
// `nota` when it is not 0 or Null.
double valorAdiantamentoNotaFiscalPessoaJuridica(hostdb::Session& s, const QVariant& nota, const QVariant& idAcerto);

// The texts of the refused checks (values as "#,###,##0.00").
QString msgAdiantamentoMaiorQueBruto(double adiantamento, double despesa, double bruto);
QString msgAdiantamentoMaiorQueNota(double pj, double nota);
QString msgAdiantamentoMaiorQueNotaOuLiquido(double pj, double nota, double liquido);

// The recalculated values; a check that fails raises Recusa with its message.
// Reads only.
Recalculo recalcula(hostdb::Session& s, const EntradaRecalculo& e);

// The balances of the chosen advance titles of the order's work table, as
// the reimbursement: per title the value still available less its open
// reimbursement, and the total.
struct Ressarcimento {
    struct Titulo {
        QVariant sequencial;
        double valor = 0;
    };
    std::vector<Titulo> titulos;
    double total = 0;
};
Ressarcimento ressarcimentoTrabalho(hostdb::Session& s, const QVariant& ordem, const QVariant& fornecedor,
                                    const QVariant& empresa);
// Puts each title's balance into its work row's VALOR_RESSARCIMENTO.
void distribuiRessarcimento(hostdb::Session& s, const QVariant& ordem, const Ressarcimento& r);

// Writes the recalculation into the settlement row being edited: the regular
// row ("C", with the reimbursement) or the real one ("R").
void gravaRecalculo(TQuery* acerto, const QString& modo, const Recalculo& r, double reembolso);

// What was already deducted of the order's purchase advances on entry note
// `nota` (the launched value the dialog's closing compares).
double valorLancado(hostdb::Session& s, const QVariant& ordem, const QVariant& nota);

// Whether the stored settlement is closed (ENCERRADO not 0).
bool acertoEncerrado(hostdb::Session& s, const QVariant& idAcerto);

// The order's chosen advances as the settlement header reads them: codigo_empenho,
// valor, "Empenho", tipo, id_adiantamento_compra_gado, titulo_pagar,
// valor_ressarcimento (parameter ID_ORDEM_COMPRA_GADO).
QString sqlTrabalhoCabecalho();

}  // namespace billing::parametros
