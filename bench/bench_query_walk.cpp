// Walking a three-table join of 100,000 rows: through TQuery (Open, First,
// every field's value, Next) against raw libsqlite3 calls on the same file.
#include "data/data.h"
#include "hostdb/hostdb.h"

#include <hostdb/hostdb.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// As karvo-host does at start: local-time conversions then use the cached zone.
const bool kTimeZone = [] {
    // Runs while the program's statics are initialised, ahead of the benchmarks and the QDateTime
    // values they build. A TZ already holding text is kept; an unset one and an empty one are both
    // replaced.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    return true;
}();

// Also the row count both walks must reach: each order finds exactly one client and one product,
// so the join neither drops nor repeats an order.
constexpr int kOrders = 100000;

// The table names carry no schema prefix, so the same text runs unchanged through TQuery and
// through sqlite3_prepare_v2. There is no ORDER BY, and neither walk relies on the order of the
// rows.
const char* const kJoin =
    "SELECT P.NUMERO, P.QTDE, P.DATA, C.NOME, C.CIDADE, R.DESCRICAO, R.PRECO "
    "FROM PEDIDO P, CLIENTE C, PRODUTO R "
    "WHERE C.CODIGO = P.CLIENTE AND R.CODIGO = P.PRODUTO";

// The session is declared after the directory and so destroyed before it: the database is let go
// before QTemporaryDir removes its files.
struct WalkDatabase {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<hostdb::Session> session;
};

// Built once per run: 1,000 clients, 500 products, 100,000 orders.
WalkDatabase& walkDatabase() {
    static WalkDatabase db;
    static std::once_flag once;
    // Whichever benchmark runs first pays for the filling, and the other finds it done. If the
    // lambda throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        QDir(db.dir.path()).mkpath("empty");
        // No schema files: the tables below are all it holds. Options, not the
        // environment, so that the other benchmarks keep the real schema.
        hostdb::OpenOptions o;
        o.schemaDir = o.demoDir = db.dir.path() + "/empty";
        db.path = db.dir.filePath("walk.db");
        db.session = hostdb::Session::open(db.path, o);
        hostdb::Session& s = *db.session;
        s.execute(
            "CREATE TABLE CLIENTE (CODIGO NUMBER(6) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), CIDADE VARCHAR2(30))");
        s.execute(
            "CREATE TABLE PRODUTO (CODIGO NUMBER(6) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(40), "
            "PRECO NUMBER(15,2))");
        s.execute(
            "CREATE TABLE PEDIDO (NUMERO NUMBER(8) NOT NULL PRIMARY KEY, CLIENTE NUMBER(6), "
            "PRODUTO NUMBER(6), QTDE NUMBER(10,3), DATA DATE)");
        // One transaction holds all 101,500 inserts. It must be committed before the function
        // returns, because both benchmarks read through connections of their own and would not see
        // uncommitted rows.
        s.begin();
        auto client = s.prepare("INSERT INTO CLIENTE VALUES (:c, :n, :d)");
        for (int i = 1; i <= 1000; ++i) {
            client->bind("c", i);
            client->bind("n", QStringLiteral("Cliente número %1").arg(i));
            client->bind("d", QStringLiteral("Cidade %1").arg(i % 97));
            client->execute();
        }
        auto product = s.prepare("INSERT INTO PRODUTO VALUES (:c, :d, :p)");
        for (int i = 1; i <= 500; ++i) {
            product->bind("c", i);
            product->bind("d", QStringLiteral("Corte bovino %1").arg(i));
            product->bind("p", 10.25 + i);
            product->execute();
        }
        auto order = s.prepare("INSERT INTO PEDIDO VALUES (:n, :c, :p, :q, :d)");
        const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
        for (int i = 1; i <= kOrders; ++i) {
            order->bind("n", i);
            // The remainder plus one stays inside the keys inserted above: order 999 gets client
            // 1000, order 1000 gets client 1, and products wrap the same way at 500. A key outside
            // those ranges would drop the order from the join and fail the row count.
            order->bind("c", 1 + i % 1000);
            order->bind("p", 1 + i % 500);
            order->bind("q", i * 0.125);
            // Orders lie one minute apart from 08:00, so order 1 is at 08:01:00. The last offset,
            // 6,000,000 seconds, still fits an int.
            order->bind("d", base.addSecs(i * 60));
            order->execute();
        }
        s.commit();
    });
    return db;
}

