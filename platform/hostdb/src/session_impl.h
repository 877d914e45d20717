#pragma once
// Internals of Session and Statement: the connections, the statement state
// and the helpers shared by the session*.cpp, schema_loader.cpp and users.cpp.

#include "dialect.h"
#include "hostdb/hostdb.h"
#include "oracle_functions.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace hostdb {

class Session;

namespace detail {

// Paths of the files that make one database.
QString auxPath(const QString& dbPath);  // autonomous tables, attached as "aux"
QString seqPath(const QString& dbPath);  // sequences, own autocommit connection

struct Connection;

// Maps the last error of `db` (after `rc`) to an Oracle error. `sqlKind`
// helps with foreign keys (DELETE: child record found).
Error mapSqliteError(sqlite3* db, int rc, dialect::Kind kind = dialect::Kind::Dml, const QString& sql = {});
// Maps an SQLite error message (and primary code) alone.
Error mapSqliteMessage(int rc, const QString& message, dialect::Kind kind, const QString& sql);

// Whether CREATE DATABASE LINK made `link` in this file; ORA-02019 when not.
bool linkConfigured(sqlite3* db, const QString& link);
Error linkNotFound();

// Runs SQL that returns no rows (internal statements); throws the mapped error.
void exec(sqlite3* db, const char* sql);
void exec(sqlite3* db, const QString& sql);

// QVariant <-> SQLite values.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
void resultValue(sqlite3_context* ctx, const QVariant& value);
QVariant fromSqliteValue(sqlite3_value* v);

// Declared type ("NUMBER(15,2)") -> type, size, scale.
void parseDeclType(const QString& decl, ColumnInfo& info);

// The triggers that check a table's declared column types on insert and
// update (column_types.cpp); `schema` is "main", "aux" or "temp". Made anew
// when the table changes.
void createColumnChecks(sqlite3* db, const QString& schema, const QString& table);
void createAllColumnChecks(sqlite3* db, const QString& schema);

// Prepared statements cached on a private connection.
class StmtHandle {
public:
    StmtHandle() = default;
    StmtHandle(const StmtHandle&) = delete;
    StmtHandle& operator=(const StmtHandle&) = delete;
    ~StmtHandle() { sqlite3_finalize(stmt_); }
    sqlite3_stmt* get(sqlite3* db, const char* sql);
    void finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Password hashing: PBKDF2-HMAC-SHA256.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations);
QByteArray randomBytes(int n);
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);
constexpr int kHashIterations = 20000;
void createRole(sqlite3* db, const QString& role, const QString& password);
// A new salt and hash for an existing user; nothing for an unknown one.
void setPassword(sqlite3* db, const QString& user, const QString& password);

// Where the schema and demo scripts of a new database come from.
QString schemaFolder(const OpenOptions& options);
QString demoFolder(const OpenOptions& options);

// Builds a new database at `path` (in a temporary file renamed when complete),
// its files readable by their owner only. Callers hold a CreationLock.
void createDatabase(const QString& path, const OpenOptions& options);

// An exclusive lock on the file DBFILE.lock beside a database, held while one
// session checks for the file and creates it: others wait and then open it.
// The file is removed when the lock is released.
class CreationLock {
public:
    explicit CreationLock(const QString& dbPath);
    ~CreationLock();
    CreationLock(const CreationLock&) = delete;
    CreationLock& operator=(const CreationLock&) = delete;

private:
    QByteArray path_;
    int fd_ = -1;
};

}  // namespace detail

struct Session::Impl {
    QString path;
    std::shared_ptr<detail::Connection> conn;
    sqlite3* db = nullptr;  // conn->db
    sqlite3* seqDb = nullptr;  // sequences, autocommit
    Session* self = nullptr;

    QString user = QStringLiteral("KARVO");
    int uid = 0;

    bool explicitTx = false;
    int routineDepth = 0;  // > 0 while a routine body runs
    int sqlCallDepth = 0;  // > 0 while a routine called from SQL runs: a statement is mid-step
    int blockDepth = 0;  // the savepoints karvo_block_0 .. blockDepth-1 are open
    bool userSavepoint = false;  // a SAVEPOINT statement ran in the open transaction
    quint64 statementCount = 0;
    quint64 faultPoints = 0;
    std::map<quint64, Error> faults;  // fault point -> injected error
    std::optional<std::pair<quint64, Error>> faultsFrom;  // every point from the first on

