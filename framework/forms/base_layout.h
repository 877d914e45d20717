#pragma once
// Building blocks the base forms share: the toolbar frame at the top of a
// form, toolbar buttons, menu items and the translator bound to the main
// dispatcher.

#include <ui/component.h>
#include <ui/controls.h>

#include <QStyle>
#include <QVBoxLayout>

class TForm;
class TsiLang;
class TsiLangDispatcher;

namespace fw {

// The toolbar frame: Panel_ToolBar holds Panel_TopToolBar with ToolBar1,
// then (when asked) Panel_Separator_1, then the line Bevel_Panel. The form
// gets a vertical layout with the frame on top; screens add their controls
// below it (layoutOf(form)->addWidget(...)).
struct ToolbarFrame {
    TPanel* Panel_ToolBar = nullptr;
    TBevel* Bevel_Panel = nullptr;
    TPanel* Panel_TopToolBar = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TPanel* Panel_Separator_1 = nullptr;
};
ToolbarFrame buildToolbarFrame(TForm* form, bool separator = true);
QVBoxLayout* layoutOf(TForm* form);

// Builds the frame into a form's members of the same names (those of a
// ToolbarFrame base, or its own).
template <class Form>
void buildToolbarFrameInto(Form* form, bool separator) {
    const ToolbarFrame f = buildToolbarFrame(form, separator);
    form->Panel_ToolBar = f.Panel_ToolBar;
    form->Bevel_Panel = f.Bevel_Panel;
    form->Panel_TopToolBar = f.Panel_TopToolBar;
    form->ToolBar1 = f.ToolBar1;
    if constexpr (requires { form->Panel_Separator_1; }) form->Panel_Separator_1 = f.Panel_Separator_1;
}
// With the separator panel when the form has a member for it.
template <class Form>
void buildToolbarFrameInto(Form* form) {
    buildToolbarFrameInto(
        form, requires { form->Panel_Separator_1; });
}

// A toolbar button with a standard glyph.
TSpeedButton* speedButton(TToolBar* bar, const char* name, const QString& caption, QStyle::StandardPixmap glyph);
// A menu item of a pop-up menu, with its platform shortcut text ("Ctrl+S").
TMenuItem* menuItem(TPopupMenu* menu, const char* name, const QString& caption, const char* shortCut = "");
// A menu item that clicks a button.
TMenuItem* menuItemFor(TPopupMenu* menu, const char* name, const QString& caption, const char* shortCut,
                       TSpeedButton* button);

// The dispatcher of the data module, nullptr before it exists.
TsiLangDispatcher* mainDispatcher();
// The translator of a form, bound to the main dispatcher.
TsiLang* translator(TForm* form, const char* name);

// Captions of the base forms' buttons and menu items in the three languages.
struct Caption3 {
    const char* pt;
    const char* es = nullptr;  // left out: a text shown in Portuguese only
    const char* en = nullptr;
};
void caption(TsiLang* lang, const char* component, const Caption3& texts);

namespace texts {
inline constexpr Caption3 Novo{"&Novo", "&Nuevo", "&New"};
inline constexpr Caption3 Altera{"&Altera", "&Modifica", "&Edit"};
inline constexpr Caption3 Visualiza{"&Visualiza", "&Visualiza", "&View"};
inline constexpr Caption3 Exclui{"&Exclui", "&Elimina", "&Delete"};
inline constexpr Caption3 Localiza{"&Localiza", "&Localiza", "&Find"};
inline constexpr Caption3 Localizar{"&Localizar", "&Localizar", "&Find"};
inline constexpr Caption3 Pesquisa{"&Pesquisa", "&Búsqueda", "&Search"};
inline constexpr Caption3 Filtro{"&Filtro", "&Filtro", "F&ilter"};
inline constexpr Caption3 Imprime{"&Imprime", "&Imprime", "&Print"};
inline constexpr Caption3 Sair{"&Sair", "&Salir", "E&xit"};
inline constexpr Caption3 Grava{"&Grava", "&Graba", "&Save"};
inline constexpr Caption3 Adiciona{"&Adiciona", "&Agrega", "&Add"};
inline constexpr Caption3 Modifica{"&Modifica", "&Modifica", "&Modify"};
inline constexpr Caption3 Detalhes{"&Detalhes", "&Detalles", "&Details"};
inline constexpr Caption3 Grafico{"&Gráfico", "&Gráfico", "&Chart"};
inline constexpr Caption3 OK{"&OK", "&OK", "&OK"};
inline constexpr Caption3 Cancela{"&Cancela", "&Cancela", "&Cancel"};
inline constexpr Caption3 Permissoes{"Permissões", "Permisos", "Permissions"};
inline constexpr Caption3 Titulo{"<Inserir um Título>", "<Insertar un Título>", "<Insert a Title>"};
}  // namespace texts

}  // namespace fw
