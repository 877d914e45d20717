#pragma once
// The host's side of a session, shared by karvo-host and karvo-screen: the
// demo database created when missing, the login as the demo user, the
// company and the session rows that a plug-in's DBSync turns into its
// connection's parameters.

#include <QString>

#include <memory>
#include <stdexcept>

class QCommandLineParser;

namespace hostdb {
class Session;
}

namespace host {

// A failure to report: the message and the exit status.
struct Failure : std::runtime_error {
    Failure(const QString& message, int status = 1) : std::runtime_error(message.toStdString()), status(status) {}
    int status;
};

struct SessionOptions {
    QString db;  // empty: the demo database in the user's data folder
    int language = 1;
    int company = 1;
};

// The value of option `name` as a number from min to max; a Failure with status 2 otherwise.
int intOption(const QCommandLineParser& parser, const QString& name, int min, int max);

// <data folder>/karvo/demo.db, the folder created if needed.
QString defaultDatabase();

// Opens the database (a missing file becomes a demo database: schema, demo
// data, the demo user with every demo company), logs in as the demo user
// (password: KARVO_DEMO_PASSWORD), sets the NLS parameters and the company and
// writes the session rows "*BDE*SERVER NAME", "USER NAME", "PASSWORD",
// "LANGUAGE", "DEFAULT COMPANY". Progress goes to stderr under the
// application's name.
std::unique_ptr<hostdb::Session> openSession(const SessionOptions& options);

// Logs an open session in as the demo user, checks that the company is open
// to it, and sets the NLS parameters and the company.
void logIn(hostdb::Session& session, const SessionOptions& options);

}  // namespace host
