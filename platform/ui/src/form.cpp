/*
 * Takes a form from creation on its first showing through placing, activation and closing to its
 * deletion, and offers key presses to forms before the focused control gets them. Showing passes
 * through setVisible(), which fires the events; ShowModal() hands the form to the modal service,
 * and a result written meanwhile leads to endModal(), where the close handlers can refuse.
 * OnDestroy fires in Free() and not in the destructor, so a plain delete skips it. Handlers may
 * delete the form they run on, hence the QPointer checks after calls that run them.
 */
#include "ui/form.h"

#include "ui/controls.h"
#include "ui/lang.h"
#include "ui/services.h"

#include "data/types.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <algorithm>

// Any value but mrNone tells the form that it has an answer. Code inside the form that only resets
// the result writes value_ directly and so skips this.
TModalResultProperty& TModalResultProperty::operator=(TModalResult value) {
    value_ = value;
    if (value != mrNone) form_->modalResultSet();
    return *this;
}

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    ui::installKeyDispatch();
    setAttribute(Qt::WA_DeleteOnClose, false);
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

TForm::~TForm() {
    // Handlers of subclasses cannot run here any more: Free() runs OnDestroy.
    if (modalLoop_) modalLoop_->quit();
}

QObject* TForm::FindComponent(const QString& name) const { return ui::findComponent(this, name); }

QList<QObject*> TForm::Components() const { return ui::components(this); }

// Runs its steps once. created_ is set before the handler is called, so a FormCreate that shows
// the form does not start a second creation.
void TForm::DoCreate() {
    if (created_) return;
    created_ = true;
    // Translated before OnCreate, so that texts set by the handler are not overwritten by this
    // pass.
    for (TsiLang* t : findChildren<TsiLang*>(Qt::FindDirectChildrenOnly)) t->Translate();
    // Errors of the creation step go to the application's handler, as the platform does.
    ui::guarded(this, [this] { ui::fire(OnCreate, this); });
}

void TForm::centerOnFirstShow() {
    if (placed_) return;
    placed_ = true;
    // A form sized by its layout class keeps that size, grown to what its
    // layout needs: showing would grow it after it was placed.
    if (QLayout* l = layout()) l->activate();
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    QRect area;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QWidget* p = parentWidget(); p && p->isVisible()) {
        area = p->window()->frameGeometry();
        if (p->screen()) screen = p->screen();
    } else if (screen) {
        area = screen->availableGeometry();
    }
    if (!area.isValid()) return;
    // rect() starts at 0,0, so its centre is half the form: with an area centred on (960, 540), an
    // 800 x 600 form goes to (960 - 399, 540 - 299) = (561, 241).
    QPoint at = area.center() - rect().center();
    // Never above or left of the screen: a form taller than it keeps its tool bar in sight.
    if (screen) {
        const QRect desk = screen->availableGeometry();
        // The max comes last and wins for an oversized form: on a desk from 0 to 1023 a form 1200
        // wide gets 1024 - 1200 = -176, raised to 0. The + 1 is there because QRect::right() is
        // the last pixel, not the one after it.
        at.setX(std::max(desk.left(), std::min(at.x(), desk.right() + 1 - width())));
        at.setY(std::max(desk.top(), std::min(at.y(), desk.bottom() + 1 - height())));
    }
    move(at);
}

