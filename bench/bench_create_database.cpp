// A new database from the schema, and a new demo database, as tests and
// karvo-host make them: from the templates once they exist (the first
// creation, outside the timing, makes any that are missing), opened and
// logged in as the demo user. Arg 1 times the build without templates.
// Run by hand: karvo-bench --benchmark_filter=CreateDatabase
#include "bench/bench_curto.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

#include <hostdb/hostdb.h>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void create(const QTemporaryDir& dir, int n, bool demo) {
    hostdb::OpenOptions o;
    o.demo = demo;
    auto session = hostdb::Session::open(dir.filePath(QStringLiteral("n%1.db").arg(n)), o);
    if (demo) session->login(hostdb::demoUser(), hostdb::demoPassword());
    benchmark::DoNotOptimize(session->scalar("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA"));
}

void run(benchmark::State& state, bool demo) {
    const bool withoutTemplates = state.range(0) != 0;
    const QByteArray saved = qgetenv("KARVO_HOSTDB_TEMPLATE_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("KARVO_HOSTDB_TEMPLATE_DIR");
    if (withoutTemplates) qputenv("KARVO_HOSTDB_TEMPLATE_DIR", QByteArray());
    QTemporaryDir dir;
    int n = 0;
    if (!withoutTemplates) create(dir, n++, demo);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) create(dir, n++, demo);
    if (wasSet)
        qputenv("KARVO_HOSTDB_TEMPLATE_DIR", saved);
    else
        qunsetenv("KARVO_HOSTDB_TEMPLATE_DIR");
}

void BM_CreateDatabase(benchmark::State& state) { run(state, false); }
void BM_CreateDemoDatabase(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_CreateDatabase)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CreateDatabase)->Arg(1)->Iterations(benchVezes(2))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CreateDemoDatabase)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CreateDemoDatabase)
    ->Arg(1)
    ->Iterations(benchVezes(2))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
