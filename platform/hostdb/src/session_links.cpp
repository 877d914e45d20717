// Database links: the other side of a link is a second set of the same tables
// and sequences in this file, stored under "LINK@SCHEMA.NAME", so that a
// transaction over both sides commits or rolls back as one.
#include "session_impl.h"

#include "dialect.h"

#include <QRegularExpression>

namespace hostdb {

using namespace detail;

namespace detail {

Error linkNotFound() { return Error(2019, QStringLiteral("connection description for remote database not found")); }

// Compares in upper case, as createLink stores the names. A prepare that fails is read as "no
// KARVO_DBLINK table", because createLink makes that table on demand.
bool linkConfigured(sqlite3* db, const QString& link) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM main.KARVO_DBLINK WHERE NAME = ?1", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;  // no link was ever made
    }
    bindValue(st, 1, link.toUpper());
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

}  // namespace detail

namespace {

// Collects the whole result and finalizes the statement before returning, so callers can run
// CREATE statements on the same connection without a cursor still open on sqlite_master. The query
// must yield two text columns.
std::vector<std::pair<QString, QString>> rows(sqlite3* db, const char* sql) {
    std::vector<std::pair<QString, QString>> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw mapSqliteError(db, SQLITE_ERROR);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    return out;
}

// Every quoted "SCHEMA.NAME" of a CREATE text gets the link's prefix.
QString linkedDdl(const QString& ddl, const QString& link) {
    static const QRegularExpression name(QStringLiteral("\"([A-Z][A-Z0-9_]*)\\.([^\"]+)\""));
    QString out;
    qsizetype at = 0;
    for (auto it = name.globalMatch(ddl); it.hasNext();) {
        const auto m = it.next();
        out += ddl.mid(at, m.capturedStart() - at);
        out += QLatin1Char('"') + dialect::linkedName(link, m.captured(1) + u'.' + m.captured(2)) + QLatin1Char('"');
        at = m.capturedEnd();
    }
    // The text after the last match; with no match at all this is the whole ddl, unchanged.
    return out + ddl.mid(at);
}

}  // namespace

// The sequence code calls this too, to tell an unknown link (2019) from an unknown sequence
// (2289).
void Session::Impl::checkLink(const QString& link) const {
    if (!linkConfigured(db, link)) throw linkNotFound();
}

// Copies the definitions of the local tables and indexes under the link's prefix, not their rows,
// then records the link, and last gives it sequences of its own.
void Session::Impl::createLink(const QString& name) {
    const QString link = name.toUpper();
    // '@' parts the link from the rest of a stored name, and a double quote would end the quoted
    // identifier that the name is put into below.
    if (link.contains(QLatin1Char('@')) || link.contains(QLatin1Char('"'))) throw Error(911, QStringLiteral("invalid character"));
    exec(db, "CREATE TABLE IF NOT EXISTS main.KARVO_DBLINK (NAME TEXT PRIMARY KEY)");
    if (linkConfigured(db, link)) throw Error(2011, QStringLiteral("duplicate database link name"));
    const QString savepoint = QStringLiteral("KARVO_LINK");
    // A savepoint works inside an open transaction as well as outside one, where it starts its
    // own. Table copies, index copies and the link's row thus appear together or not at all.
    exec(db, QStringLiteral("SAVEPOINT ") + savepoint);
    try {
        // The dot leaves out bookkeeping tables such as KARVO_DBLINK. The '@' test leaves out the
        // copies of other links, so a second link copies the local tables and not the first link's
        // set.
        const auto tables = rows(db,
                                 "SELECT name, sql FROM main.sqlite_master WHERE type = 'table' AND sql IS NOT NULL "
                                 "AND name LIKE '%.%' AND name NOT LIKE '%@%' ORDER BY name");
        for (const auto& [table, ddl] : tables) {
            exec(db, linkedDdl(ddl, link));
            createColumnChecks(db, QStringLiteral("main"), dialect::linkedName(link, table));
        }
        // Splits an index text into its head, an optional quote, the name and the ON part. The
        // name needs the prefix as well, since SQLite index names are unique within a database
        // file, and linkedDdl would miss a name without quotes or a dot.
        static const QRegularExpression index(QStringLiteral("^(CREATE (?:UNIQUE )?INDEX )(\"?)([^\" ]+)\\2( ON .*)$"),
                                              QRegularExpression::DotMatchesEverythingOption);
        const auto indexes = rows(db,
                                  "SELECT i.name, i.sql FROM main.sqlite_master i WHERE i.type = 'index' "
                                  "AND i.sql IS NOT NULL AND i.tbl_name LIKE '%.%' AND i.tbl_name NOT LIKE '%@%'");
        for (const auto& [n, ddl] : indexes) {
            const auto m = index.match(ddl);
            if (!m.hasMatch()) continue;
            exec(db, m.captured(1) + QLatin1Char('"') + dialect::linkedName(link, m.captured(3)) + QLatin1Char('"') +
                         linkedDdl(m.captured(4), link));
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO main.KARVO_DBLINK (NAME) VALUES (?1)", -1, &st, nullptr);
        // Written after the copies, so that linkConfigured finds the link only once its tables are
        // there.
        bindValue(st, 1, link);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw mapSqliteError(db, rc);
        exec(db, QStringLiteral("RELEASE ") + savepoint);
    } catch (...) {
        // ROLLBACK TO undoes the work but keeps the savepoint open; the RELEASE after it is what
        // removes it, and what ends the transaction if the savepoint had started one.
        exec(db, QStringLiteral("ROLLBACK TO ") + savepoint);
        exec(db, QStringLiteral("RELEASE ") + savepoint);
        throw;
    }
    // The link's own sequences, at the values the local ones have now.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(seqDb,
                       "INSERT OR IGNORE INTO SEQUENCES (NAME, NEXT, INCREMENT) SELECT ?1 || '@' || NAME, NEXT, INCREMENT "
                       "FROM SEQUENCES WHERE NAME NOT LIKE '%@%'",
                       -1, &st, nullptr);
    bindValue(st, 1, link);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw mapSqliteError(seqDb, rc);
}

}  // namespace hostdb
