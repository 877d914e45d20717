#pragma once
// The platform's form: a top-level window with the create, show, activate,
// close (can-close answer and close action) and destroy lifecycle, modal
// results, key preview and owned components.
//
// A form class overrides the handlers it needs (FormShow, FormClose...) and
// calls its base's handler first where it extends it. Each OnXxx event starts
// bound to its handler; code may unbind it (OnShow = nullptr) and bind it again.
// Forms are made with TForm::Create<T>(owner), which runs OnCreate once the
// whole object exists; free them with Free() or Release(), or the caFree action.

#include "ui/component.h"
#include "ui/consts.h"
#include "ui/controls.h"

#include <QPointer>
#include <QWidget>

#include <utility>

class QEventLoop;

class TForm;

// ModalResult as the platform writes it: `ModalResult = mrOk;` ends a modal showing.
class TModalResultProperty {
public:
    explicit TModalResultProperty(TForm* form) : form_(form) {}
    TModalResultProperty(const TModalResultProperty&) = delete;
    TModalResultProperty& operator=(const TModalResultProperty&) = delete;
    TModalResultProperty& operator=(TModalResult value);
    operator TModalResult() const { return value_; }
    TModalResult value() const { return value_; }

private:
    friend class TForm;
    TForm* form_;
    TModalResult value_ = mrNone;
};

using TCloseEvent = std::function<void(QObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(QObject* Sender, bool& CanClose)>;

class TForm : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TForm")
public:
    // owner: the form (or other widget) that owns this one; nullptr for the application.
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    template <class T, class... Args>
    static T* Create(QWidget* owner, Args&&... args) {
        T* form = new T(owner, std::forward<Args>(args)...);
        form->DoCreate();
        return form;
    }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QWidget* Owner() const { return parentWidget(); }
    QObject* FindComponent(const QString& name) const;
    QList<QObject*> Components() const;

    // Shows the form (OnShow, then OnActivate). Exceptions of OnShow reach the caller.
    void Show();
    // Shows the form modally through the modal service; returns ModalResult.
    TModalResult ShowModal();
    // A modal form: ModalResult := mrCancel. Otherwise OnCloseQuery, then OnClose
    // with caHide: caHide hides, caFree hides and releases, caNone keeps it.
    void Close();
    void Hide() { setVisible(false); }
    bool Visible() const { return isVisible(); }
    bool Modal() const { return modal_; }
    // Runs OnCloseQuery; true when the form may close.
    bool CloseQuery();
    // Runs OnDestroy, frees the forms it owns, then deletes it.
    void Free();
    // Frees the form once the current event is handled.
    void Release();

    // The focused control of the form (kept while the window is inactive).
    QWidget* ActiveControl() const;
    // Moves the focus; the control left runs its exit step first (nullptr: the
    // focus leaves every control, so a pending edit reaches its field).
    void setActiveControl(QWidget* control);

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void setPopupMenu(TPopupMenu* menu);

    bool KeyPreview = false;
    TModalResultProperty ModalResult{this};

    TNotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // Handlers, bound to the events above; empty here.
    virtual void FormCreate(QObject* Sender) {}
    virtual void FormShow(QObject* Sender) {}
    virtual void FormActivate(QObject* Sender) {}
    virtual void FormClose(QObject* Sender, TCloseAction& Action) {}
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose) {}
    virtual void FormDestroy(QObject* Sender) {}
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {}
    virtual void FormKeyPress(QObject* Sender, QChar& Key) {}

    // Runs the creation step (translations, OnCreate) once; Create<T> calls it.
    void DoCreate();

    // For modal services: show for a modal run, and try to end it after
    // ModalResult became non-zero (OnCloseQuery, OnClose); false when the form
    // stays open, with ModalResult back to mrNone.
    void beginModal();
    bool endModal();
    void setModalLoop(QEventLoop* loop) { modalLoop_ = loop; }
    QEventLoop* modalLoop() const { return modalLoop_; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class TModalResultProperty;
    void modalResultSet();
    void activate();
    void doClose(TCloseAction& action);
    void centerOnFirstShow();

    bool created_ = false;
    bool destroyed_ = false;
    bool modal_ = false;
    bool active_ = false;
    bool placed_ = false;
    QEventLoop* modalLoop_ = nullptr;
    QPointer<TPopupMenu> popupMenu_;
};

namespace ui {
// Key handling shared by every form: pop-up menu and action shortcuts from the
// focused control up to the form, then, with KeyPreview, the form's OnKeyDown
// and OnKeyPress before the control. Installed on the application by the first form.
void installKeyDispatch();
}  // namespace ui
