#pragma once
// The platform's plain controls over Qt Widgets: buttons, edits, check and
// combo boxes, radio groups, date and numeric edits, containers, labels,
// toolbars, pop-up menus, menu items and actions.

#include "ui/component.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>

class TToolBar;
class TPageControl;

// A toolbar button: not focusable, caption with '&' accelerator, optional glyph.
class TSpeedButton : public ui::ControlOf<QToolButton> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TSpeedButton")
public:
    explicit TSpeedButton(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void setGlyph(const QIcon& glyph);
    // Runs OnClick (as the platform's Click, whatever the enabled state).
    void Click();
    TNotifyEvent OnClick;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Button; }
};

// Push buttons; a non-zero ModalResult becomes the form's on click.
class TButton : public ui::ControlOf<QPushButton> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TButton")
public:
    explicit TButton(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void Click();
    TNotifyEvent OnClick;
    int ModalResult = 0;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Button; }
};

class TBitBtn : public TButton {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TBitBtn")
public:
    using TButton::TButton;
    void setGlyph(const QIcon& glyph) { setIcon(glyph); }
};

namespace ui {

// The common bases of the plain controls and their data-aware siblings (the
// platform's "custom" classes); the kinds are those of the concrete classes.
class CustomEdit : public ControlOf<QLineEdit> {
    Q_OBJECT
public:
    explicit CustomEdit(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void setReadOnly(bool on) override { QLineEdit::setReadOnly(on); }
    bool ReadOnly() const override { return isReadOnly(); }
    bool hasReadOnly() const override { return true; }
    // On every change of the text, typed or set.
    TNotifyEvent OnChange;
};

class CustomMemo : public ControlOf<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit CustomMemo(QWidget* parent = nullptr);
    QStringList Lines() const;
    void setLines(const QStringList& lines);
    QString Text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    void setReadOnly(bool on) override { QPlainTextEdit::setReadOnly(on); }
    bool ReadOnly() const override { return isReadOnly(); }
    bool hasReadOnly() const override { return true; }
    TNotifyEvent OnChange;
};

class CustomCheckBox : public ControlOf<QCheckBox> {
    Q_OBJECT
public:
    explicit CustomCheckBox(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void setChecked(bool on) { QCheckBox::setChecked(on); }
    int State() const;  // TCheckBoxState
    void setState(int state);
    bool hasReadOnly() const override { return true; }
    // On every change of the state, clicked or set.
    TNotifyEvent OnClick;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }
    bool blocksInput() const override { return ReadOnly(); }
    // A change by the user: asked first (false or an error keeps the state),
    // told after; data-aware boxes put their dataset in edit and write the field.
    virtual bool beforeToggle() { return true; }
    virtual void userToggled() {}
    void nextCheckState() override;
};

class CustomComboBox : public ControlOf<QComboBox> {
    Q_OBJECT
public:
    explicit CustomComboBox(QWidget* parent = nullptr, bool editable = false);
    QStringList Items() const;
    void setItems(const QStringList& items);
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }
    void setText(const QString& text);
    bool hasReadOnly() const override { return true; }
    // On a choice or a typed change by the user.
    TNotifyEvent OnChange, OnDropDown, OnCloseUp;

    void showPopup() override;
    // The item picked in the list is the box's when OnCloseUp runs.
    void hidePopup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    bool blocksInput() const override { return ReadOnly(); }
    // A choice or typed change by the user, before OnChange.
    virtual void userChanged() {}
    void hideEvent(QHideEvent* event) override;

private:
    bool hiding_ = false;
    QPersistentModelIndex pick_;  // the list's item under a click or Enter that closes it
};

// A group of radio buttons from Items; ItemIndex -1 when none is chosen.
class CustomRadioGroup : public ControlOf<QGroupBox> {
    Q_OBJECT
public:
    explicit CustomRadioGroup(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    int ItemIndex() const;
    void setItemIndex(int index);
    int Columns() const { return columns_; }
    void setColumns(int columns);
    QAbstractButton* button(int index) const;
    bool hasReadOnly() const override { return true; }
    // On every change of ItemIndex, clicked or set.
    TNotifyEvent OnClick;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }
    // A choice by the user; data-aware groups write their field here.
    virtual void itemChosen(int) {}

private:
    void rebuild();
    QStringList items_;
    int columns_ = 1;
    QButtonGroup* group_;
    bool setting_ = false;
};

// A date edit: "dd/mm/yyyy" with a calendar; empty is a null date.
class CustomDateEdit : public CustomEdit {
    Q_OBJECT
public:
    explicit CustomDateEdit(QWidget* parent = nullptr);
    QDate Date() const;
    void setDate(const QDate& date);
    // The typed text, empty when no digit was typed.
    QString Text() const;
    void setReadOnly(bool on) override;
    void popupCalendar();

protected:
    // A date picked in the calendar, before OnChange.
    virtual void datePicked() {}

private:
    QAction* calendar_;
};

// A numeric edit: shows its value in DisplayFormat, edits it plainly with the
// decimal comma; empty is Null.
class CustomNumEdit : public CustomEdit {
    Q_OBJECT
public:
    explicit CustomNumEdit(QWidget* parent = nullptr);
    QVariant Value() const { return value_; }
    void setValue(const QVariant& value);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    QString DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);
    // Takes the typed text as the value; throws on a text that is no number.
    void commitText();

protected:
    void enterControl() override;
    void exitControl() override;
    void showValue(bool editing);

private:
    QVariant value_;
    int decimals_ = 2;
    QString displayFormat_;
};

}  // namespace ui

class TEdit : public ui::CustomEdit {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TEdit")
public:
    using CustomEdit::CustomEdit;
};

