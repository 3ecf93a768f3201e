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
    return !mpInstance || mpInstance->mFinishList.GetVersion() != muFinishVersion;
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
    // Both lists advance once per run, so before the job starts each holds the version the
    // handle saw.
    Detail::SyncWaiterList& list =
        when == Event::kWhenFinished ? mpInstance->mFinishList : mpInstance->mStartList;
    if (list.GetVersion() != muFinishVersion) {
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
    list.AddOrRunWaiter(waiter, muFinishVersion, this);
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
        mpInstance->mFinishList.AddOrRunWaiter(waiter, muFinishVersion, this);
}

} // namespace Jobs
} // namespace Vy
