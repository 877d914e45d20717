// The listing of a list screen's grid: 20,000 rows of a query shown in a
// classic grid, laid out into 500 A4 pages, then written as PDF.
#include "framework/reports/listagem.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/devices.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {


// A list screen's main query with 20,000 rows in a grid of eight columns.
struct Screen {
    // The order matters at destruction, which runs from the bottom up: the grid goes before its
    // source, the source before its query, and the database before the session it is attached to.
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    TDatabase database;
    TQuery query;
    TDataSource source;
    TDBGrid grid;

    // Fills the table in one transaction, then ties grid, source and query together and opens the
    // query last.
    Screen() {
        session = hostdb::Session::open(dir.filePath("karvo.db"));
        database.setDatabaseName("Data_Base");
        database.attachHandle(session.get());
        session->execute(
            "CREATE TABLE ORDEM_LISTA (CODIGO NUMBER(8), NOME VARCHAR2(60), DATA DATE, QTDE NUMBER(5), "
            "PESO NUMBER(15,3), PRECO NUMBER(15,2), TOTAL NUMBER(15,2), SITUACAO VARCHAR2(20))");
        session->begin();
        for (int i = 0; i < 20000; ++i) {
            // Weights run from 450 to 750 and prices from 280 to 298, both exact in binary. The
            // total takes the price per 15 units of weight: the first row gives 450 / 15 * 280 =
            // 8400.
            const double peso = 450 + (i % 97) * 3.125, preco = 280 + (i % 13) * 1.5;
            session->execute(
                "INSERT INTO ORDEM_LISTA VALUES (:c, :n, TO_DATE('01/01/2024', 'DD/MM/YYYY') + :d, :q, "
                ":p, :r, :t, :s)",
                {{"c", i + 1},
                 {"n", QStringLiteral("Pecuarista %1").arg(i % 733)},
                 {"d", i % 365},
                 {"q", 10 + i % 40},
                 {"p", peso},
                 {"r", preco},
                 {"t", peso / 15 * preco},
                 {"s", i % 5 ? "Aberto" : "Liquidado"}});
        }
        session->commit();
        // The query finds its connection by this name, which must be the one given to the database
        // above.
        query.setDatabaseName("Data_Base");
        // The ordering fixes the sequence of the rows, so each run lays out the same pages.
        query.SQL().setText("SELECT * FROM ORDEM_LISTA ORDER BY CODIGO");
        source.setDataSet(&query);
        grid.setDataSource(&source);
        const std::pair<const char*, int> columns[] = {{"CODIGO", 60}, {"NOME", 180}, {"DATA", 80},  {"QTDE", 50},
                                                       {"PESO", 85},   {"PRECO", 70}, {"TOTAL", 90}, {"SITUACAO", 70}};
        for (auto [field, width] : columns) {
            TColumn* c = grid.Columns.Add();
            c->setFieldName(field);
            c->setWidth(width);
        }
        query.Open();
        query.RecordCount();  // the screen has fetched its rows
        // The formats are set after the opening, on the fields of the open query. The static_cast
        // is not checked at run time, so only columns whose field is a TFloatField may be named
        // here.
        for (const char* f : {"PESO"}) static_cast<TFloatField*>(query.FieldByName(f))->setDisplayFormat("#,0.000");
        for (const char* f : {"PRECO", "TOTAL"})
            static_cast<TFloatField*>(query.FieldByName(f))->setDisplayFormat("#,0.00");
    }
};

void BM_ListingLayout(benchmark::State& state) {
    benchApplication();
    Screen screen;
    int pages = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // A new listing in each pass puts the building of the report from the grid into the
        // timing, along with the layout.
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(&screen.grid);
        listagem.QRLabel1->text = "Listagem Ordens de Compra";
        report::Layout out = listagem.LayOut();
        pages = out.pageCount();
        // Keeps the compiler from dropping a layout whose pages nobody reads.
        benchmark::DoNotOptimize(out);
    }
    state.counters["pages"] = pages;
    // 20,000 rows on 500 pages are 40 rows a page. A change to the row height, the margins or the
    // data that moves this count makes the result an error, since its time could not be compared
    // with earlier ones.
    if (pages != 500) state.SkipWithError("the listing does not have 500 pages");
}
BENCHMARK(BM_ListingLayout)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

void BM_ListingPdf(benchmark::State& state) {
    benchApplication();
    Screen screen;
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&screen.grid);
    listagem.QRLabel1->text = "Listagem Ordens de Compra";
    // Laid out once before the loop, so that only the writing of the PDF is timed.
    const report::Layout out = listagem.LayOut();
    const QString file = screen.dir.filePath("listagem.pdf");
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    // Each pass writes to the same path, so the size read below is that of the last file.
    for (auto _ : state) report::writePdf(out, file);
    state.counters["pages"] = out.pageCount();
    state.counters["MB"] = QFileInfo(file).size() / 1e6;
}
BENCHMARK(BM_ListingPdf)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
