/*
 * Runs a body repeatedly from the same rows, injecting failures, and compares the tables as text.
 * run() sets copies of the database aside, makes a clean run that yields both the number of fault
 * points and the expected result, then goes through once() for each faulty run. once() restores,
 * arms the fault, calls the body, compares and records; arm() and disarm() share their counters
 * with it, so a body may call them itself. restore() relies on the copies that run() has already
 * attached.
 */
#include "tests/support/fault_harness.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace karvo_test {

namespace {

// Replaces the whole destination schema with the source's pages. A step of -1 asks for every page
// in one call, so anything but SQLITE_DONE is a failure; the backup is finished before that test
// so both outcomes release it.
void copy(sqlite3* from, const char* fromName, sqlite3* to, const char* toName) {
    sqlite3_backup* b = sqlite3_backup_init(to, toName, from, fromName);
    if (!b) throw std::runtime_error(std::string("fault harness: ") + sqlite3_errmsg(to));
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("fault harness: copy into ") + toName + ": " + sqlite3_errstr(rc));
}

sqlite3* memory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("fault harness: no memory database");
    return db;
}

// The text must tell apart what matters and nothing more: NULL gets a marker so it differs from an
// empty string, and doubles keep 15 significant digits, so 0.1 + 0.2 and 0.3 both read "0.3".
QString text(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("<null>");
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The message belongs to SQLite and must be copied before it is freed.
        const std::string e = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error("fault harness: " + e);
    }
}

sqlite3* file(const QString& path) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path is an error instead of a new empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("fault harness: cannot open " + path.toStdString());
    sqlite3_busy_timeout(db, 2000);
    return db;
}

}  // namespace

// The database as the first run found it. The rows of the session's main,
// autonomous ("aux") and temporary schemas are copied to files attached to
// the session and put back with statements on the session's own connection
// (its datasets may hold cursors, and a cursor's snapshot must not go stale);
// the sequences' file, which no cursor holds, is copied back whole.
struct FaultHarness::Saved {
    struct Schema {
        std::string name, alias, file;
        std::vector<std::string> tables;
    };
    std::vector<Schema> schemas;
    sqlite3* seq = nullptr;  // the sequences' file
    sqlite3* seqCopy = nullptr;  // its copy
    sqlite3* session = nullptr;  // where the copies are attached
    // Each table's emptying and refilling, prepared once for every restore.
    std::vector<std::pair<sqlite3_stmt*, sqlite3_stmt*>> putBack;
    // The statements and attachments belong to the session's connection, so the session must
    // outlive the harness. Closing a null handle does nothing, which covers a run() that stopped
    // before the sequences were opened.
    ~Saved() {
        for (auto& [emptying, refilling] : putBack) {
            sqlite3_finalize(emptying);
            sqlite3_finalize(refilling);
        }
        for (const Schema& sc : schemas) {
            const hostdb::GuardsOff attaching;
            if (session) sqlite3_exec(session, ("DETACH DATABASE " + sc.alias).c_str(), nullptr, nullptr, nullptr);
            QFile::remove(QString::fromStdString(sc.file));
        }
        sqlite3_close_v2(seq);
        sqlite3_close_v2(seqCopy);
    }
};

FaultHarness::FaultHarness(hostdb::Session& session, QStringList tables)
    : session_(session), tables_(std::move(tables)) {}

FaultHarness::~FaultHarness() = default;

