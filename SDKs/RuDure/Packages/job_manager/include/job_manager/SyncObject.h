#pragma once
// Anything a job or a thread can wait for: a job's start or finish, a queue that holds work, an
// event, the barrier that tells when no job runs. Waiters attached to it run when its moment
// comes, or at once when that moment has already passed.

namespace Vy {
namespace Jobs {
namespace Detail {
struct SyncWaiter;
}

class SyncObject {
public:
    void AddWaiter(Detail::SyncWaiter* waiter) { AddWaiterImpl(waiter); }

protected:
    SyncObject() = default;
    SyncObject(const SyncObject&) = default;
    SyncObject& operator=(const SyncObject&) = default;
    ~SyncObject() = default;

    virtual void AddWaiterImpl(Detail::SyncWaiter* waiter) = 0;
};

} // namespace Jobs
} // namespace Vy
