// Enter as Tab in its variants, and shortcuts of pop-up menus.
#include "tests/ui/helpers.h"

#include "ui/enter.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Checks what Enter and the menu shortcuts do on a form, depending on which control has the focus.
// Key presses sent to a control pass the form's FormKeyPress first if KeyPreview is on, and there
// Enter may become a move to the next control. The first form puts a hidden edit and one without
// tab stop between the memo and the last edit, so that a correct move has something to skip. The
// second has two menus that share a key, to show which of them wins.
class TF_Teclas : public TForm {
public:
    TF_Teclas(QWidget* owner, unsigned flags) : TForm(owner), flags_(flags) {
        KeyPreview = true;
        auto* box = new QVBoxLayout(this);
        Edit1 = new TEdit(this);
        Memo1 = new TMemo(this);
        Hidden = new TEdit(this);
        ReadOnlyEdit = new TEdit(this);
        Edit2 = new TEdit(this);
        for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Hidden),
                           static_cast<QWidget*>(ReadOnlyEdit), static_cast<QWidget*>(Edit2)})
            box->addWidget(w);
        Hidden->hide();
        ReadOnlyEdit->setTabStop(false);
    }
    void FormKeyPress(QObject*, QChar& Key) override { ui::EnterAsTab(*this, Key, flags_); }

    TEdit* Edit1;
    TMemo* Memo1;
    TEdit* Hidden;
    TEdit* ReadOnlyEdit;
    TEdit* Edit2;

private:
    unsigned flags_;
};

TEST(UiEnterAsTab, MovesToTheNextTabStopAndMemosKeepEnterOnlyWhenAsked) {
    struct Case {
        unsigned flags;
        bool memoKeeps;
    };
    // The two runs differ only in EnterMemoKeeps, so that flag alone decides whether the memo
    // keeps the key.
    for (Case c : {Case{ui::EnterGridColumns | ui::EnterMemoKeeps, true}, Case{ui::EnterGridColumns, false}}) {
        TF_Teclas* f = TForm::Create<TF_Teclas>(nullptr, c.flags);
        ui_test::showActive(*f);
        f->Edit1->setFocus();
        ui_test::press(f->Edit1, Qt::Key_Return);
        EXPECT_TRUE(f->Memo1->hasFocus());
        f->Memo1->setPlainText("linha");
        // At the end of the text, an Enter that the memo keeps adds an empty second line and does
        // not split the first.
        f->Memo1->moveCursor(QTextCursor::End);
        ui_test::press(f->Memo1, Qt::Key_Return);
        if (c.memoKeeps) {
            EXPECT_TRUE(f->Memo1->hasFocus());
            EXPECT_EQ(f->Memo1->Lines(), (QStringList{"linha", ""}));
        } else {
            // Hidden and tab-stop-less controls are skipped.
            EXPECT_TRUE(f->Edit2->hasFocus());
            // Enter was used up by the move; no line break may slip into the memo on the way.
            EXPECT_EQ(f->Memo1->Lines(), QStringList{"linha"});
        }
        f->Free();
    }
}

TEST(UiEnterAsTab, OtherKeysAndNoActiveControlAreLeftAlone) {
    TF_Teclas* f = TForm::Create<TF_Teclas>(nullptr, ui::EnterTab);
    QChar key('a');
    // False means the key was not used. It must also be left unchanged, because it is passed by
    // reference and the control still has to get it.
    EXPECT_FALSE(ui::EnterAsTab(*f, key, ui::EnterTab));
    EXPECT_EQ(key, QChar('a'));
    key = QChar('\r');
    // The form was never shown, so there is no active control to move from, and even Enter is
    // refused.
    EXPECT_FALSE(ui::EnterAsTab(*f, key, ui::EnterTab));  // nothing focused yet
    f->Free();
}

TEST(UiEnterAsTab, WithoutKeyPreviewTheFormSeesNoKeys) {
    TF_Teclas* f = TForm::Create<TF_Teclas>(nullptr, ui::EnterTab);
    // The handler is still there; only the form's look at the keys is switched off, so the focus
    // must stay.
    f->KeyPreview = false;
    ui_test::showActive(*f);
    f->Edit1->setFocus();
    ui_test::press(f->Edit1, Qt::Key_Return);
    EXPECT_TRUE(f->Edit1->hasFocus());
    f->Free();
}

