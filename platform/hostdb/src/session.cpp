// Sessions: the connections of one database, their functions, transactions
// and statement accounting.
#include "session_impl.h"
#include "session_scan.h"

#include "hostdb/routines.h"

#include <QSettings>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <thread>

namespace hostdb {
namespace detail {

QString auxPath(const QString& dbPath) { return dbPath + QStringLiteral("-aux"); }
QString seqPath(const QString& dbPath) { return dbPath + QStringLiteral("-seq"); }

// Runs the statements of sql in turn and stops at the first failure; outside a transaction, those
// before it stay done.
void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The message is copied before err is freed, and err can be null, in which case the text
        // of the result code stands in.
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw mapSqliteMessage(sqlite3_extended_errcode(db), msg, dialect::Kind::Ddl, QString::fromUtf8(sql));
    }
}

void exec(sqlite3* db, const QString& sql) { exec(db, sql.toUtf8().constData()); }

// Compiles on the first call and reuses the statement afterwards, ignoring sql from then on: one
// handle belongs to one connection and one text. A failed compile leaves the handle empty, so the
// next call tries again.
sqlite3_stmt* StmtHandle::get(sqlite3* db, const char* sql) {
    if (!stmt_) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            // The error is built first because it reads the connection's last message, which later
            // calls on the connection may replace.
            Error e = mapSqliteError(db, rc, dialect::Kind::Dml, QString::fromUtf8(sql));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw e;
        }
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return stmt_;
}

namespace {

// The process-wide lock wait in milliseconds. It applies to connections without a wait of their
// own, and is atomic because any waiting thread reads it.
std::atomic<int> lockWaitMs{10000};

// Waits for another session's write lock for as long as the lock wait says at
// the time; then SQLite gives up with SQLITE_BUSY (ORA-00054). A statement of
// the session shows the wait as a long one does, and its cancel ends it.
int waitForLock(void* data, int count) {
    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    // The calls for one lock come one after another on the waiting thread.
    thread_local QElapsedTimer waited;
    // SQLite passes 0 on the first call for a lock, so the clock restarts with each new wait.
    if (count == 0) waited.start();
    auto* c = static_cast<Connection*>(data);
    // Read again on every call, so a changed limit affects a wait already under way. A limit of 0
    // gives up at once.
    const qint64 left = (c && c->lockWaitMs >= 0 ? c->lockWaitMs : lockWaitMs.load()) - waited.elapsed();
    if (left <= 0) return 0;
    if (c && !lockWaitGoesOn(*c)) return 0;
    const int step = kSteps[std::min<size_t>(size_t(count), std::size(kSteps) - 1)];
    // The last sleep is cut to what remains: with a limit of 30 ms the sleeps are 1, 2, 5 and 10,
    // then about 12 instead of 15, and the next call gives up.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, step)));
    return 1;
}

// Replaces whatever busy handler the connection had. With a null c only the process-wide wait
// applies; otherwise c must live as long as the handler is installed.
void waitForLocks(sqlite3* db, Connection* c = nullptr) { sqlite3_busy_handler(db, waitForLock, c); }

// Opened without SQLite's own mutex, so a connection must not be used by two threads at once.
sqlite3* openConnection(const QString& file, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle holding the message, so it is read before
        // the handle is closed; without a handle the result code supplies the text.
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw Error(1034, QStringLiteral("database not available: %1: %2").arg(file, msg));
    }
    // lockTable compares against SQLITE_BUSY_SNAPSHOT, an extended code that would otherwise
    // arrive as plain SQLITE_BUSY.
    sqlite3_extended_result_codes(db, 1);
    waitForLocks(db);
    // A double-quoted name is always an identifier, as in Oracle: an unknown
    // one is an error, never a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return db;
}

// Valid only for the functions registerFunctions adds with the Impl as user data.
Session::Impl* implOf(sqlite3_context* ctx) { return static_cast<Session::Impl*>(sqlite3_user_data(ctx)); }

void resultError(sqlite3_context* ctx, const Error& e) {
    const QByteArray m = e.message().toUtf8();
    sqlite3_result_error(ctx, m.constData(), int(m.size()));
}

