#pragma once
// An event that is set once; its waiters run when it is set, or at once after.

#include <atomic>

#include "SyncWaiterList.h"
#include "job_manager/SyncObject.h"

namespace Vy {
namespace Jobs {
namespace Detail {

class SyncEvent final : public SyncObject {
public:
    void Set()
    {
        bool expected = false;
        if (mbSet.compare_exchange_strong(expected, true))
            mWaiters.Run(this);
    }
    bool IsSet() const { return mbSet.load(); }

protected:
    void AddWaiterImpl(SyncWaiter* waiter) override
    {
        const uint32_t version = mWaiters.GetVersion(); // read before the flag
        if (mbSet.load())
            SyncWaiterList::RunWaiter(waiter, this);
        else
            mWaiters.AddOrRunWaiter(waiter, version, this);
    }

private:
    std::atomic<bool> mbSet{false};
    SyncWaiterList mWaiters;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
