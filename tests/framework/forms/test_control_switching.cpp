// Switching controls between editable and read-only, by component kind.
#include "framework/forms/control_switching.h"

#include <ui/component.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/form.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the functions that switch controls between editable and read-only, from a single control
// up to nested containers, and the one that orders a toolbar's buttons. Tests create controls
// under the fixture's form, call a function and read the properties back. stateOf collects four of
// them in a State through the ui accessors, which take a plain QWidget, so a single loop can
// compare many kinds before and after a switch.
struct State {
    bool enabled, readOnly, tabStop;
    QColor color;
};

State stateOf(QWidget* w) { return {ui::enabled(w), ui::readOnly(w), ui::tabStop(w), ui::color(w)}; }

class FormsControlSwitching : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each starts with an empty form. The form owns
    // the controls created under it, which is why the tests never delete them.
    std::unique_ptr<TForm> form = std::make_unique<TForm>();
};

TEST_F(FormsControlSwitching, EditLikeControlsByKindOthersUntouched) {
    struct Case {
        const char* kind;
        QWidget* control;
        // False for kinds that HabilitaEdicaoControle has to leave as they are.
        bool acts;
        // Memos stay in the tab order when read-only, while the other kinds that act drop out of
        // it. Not looked at when acts is false.
        bool tabStopWhenReadOnly;
    };
    auto* panel = new TPanel(form.get());
    const Case cases[] = {
        {"TEdit", new TEdit(panel), true, false},
        {"TDBEdit", new TDBEdit(panel), true, false},
        {"TMemo", new TMemo(panel), true, true},
        {"TDBMemo", new TDBMemo(panel), true, true},
        {"TDateEdit", new TDateEdit(panel), true, false},
        {"TDBDateEdit", new TDBDateEdit(panel), true, false},
        {"TDBLookupComboBox", new TDBLookupComboBox(panel), true, false},
        {"TDBNumEdit", new TDBNumEdit(panel), true, false},
        {"TDBComboBox", new TDBComboBox(panel), true, false},
        {"TNumEdit", new TNumEdit(panel), false, false},
        {"TComboBox", new TComboBox(panel), false, false},
        {"TCheckBox", new TCheckBox(panel), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting out disabled shows both halves of the rule: going read-only must not enable the
        // control, and going editable must.
        ui::setEnabled(c.control, false);
        const State before = stateOf(c.control);
        HabilitaEdicaoControle(c.control, false);
        const State ro = stateOf(c.control);
        if (!c.acts) {
            EXPECT_EQ(ro.readOnly, before.readOnly);
            EXPECT_EQ(ro.tabStop, before.tabStop);
            EXPECT_EQ(ro.color, before.color);
            // Even the editable direction leaves these kinds alone, so the control remains
            // disabled.
            HabilitaEdicaoControle(c.control, true);
            EXPECT_FALSE(ui::enabled(c.control));
            continue;
        }
        EXPECT_TRUE(ro.readOnly);
        EXPECT_FALSE(ro.enabled) << "read-only leaves the enabled state alone";
        EXPECT_EQ(ro.tabStop, c.tabStopWhenReadOnly);
        EXPECT_EQ(ro.color, clMenu);

        HabilitaEdicaoControle(c.control, true);
        const State ed = stateOf(c.control);
        EXPECT_TRUE(ed.enabled);
        EXPECT_FALSE(ed.readOnly);
        EXPECT_TRUE(ed.tabStop);
        EXPECT_EQ(ed.color, clWhite);
    }
}

TEST_F(FormsControlSwitching, HabilitaCampoUsesTheLowSevenBits) {
    auto* edit = new TEdit(form.get());
    // Only flag & 0x7F counts: 0x80 leaves 0 and means read-only, 0x81 leaves 1 and means
    // editable. Any non-zero rest will do, as 2 shows.
    for (auto [flag, editable] : {std::pair{1, true}, {0, false}, {0x80, false}, {0x81, true}, {2, true}}) {
        HabilitaCampo(edit, flag);
        EXPECT_EQ(edit->ReadOnly(), !editable) << flag;
    }
}

TEST_F(FormsControlSwitching, HabilitaEdicaoControlesRecursesIntoContainersOfSeveralControls) {
    auto* outer = new TPanel(form.get());
    auto* edit = new TEdit(outer);
    auto* button = new TSpeedButton(outer, "&Ok");
    auto* check = new TCheckBox(outer, "x");
    auto* group = new TGroupBox(outer, "g");
    auto* inner1 = new TDBEdit(group);
    auto* inner2 = new TMemo(group);
    auto* single = new TPanel(outer);
    auto* lonely = new TEdit(single);  // a container of one control is one control

    HabilitaEdicaoControles(outer, 0);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_TRUE(inner1->ReadOnly());
    EXPECT_TRUE(inner2->ReadOnly());
    // The panel around lonely holds one control, so it is not entered, and a panel is not an edit
    // kind itself; the edit inside keeps its state.
    EXPECT_FALSE(lonely->ReadOnly());
    // Buttons and check boxes are switched through their enabled state instead of read-only.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(check->isEnabled());

    // Any other non-zero flag makes edits editable but enables buttons only when it is 1.
    HabilitaEdicaoControles(outer, 2);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_FALSE(button->isEnabled());
    HabilitaEdicaoControles(outer, 1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(check->isEnabled());
}

TEST_F(FormsControlSwitching, HabilitaControlesReachesControlsInsidePagesAndGrids) {
    auto* pages = new TPageControl(form.get());
    auto* sheet = new TTabSheet(pages, "Dados");
    auto* edit = new TDBEdit(sheet);
    auto* date = new TDateEdit(sheet);
    auto* radio = new TRadioGroup(sheet, "Tipo");
    auto* bit = new TBitBtn(sheet, "Calcula");
    auto* grid = new TcxGrid(sheet);
    auto* combo = new TDBComboBox(sheet);

    // Only the page control is passed in, so the controls are reached by descending through the
    // tab sheet.
    HabilitaControles(pages, false);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_TRUE(edit->isEnabled()) << "edits turn read-only, not disabled";
    // Unlike HabilitaEdicaoControle, which turns a TDateEdit read-only, this function disables it.
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_FALSE(bit->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(combo->isEnabled()) << "combo boxes are not among the kinds switched";

    HabilitaControles(pages, true);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(bit->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(FormsControlSwitching, OrdenaBotoesBarraLaysVisibleButtonsOutByTag) {
    auto* bar = new TToolBar(form.get());
    auto* a = new TSpeedButton(bar, "A");
    auto* b = new TSpeedButton(bar, "B");
    auto* c = new TSpeedButton(bar, "C");
    // Tags are positions counted from zero: b has 0, c has 1 and a has 2, which gives b, c, a.
    a->Tag = 2;
    b->Tag = 0;
    c->Tag = 1;
    OrdenaBotoesBarra(bar);
    EXPECT_EQ(bar->Controls(), (QList<QWidget*>{b, c, a}));

    // Hidden buttons and tags out of range take no place in the order.
    auto* d = new TSpeedButton(bar, "D");
    // With four buttons on the bar, 9 lies beyond the last position.
    d->Tag = 9;
    c->setVisible(false);
    a->Tag = 0;
    // Tag 3 does not leave a gap: b comes right after a, which has 0. The hidden c and the
    // out-of-range d follow them.
    b->Tag = 3;
    OrdenaBotoesBarra(bar);
    EXPECT_EQ(bar->Controls(), (QList<QWidget*>{a, b, c, d}));
}

}  // namespace
