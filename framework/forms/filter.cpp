#include "framework/forms/filter.h"

#include <ui/enter.h>
#include <ui/lang.h>

namespace {

// Ends a modal showing with the result; a form shown without waiting closes.
void finish(TForm& form, TModalResult result) {
    if (form.Modal())
        form.ModalResult = result;
    else
        form.Close();
}

}  // namespace

TFilter5::TFilter5(QWidget* owner) : TForm(owner) {
    setObjectName("Filter5");
    KeyPreview = true;
    fw::buildToolbarFrameInto(this);
    SpeedButton2 = fw::speedButton(ToolBar1, "SpeedButton2", "&OK", QStyle::SP_DialogApplyButton);
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton1 = fw::speedButton(ToolBar1, "SpeedButton1", "&Cancela", QStyle::SP_DialogCancelButton);
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    siLang_Filter5 = fw::translator(this, "siLang_Filter5");
    fw::caption(siLang_Filter5, "SpeedButton2", fw::texts::OK);
    fw::caption(siLang_Filter5, "SpeedButton1", fw::texts::Cancela);
}

void TFilter5::SpeedButton2Click(QObject*) {
    setActiveControl(nullptr);
    ModalResult = mrOk;
}

void TFilter5::SpeedButton1Click(QObject*) {
    setActiveControl(nullptr);
    ModalResult = mrCancel;
}

void TFilter5::FormKeyPress(QObject*, QChar& Key) {
    try {
        ui::EnterAsTab(*this, Key, ui::EnterGridColumns);
    } catch (const std::exception&) {
        // Moving on may fail (a field refusing the typed value); the dialog stays where it is.
    }
}

TFilter::TFilter(QWidget* owner) : TForm(owner) {
    setObjectName("Filter");
    KeyPreview = true;
    fw::buildToolbarFrameInto(this);
    B_OK = fw::speedButton(ToolBar1, "B_OK", "&OK", QStyle::SP_DialogApplyButton);
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela = fw::speedButton(ToolBar1, "B_Cancela", "&Cancela", QStyle::SP_DialogCancelButton);
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    siLang_Filter = fw::translator(this, "siLang_Filter");
    fw::caption(siLang_Filter, "B_OK", fw::texts::OK);
    fw::caption(siLang_Filter, "B_Cancela", fw::texts::Cancela);
}

void TFilter::B_OKClick(QObject*) { finish(*this, mrOk); }

void TFilter::B_CancelaClick(QObject*) { finish(*this, mrCancel); }

void TFilter::FormKeyPress(QObject*, QChar& Key) {
    ui::EnterAsTab(*this, Key, ui::EnterGridColumns | ui::EnterMemoKeeps);
}
