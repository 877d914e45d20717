// karvo-bench's entry: the one QApplication lives on main's stack, so that it
// is gone before the process's exit handlers free Qt's own globals.

#include "bench/bench_curto.h"

#include <benchmark/benchmark.h>
#include <hostdb/hostdb.h>

#include <QApplication>

#include <vector>

namespace {

// Each benchmark's line also tells the longest write transaction its batch
// held on the main database file (write_lock_ms): the time other clerks'
// saves wait. Each benchmark takes the figure before its loop, so that the
// set-up of its data counts not.
class WriteLockReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        const double ms = double(hostdb::takeLongestWriteMs());
        std::vector<Run> runs = reports;
        for (Run& r : runs) r.counters["write_lock_ms"] = benchmark::Counter(ms);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The short pass runs the benchmarks without a count of their own once too.
    std::vector<char*> args(argv, argv + argc);
    char minTime[] = "--benchmark_min_time=0.000001";
    if (benchCurto()) args.insert(args.begin() + 1, minTime);
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    WriteLockReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
