// Posting a new settlement of 10 slaughter lots (two species each, three
// payment forms, two advances): the entry note with its items and taxes, the
// link, the advances, the payment lines and the closing steps. Reports the
// statements one posting sends.
#include "tests/billing/posting/lancamento_fixture.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int kLotes = 10;

void BM_PostSettlement(benchmark::State& state) {
    benchApplication();
    QTemporaryDir dir;
    auto session = benchDemoSession(dir);
    BenchDataModule module(session.get());
    {
        lancamento_test::Cenario c(*session, module.database());
        c.formaPagamento(1, 33.33);
        c.formaPagamento(30, 33.33);
        c.formaPagamento(60, 33.34);
        quint64 enviadas = 0;
        hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
        for (auto _ : state) {
            state.PauseTiming();
            const double acerto = c.novo({});
            c.grava();  // the bare row, before its lots
            for (int i = 0; i < kLotes; ++i) c.liga(acerto, c.lote({{1, 10, 3000, 10.5}, {2, 6, 1500, 9.8}}));
            session->execute(
                "INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, VALOR, TIPO, "
                "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (:o, 1000, 'FINANCEIRO', 801, 1)",
                {{"o", c.tela.ordem}});
            session->execute(
                "INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, "
                "CODIGO_EMPENHO, VALOR, TIPO, ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) "
                "VALUES (:o, 705, 500, 'COMPRA', 77, 0)",
                {{"o", c.tela.ordem}});
            c.Q_Acerto->Edit();
            c.set("VALOR_BRUTO", 462000);
            c.set("VALOR_LIQUIDO", 455070);
            c.set("VALOR_FUNRURAL", 6930);
            c.campos.situacao_acerto = QStringLiteral("N");
            c.campos.nota_entrada = 0;
            c.campos.gerando_acerto = true;
            const quint64 antes = session->statementCount();
            state.ResumeTiming();
            c.grava();
            state.PauseTiming();
            enviadas = session->statementCount() - antes;
            state.ResumeTiming();
        }
        state.counters["statements"] = double(enviadas);
    }
}
BENCHMARK(BM_PostSettlement)->Unit(benchmark::kMillisecond);

}  // namespace
