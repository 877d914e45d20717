// What a session's statements may do: how long one may run, its cancel, and
// the tables kept out of their reach.
#include "session_impl.h"

#include "hostdb/wait.h"

#include <QSettings>

#include <cstring>
#include <mutex>
#include <utility>

namespace hostdb {
namespace detail {

namespace {

std::atomic<int> defaultLimitMs{30000};

// Why SQLite interrupted the last statement on this thread.
thread_local Connection::Stop lastStop = Connection::Stop::None;
thread_local int lastLimitMs = 0;
thread_local bool cancelledLockWait = false;
// The handler is called for a statement waiting for a lock (waitingForLock).
thread_local bool lockWaitShown = false;

std::mutex handlerMutex;
LongStatementHandler longHandler;
std::atomic<int> longAfterMs{700};

// Shows the wait of a long statement (see setLongStatementHandler).
void showWait(Connection& c) {
    if (c.waiting || !c.owner || !c.owner->self) return;
    const auto now = std::chrono::steady_clock::now();
    const int elapsed = int(std::chrono::duration_cast<std::chrono::milliseconds>(now - c.statementStart).count());
    if (elapsed < longAfterMs.load() || now < c.nextWaitCall) return;
    LongStatementHandler handler;
    {
        const std::lock_guard<std::mutex> lock(handlerMutex);
        handler = longHandler;
    }
    if (!handler) return;
    c.waitShown = true;
    c.waiting = true;
    try {
        handler(*c.owner->self, elapsed);
    } catch (...) {
        // A handler's failure is no failure of the statement.
    }
    c.waiting = false;
    c.nextWaitCall = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
}

// SQLite calls this every few thousand steps of a running statement.
int onProgress(void* data) {
    auto* c = static_cast<Connection*>(data);
    if (c->running == 0) return 0;  // the session's own work: a commit, a schema read
    showWait(*c);
    if (c->cancelled.load(std::memory_order_relaxed)) {
        c->stopped = lastStop = Connection::Stop::Cancelled;
        return 1;
    }
    if (c->timeLimitMs <= 0) return 0;
    const auto now = std::chrono::steady_clock::now();
    if (!c->clockStarted) {
        c->deadline = now + std::chrono::milliseconds(c->timeLimitMs);
        c->clockStarted = true;
        return 0;
    }
    if (now > c->deadline) {
        c->stopped = lastStop = Connection::Stop::TimeLimit;
        lastLimitMs = c->timeLimitMs;
        return 1;
    }
    return 0;
}

thread_local int trusted = 0;
thread_local bool refusedPrivilege = false;

bool secretTable(const char* name) {
    return name && (sqlite3_stricmp(name, "KARVO_USERS") == 0 || sqlite3_stricmp(name, "KARVO_ROLES") == 0);
}

bool secretColumn(const char* name) {
    return name && (sqlite3_stricmp(name, "SALT") == 0 || sqlite3_stricmp(name, "HASH") == 0 ||
                    sqlite3_stricmp(name, "ITERATIONS") == 0);
}

// The pragmas a session's statements may run: ones that read the structure
// of tables, and the two settings the tests' harness and checks switch.
bool allowedPragma(const char* name, const char* value) {
    // Their argument names a table or an index.
    static const char* const reading[] = {"table_info",  "table_xinfo", "index_list", "index_info",
                                          "index_xinfo", "foreign_key_list"};
    if (!name) return false;
    if (sqlite3_stricmp(name, "foreign_keys") == 0 || sqlite3_stricmp(name, "user_version") == 0) return true;
    if (!value && (sqlite3_stricmp(name, "schema_version") == 0 || sqlite3_stricmp(name, "data_version") == 0))
        return true;
    for (const char* r : reading)
        if (sqlite3_stricmp(name, r) == 0) return true;
    return false;
}

// Names may be read (ALL_USERS lists them); salts, hashes and any change
// are refused, whether asked directly, in a subquery or through a view.
// No statement attaches a file (VACUUM INTO attaches its target first) or
// runs a pragma that changes the file: writable_schema among them, the
// schema table stays read-only (SQLite refuses writes to it without).
int authorize(void*, int action, const char* a, const char* b, const char*, const char*) {
    if (trusted > 0) return SQLITE_OK;
    refusedPrivilege = true;
    switch (action) {
    case SQLITE_PRAGMA:
        return allowedPragma(a, b) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    default:
        break;
    }
    refusedPrivilege = false;
    switch (action) {
    case SQLITE_READ:
        return secretTable(a) && secretColumn(b) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_TRIGGER:
        return secretTable(action == SQLITE_CREATE_INDEX || action == SQLITE_DROP_INDEX ||
                                   action == SQLITE_CREATE_TRIGGER || action == SQLITE_DROP_TRIGGER
                               ? b
                               : a)
                   ? SQLITE_DENY
                   : SQLITE_OK;
    case SQLITE_ALTER_TABLE:
        return secretTable(b) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

}  // namespace

bool lockWaitGoesOn(Connection& c) {
    // The session's own work (a commit, a schema read) shows nothing.
    if (c.running == 0) return true;
    lockWaitShown = true;
    showWait(c);
    lockWaitShown = false;
    if (!c.cancelled.load(std::memory_order_relaxed)) return true;
    c.stopped = lastStop = Connection::Stop::Cancelled;
    cancelledLockWait = true;
    return false;
}

bool takeCancelledLockWait() { return std::exchange(cancelledLockWait, false); }

namespace {

// A statement sent while the session shows the wait of its running one.
Error busyWaiting() {
    return Error(54, QStringLiteral("resource busy: the session is still running a statement"));
}

// A statement's clock from the start of the statement that calls a routine:
// the routine's statements count towards it.
Connection& startOuterClock(Connection& c) {
    if (c.waiting) throw busyWaiting();
    if (c.running > 0 && !c.clockStarted && c.timeLimitMs > 0) {
        c.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.timeLimitMs);
        c.clockStarted = true;
    }
    return c;
}

}  // namespace

RunScope::RunScope(Connection& c)
    : c_(startOuterClock(c)), outer_(c.deadline), outerStarted_(c.clockStarted), state_(&c.state) {
    if (c_.running++ == 0) {
        cancelledLockWait = false;
        c_.cancelled.store(false, std::memory_order_relaxed);
        c_.stopped = Connection::Stop::None;
        c_.statementStart = std::chrono::steady_clock::now();
    }
    c_.clockStarted = false;
}

RunScope::~RunScope() {
    // The wait shown for this statement ends with it.
    if (c_.running == 1 && c_.waitShown && !c_.waiting) {
        c_.waitShown = false;
        LongStatementHandler handler;
        {
            const std::lock_guard<std::mutex> lock(handlerMutex);
            handler = longHandler;
        }
        if (handler && c_.owner && c_.owner->self) {
            c_.waiting = true;
            try {
                handler(*c_.owner->self, -1);
            } catch (...) {
            }
            c_.waiting = false;
        }
    }
    // A statement that left the main file's write lock held began its transaction.
    if (c_.running == 1 && !c_.writeStart && c_.db && sqlite3_txn_state(c_.db, "main") == SQLITE_TXN_WRITE)
        c_.writeStart = c_.statementStart;
    --c_.running;
    c_.deadline = outer_;
    c_.clockStarted = outerStarted_;
}

namespace {

std::atomic<qint64> longestWriteUs{0};

// A transaction that wrote the main file ends: how long it held its lock.
void endOfWrite(Connection& c) {
    if (sqlite3_txn_state(c.db, "main") != SQLITE_TXN_WRITE) {
        c.writeStart.reset();
        return;
    }
    // A commit outside the statements (the session's own work) began no timed write.
    if (!c.writeStart && c.running == 0) return;
    const auto start = c.writeStart ? *c.writeStart : c.statementStart;
    c.writeStart.reset();
    const qint64 us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    qint64 seen = longestWriteUs.load();
    while (us > seen && !longestWriteUs.compare_exchange_weak(seen, us)) {
    }
}

int onCommit(void* data) {
    endOfWrite(*static_cast<Connection*>(data));
    return 0;
}

void onRollback(void* data) { endOfWrite(*static_cast<Connection*>(data)); }

}  // namespace

void timeWrites(Connection& c) {
    sqlite3_commit_hook(c.db, onCommit, &c);
    sqlite3_rollback_hook(c.db, onRollback, &c);
}

Error interruptedError() {
    if (lastStop == Connection::Stop::TimeLimit)
        return Error(56735, QStringLiteral("elapsed time limit exceeded - call aborted (the statement ran past %1 s; "
                                           "setting %2)")
                                .arg(lastLimitMs / 1000.0)
                                .arg(QString::fromLatin1(kStatementTimeLimitSetting)));
    return Error(1013, QString::fromUtf8("user requested cancel of current operation (consulta cancelada por quem a "
                                         "aguardava)"));
}

Error refusedError() {
    if (refusedPrivilege)
        return Error(1031, QStringLiteral("insufficient privileges: the statement would change the schema table, "
                                          "a file or a setting of the database"));
    return Error(942, QStringLiteral("table or view does not exist"));
}

void refuseWhileWaiting(const Connection& c) {
    if (c.waiting) throw busyWaiting();
}

void refuseOutsideSchema(const QString& sql) {
    if (trusted > 0) return;
    qsizetype i = 0;
    for (;;) {
        while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            i = sql.indexOf(QLatin1Char('\n'), i);
            if (i < 0) return;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            i = sql.indexOf(QLatin1String("*/"), i);
            if (i < 0) return;
            i += 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter()) ++j;
    const QString word = sql.mid(i, j - i).toUpper();
    for (const char* w : {"PRAGMA", "ATTACH", "DETACH", "VACUUM"})
        if (word == QLatin1String(w))
            throw Error(1031, QStringLiteral("insufficient privileges: %1 is not allowed").arg(word));
}

TrustedAccess::TrustedAccess() { ++trusted; }
TrustedAccess::~TrustedAccess() { --trusted; }

void guardCredentials(Connection& c) {
    sqlite3_set_authorizer(c.db, authorize, nullptr);
    sqlite3_progress_handler(c.db, 2000, onProgress, &c);
    const QSettings s(settingsPath(c.owner->path), QSettings::IniFormat);
    bool ok = false;
    const int ms = s.value(QLatin1String(kStatementTimeLimitSetting)).toInt(&ok);
    c.timeLimitMs = ok && ms >= 0 ? ms : defaultLimitMs.load();
}

}  // namespace detail

void setLongStatementHandler(LongStatementHandler handler, int afterMs) {
    const std::lock_guard<std::mutex> lock(detail::handlerMutex);
    detail::longHandler = std::move(handler);
    detail::longAfterMs = std::max(0, afterMs);
}

bool waitingForLock() { return detail::lockWaitShown; }

qint64 takeLongestWriteMs() { return (detail::longestWriteUs.exchange(0) + 999) / 1000; }

GuardsOff::GuardsOff() { ++detail::trusted; }
GuardsOff::~GuardsOff() { --detail::trusted; }

void setStatementTimeLimit(int msecs) { detail::defaultLimitMs = std::max(0, msecs); }
int statementTimeLimit() { return detail::defaultLimitMs; }

void Session::setStatementTimeLimit(int msecs) { impl_->conn->timeLimitMs = std::max(0, msecs); }
int Session::statementTimeLimit() const { return impl_->conn->timeLimitMs; }

void Session::cancel() { impl_->conn->cancelled.store(true, std::memory_order_relaxed); }

}  // namespace hostdb
