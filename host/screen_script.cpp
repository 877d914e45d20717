/*
 * Parses a screen script into commands and plays them against a live screen as a user would.
 * parseScript splits the text into lines, checks each one and nests the blocks of modal forms
 * under the action that opens them, so a malformed script is rejected before a screen opens.
 * runScript hands the result to a Runner, which registers what it expects with ui::Script first
 * and then opens the screen; the commands run inside that open call, from the callback for the
 * modal form. Exceptions of a command and complaints of ui::Script end in one failure slot, and
 * the first entry stops the run. Output goes to one stream, most of it tagged with the script line
 * being run.
 */
#include "host/screen_script.h"

#include <data/data.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/form.h>
#include <ui/script.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

#include <cmath>
#include <optional>

namespace host {

// This text is kept in step with kCommands, isAction and the parser by hand; nothing derives one
// from the other.
const char* const kScriptHelp =
    "Script commands (one a line; '#' starts a comment; quote texts with spaces: \"a b\", \\\" and \\\\ inside):\n"
    "  click NAME              a button, action or menu entry by object name\n"
    "  type NAME TEXT          types into a field or editor, then leaves it as Tab does (its exit runs)\n"
    "  key NAME KEYS           keys on a control: F3, Ctrl+P, Enter, Esc, Down...\n"
    "  select NAME ROW         clicks row ROW (from 1) of a grid\n"
    "  locate NAME FIELD VALUE moves a grid's rows to the one whose FIELD is VALUE (also behind another view)\n"
    "  tab NAME PAGE           opens a page of a page control (caption, name or number from 1)\n"
    "  answer KIND \"TEXT\" BUTTON\n"
    "                          answers the next prompt of that kind whose text contains TEXT:\n"
    "                          KIND message, information, warning, error, question, custom-message,\n"
    "                          message-box, input, open-file-dialog, save-file-dialog, folder-dialog,\n"
    "                          printer-dialog; BUTTON OK, Cancel, Yes, No, Abort, Retry, Ignore, All,\n"
    "                          NoToAll, YesToAll; input and file dialogs: the \"value\", or Cancel;\n"
    "                          a prompt with a check box: BUTTON+checked or BUTTON+cleared sets the box\n"
    "  expect KIND \"TEXT\"      requires that prompt next, answered OK\n"
    "  modal CLASS             after a command: continues in the modal form of that class it opened\n"
    "  close                   leaves that modal form (closing it if open); outside one, closes the screen\n"
    "  show NAME               prints a field's value, a grid's visible rows (tab-separated, titles first),\n"
    "                          a label's text, a page control's page\n"
    "  sql \"STATEMENT\"         runs one statement on a connection of its own and commits it; a SELECT\n"
    "                          prints its rows (also after the screen's close)\n"
    "Answers and expectations are written before the command that raises the prompt; a prompt not\n"
    "answered fails the run (with --lenient: it is printed and refused).\n";

namespace {

// ---- parsing

struct Line {
    // Counts from 1 over the raw text, blank and comment lines included, so messages match what an
    // editor shows.
    int number;
    QStringList words;
    // Runs parallel to words. It tells a bare Cancel, the button, from a quoted "Cancel", which is
    // a value to enter.
    QList<bool> quoted;
};

// Splits one line into words. For example, type Nome "a \"b\"" gives the three words type, Nome
// and a "b", with quoted false, false, true. A blank or comment line gives no words, and the
// caller skips it.
Line tokenize(int number, const QString& text) {
    Line line{number, {}, {}};
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && text[i].isSpace()) ++i;
        if (i >= n) break;
        // A # opens a comment only before the first word. Later it is ordinary text, so a
        // component name or value may begin with it, and a remark after a command counts as extra
        // arguments.
        if (text[i] == '#' && line.words.isEmpty()) break;
        QString word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == '\\' && i + 1 < n && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                    word += text[i + 1];
                    i += 2;
                } else if (text[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += text[i++];
                }
            }
            if (!closed) throw ScriptError(number, "a quoted text is not closed");
            // Rejects "a"b, which would otherwise fall apart into two words without notice. A
            // carriage return counts as a space, so lines ending in CR LF pass.
            if (i < n && !text[i].isSpace()) throw ScriptError(number, "a space must follow a quoted text");
            line.quoted << true;
        } else {
            while (i < n && !text[i].isSpace()) word += text[i++];
            line.quoted << false;
        }
        // An empty quoted text is still added as a word. That is how type NAME "" reaches the
        // runner with an empty text and clears the field.
        line.words << word;
    }
    return line;
}

// One row of the command table; args leaves out the command's own name.
struct Arity {
    const char* name;
    int args;
    const char* usage;
};

// The single list of accepted names. A new command needs a row here and a branch in
// Runner::command; with the row alone it would parse, run through the action path and do nothing.
// If it can open a form, it belongs in isAction too.
const Arity kCommands[] = {
    {"click", 1, "click NAME"},
    {"type", 2, "type NAME TEXT"},
    {"key", 2, "key NAME KEYS"},
    {"select", 2, "select NAME ROW"},
    {"locate", 3, "locate NAME FIELD VALUE"},
    {"tab", 2, "tab NAME PAGE"},
    {"answer", 3, "answer KIND \"TEXT\" BUTTON"},
    {"expect", 2, "expect KIND \"TEXT\""},
    {"modal", 1, "modal CLASS"},
    {"close", 0, "close"},
    {"show", 1, "show NAME"},
    {"sql", 1, "sql \"STATEMENT\""},
};

