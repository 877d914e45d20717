/*
 * Fills a list form's toolbar and pop-up menu from one template, so that both list bases get the
 * same buttons, shortcuts and texts. The buttons come first because each menu item is built on the
 * button it stands for, and the captions come last, given by component name. The form's ToolBar1
 * and the translator must exist before the call.
 */
#pragma once
// The toolbar and pop-up menu the two list bases share: the buttons bound to
// the list's handlers, menu items that click them, captions in three languages.

#include "framework/forms/base_layout.h"

#include <ui/form.h>
#include <ui/lang.h>

namespace fw {

template <class List>
void buildListToolbar(List* f, TsiLang* lang) {
    // True when the form type has a B_Localiza member. The blocks under if constexpr are discarded
    // for a type without it, so that type need not declare the extra buttons or their handler.
    constexpr bool gen5 = requires { f->B_Localiza; };
    f->B_Novo = speedButton(f->ToolBar1, "B_Novo", "&Novo", QStyle::SP_FileIcon);
    f->B_Altera = speedButton(f->ToolBar1, "B_Altera", "&Altera", QStyle::SP_DialogResetButton);
    f->B_Exclui = speedButton(f->ToolBar1, "B_Exclui", "&Exclui", QStyle::SP_TrashIcon);
    if constexpr (gen5) {
        f->B_Localiza = speedButton(f->ToolBar1, "B_Localiza", "&Localiza", QStyle::SP_FileDialogContentsView);
        f->B_Pesquisa_Principal = speedButton(f->ToolBar1, "B_Pesquisa_Principal", "&Pesquisa",
                                              QStyle::SP_FileDialogInfoView);
        f->B_Localiza->OnClick = [f](QObject* s) { f->B_LocalizaClick(s); };
    }
    f->B_Filtro = speedButton(f->ToolBar1, "B_Filtro", "&Filtro", QStyle::SP_FileDialogListView);
    f->B_Print = speedButton(f->ToolBar1, "B_Print", "&Imprime", QStyle::SP_FileDialogDetailedView);
    f->B_Sair = speedButton(f->ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    // The lambdas call through the form at click time, so an override in a derived screen runs,
    // such as ListScreen's B_AlteraClick. B_Novo gets no handler here: ListScreen binds it in its
    // constructor.
    f->B_Altera->OnClick = [f](QObject* s) { f->B_AlteraClick(s); };
    f->B_Exclui->OnClick = [f](QObject* s) { f->B_ExcluiClick(s); };
    f->B_Filtro->OnClick = [f](QObject* s) { f->B_FiltroClick(s); };
    f->B_Print->OnClick = [f](QObject* s) { f->B_PrintClick(s); };
    f->B_Sair->OnClick = [f](QObject* s) { f->B_SairClick(s); };

    f->PopupMenu1 = new TPopupMenu(f);
    f->PopupMenu1->setObjectName("PopupMenu1");
    // B_Localiza and B_Pesquisa_Principal get no menu entry, even on a form that has them.
    f->Novo1 = menuItemFor(f->PopupMenu1, "Novo1", "&Novo", "Ins", f->B_Novo);
    f->Altera1 = menuItemFor(f->PopupMenu1, "Altera1", "&Altera", "Alt+Enter", f->B_Altera);
    f->Exclui1 = menuItemFor(f->PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del", f->B_Exclui);
    f->Filtro1 = menuItemFor(f->PopupMenu1, "Filtro1", "&Filtro", "Ctrl+F", f->B_Filtro);
    f->Imprime1 = menuItemFor(f->PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P", f->B_Print);
    f->Sair1 = menuItemFor(f->PopupMenu1, "Sair1", "&Sair", "Alt+F4", f->B_Sair);
    f->setPopupMenu(f->PopupMenu1);

    using namespace texts;
    // A button and its menu item take the same text, so they change together. B_Altera is not in
    // this table: its translated caption is set only in the block below.
    for (auto [name, t] : {std::pair{"B_Novo", Novo},
                           {"B_Exclui", Exclui},
                           {"B_Filtro", Filtro},
                           {"B_Print", Imprime},
                           {"B_Sair", Sair},
                           {"Novo1", Novo},
                           {"Altera1", Altera},
                           {"Exclui1", Exclui},
                           {"Filtro1", Filtro},
                           {"Imprime1", Imprime},
                           {"Sair1", Sair}})
        caption(lang, name, t);
    if constexpr (gen5) {
        caption(lang, "B_Altera", Altera);
        caption(lang, "B_Localiza", Localiza);
        caption(lang, "B_Pesquisa_Principal", Pesquisa);
    }
}

}  // namespace fw