    std::vector<QString> deleteOnCommit;  // temporary tables emptied at every commit
    std::map<QString, qint64> currval;  // sequence -> last NEXTVAL of this session
    // Queries of the session read part of the way: their statements hold a
    // read snapshot of the main file.
    std::vector<Statement::Impl*> reading;
    detail::StmtHandle nextvalStmt;
    // An idle connection of its own that tells whether another connection has
    // committed since the session's read snapshot was taken (data_version of
    // both files), and that version as it was just before the snapshot began.
    sqlite3* probeDb = nullptr;
    detail::StmtHandle probeMain, probeAux;
    bool probeFailed = false;
    std::optional<std::pair<qint64, qint64>> snapshotVersion;

    ~Impl();

    // Opens the connections of an existing database file.
    void openFiles(const QString& dbPath);
    void registerFunctions();
    void createTempTables();
    void createTempTable(const dialect::Translation& tr);
    // Empties the ON COMMIT DELETE ROWS tables after a commit.
    void clearTempRows();

    // Called by every statement, a routine's too: counts it (statements sent
    // from outside a routine only) and throws an injected fault.
    void countStatement();
    // A fault point of its own (a commit): throws an injected fault.
    void faultPoint();
    void commit();  // commits the open transaction, no fault point

    // Sequences.
    qint64 nextval(const QString& name);
    qint64 currvalOf(const QString& name) const;
    void createSequence(const QString& name, qint64 start, qint64 increment);
    void dropSequence(const QString& name);

    // Database links (session_links.cpp): CREATE DATABASE LINK copies every
    // table (with its indexes and column checks) and sequence under the
    // link's prefix; using a link that was never created is ORA-02019.
    void createLink(const QString& name);
    void checkLink(const QString& link) const;

    // Lock of LOCK TABLE inside a transaction.
    void lockTable(const QString& table, bool nowait);
    void setRole(const QString& role, const QString& password);

    // Read committed: before a statement runs, a read snapshot the session
    // holds (a query read part of the way, an explicit transaction that has
    // only read) ends, so that the statement sees every row committed before
    // it began. A transaction that has written keeps its snapshot: it holds
    // the write lock, so no other session commits meanwhile. Not while a
    // routine called from SQL runs (its statement is mid-step).
    // A query (`query`) leaves the queries being read where they are when no
    // other connection has committed since the snapshot began; a statement that
    // may write always ends the snapshot, so that no open query reads what it
    // writes.
    void readCommitted(bool query);
    // The files' versions as another connection sees them now; none where they
    // cannot be read.
    std::optional<std::pair<qint64, qint64>> committedVersion();
    // Ends the session's read snapshot: the queries being read keep the rest
    // of their rows in memory, the read transaction ends (an explicit one and
    // the blocks' savepoints begin again). Also where a write found the
    // snapshot older than another session's commit (SQLITE_BUSY_SNAPSHOT), so
    // that it may be tried once more. False when the transaction wrote
    // already or holds a savepoint of its own.
    bool releaseSnapshot();
    // Ends a transaction that SQLite ended on its own (e.g. after a COMMIT
    // statement ran inside a block).
    void syncTransactionState();
    QString schemaOfTable(const QString& storedName) const;  // "main", "aux", "temp" or empty
};

namespace detail {
// The main connection of a session. Statements keep it alive, so that a
// statement outliving its session fails cleanly instead of crashing.
struct Connection {
    sqlite3* db = nullptr;
    // How long a write waits for another session's lock, from the database's
    // settings (kLockWaitSetting); -1: the process-wide wait (setLockWait).
    int lockWaitMs = -1;
    Session::Impl* owner = nullptr;  // null once the session is gone
    SessionState state;  // read by the functions of the connection

