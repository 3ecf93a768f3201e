// The futex against std::recursive_mutex on the same work (ratio: see bench/common/Ratio.h).
#include <benchmark/benchmark.h>

#include <mutex>

#include "ParkedThread.h"
#include "Ratio.h"
#include "VyThread/Futex.h"

namespace {

// Lock and unlock pairs per thread in one iteration, so the times are for a thousand pairs, not
// one.
constexpr int kPairs = 1000;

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
            // Held around the loop, so each Lock inside finds the lock already owned by this
            // thread. This outer pair is timed too, making 1001 pairs.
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
    // A plain long that only the lock protects. Both threads together bring it to 2000.
    long counter = 0;
    // The lock argument is called with true to take the lock and false to release it, which lets
    // one body serve both lock types.
    const auto work = [&] {
        for (int i = 0; i < kPairs; ++i) {
            lock(true);
            ++counter;
            lock(false);
        }
    };
    // Starting and joining the thread is part of the measured time, on both sides alike.
    std::thread other(work);
    work();
    // The join must come before counter is read and goes out of scope, since the other thread uses
    // it by reference.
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
// Wall time, because the CPU time of the calling thread would leave out its sleeping on the lock
// and the second thread's work.
BENCHMARK(BM_HandedOff)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
