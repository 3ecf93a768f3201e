#pragma once
// The waiters of one job instance, those for its start and those for its finish, under one head
// word: the top waiter's index (low 32 bits), a bit telling that a start waiter may be in the
// chain (bit 32) and a version (high 31 bits) that advances once per run of the job, when it
// finishes. A start that finds the bit clear reads the head and writes nothing, so a job costs
// one read-modify-write here, its finish, which takes the whole chain in one swap. A start waiter
// that arrives as the job starts, after the start read the head, is then still taken by the
// finish and runs there, before the finish waiters: no start waiter is lost, and none runs
// before its job has started.

#include <atomic>
#include <cstdint>

#include "SyncWaiter.h"

namespace Vy {
namespace Jobs {
namespace Detail {

class JobWaiterList {
public:
    static constexpr uint64_t kStartBit = uint64_t(1) << 32;
    static constexpr int kVersionShift = 33;

    static constexpr uint32_t IndexOf(uint64_t head) { return uint32_t(head); }
    static constexpr uint32_t VersionOf(uint64_t head) { return uint32_t(head >> kVersionShift); }
    static constexpr bool HasStartWaiter(uint64_t head) { return (head & kStartBit) != 0; }
    static constexpr uint64_t MakeHead(uint32_t index, bool bStartWaiter, uint32_t version)
    {
        return (uint64_t(version) << kVersionShift) | (bStartWaiter ? kStartBit : 0) | index;
    }

    // How many runs of the job have finished, modulo 2^31.
    uint32_t GetVersion() const { return VersionOf(mHead.load(std::memory_order_acquire)); }

    // Adds a waiter for the job's start (bOnStart) or its finish while the version is still the
    // one the caller saw; once it has moved on, the job has finished and the waiter runs here at
    // once. Whether a start has already happened is the caller's to know: a start waiter added
    // here runs at the next start or, when that start has already read the head, at the finish.
    void AddOrRunWaiter(SyncWaiter* waiter, bool bOnStart, uint32_t expectedVersion, SyncObject* syncObject);

    // At the job's start: runs the start waiters and leaves the finish waiters in the list. Only
    // reads the head when no start waiter was added.
    void RunStart(SyncObject* syncObject)
    {
        if (HasStartWaiter(mHead.load(std::memory_order_acquire)))
            RunStartWaiters(syncObject);
    }

    // At the job's finish: takes every waiter and advances the version in one swap, then runs the
    // start waiters that came too late for the start, then the finish waiters.
    void RunFinish(SyncObject* syncObject);

    bool HasWaiters() const { return IndexOf(mHead.load(std::memory_order_relaxed)) != 0; }

private:
    void RunStartWaiters(SyncObject* syncObject);
    // Runs the start waiters of a chain the caller has taken and relinks the others, in their
    // order, into a chain that it returns (0 when none is left), its last element in *last.
    static uint32_t RunStartWaitersOf(uint32_t first, uint32_t* last, SyncObject* syncObject);

    std::atomic<uint64_t> mHead{0};
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