// QWidget::show() and hide() end up in this virtual method, so they fire the events too. Only a
// real change does so; calling QWidget::setVisible() by name goes past them.
void TForm::setVisible(bool visible) {
    if (visible == isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    if (visible) {
        DoCreate();
        centerOnFirstShow();
        QWidget::setVisible(true);
        ui::fire(OnShow, this);
    } else {
        QWidget::setVisible(false);
        // Cleared so that the next showing fires OnActivate again.
        active_ = false;
        ui::fire(OnHide, this);
    }
}

// Reached both right after showing and from the window system's activation event; active_ lets
// only the first of them fire OnActivate.
void TForm::activate() {
    if (active_ || !isVisible()) return;
    active_ = true;
    ui::fire(OnActivate, this);
}

namespace {
void raiseWindow(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
}
}  // namespace

void TForm::Show() {
    setVisible(true);
    raiseWindow(this);
    activateWindow();
    activate();
}

// Handlers may delete the form while it is modal. self is null then, and no member may be touched
// after run().
TModalResult TForm::ShowModal() {
    if (isVisible()) throw std::logic_error("Cannot make a visible window modal");
    DoCreate();
    modal_ = true;
    // Cleared so that an answer from an earlier showing is not taken for one to this showing.
    ModalResult.value_ = mrNone;
    TModalResult result = mrCancel;
    QPointer<TForm> self(this);
    try {
        result = ui::modal().run(*this);
    } catch (...) {
        if (self) {
            modal_ = false;
            // Hidden while still modal, so that the application forgets it as a modal window.
            QWidget::setVisible(false);
            setWindowModality(Qt::NonModal);
        }
        throw;
    }
    if (!self) return result;
    modal_ = false;
    setWindowModality(Qt::NonModal);
    return result;
}

// Called by the modal services. The modality has to be set first, since Qt ignores a change on a
// window that is already visible.
void TForm::beginModal() {
    setWindowModality(Qt::ApplicationModal);
    setVisible(true);
    raiseWindow(this);
    activateWindow();
    activate();
}

void TForm::modalResultSet() {
    if (modal_) ui::modal().resultSet(*this);
}

// Returns true once the form is hidden. A refusal, from OnCloseQuery or as caNone, clears the
// result, so the form stays open and can be answered anew. Any other action hides it, caMinimize
// included.
bool TForm::endModal() {
    if (ModalResult == mrNone) return false;
    if (!CloseQuery()) {
        ModalResult.value_ = mrNone;
        return false;
    }
    TCloseAction action = caHide;
    doClose(action);
    if (action == caNone) {
        ModalResult.value_ = mrNone;
        return false;
    }
    setVisible(false);
    // Only queues the deletion, as callers still use the form after this returns.
    if (action == caFree) Release();
    return true;
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::doClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

// On a modal form this only sets mrCancel: endModal() asks the close handlers later, and asking
// them here as well would run them twice.
void TForm::Close() {
    if (modal_) {
        ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    doClose(action);
    switch (action) {
    case caNone:
        break;
    case caHide:
        setVisible(false);
        break;
    case caMinimize:
        showMinimized();
        break;
    case caFree:
        setVisible(false);
        Release();
        break;
    }
}

// Fires OnDestroy while the subclass still exists, then deletes. destroyed_ makes a call from
// within OnDestroy do nothing.
void TForm::Free() {
    if (destroyed_) return;
    destroyed_ = true;
    if (modalLoop_) modalLoop_->quit();
    ui::guarded(this, [this] { ui::fire(OnDestroy, this); });
    // Child forms are freed one by one because Qt's own deletion of children would skip their
    // OnDestroy.
    for (TForm* child : findChildren<TForm*>(Qt::FindDirectChildrenOnly)) child->Free();
    delete this;
}

// Puts the deletion off to the event loop, so a handler of the form can ask for it and still
// finish. self is null if the form went earlier.
void TForm::Release() {
    QPointer<TForm> self(this);
    QTimer::singleShot(0, qApp, [self] {
        if (self) self->Free();
    });
}

QWidget* TForm::ActiveControl() const {
    QWidget* w = focusWidget();
    return w == this ? nullptr : w;
}

// The focus may sit on an inner widget of a ui::Control, so the exit step searches upwards for the
// nearest one, up to the form. A null target just takes the focus away.
void TForm::setActiveControl(QWidget* target) {
    QWidget* current = ActiveControl();
    if (current == target) return;
    if (current) {
        // The exit step runs now, so that its effects (the field written,
        // OnExit) happen before the caller goes on, active window or not.
        for (QWidget* w = current; w && w != this; w = w->parentWidget())
            if (ui::Control* c = dynamic_cast<ui::Control*>(w)) {
                c->DoExit();
                break;
            }
        current->clearFocus();
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

// The signal is connected once, and its handler reads popupMenu_ when the menu is asked for, so
// another menu or null needs no new connection.
void TForm::setPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    static const char* connected = "ui_formMenuConnected";
    if (property(connected).toBool()) return;
    setProperty(connected, true);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (popupMenu_) popupMenu_->Popup(mapToGlobal(pos));
    });
}

// Ignored in every case, so that Qt does not hide the window itself; Close() decides.
void TForm::closeEvent(QCloseEvent* e) {
    e->ignore();
    ui::guarded(this, [this] { Close(); });
}

bool TForm::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        ui::guarded(this, [this] { activate(); });
        break;
    case QEvent::WindowDeactivate:
        // An open popup, such as a menu or a combo box list, can take the activation; the form
        // still counts as active then.
        if (active_ && isVisible() && !QApplication::activePopupWidget()) {
            active_ = false;
            ui::guarded(this, [this] { ui::fire(OnDeactivate, this); });
        }
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

namespace ui {
namespace {

bool dispatchShortCut(QWidget* focus, TForm* form, TShortCut sc) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (TPopupMenu* m = popupMenu(w); m && m->IsShortCut(sc)) return true;
        if (w == form) break;
    }
    // The search also finds actions inside nested forms; the parentForm() test leaves those to
    // their own form.
    for (TAction* a : form->findChildren<TAction*>())
        if (a->ShortCut() == sc && parentForm(qobject_cast<QWidget*>(a->parent())) == form && a->Enabled()) {
            a->Execute();
            return true;
        }
    return false;
}

class KeyDispatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        // Only the first delivery of the event, to the focused widget.
        QWidget* focus = QApplication::focusWidget();
        // Qt passes an unaccepted key press on to the parent widgets, and each delivery comes
        // through here, so without this test one key could fire the handlers several times.
        if (focus ? w != focus : !w->isWindow()) return false;
        TForm* form = qobject_cast<TForm*>(w->window());
        if (!form) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        bool consumed = false;
        guarded(form, [&] {
            if (const TShortCut sc = ShortCutOf(ke); sc && dispatchShortCut(w, form, sc)) {
                consumed = true;
                return;
            }
            if (!form->KeyPreview) return;
            // Handlers take the key by reference: setting it to 0, or the character to null,
            // consumes it. A key consumed in OnKeyDown does not reach OnKeyPress.
            int key = ke->key();
            if (form->OnKeyDown) {
                form->OnKeyDown(form, key, ke->modifiers());
                if (key == 0) {
                    consumed = true;
                    return;
                }
            }
            QChar ch = keyChar(ke);
            if (!ch.isNull() && form->OnKeyPress) {
                form->OnKeyPress(form, ch);
                if (ch.isNull()) consumed = true;
            }
        });
        return consumed;
    }
};

}  // namespace

// The filter of this copy of the kit. A plug-in carries its own copy: when
// the plug-in is unloaded its filter must leave the application with it,
// or the application would call into unloaded code.
struct KeyDispatchOwner {
    // qApp is the parent and may delete the filter before this owner goes; the pointer is null
    // then and nothing is deleted twice.
    QPointer<KeyDispatch> dispatch;
    ~KeyDispatchOwner() { delete dispatch.data(); }
};

// Called by every form's constructor. Without an application object it does nothing, and a later
// call tries again.
void installKeyDispatch() {
    static KeyDispatchOwner owner;
    if (owner.dispatch || !qApp) return;
    // A handler that answers "abort" stops the operation with the silent abort.
    data::setAbortHandler([] { Abort(); });
    owner.dispatch = new KeyDispatch;
    owner.dispatch->setParent(qApp);
    qApp->installEventFilter(owner.dispatch);
}

}  // namespace ui
