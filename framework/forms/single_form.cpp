#include "single_form.h"

#include "form_state.h"

#include <ui/enter.h>
#include <ui/lang.h>
#include <ui/services.h>

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName("F_Single_Form5");
    KeyPreview = true;
    B_Sair = fw::speedButton(ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Sair1 = fw::menuItem(PopupMenu3, "Sair1", "&Sair", "Esc");
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    setPopupMenu(PopupMenu3);
    siLang_F_Single_Form5 = fw::translator(this, "siLang_F_Single_Form5");
    fw::caption(siLang_F_Single_Form5, "B_Sair", fw::texts::Sair);
    fw::caption(siLang_F_Single_Form5, "Sair1", fw::texts::Sair);
}

void TF_Single_Form5::FormCreate(QObject*) {
    Application.ProcessMessages();
    MarcaFormCriado();
}

void TF_Single_Form5::FormShow(QObject*) { RegistraFormAtual(Name()); }

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) {
    ui::EnterAsTab(*this, Key, ui::EnterGridColumns | ui::EnterMemoKeeps);
}

void TF_Single_Form5::B_SairClick(QObject*) { Close(); }

void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->Click(); }

TF_Single_Form::TF_Single_Form(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName("F_Single_Form");
    KeyPreview = true;
    B_Sair = fw::speedButton(ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Sair1 = fw::menuItem(PopupMenu3, "Sair1", "&Salir", "Esc");
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    setPopupMenu(PopupMenu3);
    siLang_F_Single_Form = fw::translator(this, "siLang_F_Single_Form");
    fw::caption(siLang_F_Single_Form, "B_Sair", fw::texts::Sair);
    fw::caption(siLang_F_Single_Form, "Sair1", {"&Salir", "&Salir", "E&xit"});
}

void TF_Single_Form::FormCreate(QObject*) {
    Application.ProcessMessages();
    MarcaFormCriado();
}

void TF_Single_Form::FormShow(QObject*) { RegistraFormAtual(Name()); }

void TF_Single_Form::FormDestroy(QObject*) { LimpaFormAtual(); }

void TF_Single_Form::FormKeyPress(QObject*, QChar& Key) { ui::EnterAsTab(*this, Key, ui::EnterGridColumns); }

void TF_Single_Form::B_SairClick(QObject* Sender) { TF_Global_Form::B_SairClick(Sender); }

void TF_Single_Form::Sair1Click(QObject*) { B_Sair->Click(); }
