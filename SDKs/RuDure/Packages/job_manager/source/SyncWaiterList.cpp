/*
 * Runs waiters on the calling thread, singly or along a chain already taken off the list, and then
 * gives each back to its owning pool.
 */
#include "SyncWaiterList.h"

#include "AtomicAllocator.h"

namespace Vy {
namespace Jobs {
namespace Detail {

void SyncWaiterList::RunWaiter(SyncWaiter* waiter, SyncObject* syncObject)
{
    const SyncWaiter::Handler handler = waiter->mpHandler;
    waiter->mpHandler = nullptr;
    if (handler)
        handler(waiter->mpContext, waiter, syncObject);
    // Freed after the call because the handler is passed the waiter itself.
    if (waiter->mpOwningPool)
        waiter->mpOwningPool->Free(waiter);
}

void SyncWaiterList::RunChain(uint32_t first, SyncObject* syncObject)
{
    uint32_t index = first;
    while (index) {
        const uint32_t next = mWaiters.NextOf(index); // read before the waiter goes back
        RunWaiter(static_cast<SyncWaiter*>(ElementFromIndex(index)), syncObject);
        index = next;
    }
}

void SyncWaiterList::AddOrRunWaiter(SyncWaiter* waiter, uint32_t expectedVersion, SyncObject* syncObject)
{
    // On false the waiter was never linked, so this thread still owns it.
    if (!mWaiters.PushIfVersion(waiter->mLink.muSelf, expectedVersion))
        RunWaiter(waiter, syncObject); // the moment has passed
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
