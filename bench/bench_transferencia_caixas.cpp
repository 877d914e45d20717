// ">>" of 2,000 boxes from an order to another: inside the local database
// and from the local database to the central one (each box copied over the
// link and deleted here), the items recounted once per transfer and every
// box journaled. Each iteration moves the boxes there and back.
#include "bench/bench_curto.h"
#include "shipments/box_transfer/rules/transferencia_caixas.h"

#include <hostdb/hostdb.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace edoc::transferencia;

constexpr int kCaixas = 2000;

struct Caixas {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;

    Caixas() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        session->begin();
        auto caixa = session->prepare(
            "INSERT INTO KARVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
            "PESO, QUANTIDADE, NUMERO_CAIXA, DATA_PRODUCAO, LIBERADO) VALUES (:id, 170011, 17001, 20, 1, :n, SYSDATE, 1)");
        for (int i = 0; i < kCaixas; ++i) {
            caixa->bind("id", 900000 + i);
            caixa->bind("n", QString::number(90000000 + i));
            caixa->execute();
        }
        session->execute("DELETE FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE BETWEEN 170011 AND 170013");
        session->commit();
    }

    void move(double de, double para, Base a, Base b) {
        Transferencia t;
        t.origem = de;
        t.destino = para;
        t.baseOrigem = a;
        t.baseDestino = b;
        const Resultado r = transfere(*session, t, caixas(*session, de, 0, a));
        if (r.movidas < kCaixas) throw std::runtime_error("boxes left behind");
    }
};

// There (timed) and back (not timed).
void idaEVolta(benchmark::State& state, double destino, Base base) {
    Caixas c;
    for (auto _ : state) {
        c.move(17001, destino, Base::Local, base);
        state.PauseTiming();
        c.move(destino, 17001, base, Base::Local);
        state.ResumeTiming();
    }
}

void BM_TransferenciaCaixas_Local(benchmark::State& state) { idaEVolta(state, 17002, Base::Local); }
BENCHMARK(BM_TransferenciaCaixas_Local)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

void BM_TransferenciaCaixas_Central(benchmark::State& state) { idaEVolta(state, 17010, Base::Remota); }
BENCHMARK(BM_TransferenciaCaixas_Central)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
