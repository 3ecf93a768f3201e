/*
 * Measures what an idle hub update costs by starting a real hub on a counting allocator and timing
 * its update against a minimal locked clock read. The hub is created once per benchmark run,
 * handed to RunRatio with the reference, then shut down before the allocator it was given goes out
 * of scope.
 */
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <cstring>

#include "CorvaSDK/CorvaHub.h"
#include "CountingCoreAllocator.h"
#include "Ratio.h"

namespace {

using namespace Corva;

// Returns null when initialize reports anything but 0; the caller must shut down a non-null hub
// while heap still lives.
CorvaHub* makeHub(BenchSupport::CountingCoreAllocator& heap)
{
    CorvaHub::InitParameters parameters;
    std::strcpy(parameters.ClientName, "bench");
    std::strcpy(parameters.ClientVersion, "1");
    std::strcpy(parameters.ClientSkuId, "sku");
    std::strcpy(parameters.ServiceName, "service");
    CorvaHub* hub = nullptr;
    if (CorvaHub::initialize(&hub, parameters, &heap) != 0)
        return nullptr;
    return hub;
}

// The least a tick does: lock, read the monotonic clock, unlock.
struct ReferenceTick {
    pthread_mutex_t mutex;
    ReferenceTick()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    ~ReferenceTick() { pthread_mutex_destroy(&mutex); }
    long tick()
    {
        pthread_mutex_lock(&mutex);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        pthread_mutex_unlock(&mutex);
        // Only the sub-second part, so 2.5 s gives 500000000; it is a result to hand back, not a
        // duration.
        return now.tv_nsec;
    }
};

// One hub update per iteration against the reference tick ("ours_ns" is the update in
// nanoseconds), and the allocations the updates made.
void BM_HubIdleRatio(benchmark::State& state)
{
    BenchSupport::CountingCoreAllocator heap;
    CorvaHub* hub = makeHub(heap);
    if (hub == nullptr) {
        state.SkipWithError("hub did not start");
        return;
    }
    ReferenceTick reference;
    // Read after start-up, so the hub's own creation is left out.
    const long allocationsBefore = heap.miAllocations;
    RunRatio(
        state, [hub] { hub->idle(); }, [&reference] { return reference.tick(); });
    // A total over the whole run, not an average: 40 before and 43 after reports 3.
    state.counters["allocations"] = static_cast<double>(heap.miAllocations - allocationsBefore);
    CorvaHub::shutdown(hub);
    Allocator::resetAll();
}
BENCHMARK(BM_HubIdleRatio)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
