// The state funds, the TFSA fee, the cash availability and the
// early-slaughter incentive of the item dialog's settlement.
#include "billing/settlement/item_faturamento_detalhe.h"

#include "billing/list/componentes.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/campos_acerto.h"
#include "billing/posting/lancamento_acerto.h"

#include "purchase/disponibilidade_caixa_detalhe.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <cmath>
#include <memory>

namespace {

double num(const QVariant& v) { return billing::numero(v); }

// A null dataset gives false, the same answer as for one that is open and merely browsing.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Four-decimal fixed point, as the incentive amounts are kept.
qint64 centesimos4(double v) { return qint64(std::llround(v * 10000.0)); }

}  // namespace

// Runs one PKG_ACERTO procedure for the current settlement, then re-reads the header row and the
// payment lines. The procedure name becomes part of the statement text, so callers pass fixed
// literals; the id and the company travel as bound parameters.
void TF_ItemFaturamentoDetalhe::fundo(const char* procedimento) {
    TQuery* a = acerto();
    // Read before the reload, because closing the query loses the current row that holds the id.
    const QVariant id = idAcerto();
    // Serves both the success and the failure path. It reloads through the header screen when
    // there is one, otherwise by closing and opening the query, then finds the same settlement
    // again, refreshes its payment lines and puts a browsing row back in edit.
    auto rele = [&] {
        if (cab_.tela) {
            cab_.tela->AtivaQueryAcerto();
        } else {
            a->Close();
            a->Open();
        }
        a->Locate("ID_ACERTO", id);
        ReabreFormasPagamento(QVariant());
        if (a->State() == dsBrowse) a->Edit();
    };
    try {
        a->session().execute(QStringLiteral("BEGIN KARVO_PEC.PKG_ACERTO.%1(:p_id_acerto, :p_codigo_empresa); END;")
                                 .arg(QLatin1String(procedimento)),
                             {{"p_id_acerto", id}, {"p_codigo_empresa", empresa()}});
    } catch (...) {
        // The rows are re-read after a failure as well, and the same exception then goes on to the
        // caller.
        rele();
        throw;
    }
    rele();
}

void TF_ItemFaturamentoDetalhe::CalculaFundepec() { fundo("CALCULAR_FUNDEPEC"); }
void TF_ItemFaturamentoDetalhe::CalculaFundeinfra() { fundo("CALCULAR_FUNDEINFRA"); }
// Checks its own conditions, unlike the other two calculations: the parameter must be 1, the
// settlement must not be a third-party one and it must have lots. Otherwise the procedure is not
// run and nothing is reloaded.
void TF_ItemFaturamentoDetalhe::CalculaFundesa() {
    if (parametro("FUNDESA_CALCULAR") != 1 || terceiros() || !temLotes()) return;
    fundo("CALCULAR_FUNDESA");
}
void TF_ItemFaturamentoDetalhe::DesfazFundepec() { fundo("DESFAZER_FUNDEPEC"); }
void TF_ItemFaturamentoDetalhe::DesfazFundeinfra() { fundo("DESFAZER_FUNDEINFRA"); }
void TF_ItemFaturamentoDetalhe::DesfazFundesa() { fundo("DESFAZER_FUNDESA"); }

void TF_ItemFaturamentoDetalhe::btnFundepecClick(QObject*) {
    // The destructor puts a browsing row back in edit when the click ends, also when one of the
    // two steps below throws.
    struct Edita {
        TQuery* a;
        ~Edita() {
            if (a->Active() && a->State() == dsBrowse) a->Edit();
        }
    } edita{acerto()};
    // Undone first, so that the calculation starts from a settlement without an earlier FUNDEPEC
    // result.
    DesfazFundepec();
    CalculaFundepec();
}

