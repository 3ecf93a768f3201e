#pragma once
// One finished job's profile, handed to profiling callbacks in batches.

#include <cstdint>

#include "VyThread/Thread.h"
#include "job_manager/EntryPoint.h"

namespace Vy {
namespace Jobs {

struct JobMetrics {
    uint64_t muCreationTick = 0; // microseconds (GetTicks)
    uint64_t muStartTick = 0;
    uint64_t muEndTick = 0;
    uint64_t muProfile = 0; // the job's own profile pair
    uint64_t muParentProfile = 0; // the pair of the job whose finish released its last barrier
    Thread::ThreadId mThreadId = Thread::kThreadIdInvalid;
    EntryPoint mEntryPoint; // a copy taken when the job was added
    int32_t miDispatched = 0; // -1 once dispatched
};

// Receives count records; they are valid during the call only.
using ProfilingCallback = void (*)(const JobMetrics* records, uint32_t count, void* context);

// Microseconds of the wall clock.
uint64_t GetTicks();
double TicksToSeconds(uint64_t ticks);

} // namespace Jobs
} // namespace Vy
