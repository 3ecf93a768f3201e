#pragma once
// A lock-free pool of fixed-size elements. It grows in blocks taken from an ICoreAllocator and
// never gives memory back before it is destroyed, so an element stays readable after it has been
// freed (the lock-free lists rely on that). Every element holds a PoolLink at linkOffset that
// belongs to the pool and to the lists that hold the element; the rest is the caller's.
//
// A pool made with thread caches keeps a few elements for each thread that uses it (up to
// kThreadCacheSlots threads; later ones use the shared list alone): a thread frees into and
// allocates from its own cache without a read-modify-write, and moves kThreadCacheBatch elements
// between its cache and the shared list in one swap. The caches belong to the pool and go with
// it. A thread that ends leaves its slot and its elements behind (they stay the pool's memory),
// so a pool used by many short-lived threads grows by at most one cache for each slot.
//
// A batch that leaves a full cache goes, while there is room, into the pool's depot of
// magazines as an array of kThreadCacheBatch elements, and a cache that runs empty takes a whole
// magazine back: either is one swap and a copy of the array, where linking the batch into the
// shared list and taking a chain from it walk the elements one by one. The depot's elements are
// free like the shared list's, and a thread without a cache, or any thread before the pool
// grows, moves a magazine's elements to the shared list.

#include <atomic>
#include <cstdint>

#include "PoolLink.h"
#include "ThreadSlots.h"
#include "VersionedStack.h"

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}

namespace Jobs {

class AtomicAllocator {
public:
    // Called when the pool is empty and may not grow; the pool then grows anyway.
    using ExhaustionCallback = void (*)(AtomicAllocator* allocator, void* context);

    static constexpr uint32_t kGuard = 0xAAC0FFEE;
    static constexpr uint32_t kThreadCacheSlots = 16;
    static constexpr uint32_t kThreadCacheBatch = 128;

    // elementSize must leave room for a PoolLink at linkOffset; alignment is a power of two.
    AtomicAllocator(Allocator::ICoreAllocator* allocator, uint32_t initialCount, uint32_t growthCount,
                    uint32_t elementSize, uint32_t alignment, uint32_t linkOffset,
                    ExhaustionCallback exhaustionCallback = nullptr, void* context = nullptr,
                    bool bThreadCaches = false);
    ~AtomicAllocator();
    AtomicAllocator(const AtomicAllocator&) = delete;
    AtomicAllocator& operator=(const AtomicAllocator&) = delete;

    // An element, growing when the free list is empty; null only when no memory can be had.
    // Alloc also raises the high-water mark.
    void* Alloc(bool bMayGrow = true)
    {
        if (ThreadCache* cache = FindThreadCache()) {
            const uint32_t count = cache->muCount.load(std::memory_order_relaxed);
            if (count) {
                cache->muCount.store(count - 1, std::memory_order_relaxed);
                void* element = cache->mpElements[count - 1];
                LinkOf(element)->muNext.store(0, std::memory_order_relaxed); // as from the shared list
                return element;
            }
        }
        return AllocSlow(bMayGrow);
    }
    void* AllocWithoutUpdatingHighWaterMark(bool bMayGrow);
    void Free(void* element)
    {
        if (ThreadCache* cache = FindThreadCache()) {
            const uint32_t count = cache->muCount.load(std::memory_order_relaxed);
            if (element && count < kThreadCacheSize) {
                cache->mpElements[count] = element;
                cache->muCount.store(count + 1, std::memory_order_relaxed);
                return;
            }
        }
        FreeSlow(element);
    }
    // Adds count elements; false when the memory could not be had.
    bool Grow(uint32_t count);

    // Calls visit for every element the pool has made, in use or not.
    void ForEachElement(void (*visit)(void* element, void* context), void* context);

    uint32_t GetStride() const { return muStride; }
    // Elements handed out and not freed (those waiting in thread caches are not counted); exact
    // while no thread allocates or frees.
    uint32_t GetInUseCount() const;
    // The most elements ever out of the shared list at once, thread caches included.
    uint32_t GetHighWaterMark() const { return muHighWaterMark.load(std::memory_order_relaxed); }

private:
    struct BlockHeader;

public:
    static constexpr uint32_t kThreadCacheSize = 2 * kThreadCacheBatch;
    static constexpr uint32_t kDepotMagazines = 16;

    // One thread's elements, most recently freed last. Only the owning thread touches them; the
    // count is atomic so that GetInUseCount may read it from any thread.
    struct alignas(64) ThreadCache {
        std::atomic<uint64_t> muOwner{0}; // the owning thread's token; 0: free
        std::atomic<uint32_t> muCount{0};
        void* mpElements[kThreadCacheSize];
    };

    // One batch of free elements in the depot.
    struct Magazine {
        void* mpElements[kThreadCacheBatch];
    };

private:
    Detail::PoolLink* LinkOf(void* element) const
    {
        return reinterpret_cast<Detail::PoolLink*>(static_cast<uint8_t*>(element) + muLinkOffset);
    }
    ThreadCache* FindThreadCache()
    {
        return mpThreadCaches ? Detail::FindThreadSlot(mpThreadCaches, kThreadCacheSlots, muId) : nullptr;
    }
    // Refills the calling thread's empty cache from the shared list (growing it when empty) and
    // takes one element; without a cache, takes one from the shared list.
    void* AllocSlow(bool bMayGrow);
    // Frees into a full cache, moving its oldest batch to the shared list, or with no cache
    // straight to the shared list.
    void FreeSlow(void* element);
    void RaiseHighWaterMark(uint32_t inUse);
    // Moves the elements of one full magazine to the shared list; false when none is full.
    bool EmptyOneMagazine();

    Detail::VersionedStack<Detail::PoolLinks> mFreeList;
    std::atomic<BlockHeader*> mpBlocks{nullptr}; // only pushed until destruction, so no versions
    uint32_t muGuard = kGuard;
    Allocator::ICoreAllocator* mpCoreAllocator;
    uint32_t muStride;
    uint32_t muAlignment;
    uint32_t muGrowthCount;
    uint32_t muLinkOffset;
    std::atomic<uint32_t> muHighWaterMark{0};
    std::atomic<uint32_t> muInUse{0};
    ExhaustionCallback mpExhaustionCallback;
    void* mpExhaustionContext;
    const char* mpName = "Vy::Jobs::AtomicAllocator::(memory block)";
    ThreadCache* mpThreadCaches = nullptr; // kThreadCacheSlots of them, or none
    Magazine* mpMagazines = nullptr; // kDepotMagazines of them, with the caches; magazine i names [i - 1]
    Detail::VersionedStack<Detail::ArrayLinks> mFullMagazines;
    Detail::VersionedStack<Detail::ArrayLinks> mEmptyMagazines; // both link through one array
    uint64_t muId; // names the pool to the threads' cache hints
};

} // namespace Jobs
} // namespace Vy
