/*
 * Plays the user from a prepared queue: a Script installs itself as message and modal service and
 * answers each prompt or modal form that matches the front of the queue. Something that does not
 * match is reported through fail_ and refused, and the queue stays as it was. Expectations are
 * therefore met in the order they were added, and verify() reports those left over.
 */
#include "ui/script.h"

#include <QMetaObject>
#include <QPointer>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace ui {

// __cxa_demangle() allocates with malloc, hence std::free. If it fails, the raw type name is used.
QString typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    QString out = QString::fromLatin1(status == 0 && name ? name.get() : type.name());
    return out.remove("(anonymous namespace)::");
}

// The meta-object chain also matches base classes. The C++ type then covers a class without
// Q_OBJECT, whose meta-object is that of its base; "app::TLogin" matches "TLogin".
bool isFormOf(const TForm& form, const QString& className) {
    for (const QMetaObject* m = form.metaObject(); m; m = m->superClass())
        if (QLatin1String(m->className()) == className) return true;
    const QString name = typeName(typeid(form));
    return name == className || name.endsWith("::" + className);
}

// Message boxes answer with ID codes and the other prompts with mr codes, so the kind decides how
// a number is read.
QString answerName(Prompt kind, int result) {
    if (kind == Prompt::Box) {
        switch (result) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDABORT:
            return "Abort";
        case IDRETRY:
            return "Retry";
        case IDIGNORE:
            return "Ignore";
        case IDYES:
            return "Yes";
        case IDNO:
            return "No";
        default:
            return QString::number(result);
        }
    }
    switch (result) {
    case mrNone:
        return "None";
    case mrOk:
        return "OK";
    case mrCancel:
        return "Cancel";
    case mrAbort:
        return "Abort";
    case mrRetry:
        return "Retry";
    case mrIgnore:
        return "Ignore";
    case mrYes:
        return "Yes";
    case mrNo:
        return "No";
    case mrAll:
        return "All";
    case mrNoToAll:
        return "NoToAll";
    case mrYesToAll:
        return "YesToAll";
    default:
        return QString::number(result);
    }
}

// The replaced services are kept and put back by the destructor, so nested scripts have to end in
// reverse order.
Script::Script(Fail fail)
    : fail_(std::move(fail)), previousMessages_(setMessageService(this)), previousModal_(setModalService(this)) {}

Script::~Script() {
    verify();
    setMessageService(previousMessages_);
    setModalService(previousModal_);
}

Script& Script::expect(Prompt kind, const QString& text, int answer) {
    Expectation e;
    e.kind = kind;
    e.text = text;
    e.answer.result = answer;
    queue_.push_back(std::move(e));
    return *this;
}

Script& Script::expectChecked(Prompt kind, const QString& text, int answer, bool checked) {
    expect(kind, text, answer);
    queue_.back().checked = checked;
    return *this;
}

// No value means Cancel; an empty string is still an OK, with empty text.
Script& Script::expectInput(const QString& text, std::optional<QString> answer) {
    Expectation e;
    e.kind = Prompt::Input;
    e.text = text;
    e.answer = answer ? PromptAnswer{mrOk, *answer} : PromptAnswer{mrCancel, {}};
    queue_.push_back(std::move(e));
    return *this;
}

// An empty path stands for a cancelled dialog.
Script& Script::expectFile(Prompt kind, const QString& text, const QString& path) {
    Expectation e;
    e.kind = kind;
    e.text = text;
    e.answer = path.isEmpty() ? PromptAnswer{mrCancel, {}} : PromptAnswer{mrOk, path};
    queue_.push_back(std::move(e));
    return *this;
}

Script& Script::expectAnyFile(const QString& text, const QString& path) {
    expectFile(Prompt::OpenFile, text, path);
    queue_.back().anyFile = true;
    return *this;
}

// drive runs while the form is open and has to close it or give it a result, or run() reports the
// form as left open.
Script& Script::expectModal(const QString& className, std::function<void(TForm&)> drive) {
    Expectation e;
    e.modal = true;
    e.formType = className;
    e.matches = [className](TForm& f) { return isFormOf(f, className); };
    e.drive = std::move(drive);
    queue_.push_back(std::move(e));
    return *this;
}

// Applies to the expectation added last.
Script& Script::from(const QString& where) {
    if (!queue_.empty()) queue_.back().where = where;
    return *this;
}

QString Script::describe(const Expectation& e) const {
    const QString kind = e.anyFile ? QStringLiteral("file dialog") : QString::fromLatin1(promptName(e.kind));
    const QString what = e.modal ? "modal form " + e.formType : kind + " \"" + e.text + "\"";
    return e.where.isEmpty() ? what : what + " (" + e.where + ")";
}

