#include "LocalJobQueue.h"

#include <new>

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace Jobs {
namespace Detail {

LocalJobQueue::Ring* LocalJobQueue::Ring::Make(void* memory, uint32_t entries, bool bOwnBlock)
{
    Ring* ring = new (memory) Ring{nullptr, entries - 1, bOwnBlock};
    for (uint32_t i = 0; i < entries; ++i)
        new (&ring->At(i)) std::atomic<uint32_t>(0);
    return ring;
}

void LocalJobQueue::Release(Allocator::ICoreAllocator* allocator)
{
    Ring* ring = mpRing.exchange(nullptr);
    while (ring) {
        Ring* retired = ring->mpRetired;
        if (ring->mbOwnBlock)
            allocator->Free(ring, Ring::BytesFor(ring->muMask + 1));
        ring = retired;
    }
}

LocalJobQueue::Ring* LocalJobQueue::Grow(Ring* ring, int64_t top, int64_t bottom,
                                         Allocator::ICoreAllocator* allocator)
{
    const uint32_t entries = (ring->muMask + 1) * 2;
    if (entries == 0) // past 2^31 jobs queued on one thread
        return nullptr;
    void* memory =
        allocator->Alloc(Ring::BytesFor(entries), "Vy::Jobs::LocalJobQueue::Ring", 0, alignof(Ring));
    if (!memory)
        return nullptr;
    Ring* grown = Ring::Make(memory, entries, true);
    for (int64_t position = top; position < bottom; ++position)
        grown->At(position).store(ring->At(position).load(std::memory_order_relaxed),
                                  std::memory_order_relaxed);
    grown->mpRetired = ring;
    // Release: a thief that reads the new ring sees the jobs copied into it.
    mpRing.store(grown, std::memory_order_release);
    return grown;
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
