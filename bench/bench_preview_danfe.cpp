// The NF-e preview's PDF work: 50 authorised notes of 20 items each laid out
// as DANFEs, written as PDFs and merged into one (target: under 3 s).
#include "bench/bench_curto.h"
#include "edoc/nfe/print/danfe.h"
#include "framework/routines/files.h"
#include "tests/edoc/prints/shared/xml_documentos.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

void BM_PreviewDanfe(benchmark::State& state) {
    QStringList xmls;
    for (int i = 0; i < 50; ++i) {
        const QString chave = QStringLiteral("5126121122233300018155001%1").arg(100000 + i, 9, 10, QLatin1Char('0')) +
                              QStringLiteral("1000000001");
        xmls << karvo_test::xmlNFeAutorizada(chave.left(44), 100000 + i, 20);
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        QStringList arquivos;
        for (int i = 0; i < xmls.size(); ++i) {
            const QString arquivo = dir.filePath(QStringLiteral("%1.pdf").arg(i));
            edoc::nfe::ExportarDanfe(QStringLiteral("1"), xmls[i], QStringLiteral("Danfe/retrato.rtm"), 1, arquivo);
            arquivos << arquivo;
        }
        benchmark::DoNotOptimize(JuntaPDFs(arquivos, QStringLiteral("bench-danfe.pdf")));
    }
    QFile::remove(QDir::temp().filePath(QStringLiteral("bench-danfe.pdf")));
}
BENCHMARK(BM_PreviewDanfe)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
