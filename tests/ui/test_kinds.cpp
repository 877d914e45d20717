// Kinds of components and the properties that rules over kinds switch.
#include "tests/ui/helpers.h"

#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"

#include <gtest/gtest.h>

namespace {

// The order in which the constructor makes its components is itself test data: the first test
// compares it, entry for entry, with a fixed list. A component added, moved or removed here needs
// the same change there.
class TF_Tudo : public TForm {
public:
    explicit TF_Tudo(QWidget* owner) : TForm(owner) {
        // What is made on the bar, the menu or the page control still counts as a component of the
        // form, at its place in creation order, so the parent given here does not change the list.
        auto* bar = new TToolBar(this);
        B_Novo = new TSpeedButton(bar, "&Novo");
        B_Sair = new TSpeedButton(bar, "&Sair");
        B_OK = new TBitBtn(this, "&OK");
        B_Fechar = new TButton(this, "Fechar");
        auto* menu = new TPopupMenu(this);
        Novo1 = new TMenuItem(menu, "&Novo");
        Sub1 = new TMenuItem(menu, "Mais");
        // An item under another item, so that the read-only rule is also tried one menu level
        // down.
        Sub2 = new TMenuItem(Sub1, "Outro");
        Sair1 = new TMenuItem(menu, "&Sair");
        Edit1 = new TEdit(this);
        Memo1 = new TMemo(this);
        Check1 = new TCheckBox(this, "Ativo");
        Combo1 = new TComboBox(this);
        Radio1 = new TRadioGroup(this, "Tipo");
        Radio1->setItems({"A", "B"});
        Date1 = new TDateEdit(this);
        Num1 = new TNumEdit(this);
        auto* pages = new TPageControl(this);
        new TTabSheet(pages, "Dados");
        new TPanel(this);
        new TGroupBox(this, "Grupo");
        new TLabel(this, "&Nome");
        new TAction(this, "Ação");
        Grid1 = new TDBGrid(this);
        CxGrid1 = new TcxGrid(this);
        // The read-only test reads this grid's editing state through ActiveView(), so the grid
        // needs a view before that test runs.
        new TcxGridDBTableView(CxGrid1);
        new TDBEdit(this);
        Owned = TForm::Create<TForm>(this);
        new TEdit(Owned);  // a component of the owned form, not of this one
    }
    TSpeedButton *B_Novo, *B_Sair;
    TBitBtn* B_OK;
    TButton* B_Fechar;
    TMenuItem *Novo1, *Sub1, *Sub2, *Sair1;
    TEdit* Edit1;
    TMemo* Memo1;
    TCheckBox* Check1;
    TComboBox* Combo1;
    TRadioGroup* Radio1;
    TDateEdit* Date1;
    TNumEdit* Num1;
    TDBGrid* Grid1;
    TcxGrid* CxGrid1;
    TForm* Owned;
};

TEST(UiKinds, ComponentsInCreationOrderWithTheirPlatformKinds) {
    TF_Tudo* f = TForm::Create<TF_Tudo>(nullptr);
    QStringList kinds;
    for (QObject* c : f->Components()) kinds << ui::kindOf(c);
    // Duplicates stay in the list, one entry per component. The closing "TForm" is Owned; the edit
    // inside it would add one more "TEdit" if Components() went down into owned forms.
    EXPECT_EQ(kinds, (QStringList{"TToolBar",     "TSpeedButton",
                                  "TSpeedButton", "TBitBtn",
                                  "TButton",      "TPopupMenu",
                                  "TMenuItem",    "TMenuItem",
                                  "TMenuItem",    "TMenuItem",
                                  "TEdit",        "TMemo",
                                  "TCheckBox",    "TComboBox",
                                  "TRadioGroup",  "TDateEdit",
                                  "TNumEdit",     "TPageControl",
                                  "TTabSheet",    "TPanel",
                                  "TGroupBox",    "TLabel",
                                  "TAction",      "TDBGrid",
                                  "TcxGrid",      "TcxGridDBTableView",
                                  "TDBEdit",      "TForm"}));
    f->Free();
}

// The read-only mode of record editors as a rule over kinds: every button and
// menu item of the kit but the exit ones is disabled, whatever its class.
TEST(UiKinds, ReadOnlyRuleReachesEveryButtonAndMenuItemKind) {
    TF_Tudo* f = TForm::Create<TF_Tudo>(nullptr);
    for (QObject* c : f->Components())
        if ((ui::isButton(c) || ui::isMenuItem(c)) && c != f->B_Sair && c != f->Sair1) ui::setEnabled(c, false);
    // The casts give the braced list a single element type; with pointers to different classes the
    // loop would not compile.
    for (QObject* c :
         {static_cast<QObject*>(f->B_Novo), static_cast<QObject*>(f->B_OK), static_cast<QObject*>(f->B_Fechar),
          static_cast<QObject*>(f->Novo1), static_cast<QObject*>(f->Sub1), static_cast<QObject*>(f->Sub2)})
        EXPECT_FALSE(ui::enabled(c)) << ui::kindOf(c).toStdString();
    EXPECT_TRUE(ui::enabled(f->B_Sair));
    EXPECT_TRUE(ui::enabled(f->Sair1));
    // Grids of both kinds become read-only.
    for (QObject* c : f->Components())
        if (ui::isGrid(c)) ui::setReadOnly(c, true);
    EXPECT_TRUE(f->Grid1->ReadOnly());
    // The flag alone would not stop a cell editor from opening, so the Qt edit triggers are
    // checked as well.
    EXPECT_EQ(f->Grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(f->CxGrid1->ActiveView()->Editing());
    f->Free();
}

// Control switching: read-only controls take the menu colour and lose the tab
// stop; the kit's read-only state refuses typing and clicking alike.
TEST(UiKinds, ReadOnlyStateColourAndTabStopOfEveryEditKind) {
    TF_Tudo* f = TForm::Create<TF_Tudo>(nullptr);
    ui_test::showActive(*f);
    const QList<QWidget*> edits = {f->Edit1, f->Memo1, f->Check1, f->Combo1, f->Radio1, f->Date1, f->Num1};
    for (QWidget* w : edits) {
        // An assertion, not an expectation: the setters below make sense only for a kind that has
        // the property, so the test ends here for one that lacks it.
        ASSERT_TRUE(ui::hasReadOnly(w)) << ui::kindOf(w).toStdString();
        ui::setReadOnly(w, true);
        ui::setColor(w, clMenu);
        ui::setTabStop(w, false);
        EXPECT_TRUE(ui::readOnly(w)) << ui::kindOf(w).toStdString();
        EXPECT_EQ(ui::color(w), clMenu) << ui::kindOf(w).toStdString();
    }
    EXPECT_FALSE(ui::tabStop(f->Edit1));
    // A button can be disabled but has no read-only state, which keeps the two properties apart.
    EXPECT_FALSE(ui::hasReadOnly(f->B_OK));

    f->Edit1->setFocus();
    QTest::keyClicks(f->Edit1, "abc");
    EXPECT_EQ(f->Edit1->Text(), "");
    ui_test::clickIndicator(f->Check1);
    EXPECT_FALSE(f->Check1->Checked());
    // Buttons count from 0, so this clicks "B". The index stays at -1, meaning that no item is
    // chosen.
    ui_test::clickIndicator(f->Radio1->button(1));
    EXPECT_EQ(f->Radio1->ItemIndex(), -1);

    // The counter-check: the same click works once the state is lifted, so the refusal above came
    // from the read-only state and not from a click that missed the box.
    ui::setReadOnly(f->Check1, false);
    ui_test::clickIndicator(f->Check1);
    EXPECT_TRUE(f->Check1->Checked());
    f->Free();
}

TEST(UiKinds, VisibleIsTheControlsOwnFlagBeforeTheFormShows) {
    TF_Tudo* f = TForm::Create<TF_Tudo>(nullptr);
    // The form has not been shown, so Qt's isVisible() would be false for each of its controls.
    // ui::visible() has to answer from the control's own flag, which is true until
    // setVisible(false) clears it.
    EXPECT_TRUE(ui::visible(f->B_Novo));
    f->B_Novo->setVisible(false);
    EXPECT_FALSE(ui::visible(f->B_Novo));
    f->Free();
}

}  // namespace
