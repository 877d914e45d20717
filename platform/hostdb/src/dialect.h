#pragma once
// Oracle dialect -> SQLite: the tokenizer-based translator and the Oracle
// functions registered on every connection. Internal to libkarvo_hostdb.

#include "hostdb/hostdb.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

struct sqlite3;

namespace hostdb::dialect {

enum class Kind {
    Query,  // SELECT / WITH: returns rows
    Dml,  // INSERT, UPDATE, DELETE, MERGE
    Ddl,  // CREATE TABLE / INDEX / VIEW, DROP, ALTER, COMMENT (sql may be empty: ignored)
    CreateSequence,  // sequence: name, start, increment
    DropSequence,
    CreateTempTable,  // GLOBAL TEMPORARY TABLE: sql is the CREATE TEMP TABLE text for each connection
    Block,  // BEGIN ... END;
    Commit,
    Rollback,
    LockTable,  // LOCK TABLE name IN mode MODE [NOWAIT]
    SetRole,  // SET ROLE role IDENTIFIED BY password
    CreateLink,  // CREATE [PUBLIC] DATABASE LINK name ...: object is the link's name
};

// Objects over a database link (name@LINK) are stored and called under
// "LINK@NAME": the link's tables and sequences are a second set inside the
// same file, so that one transaction holds both sides.
HOSTDB_API QString linkedName(const QString& link, const QString& name);
// Splits "LINK@NAME"; `link` is empty for a local name.
HOSTDB_API QString unlinkedName(const QString& name, QString* link = nullptr);

// An argument of a routine call in a block.
struct Arg {
    bool isParam = false;  // a bare :NAME (may be OUT)
    QString param;  // upper case name when isParam
    QString exprSql;  // otherwise: SQLite expression, evaluated as "SELECT <exprSql>"
    std::vector<QString> exprParams;  // parameter names of exprSql, by ?N position (1-based index = position+1)
};

// One step of a block.
struct BlockStep {
    enum Type { Call, Assign, Commit, Rollback, Null } type = Call;
    QString routine;  // Call/Assign: full name, upper case
    std::vector<Arg> args;
    QString target;  // Assign: ":TARGET := routine(args)" (or expression in args[0] when routine is empty)
};

struct Translation {
    Kind kind = Kind::Query;
    QString sql;  // SQLite text, parameters written as ?1, ?2, ...
    std::vector<QString> params;  // ?N is params[N-1]: upper case Oracle names
    std::vector<BlockStep> steps;  // Block
    QString object;  // sequence / locked table / role, upper case "SCHEMA.NAME"
    qint64 start = 1, increment = 1;  // CreateSequence
    QString secret;  // SetRole password (never logged)
    bool replace = false;  // CREATE OR REPLACE VIEW: drop view `object` first (DROP VIEW IF EXISTS)
    bool deleteOnCommit = false;  // CreateTempTable: ON COMMIT DELETE ROWS (rows go at every commit)
    bool nowait = false;  // LockTable: NOWAIT
};
// Ddl: `object` is the stored name of the created or dropped object when the
// statement names one. `sql` may hold several statements separated by "; "
// (ALTER TABLE ... ADD (a, b)): run it with sqlite3_exec.
// Block: `params` lists every parameter name of the block (targets, bare
// arguments, names inside argument expressions) in order of appearance;
// BlockStep::target is the upper-case name without the colon.

// Translates one statement (a trailing ';' outside a block is dropped).
// Results are cached per text (SET ROLE is not cached); a routine registered
// after a text was translated is not seen by that text's cached translation
// (routines register at start-up). Throws hostdb::Error
// on bad input, e.g. ORA-01756 for an unterminated literal; a statement it
// does not know passes through with the usual rewriting (kind Dml) and
// SQLite reports what it makes of it.
HOSTDB_API std::shared_ptr<const Translation> translate(const QString& oracleSql);

// Splits a script (schema files, karvo-sql's standard input) into statements:
// ';' ends a statement outside blocks; a block ends at "END;" or a line
// holding only "/". Comments and literals are respected.
HOSTDB_API QStringList splitScript(const QString& script);

// Nesting of parentheses, CASE and signs that a statement may use; deeper
// statements (and those SQLite itself cannot parse for depth) fail with
// nestingTooDeep() instead of exhausting the stack.
constexpr int kMaxNesting = 250;
Error nestingTooDeep();

// Schemas known to the host database (KARVO, KARVO_PEC, ...).
HOSTDB_API bool isSchema(const QString& upperName);
// The name under which SCHEMA.NAME is stored: "SCHEMA.NAME" (quoted in SQL).
HOSTDB_API QString storedName(const QString& schema, const QString& name);

// Registers the Oracle functions (NVL, DECODE, TRUNC, ROUND, TO_CHAR, TO_DATE,
// ADD_MONTHS, INITCAP, LPAD, RPAD, UPPER, LOWER, SUBSTR, INSTR, LIKE, ...)
// and the operator helpers the translator emits (ora_add, ora_sub,
// ora_concat, ora_mul, ora_div, karvo_sysdate) on one connection. `state`
// gives the session's NLS settings and must outlive the connection.
//
// Errors: a function fails with sqlite3_result_error and a message
// "ORA-NNNNN: text" (e.g. "ORA-01722: invalid number"); the session reads the
// code back from sqlite3_errmsg. A call with the wrong number of arguments
// fails in SQLite itself ("wrong number of arguments to function X()").
HOSTDB_API void registerOracleFunctions(sqlite3* db, SessionState* state);

}  // namespace hostdb::dialect

namespace hostdb::values {
// Dates are stored as text "YYYY-MM-DD HH:MM:SS" so that they sort and compare.
HOSTDB_API QString dateToText(const QDateTime& dt);
HOSTDB_API bool isDateText(const QString& s);
// The same, straight from the UTF-8 bytes of a column.
bool isDateText(const char* p, int bytes);
QDateTime textToDate(const char* p, int bytes);
HOSTDB_API QDateTime textToDate(const QString& s);  // invalid QDateTime when !isDateText
}  // namespace hostdb::values