// The commands that act on the form. parseBlock lets a modal follow only these, since the others
// open no form of the screen.
bool isAction(const QString& name) {
    return name == "click" || name == "type" || name == "key" || name == "select" || name == "locate" || name == "tab";
}

// Compares against the names ui::promptName gives, with spaces turned into dashes on both sides,
// so custom-message and a quoted "Custom Message" mean the same kind. The loop relies on the
// enumerators from Message to Printer being contiguous; a kind added outside that range would not
// be found.
std::optional<ui::Prompt> promptKind(QString word) {
    word = word.toLower().replace(' ', '-');
    for (int k = int(ui::Prompt::Message); k <= int(ui::Prompt::Printer); ++k) {
        const auto kind = ui::Prompt(k);
        if (QString::fromLatin1(ui::promptName(kind)).replace(' ', '-') == word) return kind;
    }
    return std::nullopt;
}

// The kinds answered with a text instead of a button. The printer dialog is not among them: it
// takes a button such as OK or Cancel.
bool takesValue(ui::Prompt kind) {
    return kind == ui::Prompt::Input || kind == ui::Prompt::OpenFile || kind == ui::Prompt::SaveFile ||
           kind == ui::Prompt::Folder;
}

// A button by its English name or the caption the service shows.
std::optional<int> buttonResult(ui::Prompt kind, const QString& word) {
    // A message box reports ID codes while the other prompts report modal results, so each button
    // carries both. An id of -1 marks a button that a message box does not have.
    struct B {
        const char* english;
        const char* caption;
        int mr;
        int id;
    };
    static const B kButtons[] = {
        {"ok", "ok", mrOk, IDOK},
        {"cancel", "cancelar", mrCancel, IDCANCEL},
        {"yes", "sim", mrYes, IDYES},
        {"no", "não", mrNo, IDNO},
        {"abort", "anular", mrAbort, IDABORT},
        {"retry", "repetir", mrRetry, IDRETRY},
        {"ignore", "ignorar", mrIgnore, IDIGNORE},
        {"all", "todos", mrAll, -1},
        {"notoall", "não para todos", mrNoToAll, -1},
        {"yestoall", "sim para todos", mrYesToAll, -1},
    };
    // Drops the accelerator mark and the case, so &Sim, sim and Yes all reach the same row.
    const QString w = QString(word).remove('&').toLower();
    for (const B& b : kButtons)
        if (w == QLatin1String(b.english) || w == QString::fromUtf8(b.caption)) {
            // Yes gives IDYES for a message-box and mrYes for a question. All gives mrAll for a
            // question but no result for a message-box, which checkLine reports as an unknown
            // button.
            const int result = kind == ui::Prompt::Box ? b.id : b.mr;
            if (result < 0) return std::nullopt;
            return result;
        }
    return std::nullopt;
}

// Checks a line against the table before anything runs. The runner leans on it: it indexes
// arguments without testing their number and dereferences promptKind and buttonResult directly, so
// a check relaxed here must be added there. The line must have at least one word.
void checkLine(const Line& l) {
    const QString& name = l.words[0];
    for (const Arity& a : kCommands)
        if (name == QLatin1String(a.name)) {
            // With type Nome Ana Maria there are three arguments for two places, and the message
            // adds the hint about quoting; with too few arguments it does not.
            if (l.words.size() - 1 != a.args)
                throw ScriptError(l.number, QStringLiteral("%1 takes %2 argument(s): %3%4")
                                                .arg(name)
                                                .arg(a.args)
                                                .arg(QLatin1String(a.usage))
                                                .arg(l.words.size() - 1 > a.args ? " (quote a text with spaces)" : ""));
            if (name == "select") {
                bool ok = false;
                if (l.words[2].toInt(&ok) < 1 || !ok)
                    throw ScriptError(l.number, "select: ROW is a number from 1: " + l.words[2]);
            }
            if (name == "answer" || name == "expect") {
                const auto kind = promptKind(l.words[1]);
                if (!kind) throw ScriptError(l.number, "no prompt kind " + l.words[1]);
                // For the kinds that take a value, anything passes except a bare Cancel, which
                // goes on to buttonResult and is found there. For the others the part before +
                // must be a button: Yes+checked is tested as Yes.
                if (name == "answer" && !(takesValue(*kind) && (l.quoted[3] || l.words[3] != "Cancel")) &&
                    !buttonResult(*kind, l.words[3].section(u'+', 0, 0)))
                    throw ScriptError(l.number, "no button " + l.words[3] + " for a " + ui::promptName(*kind));
            }
            return;
        }
    throw ScriptError(l.number, "no command " + name + " (--help lists them)");
}

