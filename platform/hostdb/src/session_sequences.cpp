// Sequences: a table in DBFILE-seq, reached through the session's own
// autocommit connection, so that NEXTVAL is never rolled back and never waits
// on the session's transaction.
#include "session_impl.h"

namespace hostdb {

using namespace detail;

namespace {

// Unqualified sequence names belong to the schema owner.
QString sequenceKey(const QString& name) {
    // Trims and folds case, so " s_id " gives KARVO.S_ID and "app.s_id" gives APP.S_ID. The same
    // key serves the table and the currval map.
    const QString n = name.trimmed().toUpper();
    return n.contains(QLatin1Char('.')) ? n : QStringLiteral("KARVO.") + n;
}

Error noSequence() { return Error(2289, QStringLiteral("sequence does not exist")); }

bool sequenceExists(sqlite3* db, const QString& key) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM SEQUENCES WHERE NAME = ?1", -1, &st, nullptr);
    bindValue(st, 1, key);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

}  // namespace

// Takes and advances the number in one UPDATE, so two sessions cannot get the same one. RETURNING
// sees the row after the change, hence the subtraction: NEXT 10 with INCREMENT 5 stores 15 and
// returns 10.
qint64 Session::Impl::nextval(const QString& name) {
    const QString key = sequenceKey(name);
    sqlite3_stmt* st = nextvalStmt.get(
        seqDb, "UPDATE SEQUENCES SET NEXT = NEXT + INCREMENT WHERE NAME = ?1 RETURNING NEXT - INCREMENT");
    bindValue(st, 1, key);
    int rc = sqlite3_step(st);
    const bool found = rc == SQLITE_ROW;
    // Read before the statement is stepped on, as column values do not outlive the next step. The
    // loop below then runs it to its end, which completes the autocommit.
    const qint64 value = found ? sqlite3_column_int64(st, 0) : 0;
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        Error e = mapSqliteError(seqDb, rc);
        // The statement is kept for later calls, so it is reset on failure too, once the error has
        // been taken from the connection.
        sqlite3_reset(st);
        throw e;
    }
    sqlite3_reset(st);
    if (!found) {
        // No row was updated. A linked name whose link is not configured reports the link;
        // otherwise the sequence itself is reported missing.
        QString link;
        dialect::unlinkedName(key, &link);
        if (!link.isEmpty()) checkLink(link);
        throw noSequence();
    }
    currval[key] = value;
    return value;
}

// Never advances the sequence. The table is asked only when this session has no value yet, to
// choose between "no such sequence" and "not yet defined in this session".
qint64 Session::Impl::currvalOf(const QString& name) const {
    const QString key = sequenceKey(name);
    if (auto it = currval.find(key); it != currval.end()) return it->second;
    if (!sequenceExists(seqDb, key)) {
        QString link;
        dialect::unlinkedName(key, &link);
        if (!link.isEmpty()) checkLink(link);
        throw noSequence();
    }
    throw Error(8002,
                QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(name.trimmed().toUpper()));
}

void Session::Impl::createSequence(const QString& name, qint64 start, qint64 increment) {
    // With zero, nextval would hand out the same number for ever.
    if (increment == 0) throw Error(4002, QStringLiteral("INCREMENT must be a non-zero integer"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(seqDb, "INSERT INTO SEQUENCES (NAME, NEXT, INCREMENT) VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    bindValue(st, 1, sequenceKey(name));
    // NEXT holds the number to be given out next, so the first nextval returns start itself.
    bindValue(st, 2, start);
    bindValue(st, 3, increment);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return;
    // The low byte is the primary result code, so extended codes such as the one for a primary key
    // conflict count as a duplicate name as well.
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw Error(955, QStringLiteral("name is already used by an existing object"));
    throw mapSqliteError(seqDb, rc);
}

void Session::Impl::dropSequence(const QString& name) {
    const QString key = sequenceKey(name);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(seqDb, "DELETE FROM SEQUENCES WHERE NAME = ?1", -1, &st, nullptr);
    bindValue(st, 1, key);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw mapSqliteError(seqDb, rc);
    // Deleting a name that is not there succeeds in SQLite, so the row count is what reveals it.
    if (sqlite3_changes(seqDb) == 0) throw noSequence();
    // Without this, a sequence created again under the name would show the old CURRVAL before its
    // first NEXTVAL.
    currval.erase(key);
}

}  // namespace hostdb
