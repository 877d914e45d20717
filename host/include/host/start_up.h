#pragma once
// The start-up that karvo-host and karvo-screen share: the options of the
// host's session, the parsing (usage errors, --help), the application object
// and the report of a failure under the program's name.

#include "host/host_session.h"

#include <QStringList>

#include <functional>

class QApplication;
class QCommandLineParser;

namespace host {

// --db, --language and --company.
void addSessionOptions(QCommandLineParser& parser, const QString& dbDescription);
SessionOptions sessionOptions(const QCommandLineParser& parser);

// Parses the arguments; a usage error is a Failure with status 2, and --help
// prints the help text (and `moreHelp`) and ends the program with status 0.
void parse(QCommandLineParser& parser, const QStringList& arguments, const QString& moreHelp = {});

// What a program runs once its options are parsed and its application exists.
using Program = std::function<int(QApplication& app)>;

// Runs a program: `prepare` parses the arguments (before the application
// exists, so that --help and usage errors need no display) and returns what
// to run. A Failure or any other exception is reported on stderr as
// "NAME: message"; the exit status is the Failure's, or 1.
int startUp(int argc, char** argv, const QString& name,
            const std::function<Program(const QStringList& arguments)>& prepare);

}  // namespace host
