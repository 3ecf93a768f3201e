#pragma once
// Times the project's code and its reference on the same work in the same iteration, so that both
// see the same machine load, and reports ours / reference as "ratio" (below 1: ours is faster)
// with the mean time of each side beside it, in nanoseconds ("ours_ns" and "reference_ns" unless
// other names are given). A side that returns a value has it kept from the optimiser. The
// iteration's manual time is our side's, for benchmarks registered with UseManualTime.
//
// Both sides are timed by the wall clock unless the names ask for a CPU clock: the calling
// thread's, for single-threaded work, or the whole process's, for work that other threads do (a
// software rasteriser's). On a machine busy with other work the wall clock also counts the time
// the threads waited for a processor; CPU time does not.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <type_traits>

enum class RatioClock { WALL, THREAD_CPU, PROCESS_CPU };

struct RatioNames {
    const char* ours = "ours_ns";
    const char* reference = "reference_ns";
    RatioClock clock = RatioClock::WALL;
};

namespace RatioDetail {

// A CPU clock's time as a steady_clock duration, so every clock sums alike.
inline std::chrono::steady_clock::duration CpuTime(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

template <class Side>
void Run(Side& side)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Side&>>)
        side();
    else
        benchmark::DoNotOptimize(side());
}

} // namespace RatioDetail

template <class Ours, class Reference>
void RunRatio(benchmark::State& state, Ours ours, Reference reference, RatioNames names = {})
{
    using Clock = std::chrono::steady_clock;
    auto now = [&names] {
        switch (names.clock) {
        case RatioClock::THREAD_CPU:
            return RatioDetail::CpuTime(CLOCK_THREAD_CPUTIME_ID);
        case RatioClock::PROCESS_CPU:
            return RatioDetail::CpuTime(CLOCK_PROCESS_CPUTIME_ID);
        case RatioClock::WALL:
            break;
        }
        return Clock::now().time_since_epoch();
    };
    Clock::duration oursTime{};
    Clock::duration referenceTime{};
    for (auto _ : state) {
        const auto t0 = now();
        RatioDetail::Run(ours);
        const auto t1 = now();
        RatioDetail::Run(reference);
        const auto t2 = now();
        oursTime += t1 - t0;
        referenceTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double oursNs = std::chrono::duration<double, std::nano>(oursTime).count();
    const double referenceNs = std::chrono::duration<double, std::nano>(referenceTime).count();
    state.counters[names.ours] = benchmark::Counter(oursNs, benchmark::Counter::kAvgIterations);
    state.counters[names.reference] = benchmark::Counter(referenceNs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = referenceNs > 0 ? oursNs / referenceNs : 0;
}