// Drops the command name from both lists, so args and quoted stay aligned: words[3] and quoted[3]
// of the line become args[2] and quoted[2] of the command.
ScriptCommand toCommand(const Line& l) {
    ScriptCommand c;
    c.line = l.number;
    c.name = l.words[0];
    c.args = l.words.mid(1);
    c.quoted = l.quoted.mid(1);
    return c;
}

// The commands of one level up to its `close` (a modal form's), or to the end.
std::vector<ScriptCommand> parseBlock(const std::vector<Line>& lines, size_t& i, const ScriptCommand* modal,
                                      int& closeLine) {
    // The index i is shared by reference across the recursion, so after a nested block the outer
    // level goes on behind that block's close. A null modal means the screen's own level, where
    // reaching the end of the script without a close is allowed.
    std::vector<ScriptCommand> block;
    while (i < lines.size()) {
        const Line& l = lines[i++];
        ScriptCommand c = toCommand(l);
        if (c.name == "close") {
            // A modal form's close is not stored as a command. Only its line number is kept, for
            // the output and failures that closing the form brings about.
            if (modal) {
                closeLine = c.line;
                return block;
            }
            block.push_back(std::move(c));
            return block;  // the screen's close: the caller takes what follows
        }
        if (c.name == "modal") {
            // The form belongs to the command just before it, so an answer for that command has to
            // stand above it, not between the two.
            if (block.empty() || !isAction(block.back().name))
                throw ScriptError(c.line, "modal must follow the command that opens the form");
            c.block = parseBlock(lines, i, &c, c.closeLine);
            // The modal is attached to the action and not added to the block, so the action
            // remains the last entry. A second modal straight after the first one's close
            // therefore joins the same action: click A, modal X, close, modal Y, close gives A the
            // forms X and Y in that order.
            block.back().modals.push_back(std::move(c));
            continue;
        }
        block.push_back(std::move(c));
    }
    if (modal) throw ScriptError(modal->line, "modal " + modal->args.value(0) + " has no close");
    return block;
}

}  // namespace

// Throws ScriptError on the first bad line and returns nothing partial. What follows the screen's
// close is kept apart in after, because those commands run with no form.
Script parseScript(const QString& text) {
    std::vector<Line> lines;
    const QStringList raw = text.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        Line l = tokenize(i + 1, raw[i]);
        if (l.words.isEmpty()) continue;
        checkLine(l);
        lines.push_back(std::move(l));
    }
    Script script;
    size_t i = 0;
    int closeLine = 0;
    script.screen = parseBlock(lines, i, nullptr, closeLine);
    for (; i < lines.size(); ++i) {
        // Runner::run passes a null form to these commands, and sql is the one that gets by
        // without a form while still doing something useful.
        if (lines[i].words[0] != "sql")
            throw ScriptError(lines[i].number, "the screen is closed: only sql may follow its close");
        script.after.push_back(toCommand(lines[i]));
    }
    return script;
}

namespace {

// ---- running

struct Failed {
    int line;
    QString why;
};

// Turns a database value into the text that sql prints. Null gives an empty cell, and a time of
// midnight is left out, so 5 March 2024 00:00 reads 05/03/2024.
QString formatValue(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.toString("dd/MM/yyyy") : t.toString("dd/MM/yyyy HH:mm:ss");
    }
    case QMetaType::QDate:
        return v.toDate().toString("dd/MM/yyyy");
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Whole numbers print without an exponent or decimals: 1500000.0 gives 1500000. The limit
        // keeps the conversion to a 64-bit integer in range; larger values, fractions, infinities
        // and NaN take the general format with 15 digits, where 1.1 + 2.2 prints as 3.3.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString();
    }
}

// Keeps each record on one line and each cell in its column, as line breaks and tabs are the
// separators of the output.
QString oneLine(QString text) { return text.replace('\n', "\\n").replace('\t', ' '); }

// Lets a script name the data grid itself, the TcxGrid around it or its table view. Returns null
// for anything else and for a view without a control, which callers must test.
ui::DataGrid* gridOf(QObject* o) {
    if (auto* g = qobject_cast<ui::DataGrid*>(o)) return g;
    if (auto* g = qobject_cast<TcxGrid*>(o)) return g->table();
    if (auto* v = qobject_cast<TcxGridDBTableView*>(o)) return v->Control() ? v->Control()->table() : nullptr;
    return nullptr;
}

// Carries the state of one run. Commands nest: an action may open a modal form whose block runs
// before the action returns, so line_ and failed_ are shared by all levels.
class Runner {
public:
    // The callbacks capture this and script_ holds them, so a Runner must stay where it was built.
    Runner(const ScriptRun& run, QTextStream& out)
        : run_(run), out_(out), script_([this](const QString& m) { failure(m); }) {
        script_.onUnexpectedModal = [this](TForm& form) {
            // What the form says (the error form's message, say).
            for (QPlainTextEdit* m : form.findChildren<QPlainTextEdit*>())
                if (!m->toPlainText().isEmpty())
                    out_ << QStringLiteral("[%1]   %2\n").arg(line_).arg(oneLine(m->toPlainText()));
            // A second search is needed because QTextEdit and QPlainTextEdit do not derive from
            // each other.
            for (QTextEdit* m : form.findChildren<QTextEdit*>())
                if (!m->toPlainText().isEmpty())
                    out_ << QStringLiteral("[%1]   %2\n").arg(line_).arg(oneLine(m->toPlainText()));
            out_.flush();
        };
        // Logs each prompt with the answer it got: the entered text in quotes for a value prompt
        // that was accepted, otherwise the button's name. It is flushed at once, so the log is
        // current even while forms are still open.
        script_.onPrompt = [this](const ui::PromptRequest& r, const ui::PromptAnswer& a, bool expected) {
            QString line = QStringLiteral("[%1] %2 \"%3\"").arg(line_).arg(ui::promptName(r.kind), oneLine(r.text));
            if (!r.caption.isEmpty() && r.kind == ui::Prompt::Box) line += " (caption \"" + r.caption + "\")";
            line += " -> " +
                    (takesValue(r.kind) && a.result == mrOk ? '"' + a.text + '"' : ui::answerName(r.kind, a.result));
            if (!r.checkBox.isEmpty()) line += QStringLiteral(" [%1] \"%2\"").arg(a.checked ? 'x' : ' ').arg(r.checkBox);
            if (!expected) line += " (not answered by the script: refused)";
            out_ << line << '\n';
            out_.flush();
        };
    }

    int run(const Script& script, QTextStream& err) {
        bool opened = false;
        // Must be registered before open is called, since the whole script plays from this
        // callback while open has not yet returned.
        script_.expectModal(run_.className, [&](TForm& form) {
            opened = true;
            out_ << QStringLiteral("[0] screen %1 \"%2\"\n").arg(run_.className, form.Caption());
            out_.flush();
            block(form, script.screen);
        });
        script_.from("the screen");
        try {
            run_.open();
        } catch (const std::exception& e) {
            // The script runs within open, so line_ here is the last command reached, or 0 if none
            // was.
            fail(line_, QStringLiteral("opening %1 failed: %2").arg(run_.className, QString::fromUtf8(e.what())));
        }
        if (!failed_ && !opened) fail(0, "the screen " + run_.className + " did not open");
        settle();
        // Catches expectations still pending once the screen is gone, including those of a command
        // that closed its form and so skipped its own check.
        script_.verify();
        if (!failed_)
            for (const ScriptCommand& c : script.after) {
                // These commands run after the screen has closed and its queued work was settled,
                // so sql can look at what the screen left in the database.
                line_ = c.line;
                command(nullptr, c);
                if (failed_) break;
            }
        if (failed_) {
            err << QStringLiteral("line %1: %2\n").arg(failed_->line).arg(failed_->why);
            err.flush();
            return 1;
        }
        return 0;
    }

private:
    // A failure of the current line; the first one ends the run.
    void fail(int line, const QString& why) {
        // Later failures are mostly consequences of the first, so they are dropped; the message is
        // flattened to fit one line.
        if (!failed_) failed_ = Failed{line, oneLine(why)};
    }
    void failure(const QString& message) {
        // An unexpected prompt needs no more here, as onPrompt has already logged the refusal. The
        // cases are told apart by how the ui::Script message begins, so a change of that wording
        // would make a lenient run fail. Other messages, such as an expected prompt that did not
        // come, fail a lenient run too.
        if (run_.lenient && message.startsWith("unexpected ") && !message.startsWith("unexpected modal")) return;
        if (run_.lenient && message.startsWith("unexpected modal")) {
            out_ << QStringLiteral("[%1] %2 (not driven by the script: cancelled)\n").arg(line_).arg(message);
            out_.flush();
            return;
        }
        fail(line_, message);
    }

    // Lets what the command queued run (queued calls, deferred deletions).
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Qt holds back deferred deletions while events are processed from the loop level that
        // posted them, so they are sent explicitly. Without this, closed forms would linger into
        // the next command.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the commands of a form (the screen, or a modal form) and leaves it.
    void block(TForm& form, const std::vector<ScriptCommand>& commands, int closeLine = 0) {
        // A command may close the form and settle may then delete it, so the form is followed by a
        // guarded pointer that turns null.
        QPointer<TForm> alive(&form);
        activate(form);
        for (const ScriptCommand& c : commands) {
            if (failed_) break;
            // Set before the test for close, so prompts raised while the screen closes carry the
            // line of its close command.
            line_ = c.line;
            if (c.name == "close") break;  // the screen's close
            command(alive, c);
        }
        // A modal form's close is not among the commands, so its line is set here. For the screen
        // closeLine is 0 and line_ stays as the loop left it.
        if (!failed_ && closeLine > 0) line_ = closeLine;
        // Leaving: the screen's close, a modal form's close, or the end of the
        // script; after a failure everything the closing asks is refused.
        if (alive && alive->isVisible()) {
            ui::guarded(alive.data(), [&] { alive->Close(); });
            settle();
        }
    }

    // Called again before each action, because a modal form opened meanwhile may have taken the
    // activation away.
    void activate(TForm& form) {
        if (!form.isVisible()) return;
        QApplication::setActiveWindow(&form);
        form.activateWindow();
        form.raise();
    }

