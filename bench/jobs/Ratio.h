#pragma once
// Times the project's code and its reference on the same work in the same iteration and reports
// ours / reference as "ratio" (below 1: ours is faster), with both averages beside it.

#include <benchmark/benchmark.h>

#include <chrono>

template <class Ours, class Reference>
void RunRatio(benchmark::State& state, Ours ours, Reference reference)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration referenceTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        referenceTime += t2 - t1;
    }
    const double oursNs = std::chrono::duration<double, std::nano>(oursTime).count();
    const double referenceNs = std::chrono::duration<double, std::nano>(referenceTime).count();
    state.counters["ours_ns"] = benchmark::Counter(oursNs, benchmark::Counter::kAvgIterations);
    state.counters["reference_ns"] = benchmark::Counter(referenceNs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = referenceNs > 0 ? oursNs / referenceNs : 0;
}
