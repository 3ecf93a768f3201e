#pragma once
// Counts the threads running jobs; its waiters run whenever the count falls to 0 (or at once
// when it is 0).

#include <atomic>

#include "SyncWaiterList.h"
#include "job_manager/SyncObject.h"

namespace Vy {
namespace Jobs {
namespace Detail {

class TerminationBarrier final : public SyncObject {
public:
    void SetActive(bool bActive)
    {
        if (bActive)
            miActiveCount.fetch_add(1);
        else if (miActiveCount.fetch_sub(1) == 1)
            mWaiters.Run(this); // always, so the version marks every time the count reached 0
    }
    int32_t GetActiveCount() const { return miActiveCount.load(); }

protected:
    void AddWaiterImpl(SyncWaiter* waiter) override
    {
        const uint32_t version = mWaiters.GetVersion(); // read before the count
        if (miActiveCount.load() == 0)
            SyncWaiterList::RunWaiter(waiter, this);
        else
            mWaiters.AddOrRunWaiter(waiter, version, this);
    }

private:
    std::atomic<int32_t> miActiveCount{0};
    SyncWaiterList mWaiters;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
