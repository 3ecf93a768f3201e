/*
 * Keeps ready jobs as single 64-bit atomic words in a flat table, so a job is published by one
 * store and claimed by one compare-and-swap. Push takes a free slot number, counts the job and
 * then stores its word; Pop scans the whole table for the smallest key, clears that word and gives
 * the slot number back. Waiters run on whichever thread pushes, calls IsEmpty or adds a waiter
 * while jobs are counted.
 */
#include "PriorityJobQueue.h"

#include <cassert>
#include <new>

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace Jobs {
namespace Detail {

bool PriorityJobQueue::Init(Allocator::ICoreAllocator* allocator, uint32_t entryCount,
                            uint32_t enablableCount, uint32_t yieldMicroseconds)
{
    muEntryCount = entryCount;
    muEnablableCount = enablableCount;
    muYieldMicroseconds = yieldMicroseconds;
    if (entryCount == 0)
        return true;
    void* entries = allocator->Alloc(sizeof(std::atomic<uint64_t>) * entryCount,
                                     "Vy::Jobs::PriorityJobQueue::Entries", 0, 64);
    void* links = allocator->Alloc(sizeof(std::atomic<uint32_t>) * entryCount,
                                   "Vy::Jobs::PriorityJobQueue::Indices", 0, 64);
    if (!entries || !links) {
        allocator->Free(entries, 0);
        allocator->Free(links, 0);
        return false;
    }
    mpEntries = static_cast<std::atomic<uint64_t>*>(entries);
    mpSlotLinks = static_cast<std::atomic<uint32_t>*>(links);
    for (uint32_t i = 0; i < entryCount; ++i) {
        new (&mpEntries[i]) std::atomic<uint64_t>(0);
        new (&mpSlotLinks[i]) std::atomic<uint32_t>(0);
    }
    mFreeSlots.GetLinks().mpNext = mpSlotLinks;
    // Pushed from the highest down, so slot 1 ends on top: with 3 entries the first job goes to
    // mpEntries[0]. Numbering starts at 1 because the stack uses 0 for empty.
    for (uint32_t slot = entryCount; slot > 0; --slot)
        mFreeSlots.Push(slot);
    return true;
}

void PriorityJobQueue::Release(Allocator::ICoreAllocator* allocator)
{
    if (mpEntries)
        allocator->Free(mpEntries, sizeof(std::atomic<uint64_t>) * muEntryCount);
    if (mpSlotLinks)
        allocator->Free(mpSlotLinks, sizeof(std::atomic<uint32_t>) * muEntryCount);
    mpEntries = nullptr;
    mpSlotLinks = nullptr;
}

bool PriorityJobQueue::Push(JobInstance* instance)
{
    const uint32_t slot = mFreeSlots.Pop();
    if (!slot)
        return false;
    assert(slot <= muEntryCount && mpEntries[slot - 1].load() == 0 && "a free slot holds no job");
    assert(instance->mQueueLink.muSelf != 0 && "a queued job has its pool index");
    // Everything read of the job is read before the store that publishes it: from then on another
    // thread may take it, run it and give it back to the pool for the next Add to fill.
    const uint16_t sequence = instance->muSequence;
    // Sequence 5, priority 2 and affinity 1 give 0x00050201; Pop compares only 0x000502, the part
    // above the affinity byte.
    const uint32_t key =
        (uint32_t(sequence) << 16) | (uint32_t(instance->muPriority) << 8) | instance->muAffinity;
    // Counted before the word is visible, otherwise a fast Pop could take the job first and bring
    // the count below 0.
    miJobCount.fetch_add(1);
    mpEntries[slot - 1].store((uint64_t(key) << 32) | instance->mQueueLink.muSelf);
    muLastSequencePushed.store(sequence, std::memory_order_relaxed);
    if (mWaiters.HasWaiters())
        mWaiters.Run(this);
    return true;
}

JobInstance* PriorityJobQueue::Pop(uint32_t affinityMask)
{
    while (miJobCount.load() > 0) {
        uint32_t best = 0;
        uint64_t bestEntry = 0;
        for (uint32_t i = 0; i < muEntryCount; ++i) {
            const uint64_t entry = mpEntries[i].load(std::memory_order_acquire);
            if (!entry || !((entry >> 32) & affinityMask & 0xFF))
                continue;
            if (!best || (entry >> 40) < (bestEntry >> 40)) {
                best = i + 1;
                bestEntry = entry;
            }
        }
        // The count can be above 0 here: the jobs may have other affinities, or a Push has counted
        // its job but not stored it yet.
        if (!best)
            return nullptr;
        if (mpEntries[best - 1].compare_exchange_strong(bestEntry, 0)) {
            const int before = miJobCount.fetch_sub(1);
            assert(before > 0 && "a job taken was counted");
            (void)before;
            // The slot is offered again only after its word is 0, which Push asserts.
            mFreeSlots.Push(best);
            return static_cast<JobInstance*>(ElementFromIndex(uint32_t(bestEntry)));
        }
        // Another thread took it first: look again.
    }
    return nullptr;
}

bool PriorityJobQueue::IsEmpty()
{
    if (miJobCount.load() <= 0)
        return true;
    // Having work does not promise the caller a job: the handlers or other threads may take it
    // before this returns.
    if (mWaiters.HasWaiters())
        mWaiters.Run(this);
    return false;
}

void PriorityJobQueue::AddWaiterImpl(SyncWaiter* waiter)
{
    // Added before the count is read, while Push counts before it looks for waiters, so at least
    // one side notices the other.
    mWaiters.Add(waiter);
    if (miJobCount.load() > 0)
        mWaiters.Run(this);
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
