/*
 * Runs jobs on a context, either one at a time for a caller or in a loop until a sync object
 * signals. The loop takes jobs while it finds them; otherwise it sees that the queues are watched,
 * leaves the termination barrier and sleeps on the wake state's semaphore. The queue waiters and
 * the stop waiter post that semaphore from their handlers.
 */
#include "JobContextImpl.h"

#include "JobSchedulerImpl.h"
#include "VyThread/ThreadTime.h"

namespace Vy {
namespace Jobs {
namespace Detail {
namespace {

enum WakeQueue : uint32_t { kWakePriority = 1, kWakeNormal = 2, kWakeLowPriority = 4 };

struct WakeWaiterContext {
    WakeState* mpWake;
    uint32_t muQueue;
};

void StopHandler(void* context, SyncWaiter*, SyncObject*)
{
    WakeState* wake = static_cast<WakeState*>(context);
    // Set before the post, so the thread it wakes finds the flag and leaves its loop.
    wake->mbStop.store(true);
    wake->mSemaphore.Post(1);
}

void WakeHandler(void* context, SyncWaiter* waiter, SyncObject*)
{
    WakeState* wake = static_cast<WakeState*>(context);
    // Cleared before the post, so the woken thread can attach a fresh waiter to this queue if it
    // finds no job.
    wake->muPendingQueues.fetch_and(~uint32_t(waiter->mEvent.muWord));
    wake->mSemaphore.Post(1);
}

// Attaches a waiter to the queue unless one of ours is still attached.
void WatchQueue(JobSchedulerImpl* scheduler, WakeState* wake, SyncObject& queue, uint32_t bit)
{
    if (wake->muPendingQueues.fetch_or(bit) & bit)
        return;
    SyncWaiter* waiter = scheduler->AcquireWaiter(WakeHandler, wake);
    if (!waiter) {
        // Nothing was attached, so the bit is given back and the next pass tries again; until then
        // the sleep time-out bounds the delay.
        wake->muPendingQueues.fetch_and(~bit);
        return;
    }
    waiter->mEvent.muWord = bit;
    queue.AddWaiter(waiter);
}

} // namespace

void JobContextImpl::Reset(JobSchedulerImpl* scheduler)
{
    mpScheduler = scheduler;
    mpFrames = nullptr;
    muAffinity = 0;
    mbRunningUntil = false;
    mpRunning = nullptr;
}

bool JobContextImpl::RunOne(uint32_t affinity)
{
    const uint32_t own = muAffinity ? muAffinity : EntryPoint::kAffinityAll;
    // With an own mask of 3, a request for 5 leaves bit 4 and warns, yet the job search still uses
    // 5.
    if (affinity & ~own)
        mpScheduler->WarnRelaxedAffinity();
    const uint32_t saved = muAffinity;
    muAffinity = affinity;
    const bool ran = mpScheduler->RunOneJob(this, affinity);
    muAffinity = saved;
    return ran;
}

void JobContextImpl::RunUntil(SyncObject* until, WakeState* wake)
{
    JobSchedulerImpl* scheduler = mpScheduler;
    TerminationBarrier& barrier = scheduler->GetTerminationBarrier();
    mbRunningUntil = true;
    barrier.SetActive(true);
    if (SyncWaiter* waiter = scheduler->AcquireWaiter(StopHandler, wake))
        until->AddWaiter(waiter);
    const uint32_t sleepMs = scheduler->GetSleepTimeOutMilliseconds();
    // 2500 ms becomes 2 s and 500000000 ns.
    const Thread::ThreadTime sleep(sleepMs / 1000, long(sleepMs % 1000) * 1000000L);

    while (!wake->mbStop.load()) {
        if (JobInstance* instance = scheduler->TakeJob(muAffinity)) {
            scheduler->Dispatch(this, instance);
            continue;
        }
        WatchQueue(scheduler, wake, scheduler->GetPriorityQueue(), kWakePriority);
        WatchQueue(scheduler, wake, scheduler->GetNormalQueue(), kWakeNormal);
        WatchQueue(scheduler, wake, scheduler->GetLowPriorityQueue(), kWakeLowPriority);
        scheduler->FlushProfiles();
        // An idle thread must not count as running a job, or a wait on all jobs would last as long
        // as this loop.
        barrier.SetActive(false);
        if (!wake->mbStop.load())
            wake->mSemaphore.Wait(Thread::GetThreadTime() + sleep);
        // Raised again before the next take, so a taken job is covered from the start.
        barrier.SetActive(true);
    }
    barrier.SetActive(false);
    mbRunningUntil = false;
}

} // namespace Detail

bool JobContext::RunOneJob()
{
    Detail::JobContextImpl* self = static_cast<Detail::JobContextImpl*>(this);
    return self->mpScheduler->RunOneJob(self, self->muAffinity);
}

bool JobContext::RunOneJob(uint32_t affinity)
{
    return static_cast<Detail::JobContextImpl*>(this)->RunOne(affinity);
}

JobScheduler* JobContext::GetScheduler() const
{
    return static_cast<const Detail::JobContextImpl*>(this)->mpScheduler->GetOwner();
}

} // namespace Jobs
} // namespace Vy