    // Runs one command and turns an exception into a failure of its line, so the helpers below
    // simply throw. The form may be null or closed: answers and sql are handled before that is
    // checked, as they do not touch it.
    void command(QPointer<TForm> form, const ScriptCommand& c) {
        try {
            if (c.name == "answer" || c.name == "expect") {
                queueAnswer(c);
                return;
            }
            if (c.name == "sql") {
                sql(c.args[0]);
                return;
            }
            if (!form || !form->isVisible()) {
                fail(c.line, "the form this command runs on is closed");
                return;
            }
            if (c.name == "show") {
                show(*form, c.args[0]);
                return;
            }
            // An action: the modal forms it opens follow one after the other.
            queueModal(c, 0);
            activate(*form);
            // The settling is part of the act, so a wrapper in run_.around also covers the queued
            // work of the command. The lambda captures by reference, so the wrapper has to call it
            // before it returns.
            const auto act = [&] {
                if (c.name == "click")
                    click(*form, c.args[0]);
                else if (c.name == "type")
                    type(*form, c.args[0], c.args[1]);
                else if (c.name == "key")
                    key(*form, c.args[0], c.args[1]);
                else if (c.name == "select")
                    select(*form, c.args[0], c.args[1].toInt());
                else if (c.name == "locate")
                    locate(*form, c.args[0], c.args[1], c.args[2]);
                else if (c.name == "tab")
                    tab(*form, c.args[0], c.args[1]);
                settle();
            };
            // The wrapper is optional; karvo-screen leaves it unset and the action runs directly.
            if (run_.around)
                run_.around(c, act);
            else
                act();
            // What the command was to raise and did not; a form the command
            // closed may still ask through its caller, checked when that ends.
            if (!failed_ && form && form->isVisible()) {
                line_ = c.line;
                script_.verify();
            }
        } catch (const std::exception& e) {
            fail(c.line, QString::fromUtf8(e.what()));
        }
    }

    // Registers an answer; nothing happens on screen until a later command raises the prompt. Both
    // dereferences of an optional here rest on checkLine having accepted the line.
    void queueAnswer(const ScriptCommand& c) {
        const ui::Prompt kind = *promptKind(c.args[0]);
        const QString& text = c.args[1];
        if (c.name == "expect") {
            script_.expect(kind, text, kind == ui::Prompt::Box ? IDOK : mrOk);
        } else if (kind == ui::Prompt::Input) {
            // An input prompt separates cancelling from entering an empty text: a bare Cancel
            // gives nullopt, while "" gives an empty string and "Cancel" in quotes is entered as
            // text.
            script_.expectInput(
                text, !c.quoted[2] && c.args[2] == "Cancel" ? std::nullopt : std::optional<QString>(c.args[2]));
        } else if (takesValue(kind)) {
            script_.expectFile(kind, text, !c.quoted[2] && c.args[2] == "Cancel" ? QString() : c.args[2]);
        } else {
            // Yes+cleared splits into the button Yes and the mark cleared, which asks for the box
            // unticked. Without a + the mark is empty and the box is not mentioned in the
            // expectation.
            const QString marca = c.args[2].section(u'+', 1);
            const int botao = *buttonResult(kind, c.args[2].section(u'+', 0, 0));
            if (marca.isEmpty())
                script_.expect(kind, text, botao);
            else
                script_.expectChecked(kind, text, botao, marca.compare(QLatin1String("cleared"), Qt::CaseInsensitive) != 0);
        }
        script_.from(QStringLiteral("line %1").arg(c.line));
    }

    // The i-th modal form the action opens; the next is expected once it is left.
    void queueModal(const ScriptCommand& action, size_t i) {
        if (i >= action.modals.size()) return;
        const ScriptCommand& m = action.modals[i];
        // The callback refers to the action and its modal by reference, so the Script must outlive
        // the run with its vectors unchanged.
        script_.expectModal(m.args[0], [this, &action, &m, i](TForm& form) {
            // The opener's line is put back once the form is left, so that what the rest of the
            // action raises is logged under the action and not under the form's close.
            const int opener = line_;
            line_ = m.line;
            out_ << QStringLiteral("[%1] modal %2 \"%3\"\n").arg(m.line).arg(m.args[0], form.Caption());
            out_.flush();
            block(form, m.block, m.closeLine);
            line_ = opener;
            queueModal(action, i + 1);
        });
        script_.from(QStringLiteral("line %1").arg(m.line));
    }

    // A component of the form by object name, not entering the forms it owns.
    static QObject* find(TForm& form, const QString& name) {
        if (form.objectName() == name) return &form;
        if (QObject* o = ui::findComponent(&form, name)) return o;
        QList<QObject*> pending = form.children();
        while (!pending.isEmpty()) {
            QObject* o = pending.takeFirst();
            if (qobject_cast<TForm*>(o)) continue;
            if (o->objectName() == name) return o;
            pending += o->children();
        }
        return nullptr;
    }
    static QObject* need(TForm& form, const QString& name) {
        QObject* o = find(form, name);
        if (!o) throw std::runtime_error(("no " + name + " on " + form.objectName()).toStdString());
        return o;
    }
    // A control the user can reach: shown and enabled.
    static QWidget* reachable(TForm& form, const QString& name) {
        auto* w = qobject_cast<QWidget*>(need(form, name));
        if (!w) throw std::runtime_error((name + " is not a control").toStdString());
        if (!w->isVisible()) throw std::runtime_error((name + " is not shown").toStdString());
        if (!w->isEnabled()) throw std::runtime_error((name + " is disabled").toStdString());
        return w;
    }

