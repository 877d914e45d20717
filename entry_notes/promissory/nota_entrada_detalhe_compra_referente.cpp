/*
 * Asks for one text, the "Compra Referente", and writes it straight into the caller's string
 * through compra_ref. The caller sets proposta and compra_ref before showing the form; a null
 * compra_ref just means nothing is written.
 */
#include "entry_notes/promissory/nota_entrada_detalhe_compra_referente.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"

#include <ui/controls.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_NotaEntradaDetalheCompraReferente* F_NotaEntradaDetalheCompraReferente = nullptr;

namespace {
constexpr int kTamanho = 22;
}

TF_NotaEntradaDetalheCompraReferente::TF_NotaEntradaDetalheCompraReferente(QWidget* owner) : TFilter5(owner) {
    setObjectName("F_NotaEntradaDetalheCompraReferente");
    setCaption("Compra Referente");
    // The global follows the newest instance, and the destructor clears it only if it still points
    // to the form being destroyed.
    F_NotaEntradaDetalheCompraReferente = this;
    auto* painel = new QWidget(this);
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(12, 12, 12, 12);
    linha->addWidget(fw::label(painel, "Label1", "Compra Referente"));
    Edit1 = new TEdit(painel);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(kTamanho);
    Edit1->setMinimumWidth(220);
    Edit1->OnExit = [this](QObject* s) { Edit1Exit(s); };
    linha->addWidget(Edit1, 1);
    if (auto* corpo = fw::layoutOf(this)) corpo->addWidget(painel);
    resize(420, 120);
}

TF_NotaEntradaDetalheCompraReferente::~TF_NotaEntradaDetalheCompraReferente() {
    if (F_NotaEntradaDetalheCompraReferente == this) F_NotaEntradaDetalheCompraReferente = nullptr;
}

void TF_NotaEntradaDetalheCompraReferente::FormShow(QObject*) {
    Edit1->setText(proposta.left(kTamanho));
    // Written back at once, so the caller has the proposal, cut to 22 characters, even if the
    // field is never left.
    if (compra_ref) *compra_ref = Edit1->Text();
    Edit1->setFocus();
}

void TF_NotaEntradaDetalheCompraReferente::Edit1Exit(QObject*) {
    if (compra_ref) *compra_ref = Edit1->Text().left(kTamanho);
}

void TF_NotaEntradaDetalheCompraReferente::SpeedButton2Click(QObject* Sender) {
    // A click on the button need not take the focus from the field, so the text is stored here
    // before the inherited handler runs.
    Edit1Exit(Edit1);
    TFilter5::SpeedButton2Click(Sender);
}
