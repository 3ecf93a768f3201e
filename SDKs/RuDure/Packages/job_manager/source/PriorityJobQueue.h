#pragma once
// A fixed table of ready jobs that leave oldest first: the smallest key (sequence number << 16 |
// priority << 8) among the entries whose affinity shares a bit with the asking mask wins, so the
// priority orders only jobs of the same sequence number. Free table slots form a lock-free
// stack of indices.

#include <atomic>
#include <cstdint>

#include "JobInstance.h"
#include "SyncWaiterList.h"
#include "VersionedStack.h"
#include "job_manager/SyncObject.h"

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}

namespace Jobs {
namespace Detail {

class PriorityJobQueue final : public SyncObject {
public:
    bool Init(Allocator::ICoreAllocator* allocator, uint32_t entryCount, uint32_t enablableCount,
              uint32_t yieldMicroseconds);
    void Release(Allocator::ICoreAllocator* allocator);

    // False when every slot is taken.
    bool Push(JobInstance* instance);
    // The oldest job whose affinity shares a bit with the mask, or null.
    JobInstance* Pop(uint32_t affinityMask);
    // Runs the waiters first when it holds a job.
    bool IsEmpty();
    // Whether it holds no job, without running waiters.
    bool LooksEmpty() const { return miJobCount.load() <= 0; }

protected:
    void AddWaiterImpl(SyncWaiter* waiter) override;

private:
    std::atomic<int32_t> miJobCount{0};
    // Each entry: the job's pool index in the low half, its key and affinity in the high half;
    // 0 when free.
    std::atomic<uint64_t>* mpEntries = nullptr;
    uint32_t muEntryCount = 0;
    uint32_t muEnablableCount = 0; // not used by this system
    std::atomic<uint32_t> muLastSequencePushed{0};
    SyncWaiterList mWaiters;
    VersionedStack<ArrayLinks> mFreeSlots; // slot i + 1 names mpEntries[i]
    std::atomic<uint32_t>* mpSlotLinks = nullptr;
    uint32_t muYieldMicroseconds = 0;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
