#pragma once
// One waiter on a sync object: a handler with its context. Waiters always come from a pool (a
// scheduler's waiter pool), because waiter lists name them by their pool index.

#include "PoolLink.h"
#include "job_manager/Event.h"

namespace Vy {
namespace Jobs {

class AtomicAllocator;
class SyncObject;

namespace Detail {

struct SyncWaiter {
    using Handler = void (*)(void* context, SyncWaiter* waiter, SyncObject* syncObject);

    PoolLink mLink; // next in a waiter list
    Handler mpHandler = nullptr;
    void* mpContext = nullptr;
    AtomicAllocator* mpOwningPool = nullptr;
    bool mbOnStart = false; // in a job's waiter list: runs when the job starts
    Event mEvent; // what an event or barrier waiter runs
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
