/*
 * Serves elements from the cheapest source that has one: the calling thread's cache, then a full
 * magazine, then the shared list, and last a new block. A thread without a cache tries the shared
 * list before the magazines. The lists pass elements and magazines around as numbers, with 0
 * meaning none. muInUse counts what has left both the shared list and the depot, so elements
 * resting in caches stay included until GetInUseCount subtracts them. No thread may still use the
 * pool when it is destroyed.
 */
#include "AtomicAllocator.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "ThreadSlots.h"

namespace Vy {
namespace Jobs {
namespace {

// The thread caches, then the depot's magazines, then the magazines' links.
constexpr size_t ThreadCacheBlockSize()
{
    // The constructor carves the block in this same order. Alignment falls from part to part, so
    // no padding is needed between them.
    return sizeof(AtomicAllocator::ThreadCache) * AtomicAllocator::kThreadCacheSlots +
           sizeof(AtomicAllocator::Magazine) * AtomicAllocator::kDepotMagazines +
           sizeof(std::atomic<uint32_t>) * AtomicAllocator::kDepotMagazines;
}

} // namespace

// Sits right before a block's first element.
struct AtomicAllocator::BlockHeader {
    void* mpRaw; // the block as the ICoreAllocator gave it
    BlockHeader* mpNext;
    uint32_t muSlot; // in the element directory
    uint32_t muCount;
};

// The stride is the larger of the element and the end of its link, rounded up to the alignment:
// 100 bytes at alignment 16 give (100 + 15) & ~15 = 112. The mask works for powers of two only.
AtomicAllocator::AtomicAllocator(Allocator::ICoreAllocator* allocator, uint32_t initialCount,
                                 uint32_t growthCount, uint32_t elementSize, uint32_t alignment,
                                 uint32_t linkOffset, ExhaustionCallback exhaustionCallback, void* context,
                                 bool bThreadCaches)
    : mpCoreAllocator(allocator),
      muStride((std::max(elementSize, uint32_t(linkOffset + sizeof(Detail::PoolLink))) +
                std::max(alignment, 8u) - 1) &
               ~(std::max(alignment, 8u) - 1)),
      muAlignment(std::max(alignment, 8u)) // the block header before the first element needs 8
      ,
      muGrowthCount(std::max(growthCount, 1u)), muLinkOffset(linkOffset),
      mpExhaustionCallback(exhaustionCallback), mpExhaustionContext(context),
      muId(Detail::NewThreadSlotOwnerId())
{
    assert(alignment && (alignment & (alignment - 1)) == 0);
    if (bThreadCaches && mpCoreAllocator) {
        // Without the caches the pool works as well, on the shared list alone.
        if (void* block = mpCoreAllocator->Alloc(
                ThreadCacheBlockSize(), "Vy::Jobs::AtomicAllocator::ThreadCaches", 0, alignof(ThreadCache))) {
            mpThreadCaches = static_cast<ThreadCache*>(block);
            for (uint32_t i = 0; i < kThreadCacheSlots; ++i)
                new (&mpThreadCaches[i]) ThreadCache();
            mpMagazines = reinterpret_cast<Magazine*>(mpThreadCaches + kThreadCacheSlots);
            auto* links = reinterpret_cast<std::atomic<uint32_t>*>(mpMagazines + kDepotMagazines);
            for (uint32_t i = 0; i < kDepotMagazines; ++i)
                new (&links[i]) std::atomic<uint32_t>(0);
            // One link array serves both stacks because a magazine is in at most one of them at a
            // time.
            mFullMagazines.GetLinks().mpNext = links;
            mEmptyMagazines.GetLinks().mpNext = links;
            for (uint32_t magazine = kDepotMagazines; magazine > 0; --magazine)
                mEmptyMagazines.Push(magazine);
        }
    }
    // A failure here leaves the pool empty but usable; a later allocation tries to grow again.
    if (initialCount)
        Grow(initialCount);
}

AtomicAllocator::~AtomicAllocator()
{
    // The header lies inside the memory being freed, so mpNext is read first, and the directory
    // slot is given up while the block still exists.
    BlockHeader* block = mpBlocks.exchange(nullptr);
    while (block) {
        BlockHeader* next = block->mpNext;
        Detail::UnregisterBlock(block->muSlot);
        mpCoreAllocator->Free(block->mpRaw, 0);
        block = next;
    }
    if (mpThreadCaches) {
        for (uint32_t i = 0; i < kThreadCacheSlots; ++i)
            mpThreadCaches[i].~ThreadCache();
        mpCoreAllocator->Free(mpThreadCaches, ThreadCacheBlockSize());
        mpThreadCaches = nullptr;
        mpMagazines = nullptr;
    }
    muGuard = 0;
}

// Large counts are split into several blocks. When a later block fails, the earlier ones stay in
// the pool although the result is false.
bool AtomicAllocator::Grow(uint32_t count)
{
    while (count) {
        const uint32_t blockCount = std::min(count, Detail::kMaxElementsPerBlock);
        // The extra bytes cover the header and the worst rounding. With a 24-byte header,
        // alignment 16 and raw at 0x1000, the first element lands at 0x1020 and the header at
        // 0x1008.
        const size_t bytes = size_t(blockCount) * muStride + muAlignment + sizeof(BlockHeader);
        void* raw = mpCoreAllocator ? mpCoreAllocator->Alloc(bytes, mpName, 1, muAlignment) : nullptr;
        if (!raw)
            return false;
        const uintptr_t firstAddress =
            (reinterpret_cast<uintptr_t>(raw) + sizeof(BlockHeader) + muAlignment - 1) &
            ~uintptr_t(muAlignment - 1);
        uint8_t* first = reinterpret_cast<uint8_t*>(firstAddress);
        // Clearing must precede RegisterBlock: the push loop below reads muSelf, which nothing in
        // this function sets.
        memset(first, 0, size_t(blockCount) * muStride);
        const uint32_t slot = Detail::RegisterBlock(first, blockCount, muStride, muLinkOffset);
        if (!slot) {
            mpCoreAllocator->Free(raw, bytes);
            return false;
        }
        BlockHeader* header = reinterpret_cast<BlockHeader*>(first) - 1;
        header->mpRaw = raw;
        header->muSlot = slot;
        header->muCount = blockCount;
        header->mpNext = mpBlocks.load();
        // A failed exchange reloads mpNext with the current head, so the loop needs no body. The
        // other header fields are already filled in when the block becomes visible.
        while (!mpBlocks.compare_exchange_weak(header->mpNext, header)) { }
        // Pushed from last to first, so that the lowest address ends up on top.
        for (uint32_t i = blockCount; i-- > 0;) {
            auto* link = reinterpret_cast<Detail::PoolLink*>(first + size_t(i) * muStride + muLinkOffset);
            mFreeList.Push(link->muSelf);
        }
        count -= blockCount;
    }
    return true;
}

// Loops because other threads may take everything a refill or Grow has just pushed before this one
// pops again.
void* AtomicAllocator::AllocWithoutUpdatingHighWaterMark(bool bMayGrow)
{
    for (;;) {
        if (const uint32_t index = mFreeList.Pop()) {
            Detail::LinkFromIndex(index)->muNext.store(0, std::memory_order_relaxed);
            muInUse.fetch_add(1, std::memory_order_relaxed);
            return Detail::ElementFromIndex(index);
        }
        if (EmptyOneMagazine())
            continue;
        // Runs at most once per call, since bMayGrow is then true. With no callback the pool grows
        // even when bMayGrow is false.
        if (!bMayGrow && mpExhaustionCallback) {
            // The callback may give elements back (the profile flush does); the pool never
            // refuses, so the next attempt may grow.
            mpExhaustionCallback(this, mpExhaustionContext);
            bMayGrow = true;
            continue;
        }
        if (!Grow(muGrowthCount))
            return nullptr;
    }
}

// A failed exchange reloads the mark, and the loop ends as soon as another thread has stored a
// value at least as high.
void AtomicAllocator::RaiseHighWaterMark(uint32_t inUse)
{
    uint32_t mark = muHighWaterMark.load(std::memory_order_relaxed);
    while (mark < inUse && !muHighWaterMark.compare_exchange_weak(mark, inUse, std::memory_order_relaxed)) { }
}

bool AtomicAllocator::EmptyOneMagazine()
{
    const uint32_t magazine = mpMagazines ? mFullMagazines.Pop() : 0;
    if (!magazine)
        return false;
    void* const* elements = mpMagazines[magazine - 1].mpElements;
    for (uint32_t i = 0; i + 1 < kThreadCacheBatch; ++i)
        LinkOf(elements[i])->muNext.store(LinkOf(elements[i + 1])->muSelf, std::memory_order_relaxed);
    // Both ends are read before the magazine is pushed as empty, because another thread may then
    // overwrite its array. muInUse stays as it is: these elements were already free.
    const uint32_t first = LinkOf(elements[0])->muSelf;
    const uint32_t last = LinkOf(elements[kThreadCacheBatch - 1])->muSelf;
    mEmptyMagazines.Push(magazine);
    mFreeList.PushChain(first, last);
    return true;
}

void* AtomicAllocator::AllocSlow(bool bMayGrow)
{
    if (ThreadCache* cache = FindThreadCache()) {
        // Empty (the inline path takes from a cache that is not): a full magazine refills it.
        if (const uint32_t magazine = mFullMagazines.Pop()) {
            memcpy(cache->mpElements, mpMagazines[magazine - 1].mpElements, sizeof(Magazine));
            mEmptyMagazines.Push(magazine);
            // fetch_add returns the old value, hence the second addition: 256 becomes 384, and 384
            // is offered as the mark. The whole batch counts, though only one element goes to the
            // caller.
            RaiseHighWaterMark(muInUse.fetch_add(kThreadCacheBatch, std::memory_order_relaxed) +
                               kThreadCacheBatch);
            cache->muCount.store(kThreadCacheBatch - 1, std::memory_order_relaxed);
            void* element = cache->mpElements[kThreadCacheBatch - 1];
            LinkOf(element)->muNext.store(0, std::memory_order_relaxed); // as from the shared list
            return element;
        }
        // No full magazine: one swap takes a chain from the shared list.
        uint32_t count = 0;
        uint32_t index = mFreeList.PopChain(kThreadCacheBatch, &count);
        if (count) {
            RaiseHighWaterMark(muInUse.fetch_add(count, std::memory_order_relaxed) + count);
            // A chain A, B, C fills slots 2, 1 and 0; A is returned and the count becomes 2, so B
            // goes out next.
            for (uint32_t i = count; i-- > 0;) { // the chain's first element is taken last
                cache->mpElements[i] = Detail::ElementFromIndex(index);
                index = Detail::LinkFromIndex(index)->muNext.load(std::memory_order_relaxed);
            }
            cache->muCount.store(count - 1, std::memory_order_relaxed);
            return cache->mpElements[count - 1];
        }
        // The shared list is empty: the pool grows below (or the exhaustion callback runs).
    }
    void* element = AllocWithoutUpdatingHighWaterMark(bMayGrow);
    if (element)
        RaiseHighWaterMark(muInUse.load(std::memory_order_relaxed));
    return element;
}

void AtomicAllocator::FreeSlow(void* element)
{
    // Free also comes here for null when the cache has room, so this test must precede the code
    // that assumes a full cache.
    if (!element)
        return;
    if (ThreadCache* cache = FindThreadCache()) {
        // Full: the oldest batch goes to an empty magazine or, with none left, to the shared
        // list in one swap; the rest moves down.
        muInUse.fetch_sub(kThreadCacheBatch, std::memory_order_relaxed);
        if (const uint32_t magazine = mEmptyMagazines.Pop()) {
            memcpy(mpMagazines[magazine - 1].mpElements, cache->mpElements, sizeof(Magazine));
            mFullMagazines.Push(magazine);
        } else {
            for (uint32_t i = 0; i + 1 < kThreadCacheBatch; ++i)
                LinkOf(cache->mpElements[i])
                    ->muNext.store(LinkOf(cache->mpElements[i + 1])->muSelf, std::memory_order_relaxed);
            const uint32_t first = LinkOf(cache->mpElements[0])->muSelf;
            const uint32_t last = LinkOf(cache->mpElements[kThreadCacheBatch - 1])->muSelf;
            mFreeList.PushChain(first, last);
        }
        // Of 256 elements the newer 128 move down, the freed one goes to slot 128 and the count
        // becomes 129. A cache left about half full keeps alternating allocations and frees off
        // this slow path.
        const uint32_t kept = kThreadCacheSize - kThreadCacheBatch;
        memmove(cache->mpElements, cache->mpElements + kThreadCacheBatch, kept * sizeof(void*));
        cache->mpElements[kept] = element;
        cache->muCount.store(kept + 1, std::memory_order_relaxed);
        return;
    }
    Detail::PoolLink* link = LinkOf(element);
    muInUse.fetch_sub(1, std::memory_order_relaxed);
    link->muNext.store(0, std::memory_order_relaxed);
    mFreeList.Push(link->muSelf);
}

uint32_t AtomicAllocator::GetInUseCount() const
{
    // With muInUse at 300 and caches holding 127 and 40, the result is 133. The min keeps the
    // unsigned value from wrapping when counts change during the walk.
    uint32_t inUse = muInUse.load(std::memory_order_relaxed);
    if (mpThreadCaches)
        for (uint32_t i = 0; i < kThreadCacheSlots; ++i)
            inUse -= std::min(inUse, mpThreadCaches[i].muCount.load(std::memory_order_relaxed));
    return inUse;
}

// Needs no lock against Grow, as blocks are only added at the head; one added after the first load
// is not visited.
void AtomicAllocator::ForEachElement(void (*visit)(void* element, void* context), void* context)
{
    for (BlockHeader* block = mpBlocks.load(); block; block = block->mpNext) {
        uint8_t* first = reinterpret_cast<uint8_t*>(block + 1);
        for (uint32_t i = 0; i < block->muCount; ++i)
            visit(first + size_t(i) * muStride, context);
    }
}

} // namespace Jobs
} // namespace Vy