    void click(TForm& form, const QString& name) {
        QObject* o = need(form, name);
        if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            reachable(form, name);
            // A button that takes the focus on a click gets it first, so the exit of the control
            // being left runs before the button's handler, as with a real mouse.
            if (b->focusPolicy() & Qt::ClickFocus) form.setActiveControl(b);
            b->click();
        } else if (auto* item = qobject_cast<TMenuItem*>(o)) {
            if (!item->Enabled()) throw std::runtime_error((name + " is disabled").toStdString());
            item->Click();
        } else if (auto* action = qobject_cast<TAction*>(o)) {
            // Execute tells by its result whether the action ran, so there is no separate test for
            // enabled as in the other branches.
            if (!action->Execute()) throw std::runtime_error((name + " is disabled").toStdString());
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (!a->isEnabled()) throw std::runtime_error((name + " is disabled").toStdString());
            a->trigger();
        } else {
            throw std::runtime_error((name + " is not a button, action or menu entry").toStdString());
        }
    }

    // Leaves a control as Tab does: the focus moves to the next control, so its exit runs.
    static void leave(TForm& form, QWidget* w) {
        QWidget* next = w->nextInFocusChain();
        // Passes over controls that Tab would not stop at, those of other forms and the inner
        // parts of w, such as the line edit in a combo box. The focus chain is a ring, so coming
        // back to w means there is no other stop, and the active control is then cleared.
        while (next && next != w &&
               (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() ||
                ui::parentForm(next) != &form || w->isAncestorOf(next)))
            next = next->nextInFocusChain();
        form.setActiveControl(next && next != w ? next : nullptr);
    }

    // Enters a value in the way the kind of control asks for: choosing an item, clicking a box or
    // sending keys. The final leave makes the exit handler run, where a field may validate or fill
    // in others.
    void type(TForm& form, const QString& name, const QString& text) {
        QWidget* w = reachable(form, name);
        if (ui::Control* c = ui::control(w); c && c->hasReadOnly() && c->ReadOnly())
            throw std::runtime_error((name + " is read-only").toStdString());
        form.setActiveControl(w);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
            // MatchFixedString compares the whole text without regard to case; a part of an item
            // does not match.
            const int i = combo->findText(text, Qt::MatchFixedString);
            if (i < 0) {
                QStringList items;
                for (int k = 0; k < combo->count(); ++k) items << combo->itemText(k);
                throw std::runtime_error(
                    ("no item \"" + text + "\" in " + name + " (" + items.join(", ") + ")").toStdString());
            }
            combo->setCurrentIndex(i);
            // Qt emits the activated signals only for a choice made by the user, not for
            // setCurrentIndex, so they are emitted here for handlers that listen to them.
            emit combo->activated(i);
            emit combo->textActivated(combo->itemText(i));
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            const QString t = text.toLower();
            const bool on = t == "1" || t == "on" || t == "yes" || t == "true" || t == "x";
            // A click toggles, so it is sent only when the state differs. Texts other than the
            // five listed mean off.
            if (box->isChecked() != on) box->click();
        } else if (auto* group = qobject_cast<ui::CustomRadioGroup*>(w)) {
            const QStringList items = group->Items();
            int i = -1;
            for (int k = 0; k < items.size(); ++k)
                if (QString(items[k]).remove('&').compare(text, Qt::CaseInsensitive) == 0) i = k;
            if (i < 0)
                throw std::runtime_error(
                    ("no item \"" + text + "\" in " + name + " (" + items.join(", ") + ")").toStdString());
            if (QAbstractButton* b = group->button(i)) b->click();
        } else {
            QWidget* target = w;
            // An editable combo box is typed into through its line edit, while the exit at the end
            // is still that of the combo box itself.
            if (auto* combo = qobject_cast<QComboBox*>(w)) target = combo->lineEdit();
            if (auto* e = qobject_cast<QLineEdit*>(target)) {
                // With everything selected, the first key replaces the old content, and the Delete
                // key sent for an empty text clears it.
                e->selectAll();
            } else if (auto* m = qobject_cast<QPlainTextEdit*>(target)) {
                m->selectAll();
            } else if (auto* m = qobject_cast<QTextEdit*>(target)) {
                m->selectAll();
            } else {
                throw std::runtime_error((name + " is not a field or editor").toStdString());
            }
            if (text.isEmpty())
                QTest::keyClick(target, Qt::Key_Delete);
            else
                typeText(target, text);
        }
        // A key may have closed the form or hidden the control, and then there is nothing left to
        // leave.
        if (form.isVisible() && w->isVisible()) leave(form, w);
    }

    // Each character as its key press and release, as a keyboard types it.
    static void typeText(QWidget* target, const QString& text) {
        for (const QChar ch : text) {
            // Qt's key codes match Latin-1 capitals, so a becomes 0x41, Key_A. A character beyond
            // that range, such as the euro sign at 0x20AC, goes out as Key_unknown and still
            // arrives, because the event carries the text as well.
            const char16_t upper = ch.toUpper().unicode();
            const auto code = upper < 0x100 ? Qt::Key(upper) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, target, code, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, code, QString(ch), Qt::NoModifier);
        }
    }

    void key(TForm& form, const QString& name, const QString& keys) {
        QWidget* w = reachable(form, name);
        QString text = keys;
        // In Qt's key names Enter is the keypad key and Return the main one, so Enter is rewritten
        // to mean the main key, also within Ctrl+Enter.
        text.replace(QRegularExpression("\\bEnter\\b", QRegularExpression::CaseInsensitiveOption), "Return");
        const QKeySequence sequence(text, QKeySequence::PortableText);
        if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
            throw std::runtime_error(("no keys " + keys).toStdString());
        if (w != &form) form.setActiveControl(w);
        for (int i = 0; i < sequence.count(); ++i) {
            const QKeyCombination k = sequence[i];
            // Looked up anew for each key: when the form itself is named, the keys go to its
            // active control, which an earlier key of the sequence may have changed.
            QWidget* target = w == &form && form.ActiveControl() ? form.ActiveControl() : w;
            QTest::keyClick(target, k.key(), k.keyboardModifiers());
            settle();
            // Esc or Enter may close the form; the remaining keys would have no receiver.
            if (!form.isVisible()) break;
        }
    }

    static ui::DataGrid* needGrid(TForm& form, const QString& name) {
        QObject* o = need(form, name);
        ui::DataGrid* g = gridOf(o);
        if (!g) throw std::runtime_error((name + " is not a grid").toStdString());
        return g;
    }

    void select(TForm& form, const QString& name, int row) {
        reachable(form, name);
        ui::DataGrid* g = needGrid(form, name);
        // A grid without a model counts as having no rows. Since ROW is at least 1, the test below
        // then throws, and the later uses of the model are reached only when there is one.
        const int rows = g->model() ? g->model()->rowCount() : 0;
        if (row > rows)
            throw std::runtime_error(
                QStringLiteral("%1 has %2 row(s), no row %3").arg(name).arg(rows).arg(row).toStdString());
        // Stays in the current column, or starts at the first, and moves right past hidden ones so
        // that the click lands on a cell that is shown.
        int column = g->currentIndex().isValid() ? g->currentIndex().column() : 0;
        while (column < g->model()->columnCount() - 1 && g->isColumnHidden(column)) ++column;
        const QModelIndex index = g->model()->index(row - 1, column);
        form.setActiveControl(g);
        g->scrollTo(index);
        const QRect cell = g->visualRect(index);
        // Sends a real click when the middle of the cell is in view, so click handlers run. If
        // scrolling could not bring it there, the row is made current without a click.
        if (cell.isValid() && g->viewport()->rect().contains(cell.center()))
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        else
            g->setCurrentIndex(index);
    }

    // The grid's data moves to the row, as a search does; the grid may stand
    // behind another view of the same rows (the order list's planner).
    void locate(TForm& form, const QString& name, const QString& field, const QString& value) {
        ui::DataGrid* g = needGrid(form, name);
        TDataSet* data = g->DataSet();
        // The data set and the field are tested first so that the message names the real cause
        // instead of a row not found.
        if (!data || !data->Active()) throw std::runtime_error((name + " shows no open data").toStdString());
        if (!data->FindField(field)) throw std::runtime_error((name + " has no field " + field).toStdString());
        if (!data->Locate(field, value))
            throw std::runtime_error(("no row of " + name + " with " + field + " = " + value).toStdString());
    }

    void tab(TForm& form, const QString& name, const QString& page) {
        reachable(form, name);
        auto* pages = qobject_cast<TPageControl*>(need(form, name));
        if (!pages) throw std::runtime_error((name + " is not a page control").toStdString());
        TTabSheet* sheet = nullptr;
        bool ok = false;
        const int number = page.toInt(&ok);
        QStringList captions;
        for (int i = 0; i < pages->PageCount(); ++i) {
            TTabSheet* s = pages->Pages(i);
            // Numbers count only the tabs a user sees: with pages A, hidden B and C, the number 2
            // means C. The caption is added before the comparison, which makes the count start at
            // 1.
            if (!s->TabVisible()) continue;
            captions << QString(s->Caption()).remove('&');
            if (s->objectName() == page || QString(s->Caption()).remove('&').compare(page, Qt::CaseInsensitive) == 0 ||
                (ok && number == captions.size()))
                sheet = s;
        }
        if (!sheet)
            throw std::runtime_error(
                ("no page " + page + " in " + name + " (" + captions.join(", ") + ")").toStdString());
        // A disabled page is refused here, as a user could not open it by its tab either.
        const int index = pages->indexOf(sheet);
        if (index < 0 || !pages->isTabEnabled(index))
            throw std::runtime_error(("the page " + page + " of " + name + " is disabled").toStdString());
        pages->setCurrentIndex(index);
    }

    // Prints the state of a component without changing it. Grids come first, and the check box is
    // tested before the general button, since a QCheckBox is a QAbstractButton too and would
    // otherwise print its caption instead of its state.
    void show(TForm& form, const QString& name) {
        QObject* o = need(form, name);
        if (ui::DataGrid* g = gridOf(o)) {
            showGrid(*g);
            return;
        }
        QString value;
        if (auto* pages = qobject_cast<TPageControl*>(o))
            value = pages->ActivePage() ? QString(pages->ActivePage()->Caption()).remove('&') : QString();
        else if (auto* combo = qobject_cast<QComboBox*>(o))
            value = combo->currentText();
        else if (auto* box = qobject_cast<QCheckBox*>(o))
            value = box->isChecked() ? "checked" : "not checked";
        else if (auto* group = qobject_cast<ui::CustomRadioGroup*>(o))
            value = group->ItemIndex() >= 0 ? QString(group->Items().value(group->ItemIndex())).remove('&') : QString();
        else if (auto* e = qobject_cast<QLineEdit*>(o))
            value = e->text();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(o))
            value = m->toPlainText();
        else if (auto* m = qobject_cast<QTextEdit*>(o))
            value = m->toPlainText();
        else if (auto* l = qobject_cast<QLabel*>(o))
            value = l->text();
        else if (auto* f = qobject_cast<TForm*>(o))
            value = f->Caption();
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            value = QString(b->text()).remove('&') + (b->isEnabled() ? "" : " (disabled)");
        else
            throw std::runtime_error(("cannot show " + name).toStdString());
        out_ << value << '\n';
        out_.flush();
    }

    void showGrid(ui::DataGrid& g) {
        QAbstractItemModel* model = g.model();
        QList<int> columns;
        const int count = model ? model->columnCount() : 0;
        for (int c = 0; c < count; ++c)
            if (!g.isColumnHidden(c)) columns << g.horizontalHeader()->logicalIndex(c);
        QStringList titles;
        for (int c : columns) titles << oneLine(model->headerData(c, Qt::Horizontal).toString());
        out_ << titles.join('\t') << '\n';
        const int rows = model ? model->rowCount() : 0;
        int first = 0, last = rows - 1;
        if (rows > 0 && g.viewport()->height() > 0 && g.isVisible()) {
            // rowAt gives -1 below the last row, so a list shorter than the view keeps last at
            // rows - 1. With 100 rows, 20 at the top and 34 at the bottom, rows 20 to 34 are
            // printed and the note reads rows 21 to 35 of 100. A grid that is not visible prints
            // all its rows.
            const int top = g.rowAt(0);
            const int bottom = g.rowAt(g.viewport()->height() - 1);
            if (top >= 0) first = top;
            if (top >= 0 && bottom >= 0) last = bottom;
        }
        for (int r = first; r <= last && r < rows; ++r) {
            QStringList cells;
            for (int c : columns) cells << oneLine(model->index(r, c).data(Qt::DisplayRole).toString());
            out_ << cells.join('\t') << '\n';
        }
        if (rows > 0 && (first > 0 || last < rows - 1))
            out_ << QStringLiteral("(rows %1 to %2 of %3 in view)\n").arg(first + 1).arg(last + 1).arg(rows);
        out_.flush();
    }

    void sql(const QString& statement) {
        // The session is opened at the first sql and kept for the rest of the run, so scripts
        // without sql need no clerk.
        if (!clerk_) {
            if (!run_.clerk) throw std::runtime_error("no database for sql");
            clerk_ = run_.clerk();
        }
        auto st = clerk_->prepare(statement);
        st->execute();
        if (st->isQuery()) {
            QStringList names;
            for (int i = 0; i < st->columnCount(); ++i) names << st->column(i).name;
            out_ << names.join('\t') << '\n';
            while (st->next()) {
                QStringList cells;
                for (int i = 0; i < st->columnCount(); ++i) cells << oneLine(formatValue(st->value(i)));
                out_ << cells.join('\t') << '\n';
            }
        } else {
            out_ << QStringLiteral("(%1 row(s))\n").arg(st->rowsAffected());
        }
        // Ends the transaction after a SELECT as well, so the next statement does not stay in an
        // old one. A statement that throws skips this, and its error fails the run.
        if (clerk_->inTransaction()) clerk_->commit();
        out_.flush();
    }

    const ScriptRun& run_;
    QTextStream& out_;
    ui::Script script_;
    std::unique_ptr<hostdb::Session> clerk_;
    // The script line that output and failures are tagged with; 0 until the first command runs.
    int line_ = 0;
    std::optional<Failed> failed_;
};

}  // namespace

// Returns 0 when the whole script ran and 1 after a failure, whose line and reason go to err. The
// script and the run options are held by reference for the length of the call.
int runScript(const Script& script, const ScriptRun& run, QTextStream& out, QTextStream& err) {
    Runner runner(run, out);
    return runner.run(script, err);
}

}  // namespace host
