// "Desfazer Faturamento" of the shipment tab, and the trip tab's
// "Observações" and "Desfazer Manifestação".
#include "shipments/undo_invoicing/desfazer_faturamento.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/consoles/manager/edoc.h"
#include "edoc/consoles/manager/documentos_console.h"
#include "framework/routines/fiscal_lookups.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QBoxLayout>

#include <vector>

namespace edoc::documentos {
namespace {

// Turns a failed read into false. In verificaSelecaoFaturamento each value read this way can only
// excuse a row from the status test, so a lookup or conversion that throws a std::exception makes
// the check stricter, never looser. An exception of any other type still gets out.
bool marca(const std::function<bool()>& leitura) {
    try {
        return leitura();
    } catch (const std::exception&) {
        return false;
    }
}

// A column the dataset does not have reads as an empty string instead of raising, so one check can
// run over NF-e, CT-e and MDF-e selections whose columns differ. An absent REENTREGA, for
// instance, simply does not equal "Sim".
QString texto(TQuery* q, const char* campo) {
    const TField* f = q->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// Builds the query and its data source once per console and finds them again by object name on
// later clicks. Both are created in the same call, so finding the query implies the data source is
// there too. The query comes back closed the first time and possibly still open afterwards, so the
// caller closes it and sets id_cte before opening.
TQuery* consultaObservacoesCTe(TF_eDoc& f) {
    auto* q = f.findChild<TQuery*>(QStringLiteral("Q_ObservacoesCTe"), Qt::FindDirectChildrenOnly);
    if (q) return q;
    q = new TQuery(&f);
    q->setObjectName(QStringLiteral("Q_ObservacoesCTe"));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(QStringLiteral("SELECT 'ct' TIPO, C.OBSERVACOES_GERAIS OBSERVACOES, C.ID_CTE ID, C.SITUACAO\n"
                                    "  FROM KARVO_FIS.CTE C WHERE C.ID_CTE = :id_cte"));
    auto* ds = new TDataSource(&f);
    ds->setObjectName(QStringLiteral("DS_ObservacoesCTe"));
    ds->setDataSet(q);
    return q;
}

}  // namespace

// Lets the undo go on only if each selected row is in status D or has at least one of three
// exemptions: a billed order on the note, an imported third-party CT-e, or a redelivery. A row
// with status A and REENTREGA "Sim" passes; the same row with "Não", no billed order and no import
// mark refuses the whole selection. Refusal leaves through Abort, which raises, so callers have no
// result to test. The cursor of `selecao` ends past the last row.
void verificaSelecaoFaturamento(TF_eDoc& f, TQuery* selecao) {
    bool recusada = false;
    int linhas = 0;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        ++linhas;
        // The lookup by ID_NOTA_FISCAL counts as billed only above zero, so a result that converts
        // to 0 gives no exemption.
        const bool faturado = marca([&] {
            return BuscaCampo(QStringLiteral("KARVO_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"),
                              QStringLiteral("ID_NOTA_FISCAL"), {}, texto(selecao, "ID_NOTA_FISCAL"))
                       .toDouble() > 0;
        });
        const bool importado = marca([&] { return texto(selecao, "CTE_IMPORTADO_TERCEIRO").toInt() == 1; });
        const bool reentrega = marca([&] { return texto(selecao, "REENTREGA") == u"Sim"; });
        if (texto(selecao, "SITUACAO") != u"D" && !faturado && !importado && !reentrega) recusada = true;
    }
    // The active tab only picks the wording of the two warnings; the trip tab shares the CT-e
    // text, and the rule applied to the rows is the same everywhere.
    TTabSheet* ativa = f.PageControl1->ActivePage();
    const bool mdfe = ativa == f.TabSheetMDFe;
    const bool cte = ativa == f.TabSheetCTe || ativa == f.TabSheetViagem;
    if (linhas == 0) {
        MessageDlg(mdfe  ? QString::fromUtf8("Selecione um MDFe para processeguir!")
                   : cte ? QString::fromUtf8("Selecione um CTe para prosseguir!")
                         : QString::fromUtf8("Selecione uma nota para prosseguir!"),
                   mtWarning, mbOK);
        Abort();
    }
    if (recusada) {
        MessageDlg(mdfe  ? QString::fromUtf8("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                   : cte ? QString::fromUtf8("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                         : QString::fromUtf8("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"),
                   mtWarning, mbOK);
        Abort();
    }
}

void btnDesfazerClick(TF_eDoc& f) {
    TQuery* selecao = f.selecionarNFe();
    verificaSelecaoFaturamento(f, selecao);
    if (MessageDlg(QString::fromUtf8("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    TQuery* atual = f.datasetAtual();
    atual->First();
    // The redelivery count is taken from the first row alone. With 3 in QTDE_REENTREGA and 2
    // selected the user is asked to confirm; with 3 and 3, or with a count of 0, no question
    // appears.
    const int reentregas = atual->IsEmpty() ? 0 : atual->FieldByName(QStringLiteral("QTDE_REENTREGA"))->AsInteger();
    if (reentregas > 0 && reentregas != f.V_QtdeReentradaSelecionado &&
        MessageDlg(QString::fromUtf8("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                                     "Deseja continuar?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The buttons are disabled only after the last question, so each early return above leaves
    // them as they were.
    f.habilitarBotoes(false, false);
    // The rows are read first: every undo reopens nothing, the grid is marked again at the end.
    std::vector<desfazer::LinhaDesfazer> linhas;
    for (atual->First(); !atual->Eof(); atual->Next()) {
        if (atual->FieldByName(QStringLiteral("SEL"))->AsInteger() != 1) continue;
        // The values fill LinhaDesfazer by position, so their order must follow the struct:
        // shipment, order, outgoing note, redelivery flag.
        linhas.push_back({atual->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat(),
                          atual->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(),
                          atual->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat(),
                          atual->FieldByName(QStringLiteral("REENTREGA"))->AsString() == u"Sim"});
    }
    hostdb::Session& s = atual->session();
    try {
        // Rows are undone one after another, and the first failure ends the loop, so the rows
        // after it are not attempted.
        for (const auto& l : linhas) desfazer::desfazerFaturamentoLinha(s, l);
    } catch (...) {
        // Buttons and grid marks are restored before the exception goes on, otherwise the console
        // would stay disabled after a failed undo.
        f.habilitarBotoes(true, true);
        f.remarcarSelecao(f.selecionarNFe());
        throw;
    }
    MessageDlg(QString::fromUtf8("Processamento Concluído!"), mtInformation, mbOK);
    f.remarcarSelecao(f.selecionarNFe());
    f.habilitarBotoes(true, false);
}

// Stricter than the check for undoing an invoice: no exemption exists here, and the first row
// outside status D aborts. An empty selection is tested first because the loop would let it
// through without a word.
void verificaSelecaoObservacoesCTe(TQuery* selecao) {
    if (selecao->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Selecione um conhecimento para prosseguir!"), mtWarning, mbOK);
        Abort();
    }
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (texto(selecao, "SITUACAO") != u"D") {
            MessageDlg(QString::fromUtf8("Somente é permitido alterar observações de conhecimento de transporte em "
                                         "digitaçao!"),
                       mtWarning, mbOK);
            Abort();
        }
}

void btnObservacoesViagemClick(TF_eDoc& f) {
    TQuery* selecao = f.selecionarCTe();
    verificaSelecaoObservacoesCTe(selecao);
    // The check left the cursor past the last row, so it must go back before ID_CTE is read. With
    // several CT-e selected, only the first one's remarks are opened.
    selecao->First();
    TQuery* q = consultaObservacoesCTe(f);
    // The query is kept between clicks and may still be open for the previous CT-e; closing it
    // makes Open run again with the new id.
    q->Close();
    q->ParamByName(QStringLiteral("id_cte"))->setValue(selecao->FieldByName(QStringLiteral("ID_CTE"))->Value());
    q->Open();
    auto* ds = f.findChild<TDataSource*>(QStringLiteral("DS_ObservacoesCTe"), Qt::FindDirectChildrenOnly);
    // Only CT-e in typing get here: the memo stays editable.
    abreObservacoes(&f, &f, ds, QStringLiteral("D"), q->FieldByName(QStringLiteral("TIPO"))->AsString());
}

void btnDesfazerFaturamentoCTeClick(TF_eDoc& f) {
    PermiteFaturarCTe();
    TQuery* selecao = f.selecionarCTe();
    verificaSelecaoFaturamento(f, selecao);
    if (MessageDlg(QString::fromUtf8("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), mtConfirmation,
                   mbYes | mbNo, 0) != mrYes)
        return;
    f.habilitarBotoes(false, false);
    TQuery* atual = f.datasetAtual();
    // The trip id falls back to 0 when the trip query is closed or empty. Active is tested first,
    // since the field can only be read from an open dataset.
    const double viagem =
        f.Q_Viagem->Active() && !f.Q_Viagem->IsEmpty() ? f.Q_Viagem->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsFloat() : 0;
    const bool romaneio = f.Q_VerificaFat_NFe_CTe->Active() && !f.Q_VerificaFat_NFe_CTe->IsEmpty();
    // The marked ids are copied out before the first undo, so the second loop does not depend on
    // the grid's cursor or on its marks.
    std::vector<double> ctes;
    for (atual->First(); !atual->Eof(); atual->Next())
        if (atual->FieldByName(QStringLiteral("SEL"))->AsInteger() == 1)
            ctes.push_back(atual->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    try {
        // Each CT-e gets the same shipment flag and trip id, both read once before the loop. A
        // failure skips the remaining ids and passes through the handler below, which enables the
        // console again.
        for (double id : ctes) desfazer::desfaturarCTe(atual->session(), romaneio, viagem, id);
    } catch (...) {
        f.habilitarBotoes(true, false);
        f.remarcarSelecaoCTe(selecao);
        throw;
    }
    MessageDlg(QString::fromUtf8("Processamento Concluído!"), mtInformation, mbOK);
    f.remarcarSelecao(f.selecionarNFe());
    f.habilitarBotoes(true, false);
}

}  // namespace edoc::documentos
