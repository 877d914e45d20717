// karvo-screen: opens one registered screen by its class name, in process,
// on the host database, with the host's login and session rows handed over
// through the shell's DBSync as a plug-in gets them.
//
//   karvo-screen --db FILE [--company N] [--language 1|2|3]
//                [--script FILE|- [--lenient]] CLASS
//
// A missing database file is created as the demo database. Without a class
// name, or with one not registered, it lists the registered screens. With a
// script, the screen runs its commands (host/screen_script.h) instead of
// waiting for a user.
// Exit status: 0 done, 1 a failure of the database, the screen or a script's
// command, 2 usage, an unknown screen or a script that does not parse.

#include "host/host_session.h"
#include "host/screen_areas.h"
#include "host/screen_script.h"
#include "host/start_up.h"
#include "shell/common/shell.h"

#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

using host::Failure;

struct Options {
    host::SessionOptions session;
    QString className;
    std::optional<host::Script> script;
    bool lenient = false;
};

QString readScript(const QString& path) {
    QFile file;
    const bool opened = path == "-" ? file.open(stdin, QIODevice::ReadOnly)
                                    : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) throw Failure(QStringLiteral("cannot read the script %1: %2").arg(path, file.errorString()), 2);
    return QString::fromUtf8(file.readAll());
}

Options parseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Opens a registered screen by its class name on the host database.");
    host::addSessionOptions(parser, "The host database file; a missing one is created as the demo database.");
    parser.addOptions({
        {"script", "Runs the commands of FILE (-: standard input) on the screen.", "FILE"},
        {"lenient", "A prompt the script does not answer is printed and refused, not a failure."},
    });
    parser.addPositionalArgument("CLASS", "The screen's class name, e.g. TF_FaturamentoEntrada.");
    host::parse(parser, arguments, QString::fromUtf8(host::kScriptHelp));
    if (parser.positionalArguments().size() > 1)
        throw Failure("unexpected argument: " + parser.positionalArguments().at(1), 2);
    if (!parser.isSet("db")) throw Failure("--db FILE is required", 2);
    if (parser.isSet("lenient") && !parser.isSet("script")) throw Failure("--lenient goes with --script", 2);
    Options o;
    o.session = host::sessionOptions(parser);
    o.className = parser.positionalArguments().value(0);
    if (parser.isSet("script")) {
        const QString path = parser.value("script");
        try {
            o.script = host::parseScript(readScript(path));
        } catch (const host::ScriptError& e) {
            throw Failure(path + ": " + QString::fromUtf8(e.what()), 2);
        }
    }
    o.lenient = parser.isSet("lenient");
    return o;
}

QString listing() {
    QString out = "The registered screens (and what opening one sets up first):\n";
    for (const ui::Screen* s : ui::screens())
        out += "  " + s->className + (s->needs.isEmpty() ? QString() : "  -- " + s->needs) + '\n';
    return out;
}

int run(const Options& o) {
    const ui::Screen* screen = ui::findScreen(o.className);
    if (!screen) {
        std::fputs(qPrintable(listing()), stdout);
        throw Failure(o.className.isEmpty() ? QStringLiteral("no screen named")
                                            : QStringLiteral("no screen %1 is registered").arg(o.className),
                      2);
    }
    auto session = host::openSession(o.session);
    try {
        shell::DBSync(host::screenStartUp(), session.get());
    } catch (const std::exception& e) {
        shell::LibExit();
        throw Failure(QStringLiteral("handing over the session failed: %1").arg(e.what()));
    }
    int status = 0;
    try {
        if (o.script) {
            host::ScriptRun run;
            run.className = screen->shownClass();
            run.open = [screen] { screen->open(shell::application()); };
            run.clerk = [&] {
                auto clerk = session->openSibling();
                host::logIn(*clerk, o.session);
                return clerk;
            };
            run.lenient = o.lenient;
            QString failure;
            QTextStream out(stdout), err(&failure);
            status = host::runScript(*o.script, run, out, err);
            if (status != 0) std::fprintf(stderr, "karvo-screen: %s", qPrintable(failure));
        } else {
            screen->open(shell::application());
        }
    } catch (const std::exception& e) {
        shell::LibExit();
        throw Failure(QStringLiteral("opening %1 failed: %2").arg(o.className, e.what()));
    }
    shell::LibExit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    return host::startUp(argc, argv, "karvo-screen", [](const QStringList& arguments) -> host::Program {
        Options options = parseOptions(arguments);
        return [options = std::move(options)](QApplication&) {
            host::registraTelas();
            return run(options);
        };
    });
}