QString FaultHarness::snapshot() const {
    QStringList out;
    for (const QString& table : tables_) {
        auto q = session_.prepare(QStringLiteral("SELECT * FROM ") + table);
        q->execute();
        QStringList rows;
        while (q->next()) {
            QStringList cols;
            for (int i = 0; i < q->columnCount(); ++i) cols << text(q->value(i));
            rows << cols.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY and refilled tables may return rows in another order, so
        // sorting keeps equal contents equal. Duplicate rows stay as separate lines.
        std::sort(rows.begin(), rows.end());
        out << table + QStringLiteral(":\n  ") + rows.join(QStringLiteral("\n  "));
    }
    return out.join(QLatin1Char('\n'));
}

void FaultHarness::restore() {
    Saved& s = *saved_;
    sqlite3* db = session_.handle();
    // The rows go back as they were: no key is checked, no action fires.
    exec(db, "PRAGMA foreign_keys = OFF; BEGIN");
    auto prepare = [db](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            const std::string e = sqlite3_errmsg(db);
            sqlite3_finalize(st);
            throw std::runtime_error("fault harness: " + e);
        }
        return st;
    };
    auto step = [db](sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) {
            const std::string e = sqlite3_errmsg(db);
            sqlite3_reset(st);
            throw std::runtime_error("fault harness: " + e);
        }
        // Resetting ends the statement, so it does not stay active across the COMMIT and can be
        // stepped again at the next restore.
        sqlite3_reset(st);
    };
    try {
        if (s.putBack.empty())
            for (const Saved::Schema& sc : s.schemas)
                for (const std::string& t : sc.tables) {
                    const std::string table = sc.name + ".\"" + t + "\"";
                    sqlite3_stmt* emptying = prepare("DELETE FROM " + table);
                    sqlite3_stmt* refilling = nullptr;
                    try {
                        refilling = prepare("INSERT INTO " + table + " SELECT * FROM " + sc.alias + ".\"" + t + "\"");
                    } catch (...) {
                        // The pair is not in putBack yet, so ~Saved would not finalize this one.
                        sqlite3_finalize(emptying);
                        throw;
                    }
                    s.putBack.emplace_back(emptying, refilling);
                }
        for (auto& [emptying, refilling] : s.putBack) {
            step(emptying);
            step(refilling);
        }
        exec(db, "COMMIT; PRAGMA foreign_keys = ON");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK; PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        throw;
    }
    copy(s.seqCopy, "main", s.seq, "main");
}

// The order matters: reset() runs before the first snapshot, so whatever it writes counts as the
// starting state, and the pending fields are set before arm() reads them.
FaultRun FaultHarness::once(const std::function<void()>& body, int n, bool from, const QString& whole) {
    SCOPED_TRACE(n == 0 ? std::string("clean run")
                        : (from ? "every fault point from " : "fault point ") + std::to_string(n));
    restore();
    if (reset) reset();
    const QString before = snapshot();
    pendingN_ = n;
    pendingFrom_ = from;
    armed_ = false;
    disarmed_ = false;
    armedPoints_ = 0;
    if (!armLater) arm();
    FaultRun r;
    r.n = n;
    r.onwards = from;
    try {
        body();
    } catch (const std::exception& e) {
        r.failed = true;
        r.error = QString::fromUtf8(e.what());
    }
    // Faults are cleared before the transaction check and the second snapshot, so the harness's
    // own statements cannot fail. An open transaction is reported and then rolled back, which
    // leaves the snapshot with committed rows and lets the next restore() begin.
    session_.clearFaults();
    EXPECT_FALSE(session_.inTransaction()) << "a transaction was left open";
    if (session_.inTransaction()) session_.rollback();
    const QString after = snapshot();
    // A body that changes nothing is both none and whole. The clean run has no expected text yet,
    // so it counts as whole by definition.
    r.none = after == before;
    r.whole = n == 0 || after == whole;
    r.leftover = r.failed && !r.whole && !r.none && toldLeftover && toldLeftover(r);
    // A failed run may still be whole, for instance when the error comes after the commit. A run
    // that raised nothing has to be whole, which catches a body that swallows the fault and loses
    // rows.
    if (n > 0) {
        if (r.failed)
            EXPECT_TRUE(r.whole || r.none || r.leftover)
                << "part of the change is left after: " << r.error.toStdString() << "\n"
                << after.toStdString();
        else
            EXPECT_TRUE(r.whole) << "the body went through without its whole change\n" << after.toStdString();
    }
    runs_.push_back(r);
    if (check) check(r);
    return r;
}