// SQLite calls these functions from C code, which an exception must not cross. An Error becomes
// the SQL error of the same message, and anything else is reported as error 600.
template <typename F>
void guarded(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const Error& e) {
        resultError(ctx, e);
    } catch (const std::exception& e) {
        resultError(
            ctx, Error(600, QStringLiteral("internal error code, arguments: [%1]").arg(QString::fromUtf8(e.what()))));
    } catch (...) {
        resultError(ctx, Error(600, QStringLiteral("internal error code, arguments: [unknown]")));
    }
}

QString osUser() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// The text is fetched before its length, because sqlite3_value_text may convert the value and so
// change its byte count. NULL gives an empty string.
QString argText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    const QByteArray u = implOf(ctx)->user.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void fnUid(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, implOf(ctx)->uid); }

// SYS_CONTEXT('USERENV', name): what the session knows of itself. Server and
// client are this machine; the database's name is its file's base name.
void fnSysContext(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const QString ns = argText(argv[0]).toUpper();
        const QString name = argText(argv[1]).toUpper();
        // Another namespace yields NULL, while an unknown name within USERENV raises error 2003.
        if (ns != u"USERENV") return sqlite3_result_null(ctx);
        QString v;
        if (name == u"SERVER_HOST" || name == u"HOST")
            v = QSysInfo::machineHostName();
        else if (name == u"DB_NAME")
            v = QFileInfo(implOf(ctx)->path).completeBaseName();
        else if (name == u"OS_USER")
            v = osUser();
        else if (name == u"SESSION_USER")
            v = implOf(ctx)->user;
        else
            throw Error(2003, QStringLiteral("invalid USERENV parameter"));
        const QByteArray u = v.toUtf8();
        if (u.isEmpty()) return sqlite3_result_null(ctx);
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    });
}

void fnNextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] { sqlite3_result_int64(ctx, implOf(ctx)->nextval(argText(argv[0]))); });
}

void fnCurrval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] { sqlite3_result_int64(ctx, implOf(ctx)->currvalOf(argText(argv[0]))); });
}

// The SQL entry to registered routines: the first argument is the name, with an optional link, and
// the rest are passed on. Lookup, kind, argument count and link are checked in that order before
// the body runs.
void fnCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // Registered with -1 arguments, so SQLite accepts a call with none and the check has to be
        // here.
        if (argc < 1) throw Error(909, QStringLiteral("invalid number of arguments"));
        QString link;
        const QString name = dialect::unlinkedName(argText(argv[0]).toUpper(), &link);
        const Routine* r = findRoutine(name);
        if (!r) {
            QStringList parts = name.split(QLatin1Char('.'));
            // Each part is quoted separately for the message: A.B is reported as "A"."B".
            for (auto& p : parts) p = QLatin1Char('"') + p + QLatin1Char('"');
            throw Error(904, parts.join(QLatin1Char('.')) + QStringLiteral(": invalid identifier"));
        }
        if (!r->isFunction)
            throw Error(6553, QStringLiteral("PLS-221: '%1' is not a procedure or is undefined").arg(name));
        const int n = argc - 1;
        // A negative maxArgs means no upper limit.
        if (n < r->minArgs || (r->maxArgs >= 0 && n > r->maxArgs))
            throw Error(6553, QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'").arg(name));
        std::vector<QVariant> args;
        args.reserve(size_t(n));
        for (int i = 1; i < argc; ++i) args.push_back(fromSqliteValue(argv[i]));
        Session::Impl* impl = implOf(ctx);
        if (!link.isEmpty()) impl->checkLink(link);
        CallContext call{*impl->self, args, link};
        // While routineDepth is above zero countStatement does not count the routine's own
        // statements. While sqlCallDepth is above zero readCommitted leaves the snapshot alone, so
        // the routine reads the same data as the statement calling it.
        ++impl->routineDepth;
        ++impl->sqlCallDepth;
        // Restores both depths when the body throws as well; a depth left raised would stop
        // counting and snapshot refresh for the rest of the session.
        struct Leave {
            Session::Impl* s;
            ~Leave() {
                --s->routineDepth;
                --s->sqlCallDepth;
            }
        } leave{impl};
        resultValue(ctx, r->body(call));
    });
}

}  // namespace
}  // namespace detail

using namespace detail;

QStringList splitScript(const QString& script) { return dialect::splitScript(script); }

