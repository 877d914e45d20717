// The waybill text files of the settlement e-mail: 1,000 lots of 60
// weighings written one file per lot in the default text-file variant, in G
// and in J; beside each, the same queries opened and walked alone, and how
// much composing and writing add to them.
#include "purchase/orders/waybills/print/romaneio_arquivos.h"
#include "purchase/orders/waybills/romaneio_g_ij_sql.h"
#include "purchase/orders/waybills/romaneio_pesagem_sql.h"

#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <textprint/rdprint.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>

namespace {

// Built once for the three layouts; the data module only while a benchmark
// runs (its connection name exists once in the process).
struct Lotes {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    QVariant ordem;
    QList<QVariant> lotes;

    Lotes() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        const QVariant modelo =
            session->scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote I e J:%'");
        ordem = session->scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                {{"L", modelo}});
        session->begin();
        for (int l = 0, n = benchTamanho(1000, 50); l < n; ++l) lotes << benchLoteComPesagens(*session, ordem, 100 + l, l, 60, true);
        session->commit();
    }
};

Lotes& lotes() {
    static Lotes l;
    return l;
}

const char* const kLayouts[] = {"", "LAYOUT_G", "LAYOUT_J"};

// The queries each layout's writer runs for a lot, in its order, opened and
// walked for every lot, nothing composed. The default file (sub-layout A,
// one species): the company, the sub-layout, the lot header, the weighings,
// the species, then per species the totals, classifications, typifications
// and qualities by whole weighing, and the summary's species count and totals.
QStringList consultasDoLote(int layout) {
    namespace r = purchase::sql::romaneio;
    namespace g = purchase::sql::romaneio_g_ij;
    auto t = [](const char* sql) { return QString::fromUtf8(sql); };
    if (layout == 1) return {t(g::kCabecalhoG), t(g::kPesagensG), t(g::kResumoG)};
    if (layout == 2) return {t(g::kCabecalhoIJ), t(g::kPesagensIJ), t(g::kResumoIJ)};
    const QString inteira = t(r::kTotalPorPesagem);
    return {t(r::kNomeEmpresa),
            QStringLiteral("SELECT layout_pesagem_carcaca FROM KARVO.CONFIG_KARVO"),
            t(r::kPesagemCarcaca),
            t(r::kPrincipal).arg("LEFT JOIN", "0", "RA.SEQUENCIA"),
            t(r::kTotalEspecie),
            t(r::kTotalizacao),
            t(r::kCalcTotalClassif),
            inteira.arg("ID_TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO", "KARVO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"),
            inteira.arg("ID_QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA", "KARVO_PEC.QUALIDADE_CARCACA",
                        "ID_QUALIDADE_CARCACA"),
            t(r::kQuantidadeEspecies),
            t(r::kTotalizacao)};
}

// The writer's queries for every lot, opened and walked, nothing composed.
void percorre(const QList<QVariant>& lotes, const QStringList& qs) {
    for (const QVariant& lote : lotes) {
        for (const QString& sql : qs) {
            auto q = routines::consulta({sql});
            const std::pair<const char*, QVariant> params[] = {{"ID_LOTE_ABATE", lote},
                                                               {"ID_ESPECIE_GADO", 0},
                                                               {"PRIMEIRA_CABECA", 0},
                                                               {"ULTIMA_CABECA", 1e9},
                                                               {"CODIGO_EMPRESA", 1}};
            for (const auto& [nome, valor] : params)
                if (TParam* par = q->Params().FindParam(QString::fromLatin1(nome))) par->setValue(valor);
            q->Open();
            while (!q->Eof()) q->Next();
        }
    }
}

// The batch of files in a new folder: the time reported. Then, side by
// side, how much composing and writing add to the queries: lot by lot, the
// lot's file (the writer asked for that one lot) and then its queries alone,
// each timed, so that the machine's slow moments fall on both alike.
void BM_WaybillFiles(benchmark::State& state) {
    using Relogio = std::chrono::steady_clock;
    auto segundos = [](Relogio::duration d) { return std::chrono::duration<double>(d).count(); };
    Lotes& l = lotes();
    BenchDataModule module(l.session.get());
    const char* layout = kLayouts[state.range(0)];
    l.session->execute("UPDATE KARVO.CONFIG_KARVO SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L",
                       {{"L", *layout ? QVariant(layout) : QVariant()}});
    // Asked for one lot, the writer reads the layout each time.
    const QStringList qs =
        QStringList{QStringLiteral("SELECT LAYOUT_ROMANEIO_ORDEM_COMPRA FROM KARVO.CONFIG_KARVO")} +
        consultasDoLote(int(state.range(0)));
    const QString antes = QDir::currentPath();
    TRDprint rd;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        QTemporaryDir lote, batch;
        QDir::setCurrent(batch.path());
        const auto t0 = Relogio::now();
        benchmark::DoNotOptimize(purchase::GravaRomaneiosArquivo(rd, l.ordem, l.lotes, 1));
        state.SetIterationTime(segundos(Relogio::now() - t0));
        QDir::setCurrent(lote.path());
        double arquivos = 0, consultas = 0;
        for (const QVariant& id : l.lotes) {
            const auto a = Relogio::now();
            benchmark::DoNotOptimize(purchase::GravaRomaneiosArquivo(rd, l.ordem, {id}, 1));
            const auto b = Relogio::now();
            percorre({id}, qs);
            arquivos += segundos(b - a);
            consultas += segundos(Relogio::now() - b);
        }
        QDir::setCurrent(antes);
        state.counters["queries_alone_ms"] = consultas * 1000;
        state.counters["over_queries_pct"] = 100 * (arquivos / consultas - 1);
    }
    state.SetLabel(*layout ? layout : "default");
}
BENCHMARK(BM_WaybillFiles)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(1))->UseManualTime();

}  // namespace