// The same rows read into the values a Qt program works with: integers and
// doubles as they come, text as QString, the DATE column ("YYYY-MM-DD
// HH:MM:SS") as a local QDateTime.
QDateTime rawDate(const unsigned char* p) {
    // Reads len decimal digits from a fixed position, with no check for other characters or for
    // the end of the text; the caller must have made sure of the 19-byte form. For "2024-01-01
    // 08:01:00", n(0, 4) gives 2024 and n(14, 2) gives 1.
    auto n = [p](int at, int len) {
        int v = 0;
        for (int k = 0; k < len; ++k) v = v * 10 + (p[at + k] - '0');
        return v;
    };
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

void BM_RawSqliteWalk(benchmark::State& state) {
    WalkDatabase& db = walkDatabase();
    sqlite3* handle = nullptr;
    // Read-only mode does not create a file, so walkDatabase() has to have built it first. The
    // connection is opened once, outside the timed loop; preparing the statement is inside it.
    sqlite3_open_v2(QFile::encodeName(db.path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, kJoin, -1, &stmt, nullptr);
        const int n = sqlite3_column_count(stmt);
        std::vector<bool> isDate(static_cast<size_t>(n), false);
        for (int i = 0; i < n; ++i) {
            // The declared type belongs to the column, so it is looked up once per statement and
            // not for each row. SQLite gives null for a column that is an expression, hence the
            // test before the comparison.
            const char* decl = sqlite3_column_decltype(stmt, i);
            isDate[size_t(i)] = decl && qstricmp(decl, "DATE") == 0;
        }
        qint64 rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                // SQLite keeps a type with each value and not just with the column, so the reader
                // is chosen cell by cell. NULL and BLOB cells fall to the default and build
                // nothing.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, i));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_TEXT: {
                    // The text is asked for before its length, so that the byte count belongs to
                    // the UTF-8 form. The pointer holds only until the next step or finalize, so
                    // the value is built from it at once.
                    const unsigned char* text = sqlite3_column_text(stmt, i);
                    const int bytes = sqlite3_column_bytes(stmt, i);
                    // rawDate reads up to byte 18, so only a text of exactly 19 bytes may go to
                    // it; a DATE cell of another length is read as a plain string.
                    if (isDate[size_t(i)] && bytes == 19)
                        benchmark::DoNotOptimize(rawDate(text));
                    else
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(text), bytes));
                    break;
                }
                default:
                    break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        // The count is judged after the statement is finalised, so a failed run leaves no
        // statement open on the handle.
        if (rows != kOrders) state.SkipWithError("wrong row count");
    }
    sqlite3_close(handle);
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_RawSqliteWalk)->Unit(benchmark::kMillisecond);

void BM_QueryWalk(benchmark::State& state) {
    WalkDatabase& db = walkDatabase();
    // Declared before the database and the query, so it is destroyed after them: the TDatabase is
    // given only a raw pointer to this session.
    auto session = db.session->openSibling();
    TDatabase database;
    database.setDatabaseName("Bench_Walk");
    database.attachHandle(session.get());
    TQuery q;
    // The query refers to the database by name and not by pointer, so this string must match the
    // one given to the TDatabase above.
    q.setDatabaseName("Bench_Walk");
    q.SQL().setText(kJoin);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        q.Open();
        q.First();
        qint64 rows = 0;
        const int n = q.FieldCount();
        // Eof is tested before the fields are read, so an empty result reads no field and ends in
        // the row count error below.
        while (!q.Eof()) {
            for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.Fields(i)->Value());
            ++rows;
            q.Next();
        }
        // Opening and closing fall inside the timed loop, as preparing and finalising do in the
        // raw walk, so the two times cover comparable work.
        q.Close();
        if (rows != kOrders) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_QueryWalk)->Unit(benchmark::kMillisecond);

}  // namespace
