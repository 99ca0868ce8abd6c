#pragma once
// The best of a few runs of some work, in milliseconds: the fairest single figure on a machine that other
// work may slow at any moment.
//
//     const double ms = bench::bestOf(5, [&] { load(db, run, balances); });
#include <QElapsedTimer>
#include <algorithm>
#include <functional>

namespace vantor::bench {

inline double bestOf(int runs, const std::function<void()>& work) {
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace vantor::bench
