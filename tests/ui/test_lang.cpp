// Translation: switching the dispatcher re-captions open forms.
#include "tests/ui/helpers.h"

#include "ui/lang.h"

#include <gtest/gtest.h>

namespace {

// Entries of the translator find their target by object name, so the form and each translated
// component get a name that matches its entry exactly. Texts are given in the order Portuguese,
// Spanish, English, and the components start out with the Portuguese ones.
class TF_Lista : public TForm {
public:
    TF_Lista(QWidget* owner, TsiLangDispatcher* dispatcher) : TForm(owner) {
        setName("F_Lista");
        setCaption("Lista");
        B_Novo = new TSpeedButton(this, "&Novo");
        B_Novo->setObjectName("B_Novo");
        auto* menu = new TPopupMenu(this);
        Sair1 = new TMenuItem(menu, "&Sair", TextToShortCut("Esc"));
        Sair1->setObjectName("Sair1");
        Tipo = new TRadioGroup(this, "Tipo");
        Tipo->setObjectName("Tipo");
        Tipo->setItems({"Entrada", "Saída"});
        // A choice is made so that the test can tell whether replacing the items keeps it.
        Tipo->setItemIndex(1);
        siLang = new TsiLang(this, dispatcher);
        siLang->Caption("F_Lista", "Lista", "Listado", "List");
        siLang->Caption("B_Novo", "&Novo", "&Nuevo", "&New");
        siLang->Caption("Sair1", "&Sair", "&Salir", "&Exit");
        siLang->Hint("B_Novo", "Novo registro", "Nuevo registro", "New record");
        siLang->Items("Tipo", {"Entrada", "Saída"}, {"Entrada", "Salida"}, {"Input", "Output"});
        siLang->Text("IDS_0", "Listagem ", "Listado", "Report");
        // Left empty in Spanish and English to try the fallback to Portuguese.
        siLang->Text("IDS_1", "Só em português", "", "");
    }
    TSpeedButton* B_Novo;
    TMenuItem* Sair1;
    TRadioGroup* Tipo;
    TsiLang* siLang;
};

TEST(UiTranslation, SwitchingTheDispatcherRecaptionsOpenForms) {
    // Declared before the forms and destroyed after both are freed, so their translators do not
    // outlive the dispatcher they were given.
    TsiLangDispatcher dispatcher;
    TF_Lista* open = TForm::Create<TF_Lista>(nullptr, &dispatcher);
    open->Show();
    dispatcher.setActiveLanguage(langEnglish);
    EXPECT_EQ(open->Caption(), "List");
    EXPECT_EQ(open->B_Novo->Caption(), "&New");
    EXPECT_EQ(open->B_Novo->toolTip(), "New record");
    EXPECT_EQ(open->Sair1->Caption(), "&Exit");
    // Caption() holds the bare text, while text() adds the shortcut after a tab. Translation must
    // replace the first part and keep "Esc".
    EXPECT_EQ(open->Sair1->text(), "&Exit\tEsc");
    EXPECT_EQ(open->Tipo->Items(), (QStringList{"Input", "Output"}));
    // Item 1 is still chosen, although its text went from "Saída" to "Output".
    EXPECT_EQ(open->Tipo->ItemIndex(), 1);
    EXPECT_EQ(open->siLang->GetTextOrDefault("IDS_0"), "Report");
    EXPECT_EQ(open->siLang->GetTextOrDefault("IDS_1"), "Só em português");
    // An identifier without an entry gives an empty text, not an error.
    EXPECT_EQ(open->siLang->GetTextOrDefault("IDS_9"), "");

    // A form made while another language is active starts in it.
    TF_Lista* later = TForm::Create<TF_Lista>(nullptr, &dispatcher);
    EXPECT_EQ(later->B_Novo->Caption(), "&New");

    dispatcher.setActiveLanguage(langSpanish);
    EXPECT_EQ(open->Caption(), "Listado");
    // This form was never shown, yet it follows the switch too.
    EXPECT_EQ(later->Tipo->Items(), (QStringList{"Entrada", "Salida"}));
    later->Free();
    dispatcher.setActiveLanguage(langPortuguese);  // a freed form's translator is gone
    EXPECT_EQ(open->Sair1->Caption(), "&Sair");
    EXPECT_THROW(dispatcher.setActiveLanguage(4), std::out_of_range);
    open->Free();
}

}  // namespace
