#pragma once
// Pool elements are named by 32-bit indices so that a lock-free list head can hold an element and
// a version in one 64-bit word. Every pooled element carries one PoolLink: the index of the next
// element in whatever list holds it, and its own index, written once when its block is made.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vy {
namespace Jobs {
namespace Detail {

struct PoolLink {
    std::atomic<uint32_t> muNext{0}; // 0: end of list
    uint32_t muSelf = 0; // this element's index; never 0
};

// Index layout: the block's slot in a process-wide directory (high 16 bits), then the element
// within the block (low 16 bits). Pools grow by small blocks, so the directory has room for
// 65,535 of them; a larger growth is split into blocks of at most 65,536 elements.
inline constexpr uint32_t kElementBits = 16;
inline constexpr uint32_t kMaxElementsPerBlock = 1u << kElementBits;
inline constexpr uint32_t kMaxBlocks = 1u << (32 - kElementBits); // slot 0 is never used

// Enters a block of count elements of the given stride whose links sit at linkOffset; writes
// each element's own index. Returns the slot, or 0 when the directory is full.
uint32_t RegisterBlock(uint8_t* firstElement, uint32_t count, uint32_t stride, uint32_t linkOffset);
void UnregisterBlock(uint32_t slot);

// One slot of the directory. The lookups below are inline: every push and pop of a lock-free
// list makes one.
struct BlockEntry {
    std::atomic<uint8_t*> mpFirst{nullptr}; // published last; null: the slot is free
    uint32_t muStride = 0;
    uint32_t muLinkOffset = 0;
};
extern BlockEntry gBlockDirectory[kMaxBlocks];

// The element an index names, and its link.
inline void* ElementFromIndex(uint32_t index)
{
    const BlockEntry& entry = gBlockDirectory[index >> kElementBits];
    uint8_t* first = entry.mpFirst.load(std::memory_order_acquire);
    return first + size_t(index & (kMaxElementsPerBlock - 1)) * entry.muStride;
}
inline PoolLink* LinkFromIndex(uint32_t index)
{
    const BlockEntry& entry = gBlockDirectory[index >> kElementBits];
    uint8_t* first = entry.mpFirst.load(std::memory_order_acquire);
    return reinterpret_cast<PoolLink*>(first + size_t(index & (kMaxElementsPerBlock - 1)) * entry.muStride +
                                       entry.muLinkOffset);
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
