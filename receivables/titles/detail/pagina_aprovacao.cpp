// The title detail's toolbar actions "Enviar Aprovação" / "Retornar Edição"
// with the situation band, and "G&erar Parcelas".
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "receivables/approval/envio_aprovacao.h"
#include "receivables/instalments/gerar_parcelas_contas_receber.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/record_state.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <data/format.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Null, an empty text and blanks alone count as empty. A number zero does not, as its text is "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraEnvioAprovacao() {
    // A call before the form is shown, or without a dataset, changes nothing, so it has to be
    // repeated once both are there.
    if (!isVisible() || !MainTable) return;
    // A closed or empty parameters query counts as 0, meaning approval is not obligatory.
    const int obrigatoria =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty()
            ? Q_Parametros->FieldByName("OBRIG_APROV_RECEBER_MANUAIS")->AsInteger()
            : 0;
    const bool mostra = receivables::MostraEnvioAprovacao(obrigatoria, valor("MANUAL").toInt(),
                                                          AdrockDBRadioGroup1->ItemIndex());
    B_EnviarAprovacao->setVisible(mostra);
    pnlSituacaoAprovacao->setVisible(mostra);
    if (!mostra) return;
    B_EnviarAprovacao->setEnabled(true);
    ColoreSituacaoAprovacao();
    const receivables::BotaoAprovacao b = receivables::BotaoDaSituacao(valor("SITUACAO_APROVACAO").toString());
    B_EnviarAprovacao->setCaption(b.caption);
    ui::setHint(B_EnviarAprovacao, b.hint);
}

