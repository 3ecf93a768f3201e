#include "PoolLink.h"

namespace Vy {
namespace Jobs {
namespace Detail {
namespace {

std::atomic<bool> gClaimed[kMaxBlocks];

} // namespace

BlockEntry gBlockDirectory[kMaxBlocks];

uint32_t RegisterBlock(uint8_t* firstElement, uint32_t count, uint32_t stride, uint32_t linkOffset)
{
    for (uint32_t slot = 1; slot < kMaxBlocks; ++slot) {
        bool expected = false;
        if (gClaimed[slot].load(std::memory_order_relaxed) ||
            !gClaimed[slot].compare_exchange_strong(expected, true, std::memory_order_acquire))
            continue;
        BlockEntry& entry = gBlockDirectory[slot];
        entry.muStride = stride;
        entry.muLinkOffset = linkOffset;
        for (uint32_t i = 0; i < count; ++i) {
            PoolLink* link = reinterpret_cast<PoolLink*>(firstElement + size_t(i) * stride + linkOffset);
            link->muSelf = (slot << kElementBits) | i;
        }
        entry.mpFirst.store(firstElement, std::memory_order_release);
        return slot;
    }
    return 0;
}

void UnregisterBlock(uint32_t slot)
{
    gBlockDirectory[slot].mpFirst.store(nullptr, std::memory_order_relaxed);
    gClaimed[slot].store(false, std::memory_order_release);
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
