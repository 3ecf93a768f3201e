/*
 * Keeps a table of allocators and sends each allocation and free to the one in the group's slot,
 * or to the HgxMemory default when that slot is empty.
 */
#include "CorvaSDK/Allocator.h"

#include "HgxMemory/HgxCoreAllocator.h"

namespace Corva {

namespace {

Vy::Allocator::ICoreAllocator* gaSlots[Allocator::K_SLOT_COUNT] = {};

Vy::Allocator::ICoreAllocator* defaultAllocator()
{
    return HgxMemory::HgxCoreAllocator::GetDefaultAllocator();
}

} // namespace

Vy::Allocator::ICoreAllocator* Allocator::getAllocator()
{
    return getAllocator(0);
}

Vy::Allocator::ICoreAllocator* Allocator::getAllocator(MemoryGroupId group)
{
    // Only the low seven bits count, so groups 0x05 and 0x85 share slot 5.
    Vy::Allocator::ICoreAllocator* allocator = gaSlots[group & 0x7F];
    return allocator ? allocator : defaultAllocator();
}

void Allocator::setAllocator(MemoryGroupId group, Vy::Allocator::ICoreAllocator* allocator)
{
    // Blocks are freed through whatever the slot holds at that moment, so change it only while
    // none of its blocks are live.
    gaSlots[group & 0x7F] = allocator;
}

bool Allocator::isSet(MemoryGroupId group)
{
    return gaSlots[group & 0x7F] != nullptr;
}

void Allocator::resetAll()
{
    for (auto& slot : gaSlots)
        slot = nullptr;
}

void* Allocator::alloc(MemoryGroupId group, size_t size)
{
    return getAllocator(group)->Alloc(size, nullptr, allocationFlags(group));
}

void Allocator::free(MemoryGroupId group, void* block)
{
    if (block)
        getAllocator(group)->Free(block, 0);
}

} // namespace Corva
