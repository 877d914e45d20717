// Statements: binding, running by kind, rows and typed columns.
#include "session_impl.h"
#include "session_scan.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace hostdb {

using namespace detail;
using dialect::Kind;

Statement::Statement(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Statement::~Statement() = default;

// Leaves the session's reading list before the statement goes, or the list would keep a pointer to
// a destroyed object.
Statement::Impl::~Impl() {
    stopReading();
    sqlite3_finalize(stmt);
}

// Enters this query in the session's list of those with rows still to read. The inReading flag
// keeps it from being entered twice.
void Statement::Impl::startReading() {
    if (!conn->owner || inReading) return;
    conn->owner->reading.push_back(this);
    inReading = true;
}

void Statement::Impl::stopReading() {
    if (!inReading) return;
    inReading = false;
    // Without an owner there is no list left to leave; clearing the flag is enough.
    if (!conn->owner) return;
    auto& r = conn->owner->reading;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Copies the current row into values of its own, which stay valid after the statement is stepped
// or reset.
std::vector<QVariant> Statement::Impl::stmtRow() const {
    std::vector<QVariant> row(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) row[i] = stmtValue(int(i));
    return row;
}

// Reads the rest of a running query into memory and lets go of the SQLite statement, while next()
// carries on from parkedRows. A reader on row 2 of 5 keeps row 2 in row and finds 3 to 5 parked.
// Call it only while the query is under way: after its end the statement is reset, and a step
// would start it over.
void Statement::Impl::park() {
    stopReading();
    std::deque<std::vector<QVariant>> rest;
    if (onRow) row = stmtRow();
    // runQuery has fetched this row but next() has not handed it out yet, so it becomes the first
    // parked one.
    if (pendingRow) rest.push_back(stmtRow());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!unknownColumns.empty()) learnTypes();
        rest.push_back(stmtRow());
    }
    // A row that cannot be read fails when the reader gets to it, not the
    // statement that made the query let go.
    if (rc != SQLITE_DONE) parkedError = mapSqliteError(conn->db, rc, tr->kind, tr->sql);
    sqlite3_reset(stmt);
    parkedRows = std::move(rest);
    parked = true;
}

// Drops whatever an earlier run left behind, parked or not. The reset is also what lets runQuery
// bind again, since SQLite refuses to bind to a statement in the middle of its rows.
void Statement::Impl::resetQuery() {
    stopReading();
    parked = false;
    parkedRows.clear();
    parkedError.reset();
    sqlite3_reset(stmt);
}

// The way from a statement to its session; it throws 3114 once the connection has no owner, so
// callers need no null check.
Session::Impl& Statement::Impl::session() const {
    if (!conn->owner) throw Error(3114, QStringLiteral("not connected to ORACLE"));
    return *conn->owner;
}

