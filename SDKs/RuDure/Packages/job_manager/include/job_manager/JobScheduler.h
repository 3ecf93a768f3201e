#pragma once
// Runs small jobs, each an entry point and four user words. The scheduler starts no threads: a
// job runs on a thread that asks for it.
//  - With calling-thread-may-run-jobs-immediately a job runs synchronously on the thread that
//    makes it ready (Add, Enable, or the thread whose finishing job releases its last barrier),
//    so a dependency graph runs depth-first on the thread that enables its first job.
//  - With calling-thread-may-run-jobs-deferred a thread that finds the priority queue full, or
//    waits in WaitOnAllJobs, runs queued jobs itself.
//  - Otherwise jobs stay queued until JobContext::RunOneJob, JoinLocalQueueForOneJob or a
//    deferred WaitOnAllJobs takes them.
// Queued jobs leave the priority queue oldest first. A job of the default priority goes to a queue
// of the thread that queues it: that thread takes its own newest first, and a thread with none of
// its own left takes the oldest of another thread's. Low-priority jobs run newest first once no
// other job is queued.
// Adding, running and finishing jobs takes no lock and, once the pools and the threads' queues
// have grown, no memory.

#include <cstdint>

#include "job_manager/EntryPoint.h"
#include "job_manager/Event.h"
#include "job_manager/JobContext.h"
#include "job_manager/JobInstanceHandle.h"
#include "job_manager/JobMetrics.h"

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}

namespace Jobs {
namespace Detail {
class JobSchedulerImpl;
}

// The package-wide allocator for schedulers that are given none.
void SetAllocator(Allocator::ICoreAllocator* allocator);
Allocator::ICoreAllocator& GetAllocator(); // only once one is set
Allocator::ICoreAllocator* GetAllocatorPtr();

// What WaitOnAllJobs does next: stop waiting, go on, or yield and go on.
enum WaitOnControl : int32_t { kWaitOnControlStop = 0, kWaitOnControlContinue = 1, kWaitOnControlYield = 2 };
using WaitOnControlCallback = WaitOnControl (*)(void* userData);

// Asked when an add has retried a full queue for 12 s or a wait has lasted 8 s; 0 gives up.
// Nothing sets it in this system.
using TimeOutCallback = int (*)(uint32_t elapsedMilliseconds);
TimeOutCallback GetTimeOutCallback();
void SetTimeOutCallback(TimeOutCallback callback);

class JobScheduler {
public:
    struct PoolSize {
        uint32_t muInitial;
        uint32_t muGrowth;
    };

    struct Parameters {
        Allocator::ICoreAllocator* mpAllocator = nullptr; // null: the package allocator
        bool mbCallingThreadMayRunJobsDeferred = false;
        bool mbCallingThreadMayRunJobsImmediate = false;
        uint32_t muAffinityErrorHandling = 0; // 1: warn when a run relaxes affinity
        bool mbProfilingEnabled = false;
        ProfilingCallback mpProfilingCallback = nullptr;
        void* mpProfilingContext = nullptr;
        uint32_t muPriorityJobQueueSize = 128;
        uint32_t muEnablableJobQueueSize = 0;
        uint32_t muThreadYieldMicroseconds = 20;
        uint32_t muThreadSleepTimeOutMilliseconds = 33;
        PoolSize mJobInstances{64, 256};
        PoolSize mMetrics{2, 128};
        PoolSize mSyncWaiters{32, 32};
        PoolSize mJobContexts{32, 32};

        void SetCallingThreadMayRunJobsDeferred(bool b) { mbCallingThreadMayRunJobsDeferred = b; }
        void SetCallingThreadMayRunJobsImmediate(bool b) { mbCallingThreadMayRunJobsImmediate = b; }
    };

    JobScheduler() = default;
    ~JobScheduler() { Destroy(); }
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // False when no allocator is available or it fails.
    bool Initialize(const Parameters& parameters);
    bool Initialize();
    // Waits for all jobs, then frees everything. Safe to call again.
    void Destroy();

    // The job is made ready at once.
    JobInstanceHandle Add(const EntryPoint& entryPoint, uintptr_t word0 = 0, uintptr_t word1 = 0,
                          uintptr_t word2 = 0, uintptr_t word3 = 0);
    // The job waits for Enable or for its barriers.
    JobInstanceHandle AddNotReady(const EntryPoint& entryPoint, uintptr_t word0 = 0, uintptr_t word1 = 0,
                                  uintptr_t word2 = 0, uintptr_t word3 = 0);
    JobInstanceHandle AddNotReady(const EntryPoint& entryPoint, const uintptr_t* words);

    void SetProfilingEnabled(bool bEnabled);
    // A callback already listed but disabled is enabled again.
    void AddProfilingCallback(ProfilingCallback callback, void* context);
    void RemoveProfilingCallback(ProfilingCallback callback, void* context);

    // Runs at most one queued job on the calling thread; returns whether one ran.
    bool JoinLocalQueueForOneJob(uint32_t affinity = EntryPoint::kAffinityAll);

    // Waits until the queues are empty and no thread runs a job. Between checks the callback
    // (none: yield) decides, a non-negative millisecond count sleeps that long, and with
    // calling-thread-may-run-jobs-deferred the caller runs one queued job. Then it yields while a
    // thread that runs jobs only within a call (an add, a join, a wait) still runs one, and
    // sleeps while a job thread does.
    void WaitOnAllJobs(WaitOnControlCallback control = nullptr, void* userData = nullptr,
                       int32_t milliseconds = -1);

    Detail::JobSchedulerImpl* GetImpl() const { return mpImpl; }

private:
    Detail::JobSchedulerImpl* mpImpl = nullptr;
};

} // namespace Jobs
} // namespace Vy