// Colours the band from the title's current situation, so it must run again after each change of
// SITUACAO_APROVACAO. The panel and the text on it share one background; the text colour goes
// through the palette for the DBText and directly for the label.
void TF_Titulo_Receber_Novo_Detalhe::ColoreSituacaoAprovacao() {
    const receivables::BandaAprovacao b = receivables::BandaDaSituacao(valor("SITUACAO_APROVACAO").toString());
    Label36->setText(b.rotulo);
    pnlSituacaoAprovacao->setColor(b.fundo);
    DBText_DESCRICAO_SITUACAO->setColor(b.fundo);
    QPalette p = DBText_DESCRICAO_SITUACAO->palette();
    p.setColor(QPalette::Text, b.texto);
    DBText_DESCRICAO_SITUACAO->setPalette(p);
    Label36->setFontColor(b.texto);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(QObject*) {
    if (editando()) {
        // Pending changes are saved before the situation is touched, except on a return's title.
        // Grava may end the edit mode, hence the second test before Edit. A later refusal or a No
        // to the question does not undo this save.
        if (!titulo_devolucao && RegistroAlterado(MainTable)) Grava();
        if (!editando()) MainTable->Edit();
    }
    const QString situacao = valor("SITUACAO_APROVACAO").toString();
    if (const auto recusa = receivables::RecusaEnvioAprovacao(valor("DATA_BAIXA"), situacao)) {
        MessageDlg(*recusa, mtError, mbOK);
        return;
    }
    // The button's caption holds the direction of the click: this exact text sends, any other
    // returns the title to editing. The captions from BotaoDaSituacao must therefore stay in step
    // with this literal.
    const bool envia = B_EnviarAprovacao->Caption() == QString::fromUtf8("Enviar Aprovação");
    if (MessageDlg(receivables::PerguntaEnvioAprovacao(envia, situacao), mtConfirmation, mbYesNo) != mrYes) return;
    try {
        receivables::GravaSituacaoAprovacao(sessao(), valor("CHAVE"), envia);
        if (envia && Lista) Lista->GeraRelatorio(1, DataHoraServidor().date(), valor("CHAVE"));
        const receivables::BotaoAprovacao b = receivables::BotaoDaSituacao(envia ? "N" : "P");
        B_EnviarAprovacao->setCaption(b.caption);
        ui::setHint(B_EnviarAprovacao, b.hint);
        // The new situation is already stored by GravaSituacaoAprovacao; the lines below repeat it
        // in the current row so the screen shows it without a reload. Sending gives N and
        // "Aguardando Aprovação", returning gives P and "Pendente". Both clear the approver and
        // the approval date.
        if (!editando()) MainTable->Edit();
        const QString nova = envia ? "N" : "P";
        poe("SITUACAO_APROVACAO", nova);
        poe("DESCRICAO_SITUACAO_APROVACAO", envia ? QString::fromUtf8("Aguardando Aprovação") : QStringLiteral("Pendente"));
        poe("USUARIO_APROVA", QVariant());
        poe("DATA_APROVA", QVariant());
        poe("SITUACAO_APROVA", nova);
        ColoreSituacaoAprovacao();
        // A title sent for approval is locked for editing, and one returned is opened again.
        HabilitaEdicaoTitulo(!envia);
    } catch (const EAbort&) {
        // EAbort passes on without a message; other standard exceptions end here in an error box.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(receivables::kFalhaEnvioAprovacao + QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(QObject*) {
    if (vazio(valor("VALOR"))) {
        MessageDlg("Valor deve ser digitado !", mtError, mbOK);
        if (DBEdit4->isVisible()) DBEdit4->setFocus();
        return;
    }
    // The title is saved before the dialog opens, so the instalments start from the stored record.
    if (editando()) Grava();
    GerarParcelas->Label3->setText(valor("DATA_VENCIMENTO_ORIGINAL").toDateTime().date().toString("dd/MM/yyyy"));
    GerarParcelas->Label7->setText(FormatFloat("##,###,##0.00", valor("VALOR").toDouble()));
    GerarParcelas->Edit1->setText("1");
    for (QWidget* w : std::initializer_list<QWidget*>{GerarParcelas->Label5, GerarParcelas->Label8, GerarParcelas->Label6,
                                                      GerarParcelas->DBText1})
        w->setVisible(false);
    GerarParcelas->AdrockRadioGroup1->setItemIndex(1);
    GerarParcelas->ShowModal();
    // Takes the key of the new title if the dialog made one, else that of the current title. It is
    // read before the list's query is closed, because MainTable may be that same query and would
    // then have no current row.
    QVariant v = GerarParcelas->v_new_sequencial != 0 ? QVariant(qlonglong(GerarParcelas->v_new_sequencial)) : valor("CHAVE");
    if (Lista) {
        TQuery* q = Lista->Q_Titulo_Receber;
        q->Close();
        q->ParamByName("empresa")->setValue(0);
        q->ParamByName("chave")->setValue(v);
        // All three status filters are switched on so that none of them hides the title just
        // chosen by key.
        for (const char* p : {"aberto", "liquidado", "vencido"}) q->ParamByName(p)->setValue("S");
        q->Open();
        q->Edit();
    }
    PageControl1->setActivePage(TabSheet1);
    if (AdrockDBDateTimeEdit2->isVisible() && AdrockDBDateTimeEdit2->isEnabled()) AdrockDBDateTimeEdit2->setFocus();
    // Set after every run of the dialog, whether or not it created instalments; ListaAposParcelas
    // relies on it.
    gerou_parcela = 1;
}

// Puts the list back to its open titles and searches for this title's number, but only after the
// instalments dialog has run. The filters and the search text must all be set before the final
// click, which runs the search with them.
void TF_Titulo_Receber_Novo_Detalhe::ListaAposParcelas() {
    if (gerou_parcela != 1 || !Lista) return;
    Lista->Q_Titulo_Receber->Close();
    Lista->Q_Titulo_Receber->ParamByName("chave")->setValue(0);
    Lista->DBLookupComboBox1->setKeyValue(0);
    Lista->CheckBox_Abertos->setChecked(true);
    Lista->CheckBox_Liquidados->setChecked(false);
    Lista->CheckBox_Vencidos->setChecked(false);
    Lista->ComboBox1->setItemIndex(0);
    // The change handler is called by hand right after the index is set, so its effects come
    // before ComboBox2 and the search text get their values.
    Lista->ComboBox1Change(Lista->ComboBox1);
    Lista->ComboBox2->setItemIndex(0);
    Lista->Word_Search->setText(numero);
    Lista->B_Pesquisa->Click();
}