// Work still uncommitted is rolled back. The Connection is shared with prepared statements and may
// outlive the session, so its owner is cleared here and its handle is not closed.
Session::Impl::~Impl() {
    if (conn) {
        if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        conn->owner = nullptr;
    }
    // Finalized before the closes below: sqlite3_close_v2 puts off closing a connection that still
    // has statements. probeDb is null if no version was ever probed, which close accepts.
    nextvalStmt.finalize();
    probeMain.finalize();
    probeAux.finalize();
    sqlite3_close_v2(probeDb);
    sqlite3_close_v2(seqDb);
}

void Session::Impl::openFiles(const QString& dbPath) {
    path = dbPath;
    conn = std::make_shared<Connection>();
    // Opened without the create flag, so a missing main file is an error and not a new empty
    // database.
    conn->db = openConnection(dbPath, SQLITE_OPEN_READWRITE);
    conn->owner = this;
    db = conn->db;
    {
        const QSettings s(settingsPath(dbPath), QSettings::IniFormat);
        bool ok = false;
        const int ms = s.value(QLatin1String(kLockWaitSetting)).toInt(&ok);
        // A missing, unreadable or negative setting leaves the connection's value as it was; 0 is
        // accepted and means no waiting.
        if (ok && ms >= 0) conn->lockWaitMs = ms;
    }
    waitForLocks(db, conn.get());
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON");
    {
        sqlite3_stmt* st = nullptr;
        // The path is bound as a parameter, so a quote in a folder name needs no escaping.
        sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS aux", -1, &st, nullptr);
        const QByteArray aux = auxPath(dbPath).toUtf8();
        sqlite3_bind_text(st, 1, aux.constData(), int(aux.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw mapSqliteError(db, rc, dialect::Kind::Ddl);
    }
    exec(db, "PRAGMA aux.journal_mode=WAL; PRAGMA aux.synchronous=NORMAL");

    // Sequences have a connection of their own, so what is written there is not part of a
    // transaction on db and is not undone by its ROLLBACK.
    seqDb = openConnection(seqPath(dbPath), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    waitForLocks(seqDb, conn.get());
    exec(seqDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    exec(seqDb,
         "CREATE TABLE IF NOT EXISTS SEQUENCES (NAME TEXT PRIMARY KEY, NEXT INTEGER NOT NULL, "
         "INCREMENT INTEGER NOT NULL)");
    registerFunctions();
}

// Two kinds of user data are in play: the dialect functions receive the connection's SessionState,
// while those in the table below receive this Impl.
void Session::Impl::registerFunctions() {
    dialect::registerOracleFunctions(db, &conn->state);
    struct Fn {
        const char* name;
        int args;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
    };
    for (const Fn& fn : {Fn{"karvo_user", 0, fnUser}, Fn{"karvo_uid", 0, fnUid}, Fn{"karvo_nextval", 1, fnNextval},
                         Fn{"karvo_currval", 1, fnCurrval}, Fn{"karvo_call", -1, fnCall}, Fn{"sys_context", 2, fnSysContext}}) {
        // Not marked SQLITE_DETERMINISTIC, so SQLite does not fold a call into a constant, which
        // karvo_nextval relies on to advance for each row.
        sqlite3_create_function_v2(db, fn.name, fn.args, SQLITE_UTF8, this, fn.f, nullptr, nullptr, nullptr);
    }
}

// SQLite's temporary tables belong to one connection, so their definitions are kept in
// main.KARVO_TEMP_TABLES and each new session creates its own empty ones from there.
void Session::Impl::createTempTables() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT NAME, SQL, DELETE_ON_COMMIT FROM main.KARVO_TEMP_TABLES ORDER BY NAME", -1, &st,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;  // a database without temporary tables
    }
    QStringList texts;
    while (sqlite3_step(st) == SQLITE_ROW) {
        texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (sqlite3_column_int(st, 2))
            deleteOnCommit.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    }
    // The texts are gathered and the read is finished before any table is created, so no cursor
    // stays open while the schema changes.
    sqlite3_finalize(st);
    for (const QString& sql : texts) {
        exec(db, sql);
        SqlScanner sc(sql);
        if (SqlToken name; createdName(sc, "TABLE", name) >= 0)
            createColumnChecks(db, QStringLiteral("temp"), name.text);
    }
}

// Creates the table for this session and records its SQL, so that sessions opened later get it
// through createTempTables.
void Session::Impl::createTempTable(const dialect::Translation& tr) {
    exec(db, tr.sql);
    QString table = tr.object;
    SqlScanner sc(tr.sql);
    // The name found in the translated SQL wins, as createTempTables derives it from that same
    // text; tr.object serves when none is found.
    if (SqlToken name; createdName(sc, "TABLE", name) >= 0) table = name.text;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT OR REPLACE INTO main.KARVO_TEMP_TABLES (NAME, SQL, DELETE_ON_COMMIT) "
                       "VALUES (?1, ?2, ?3)",
                       -1, &st, nullptr);
    bindValue(st, 1, table);
    bindValue(st, 2, tr.sql);
    bindValue(st, 3, tr.deleteOnCommit ? 1 : 0);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw mapSqliteError(db, rc, dialect::Kind::Dml);
    createColumnChecks(db, QStringLiteral("temp"), table);
    // Removed before it is added, so a table created again is not listed twice, and one that now
    // keeps its rows is no longer emptied at commit.
    std::erase(deleteOnCommit, table);
    if (tr.deleteOnCommit) deleteOnCommit.push_back(table);
}

// Results are ignored: a listed table that has since been dropped makes its DELETE fail, and the
// others are still cleared.
void Session::Impl::clearTempRows() {
    for (const QString& t : deleteOnCommit)
        sqlite3_exec(db, (QStringLiteral("DELETE FROM temp.") + dialect::quoteName(t)).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
}

// Statements run inside a routine are not counted, yet each still passes a fault point.
void Session::Impl::countStatement() {
    if (routineDepth == 0) ++statementCount;
    faultPoint();
}

void Session::Impl::faultPoint() {
    ++faultPoints;
    // A failFrom error repeats at every point from its threshold on and takes precedence over the
    // single faults below.
    if (faultsFrom && faultPoints >= faultsFrom->first) throw faultsFrom->second;
    if (auto it = faults.find(faultPoints); it != faults.end()) {
        // Copied out because the erase destroys it; erasing first makes the fault fire once, so a
        // retry gets through.
        Error e = it->second;
        faults.erase(it);
        throw e;
    }
}

// If COMMIT throws, the flags and the temporary rows stay as they were and the caller can still
// roll back. The rows are cleared after it, even when no transaction was open.
void Session::Impl::commit() {
    if (!sqlite3_get_autocommit(db)) exec(db, "COMMIT");
    explicitTx = false;
    userSavepoint = false;
    clearTempRows();
}

// SQLite can end a transaction by itself after some errors, such as a full disk. Being back in
// autocommit mode reveals that, and the flag follows.
void Session::Impl::syncTransactionState() {
    if (explicitTx && sqlite3_get_autocommit(db)) explicitTx = false;
}

// Searches temp, main and aux in the order SQLite resolves an unqualified name, and takes the
// first match, so a temporary table hides a stored one. The result is empty when nothing matches.
QString Session::Impl::schemaOfTable(const QString& storedName) const {
    static const char* kSql =
        "SELECT 'temp' FROM temp.sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE "
        "UNION ALL SELECT 'main' FROM main.sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE "
        "UNION ALL SELECT 'aux' FROM aux.sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE";
    sqlite3_stmt* st = nullptr;
    QString schema;
    if (sqlite3_prepare_v2(db, kSql, -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray n = storedName.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            schema = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return schema;
}

// SQLite has no table locks, so this holds the whole file that contains the table: locking one
// table in main also keeps other sessions from writing the rest of main, but not aux.
void Session::Impl::lockTable(const QString& table, bool nowait) {
    const QString schema = schemaOfTable(table);
    if (schema.isEmpty()) throw Error(942, QStringLiteral("table or view does not exist"));
    // Outside a transaction there is nothing to hold; temporary tables are private.
    if (sqlite3_get_autocommit(db) || schema == u"temp") return;
    // A write that changes nothing takes the file's write lock at once.
    if (nowait) sqlite3_busy_handler(db, nullptr, nullptr);
    const QByteArray sql = QStringLiteral("UPDATE %1.KARVO_LOCK SET N = N WHERE N IS NULL AND 0").arg(schema).toUtf8();
    int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // This code means another session committed after our snapshot began, which no waiting can
    // cure. If nothing has been written, a newer snapshot is taken and the lock tried once more.
    if (rc == SQLITE_BUSY_SNAPSHOT && releaseSnapshot()) rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // Puts the handler back before any throw; otherwise a NOWAIT request would leave the session
    // without lock waits.
    waitForLocks(db, conn.get());
    if (rc != SQLITE_OK) throw mapSqliteError(db, rc);
}

namespace {

// Gives 0 when the version cannot be read, which addColumnChecks takes as still lacking the
// checks.
int userVersion(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int v = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA main.user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return v;
}

// A database file made before its tables checked their column types gets
// the checks once (user_version 1 records that).
void addColumnChecks(sqlite3* db) {
    // A cheap test without a lock, which spares later opens the write transaction.
    if (userVersion(db) >= 1) return;
    try {
        exec(db, "BEGIN IMMEDIATE");
        // Tested again under the write lock, because another session may have added the checks in
        // between. The version is set in the same transaction, so a rollback takes back both.
        if (userVersion(db) < 1) {
            createAllColumnChecks(db, QStringLiteral("main"));
            createAllColumnChecks(db, QStringLiteral("aux"));
            exec(db, "PRAGMA main.user_version = 1");
        }
        exec(db, "COMMIT");
    } catch (const Error&) {
        // Busy: the next session that opens the file adds them.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace

// Functions called from SQL receive only the Impl; self lets fnCall hand the Session on to a
// routine.
Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->self = this; }

Session::~Session() = default;

// Opens the files, then adds missing column checks, recreates the temporary tables and looks up
// the user id. The connection's guards go on after those steps.
std::unique_ptr<Session> Session::open(const QString& path, const OpenOptions& options) {
    if (path.isEmpty()) throw Error(1034, QStringLiteral("database not available: no file name"));
    if (!QFileInfo::exists(path)) {
        if (!options.create) throw Error(1034, QStringLiteral("database not available: %1 does not exist").arg(path));
        const CreationLock lock(path);
        // Tested again under the lock, since another process may have created the database while
        // this one waited. createDatabase opens its temporary file with create off, so it does not
        // come back here.
        if (!QFileInfo::exists(path)) createDatabase(path, options);
    }
    auto impl = std::make_unique<Impl>();
    impl->openFiles(path);
    addColumnChecks(impl->db);
    impl->createTempTables();
    if (sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(impl->db, "SELECT USER_ID FROM main.KARVO_USERS WHERE USERNAME = 'KARVO'", -1, &st,
                           nullptr) == SQLITE_OK) {
        if (sqlite3_step(st) == SQLITE_ROW) impl->uid = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    guardCredentials(*impl->conn);
    timeWrites(*impl->conn);
    return std::unique_ptr<Session>(new Session(std::move(impl)));
}

// A separate session on the same files with its own transaction and temporary rows; it does not
// see what this one has yet to commit.
std::unique_ptr<Session> Session::openSibling() const {
    OpenOptions o;
    o.create = false;
    return open(impl_->path, o);
}

const QString& Session::path() const { return impl_->path; }
QString Session::user() const { return impl_->user; }
int Session::uid() const { return impl_->uid; }
SessionState& Session::state() { return impl_->conn->state; }
quint64 Session::statementCount() const { return impl_->statementCount; }
sqlite3* Session::handle() const { return impl_->db; }

quint64 Session::faultPoints() const { return impl_->faultPoints; }

// Counted from now: with 7 points passed, n = 2 fails the ninth. Values below 1 mean the next
// point, and a second fault for the same point replaces the first.
void Session::failStatement(int n, const Error& error) {
    impl_->faults.insert_or_assign(impl_->faultPoints + quint64(n < 1 ? 1 : n), error);
}

// Holds one threshold at a time: a new call replaces the previous one, and it stays in force until
// clearFaults.
void Session::failFrom(int n, const Error& error) {
    impl_->faultsFrom.emplace(impl_->faultPoints + quint64(n < 1 ? 1 : n), error);
}

void Session::clearFaults() {
    impl_->faults.clear();
    impl_->faultsFrom.reset();
}

// Gives each statement a view of what is committed when it starts, by dropping a read snapshot
// that has gone stale. It must run before the statement's first read.
void Session::Impl::readCommitted(bool query) {
    if (sqlCallDepth > 0) return;
    // A null schema name asks for the highest state over all attached files, so a write to aux
    // alone counts as a write.
    const int state = sqlite3_txn_state(db, nullptr);
    // None: a query's first read takes a new snapshot, no older than the
    // version read now.
    if (state == SQLITE_TXN_NONE) {
        // For a statement that is not a query the version is left unknown, so a later query does
        // not mistake the snapshot for a current one.
        snapshotVersion = query ? committedVersion() : std::nullopt;
        return;
    }
    // Write: nobody else can have committed since the transaction took the lock.
    if (state != SQLITE_TXN_READ) return;
    // Nothing committed elsewhere since the snapshot began: it shows all there
    // is, and the queries being read go on where they are instead of reading
    // all their rows into memory.
    const auto now = query ? committedVersion() : std::nullopt;
    // Both files must match: (5, 3) against (5, 3) keeps the snapshot, while (5, 4) replaces it.
    // An unknown version on either side also replaces it.
    if (now && snapshotVersion && *now == *snapshotVersion) return;
    // The version was read before the new snapshot starts, so a commit in between costs one
    // needless refresh later and is not overlooked.
    if (releaseSnapshot()) snapshotVersion = now;
}

std::optional<std::pair<qint64, qint64>> Session::Impl::committedVersion() {
    // After one failure probing is not tried again; without a version readCommitted falls back to
    // refreshing the snapshot each time.
    if (probeFailed) return std::nullopt;
    try {
        if (!probeDb) {
            probeDb = openConnection(path, SQLITE_OPEN_READWRITE);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(probeDb, "ATTACH DATABASE ?1 AS aux", -1, &st, nullptr);
            const QByteArray aux = auxPath(path).toUtf8();
            sqlite3_bind_text(st, 1, aux.constData(), int(aux.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) throw Error(1034, QStringLiteral("aux"));
        }
        auto version = [&](StmtHandle& h, const char* sql) -> std::optional<qint64> {
            sqlite3_stmt* st = h.get(probeDb, sql);
            std::optional<qint64> v;
            if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
            // Ends the probe's read, so the next call sees newer commits and not the same snapshot
            // again.
            sqlite3_reset(st);
            return v;
        };
        const auto m = version(probeMain, "PRAGMA main.data_version");
        const auto a = version(probeAux, "PRAGMA aux.data_version");
        std::optional<std::pair<qint64, qint64>> v;
        if (m && a) v = std::make_pair(*m, *a);
        if (v) return v;
    } catch (const Error&) {
    }
    probeFailed = true;
    return std::nullopt;
}

// Ends the current read snapshot so that the next read sees newer commits, and returns false when
// it must be kept. Queries still being read are parked first, as an open cursor would hold the old
// snapshot.
bool Session::Impl::releaseSnapshot() {
    // No savepoint survives the end of a transaction, so in autocommit mode the flag is out of
    // date.
    if (sqlite3_get_autocommit(db)) userSavepoint = false;
    // Something written stays with the transaction: its snapshot cannot move;
    // nor can a savepoint the application set, which a commit would end.
    if (sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE || userSavepoint) return false;
    while (!reading.empty()) reading.back()->park();
    if (!sqlite3_get_autocommit(db)) {
        // Nothing was written: ending the transaction loses nothing.
        exec(db, "COMMIT");
        if (explicitTx) exec(db, "BEGIN");
        // The COMMIT also ended the savepoints of running blocks, so they are set again from the
        // outermost in: a depth of 2 gives karvo_block_0, then karvo_block_1. Without an explicit
        // transaction the first SAVEPOINT opens one itself.
        for (int i = 0; i < blockDepth; ++i) exec(db, QStringLiteral("SAVEPOINT karvo_block_%1").arg(i));
    }
    return true;
}

// Reports only a transaction started explicitly; one that SQLite holds open for a block's
// savepoint does not count.
bool Session::inTransaction() const {
    impl_->syncTransactionState();
    return impl_->explicitTx;
}

// A second begin does nothing. If SQLite already has a transaction open, it is adopted by setting
// the flag, since a nested BEGIN would fail.
void Session::begin() {
    impl_->syncTransactionState();
    if (impl_->explicitTx) return;
    if (sqlite3_get_autocommit(impl_->db)) exec(impl_->db, "BEGIN");
    impl_->explicitTx = true;
}

void Session::commit() {
    // Placed before the COMMIT, so an injected fault leaves the transaction open, as a failed
    // commit would. With nothing open no point is counted.
    if (!sqlite3_get_autocommit(impl_->db)) impl_->faultPoint();
    impl_->commit();
}

// Passes no fault point, so an injected fault cannot get in the way of cleaning up.
void Session::rollback() {
    if (!sqlite3_get_autocommit(impl_->db)) exec(impl_->db, "ROLLBACK");
    impl_->explicitTx = false;
    impl_->userSavepoint = false;
}

// Translates the statement, collects its parameter names and, for queries and DML, compiles it at
// once, so their syntax errors surface here and not on execution. DDL and blocks get no compiled
// statement.
std::unique_ptr<Statement> Session::prepare(const QString& sql) {
    detail::refuseWhileWaiting(*impl_->conn);
    auto tr = dialect::translate(sql);
    if (tr->kind == dialect::Kind::Query || tr->kind == dialect::Kind::Dml || tr->kind == dialect::Kind::Ddl)
        detail::refuseOutsideSchema(tr->sql);
    auto st = std::make_unique<Statement::Impl>();
    st->conn = impl_->conn;
    st->oracleSql = sql;
    st->tr = tr;
    // A block without a parameter list of its own takes its names from its steps in order of first
    // use, upper-cased and without the colon: ":x" and "X" share one entry.
    if (tr->kind == dialect::Kind::Block && tr->params.empty()) {
        auto add = [&](const QString& n) {
            QString u = n.toUpper();
            if (u.startsWith(QLatin1Char(':'))) u.remove(0, 1);
            if (!u.isEmpty() && std::find(st->names.begin(), st->names.end(), u) == st->names.end())
                st->names.push_back(u);
        };
        for (const auto& step : tr->steps) {
            if (!step.target.isEmpty()) add(step.target);
            for (const auto& a : step.args) {
                if (a.isParam) add(a.param);
                for (const auto& p : a.exprParams) add(p);
            }
        }
    } else {
        st->names = tr->params;
    }
    // One value per name, at the same index.
    st->values.resize(st->names.size());
    if (tr->kind == dialect::Kind::Dml && tr->sql.contains(QLatin1String("SAVEPOINT"), Qt::CaseInsensitive)) {
        SqlScanner sc(tr->sql);
        // The text search above is just a quick filter that a literal or column name can also
        // pass; the first token decides.
        st->setsSavepoint = sc.next().is("SAVEPOINT");
    }
    if (tr->kind == dialect::Kind::Query || tr->kind == dialect::Kind::Dml) {
        const QByteArray text = tr->sql.toUtf8();
        const int rc = sqlite3_prepare_v3(impl_->db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                          &st->stmt, nullptr);
        if (rc != SQLITE_OK) throw mapSqliteError(impl_->db, rc, tr->kind, tr->sql);
        // SQLite reports success with no statement for text that holds only blanks or comments.
        if (!st->stmt) throw Error(900, QStringLiteral("invalid SQL statement"));
        st->prepareColumns();
    }
    return std::make_unique<Statement>(std::move(st));
}

namespace {
void bindParams(Statement& st, const Params& params) {
    for (const auto& [name, value] : params) st.bind(name, value);
}
}  // namespace

int Session::execute(const QString& sql, const Params& params) {
    auto st = prepare(sql);
    bindParams(*st, params);
    st->execute();
    return st->rowsAffected();
}

// Gives the first column of the first row. A statement that returns no row, or is not a query,
// still runs and gives an invalid QVariant.
QVariant Session::scalar(const QString& sql, const Params& params) {
    auto st = prepare(sql);
    bindParams(*st, params);
    st->execute();
    if (st->isQuery() && st->next()) return st->value(0);
    return {};
}

// Negative waits are raised to 0, which makes a busy lock fail at once. Connections with a wait of
// their own are not affected.
void setLockWait(int msecs) { detail::lockWaitMs = std::max(0, msecs); }

int lockWait() { return detail::lockWaitMs; }

// The wait in force for this session, chosen by the same rule as in waitForLock.
int Session::lockWait() const { return impl_->conn->lockWaitMs >= 0 ? impl_->conn->lockWaitMs : detail::lockWaitMs.load(); }

}  // namespace hostdb
