/*
 * Two bare form bases that set their object name and the shared title and build the toolbar frame
 * into themselves; TF_Global_Form also offers a closing handler.
 */
#include "framework/forms/global_form.h"

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : TForm(owner) {
    setObjectName("F_Global_Form5");
    setCaption(QString::fromUtf8(fw::texts::Titulo.pt));
    fw::buildToolbarFrameInto(this);
}

TF_Global_Form::TF_Global_Form(QWidget* owner) : TForm(owner) {
    setObjectName("F_Global_Form");
    setCaption(QString::fromUtf8(fw::texts::Titulo.pt));
    fw::buildToolbarFrameInto(this, false);
}

void TF_Global_Form::B_SairClick(QObject*) { Close(); }