// The button is a toggle whose caption holds the state: "Calcular &TFSA" means no discount is
// applied and any other caption means undo. FormShow sets the caption from the note's
// DESCONTO_TFSA, so changing the text in one place breaks the test here.
void TF_ItemFaturamentoDetalhe::B_CalcularTFSAClick(QObject*) {
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    // The note selected in the settlement's note list wins; with the list closed or empty, the
    // header row's own note is used.
    const QVariant nota = Q_AcertoNotaFiscal->Active() && !Q_AcertoNotaFiscal->IsEmpty()
                              ? Q_AcertoNotaFiscal->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value()
                              : a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    const hostdb::Params p{{"p_sequencial_nota_entrada", nota}, {"p_codigo_empresa", empresa()}};
    if (B_CalcularTFSA->Caption() != "Calcular &TFSA") {
        if (MessageDlg(QString::fromUtf8("Deseja desfazer o Cálculo do Desconto TFSA para a Nota de Entrada gerara no "
                                         "Acerto? "),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
        s.execute(
            "BEGIN KARVO_PEC.PKG_ACERTO.DESFAZER_TFSA(:p_sequencial_nota_entrada, :p_codigo_empresa); COMMIT; END;", p);
        ReabreOcorrencias();
        B_CalcularTFSA->setCaption("Calcular &TFSA");
        // The row takes back the stored state the calculation marked closed.
        const QVariant encerrado = s.scalar("SELECT /*3331*/ ENCERRADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :ID",
                                            {{"ID", idAcerto()}});
        // The field is written just when the stored flag differs, so an unchanged row is not put
        // in edit for nothing. A missing stored row gives Null and leaves the field alone.
        if (!encerrado.isNull() && num(encerrado) != num(a->FieldByName("ENCERRADO")->Value())) {
            if (!editando(a)) a->Edit();
            a->FieldByName("ENCERRADO")->setValue(encerrado);
        }
        HabilitaAcoes(true);
        reabre(Q_AcertoNotaFiscal);
        return;
    }
    if (MessageDlg(QString::fromUtf8("Deseja calcular o Desconto TFSA para a Nota de Entrada gerara no Acerto? "),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    s.execute("BEGIN KARVO_PEC.PKG_ACERTO.CALCULAR_TFSA(:p_sequencial_nota_entrada, :p_codigo_empresa); COMMIT; END;",
              p);
    ReabreOcorrencias();
    ReabreFormasPagamento(QVariant());
    AjustaColunasPagamento();
    HabilitaAcoes(false);
    // HabilitaAcoes(false) switched this button off with the others; it has to come back on, or
    // the user could not undo the discount.
    B_CalcularTFSA->setEnabled(true);
    if (!editando(a)) a->Edit();
    // Set in the row being edited; nothing in this handler posts it.
    a->FieldByName("ENCERRADO")->setValue(1);
    B_CalcularTFSA->setCaption("Desfazer &TFSA");
    reabre(Q_AcertoNotaFiscal);
}

void TF_ItemFaturamentoDetalhe::btnDisponibilidadeCaixaClick(QObject*) {
    // The form is released through its own Free(), also when the search or the modal run throws.
    std::unique_ptr<TF_DisponibilidadeCaixaDetalhe, void (*)(TF_DisponibilidadeCaixaDetalhe*)> f(
        TForm::Create<TF_DisponibilidadeCaixaDetalhe>(this), [](TF_DisponibilidadeCaixaDetalhe* x) { x->Free(); });
    f->vCodigoEmpresa = num(empresa());
    if (Q_FormaPagamento->Active() && !Q_FormaPagamento->IsEmpty())
        f->cxDatalInicioVigencia->setDate(Q_FormaPagamento->FieldByName("DATA")->Value().toDateTime().date());
    // Runs the search before the form shows, so it opens already filled for the company and, if
    // there is a payment line, for that line's date.
    f->B_LocalizaClick(f->B_Localiza);
    f->ShowModal();
}

// The two halves of the UNION exclude each other through :LOTE. With lot 0 the first half sums the
// settlement's lots, for example 150.25 + 80.50 = 230.75; with a lot above 0 the second half reads
// just that lot. Since each row carries its lot id, two lots with equal incentives both survive
// the UNION. Lots already marked INCENTIVO_UTILIZADO = 1 add nothing.
double TF_ItemFaturamentoDetalhe::BuscaValorIncentivoPrecoce(int vcodigo_empresa, double vId_Acerto,
                                                             double vId_Lote_Abate) {
    const QVariant v = acerto()->session().scalar(
        "SELECT /*3331*/ NVL(SUM(X.VALOR_TOTAL), 0) FROM (\n"
        "SELECT P.UTILIZA_NOVILHO_PRECOCE, NVL(P.ID_ESPECIE_GADO_NOVILHO, 0) ID_ESPECIE_GADO, L.ID_LOTE_ABATE,\n"
        "       1 QUANTIDADE, L.VALOR_INCENTIVO VALOR_UNITARIO, L.VALOR_INCENTIVO VALOR_TOTAL\n"
        "  FROM KARVO_PEC.PARAMETROS P, KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ACERTO_LOTE AL\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA AND NVL(:LOTE, 0) = 0 AND AL.ID_ACERTO = :ACERTO\n"
        "   AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND L.VALOR_INCENTIVO > 0 AND L.EH_NOVILHO_PRECOCE = 1\n"
        "   AND NVL(L.INCENTIVO_UTILIZADO, 0) <> 1 AND P.UTILIZA_NOVILHO_PRECOCE = 1\n"
        "UNION\n"
        "SELECT P.UTILIZA_NOVILHO_PRECOCE, NVL(P.ID_ESPECIE_GADO_NOVILHO, 0), L.ID_LOTE_ABATE,\n"
        "       1, L.VALOR_INCENTIVO, L.VALOR_INCENTIVO\n"
        "  FROM KARVO_PEC.PARAMETROS P, KARVO_PEC.LOTE_ABATE L\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA AND NVL(:LOTE, 0) > 0 AND L.ID_LOTE_ABATE = :LOTE\n"
        "   AND L.VALOR_INCENTIVO > 0 AND L.EH_NOVILHO_PRECOCE = 1\n"
        "   AND NVL(L.INCENTIVO_UTILIZADO, 0) <> 1 AND P.UTILIZA_NOVILHO_PRECOCE = 1) X",
        {{"EMPRESA", vcodigo_empresa}, {"ACERTO", vId_Acerto}, {"LOTE", vId_Lote_Abate}});
    // Rounds to four decimals through an integer: 12.34567 becomes 123457 and then 12.3457.
    return double(centesimos4(num(v))) / 10000.0;
}

// Does nothing when a key is 0, as for a settlement that has no note yet, or when the note is a
// complement. The item is created before the note's taxation is generated, so the taxation can
// take it in. The block has no COMMIT; valorizaEGrava commits it together with the lot's link.
void TF_ItemFaturamentoDetalhe::GeraItemPrecoce(int vcodigo_empresa, double vId_Acerto, double vId_Lote_Abate,
                                                double vSequencialNota, int vComplemento) {
    if (vcodigo_empresa == 0 || vId_Acerto == 0 || vId_Lote_Abate == 0 || vSequencialNota == 0 || vComplemento == 1)
        return;
    acerto()->session().execute(
        "BEGIN KARVO_PEC.PKG_ACERTO.GERA_ITEM_PRECOCE(:p_codigo_empresa, :p_id_acerto, :p_sequencial_nota_entrada, "
        ":p_id_lote_abate); KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:p_sequencial_nota_entrada, "
        ":p_codigo_empresa); END;",
        {{"p_codigo_empresa", vcodigo_empresa},
         {"p_id_acerto", vId_Acerto},
         {"p_sequencial_nota_entrada", vSequencialNota},
         {"p_id_lote_abate", vId_Lote_Abate}});
}

void TF_ItemFaturamentoDetalhe::RetiraIncentivoPrecoce(double vId_Lote_Abate) {
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    // Read first; the amount is needed below to reduce the settlement's total. No row comes back
    // for a lot without a positive incentive.
    const double incentivo = num(
        s.scalar("SELECT /*3331*/ VALOR_INCENTIVO FROM KARVO_PEC.LOTE_ABATE "
                 "WHERE ID_LOTE_ABATE = :L AND VALOR_INCENTIVO > 0",
                 {{"L", vId_Lote_Abate}}));
    s.execute("UPDATE /*3331*/ KARVO_PEC.LOTE_ABATE SET INCENTIVO_UTILIZADO = 0 WHERE ID_LOTE_ABATE = :L",
              {{"L", vId_Lote_Abate}});
    // The note no longer pays the lot's incentive: its item goes with it.
    s.execute(
        "DELETE /*3331*/ FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE INCENTIVO_PRECOCE = 1 AND ID_LOTE_ABATE = :L "
        "AND SEQUENCIAL_NOTA_ENTRADA IN (SELECT F.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL F "
        "WHERE F.ID_ACERTO = :A UNION SELECT A.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO A "
        "WHERE A.ID_ACERTO = :A)",
        {{"L", vId_Lote_Abate}, {"A", idAcerto()}});
    if (!a->Active()) return;
    const qint64 lote = centesimos4(incentivo);
    // Both amounts are compared and subtracted as integers of 1/10000, which avoids binary
    // remainders: 100.10 less 30.05 is 1001000 - 300500 = 700500, stored as 70.05. A lot worth
    // more than the total leaves 0 and not a negative amount.
    const qint64 doAcerto = centesimos4(num(a->FieldByName("VALOR_INCENTIVO")->Value()));
    if (lote <= 0 || doAcerto <= 0) return;
    if (!editando(a)) a->Edit();
    a->FieldByName("VALOR_INCENTIVO")->setValue(lote > doAcerto ? 0.0 : double(doAcerto - lote) / 10000.0);
}
