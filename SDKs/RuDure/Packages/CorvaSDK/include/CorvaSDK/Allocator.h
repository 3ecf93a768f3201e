#pragma once
// The memory groups of the online client. A memory-group id is one byte: its low 7 bits pick an
// allocator slot of one process-wide table, and bit 7 marks the memory as temporary. Every
// allocation made for a group passes the allocator the flag 1 (permanent), or 0 when bit 7 of
// the group id is set; every release goes back to the allocator of the same group.
//
// The table has one slot per possible low-7-bit index (128), so every group id names a slot.
// A slot nobody has set holds the game classes' shared default core allocator, so a record made
// before the client hub starts still has somewhere to allocate. Main thread only.

#include <cstddef>
#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"

namespace Corva {

using MemoryGroupId = uint8_t;

// The groups the client uses.
inline constexpr MemoryGroupId MEM_GROUP_DEFAULT = 0; // decoded reply records, factory products
inline constexpr MemoryGroupId MEM_GROUP_FRAMEWORK = 1; // the hub and what it owns, network buffers
inline constexpr MemoryGroupId MEM_GROUP_TEMP_BIT = 0x80; // ORed into a group: short-lived memory
inline constexpr MemoryGroupId MEM_GROUP_FRAMEWORK_TEMP = MEM_GROUP_FRAMEWORK | MEM_GROUP_TEMP_BIT;

class Allocator {
public:
    static constexpr unsigned K_SLOT_COUNT = 128;

    // Slot 0.
    static Vy::Allocator::ICoreAllocator* getAllocator();
    // The slot of the group's low 7 bits.
    static Vy::Allocator::ICoreAllocator* getAllocator(MemoryGroupId group);
    // Stores into the slot of the group's low 7 bits; null puts the default allocator back.
    static void setAllocator(MemoryGroupId group, Vy::Allocator::ICoreAllocator* allocator);
    // Whether the slot holds an allocator someone set (the hub fills only the other slots).
    static bool isSet(MemoryGroupId group);
    // Every slot back to the default allocator (the client's shutdown, and test fixtures).
    static void resetAll();

    // 1 for a permanent group, 0 when bit 7 marks it temporary.
    static constexpr unsigned allocationFlags(MemoryGroupId group)
    {
        return (group & MEM_GROUP_TEMP_BIT) ? 0u : 1u;
    }
    // Allocates from the group's allocator with the group's flag and no name.
    static void* alloc(MemoryGroupId group, size_t size);
    // Returns memory to the group's allocator (size 0: the record layer never passes one).
    static void free(MemoryGroupId group, void* block);
};

} // namespace Corva
