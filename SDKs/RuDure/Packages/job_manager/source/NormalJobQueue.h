#pragma once
// The queue of ready jobs of one priority class: a lock-free stack of jobs shared by all threads,
// and, when made with Init, a local queue for each of up to kLocalQueueCount threads. A thread
// with a local queue pushes its jobs there and takes its own newest first; a thread whose own
// queue is empty takes from the shared stack (most recently pushed first), then steals the oldest
// job of another thread's queue. So one thread alone sees its jobs run newest first, and threads
// that push and run their own jobs touch no line that another thread writes. Threads past the
// local queues' number, and pushes whose local queue cannot grow, use the shared stack. Its
// waiters run when it holds a job.

#include <atomic>
#include <cassert>
#include <cstdint>

#include "JobInstance.h"
#include "LocalJobQueue.h"
#include "SyncWaiterList.h"
#include "ThreadSlots.h"
#include "VersionedStack.h"
#include "job_manager/SyncObject.h"

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}

namespace Jobs {
namespace Detail {

class NormalJobQueue final : public SyncObject {
public:
    static constexpr uint32_t kLocalQueueCount = 16;
    static constexpr uint32_t kLocalQueueEntries = 256; // each local queue's first ring

    // Makes the local queues; false when their memory could not be had. Without, the queue is
    // the shared stack alone.
    bool Init(Allocator::ICoreAllocator* allocator);
    void Release();

    void Push(JobInstance* instance)
    {
        const uint32_t index = instance->mQueueLink.muSelf;
        assert(index != 0 && "a queued job has its pool index");
        LocalJobQueue* local = FindLocalQueue();
        if (!local || !local->Push(index, mbWatched.load(std::memory_order_relaxed), mpAllocator))
            mShared.Push(index);
        if (mWaiters.HasWaiters())
            mWaiters.Run(this);
    }

    JobInstance* Pop();

    // Whether it holds no job, without running waiters.
    bool LooksEmpty() const;

    // Runs the waiters first when it holds a job.
    bool IsEmpty()
    {
        if (LooksEmpty())
            return true;
        if (mWaiters.HasWaiters())
            mWaiters.Run(this);
        return false;
    }

protected:
    void AddWaiterImpl(SyncWaiter* waiter) override;

private:
    LocalJobQueue* FindLocalQueue()
    {
        return mpLocal ? FindThreadSlot(mpLocal, kLocalQueueCount, muLocalOwnerId) : nullptr;
    }
    // The oldest job of another thread's local queue, or null when every one was seen empty.
    uint32_t Steal(const LocalJobQueue* own);

    VersionedStack<PoolLinks> mShared;
    SyncWaiterList mWaiters;
    // Set for good by the first waiter: from then on a push onto a local queue is a full barrier
    // against the waiters' check of the queues (see AddWaiterImpl).
    std::atomic<bool> mbWatched{false};
    LocalJobQueue* mpLocal = nullptr; // kLocalQueueCount of them, with their first rings
    Allocator::ICoreAllocator* mpAllocator = nullptr;
    uint64_t muLocalOwnerId = 0;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
