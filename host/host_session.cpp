/*
 * Turns a path and a few options into a logged-in database session with its company set.
 * openSession picks the file, opens or creates it, calls logIn and then writes the rows for the
 * plug-in, which therefore happens under the demo user's login. Errors from the database layer are
 * rethrown as Failure with the step that failed, while a Failure raised on the way keeps its own
 * message and status.
 */
#include "host/host_session.h"

#include <hostdb/demo.h>
#include <hostdb/hostdb.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>

#include <cstdio>
#include <utility>

namespace host {

namespace {

// The files of a database, for removing one whose creation failed.
void removeDatabaseFiles(const QString& path) {
    // The empty suffix stands for the database file itself. Files that do not exist are simply
    // passed over, as the result of remove is ignored.
    for (const char* suffix : {"", "-aux", "-seq", "-journal", "-wal", "-shm", "-aux-journal", "-seq-journal"})
        QFile::remove(path + suffix);
    QFile::remove(hostdb::settingsPath(path));
}

// A new demo database: schema, demo data, and the demo user with every demo company.
std::unique_ptr<hostdb::Session> createDemoDatabase(const QString& path) {
    // openSession decides by the file's existence alone, so a half-made database left behind would
    // be opened as a finished one on the next run.
    try {
        hostdb::OpenOptions options;
        options.demo = true;
        return hostdb::Session::open(path, options);
    } catch (const std::exception& e) {
        removeDatabaseFiles(path);
        throw Failure(QStringLiteral("cannot create the demo database %1: %2").arg(path, e.what()));
    }
}

}  // namespace

int intOption(const QCommandLineParser& parser, const QString& name, int min, int max) {
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // The ok flag is needed besides the range: toInt gives 0 for text such as "abc", and 0 is
    // valid for a range like 0 to 1.
    if (!ok || value < min || value > max)
        throw Failure(
            QStringLiteral("--%1: '%2' is not a number from %3 to %4").arg(name, parser.value(name)).arg(min).arg(max),
            2);
    return value;
}

QString defaultDatabase() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/karvo";
    // mkpath also succeeds when the folder is already there, so only a real failure throws.
    if (!QDir().mkpath(folder)) throw Failure("cannot create the data folder " + folder);
    return folder + "/demo.db";
}

void logIn(hostdb::Session& session, const SessionOptions& o) {
    const QString& path = session.path();
    try {
        session.login(hostdb::demoUser(), hostdb::demoPassword());
    } catch (const std::exception& e) {
        throw Failure(QStringLiteral("cannot log in to %1 as %2 (password: KARVO_DEMO_PASSWORD): %3")
                          .arg(path, hostdb::demoUser(), e.what()));
    }
    try {
        // Checked before the company is set. Any result other than 1 refuses it, including a null,
        // which toInt turns into 0.
        if (session.scalar("SELECT KARVO.PERMISSAO_EMPRESA(:EMPRESA) FROM DUAL", {{"EMPRESA", o.company}}).toInt() != 1)
            throw Failure(QStringLiteral("company %1 is not open to user %2").arg(o.company).arg(hostdb::demoUser()));
        session.execute("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
        session.execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:EMPRESA); END;", {{"EMPRESA", o.company}});
    } catch (const Failure&) {
        // Failure is itself a std::exception, so without this handler the message about the
        // company would be wrapped in the general one below.
        throw;
    } catch (const std::exception& e) {
        throw Failure(QStringLiteral("cannot prepare the session: %1").arg(e.what()));
    }
}

std::unique_ptr<hostdb::Session> openSession(const SessionOptions& o) {
    // Made absolute because the path is also stored in a session row, where it must not depend on
    // the working directory.
    const QString path = QFileInfo(o.db.isEmpty() ? defaultDatabase() : o.db).absoluteFilePath();
    std::unique_ptr<hostdb::Session> session;
    if (QFileInfo::exists(path)) {
        try {
            hostdb::OpenOptions options;
            options.create = false;
            session = hostdb::Session::open(path, options);
        } catch (const std::exception& e) {
            throw Failure(QStringLiteral("cannot open the database %1: %2").arg(path, e.what()));
        }
    } else {
        std::fprintf(stderr, "%s: creating the demo database %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(path));
        session = createDemoDatabase(path);
    }
    logIn(*session, o);
    try {
        // The session rows the plug-in turns into its connection's parameters.
        const std::pair<QString, QVariant> rows[] = {
            {"SERVER NAME", path},
            {"USER NAME", hostdb::demoUser()},
            {"PASSWORD", hostdb::demoPassword()},
            {"LANGUAGE", o.language}, {"DEFAULT COMPANY", o.company},
        };
        int order = 0;
        // The rows are numbered from 1 in array order: "*BDE*SERVER NAME" gets 1 and "*BDE*DEFAULT
        // COMPANY" gets 5. C_VALUE is text for each of them, so company 1 is written as "1".
        for (const auto& [name, value] : rows)
            session->execute(
                "INSERT INTO KARVO.KARVO_SESSION (NAME, C_VALUE, N_VALUE) "
                "VALUES (:NAME, :C_VALUE, :N_VALUE)",
                {{"NAME", "*BDE*" + name}, {"C_VALUE", value.toString()}, {"N_VALUE", ++order}});
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(QStringLiteral("cannot prepare the session: %1").arg(e.what()));
    }
    // Ownership passes to the caller; on any throw above, the unique_ptr destroys the session
    // instead.
    return session;
}

}  // namespace host
