#include "PoolLink.h"

namespace Vy {
namespace Jobs {
namespace Detail {
namespace {

struct BlockEntry {
    std::atomic<uint8_t*> mpFirst{nullptr}; // published last; null: the slot is free
    uint32_t muStride = 0;
    uint32_t muLinkOffset = 0;
};

BlockEntry gBlocks[kMaxBlocks];
std::atomic<bool> gClaimed[kMaxBlocks];

} // namespace

uint32_t RegisterBlock(uint8_t* firstElement, uint32_t count, uint32_t stride, uint32_t linkOffset)
{
    for (uint32_t slot = 1; slot < kMaxBlocks; ++slot) {
        bool expected = false;
        if (gClaimed[slot].load(std::memory_order_relaxed) ||
            !gClaimed[slot].compare_exchange_strong(expected, true, std::memory_order_acquire))
            continue;
        BlockEntry& entry = gBlocks[slot];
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
    gBlocks[slot].mpFirst.store(nullptr, std::memory_order_relaxed);
    gClaimed[slot].store(false, std::memory_order_release);
}

void* ElementFromIndex(uint32_t index)
{
    const BlockEntry& entry = gBlocks[index >> kElementBits];
    uint8_t* first = entry.mpFirst.load(std::memory_order_acquire);
    return first + size_t(index & (kMaxElementsPerBlock - 1)) * entry.muStride;
}

PoolLink* LinkFromIndex(uint32_t index)
{
    const BlockEntry& entry = gBlocks[index >> kElementBits];
    uint8_t* first = entry.mpFirst.load(std::memory_order_acquire);
    return reinterpret_cast<PoolLink*>(first + size_t(index & (kMaxElementsPerBlock - 1)) * entry.muStride +
                                       entry.muLinkOffset);
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