// Takes the name with or without its leading colon and in any case: ":Id" finds ID. Returns -1
// when there is no such parameter.
int Statement::Impl::indexOf(const QString& name) const {
    QStringView n(name);
    if (n.startsWith(u':')) n = n.mid(1);
    for (size_t i = 0; i < names.size(); ++i)
        if (n.compare(names[i], Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void Statement::Impl::prepareColumns() {
    const int n = sqlite3_column_count(stmt);
    columns.assign(size_t(n), ColumnInfo{});
    dateColumn.assign(size_t(n), 0);
    exprColumn.assign(size_t(n), 0);
    unknownColumns.clear();
    textCache.assign(size_t(n), TextColumn{});
    for (int i = 0; i < n; ++i) {
        ColumnInfo& c = columns[size_t(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        // A quoted alias keeps its case; everything else reads as Oracle shows it.
        if (!tr->sql.contains(QLatin1Char('"') + c.name + QLatin1Char('"'))) c.name = c.name.toUpper();
        // SQLite gives a declared type only for a result that is directly a table column.
        // Expressions have none; they are marked so that a date among them can be told by its
        // form.
        if (const char* decl = sqlite3_column_decltype(stmt, i)) {
            parseDeclType(QString::fromUtf8(decl), c);
            dateColumn[size_t(i)] = c.type == ColumnType::Date;
        } else {
            exprColumn[size_t(i)] = 1;
        }
        // These wait for learnTypes, which settles each at its first value that is not null.
        if (c.type == ColumnType::Unknown) unknownColumns.push_back(i);
    }
}

// Sets types from the storage classes of the current row, so the statement must stand on one. The
// list shrinks in place: with columns 0, 2 and 5 unknown and only 2 null in this row, just 2
// remains for the next row.
void Statement::Impl::learnTypes() {
    size_t kept = 0;
    for (const int i : unknownColumns) {
        ColumnInfo& c = columns[size_t(i)];
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            c.type = ColumnType::Integer;
            break;
        case SQLITE_FLOAT:
            c.type = ColumnType::Float;
            break;
        case SQLITE_BLOB:
            c.type = ColumnType::Blob;
            break;
        case SQLITE_TEXT: {
            const int bytes = sqlite3_column_bytes(stmt, i);
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            // 19 bytes is the length of YYYY-MM-DD HH:MM:SS. Only expressions are judged by form;
            // a table column whose declared type said nothing becomes Text even if its content
            // looks like a date.
            const bool date = exprColumn[size_t(i)] && bytes == 19 && values::isDateText(QString::fromUtf8(p, bytes));
            c.type = date ? ColumnType::Date : ColumnType::Text;
            break;
        }
        default:
            unknownColumns[kept++] = i;  // Null: still unknown
            continue;
        }
    }
    unknownColumns.resize(kept);
}

// Binds by position: the name at i goes to SQLite parameter i + 1. When params is the names list
// itself, i is already the index of the value. Any other list is looked up by name, so with names
// A, B and params B, values[1] goes to parameter 1. A name not found is bound as an empty
// QVariant.
void Statement::Impl::bindAll(sqlite3_stmt* s, const std::vector<QString>& params) const {
    for (size_t i = 0; i < params.size(); ++i) {
        const int idx = &params == &names ? int(i) : indexOf(params[i]);
        bindValue(s, int(i) + 1, idx >= 0 ? values[size_t(idx)] : QVariant());
    }
}

void Statement::Impl::step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        onRow = true;
        if (!unknownColumns.empty()) learnTypes();
        return;
    }
    onRow = false;
    done = true;
    // At the end or on an error nothing is left to read, so the query no longer has to be parked.
    stopReading();
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt);
        return;
    }
    Error e = mapSqliteError(conn->db, rc, tr->kind, tr->sql);
    sqlite3_reset(stmt);
    // SQLite can roll a transaction back by itself on some errors, so the session's idea of it is
    // brought in line before the error goes out.
    session().syncTransactionState();
    throw e;
}

// Fetches the first row ahead, so that an error in the query comes out of execute() and column
// types can be learnt at once. pendingRow tells next() to hand this row out without another step.
// A query without rows never enters the reading list.
void Statement::Impl::runQuery() {
    bindAll(stmt, names);
    pendingRow = onRow = done = false;
    step();
    pendingRow = onRow;
    onRow = false;
    if (!done) startReading();
}

void Statement::Impl::runDml() {
    sqlite3_reset(stmt);
    bindAll(stmt, names);
    int rc;
    // Rows that the statement returns are passed over; it has to be stepped to its end to
    // complete.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // The transaction reads from a snapshot older than another connection's commit, and SQLite
    // will not let it write from there; waiting does not help. If the session can give the
    // snapshot up, the statement runs once more. If not, rc still holds the code and is raised
    // below.
    if (rc == SQLITE_BUSY_SNAPSHOT) {
        sqlite3_reset(stmt);
        if (session().releaseSnapshot())
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
    }
    if (rc != SQLITE_DONE) {
        Error e = mapSqliteError(conn->db, rc, tr->kind, tr->sql);
        sqlite3_reset(stmt);
        session().syncTransactionState();
        throw e;
    }
    // Taken before any other statement on this connection can replace the count.
    changes = sqlite3_changes(conn->db);
    sqlite3_reset(stmt);
    if (setsSavepoint) session().userSavepoint = true;
}

