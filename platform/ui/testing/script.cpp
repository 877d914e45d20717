#include "ui/testing/script.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace ui::testing {

QString typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    QString out = QString::fromLatin1(status == 0 && name ? name.get() : type.name());
    return out.remove("(anonymous namespace)::");
}

Script::Script(Fail fail)
    : fail_(fail ? std::move(fail) : Fail([](const QString& m) { ADD_FAILURE() << m.toStdString(); })),
      previousMessages_(setMessageService(this)),
      previousModal_(setModalService(this)) {}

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

Script& Script::expectInput(const QString& text, std::optional<QString> answer) {
    Expectation e;
    e.kind = Prompt::Input;
    e.text = text;
    e.answer = answer ? PromptAnswer{mrOk, *answer} : PromptAnswer{mrCancel, {}};
    queue_.push_back(std::move(e));
    return *this;
}

Script& Script::expectFile(Prompt kind, const QString& text, const QString& path) {
    Expectation e;
    e.kind = kind;
    e.text = text;
    e.answer = path.isEmpty() ? PromptAnswer{mrCancel, {}} : PromptAnswer{mrOk, path};
    queue_.push_back(std::move(e));
    return *this;
}

QString Script::describe(const Expectation& e) const {
    if (e.modal) return "modal form " + e.formType;
    return QString::fromLatin1(promptName(e.kind)) + " \"" + e.text + "\"";
}

void Script::verify() {
    while (!queue_.empty()) {
        fail_("expected " + describe(queue_.front()) + " did not happen");
        queue_.pop_front();
    }
}

namespace {

// The answer an unexpected prompt gets: the one that changes least.
PromptAnswer refusal(const PromptRequest& r) {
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
        return refusal(r);
    }
    const Expectation& e = queue_.front();
    const bool textMatches = e.text.isEmpty() || r.text.contains(e.text) || r.caption.contains(e.text);
    if (e.modal || e.kind != r.kind || !textMatches) {
        fail_("unexpected " + what + "; expected " + describe(e));
        return refusal(r);
    }
    PromptAnswer a = e.answer;
    queue_.pop_front();
    return a;
}

int Script::run(TForm& form) {
    const QString what = typeName(typeid(form)) + " \"" + form.Caption() + "\"";
    if (queue_.empty() || !queue_.front().modal || !queue_.front().matches(form)) {
        fail_("unexpected modal form " + what +
              (queue_.empty() ? QString() : "; expected " + describe(queue_.front())));
        return mrCancel;
    }
    Expectation e = std::move(queue_.front());
    queue_.pop_front();
    QPointer<TForm> alive(&form);
    form.beginModal();
    e.drive(form);
    if (!alive) return mrCancel;
    if (form.isVisible()) {
        if (form.ModalResult == mrNone) {
            fail_("modal form " + what + " was left open by its driver");
        } else {
            ui::guarded(&form, [&] { form.endModal(); });
            if (alive && form.isVisible()) fail_("modal form " + what + " refused to close");
        }
        if (alive && form.isVisible()) form.QWidget::setVisible(false);
    }
    return alive ? int(form.ModalResult) : int(mrCancel);
}

void Script::resultSet(TForm& form) {
    // The form closes at once, so that the driver sees the outcome.
    if (form.isVisible()) ui::guarded(&form, [&] { form.endModal(); });
}

}  // namespace ui::testing
