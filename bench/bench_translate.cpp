// Translation of a 200-line Oracle statement: first time and from the cache.
#include "dialect.h"

#include <hostdb/hostdb.h>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Shared machines are noisy: the fastest repetition shows the cost itself.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A report query in the application's style, 200 lines.
QString statement200() {
    QStringList lines;
    lines << "SELECT /*+ FIRST_ROWS */";
    for (int i = 0; i < 150; ++i) {
        switch (i % 5) {
        case 0:
            lines << QStringLiteral("  NVL(P.VALOR_%1, 0) + NVL(P.FRETE_%1, 0) * 1.5 AS TOTAL_%1,").arg(i);
            break;
        case 1:
            lines << QStringLiteral(
                         "  DECODE(P.SITUACAO_%1, 'A', 'Aberto', 'F', 'Fechado', '') || ' - ' || C.NOME AS S_%1,")
                         .arg(i);
            break;
        case 2:
            lines << QStringLiteral("  TO_CHAR(P.DATA_%1 + 30, 'DD/MM/YYYY') AS VENC_%1, -- prazo de :dias dias").arg(i);
            break;
        case 3:
            lines
                << QStringLiteral(
                       "  (SELECT MAX(I.QTDE) FROM KARVO_VEN.ITEM I WHERE I.PEDIDO = P.CODIGO AND I.SEQ = %1) AS Q_%1,")
                       .arg(i);
            break;
        default:
            lines << QStringLiteral("  CASE WHEN P.PESO_%1 > :limite THEN P.PESO_%1 - :limite ELSE 0 END AS EXC_%1,")
                         .arg(i);
        }
    }
    lines << "  P.CODIGO";
    lines << "FROM KARVO_VEN.PEDIDO P, KARVO.CLIENTE C, KARVO_FIN.TITULO T, KARVO_MAT.PRODUTO M";
    lines << "WHERE P.CLIENTE = C.CODIGO";
    for (int i = 0; i < 44; ++i)
        lines << QStringLiteral("  AND (P.CAMPO_%1 = :p%1 OR :p%1 IS NULL) -- filtro %1").arg(i);
    lines << "  AND T.PEDIDO(+) = P.CODIGO";
    lines << "  AND M.CODIGO(+) = P.PRODUTO AND P.DATA BETWEEN :ini AND :fim";
    lines << "ORDER BY C.NOME, P.CODIGO";
    return lines.join(u'\n');
}

void BM_TranslateCold(benchmark::State& state) {
    const QString base = statement200();
    qint64 n = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // A different comment each time: a new text, no cache hit.
        const QString sql = base + QStringLiteral("\n-- ") + QString::number(++n);
        benchmark::DoNotOptimize(hostdb::dialect::translate(sql));
    }
    state.counters["lines"] = double(base.count(u'\n') + 1);
}
BENCHMARK(BM_TranslateCold)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_TranslateCached(benchmark::State& state) {
    const QString sql = statement200();
    hostdb::dialect::translate(sql);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) benchmark::DoNotOptimize(hostdb::dialect::translate(sql));
}
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace
