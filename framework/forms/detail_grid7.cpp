#include "framework/forms/detail_grid7.h"

#include <ui/lang.h>

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* owner) : TCF_Global_Form7(owner) {
    setObjectName("CF_DetailGrid7");
    B_Novo = fw::speedButton(ToolBar1, "B_Novo", "&Novo", QStyle::SP_FileIcon);
    B_Grava = fw::speedButton(ToolBar1, "B_Grava", "&Grava", QStyle::SP_DialogSaveButton);
    B_Sair = fw::speedButton(ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };

    Detail_PopupMenu = new TPopupMenu(this);
    Detail_PopupMenu->setObjectName("Detail_PopupMenu");
    Novo1 = fw::menuItem(Detail_PopupMenu, "Novo1", "&Novo", "Ins");
    Novo1->OnClick = [this](QObject* s) { B_Novo2Click(s); };
    Grava1 = fw::menuItem(Detail_PopupMenu, "Grava1", "&Grava", "Ctrl+S");
    Grava1->OnClick = [this](QObject* s) { B_Grava2Click(s); };
    Sair1 = fw::menuItemFor(Detail_PopupMenu, "Sair1", "&Sair", "Ctrl+F4", B_Sair);
    setPopupMenu(Detail_PopupMenu);

    Child_PopupMenu = new TPopupMenu(this);
    Child_PopupMenu->setObjectName("Child_PopupMenu");
    Adiciona1 = fw::menuItem(Child_PopupMenu, "Adiciona1", "&Adiciona", "Ctrl+Ins");
    Modifica1 = fw::menuItem(Child_PopupMenu, "Modifica1", "&Modifica", "Ctrl+Enter");
    Exclui1 = fw::menuItem(Child_PopupMenu, "Exclui1", "&Exclui", "Ctrl+Del");

    siLang_CF_DetailGrid7 = fw::translator(this, "siLang_CF_DetailGrid7");
    using namespace fw::texts;
    for (auto [name, t] : {std::pair{"B_Novo", Novo},
                           {"B_Grava", Grava},
                           {"B_Sair", Sair},
                           {"Novo1", Novo},
                           {"Grava1", Grava},
                           {"Sair1", Sair},
                           {"Adiciona1", Adiciona},
                           {"Modifica1", Modifica},
                           {"Exclui1", Exclui}})
        fw::caption(siLang_CF_DetailGrid7, name, t);
}

void TCF_DetailGrid7::B_NovoClick(QObject* Sender) { ui::fire(OnShow, Sender); }
void TCF_DetailGrid7::B_SairClick(QObject*) { Close(); }
void TCF_DetailGrid7::B_Novo2Click(QObject*) { B_Novo->Click(); }
void TCF_DetailGrid7::B_Grava2Click(QObject*) { B_Grava->Click(); }
