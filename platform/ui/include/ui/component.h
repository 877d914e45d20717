#pragma once
// Component kinds and the properties that rules over kinds of controls use.
// Every component class of the kit names its platform kind in the class info
// "componentKind"; a subclass without its own kind reports its base's.

#include "ui/guard.h"

#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

class TForm;
class TPopupMenu;

namespace ui {

// The platform kind of a component ("TSpeedButton", "TDBGrid"...), empty for
// objects that are not components of the kit.
QString kindOf(const QObject* object);
bool isKind(const QObject* object, const char* kind);

// Groups of kinds that the rules of the base forms name.
bool isButton(const QObject* object);  // TSpeedButton, TBitBtn, TButton
bool isMenuItem(const QObject* object);  // TMenuItem
bool isGrid(const QObject* object);  // TDBGrid, TcxGrid
bool isMemo(const QObject* object);  // TMemo, TDBMemo
bool isDataAware(const QObject* object);  // TDB... controls and grids

// The components a form owns, in creation order; forms owned by the form are
// listed but not entered.
QList<QObject*> components(const QObject* owner);
QObject* findComponent(const QObject* owner, const QString& name);

// The properties of the platform that rules switch, for any component of the
// kit; widgets and actions have Enabled and Visible, edit-like controls and
// grids ReadOnly, focusable controls TabStop, controls Color.
bool enabled(const QObject* object);
void setEnabled(QObject* object, bool on);
bool visible(const QObject* object);
void setVisible(QObject* object, bool on);
bool hasReadOnly(const QObject* object);
bool readOnly(const QObject* object);
void setReadOnly(QObject* object, bool on);
bool tabStop(const QObject* object);
void setTabStop(QObject* object, bool on);
QColor color(const QObject* object);
void setColor(QObject* object, const QColor& color);
// Caption of a button, label, menu item, group box, tab sheet, panel or form.
QString caption(const QObject* object);
void setCaption(QObject* object, const QString& caption);
void setHint(QObject* object, const QString& hint);

// Pop-up menu of a control (right click, and its items' shortcuts while the
// focus is inside the control).
void setPopupMenu(QWidget* control, TPopupMenu* menu);
TPopupMenu* popupMenu(const QWidget* control);

// The form a widget belongs to.
TForm* parentForm(const QWidget* widget);

// What every control of the kit answers, whatever Qt class it is built on.
class Control {
public:
    virtual ~Control() = default;
    virtual bool ReadOnly() const { return readOnly_; }
    virtual void setReadOnly(bool on) { readOnly_ = on; }
    virtual bool hasReadOnly() const { return false; }
    virtual QColor Color() const = 0;
    virtual void setColor(const QColor& c) = 0;
    // Runs the exit step now (a data-aware control writes its field, then
    // OnExit runs) when the control was entered and not yet left.
    virtual void DoExit() = 0;

    TNotifyEvent OnEnter, OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    int Tag = 0;

protected:
    bool readOnly_ = false;
};

Control* control(QObject* object);

// Key of an event as the platform's key-press character: Enter '\r', Esc 0x1B,
// Backspace '\b', Tab '\t', else the typed text; 0 when the key types nothing.
QChar keyChar(const QKeyEvent* event);

// Qt base of the kit's controls: focus enter/exit with the platform's events,
// per-control key events, TabStop and Color.
template <class Base>
class ControlOf : public Base, public Control {
public:
    using Base::Base;

    bool TabStop() const { return (this->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }
    void setTabStop(bool on) { this->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

    QColor Color() const override { return this->palette().color(colorRole()); }
    void setColor(const QColor& c) override {
        QPalette p = this->palette();
        p.setColor(colorRole(), c);
        this->setPalette(p);
        if (colorRole() == QPalette::Window) this->setAutoFillBackground(true);
    }

    void DoExit() override {
        if (!entered_) return;
        entered_ = false;
        exitControl();
        ui::fire(OnExit, static_cast<QObject*>(this));
    }
    bool Entered() const { return entered_; }

protected:
    virtual QPalette::ColorRole colorRole() const { return QPalette::Base; }
    // Hooks of data-aware controls, run before OnEnter and OnExit.
    virtual void enterControl() {}
    virtual void exitControl() {}
    // Read-only controls without a native read-only state refuse input here.
    virtual bool blocksInput() const { return false; }
    // A key after the control's own key events and before Qt handles it;
    // false swallows it (data-aware controls refuse typing they cannot edit).
    virtual bool acceptKey(QKeyEvent*) { return true; }

    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        if (entered_) return;
        entered_ = true;
        ui::guarded(this, [&] {
            enterControl();
            ui::fire(OnEnter, static_cast<QObject*>(this));
        });
    }
    void focusOutEvent(QFocusEvent* e) override {
        Base::focusOutEvent(e);
        if (!countsAsMove(e)) return;
        ui::guarded(this, [&] { DoExit(); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (blocksInput() && !isNavigationKey(e)) {
            e->accept();
            return;
        }
        bool consumed = false;
        if (OnKeyDown || OnKeyPress) {
            ui::guarded(this, [&] {
                int key = e->key();
                if (OnKeyDown) {
                    OnKeyDown(this, key, e->modifiers());
                    if (key == 0) {
                        consumed = true;
                        return;
                    }
                }
                QChar ch = keyChar(e);
                if (OnKeyPress && !ch.isNull()) {
                    OnKeyPress(this, ch);
                    if (ch.isNull()) consumed = true;
                }
            });
        }
        if (consumed) {
            e->accept();
            return;
        }
        bool accepted = true;
        ui::guarded(this, [&] { accepted = acceptKey(e); });
        if (!accepted) {
            e->accept();
            return;
        }
        Base::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (blocksInput()) {
            this->setFocus(Qt::MouseFocusReason);
            e->accept();
            return;
        }
        Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (blocksInput()) {
            e->accept();
            return;
        }
        Base::mouseReleaseEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override {
        if (blocksInput()) {
            e->accept();
            return;
        }
        Base::wheelEvent(e);
    }

private:
    static bool countsAsMove(const QFocusEvent* e) {
        return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    }
    static bool isNavigationKey(const QKeyEvent* e) {
        const int k = e->key();
        return k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter ||
               k == Qt::Key_Escape || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    bool entered_ = false;
};

}  // namespace ui

// Shortcuts as the platform writes them: key code with modifiers, 0 for none.
using TShortCut = int;
TShortCut ShortCut(int key, Qt::KeyboardModifiers shift);
// "Ctrl+Shift+F1", "Alt+Enter", "Ctrl+Del", "Ins", "Esc"...; 0 for an empty or unknown text.
TShortCut TextToShortCut(const QString& text);
QString ShortCutToText(TShortCut shortCut);
// The shortcut a key event stands for (Enter of the keypad as Enter).
TShortCut ShortCutOf(const QKeyEvent* event);