namespace {

// The line of the CREATE TABLE carries "-- autonomous": the table lives in aux.
bool markedAutonomous(const QString& oracleSql) {
    // The first line with CREATE TABLE in front of a "--" decides, whatever comes later. Case and
    // extra blanks do not matter: "create  table T ( -- Autonomous" is marked. Lines that are only
    // a comment have no code before the dashes and are passed over.
    for (const QString& line : oracleSql.split(QLatin1Char('\n'))) {
        const qsizetype dash = line.indexOf(QLatin1String("--"));
        if (dash < 0) continue;
        const QString code = line.left(dash).simplified().toUpper();
        if (!code.contains(QLatin1String("CREATE TABLE"))) continue;
        return line.mid(dash + 2).trimmed().compare(QLatin1String("autonomous"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

// "DROP TABLE [IF EXISTS] name" -> name
QString droppedTable(const QString& sql) {
    // A text the scanner cannot read has no tokens, so like any other statement it gives an empty
    // name.
    SqlScanner sc(sql);
    if (!sc.next().is("DROP") || !sc.next().is("TABLE")) return {};
    SqlToken t = sc.next();
    if (t.is("IF")) {
        sc.next();
        t = sc.next();
    }
    return t.isName() ? t.text : QString();
}

}  // namespace

// Puts new tables and indexes into the right database file, runs the text statement by statement,
// then brings the column checks and the list of temporary tables up to date.
void Statement::Impl::runDdl() {
    QString sql = tr->sql;
    if (sql.trimmed().isEmpty()) return;
    Session::Impl& s = session();
    bool tableChanged = sql.startsWith(QLatin1String("ALTER TABLE"));
    {
        SqlToken name;
        SqlScanner sc(sql);
        if (const qsizetype at = createdName(sc, "TABLE", name); at >= 0) {
            tableChanged = true;
            // The marker is looked for in the Oracle text, but the offset belongs to the
            // translated one: CREATE TABLE "KARVO.LOG" turns into CREATE TABLE aux."KARVO.LOG".
            if (markedAutonomous(oracleSql)) sql.insert(at, QStringLiteral("aux."));
        } else {
            // An index belongs to the file of its table.
            SqlScanner si(sql);
            const qsizetype at2 = createdName(si, "INDEX", name);
            // createdName leaves the scanner just behind the index name, so ON and the table come
            // next. SQLite takes the schema on the index name, not on the table.
            if (at2 >= 0 && si.next().is("ON")) {
                const SqlToken table = si.next();
                if (table.isName() && s.schemaOfTable(table.text) == u"aux") sql.insert(at2, QStringLiteral("aux."));
            }
        }
    }
    // SQLite has no CREATE OR REPLACE VIEW, so the old view goes first.
    if (tr->replace && !tr->object.isEmpty())
        exec(conn->db, QStringLiteral("DROP VIEW IF EXISTS ") + dialect::quoteName(tr->object));
    const QByteArray text = sql.toUtf8();
    const char* p = text.constData();
    const char* end = p + text.size();
    // sqlite3_prepare_v2 compiles one statement and sets tail to the text after it, so a
    // translation of several statements takes several rounds. For blanks or a comment it succeeds
    // with a null st, which is then not stepped.
    while (p < end) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(conn->db, p, int(end - p), &st, &tail);
        if (rc == SQLITE_OK && st) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            // Folded into OK so that the one test below catches a failed prepare and a failed step
            // alike.
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            Error e = mapSqliteError(conn->db, rc, Kind::Ddl, sql);
            sqlite3_finalize(st);
            throw e;
        }
        sqlite3_finalize(st);
        // Ends the loop when nothing was consumed; otherwise it would go round on the same text.
        if (!tail || tail == p) break;
        p = tail;
    }
    // Only now does the table exist in its final form, and schemaOfTable can say which file it is
    // in.
    if (tableChanged && !tr->object.isEmpty()) {
        const QString schema = s.schemaOfTable(tr->object);
        if (!schema.isEmpty()) createColumnChecks(conn->db, schema, tr->object);
    }
    // A dropped table must leave the list of temporary tables, or its name would stay registered
    // there. If the DELETE cannot be prepared, this step is passed over.
    if (const QString dropped = droppedTable(sql); !dropped.isEmpty()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(conn->db, "DELETE FROM main.KARVO_TEMP_TABLES WHERE NAME = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            const QByteArray n = dropped.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
    }
}

const std::vector<QString>& Statement::parameterNames() const { return impl_->names; }

// A name the statement does not have is ignored without an error. Values stay for later runs until
// they are bound anew or cleared.
void Statement::bind(const QString& name, const QVariant& value) {
    const int idx = impl_->indexOf(name);
    if (idx >= 0) impl_->values[size_t(idx)] = value;
}

void Statement::clearBindings() {
    for (auto& v : impl_->values) v = QVariant();
}

void Statement::execute() {
    Impl& d = *impl_;
    Session::Impl& s = d.session();
    // Cleared before anything can throw, so a failed run does not show the row count or out values
    // of the one before.
    d.onRow = d.pendingRow = false;
    d.done = true;
    d.changes = 0;
    d.outs.clear();
    const RunScope running(*d.conn);
    s.countStatement();
    const auto& tr = *d.tr;
    // Its own last rows first, so that they are not read for nothing.
    if (tr.kind == Kind::Query) d.resetQuery();
    if (tr.kind != Kind::Commit && tr.kind != Kind::Rollback) s.readCommitted(tr.kind == Kind::Query);
    switch (tr.kind) {
    case Kind::Query:
        d.runQuery();
        break;
    case Kind::Dml:
        d.runDml();
        break;
    case Kind::Ddl:
        d.runDdl();
        break;
    case Kind::CreateSequence:
        s.createSequence(tr.object, tr.start, tr.increment);
        break;
    case Kind::DropSequence:
        s.dropSequence(tr.object);
        break;
    case Kind::CreateTempTable:
        s.createTempTable(tr);
        break;
    case Kind::Block:
        d.runBlock();
        break;
    case Kind::Commit:
        s.commit();  // the statement was its fault point
        break;
    case Kind::Rollback:
        s.self->rollback();
        break;
    case Kind::LockTable:
        // A qualified name is split at its first dot, so APP.T goes through storedName as APP and
        // T. A name without a dot is passed on as it is.
        s.lockTable(
            tr.object.contains(QLatin1Char('.'))
                ? dialect::storedName(tr.object.section(QLatin1Char('.'), 0, 0), tr.object.section(QLatin1Char('.'), 1))
                : tr.object,
            tr.nowait);
        break;
    case Kind::SetRole:
        s.setRole(tr.object, tr.secret);
        break;
    case Kind::CreateLink:
        s.createLink(tr.object);
        break;
    }
    // Reached only when the run did not throw; until the first such run next() returns false.
    d.executed = true;
    // Outside a transaction the statement committed by itself.
    if (!s.deleteOnCommit.empty() && s.routineDepth == 0 && tr.kind != Kind::Query && sqlite3_get_autocommit(s.db))
        s.clearTempRows();
}

// Needs at least 17 readable bytes; stmtValue calls it with exactly 19. The separators are checked
// first, so that ordinary text is turned away cheaply. An invalid result tells the caller to treat
// the value as text.
QVariant Statement::Impl::dateValue(const char* p, int bytes) const {
    if (p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':') return {};
    if (!dateCache) dateCache = std::make_unique<std::array<DateSlot, 64>>();
    unsigned h = 0;
    for (int k = 0; k < bytes; ++k) h = h * 31 + static_cast<unsigned char>(p[k]);
    // Each text has one possible slot, and a newer text simply replaces the one there. The full
    // comparison below is what decides a hit, as different texts can share a slot.
    DateSlot& slot = (*dateCache)[h % dateCache->size()];
    if (slot.value.isValid() && std::memcmp(slot.text, p, sizeof slot.text) == 0) return QVariant(slot.value);
    const QDateTime dt = values::textToDate(p, bytes);
    // Texts that fail to parse are not cached, so a slot with a valid value always holds a real
    // date.
    if (!dt.isValid()) return {};
    std::memcpy(slot.text, p, sizeof slot.text);
    slot.value = dt;
    return QVariant(dt);
}

bool Statement::isQuery() const { return impl_->tr->kind == Kind::Query; }

bool Statement::next() {
    Impl& d = *impl_;
    if (!d.executed || d.tr->kind != Kind::Query) return false;
    // Comes before the parked rows, so even rows already in memory are refused once the session is
    // gone.
    if (!d.conn->owner) {
        d.onRow = d.pendingRow = false;
        throw Error(3114, QStringLiteral("not connected to ORACLE"));
    }
    // Must come before the pendingRow test: park() has already moved the pending row to the front
    // of parkedRows, and the statement itself is reset.
    if (d.parked) {
        d.pendingRow = false;
        d.onRow = !d.parkedRows.empty();
        if (!d.onRow) {
            d.done = true;
            // The reading error that park() kept is raised after the last good row, and only once;
            // a further call just returns false.
            if (d.parkedError) throw *std::exchange(d.parkedError, std::nullopt);
            return false;
        }
        d.row = std::move(d.parkedRows.front());
        d.parkedRows.pop_front();
        return true;
    }
    if (d.pendingRow) {
        d.pendingRow = false;
        d.onRow = true;
        return true;
    }
    // The statement was reset at its end, so another step would run the query from the beginning.
    if (d.done) {
        d.onRow = false;
        return false;
    }
    const RunScope running(*d.conn);
    d.step();
    return d.onRow;
}

int Statement::columnCount() const { return int(impl_->columns.size()); }

// An index out of range gets a shared empty ColumnInfo, so the returned reference is valid in
// every case.
const ColumnInfo& Statement::column(int i) const {
    static const ColumnInfo none;
    return i >= 0 && size_t(i) < impl_->columns.size() ? impl_->columns[size_t(i)] : none;
}

// Gives an empty QVariant when there is no current row or no such column. Once parked, the row
// comes from the copy, since the statement no longer stands on it.
QVariant Statement::value(int i) const {
    const Impl& d = *impl_;
    if (!d.onRow || i < 0 || size_t(i) >= d.columns.size()) return {};
    if (d.parked) return size_t(i) < d.row.size() ? d.row[size_t(i)] : QVariant();
    return d.stmtValue(i);
}

QVariant Statement::Impl::stmtValue(int i) const {
    const Impl& d = *this;
    // One call into the statement a value: the value is read without taking
    // the connection's lock again, as only this session's thread uses it.
    sqlite3_value* v = sqlite3_column_value(d.stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int bytes = sqlite3_value_bytes(v);
        // Only date columns and expressions are tried as dates; a column declared as text keeps
        // its text even when it looks like one. Whatever does not parse falls through to
        // textValue.
        if (bytes == 19 && (d.dateColumn[size_t(i)] || d.exprColumn[size_t(i)]))
            if (QVariant date = d.dateValue(p, bytes); date.isValid()) return date;
        return d.textValue(i, p, bytes);
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        // This constructor copies the bytes, which SQLite may free at the next step.
        return QVariant(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
        return {};
    }
}

namespace {

// A short text's hash: eight bytes at a time.
quint32 shortTextHash(const char* p, int bytes) {
    // The length goes into the start value, so a short tail padded with zeros differs from a text
    // that really ends in zero bytes. A text of 13 bytes takes one round of 8 and a tail of 5.
    quint64 h = quint64(bytes) * 0x9E3779B97F4A7C15ull;
    int k = 0;
    for (; k + 8 <= bytes; k += 8) {
        quint64 w;
        std::memcpy(&w, p + k, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (k < bytes) {
        quint64 w = 0;
        std::memcpy(&w, p + k, size_t(bytes - k));
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    }
    // Every byte reaches the low bits that pick the slot.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return quint32(h);
}

}  // namespace

// Keeps texts already converted, per column, so a repeated one shares its QString instead of being
// decoded again. The table uses open addressing: a text sits at its hash's slot or in the next
// free one after it.
QVariant Statement::Impl::textValue(int column, const char* p, int bytes) const {
    if (bytes > kCachedText) return QVariant(QString::fromUtf8(p, bytes));
    if (size_t(column) >= textCache.size()) textCache.resize(columns.size());
    if (size_t(column) >= textCache.size()) return QVariant(QString::fromUtf8(p, bytes));
    TextColumn& c = textCache[size_t(column)];
    if (c.off) return QVariant(QString::fromUtf8(p, bytes));
    const quint32 h = shortTextHash(p, bytes);
    // The size starts at 64 and only doubles, because the mask needs a power of two.
    if (c.table.empty()) c.table.resize(64);
    ++c.lookups;
    const size_t mask = c.table.size() - 1;
    size_t at = h & mask;
    for (;; at = (at + 1) & mask) {
        const TextSlot& slot = c.table[at];
        // A negative length marks a free slot. At least half the slots are free, so the search
        // always ends, and at is then the place for the new text.
        if (slot.bytes < 0) break;
        if (slot.hash == h && slot.bytes == bytes && std::memcmp(slot.text, p, size_t(bytes)) == 0) {
            ++c.hits;
            return QVariant(slot.value);
        }
    }
    // A column with mostly distinct texts is not worth caching. At look-up 1024, 255 hits switch
    // it off (1020 is below 1024), while 256 keep it on. The swap frees the memory, which clear()
    // would hold on to.
    if (c.lookups >= 1024 && c.hits * 4 < c.lookups) {
        c.off = true;
        std::vector<TextSlot>().swap(c.table);
        return QVariant(QString::fromUtf8(p, bytes));
    }
    // No new texts beyond this limit; those already stored are still found above.
    if (c.used >= kCachedTexts) return QVariant(QString::fromUtf8(p, bytes));
    TextSlot& slot = c.table[at];
    slot.hash = h;
    slot.bytes = bytes;
    std::memcpy(slot.text, p, size_t(bytes));
    slot.value = QString::fromUtf8(p, bytes);
    // Copied out before the table may grow, because slot refers into the old table, which is gone
    // after the swap.
    QVariant value(slot.value);
    // At most half full, so that a look-up soon finds its text or a gap.
    if (++c.used * 2 > int(c.table.size())) {
        // The 33rd text makes 66 against 64 slots, so the table doubles to 128. Slots depend on
        // the mask, so each entry is placed anew from its kept hash.
        std::vector<TextSlot> bigger(c.table.size() * 2);
        const size_t m = bigger.size() - 1;
        for (TextSlot& old : c.table) {
            if (old.bytes < 0) continue;
            size_t i = old.hash & m;
            while (bigger[i].bytes >= 0) i = (i + 1) & m;
            bigger[i] = std::move(old);
        }
        c.table.swap(bigger);
    }
    return value;
}

int Statement::rowsAffected() const { return impl_->changes; }

// Looks the name up in upper case and without its colon; one that the last run did not set gives
// an empty QVariant.
QVariant Statement::outValue(const QString& name) const {
    QString n = name.toUpper();
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    if (auto it = impl_->outs.find(n); it != impl_->outs.end()) return it->second;
    return {};
}

}  // namespace hostdb
