// System::Random against std::mt19937 drawing the same kinds of values the simulation draws:
// doubles in [0, 1) and integers below a bound (ratio: see bench/common/Ratio.h; the reference is
// the standard generator). Each benchmark's manual time is System::Random's.
#include "Ratio.h"
#include "XnaSystem/Random.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int K_DRAWS = 4096;

void BM_NextDouble(benchmark::State& state)
{
    System::Random random(42);
    std::mt19937 engine(42);
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    RunRatio(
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
    RunRatio(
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
