/*
 * Declares and reads the session options, and runs a program inside a Qt application. startUp
 * hands the arguments to the caller's prepare, which returns the program to run, and only then
 * creates the QApplication and installs the statement wait. A failure thrown at either stage
 * becomes one line on stderr and an exit status.
 */
#include "host/start_up.h"

#include "host/statement_wait.h"

#include <hostdb/wait.h>

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

namespace host {

void addSessionOptions(QCommandLineParser& parser, const QString& dbDescription) {
    parser.addOptions({
        {"db", dbDescription, "FILE"},
        {"language", "1 Portuguese, 2 Spanish, 3 English (default: 1).", "N", "1"},
        {"company", "The company to work in (default: 1).", "N", "1"},
    });
}

SessionOptions sessionOptions(const QCommandLineParser& parser) {
    SessionOptions o;
    o.db = parser.value("db");
    o.language = intOption(parser, "language", 1, 3);
    o.company = intOption(parser, "company", 1, 9999);
    return o;
}

void parse(QCommandLineParser& parser, const QStringList& arguments, const QString& moreHelp) {
    parser.addHelpOption();
    if (!parser.parse(arguments)) throw Failure(parser.errorText(), 2);
    // Reached only when the whole line parsed, so --help beside an unknown option still ends in
    // the status 2 failure.
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        if (!moreHelp.isEmpty()) std::fputs(qPrintable("\n" + moreHelp), stdout);
        std::exit(0);
    }
}

int startUp(int argc, char** argv, const QString& name,
            const std::function<Program(const QStringList& arguments)>& prepare) {
    // Qt's local-time conversions are much faster with TZ set.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    try {
        // Runs before QApplication exists, so a prepare that calls parse can report a bad option
        // or print the help without a display.
        const Program program = prepare(arguments);
        // The options are ours: Qt would take "--plugin" for its own.
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        app.setApplicationName(name);
        app.setQuitOnLastWindowClosed(false);
        installStatementWait();
        const int status = program(app);
        // Cleared while app still exists, because the handler opens a dialog. A throw skips this
        // line; showWait then returns early, as qApp is null.
        hostdb::setLongStatementHandler({});
        return status;
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), f.what());
        return f.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), e.what());
        return 1;
    }
}

}  // namespace host
