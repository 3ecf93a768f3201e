#pragma once
// One thread's share of the normal queue: a double-ended queue of job pool indices. The thread
// that owns it pushes and takes at the bottom, newest first, and any other thread steals at the
// top, oldest first. A push costs the owner no read-modify-write (unless the queue is watched,
// below), a take one full barrier (the swap of the bottom), and only a take of the last job, or a
// steal, a compare-and-swap of the top, which is where the owner and the thieves meet.
//
// The jobs lie in a ring whose size is a power of two. A push onto a full ring moves the jobs
// into one twice as large, allocated from the scheduler's allocator; the old ring stays readable
// (a thief may still be reading it) and is freed with the queue, like the pools' blocks. The
// positions of top and bottom only grow; a position's job lies at position & mask.

#include <atomic>
#include <cstdint>

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}

namespace Jobs {
namespace Detail {

class LocalJobQueue {
public:
    // A ring's header, followed by its entries.
    struct Ring {
        Ring* mpRetired; // the ring this one replaced, kept until the queue goes
        uint32_t muMask; // entries - 1
        bool mbOwnBlock; // allocated on its own, rather than with the queue's first ring

        std::atomic<uint32_t>& At(int64_t position)
        {
            return reinterpret_cast<std::atomic<uint32_t>*>(this + 1)[uint64_t(position) & muMask];
        }
        static size_t BytesFor(uint32_t entries)
        {
            return sizeof(Ring) + sizeof(std::atomic<uint32_t>) * entries;
        }
        // Builds an empty ring of entries (a power of two) in memory of BytesFor(entries).
        static Ring* Make(void* memory, uint32_t entries, bool bOwnBlock);
    };

    // Its first ring, which the owner of the memory frees.
    void Init(Ring* ring) { mpRing.store(ring, std::memory_order_relaxed); }
    // Frees the rings that pushes allocated.
    void Release(Allocator::ICoreAllocator* allocator);

    // The owner only. False when the ring was full and a larger one could not be had: the caller
    // then queues the job elsewhere. bWatched makes the store that publishes the job a full
    // barrier, so that a waiter added to the queue meanwhile either sees the job or is seen.
    bool Push(uint32_t index, bool bWatched, Allocator::ICoreAllocator* allocator)
    {
        const int64_t bottom = miBottom.load(std::memory_order_relaxed);
        const int64_t top = miTop.load(std::memory_order_acquire);
        Ring* ring = mpRing.load(std::memory_order_relaxed);
        if (uint64_t(bottom - top) > ring->muMask) {
            ring = Grow(ring, top, bottom, allocator);
            if (!ring)
                return false;
        }
        ring->At(bottom).store(index, std::memory_order_relaxed);
        // Release: a thief that reads the new bottom sees the job's record filled in.
        if (bWatched)
            miBottom.store(bottom + 1, std::memory_order_seq_cst);
        else
            miBottom.store(bottom + 1, std::memory_order_release);
        return true;
    }

    // The owner only: the newest job, or 0.
    uint32_t Take()
    {
        const int64_t bottom = miBottom.load(std::memory_order_relaxed) - 1;
        // The top only grows and only the owner moves the bottom: seen empty is empty.
        if (miTop.load(std::memory_order_relaxed) > bottom)
            return 0;
        Ring* ring = mpRing.load(std::memory_order_relaxed);
        // The lowered bottom must be seen by thieves before the top is read (a swap on x86): a
        // thief that then reads the old bottom and the top below it reaches at most the job
        // under the one taken here, except when that is the last, which the swap below settles.
        miBottom.store(bottom, std::memory_order_seq_cst);
        int64_t top = miTop.load(std::memory_order_seq_cst);
        if (top > bottom) { // a thief took the last one meanwhile
            miBottom.store(bottom + 1, std::memory_order_relaxed);
            return 0;
        }
        uint32_t index = ring->At(bottom).load(std::memory_order_relaxed);
        if (top == bottom) {
            // The last job: whoever moves the top first has it. The acquire on failure lets a
            // wait that reads this thread's mark lowered see the winning thief's mark raised.
            if (!miTop.compare_exchange_strong(top, top + 1, std::memory_order_seq_cst,
                                               std::memory_order_seq_cst))
                index = 0;
            miBottom.store(bottom + 1, std::memory_order_relaxed);
        }
        return index;
    }

    // Any thread but the owner: the oldest job, or 0; *contended is set when another thread took
    // it first (the queue may hold more).
    uint32_t Steal(bool* contended)
    {
        int64_t top = miTop.load(std::memory_order_seq_cst);
        const int64_t bottom = miBottom.load(std::memory_order_seq_cst);
        if (top >= bottom)
            return 0;
        // A ring read here holds the job at top: rings are replaced only by a push, which copies
        // every job still queued, and an old ring is never written again.
        Ring* ring = mpRing.load(std::memory_order_acquire);
        const uint32_t index = ring->At(top).load(std::memory_order_relaxed);
        if (!miTop.compare_exchange_strong(top, top + 1, std::memory_order_seq_cst,
                                           std::memory_order_relaxed)) {
            *contended = true;
            return 0;
        }
        return index;
    }

    // Whether it looks empty to any thread.
    bool LooksEmpty() const { return miTop.load() >= miBottom.load(); }

    // Public for the thread slots' search, which finds the owner word first (ThreadSlots.h);
    // the rest is touched only through the functions above.
    std::atomic<uint64_t> muOwner{0}; // the owning thread's token; 0: free
    std::atomic<int64_t> miBottom{0}; // where the owner pushes next
    std::atomic<Ring*> mpRing{nullptr};
    alignas(64) std::atomic<int64_t> miTop{0}; // the oldest job; thieves move it, so a line of its own

private:
    // Moves the jobs from top to bottom into a ring twice as large and publishes it; null when
    // the memory could not be had.
    Ring* Grow(Ring* ring, int64_t top, int64_t bottom, Allocator::ICoreAllocator* allocator);
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
