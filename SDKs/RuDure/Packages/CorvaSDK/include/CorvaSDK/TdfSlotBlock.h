#pragma once
// The block of pre-allocated element slots of a record list or map: one allocation of count x
// element size bytes from the collection's group, handed out slot by slot, so decoding n records
// costs one allocation instead of n. Records in slots are destroyed in place, never freed one by
// one; the block goes back to the group as a whole.

#include <cstddef>
#include <cstdint>

#include "CorvaSDK/Allocator.h"

namespace Corva {

class Tdf;

class TdfSlotBlock {
public:
    TdfSlotBlock(MemoryGroupId group, uint32_t elementSize)
        : miElementSize(static_cast<uint16_t>(elementSize)), mGroup(group)
    {
    }
    TdfSlotBlock(const TdfSlotBlock&) = delete;
    TdfSlotBlock& operator=(const TdfSlotBlock&) = delete;
    ~TdfSlotBlock() { Allocator::free(mGroup, mpSlots); }

    // The next free slot (counted as in use), or null when there is none.
    void* take();
    // Destroys every slot in use in place; none is in use afterwards.
    void destroyInUse();
    // A block of count slots (at most 65535) replaces a smaller one; the caller has destroyed the
    // slots in use. Without memory the collection keeps no block.
    void grow(uint32_t count);
    // Returns the block; no slots afterwards.
    void release();

    bool contains(const Tdf* record) const;
    uint32_t getCount() const { return miCount; }
    uint32_t getInUse() const { return miInUse; }

private:
    Tdf* at(uint32_t index) const;

    uint8_t* mpSlots = nullptr;
    uint16_t miElementSize;
    uint16_t miInUse = 0;
    uint16_t miCount = 0;
    MemoryGroupId mGroup;
};

} // namespace Corva
