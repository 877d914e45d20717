/*
 * Shows a memo for a justification and passes its text to gravaJustificativa on confirmation. The
 * opener must set sessao and id_acerto beforehand and can read gravouJustificativa after closing
 * to tell a stored text from a cancel.
 */
#include "billing/settlement/advances/justificativa_adiantamento.h"

#include "billing/settlement/advances/adiantamentos_acerto.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/services.h>

TF_ItemFaturamentoDetalheJustificativaAdiantamento::TF_ItemFaturamentoDetalheJustificativaAdiantamento(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName("F_ItemFaturamentoDetalheJustificativaAdiantamento");
    setCaption("Justificativa Adiantamento Acerto");
    resize(520, 260);
    B_Confirmar = fw::speedButton(ToolBar1, "B_Confirmar", "C&onfirmar", QStyle::SP_DialogApplyButton);
    ToolBar1->moveControl(B_Confirmar, 0);
    B_Confirmar->OnClick = [this](QObject* s) { B_ConfirmarClick(s); };
    B_Sair->setCaption("&Cancelar");
    edtJustificativa = new TMemo(this);
    edtJustificativa->setObjectName("edtJustificativa");
    fw::layoutOf(this)->addWidget(edtJustificativa, 1);
    fw::captions(siLang_F_Single_Form5, {{"F_ItemFaturamentoDetalheJustificativaAdiantamento",
                                          {"Justificativa Adiantamento Acerto", "Justificación Anticipo Liquidación",
                                           "Settlement Advance Justification"}},
                                         {"B_Confirmar", {"C&onfirmar", "C&onfirmar", "C&onfirm"}},
                                         {"B_Sair", {"&Cancelar", "&Cancelar", "&Cancel"}}});
}

// Clears the text and the flag on each showing, so a reused form does not report an earlier
// success.
void TF_ItemFaturamentoDetalheJustificativaAdiantamento::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    edtJustificativa->clear();
    gravouJustificativa = false;
    setActiveControl(edtJustificativa);
}

// A refusal, such as the two-character text "ok", becomes a warning and leaves the form open with
// the text kept. Other exceptions, database failures included, are not caught here and leave the
// flag false.
void TF_ItemFaturamentoDetalheJustificativaAdiantamento::B_ConfirmarClick(QObject*) {
    try {
        billing::adiantamentos::gravaJustificativa(*sessao, id_acerto, edtJustificativa->Text());
    } catch (const billing::adiantamentos::Recusa& r) {
        Application.MessageBox(r.mensagem(), QString::fromUtf8("Atenção!"), MB_ICONWARNING | MB_OK);
        setActiveControl(edtJustificativa);
        return;
    }
    // Set before Close, so code resuming after the form closes already sees it.
    gravouJustificativa = true;
    Close();
}
