// System::Random against std::mt19937 drawing the same kinds of values the simulation draws:
// doubles in [0, 1) and integers below a bound. Each benchmark's manual time is System::Random's;
// the counter "ratio" is its time divided by the standard generator's (below 1: ours is faster).
#include "XnaSystem/Random.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

constexpr int K_DRAWS = 4096;

template <class Ours, class Reference>
void Ratio(benchmark::State& state, Ours ours, Reference reference)
{
    using Clock = std::chrono::steady_clock;
    double ourTotal = 0;
    double referenceTotal = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ours());
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(reference());
        const auto end = Clock::now();
        const double ourTime = std::chrono::duration<double>(middle - start).count();
        ourTotal += ourTime;
        referenceTotal += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(ourTime);
    }
    state.counters["ratio"] = referenceTotal > 0 ? ourTotal / referenceTotal : 0;
}

void BM_NextDouble(benchmark::State& state)
{
    System::Random random(42);
    std::mt19937 engine(42);
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    Ratio(
        state,
        [&] {
            double sum = 0;
            for (int i = 0; i < K_DRAWS; ++i)
                sum += random.NextDouble();
            return sum;
        },
        [&] {
            double sum = 0;
            for (int i = 0; i < K_DRAWS; ++i)
                sum += distribution(engine);
            return sum;
        });
}

void BM_NextBelow(benchmark::State& state)
{
    System::Random random(42);
    std::mt19937 engine(42);
    std::uniform_int_distribution<int> distribution(0, 99);
    Ratio(
        state,
        [&] {
            long sum = 0;
            for (int i = 0; i < K_DRAWS; ++i)
                sum += random.Next(100);
            return sum;
        },
        [&] {
            long sum = 0;
            for (int i = 0; i < K_DRAWS; ++i)
                sum += distribution(engine);
            return sum;
        });
}

BENCHMARK(BM_NextDouble)->UseManualTime();
BENCHMARK(BM_NextBelow)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
