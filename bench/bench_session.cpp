// Reading 100,000 rows through a host database statement against raw libsqlite3,
// and what a list of 20,000 rows left open costs the session's next statement.
// Run by hand: karvo-bench --benchmark_filter=Rows
#include "hostdb/hostdb.h"

#include <hostdb/hostdb.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;
// Arg 0: one date a day for 1000 rows (dates repeat as in business data);
// arg 1: a different date-time on every row.
const char* kTables[] = {"KARVO.BENCH", "KARVO.BENCH_DISTINCT"};

struct BenchDb {
    QTemporaryDir dir;
    QString path = dir.filePath("bench.db");
    BenchDb() {
        QDir().mkpath(dir.filePath("schema"));
        QFile f(dir.filePath("schema/010.sql"));
        f.open(QIODevice::WriteOnly);
        f.write(
            "CREATE TABLE KARVO.BENCH (ID NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE);\n"
            "CREATE TABLE KARVO.BENCH_DISTINCT (ID NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE);\n");
        f.close();
        hostdb::OpenOptions o;
        o.schemaDir = dir.filePath("schema");
        auto s = hostdb::Session::open(path, o);
        sqlite3* db = s->handle();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        const char* inserts[] = {
            "INSERT INTO \"KARVO.BENCH\" VALUES (?1, 'Nome ' || ?1, ?1 * 1.25, "
            "strftime('%Y-%m-%d 00:00:00', '2020-01-01', (?1 / 1000) || ' days'))",
            "INSERT INTO \"KARVO.BENCH_DISTINCT\" VALUES (?1, 'Nome ' || ?1, ?1 * 1.25, "
            "strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', (?1 * 97) || ' seconds'))"};
        for (const char* sql : inserts) {
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            for (int i = 0; i < kRows; ++i) {
                sqlite3_bind_int(st, 1, i);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

BenchDb& benchDb() {
    static BenchDb db;
    return db;
}

// Raw libsqlite3, building the QVariants a dataset keeps; dates as text
// (range(1) == 0) or as local date-times built from the text (range(1) == 1),
// the same work the statement does.
void BM_RowsRawSqlite(benchmark::State& state) {
    const bool dates = state.range(1) != 0;
    auto s = hostdb::Session::open(benchDb().path);
    sqlite3* db = s->handle();
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql =
            QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM \"%1\"").arg(kTables[state.range(0)]).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        qint64 n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariant id(qlonglong(sqlite3_column_int64(st, 0)));
            QVariant nome(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                            sqlite3_column_bytes(st, 1)));
            QVariant valor(sqlite3_column_double(st, 2));
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                                   sqlite3_column_bytes(st, 3));
            QVariant data = dates
                                ? QVariant(QDateTime(
                                      QDate(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt()),
                                      QTime(text.mid(11, 2).toInt(), text.mid(14, 2).toInt(), text.mid(17, 2).toInt())))
                                : QVariant(text);
            benchmark::DoNotOptimize(id);
            benchmark::DoNotOptimize(nome);
            benchmark::DoNotOptimize(valor);
            benchmark::DoNotOptimize(data);
            ++n;
        }
        sqlite3_finalize(st);
        if (n != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RowsRawSqlite)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The same rows through hostdb::Statement (dates read as QDateTime).
void BM_RowsStatement(benchmark::State& state) {
    auto s = hostdb::Session::open(benchDb().path);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        auto st = s->prepare(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM %1").arg(kTables[state.range(0)]));
        st->execute();
        qint64 n = 0;
        while (st->next()) {
            for (int i = 0; i < 4; ++i) {
                QVariant v = st->value(i);
                benchmark::DoNotOptimize(v);
            }
            ++n;
        }
        if (n != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RowsStatement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A list of 20,000 rows with its first row read, then one look-up: the list
// keeps the rest of its rows in memory and lets go of its snapshot (arg 0);
// against reading the list to its end before the look-up (arg 1).
void BM_ListLeftOpen(benchmark::State& state) {
    constexpr int kLista = 20000;
    const bool leTudo = state.range(0) == 1;
    auto s = hostdb::Session::open(benchDb().path);
    auto lista = s->prepare("SELECT ID, NOME, VALOR, DATA FROM KARVO.BENCH_DISTINCT WHERE ID < :N ORDER BY ID");
    lista->bind("N", kLista);
    auto linha = [&] {
        for (int i = 0; i < 4; ++i) {
            QVariant v = lista->value(i);
            benchmark::DoNotOptimize(v);
        }
    };
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        lista->execute();
        int n = 0;
        while ((n == 0 || leTudo) && lista->next()) ++n, linha();
        benchmark::DoNotOptimize(s->scalar("SELECT NOME FROM KARVO.BENCH WHERE ID = 7"));
        while (lista->next()) ++n, linha();
        if (n != kLista) state.SkipWithError("wrong row count");
    }
    state.SetLabel(leTudo ? "read to the end first" : "look-up after the first row");
}
BENCHMARK(BM_ListLeftOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
