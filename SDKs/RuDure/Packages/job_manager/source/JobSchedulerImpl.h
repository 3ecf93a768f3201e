#pragma once
// The scheduler's state: three queues, four pools, the finished-metrics list, the termination
// barrier, the pooled sleep semaphores and the job-thread records.

#include <atomic>
#include <cstdint>

#include "AtomicAllocator.h"
#include "JobContextImpl.h"
#include "JobInstance.h"
#include "LocalJobThread.h"
#include "NormalJobQueue.h"
#include "PriorityJobQueue.h"
#include "SyncWaiter.h"
#include "TerminationBarrier.h"
#include "ThreadSlots.h"
#include "VersionedStack.h"
#include "VyThread/Futex.h"
#include "VyThread/Semaphore.h"
#include "job_manager/JobMetrics.h"
#include "job_manager/JobScheduler.h"

namespace Vy {
namespace Jobs {
namespace Detail {

struct MetricsRecord {
    JobMetrics mMetrics;
    PoolLink mLink; // the metrics pool, then the finished list
};

struct SleepSemaphore {
    PoolLink mLink;
    bool mbConstructed; // the semaphore is made on first use
    alignas(Thread::Semaphore) unsigned char mStorage[sizeof(Thread::Semaphore)];

    Thread::Semaphore& Get() { return *reinterpret_cast<Thread::Semaphore*>(mStorage); }
};

struct ProfilingCallbackEntry {
    ProfilingCallback mpFunction;
    void* mpContext;
    std::atomic<bool> mbEnabled;
    ProfilingCallbackEntry* mpNext;
};

// How many jobs one calling thread is running (more than one when a job runs others); only that
// thread writes it. Marking this costs the thread no read-modify-write, where the termination
// barrier costs two. A job taken from a queue is marked before the take, whose swap publishes
// the mark: a wait that then sees the queue without the job sees the mark too.
struct alignas(64) CallerSlot {
    std::atomic<uint64_t> muOwner{0}; // the thread's token; 0: free
    std::atomic<int32_t> miRunning{0};
};

// A context for a thread that runs jobs for the length of one call (an add that runs the job at
// once, a join or a wait): it lives on that thread's stack, so the call takes nothing from the
// context pool, which is left to job threads. Finished profiles are delivered when it goes, as
// when a pooled context is released.
struct CallerContext {
    explicit CallerContext(JobSchedulerImpl* scheduler) { mContext.Reset(scheduler); }
    inline ~CallerContext();
    CallerContext(const CallerContext&) = delete;
    CallerContext& operator=(const CallerContext&) = delete;

    JobContextImpl mContext;
};

// Posts the Thread::Semaphore in the context once (SleepOn's waiter).
void PostToSemaphoreHandler(void* context, SyncWaiter* waiter, SyncObject* syncObject);

class JobSchedulerImpl {
public:
    static constexpr int kJobThreadCount = 32;

    JobSchedulerImpl(JobScheduler* owner, Allocator::ICoreAllocator* allocator,
                     const JobScheduler::Parameters& parameters);
    ~JobSchedulerImpl();
    JobSchedulerImpl(const JobSchedulerImpl&) = delete;
    JobSchedulerImpl& operator=(const JobSchedulerImpl&) = delete;

    // The parts that can fail (the priority queue's table).
    bool Init();

    // The four user words come in registers: copied from an array the caller has just written,
    // the wide loads of the copy would wait for those stores to reach the cache.
    JobInstanceHandle Add(const EntryPoint& entryPoint, uintptr_t word0, uintptr_t word1, uintptr_t word2,
                          uintptr_t word3, bool bReady);
    void AddReady(JobInstance* instance);

    JobInstance* TakeJob(uint32_t affinity);
    void Dispatch(JobContextImpl* context, JobInstance* instance);
    bool RunOneJob(JobContextImpl* context, uint32_t affinity);

    JobContextImpl* AcquireContext();
    void ReleaseContext(JobContextImpl* context);
    SyncWaiter* AcquireWaiter(SyncWaiter::Handler handler, void* context);

    // Blocks on a pooled semaphore until the sync object's waiters run.
    void SleepOn(SyncObject* syncObject);
    void WaitOnAllJobs(WaitOnControlCallback control, void* userData, int32_t milliseconds);

