// The recalculation on the price list of an order with 200 lots of two
// species: the weighing value and the price-list set by order, the
// embedding run, and the write-back of the set in its transaction.
#include "billing/recalculation/atualiza_acerto.h"
#include "billing/recalculation/valoracao_pauta.h"

#include "tests/billing/recalculation/pauta_fixture.h"

#include "bench/bench_support.h"

#include <hostdb/hostdb.h>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using billing::recalc::Decimal;

// Each lot gets two price rows, so this adds 400 of them to the order.
constexpr int kLotes = 200;

// Each benchmark builds its own, so what BM_AtualizaAcerto writes does not reach the data the
// other two read. The directory is declared first and therefore outlives the session on it.
struct Ordem {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    Ordem() {
        session = benchDemoSession(dir);
        recalc_test::carregaPlanta(*session);
        session->begin();
        for (int l = 0; l < kLotes; ++l) {
            // Lots take the ids 10000 to 10199. A price row's id is the lot's id times ten plus
            // the species, so lot 10000 has 100001 and 100002, and no two lots can share one.
            const int lote = 10000 + l;
            session->execute("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                             "QUANTIDADE, SITUACAO_LOTE, INTEGRAL) VALUES (:L, 9001, :N, 30, 'C', 1)",
                             {{"L", lote}, {"N", l + 3}});
            // The species number is bound once and fills two columns, ID_ESPECIE_GADO_NOTA and
            // ESPECIE_PAUTA. The two rows of 15 head add up to the 30 of the lot.
            for (int e = 1; e <= 2; ++e)
                session->execute(
                    "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
                    "ESPECIE_PAUTA, QUANTIDADE, QUANTIDADE_ACERTO, PESO_LIQUIDO, VALOR_UNITARIO) "
                    "VALUES (:P, :L, :E, :E, 15, 15, 4300.5, 310.25)",
                    {{"P", lote * 10 + e}, {"L", lote}, {"E", e}});
        }
        session->commit();
    }
    billing::recalc::Entradas entradas() const {
        billing::recalc::Entradas e;
        e.escopo.porOrdem = true;
        e.escopo.idOrdem = 9001;
        e.uf = QStringLiteral("MT");
        e.situacao = 1;
        // Parsed from text, so that no binary double comes between the written rate and the
        // Decimal.
        e.aliquotaFunrural = Decimal::parse("2.265");
        e.adiantamento = Decimal::parse("50");
        return e;
    }
};

void BM_ValoresPautaPorOrdem(benchmark::State& state) {
    Ordem o;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        billing::recalc::Entradas e = o.entradas();
        // The weighing value is itself an input of ValoresPauta, so it has to be stored in e
        // first. When the function returns no value, a default Decimal takes its place. Both calls
        // are part of the time.
        e.valorRomaneio = billing::recalc::ValorRomaneio(*o.session, e.escopo, Decimal()).value_or(Decimal());
        benchmark::DoNotOptimize(billing::recalc::ValoresPauta(*o.session, e));
    }
    // A fixed figure, not counted from the result: the 400 rows added by Ordem and two more.
    state.counters["price rows"] = kLotes * 2 + 2;
}
BENCHMARK(BM_ValoresPautaPorOrdem)->Unit(benchmark::kMillisecond);

void BM_CalculoPorOrdem(benchmark::State& state) {
    Ordem o;
    // The inputs are prepared once, so the loop times Calculo alone; unlike the benchmark above,
    // valorRomaneio keeps its default here.
    billing::recalc::Entradas e = o.entradas();
    e.embutir = Decimal::parse("50");
    e.diferenca = Decimal::parse("125000");
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) benchmark::DoNotOptimize(billing::recalc::Calculo(*o.session, e));
}
BENCHMARK(BM_CalculoPorOrdem)->Unit(benchmark::kMillisecond);

void BM_AtualizaAcerto(benchmark::State& state) {
    Ordem o;
    // The set is computed and turned into the write request before timing starts. Each pass then
    // writes the same w again, so the loop covers the write-back without the reading that led to
    // it.
    const auto conjunto = billing::recalc::ValoresPauta(*o.session, o.entradas());
    billing::recalc::Escrita w = billing::recalc::DaPauta(conjunto, 0);
    w.idAcerto = 9001;
    w.notaEntrada = 9001;
    w.empresa = 1;
    w.empenhoFunrural = 77;
    w.lote = 9001;
    w.linhas = {9001, 9002};
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) benchmark::DoNotOptimize(billing::recalc::AtualizaAcerto(*o.session, w));
}
BENCHMARK(BM_AtualizaAcerto)->Unit(benchmark::kMillisecond);

}  // namespace
