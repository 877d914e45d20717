#pragma once
// Oracle dialect -> SQLite: the tokenizer-based translator and the Oracle
// functions registered on every connection. Internal to libkarvo_hostdb.

#include "hostdb/hostdb.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

struct sqlite3;

namespace hostdb::dialect {

enum class Kind {
    Query,          // SELECT / WITH: returns rows
    Dml,            // INSERT, UPDATE, DELETE, MERGE
    Ddl,            // CREATE TABLE / INDEX / VIEW, DROP, ALTER, COMMENT (sql may be empty: ignored)
    CreateSequence, // sequence: name, start, increment
    DropSequence,
    CreateTempTable,// GLOBAL TEMPORARY TABLE: sql is the CREATE TEMP TABLE text for each connection
    Block,          // BEGIN ... END;
    Commit,
    Rollback,
    LockTable,      // LOCK TABLE name IN mode MODE [NOWAIT]
    SetRole,        // SET ROLE role IDENTIFIED BY password
};

// An argument of a routine call in a block.
struct Arg {
    bool isParam = false;    // a bare :NAME (may be OUT)
    QString param;           // upper case name when isParam
    QString exprSql;         // otherwise: SQLite expression, evaluated as "SELECT <exprSql>"
    std::vector<QString> exprParams;  // parameter names of exprSql, by ?N position (1-based index = position+1)
};

// One step of a block.
struct BlockStep {
    enum Type { Call, Assign, Commit, Rollback, Null } type = Call;
    QString routine;         // Call/Assign: full name, upper case
    std::vector<Arg> args;
    QString target;          // Assign: ":TARGET := routine(args)" (or expression in args[0] when routine is empty)
};

struct Translation {
    Kind kind = Kind::Query;
    QString sql;                      // SQLite text, parameters written as ?1, ?2, ...
    std::vector<QString> params;      // ?N is params[N-1]: upper case Oracle names
    std::vector<BlockStep> steps;     // Block
    QString object;                   // sequence / locked table / role, upper case "SCHEMA.NAME"
    qint64 start = 1, increment = 1;  // CreateSequence
    QString secret;                   // SetRole password (never logged)
};

// Translates one statement (a trailing ';' outside a block is dropped).
// Results are cached per text. Throws hostdb::Error on bad input, e.g.
// ORA-01756 for an unterminated literal, ORA-00900 for an unknown statement.
std::shared_ptr<const Translation> translate(const QString& oracleSql);

// Splits a script (schema files, karvo-sql's standard input) into statements:
// ';' ends a statement outside blocks; a block ends at "END;" or a line
// holding only "/". Comments and literals are respected.
QStringList splitScript(const QString& script);

// Schemas known to the host database (KARVO, KARVO_PEC, ...).
bool isSchema(const QString& upperName);
// The name under which SCHEMA.NAME is stored: "SCHEMA.NAME" (quoted in SQL).
QString storedName(const QString& schema, const QString& name);

// Registers the Oracle functions (NVL, DECODE, TRUNC, ROUND, TO_CHAR, TO_DATE,
// ADD_MONTHS, INITCAP, LPAD, RPAD, UPPER, LOWER, SUBSTR, INSTR, LIKE, ...)
// and the operator helpers the translator emits (ora_add, ora_sub,
// ora_concat) on one connection. `state` gives the session's NLS settings.
void registerOracleFunctions(sqlite3* db, SessionState* state);

}  // namespace hostdb::dialect

namespace hostdb::values {
// Dates are stored as text "YYYY-MM-DD HH:MM:SS" so that they sort and compare.
QString dateToText(const QDateTime& dt);
bool isDateText(const QString& s);
QDateTime textToDate(const QString& s);
}  // namespace hostdb::values
