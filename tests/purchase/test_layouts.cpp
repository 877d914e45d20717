// The purchase-order layouts as the screens built on them start: the list's
// order actions and search window defaults, and their captions.
#include "purchase/cf_ordem_compra.h"
#include "purchase/cf_ordem_compra_pesquisa.h"

#include "framework/data_module/data_module_library.h"

#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Creates two purchase forms without loading any order and checks how they stand at creation:
// captions, enabled states, default choices, shortcuts and hints. The fixture puts a fresh data
// module in the global DataModule_Library before each test, and each test switches the language
// through that module's dispatcher while its form is alive. The form has to be freed before
// TearDown destroys the module.
class Layouts : public ::testing::Test {
protected:
    void SetUp() override {
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
    }
    void TearDown() override {
        module.reset();
        DataModule_Library = nullptr;
    }
    std::unique_ptr<TDataModule_Library> module;
};

TEST_F(Layouts, OrderListStartsWithItsActionsDisabled) {
    auto* f = TForm::Create<TCF_OrdemCompra>(nullptr);
    EXPECT_EQ(f->Caption(), "Ordens de Compra de Gado");
    // isVisibleTo tells whether the button would show if the form did, which works here because
    // the form is never shown; isVisible would be false for every child.
    EXPECT_FALSE(f->B_Localiza->isVisibleTo(f));
    for (TSpeedButton* b : {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3, f->SpeedButton4})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(f->DBGrid1->DataSource(), f->DS_MainTable);
    EXPECT_EQ(ui::popupMenu(f->DBGrid1), f->PopupMenu1);
    EXPECT_TRUE(f->DBEdit_Bois->ReadOnly());
    TLabel* l = f->AddLegenda("Label_Aprovadas", "Aprovadas", clBlue);
    EXPECT_EQ(l->parentWidget(), f->Panel_Legenda);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), clBlue);
    module->siLangDispatcher_Main->setActiveLanguage(langEnglish);
    EXPECT_EQ(f->SpeedButton4->Caption(), "A&pprove");
    EXPECT_EQ(f->Label_Empresa->Caption(), "Company");
    f->Free();
}

TEST_F(Layouts, SearchWindowDefaults) {
    auto* f = TForm::Create<TCF_OrdemCompraPesquisa>(nullptr);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 1) << "Abate";
    EXPECT_TRUE(f->CheckBox7->Checked());
    // Collecting the checked captions into a list proves in one comparison that "Recebidas" is on
    // and every other state is off.
    QStringList marcadas;
    for (TCheckBox* b : f->Situacoes())
        if (b->Checked()) marcadas << b->Caption();
    EXPECT_EQ(marcadas, QStringList{"Recebidas"});
    EXPECT_EQ(f->Sair1->ShortCut(), TextToShortCut("Esc"));
    EXPECT_EQ(f->Localizar1->ShortCut(), TextToShortCut("F9"));
    EXPECT_EQ(f->SpeedButton1->toolTip(), "Localizar informações - Use F9");
    EXPECT_EQ(f->SpeedButton3->toolTip(), "Pesquisa proprietários");
    EXPECT_EQ(f->Q_EspecieGado->SQL().Text().count("<Todas>"), 1);
    module->siLangDispatcher_Main->setActiveLanguage(langSpanish);
    EXPECT_EQ(f->RadioGroup1->Items().value(3), "Emisión");
    // The language switch replaces the item captions, and the default selection has to survive it.
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 1);
    f->Free();
}

}  // namespace
