#pragma once
// The mean time of each timed benchmark, kept by name so a program can print ratios between them at the end
// (a query's share, a layer's cost against the bare work).
//
//     void BM_Export(benchmark::State& state) { bench::timed(state, "export", [&] { ... }); }
//     ... after RunSpecifiedBenchmarks: bench::means().at("export")
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <string>

namespace vantor::bench {

// Mean seconds per iteration, by name.
inline std::map<std::string, double>& means() {
    static std::map<std::string, double> m;
    return m;
}

template <class F> void timed(benchmark::State& state, const char* name, F&& work) {
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    if (n) means()[name] = total / static_cast<double>(n);
}

} // namespace vantor::bench
