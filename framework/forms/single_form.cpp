/*
 * Gives two dialog bases their way out and their keyboard handling. One template builds the
 * button, the Esc menu entry and the translator for either class, relying on equal member names.
 * Esc reaches Sair1Click, which clicks B_Sair, whose handler calls B_SairClick, so both routes end
 * in the same method.
 */
#include "framework/forms/single_form.h"

#include "framework/forms/form_state.h"

#include <ui/enter.h>
#include <ui/lang.h>
#include <ui/services.h>

namespace {

// "&Sair" on the toolbar and the pop-up menu with its Esc entry.
template <class Form>
TsiLang* closing(Form* f, const char* langName, const fw::Caption3& sair1) {
    // The form must see keys before the focused control does, or FormKeyPress could not turn Enter
    // into Tab.
    f->KeyPreview = true;
    f->B_Sair = fw::speedButton(f->ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    // The call is resolved at click time, so a derived dialog's override runs although the button
    // is bound in the base constructor.
    f->B_Sair->OnClick = [f](QObject* s) { f->B_SairClick(s); };
    f->PopupMenu3 = new TPopupMenu(f);
    f->PopupMenu3->setObjectName("PopupMenu3");
    f->Sair1 = fw::menuItem(f->PopupMenu3, "Sair1", QString::fromUtf8(sair1.pt), "Esc");
    f->Sair1->OnClick = [f](QObject* s) { f->Sair1Click(s); };
    f->setPopupMenu(f->PopupMenu3);
    TsiLang* lang = fw::translator(f, langName);
    fw::caption(lang, "B_Sair", fw::texts::Sair);
    fw::caption(lang, "Sair1", sair1);
    return lang;
}

}  // namespace

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    // Replaces the name set by the base constructor; a derived class can replace it again in the
    // same way.
    setObjectName("F_Single_Form5");
    siLang_F_Single_Form5 = closing(this, "siLang_F_Single_Form5", fw::texts::Sair);
}

void TF_Single_Form5::FormCreate(QObject*) {
    // Pending events run before the form is marked as created, so handlers they reach can meet a
    // form that is not yet marked.
    Application.ProcessMessages();
    MarcaFormCriado();
}

void TF_Single_Form5::FormShow(QObject*) { RegistraFormAtual(Name()); }

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) {
    ui::EnterAsTab(*this, Key, ui::EnterGridColumns | ui::EnterMemoKeeps);
}

void TF_Single_Form5::B_SairClick(QObject*) { Close(); }

// Going through the button means that a screen which rebinds its OnClick changes Esc as well.
void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->Click(); }

TF_Single_Form::TF_Single_Form(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName("F_Single_Form");
    // The menu item's own caption is "&Salir".
    siLang_F_Single_Form = closing(this, "siLang_F_Single_Form", {"&Salir", "&Salir", "E&xit"});
}

void TF_Single_Form::FormCreate(QObject*) {
    Application.ProcessMessages();
    MarcaFormCriado();
}

void TF_Single_Form::FormShow(QObject*) { RegistraFormAtual(Name()); }

// TF_Single_Form5 declares no such step of its own.
void TF_Single_Form::FormDestroy(QObject*) { LimpaFormAtual(); }

void TF_Single_Form::FormKeyPress(QObject*, QChar& Key) { ui::EnterAsTab(*this, Key, ui::EnterGridColumns); }

// The closing itself stays in TF_Global_Form; TF_Single_Form5 has no such base handler and calls
// Close directly.
void TF_Single_Form::B_SairClick(QObject* Sender) { TF_Global_Form::B_SairClick(Sender); }

void TF_Single_Form::Sair1Click(QObject*) { B_Sair->Click(); }
