#pragma once
// Scripted message and modal services. A script states the prompts and modal
// forms it expects, in order, with their answers; anything not expected is
// reported with its text and refused with the answer that changes least, and
// so is an expectation left over. The tests' double (ui/testing/script.h)
// reports to GoogleTest; karvo-screen's scripts report to their runner.
//
//   ui::Script script(fail);
//   script.expect(ui::Prompt::Question, "Deseja excluir", mrYes);
//   script.expectModal<TF_Item>([](TF_Item& f) { f.Edit1->setText("x"); f.ModalResult = mrOk; });

#include "ui/form.h"
#include "ui/services.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>

namespace ui {

// A demangled class name, without "(anonymous namespace)::".
QString typeName(const std::type_info& type);
// Whether the form is of the named class or derives from it; the name may
// leave out the namespaces.
bool isFormOf(const TForm& form, const QString& className);
// The name of a modal result (mrYes: "Yes") or, for message boxes, of an ID.
QString answerName(Prompt kind, int result);

class Script : public MessageService, public ModalService {
public:
    using Fail = std::function<void(const QString& message)>;

    // Installs itself as both services until destroyed.
    explicit Script(Fail fail);
    ~Script() override;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // A message, question, box or other prompt whose text or caption contains
    // `text` (empty: any), answered with a modal result (ID... for boxes).
    Script& expect(Prompt kind, const QString& text, int answer = mrOk);
    // The same for a prompt with a check box, answered with the box set to
    // `checked`; `expect` leaves the box as the prompt opened it.
    Script& expectChecked(Prompt kind, const QString& text, int answer, bool checked);
    // An input box answered with a value, or cancelled with std::nullopt.
    Script& expectInput(const QString& text, std::optional<QString> answer);
    // A file or folder dialog answered with a path; an empty path cancels.
    Script& expectFile(Prompt kind, const QString& text, const QString& path);
    // The same for an open-file or a save-file dialog, whichever comes.
    Script& expectAnyFile(const QString& text, const QString& path);

    // A modal showing of a form of type F (or derived). The driver runs with the
    // form shown; it ends the showing by setting ModalResult or closing the form.
    template <class F, class Drive>
    Script& expectModal(Drive drive) {
        Expectation e;
        e.modal = true;
        e.formType = typeName(typeid(F));
        e.matches = [](TForm& f) { return dynamic_cast<F*>(&f) != nullptr; };
        e.drive = [drive = std::move(drive)](TForm& f) mutable { drive(*dynamic_cast<F*>(&f)); };
        queue_.push_back(std::move(e));
        return *this;
    }
    // The same for a form class given by name (see isFormOf).
    Script& expectModal(const QString& className, std::function<void(TForm&)> drive);
    // Names where the last expectation comes from ("line 4"), for the reports.
    Script& from(const QString& where);

    // Fails for each expectation left and forgets them.
    void verify();
    bool done() const { return queue_.empty(); }
    // Every prompt asked so far.
    const QList<PromptRequest>& seen() const { return seen_; }
    // Told of every prompt with the answer it got, expected or not.
    std::function<void(const PromptRequest&, const PromptAnswer&, bool expected)> onPrompt;

    // Told of a modal form that was not expected, before it is refused.
    std::function<void(TForm&)> onUnexpectedModal;

    PromptAnswer ask(const PromptRequest& request) override;
    int run(TForm& form) override;
    void resultSet(TForm& form) override;

private:
    struct Expectation {
        bool modal = false;
        Prompt kind = Prompt::Message;
        QString text;
        PromptAnswer answer;
        std::optional<bool> checked;
        bool anyFile = false;  // OpenFile stands for either file dialog
        QString formType;
        QString where;
        std::function<bool(TForm&)> matches;
        std::function<void(TForm&)> drive;
    };
    QString describe(const Expectation& e) const;
    PromptAnswer answered(const PromptRequest& r, const PromptAnswer& a, bool expected);
    Fail fail_;
    std::deque<Expectation> queue_;
    QList<PromptRequest> seen_;
    MessageService* previousMessages_;
    ModalService* previousModal_;
};

}  // namespace ui
