#include "JobWaiterList.h"

#include "SyncWaiterList.h"

namespace Vy {
namespace Jobs {
namespace Detail {

void JobWaiterList::AddOrRunWaiter(SyncWaiter* waiter, bool bOnStart, uint32_t expectedVersion,
                                   SyncObject* syncObject)
{
    waiter->mbOnStart = bOnStart;
    const uint32_t index = waiter->mLink.muSelf;
    std::atomic<uint32_t>& next = waiter->mLink.muNext;
    // Acquire: a waiter run at once sees what the finished job did.
    uint64_t head = mHead.load(std::memory_order_acquire);
    while (VersionOf(head) == expectedVersion) {
        next.store(IndexOf(head), std::memory_order_relaxed);
        if (mHead.compare_exchange_weak(head,
                                        MakeHead(index, bOnStart || HasStartWaiter(head), expectedVersion),
                                        std::memory_order_release, std::memory_order_acquire))
            return;
    }
    SyncWaiterList::RunWaiter(waiter, syncObject); // the job has finished
}

uint32_t JobWaiterList::RunStartWaitersOf(uint32_t first, uint32_t* last, SyncObject* syncObject)
{
    uint32_t kept = 0; // the first waiter kept
    uint32_t keptLast = 0;
    for (uint32_t index = first; index;) {
        PoolLink* link = LinkFromIndex(index);
        const uint32_t next = link->muNext.load(std::memory_order_relaxed); // before it goes back
        SyncWaiter* waiter = static_cast<SyncWaiter*>(ElementFromIndex(index));
        if (waiter->mbOnStart) {
            SyncWaiterList::RunWaiter(waiter, syncObject);
        } else {
            if (keptLast)
                LinkFromIndex(keptLast)->muNext.store(index, std::memory_order_relaxed);
            else
                kept = index;
            keptLast = index;
        }
        index = next;
    }
    if (keptLast)
        LinkFromIndex(keptLast)->muNext.store(0, std::memory_order_relaxed);
    *last = keptLast;
    return kept;
}

void JobWaiterList::RunStartWaiters(SyncObject* syncObject)
{
    // Only the thread running the job advances the version, so it stays put meanwhile; waiters
    // added meanwhile go on the emptied head as usual.
    uint64_t head = mHead.load(std::memory_order_relaxed);
    while (!mHead.compare_exchange_weak(head, MakeHead(0, false, VersionOf(head)), std::memory_order_acquire,
                                        std::memory_order_relaxed)) { }
    uint32_t last = 0;
    const uint32_t kept = RunStartWaitersOf(IndexOf(head), &last, syncObject);
    if (!kept)
        return;
    head = mHead.load(std::memory_order_relaxed);
    do
        LinkFromIndex(last)->muNext.store(IndexOf(head), std::memory_order_relaxed);
    while (!mHead.compare_exchange_weak(head, MakeHead(kept, HasStartWaiter(head), VersionOf(head)),
                                        std::memory_order_release, std::memory_order_relaxed));
}

void JobWaiterList::RunFinish(SyncObject* syncObject)
{
    uint64_t head = mHead.load(std::memory_order_relaxed);
    while (!mHead.compare_exchange_weak(head, MakeHead(0, false, VersionOf(head) + 1),
                                        std::memory_order_acq_rel, std::memory_order_relaxed)) { }
    uint32_t index = IndexOf(head);
    if (HasStartWaiter(head)) {
        uint32_t last = 0;
        index = RunStartWaitersOf(index, &last, syncObject);
    }
    while (index) {
        const uint32_t next = LinkFromIndex(index)->muNext.load(std::memory_order_relaxed);
        SyncWaiterList::RunWaiter(static_cast<SyncWaiter*>(ElementFromIndex(index)), syncObject);
        index = next;
    }
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
