#pragma once
// A lock-free stack of ready jobs: the most recently pushed job runs first. Its waiters run when
// it holds a job.

#include <cassert>

#include "JobInstance.h"
#include "SyncWaiterList.h"
#include "VersionedStack.h"
#include "job_manager/SyncObject.h"

namespace Vy {
namespace Jobs {
namespace Detail {

class NormalJobQueue final : public SyncObject {
public:
    void Push(JobInstance* instance)
    {
        assert(instance->mQueueLink.muSelf != 0 && "a queued job has its pool index");
        mJobs.Push(instance->mQueueLink.muSelf);
        if (mWaiters.HasWaiters())
            mWaiters.Run(this);
    }

    JobInstance* Pop()
    {
        const uint32_t index = mJobs.Pop();
        return index ? static_cast<JobInstance*>(ElementFromIndex(index)) : nullptr;
    }

    // Whether it holds no job, without running waiters.
    bool LooksEmpty() const { return mJobs.IsEmpty(); }

    // Runs the waiters first when it holds a job.
    bool IsEmpty()
    {
        if (mJobs.IsEmpty())
            return true;
        if (mWaiters.HasWaiters())
            mWaiters.Run(this);
        return false;
    }

protected:
    void AddWaiterImpl(SyncWaiter* waiter) override
    {
        mWaiters.Add(waiter);
        if (!mJobs.IsEmpty())
            mWaiters.Run(this);
    }

private:
    VersionedStack<PoolLinks> mJobs;
    SyncWaiterList mWaiters;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