// PopupMenu1 belongs to the form and PopupMenu2 to Grid alone. Ins is in both, so the caption that
// gets logged tells which menu was asked first.
class TF_Menus : public TForm {
public:
    explicit TF_Menus(QWidget* owner) : TForm(owner) {
        auto* box = new QVBoxLayout(this);
        Edit1 = new TEdit(this);
        Grid = new TEdit(this);  // stands in for a control with its own menu
        box->addWidget(Edit1);
        box->addWidget(Grid);
        PopupMenu1 = new TPopupMenu(this);
        Novo1 = new TMenuItem(PopupMenu1, "&Novo", TextToShortCut("Ins"));
        Exclui1 = new TMenuItem(PopupMenu1, "&Exclui", TextToShortCut("Ctrl+Del"));
        Atalhos1 = new TMenuItem(PopupMenu1, "Atalhos", TextToShortCut("Ctrl+Shift+F1"));
        // Hidden from the menu, the item serves only to carry its shortcut.
        Atalhos1->setVisible(false);
        setPopupMenu(PopupMenu1);
        PopupMenu2 = new TPopupMenu(this);
        Adiciona1 = new TMenuItem(PopupMenu2, "&Adiciona", TextToShortCut("Ins"));
        ui::setPopupMenu(Grid, PopupMenu2);
        for (TMenuItem* m : {Novo1, Exclui1, Atalhos1, Adiciona1})
            m->OnClick = [this](QObject* s) { clicked << static_cast<TMenuItem*>(s)->Caption(); };
    }
    TEdit* Edit1;
    TEdit* Grid;
    TPopupMenu* PopupMenu1;
    TPopupMenu* PopupMenu2;
    TMenuItem *Novo1, *Exclui1, *Atalhos1, *Adiciona1;
    QStringList clicked;
};

TEST(UiShortCuts, TheFocusedControlsMenuComesFirstThenTheFormsAndDisabledItemsPassTheKeyOn) {
    TF_Menus* f = TForm::Create<TF_Menus>(nullptr);
    ui_test::showActive(*f);
    // With Grid focused, Ins runs "&Adiciona" from its own menu. Edit1 has no menu, so the same
    // key falls through to the form's "&Novo".
    f->Grid->setFocus();
    ui_test::press(f->Grid, Qt::Key_Insert);
    f->Edit1->setFocus();
    ui_test::press(f->Edit1, Qt::Key_Insert);
    ui_test::press(f->Edit1, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);  // hidden item still fires
    // A disabled item must not swallow its key. The cursor stands before "abc", so the edit's own
    // Ctrl+Del has text to delete, and the changed text proves that the key arrived.
    f->Exclui1->setEnabled(false);
    f->Edit1->setText("abc");
    f->Edit1->setCursorPosition(0);
    ui_test::press(f->Edit1, Qt::Key_Delete, Qt::ControlModifier);  // reaches the edit
    EXPECT_EQ(f->clicked, (QStringList{"&Adiciona", "&Novo", "Atalhos"}));
    EXPECT_NE(f->Edit1->text(), "abc");
    f->Free();
}

TEST(UiShortCuts, TextsOfKeyCombinations) {
    struct Case {
        const char* text;
        TShortCut expected;
    };
    // Names are read without regard to case, and Enter means the Return key. An empty text, a
    // modifier without a key and an unknown name all give 0, that is no shortcut.
    const Case cases[] = {
        {"Ctrl+Shift+F1", int(Qt::Key_F1) | int(Qt::ControlModifier | Qt::ShiftModifier)},
        {"Alt+Enter", int(Qt::Key_Return) | int(Qt::AltModifier)},
        {"ctrl+del", int(Qt::Key_Delete) | int(Qt::ControlModifier)},
        {"Ins", int(Qt::Key_Insert)},
        {"Esc", int(Qt::Key_Escape)},
        {"Ctrl+S", int(Qt::Key_S) | int(Qt::ControlModifier)},
        {"", 0},
        {"Ctrl+", 0},
        {"Banana", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToShortCut(c.text), c.expected) << c.text;
    // Writing back gives one fixed form, whatever the order and case of the input.
    EXPECT_EQ(ShortCutToText(TextToShortCut("shift+ctrl+f1")), "Ctrl+Shift+F1");
    EXPECT_EQ(ShortCutToText(TextToShortCut("Alt+F4")), "Alt+F4");
}

}  // namespace
