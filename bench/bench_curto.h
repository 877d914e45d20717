#pragma once
// The short pass: with KARVO_BENCH_SHORT=1 (as .ci/run runs karvo-bench after
// the tests) every benchmark runs once on small data, so that one that breaks
// is seen; its timings mean nothing then.

#include <QtGlobal>

inline bool benchCurto() {
    static const bool curto = qEnvironmentVariableIntValue("KARVO_BENCH_SHORT") == 1;
    return curto;
}

// The iterations (or repetitions) of a benchmark: `n`, once in the short pass.
inline int benchVezes(int n) { return benchCurto() ? 1 : n; }

// A size of a benchmark's data: `normal`, `curto` in the short pass.
template <typename T>
T benchTamanho(T normal, T curto) {
    return benchCurto() ? curto : normal;
}