PromptAnswer Script::answered(const PromptRequest& r, const PromptAnswer& a, bool expected) {
    if (onPrompt) onPrompt(r, a, expected);
    return a;
}

void Script::verify() {
    while (!queue_.empty()) {
        fail_("expected " + describe(queue_.front()) + " did not happen");
        // Removed once reported, so that the destructor's call does not repeat what an earlier
        // verify() has said.
        queue_.pop_front();
    }
}

namespace {

PromptAnswer refusalOf(const PromptRequest& r);

// The answer an unexpected prompt gets: the one that changes least (a check box as it opened).
PromptAnswer refusal(const PromptRequest& r) {
    PromptAnswer a = refusalOf(r);
    a.checked = r.checked;
    return a;
}

PromptAnswer refusalOf(const PromptRequest& r) {
    if (r.kind == Prompt::Box) {
        switch (r.flags & 0xF) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return {IDCANCEL, {}};
        case MB_YESNO:
            return {IDNO, {}};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, {}};
        default:
            return {IDOK, {}};
        }
    }
    // Cancel goes before No, so a prompt with Yes, No and Cancel is cancelled. With neither
    // button, the input, file, folder and printer dialogs are cancelled and a plain message gets
    // OK.
    if (r.buttons & mbCancel) return {mrCancel, {}};
    if (r.buttons & mbNo) return {mrNo, {}};
    if (r.kind == Prompt::Input || r.kind == Prompt::OpenFile || r.kind == Prompt::SaveFile ||
        r.kind == Prompt::Folder || r.kind == Prompt::Printer)
        return {mrCancel, {}};
    return {mrOk, {}};
}

}  // namespace

PromptAnswer Script::ask(const PromptRequest& r) {
    seen_.append(r);
    const QString what = QString::fromLatin1(promptName(r.kind)) + " \"" + r.text + "\"" +
                         (r.caption.isEmpty() ? QString() : " (caption \"" + r.caption + "\")");
    if (queue_.empty()) {
        fail_("unexpected " + what);
        return answered(r, refusal(r), false);
    }
    const Expectation& e = queue_.front();
    // An empty expected text accepts any prompt of the kind. Otherwise a part is enough: "saved"
    // matches "The file was saved."
    const bool textMatches = e.text.isEmpty() || r.text.contains(e.text) || r.caption.contains(e.text);
    const bool kindMatches =
        e.kind == r.kind || (e.anyFile && (r.kind == Prompt::OpenFile || r.kind == Prompt::SaveFile));
    if (e.modal || !kindMatches || !textMatches) {
        fail_("unexpected " + what + "; expected " + describe(e));
        return answered(r, refusal(r), false);
    }
    // Copied, as e refers to the queue entry that is removed below.
    PromptAnswer a = e.answer;
    a.checked = e.checked.value_or(r.checked);
    queue_.pop_front();
    return answered(r, a, true);
}

// Opens the form and calls its driver directly, with no event loop; what the driver does has to
// close the form before it returns.
int Script::run(TForm& form) {
    const QString what = typeName(typeid(form)) + " \"" + form.Caption() + "\"";
    if (queue_.empty() || !queue_.front().modal || !queue_.front().matches(form)) {
        fail_("unexpected modal form " + what +
              (queue_.empty() ? QString() : "; expected " + describe(queue_.front())));
        if (onUnexpectedModal) onUnexpectedModal(form);
        return mrCancel;
    }
    // Taken off the queue before the form opens, because prompts raised while it is driven are
    // matched against the entries after it.
    Expectation e = std::move(queue_.front());
    queue_.pop_front();
    QPointer<TForm> alive(&form);
    form.beginModal();
    e.drive(form);
    // The driver or a handler may have deleted the form, which counts as cancelled.
    if (!alive) return mrCancel;
    if (form.isVisible()) {
        if (form.ModalResult == mrNone) {
            fail_("modal form " + what + " was left open by its driver");
        } else {
            ui::guarded(&form, [&] { form.endModal(); });
            if (alive && form.isVisible()) fail_("modal form " + what + " refused to close");
        }
        // Goes past TForm::setVisible(), so a form that would not close is hidden without OnHide.
        if (alive && form.isVisible()) form.QWidget::setVisible(false);
    }
    return alive ? int(form.ModalResult) : int(mrCancel);
}

// Unlike the Qt service, which queues this step, endModal() runs here inside the assignment to
// ModalResult.
void Script::resultSet(TForm& form) {
    // The form closes at once, so that the driver sees the outcome.
    if (form.isVisible()) ui::guarded(&form, [&] { form.endModal(); });
}

}  // namespace ui
