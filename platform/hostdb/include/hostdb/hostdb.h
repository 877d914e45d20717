#pragma once
// The host database: an embedded SQLite file behind a session API that runs
// the application's Oracle dialect. Shared by the host program and both
// plug-ins (libkarvo_hostdb.so).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

#define HOSTDB_API __attribute__((visibility("default")))

namespace hostdb {

// An Oracle-style error: `code` is the ORA number (1 for ORA-00001, 20001 for
// an application error raised by a routine); what() gives "ORA-00001: text".
class HOSTDB_API Error : public std::runtime_error {
public:
    Error(int code, const QString& text);
    int code() const { return code_; }
    const QString& text() const { return text_; }
    QString message() const;  // "ORA-%05d: text"

private:
    int code_;
    QString text_;
};

// Logical type of a result column, from the declared type of a table column
// or, for an expression, from the values.
enum class ColumnType { Unknown, Integer, Float, Text, Date, Blob };

struct HOSTDB_API ColumnInfo {
    QString name;  // upper case unless the statement quoted an alias
    ColumnType type = ColumnType::Unknown;
    QString declType;  // as written in the schema ("NUMBER(15,2)"), empty for expressions
    int size = 0;  // VARCHAR2 length, NUMBER precision
    int scale = 0;  // NUMBER scale
};

// A database is the file DBFILE plus DBFILE-aux (autonomous tables, attached to
// every connection as "aux"), DBFILE-seq (sequences) and DBFILE.settings.
//
// A new database applies every *.sql of the schema folder in name order, then,
// for a demo database, every *.sql of the demo folder. Folders: the members
// below when set, else the environment variables KARVO_HOSTDB_SCHEMA_DIR and
// KARVO_HOSTDB_DEMO_DIR, else the folders of the source tree.
//
// Autonomous tables: a CREATE TABLE whose line carries the comment
// "-- autonomous" is stored in DBFILE-aux, so that a session can write it while
// another session holds an open write transaction on the main file (audit and
// integration logs written by own connections). Such a table has no foreign
// keys to tables of the main file.
//     CREATE TABLE KARVO.LOG_KARVO ( -- autonomous
struct OpenOptions {
    bool create = true;  // create from the schema files when the file is missing
    bool demo = false;  // also load the demo data into a new database
    QString schemaDir;  // schema scripts of a new database (empty: see above)
    QString demoDir;  // demo scripts of a new database (empty: see above)
};

// The settings file of a database (INI, mode 0600): "roles/KARVO_USER" holds the
// password of the role that SET ROLE enables, written when the database is created
// (from the environment variable KARVO_ROLE_PASSWORD, else a new random one).
HOSTDB_API QString settingsPath(const QString& dbPath);

// How long a statement waits for another session's write lock before it fails
// with ORA-00054, in milliseconds: 10000 unless set; every session, open or
// not, whose database's settings file does not set its own
// (kLockWaitSetting, read when the session opens).
inline constexpr const char* kLockWaitSetting = "hostdb/lock_wait_ms";
HOSTDB_API void setLockWait(int msecs);
// The longest any session of this process held the main file's write lock
// (from the statement that began its write transaction to its commit or
// rollback) since the last call, in whole milliseconds; the next call starts
// from 0.
HOSTDB_API qint64 takeLongestWriteMs();
HOSTDB_API int lockWait();

// How long one statement may run before it fails with ORA-56735, in
// milliseconds (each fetch of a query, and each statement a routine runs, on a
// clock of its own); 0: no limit. A database's
// settings file may set its own (kStatementTimeLimitSetting); else the value
// here (30000 unless set) applies to the sessions opened afterwards.
inline constexpr const char* kStatementTimeLimitSetting = "hostdb/statement_time_limit_ms";
HOSTDB_API void setStatementTimeLimit(int msecs);
HOSTDB_API int statementTimeLimit();

// Splits a script into statements: ';' ends a statement outside blocks; a block
// ends at "END;" or at a line holding only "/".
HOSTDB_API QStringList splitScript(const QString& script);

class Session;

// Test aid: while one lives on this thread, the statement guard lets the
// connections' raw handles attach files (the fault harness keeps its copies
// of the tables in attached files).
class HOSTDB_API GuardsOff {
public:
    GuardsOff();
    ~GuardsOff();
    GuardsOff(const GuardsOff&) = delete;
    GuardsOff& operator=(const GuardsOff&) = delete;
};

// A prepared statement: a query, DML, DDL or a BEGIN ... END; block.
// Parameters are named (":NAME", case-insensitive); positional ":1" is named "1".
class HOSTDB_API Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Distinct parameter names in upper case, in order of first appearance.
    const std::vector<QString>& parameterNames() const;
    // Binds an input value; a null QVariant and the empty string bind Null.
    // QDate/QDateTime bind as dates; unknown names are ignored.
    void bind(const QString& name, const QVariant& value);
    void clearBindings();

