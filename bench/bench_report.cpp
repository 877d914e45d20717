// The report engine on a 20,000-row listing of 500 pages: layout, then PDF.
#include "report/devices.h"
#include "report/document.h"

#include <hostdb/hostdb.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {


// Eight columns with display formats, 40 rows a page (the body is 245 mm): 500 pages.
struct Listing20k {
    // The document is given the address of this member, so a Listing20k must stay where it was
    // built; a copied or moved one would still point at the old rows. Values passed to addRow
    // follow the order of these names.
    report::MemoryPipeline rows{{"CODIGO", "NOME", "DATA", "QTDE", "PESO", "PRECO", "TOTAL", "SITUACAO"}};
    report::Document doc;
    Listing20k() {
        using namespace report;
        for (int i = 0; i < 20000; ++i) {
            const double weight = 450 + (i % 97) * 3.125;
            const double price = 280 + (i % 13) * 1.5;
            // Row 1 (i = 1) weighs 453.125 at 281.5, so its total is 453.125 / 15 * 281.5, about
            // 8503.65. Every fifth row, starting with the first, is "Liquidado".
            rows.addRow({i + 1, QStringLiteral("Pecuarista %1").arg(i % 733), QDate(2024, 1, 1).addDays(i % 365),
                         10 + i % 40, weight, price, weight / 15 * price, i % 5 ? "Aberto" : "Liquidado"});
        }
        doc.title = QStringLiteral("Listagem");
        doc.setPipeline(&rows);
        Band& header = doc.pageHeader();
        header.height = 18;
        header.addLabel("Titulo", {0, 0, 190, 8}, "Listagem de Ordens").alignment = Qt::AlignRight;
        Band& columns = doc.columnHeader();
        columns.height = 6;
        // These four arrays and the pipeline's column names are read with the same index, so a
        // column added or moved must change in all of them. Each column starts 1 mm after the one
        // before it ends, and the last ends at 173 + 17 = 190 mm, the width of the title.
        const char* titles[] = {"Código", "Nome", "Data", "Qtde", "Peso", "Preço", "Total", "Situação"};
        const double x[] = {0, 15, 65, 88, 103, 128, 148, 173};
        const double w[] = {14, 49, 22, 14, 24, 19, 24, 17};
        const char* formats[] = {"", "", "", "#,0", "#,0.000", "#,0.00", "#,0.00", ""};
        for (int c = 0; c < 8; ++c) {
            Element& h = columns.addLabel(QStringLiteral("H%1").arg(c), {x[c], 0, w[c], 5}, titles[c]);
            h.font.setBold(true);
            Element& f = doc.detail().addField(rows.columns()[c], {x[c], 0, w[c], 5}, rows.columns()[c], formats[c]);
            // Columns 3 to 6, quantity to total, are right-aligned together with their headings.
            if (c >= 3 && c <= 6) h.alignment = f.alignment = Qt::AlignRight;
        }
        // This height sets the page count: 245 / 6 leaves room for 40 whole rows, and 20,000 / 40
        // gives 500.
        doc.detail().height = 6;
        Variable& total = doc.body().addVariable("Total", Variable::Kind::Sum, "TOTAL");
        // The last page is full too: 40 rows take 240 mm, and these 4 mm still fit in the 245. A
        // summary higher than 5 mm would not fit there.
        doc.summary().height = 4;
        doc.summary().addVariable("S_Total", {148, 0, 24, 4}, total, "#,0.00").alignment = Qt::AlignRight;
        Band& footer = doc.pageFooter();
        footer.height = 8;
        footer.addLabel("L_Emissao", {0, 2, 15, 5}, "Emissão:");
        footer.addSystemField("Emissao", {15, 2, 40, 5}, SystemKind::PrintDateTime);
        footer.addLabel("L_Pagina", {140, 2, 15, 5}, "Página:");
        footer.addSystemField("Pagina", {155, 2, 35, 5}, SystemKind::PageNofM);
    }
};

void BM_ReportLayout20k(benchmark::State& state) {
    // Called before the listing is built, because its constructor sets fonts and Qt's font code
    // needs an application object.
    benchApplication();
    Listing20k listing;
    int pages = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        report::Layout out = listing.doc.layOut();
        pages = out.pageCount();
        benchmark::DoNotOptimize(out);
    }
    state.counters["pages"] = pages;
    // Guards the amount of work measured: a changed band height or row count that shifts the page
    // breaks is reported as an error and not as a different speed.
    if (pages != 500) state.SkipWithError("the listing does not have 500 pages");
}
BENCHMARK(BM_ReportLayout20k)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

void BM_ReportPdf20k(benchmark::State& state) {
    benchApplication();
    Listing20k listing;
    // Laid out once before the loop, so only the writing is timed. Every pass writes to the same
    // path, and the size shown is that of the file left by the last one, in millions of bytes.
    const report::Layout out = listing.doc.layOut();
    QTemporaryDir dir;
    const QString file = dir.filePath("listagem.pdf");
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) report::writePdf(out, file);
    state.counters["pages"] = out.pageCount();
    state.counters["MB"] = QFileInfo(file).size() / 1e6;
}
BENCHMARK(BM_ReportPdf20k)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
