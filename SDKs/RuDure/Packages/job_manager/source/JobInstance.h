#pragma once
// One job: taken from the scheduler's job-instance pool when added, returned when it finishes.
// Its waiter list keeps its version across reuse, so a handle to an earlier job on the same
// instance still reads as finished.

#include <atomic>
#include <cstdint>

#include "PoolLink.h"
#include "JobWaiterList.h"
#include "job_manager/EntryPoint.h"

namespace Vy {
namespace Jobs {

struct JobMetrics;

namespace Detail {

class JobSchedulerImpl;
struct MetricsRecord;

struct JobInstance {
    enum Flags : uint32_t {
        kFlagPriorityQueue = 2,
        kFlagTakesContext = 8,
        kFlagDebugBreak = 16,
        kFlagLowPriorityQueue = 32,
    };

    JobWaiterList mWaiters; // for its start and its finish
    // Written once, when the pool first hands the instance out: handles to earlier jobs on the
    // same instance may read it (and the profile pair) while the instance is reused.
    JobSchedulerImpl* mpScheduler;
    MetricsRecord* mpMetrics; // null unless profiling
    const void* mpCode;
    uint32_t muFlags;
    std::atomic<int32_t> miDependencyCount; // raised by each barrier, lowered by each release
    std::atomic<int32_t> miRunCount; // 0 until the job starts
    PoolLink mQueueLink; // the pool's free list, then a normal queue
    uintptr_t mUserWords[4];
    std::atomic<uint64_t> muProfile; // this job's profile pair
    uint64_t muParentProfile; // received through the barrier that made it ready
    uint16_t muSequence;
    uint8_t muPriority;
    uint8_t muAffinity;
    const EntryPoint* mpEntryPoint;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