    // Runs the statement. For a query, positions before the first row (the first
    // row is fetched already, so its errors come from execute()). A statement
    // used after its session closed fails with ORA-03114.
    void execute();
    bool isQuery() const;
    // Steps to the next row of a query; false past the last row.
    bool next();
    int columnCount() const;
    const ColumnInfo& column(int i) const;
    QVariant value(int i) const;
    // Rows changed by the last DML execute.
    int rowsAffected() const;
    // Value of an OUT or IN OUT parameter after a block ran.
    QVariant outValue(const QString& name) const;

    struct Impl;
    explicit Statement(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

using Params = std::vector<std::pair<QString, QVariant>>;

// Per-session state read and written by stored routines.
struct HOSTDB_API SessionState {
    QVariant company;  // KARVO.PKG_KARVO current company (Null until set)
    QString nlsDateFormat = "DD/MM/YYYY";  // default format of TO_CHAR/TO_DATE on dates
    QString nlsNumericChars = ".,";  // decimal, group
    QString role;  // role enabled by SET ROLE
    std::map<QString, QVariant> vars;  // package variables, by "PKG.NAME"
};

// A connection to the host database file. Several sessions may be open on one
// file; each has its own transaction, temporary tables and state.
class HOSTDB_API Session {
public:
    // Opens (creating when missing, see OpenOptions) a database file.
    static std::unique_ptr<Session> open(const QString& path, const OpenOptions& options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Another session on the same file (as the schema owner until login()).
    std::unique_ptr<Session> openSibling() const;
    const QString& path() const;

    // Acts as the given database user; throws ORA-01017 on a wrong name or password.
    void login(const QString& user, const QString& password);
    QString user() const;  // upper case; the schema owner "KARVO" before any login
    int uid() const;

    std::unique_ptr<Statement> prepare(const QString& sql);
    // Prepare, bind, run; returns the rows changed.
    int execute(const QString& sql, const Params& params = {});
    // First column of the first row, Null when there is none.
    QVariant scalar(const QString& sql, const Params& params = {});

    // Explicit transactions; outside one every statement commits by itself.
    // begin() inside a transaction and commit()/rollback() outside one do nothing.
    // A COMMIT or ROLLBACK statement (or block step) ends the transaction too.
    bool inTransaction() const;
    void begin();
    void commit();
    void rollback();

    SessionState& state();

    // The time limit of this session's statements (see setStatementTimeLimit).
    void setStatementTimeLimit(int msecs);
    int statementTimeLimit() const;
    // How long this session's writes wait for another session's lock (ms):
    // its database's setting, else the process-wide wait.
    int lockWait() const;
    // Ends the statement running on this session with ORA-01013; callable
    // from any thread.
    void cancel();

    // Statements sent on this session since it opened (blocks count once).
    quint64 statementCount() const;

    // Test aids: injected faults. A fault point is every statement sent, every
    // statement a routine runs on the session and every commit (a rollback
    // never fails); a failing statement does not run, a failing commit leaves
    // its transaction open, as a refused commit does.
    quint64 faultPoints() const;  // fault points passed since the session opened
    // The n-th fault point from now (1 = the next) fails with `error`.
    void failStatement(int n, const Error& error);
    // Every fault point from the n-th from now on fails with `error`.
    void failFrom(int n, const Error& error);
    void clearFaults();

    sqlite3* handle() const;

    struct Impl;

private:
    explicit Session(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Creates a database user (salted password hash); returns its uid.
HOSTDB_API int createUser(Session& session, const QString& user, const QString& password);

}  // namespace hostdb
