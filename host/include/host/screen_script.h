#pragma once
// The scripts of karvo-screen: one command a line, run on an open screen as a
// user would, over the scripted message and modal service (ui::Script).
// Each prompt the screen raises and each `show` is printed; the run stops at
// the first command that fails, with its line and why.

#include <hostdb/hostdb.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QTextStream;

namespace host {

// The commands, as --help lists them.
extern const char* const kScriptHelp;

struct ScriptCommand {
    int line = 0;
    QString name;
    QStringList args;
    QList<bool> quoted;  // per argument: written in double quotes
    // An action: the modal forms it opens, in order; `modal`: its commands up to its `close`.
    std::vector<ScriptCommand> modals;
    std::vector<ScriptCommand> block;
    int closeLine = 0;  // `modal`: the line of its close
};

// A script that does not parse: the line and why.
struct ScriptError : std::runtime_error {
    ScriptError(int line, const QString& why)
        : std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(why).toStdString()), line(line) {}
    int line;
};

struct Script {
    std::vector<ScriptCommand> screen;  // up to the screen's `close`
    std::vector<ScriptCommand> after;  // `sql` once the screen is closed
};

// Parses a whole script; throws ScriptError.
Script parseScript(const QString& text);

struct ScriptRun {
    QString className;  // the screen: the first modal form of this class
    std::function<void()> open;  // opens it and returns once it is closed
    // A session of its own for `sql`, as another clerk's.
    std::function<std::unique_ptr<hostdb::Session>()> clerk;
    bool lenient = false;  // unexpected prompts are printed and refused, not failures
    // Runs each command that acts on a form (`run` does it); tests confine
    // their injected faults to one command so.
    std::function<void(const ScriptCommand& command, const std::function<void()>& run)> around;
};

// Runs the script; what it prints goes to `out`, the failure to `err`.
// Returns 0, or 1 at the first command that fails.
int runScript(const Script& script, const ScriptRun& run, QTextStream& out, QTextStream& err);

}  // namespace host