    // The time limit of one statement; 0: none. cancel() ends the one running.
    int timeLimitMs = 0;
    std::atomic<bool> cancelled{false};
    int running = 0;  // statements of the session being run, nested included
    // The running statement's clock starts at SQLite's first progress call,
    // so that a step that is quickly done (a row of a list) reads no clock.
    std::chrono::steady_clock::time_point deadline;
    bool clockStarted = false;
    enum class Stop { None, Cancelled, TimeLimit } stopped = Stop::None;
    // The start of the outermost statement running, and of the write
    // transaction on the main file it left open (see takeLongestWriteMs).
    std::chrono::steady_clock::time_point statementStart;
    std::optional<std::chrono::steady_clock::time_point> writeStart;
    // The long-statement handler is showing this connection's wait.
    bool waiting = false;
    bool waitShown = false;  // it was called for the statement running
    std::chrono::steady_clock::time_point nextWaitCall;
    ~Connection() {
        // Statements the connection's functions keep (column checks) go with it.
        while (sqlite3_stmt* st = db ? sqlite3_next_stmt(db, nullptr) : nullptr) sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
};
// Times one statement: each has the session's time limit of its own (a
// routine's statements too; the caller's clock goes on when they end); the
// outermost clears an earlier cancel.
class RunScope {
public:
    explicit RunScope(Connection& c);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Connection& c_;
    std::chrono::steady_clock::time_point outer_;
    bool outerStarted_;
    dialect::ora::StateScope state_;  // implicit conversions follow this session's NLS
};

// The error of a statement that SQLite interrupted: cancelled or past its limit.
Error interruptedError();
// Called while a statement of the connection waits for another session's
// write lock: shows the wait as for a long statement; false once the
// statement was cancelled (its error is then ORA-01013, see
// takeCancelledLockWait).
bool lockWaitGoesOn(Connection& c);
// A lock wait on this thread ended by a cancel since the last call.
bool takeCancelledLockWait();

// The users' and roles' tables are the host database's own: a statement a
// session sends cannot read their secrets or change them. The login code
// reaches them inside a TrustedAccess.
struct TrustedAccess {
    TrustedAccess();
    ~TrustedAccess();
    TrustedAccess(const TrustedAccess&) = delete;
    TrustedAccess& operator=(const TrustedAccess&) = delete;
};
void guardCredentials(Connection& c);
// Times the connection's write transactions on the main file.
void timeWrites(Connection& c);
// The error of a statement the guard refused (ORA-00942 for the credentials'
// columns, ORA-01031 for the schema table, files and pragmas).
Error refusedError();
// Refuses, before it is prepared, a statement that would reach past the
// schema: PRAGMA, ATTACH, DETACH, VACUUM (outside a TrustedAccess).
void refuseOutsideSchema(const QString& sql);
// ORA-00054 while the connection shows the wait of a long statement.
void refuseWhileWaiting(const Connection& c);

}  // namespace detail

struct Statement::Impl {
    std::shared_ptr<detail::Connection> conn;
    QString oracleSql;
    std::shared_ptr<const dialect::Translation> tr;
    sqlite3_stmt* stmt = nullptr;  // Query / Dml

    std::vector<QString> names;  // parameter names (upper case)
    std::vector<QVariant> values;  // bound values, by names index
    std::map<QString, QVariant> outs;

    std::vector<ColumnInfo> columns;
    std::vector<unsigned char> dateColumn;  // column is declared DATE
    std::vector<unsigned char> exprColumn;  // no declared type: dates are learnt
    std::vector<int> unknownColumns;  // types still to learn from the rows

    // Local date-times are costly to build; rows repeat them often.
    struct DateSlot {
        char text[19];
        QDateTime value;
    };
    mutable std::unique_ptr<std::array<DateSlot, 64>> dateCache;
    QVariant dateValue(const char* text, int bytes) const;

    // So do a column's short texts (names, cities, states): a text met again
    // is the same shared string. A column whose texts seldom repeat stops
    // being looked up.
    static constexpr int kCachedText = 32;  // bytes
    static constexpr int kCachedTexts = 2048;  // a column
    // One cache line a slot: a look-up that finds its text reads one line.
    struct alignas(64) TextSlot {
        quint32 hash = 0;
        int bytes = -1;  // -1: empty
        QString value;
        char text[kCachedText];  // the column's bytes, compared as they come
    };
    static_assert(sizeof(TextSlot) == 64);
    struct TextColumn {
        std::vector<TextSlot> table;  // open addressing, a power of two
        int used = 0;
        quint32 lookups = 0, hits = 0;
        bool off = false;
    };
    mutable std::vector<TextColumn> textCache;
    QVariant textValue(int column, const char* text, int bytes) const;

    bool executed = false;
    bool setsSavepoint = false;  // "SAVEPOINT name"
    bool inReading = false;  // listed in the session's `reading`
    // Rows kept in memory once the statement let go of its snapshot; `row` is
    // the current one. A row that failed to read fails where it stood.
    bool parked = false;
    std::deque<std::vector<QVariant>> parkedRows;
    std::optional<Error> parkedError;
    std::vector<QVariant> row;
    bool pendingRow = false;  // execute() fetched the first row already
    bool onRow = false;
    bool done = false;
    int changes = 0;

    ~Impl();
    Session::Impl& session() const;
    int indexOf(const QString& name) const;
    void prepareColumns();
    void bindAll(sqlite3_stmt* s, const std::vector<QString>& params) const;
    void step();
    void learnTypes();
    void startReading();
    void stopReading();
    QVariant stmtValue(int i) const;  // of the row the statement is on
    std::vector<QVariant> stmtRow() const;
    // Reads the rest of the rows into memory and resets the statement.
    void park();
    // Leaves the rows of the last run: the statement holds no read.
    void resetQuery();

    void runQuery();
    void runDml();
    void runDdl();
    void runBlock();
};

}  // namespace hostdb
