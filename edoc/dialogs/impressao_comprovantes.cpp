/*
 * Asks which receipts to print and whether to preview them, and returns the answer through
 * edoc::escolherComprovantes. Print and preview both go through confirma, which demands at least
 * one ticked box, stores the preview flag and sets the modal result that ends the dialog. The
 * printing itself is left to the caller.
 */
#include "edoc/dialogs/impressao_comprovantes.h"

#include "framework/forms/layout_helpers.h"

#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QVBoxLayout>

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName("F_eDoc_Impressao_Comprovantes");
    setCaption(QString::fromUtf8("Impressão Comprovantes"));
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(16, 12, 16, 12);
    cbxComprovanteEntrega = new TCheckBox(corpo, "Comprovante de Entrega");
    cbxComprovanteEntrega->setObjectName("cbxComprovanteEntrega");
    cbxRelacaoCanhotos = new TCheckBox(corpo, QString::fromUtf8("Relação de Canhotos"));
    cbxRelacaoCanhotos->setObjectName("cbxRelacaoCanhotos");
    for (TCheckBox* c : {cbxComprovanteEntrega, cbxRelacaoCanhotos}) {
        c->setChecked(true);
        v->addWidget(c);
    }
    v->addStretch(1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
    fw::captions(siLang_F_Print_Form5,
                 {{"F_eDoc_Impressao_Comprovantes", {"Impressão Comprovantes", "Impresión Comprobantes", "Receipts"}},
                  {"B_Imprime", {"Im&prime", "Im&prime", "&Print"}},
                  {"cbxComprovanteEntrega", {"Comprovante de Entrega", "Comprobante de Entrega", "Delivery Receipt"}},
                  {"cbxRelacaoCanhotos", {"Relação de Canhotos", "Relación de Talones", "List of Stubs"}}});
    B_Imprime->setCaption("Im&prime");
    resize(320, 150);
}

// Closing by the frame ends with Cancel, as "&Sair" does.
void TF_eDoc_Impressao_Comprovantes::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Cleared on each showing, so a preview chosen earlier does not carry over.
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::confirma(bool visualiza) {
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        MessageDlg(QString::fromUtf8("Não foi selecionado uma opção para impressão!"), mtWarning, mbOK);
        // Abort leaves before ModalResult is set, and that is what keeps the dialog open after the
        // warning.
        Abort();
    }
    vVisualiza = visualiza;
    ModalResult = mrOk;
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(QObject*) { confirma(false); }

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(QObject* Sender) {
    // The base handler runs first; confirma comes last because it may leave by Abort and otherwise
    // ends the dialog.
    TF_Print_Form5::B_VisualizaClick(Sender);
    confirma(true);
}

namespace edoc {

// The three results are written only on OK; on false they keep the caller's values.
bool escolherComprovantes(QWidget* dono, bool& visualiza, bool& entrega, bool& canhotos) {
    auto* d = TForm::Create<TF_eDoc_Impressao_Comprovantes>(dono);
    // The guard releases the form on both returns, after the boxes have been read.
    struct Libera {
        TF_eDoc_Impressao_Comprovantes* d;
        ~Libera() { d->Release(); }
    } libera{d};
    if (d->ShowModal() != mrOk) return false;
    visualiza = d->vVisualiza;
    entrega = d->cbxComprovanteEntrega->Checked();
    canhotos = d->cbxRelacaoCanhotos->Checked();
    return true;
}

}  // namespace edoc