int FaultHarness::run(const std::function<void()>& body) {
    runs_.clear();
    saved_ = std::make_unique<Saved>();
    Saved& s = *saved_;
    sqlite3* db = session_.handle();
    const std::string path = session_.path().toStdString();
    for (const char* name : {"main", "aux", "temp"}) {
        Saved::Schema sc{name, std::string("karvo_saved_") + name, path + "-harness-" + name, {}};
        QFile::remove(QString::fromStdString(sc.file));
        sqlite3* copia = nullptr;
        if (sqlite3_open(sc.file.c_str(), &copia) != SQLITE_OK)
            throw std::runtime_error("fault harness: cannot open " + sc.file);
        try {
            // The copy is written through its own connection and closed before the session
            // attaches it. For a path ending in "karvo.db" the main schema goes to
            // "karvo.db-harness-main", attached as karvo_saved_main.
            copy(db, name, copia, "main");
        } catch (...) {
            sqlite3_close_v2(copia);
            throw;
        }
        sqlite3_stmt* st = nullptr;
        // The users' and roles' tables are out of the sessions' reach: no body changes them.
        sqlite3_prepare_v2(copia,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "AND name NOT IN ('KARVO_USERS', 'KARVO_ROLES')",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            sc.tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close_v2(copia);
        {
            const hostdb::GuardsOff attaching;
            exec(db, "ATTACH DATABASE '" + sc.file + "' AS " + sc.alias);
        }
        s.session = db;
        // A schema is listed only after its ATTACH succeeded, so ~Saved detaches only what is
        // attached.
        s.schemas.push_back(std::move(sc));
    }
    s.seq = file(session_.path() + QStringLiteral("-seq"));
    s.seqCopy = memory();
    copy(s.seq, "main", s.seqCopy, "main");

    // The clean run's points are counted without the reset's and the snapshot's reads.
    quint64 points = 0;
    const FaultRun clean = once(
        [&] {
            // If the counter reads 40 here and 47 after the body, there are 7 points. With
            // armLater the count is what disarm() stored, which stays 0 when the body never armed.
            const quint64 at = session_.faultPoints();
            body();
            disarm();
            points = armLater ? armedPoints_ : session_.faultPoints() - at;
        },
        0, false, {});
    EXPECT_FALSE(clean.failed) << "the clean run failed: " << clean.error.toStdString();
    // Without a clean result there is nothing to compare a faulty run with.
    if (clean.failed) return 0;
    const QString whole = snapshot();  // the database still holds the clean run's change
    for (bool from : {false, true}) {
        if (from && !onwards) break;
        // With 7 points, no sample and onwards set, this makes 7 single-fault runs and then 7
        // where everything from n on fails.
        for (int n = 1; n <= int(points); ++n)
            if (!sample || sample(n)) once(body, n, from, whole);
    }
    restore();
    if (reset) reset();
    return int(points);
}

// Only the first call in a run counts: armed_ stays set after disarm() until once() clears it. In
// the clean run no fault is installed, but the counter is still noted.
void FaultHarness::arm() {
    if (armed_) return;
    armed_ = true;
    armedAt_ = session_.faultPoints();
    if (pendingN_ > 0) {
        if (pendingFrom_)
            session_.failFrom(pendingN_, fault);
        else
            session_.failStatement(pendingN_, fault);
    }
}

// Repeated calls keep the first count, so the call that run() makes after the body does not widen
// a range the body closed itself.
void FaultHarness::disarm() {
    if (!armed_ || disarmed_) return;
    disarmed_ = true;
    armedPoints_ = session_.faultPoints() - armedAt_;
    session_.clearFaults();
}

// Covers the latest run() only, since that clears the list first.
int FaultHarness::failures() const {
    return int(std::count_if(runs_.begin(), runs_.end(), [](const FaultRun& r) { return r.failed; }));
}

}  // namespace karvo_test
