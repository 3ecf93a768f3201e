#pragma once
// A lock-free pool of fixed-size elements. It grows in blocks taken from an ICoreAllocator and
// never gives memory back before it is destroyed, so an element stays readable after it has been
// freed (the lock-free lists rely on that). Every element holds a PoolLink at linkOffset that
// belongs to the pool and to the lists that hold the element; the rest is the caller's.

#include <atomic>
#include <cstdint>

#include "PoolLink.h"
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

    // elementSize must leave room for a PoolLink at linkOffset; alignment is a power of two.
    AtomicAllocator(Allocator::ICoreAllocator* allocator, uint32_t initialCount, uint32_t growthCount,
                    uint32_t elementSize, uint32_t alignment, uint32_t linkOffset,
                    ExhaustionCallback exhaustionCallback = nullptr, void* context = nullptr);
    ~AtomicAllocator();
    AtomicAllocator(const AtomicAllocator&) = delete;
    AtomicAllocator& operator=(const AtomicAllocator&) = delete;

    // An element, growing when the free list is empty; null only when no memory can be had.
    // Alloc also raises the high-water mark.
    void* Alloc(bool bMayGrow = true);
    void* AllocWithoutUpdatingHighWaterMark(bool bMayGrow);
    void Free(void* element);
    // Adds count elements; false when the memory could not be had.
    bool Grow(uint32_t count);

    // Calls visit for every element the pool has made, in use or not.
    void ForEachElement(void (*visit)(void* element, void* context), void* context);

    uint32_t GetStride() const { return muStride; }
    uint32_t GetInUseCount() const { return muInUse.load(std::memory_order_relaxed); }
    uint32_t GetHighWaterMark() const { return muHighWaterMark.load(std::memory_order_relaxed); }

private:
    struct BlockHeader;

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
};

} // namespace Jobs
} // namespace Vy
