/*
 * Shows a one-memo modal form over a query that stays the caller's, and saves the typed text when
 * the form's button is pressed. Showing the form puts the record in edit, and the button saves it
 * through purchase::gravaRegistro and leaves it in edit again.
 */
#include "purchase/orders/states/justificativa_ordem_compra_gado.h"

#include "framework/forms/layout_helpers.h"
#include "purchase/orders/ordem_compra.h"

#include <data/data.h>
#include <ui/dbcontrols.h>

TF_JustificativaOrdemCompraGado* F_JustificativaOrdemCompraGado = nullptr;

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_JustificativaOrdemCompraGado");
    setCaption(QString::fromUtf8("Justificativa Ordem de Compra Gado"));
    B_Sair->setText("&Gravar");
    DS_Registro = new TDataSource(this);
    DS_Registro->setObjectName("DS_Registro");
    DBMemo1 = new TDBMemo(this);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(DS_Registro);
    DBMemo1->setDataField("JUSTIFICATIVA_CANCELAMENTO");
    fw::layoutOf(this)->addWidget(DBMemo1, 1);
    resize(480, 240);
}

void TF_JustificativaOrdemCompraGado::setRegistro(TQuery* registro) {
    registro_ = registro;
    DS_Registro->setDataSet(registro);
}

void TF_JustificativaOrdemCompraGado::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // A record already in edit or insert keeps its state, so a row being inserted stays an insert.
    if (registro_ && registro_->State() != dsEdit && registro_->State() != dsInsert) registro_->Edit();
}

void TF_JustificativaOrdemCompraGado::B_SairClick(QObject* Sender) {
    TF_Single_Form5::B_SairClick(Sender);
    if (!registro_) return;
    // The list's save checks run; the record stays in edit for what follows.
    if (registro_->State() == dsEdit || registro_->State() == dsInsert) purchase::gravaRegistro(registro_);
    // Runs even when there was nothing to save, but an exception from gravaRegistro skips it.
    registro_->Edit();
}

namespace purchase {

void justificativaCancelamento(QWidget* owner, TQuery* registro) {
    auto* f = F_JustificativaOrdemCompraGado = TForm::Create<TF_JustificativaOrdemCompraGado>(owner);
    struct Libera {
        TF_JustificativaOrdemCompraGado* f;
        // Runs on return and also when setRegistro or ShowModal throws. The global is cleared only
        // while it still points to this form, so a pointer set by another call is left alone.
        ~Libera() {
            if (F_JustificativaOrdemCompraGado == f) F_JustificativaOrdemCompraGado = nullptr;
            f->Free();
        }
    } libera{f};
    f->setRegistro(registro);
    f->ShowModal();
}

}  // namespace purchase
