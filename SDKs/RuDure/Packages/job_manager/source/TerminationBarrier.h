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
    // Entering and leaving take one read-modify-write each; the waiter list is touched only when
    // it holds a waiter as the count falls to 0.
    void SetActive(bool bActive)
    {
        if (bActive)
            miActiveCount.fetch_add(1);
        else if (miActiveCount.fetch_sub(1) == 1 && mWaiters.HasWaiters())
            mWaiters.Run(this);
    }
    int32_t GetActiveCount() const { return miActiveCount.load(); }

protected:
    // A waiter pushed while the count is above 0 is seen by the leave that brings it to 0 (that
    // leave reads the list after its decrement), or the count reads 0 after the push and the
    // adder runs the list itself. Either way some party takes it, and the taking is atomic, so
    // it runs exactly once, at a moment after it was added when no one was active.
    void AddWaiterImpl(SyncWaiter* waiter) override
    {
        if (miActiveCount.load() == 0) {
            SyncWaiterList::RunWaiter(waiter, this);
            return;
        }
        mWaiters.Add(waiter);
        if (miActiveCount.load() == 0)
            mWaiters.Run(this);
    }

private:
    std::atomic<int32_t> miActiveCount{0};
    SyncWaiterList mWaiters;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