class TMemo : public ui::CustomMemo {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TMemo")
public:
    using CustomMemo::CustomMemo;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public ui::CustomCheckBox {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TCheckBox")
public:
    using CustomCheckBox::CustomCheckBox;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public ui::CustomComboBox {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TComboBox")
public:
    explicit TComboBox(QWidget* parent = nullptr, TComboBoxStyle style = csDropDownList)
        : CustomComboBox(parent, style == csDropDown) {}
};

class TRadioGroup : public ui::CustomRadioGroup {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TRadioGroup")
public:
    using CustomRadioGroup::CustomRadioGroup;
};

class TDateEdit : public ui::CustomDateEdit {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDateEdit")
public:
    using CustomDateEdit::CustomDateEdit;
};

class TNumEdit : public ui::CustomNumEdit {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TNumEdit")
public:
    using CustomNumEdit::CustomNumEdit;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public ui::ControlOf<QFrame> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TPanel")
public:
    explicit TPanel(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setBevelOuter(TBevelCut cut);

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
};

class TBevel : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TBevel")
public:
    explicit TBevel(QWidget* parent = nullptr);
};

class TGroupBox : public ui::ControlOf<QGroupBox> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TGroupBox")
public:
    explicit TGroupBox(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }
};

class TTabSheet;

class TPageControl : public ui::ControlOf<QTabWidget> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TPageControl")
public:
    explicit TPageControl(QWidget* parent = nullptr);
    TTabSheet* ActivePage() const;
    void setActivePage(TTabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int index) { setCurrentIndex(index); }
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.value(index); }
    TNotifyEvent OnChange;

private:
    friend class TTabSheet;
    void addSheet(TTabSheet* sheet);
    void sheetChanged(TTabSheet* sheet);
    QList<TTabSheet*> pages_;  // every sheet, shown or not, in order
};

class TTabSheet : public ui::ControlOf<QWidget> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TTabSheet")
public:
    explicit TTabSheet(TPageControl* pageControl, const QString& caption = {});
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool TabVisible() const { return tabVisible_; }
    void setTabVisible(bool on);
    TPageControl* PageControl() const { return pageControl_; }

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }

private:
    TPageControl* pageControl_;
    QString caption_;
    bool tabVisible_ = true;
};

class TLabel : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TLabel")
public:
    explicit TLabel(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return caption_; }
    // '&' marks the accelerator of FocusControl; without one it is not shown.
    void setCaption(const QString& caption);
    void setFocusControl(QWidget* control);
    QColor Color() const;
    void setColor(const QColor& c);
    void setFontColor(const QColor& c);

private:
    QString caption_;
};

class TImage : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TImage")
public:
    explicit TImage(QWidget* parent = nullptr);
};

// A toolbar: the buttons created on it line up from the left edge.
class TToolBar : public ui::ControlOf<QFrame> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TToolBar")
public:
    explicit TToolBar(QWidget* parent = nullptr);
    // Controls in their order on the bar.
    QList<QWidget*> Controls() const;
    // Buttons of the kit created on the bar add themselves; other controls are added here.
    void insertControl(QWidget* control, int index = -1);
    // Moves a control to a place on the bar.
    void moveControl(QWidget* control, int index);

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }

private:
    QHBoxLayout* layout_;
};

class TMenuItem;

// A pop-up menu: its items' shortcuts work while the focus is inside a control
// it is attached to (ui::setPopupMenu), or anywhere in a form whose menu it is.
class TPopupMenu : public QMenu {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TPopupMenu")
public:
    explicit TPopupMenu(QWidget* owner = nullptr);
    QList<TMenuItem*> Items() const;
    // Clicks the enabled item (hidden ones too) with this shortcut; true when one ran.
    bool IsShortCut(TShortCut shortCut);
    void Popup(const QPoint& globalPos);
    TNotifyEvent OnPopup;
};

// A menu item: Caption "-" is a separator; ShortCut is shown beside the caption.
class TMenuItem : public QAction {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TMenuItem")
public:
    explicit TMenuItem(TPopupMenu* menu, const QString& caption = {}, TShortCut shortCut = 0);
    explicit TMenuItem(TMenuItem* parentItem, const QString& caption = {}, TShortCut shortCut = 0);
    ~TMenuItem() override;
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    TShortCut ShortCut() const { return shortCut_; }
    void setShortCut(TShortCut shortCut);
    // Enabled is the item's own flag: Qt disables hidden actions, the platform
    // keeps a hidden item enabled (its shortcut still works).
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on) {
        enabled_ = on;
        QAction::setEnabled(on);
    }
    bool Visible() const { return isVisible(); }
    // Runs OnClick when the item is enabled.
    void Click();
    QList<TMenuItem*> Items() const;
    TNotifyEvent OnClick;

private:
    void refreshText();
    TMenuItem* find(TShortCut shortCut);
    friend class TPopupMenu;
    QString caption_;
    TShortCut shortCut_ = 0;
    QMenu* submenu_ = nullptr;
    bool enabled_ = true;
};

// An action of a form: its shortcut works anywhere in the form.
class TAction : public QAction {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TAction")
public:
    explicit TAction(QObject* owner, const QString& caption = {}, TShortCut shortCut = 0);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    TShortCut ShortCut() const { return shortCut_; }
    void setShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on) {
        enabled_ = on;
        QAction::setEnabled(on);
    }
    // Runs OnExecute when the action is enabled; true when it ran.
    bool Execute();
    TNotifyEvent OnExecute;

private:
    TShortCut shortCut_ = 0;
    bool enabled_ = true;
};
