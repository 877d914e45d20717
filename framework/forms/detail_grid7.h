#pragma once
// Generation-7 record editor frame: new, save (bound by the screen) and exit,
// with the editor's and its sub-grids' pop-up menus.

#include "framework/forms/global_form7.h"

class TsiLang;

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* owner = nullptr);

    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    TPopupMenu* Detail_PopupMenu;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* Sair1;
    TPopupMenu* Child_PopupMenu;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;
    TsiLang* siLang_CF_DetailGrid7;

    // Runs the form's show handler again.
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void B_Novo2Click(QObject* Sender);
    virtual void B_Grava2Click(QObject* Sender);
};
