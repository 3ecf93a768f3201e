#pragma once
// The waiters of one moment (a job's start or its finish, a queue getting work ...). Its version
// counts how often the moment has come: running the list takes every waiter and advances it.

#include <cstdint>

#include "SyncWaiter.h"
#include "VersionedStack.h"

namespace Vy {
namespace Jobs {
namespace Detail {

class SyncWaiterList {
public:
    void Add(SyncWaiter* waiter) { mWaiters.Push(waiter->mLink.muSelf); }

    // Takes every waiter at once (the version advances, also for an empty list), runs each
    // handler on this thread and returns each waiter to its pool.
    void Run(SyncObject* syncObject)
    {
        if (const uint32_t first = mWaiters.TakeAll())
            RunChain(first, syncObject);
    }

    // Adds a waiter for a moment that may already have come: when the list's version is no
    // longer the one the caller saw, the handler runs here at once. Otherwise the waiter is
    // left to the next Run, which is the only party that runs it (also when that run is already
    // under way as the waiter is pushed).
    void AddOrRunWaiter(SyncWaiter* waiter, uint32_t expectedVersion, SyncObject* syncObject);

    uint32_t GetVersion() const { return mWaiters.GetVersion(); }
    bool HasWaiters() const { return !mWaiters.IsEmpty(); }

    // Runs one waiter that no list holds, and returns it to its pool.
    static void RunWaiter(SyncWaiter* waiter, SyncObject* syncObject);

private:
    // Runs the taken chain from first.
    void RunChain(uint32_t first, SyncObject* syncObject);

    VersionedStack<PoolLinks> mWaiters;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
