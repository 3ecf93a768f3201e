#include "job_manager/JobInstanceHandle.h"

#include "JobInstance.h"
#include "JobSchedulerImpl.h"

namespace Vy {
namespace Jobs {
namespace {

void RunEventHandler(void*, Detail::SyncWaiter* waiter, SyncObject*)
{
    waiter->mEvent.Run();
}

} // namespace

bool JobInstanceHandle::IsDone() const
{
    return !mpInstance || mpInstance->mWaiters.GetVersion() != muFinishVersion;
}

void JobInstanceHandle::Enable()
{
    if (mpInstance)
        mpInstance->mpScheduler->AddReady(mpInstance);
}

Event JobInstanceHandle::AddBarrier()
{
    if (!mpInstance)
        return Event();
    mpInstance->miDependencyCount.fetch_add(1);
    return Event(Event::kTypeBarrier, reinterpret_cast<uintptr_t>(mpInstance), 0);
}

void JobInstanceHandle::AddEvent(const Event& event, Event::When when)
{
    if (!mpInstance)
        return;
    // The version moves on when the job finishes. A start has passed once the run count is
    // raised: read after the version, a raised count is this job's, or a later job's on the
    // same instance, which means this one has finished.
    const bool bOnStart = when != Event::kWhenFinished;
    if (mpInstance->mWaiters.GetVersion() != muFinishVersion ||
        (bOnStart && mpInstance->miRunCount.load(std::memory_order_acquire) != 0)) {
        event.Run(); // the moment has passed
        return;
    }
    Detail::SyncWaiter* waiter = mpInstance->mpScheduler->AcquireWaiter(RunEventHandler, nullptr);
    if (!waiter)
        return;
    waiter->mEvent = event;
    if (event.muType == Event::kTypeBarrier)
        waiter->mEvent.muValue =
            mpInstance->muProfile.load(std::memory_order_relaxed); // the releasing job's pair
    mpInstance->mWaiters.AddOrRunWaiter(waiter, bOnStart, muFinishVersion, this);
}

void JobInstanceHandle::SleepOn() const
{
    if (IsDone())
        return;
    mpInstance->mpScheduler->SleepOn(const_cast<JobInstanceHandle*>(this));
}

void JobInstanceHandle::AddWaiterImpl(Detail::SyncWaiter* waiter)
{
    if (!mpInstance)
        Detail::SyncWaiterList::RunWaiter(waiter, this);
    else
        mpInstance->mWaiters.AddOrRunWaiter(waiter, false, muFinishVersion, this);
}

} // namespace Jobs
} // namespace Vy
