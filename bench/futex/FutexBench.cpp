// Each benchmark times the futex and std::recursive_mutex on the same work in the same iteration
// and reports futex / reference as "ratio" (below 1: the futex is faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "VyThread/Futex.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Ours, class Reference>
void RunRatio(benchmark::State& state, Ours ours, Reference reference)
{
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

constexpr int kPairs = 1000;

// glibc takes its mutexes without atomic instructions while a process has one thread. The game
// always runs several (device and audio threads), so a parked thread keeps the comparison fair.
class ParkedThread {
public:
    ParkedThread()
        : mThread([this] {
              std::unique_lock<std::mutex> lock(mMutex);
              mCondition.wait(lock, [this] { return mbDone; });
          })
    {
    }
    ~ParkedThread()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mbDone = true;
        }
        mCondition.notify_one();
        mThread.join();
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mbDone = false;
    std::thread mThread;
};

void BM_Uncontended(benchmark::State& state)
{
    ParkedThread parked;
    Vy::Thread::Futex futex;
    std::recursive_mutex mutex;
    long counter = 0;
    RunRatio(
        state,
        [&] {
            for (int i = 0; i < kPairs; ++i) {
                futex.Lock();
                ++counter;
                futex.Unlock();
            }
        },
        [&] {
            for (int i = 0; i < kPairs; ++i) {
                mutex.lock();
                ++counter;
                mutex.unlock();
            }
        });
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Uncontended);

void BM_Reentered(benchmark::State& state)
{
    ParkedThread parked;
    Vy::Thread::Futex futex;
    std::recursive_mutex mutex;
    long counter = 0;
    RunRatio(
        state,
        [&] {
            futex.Lock();
            for (int i = 0; i < kPairs; ++i) {
                futex.Lock();
                ++counter;
                futex.Unlock();
            }
            futex.Unlock();
        },
        [&] {
            mutex.lock();
            for (int i = 0; i < kPairs; ++i) {
                mutex.lock();
                ++counter;
                mutex.unlock();
            }
            mutex.unlock();
        });
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Reentered);

// Two threads take the lock in turn for kPairs short holds each, so it is handed between them.
template <class Lock>
void TwoThreads(Lock lock)
{
    long counter = 0;
    const auto work = [&] {
        for (int i = 0; i < kPairs; ++i) {
            lock(true);
            ++counter;
            lock(false);
        }
    };
    std::thread other(work);
    work();
    other.join();
    benchmark::DoNotOptimize(counter);
}

void BM_HandedOff(benchmark::State& state)
{
    Vy::Thread::Futex futex;
    std::recursive_mutex mutex;
    RunRatio(
        state, [&] { TwoThreads([&](bool take) { take ? futex.Lock() : futex.Unlock(); }); },
        [&] { TwoThreads([&](bool take) { take ? mutex.lock() : mutex.unlock(); }); });
}
BENCHMARK(BM_HandedOff)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