    void SetProfilingEnabled(bool bEnabled) { mbProfiling.store(bEnabled); }
    bool IsProfilingEnabled() const { return mbProfiling.load(std::memory_order_relaxed); }
    void AddProfilingCallback(ProfilingCallback callback, void* context);
    void RemoveProfilingCallback(ProfilingCallback callback, void* context);
    void FlushProfiles();

    void WarnRelaxedAffinity();

    // Marks the calling thread as running a job, in its caller slot or, for a thread without
    // one, in the termination barrier; returns the slot used, which Leave takes back.
    CallerSlot* Enter()
    {
        CallerSlot* slot = FindThreadSlot(mCallerSlots, kCallerSlotCount, muSlotOwnerId);
        if (!slot) {
            mTerminationBarrier.SetActive(true);
            return nullptr;
        }
        slot->miRunning.store(slot->miRunning.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return slot;
    }
    void Leave(CallerSlot* slot)
    {
        if (!slot) {
            mTerminationBarrier.SetActive(false);
            return;
        }
        // Release: a wait that reads the lowered count sees everything the job did.
        slot->miRunning.store(slot->miRunning.load(std::memory_order_relaxed) - 1, std::memory_order_release);
    }

    JobScheduler* GetOwner() const { return mpOwner; }
    Allocator::ICoreAllocator* GetAllocator() const { return mpAllocator; }
    TerminationBarrier& GetTerminationBarrier() { return mTerminationBarrier; }
    PriorityJobQueue& GetPriorityQueue() { return mPriorityQueue; }
    NormalJobQueue& GetNormalQueue() { return mNormalQueue; }
    NormalJobQueue& GetLowPriorityQueue() { return mLowPriorityQueue; }
    AtomicAllocator& GetInstancePool() { return mInstancePool; }
    AtomicAllocator& GetWaiterPool() { return mWaiterPool; }
    LocalJobThread& GetJobThread(int index) { return mJobThreads[index]; }
    const JobThreadParameters& GetJobThreadParameters(int index) const { return mJobThreadParameters[index]; }
    uint32_t GetSleepTimeOutMilliseconds() const { return muThreadSleepTimeOutMilliseconds; }

    static constexpr uint32_t kCallerSlotCount = 16;

private:
    SleepSemaphore* AcquireSleepSemaphore();
    bool AnyCallerRunning() const;

    Allocator::ICoreAllocator* mpAllocator;
    JobScheduler* mpOwner;
    PriorityJobQueue mPriorityQueue;
    NormalJobQueue mNormalQueue;
    NormalJobQueue mLowPriorityQueue;
    std::atomic<bool> mbProfiling;
    AtomicAllocator mInstancePool;
    AtomicAllocator mMetricsPool;
    AtomicAllocator mWaiterPool;
    AtomicAllocator mContextPool;
    AtomicAllocator mSleepSemaphorePool;
    VersionedStack<PoolLinks> mFinishedMetrics;
    std::atomic<uint32_t> muSequence{0};
    TerminationBarrier mTerminationBarrier;
    JobThreadParameters mJobThreadParameters[kJobThreadCount];
    bool mbCallingThreadMayRunJobsDeferred;
    bool mbCallingThreadMayRunJobsImmediate;
    uint32_t muAffinityErrorHandling;
    std::atomic<ProfilingCallbackEntry*> mpProfilingCallbacks{nullptr}; // only pushed until destruction
    Thread::Futex mProfilingFutex; // serialises adding and removing profiling callbacks
    uint32_t muThreadYieldMicroseconds;
    uint32_t muThreadSleepTimeOutMilliseconds;
    std::atomic<uint64_t> muLastAffinityWarningTick{0};
    LocalJobThread mJobThreads[kJobThreadCount];
    uint32_t muPriorityJobQueueSize;
    uint32_t muEnablableJobQueueSize;
    const uint64_t muSlotOwnerId;
    CallerSlot mCallerSlots[kCallerSlotCount];
};

CallerContext::~CallerContext()
{
    if (mContext.mpScheduler->IsProfilingEnabled())
        mContext.mpScheduler->FlushProfiles();
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
