#include "JobSchedulerImpl.h"

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <new>
#include <unistd.h>

#include "QxMalloc/ICoreAllocator.h"
#include "VyThread/ThreadTime.h"

namespace Vy {
namespace Jobs {
namespace Detail {
namespace {

constexpr uint64_t kAddTimeOutMicroseconds = 12000000;
constexpr uint64_t kWaitTimeOutMicroseconds = 8000000;

void FlushProfilesOnExhaustion(AtomicAllocator*, void* context)
{
    static_cast<JobSchedulerImpl*>(context)->FlushProfiles();
}

void DestroySleepSemaphore(void* element, void*)
{
    SleepSemaphore* record = static_cast<SleepSemaphore*>(element);
    if (record->mbConstructed)
        record->Get().~Semaphore();
}

void Yield()
{
    Thread::ThreadSleep(Thread::kTimeoutImmediate);
}

} // namespace

void PostToSemaphoreHandler(void* context, SyncWaiter*, SyncObject*)
{
    static_cast<Thread::Semaphore*>(context)->Post(1);
}

JobSchedulerImpl::JobSchedulerImpl(JobScheduler* owner, Allocator::ICoreAllocator* allocator,
                                   const JobScheduler::Parameters& parameters)
    : mpAllocator(allocator), mpOwner(owner), mbProfiling(parameters.mbProfilingEnabled),
      mInstancePool(allocator, parameters.mJobInstances.muInitial, parameters.mJobInstances.muGrowth,
                    sizeof(JobInstance), 128, offsetof(JobInstance, mQueueLink), nullptr, nullptr, true),
      mMetricsPool(allocator, parameters.mMetrics.muInitial, parameters.mMetrics.muGrowth,
                   sizeof(MetricsRecord), 128, offsetof(MetricsRecord, mLink), FlushProfilesOnExhaustion,
                   this),
      mWaiterPool(allocator, parameters.mSyncWaiters.muInitial, parameters.mSyncWaiters.muGrowth,
                  sizeof(SyncWaiter), 16, offsetof(SyncWaiter, mLink)),
      mContextPool(allocator, parameters.mJobContexts.muInitial, parameters.mJobContexts.muGrowth,
                   sizeof(JobContextImpl), 64, offsetof(JobContextImpl, mLink)),
      mSleepSemaphorePool(allocator, 0, 4, sizeof(SleepSemaphore), alignof(SleepSemaphore),
                          offsetof(SleepSemaphore, mLink)),
      mbCallingThreadMayRunJobsDeferred(parameters.mbCallingThreadMayRunJobsDeferred),
      mbCallingThreadMayRunJobsImmediate(parameters.mbCallingThreadMayRunJobsImmediate),
      muAffinityErrorHandling(parameters.muAffinityErrorHandling),
      muThreadYieldMicroseconds(parameters.muThreadYieldMicroseconds),
      muThreadSleepTimeOutMilliseconds(parameters.muThreadSleepTimeOutMilliseconds),
      muPriorityJobQueueSize(parameters.muPriorityJobQueueSize),
      muEnablableJobQueueSize(parameters.muEnablableJobQueueSize), muSlotOwnerId(NewThreadSlotOwnerId())
{
    if (parameters.mpProfilingCallback)
        AddProfilingCallback(parameters.mpProfilingCallback, parameters.mpProfilingContext);
}

bool JobSchedulerImpl::Init()
{
    // The low-priority queue is the shared stack alone: its jobs run only once no normal one is
    // left anywhere, so keeping them apart by thread would gain nothing.
    return mPriorityQueue.Init(mpAllocator, muPriorityJobQueueSize, muEnablableJobQueueSize,
                               muThreadYieldMicroseconds) &&
           mNormalQueue.Init(mpAllocator);
}

JobSchedulerImpl::~JobSchedulerImpl()
{
    WaitOnAllJobs(nullptr, nullptr, -1);
    for (LocalJobThread& thread : mJobThreads) {
        thread.RequestEnd();
        thread.WaitForEnd();
    }
    FlushProfiles();
    mPriorityQueue.Release(mpAllocator);
    mNormalQueue.Release();
    mSleepSemaphorePool.ForEachElement(DestroySleepSemaphore, nullptr);
    ProfilingCallbackEntry* entry = mpProfilingCallbacks.exchange(nullptr);
    while (entry) {
        ProfilingCallbackEntry* next = entry->mpNext;
        entry->~ProfilingCallbackEntry();
        mpAllocator->Free(entry, sizeof(ProfilingCallbackEntry));
        entry = next;
    }
}

JobInstanceHandle JobSchedulerImpl::Add(const EntryPoint& entryPoint, uintptr_t word0, uintptr_t word1,
                                        uintptr_t word2, uintptr_t word3, bool bReady)
{
    JobInstance* instance = static_cast<JobInstance*>(mInstancePool.Alloc());
    if (!instance)
        return JobInstanceHandle();
    instance->miDependencyCount.store(0, std::memory_order_relaxed);
    instance->miRunCount.store(0, std::memory_order_relaxed);
    if (instance->mpScheduler != this) // the pool is this scheduler's: set on first use only
        instance->mpScheduler = this;
    instance->mpCode = entryPoint.mpCode;
    instance->mUserWords[0] = word0;
    instance->mUserWords[1] = word1;
    instance->mUserWords[2] = word2;
    instance->mUserWords[3] = word3;
    instance->muParentProfile = 0;
    instance->muPriority = uint8_t(entryPoint.miPriority);
    instance->muAffinity = uint8_t(entryPoint.muAffinity);
    instance->mpEntryPoint = &entryPoint;

    uint32_t flags = 0;
    if (entryPoint.mbTakesContext)
        flags |= JobInstance::kFlagTakesContext;
    if (entryPoint.mbDebugBreak)
        flags |= JobInstance::kFlagDebugBreak;
    if (entryPoint.muAffinity != EntryPoint::kAffinityAll ||
        entryPoint.miPriority < EntryPoint::kDefaultPriority)
        flags |= JobInstance::kFlagPriorityQueue;
    else if (entryPoint.miPriority > EntryPoint::kDefaultPriority)
        flags |= JobInstance::kFlagLowPriorityQueue;
    instance->muFlags = flags;

    // The sequence orders the priority queue and names a profiled job (and, through barriers,
    // the profiled jobs it releases); a job read by neither keeps 0 and draws no number.
    const bool bProfiling = mbProfiling.load(std::memory_order_relaxed);
    const uint32_t sequence = bProfiling || (flags & JobInstance::kFlagPriorityQueue)
                                  ? muSequence.fetch_add(1, std::memory_order_relaxed) + 1
                                  : 0;
    instance->muSequence = uint16_t(sequence);
    instance->muProfile.store(sequence, std::memory_order_relaxed);

    instance->mpMetrics = nullptr;
    if (bProfiling) {
        // Without growing first: an empty pool flushes the finished records back into it.
        if (MetricsRecord* record = static_cast<MetricsRecord*>(mMetricsPool.Alloc(false))) {
            record->mMetrics = JobMetrics();
            record->mMetrics.muCreationTick = GetTicks();
            record->mMetrics.mEntryPoint = entryPoint;
            instance->mpMetrics = record;
        }
    }

    // The version is read before the job can run, so the handle sees it finish.
    const JobInstanceHandle handle(instance, instance->mWaiters.GetVersion());
    if (bReady)
        AddReady(instance);
    return handle;
}

void JobSchedulerImpl::AddReady(JobInstance* instance)
{
    if (mbCallingThreadMayRunJobsImmediate) {
        CallerContext context(this);
        CallerSlot* slot = Enter();
        Dispatch(&context.mContext, instance);
        Leave(slot);
        return;
    }
    if (instance->muFlags & JobInstance::kFlagLowPriorityQueue) {
        mLowPriorityQueue.Push(instance);
        return;
    }
    if (!(instance->muFlags & JobInstance::kFlagPriorityQueue)) {
        mNormalQueue.Push(instance);
        return;
    }
    const uint64_t firstAttempt = GetTicks();
    while (!mPriorityQueue.Push(instance)) {
        if (mbCallingThreadMayRunJobsDeferred) {
            CallerContext context(this);
            RunOneJob(&context.mContext, 0xFF);
        }
        const TimeOutCallback timeOut = GetTimeOutCallback();
        const uint64_t elapsed = GetTicks() - firstAttempt;
        if (timeOut && elapsed > kAddTimeOutMicroseconds && timeOut(uint32_t(elapsed / 1000)) == 0)
            return;
        Yield();
    }
}

JobInstance* JobSchedulerImpl::TakeJob(uint32_t affinity)
{
    if (!mPriorityQueue.LooksEmpty())
        if (JobInstance* instance = mPriorityQueue.Pop(affinity ? affinity : EntryPoint::kAffinityAll))
            return instance;
    if (JobInstance* instance = mNormalQueue.Pop())
        return instance;
    return mLowPriorityQueue.Pop();
}

bool JobSchedulerImpl::RunOneJob(JobContextImpl* context, uint32_t affinity)
{
    // Queues seen empty: the same answer as entering the barrier and finding none, without the
    // barrier's two read-modify-writes (a caller draining the queues ends on such a call).
    if (mPriorityQueue.LooksEmpty() && mNormalQueue.LooksEmpty() && mLowPriorityQueue.LooksEmpty())
        return false;
    CallerSlot* slot = Enter();
    JobInstance* instance = TakeJob(affinity);
    if (instance)
        Dispatch(context, instance);
    Leave(slot);
    return instance != nullptr;
}

bool JobSchedulerImpl::AnyCallerRunning() const
{
    for (const CallerSlot& slot : mCallerSlots)
        if (slot.miRunning.load(std::memory_order_acquire) != 0)
            return true;
    return false;
}

void JobSchedulerImpl::Dispatch(JobContextImpl* context, JobInstance* instance)
{
    DispatchFrame frame{instance, instance->mpMetrics, context->mpFrames};
    context->mpFrames = &frame;
    instance->miDependencyCount.store(1, std::memory_order_relaxed);
    context->mpRunning = instance->mpEntryPoint;

    if (MetricsRecord* record = frame.mpMetrics) {
        record->mMetrics.mThreadId = Thread::GetThreadId();
        record->mMetrics.muStartTick = GetTicks();
        record->mMetrics.muProfile = instance->muProfile.load(std::memory_order_relaxed);
        record->mMetrics.muParentProfile = instance->muParentProfile;
        record->mMetrics.miDispatched = -1;
    }

    JobInstanceHandle self(instance, instance->mWaiters.GetVersion());
    // Only the thread that took the job writes its count: no read-modify-write needed. Raised
    // before the start waiters are looked for: a start waiter added from here on runs at once,
    // or at the finish when its adder read the count before this store.
    instance->miRunCount.store(instance->miRunCount.load(std::memory_order_relaxed) + 1,
                               std::memory_order_release);
    instance->mWaiters.RunStart(&self);
    if (instance->muFlags & JobInstance::kFlagDebugBreak)
        kill(getpid(), SIGINT);
    const uintptr_t* words = instance->mUserWords;
    if (instance->muFlags & JobInstance::kFlagTakesContext) {
        // The code pointer is stored as const data; clang refuses to cast that constness away.
        if (instance->mpCode)
            reinterpret_cast<JobFunctionWithContext>(const_cast<void*>(instance->mpCode))(
                context, words[0], words[1], words[2], words[3]);
    } else if (instance->mpCode) {
        reinterpret_cast<JobFunction>(const_cast<void*>(instance->mpCode))(words[0], words[1], words[2],
                                                                           words[3]);
    }

    if (MetricsRecord* record = frame.mpMetrics) {
        record->mMetrics.muEndTick = GetTicks();
        mFinishedMetrics.Push(record->mLink.muSelf);
    }

    context->mpRunning = nullptr;
    // Handles now read as finished; events on the finish run here and may run the jobs they
    // make ready at once, on this thread.
    instance->mWaiters.RunFinish(&self);
    mInstancePool.Free(instance);
    context->mpFrames = frame.mpPrevious;
}

JobContextImpl* JobSchedulerImpl::AcquireContext()
{
    JobContextImpl* context = static_cast<JobContextImpl*>(mContextPool.Alloc());
    if (context)
        context->Reset(this);
    return context;
}

void JobSchedulerImpl::ReleaseContext(JobContextImpl* context)
{
    if (!context)
        return;
    if (mbProfiling.load(std::memory_order_relaxed))
        FlushProfiles();
    mContextPool.Free(context);
}

SyncWaiter* JobSchedulerImpl::AcquireWaiter(SyncWaiter::Handler handler, void* context)
{
    SyncWaiter* waiter = static_cast<SyncWaiter*>(mWaiterPool.Alloc());
    if (!waiter)
        return nullptr;
    waiter->mpHandler = handler;
    waiter->mpContext = context;
    waiter->mpOwningPool = &mWaiterPool;
    waiter->mEvent = Event();
    return waiter;
}

SleepSemaphore* JobSchedulerImpl::AcquireSleepSemaphore()
{
    SleepSemaphore* record = static_cast<SleepSemaphore*>(mSleepSemaphorePool.Alloc());
    if (record && !record->mbConstructed) {
        new (record->mStorage) Thread::Semaphore();
        record->mbConstructed = true;
    }
    return record;
}

void JobSchedulerImpl::SleepOn(SyncObject* syncObject)
{
    SleepSemaphore* record = AcquireSleepSemaphore();
    if (!record)
        return;
    SyncWaiter* waiter = AcquireWaiter(PostToSemaphoreHandler, &record->Get());
    if (waiter) {
        syncObject->AddWaiter(waiter);
        record->Get().Wait(Thread::kTimeoutNone);
    }
    mSleepSemaphorePool.Free(record);
}

void JobSchedulerImpl::WaitOnAllJobs(WaitOnControlCallback control, void* userData, int32_t milliseconds)
{
    const uint64_t start = GetTicks();
    while (!mPriorityQueue.IsEmpty() || !mNormalQueue.IsEmpty() || !mLowPriorityQueue.IsEmpty()) {
        const WaitOnControl answer = control ? control(userData) : kWaitOnControlYield;
        if (answer == kWaitOnControlStop)
            break;
        if (milliseconds >= 0)
            Thread::ThreadSleep(Thread::ThreadTime(milliseconds / 1000, (milliseconds % 1000) * 1000000L));
        if (answer == kWaitOnControlYield)
            Yield();
        const TimeOutCallback timeOut = GetTimeOutCallback();
        const uint64_t elapsed = GetTicks() - start;
        if (timeOut && elapsed > kWaitTimeOutMicroseconds && timeOut(uint32_t(elapsed / 1000)) == 0)
            break;
        if (mbCallingThreadMayRunJobsDeferred) {
            CallerContext context(this);
            RunOneJob(&context.mContext, 0);
        }
    }
    // Then until no thread runs a job. The queues were read last above, so a job taken from them
    // is seen here by its mark. Calling threads run jobs for the length of a call and have no
    // one to wake a waiter, so they are waited for by yielding; job threads and threads without
    // a caller slot wake it through the termination barrier.
    while (AnyCallerRunning())
        Yield();
    // With no one in the barrier its waiter would run at once: no pooled semaphore needed.
    if (mTerminationBarrier.GetActiveCount() != 0)
        SleepOn(&mTerminationBarrier);
}

void JobSchedulerImpl::AddProfilingCallback(ProfilingCallback callback, void* context)
{
    mProfilingFutex.Lock();
    for (ProfilingCallbackEntry* entry = mpProfilingCallbacks.load(); entry; entry = entry->mpNext) {
        if (entry->mpFunction == callback && entry->mpContext == context) {
            entry->mbEnabled.store(true);
            mProfilingFutex.Unlock();
            return;
        }
    }
    void* block = mpAllocator->Alloc(sizeof(ProfilingCallbackEntry), "Vy::Jobs::ProfilingCallbackEntry", 0,
                                     alignof(ProfilingCallbackEntry));
    if (block) {
        ProfilingCallbackEntry* entry =
            new (block) ProfilingCallbackEntry{callback, context, {true}, nullptr};
        entry->mpNext = mpProfilingCallbacks.load();
        mpProfilingCallbacks.store(entry); // adders are serialised; readers only walk
    }
    mProfilingFutex.Unlock();
}

void JobSchedulerImpl::RemoveProfilingCallback(ProfilingCallback callback, void* context)
{
    for (ProfilingCallbackEntry* entry = mpProfilingCallbacks.load(); entry; entry = entry->mpNext)
        if (entry->mpFunction == callback && entry->mpContext == context)
            entry->mbEnabled.store(false);
}

void JobSchedulerImpl::FlushProfiles()
{
    uint32_t index = mFinishedMetrics.TakeAll();
    JobMetrics batch[32];
    uint32_t count = 0;
    const auto deliver = [&] {
        for (ProfilingCallbackEntry* entry = mpProfilingCallbacks.load(); entry; entry = entry->mpNext)
            if (entry->mbEnabled.load())
                entry->mpFunction(batch, count, entry->mpContext);
        count = 0;
    };
    while (index) {
        const uint32_t next = mFinishedMetrics.NextOf(index);
        MetricsRecord* record = static_cast<MetricsRecord*>(ElementFromIndex(index));
        batch[count++] = record->mMetrics;
        mMetricsPool.Free(record);
        if (count == 32)
            deliver();
        index = next;
    }
    if (count)
        deliver();
}

void JobSchedulerImpl::WarnRelaxedAffinity()
{
    if (muAffinityErrorHandling != 1)
        return;
    const uint64_t now = GetTicks();
    uint64_t last = muLastAffinityWarningTick.load();
    if (now - last < 1000000 || !muLastAffinityWarningTick.compare_exchange_strong(last, now))
        return;
    printf(
        "[WARNING]: JobManager running jobs with affinity more relaxed than the thread's target affinity.\n");
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
