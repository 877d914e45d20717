// karvo-screen: opens one registered screen by its class name, in process,
// on the host database, with the host's login and session rows handed over
// through the shell's DBSync as a plug-in gets them.
//
//   karvo-screen --db FILE [--company N] [--language 1|2|3] CLASS
//
// A missing database file is created as the demo database. Without a class
// name, or with one not registered, it lists the registered screens.
// Exit status: 0 done, 1 a failure of the database or the screen, 2 usage or
// an unknown screen.

#include "host/host_session.h"

#include "host/screen_areas.h"
#include "shell/common/shell.h"

#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

namespace {

using host::Failure;

struct Options {
    host::SessionOptions session;
    QString className;
};

Options parseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Opens a registered screen by its class name on the host database.");
    parser.addOptions({
        {"db", "The host database file; a missing one is created as the demo database.", "FILE"},
        {"language", "1 Portuguese, 2 Spanish, 3 English (default: 1).", "N", "1"},
        {"company", "The company to work in (default: 1).", "N", "1"},
    });
    parser.addPositionalArgument("CLASS", "The screen's class name, e.g. TF_FaturamentoEntrada.");
    parser.addHelpOption();
    if (!parser.parse(arguments)) throw Failure(parser.errorText(), 2);
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        std::exit(0);
    }
    if (parser.positionalArguments().size() > 1)
        throw Failure("unexpected argument: " + parser.positionalArguments().at(1), 2);
    if (!parser.isSet("db")) throw Failure("--db FILE is required", 2);
    Options o;
    o.session.db = parser.value("db");
    o.session.language = host::intOption(parser, "language", 1, 3);
    o.session.company = host::intOption(parser, "company", 1, 9999);
    o.className = parser.positionalArguments().value(0);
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
    try {
        screen->open(shell::application());
    } catch (const std::exception& e) {
        shell::LibExit();
        throw Failure(QStringLiteral("opening %1 failed: %2").arg(o.className, e.what()));
    }
    shell::LibExit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's local-time conversions are much faster with TZ set.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    try {
        const Options options = parseOptions(arguments);
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        app.setApplicationName("karvo-screen");
        app.setQuitOnLastWindowClosed(false);
        host::registraTelas();
        return run(options);
    } catch (const Failure& f) {
        std::fprintf(stderr, "karvo-screen: %s\n", f.what());
        return f.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "karvo-screen: %s\n", e.what());
        return 1;
    }
}
