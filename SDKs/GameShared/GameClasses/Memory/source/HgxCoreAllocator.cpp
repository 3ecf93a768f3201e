/*
 * Passes requests to an embedded general allocator, whose growth step and locking the constructor
 * sets before the first allocation.
 */
#include "HgxMemory/HgxCoreAllocator.h"

namespace HgxMemory {

using Vy::Allocator::GeneralAllocator;

HgxCoreAllocator* HgxCoreAllocator::GetDefaultAllocator()
{
    // Initialised once even when several threads make the first call, and never deleted, so static
    // objects may still free blocks in their destructors.
    static HgxCoreAllocator* const spInstance = new HgxCoreAllocator;
    return spInstance;
}

HgxCoreAllocator::HgxCoreAllocator()
{
    mAllocator.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, K_CORE_INCREMENT);
    mAllocator.SetOption(GeneralAllocator::K_OPTION_LOCKING, 1);
}

void* HgxCoreAllocator::Alloc(size_t size, const char*, unsigned)
{
    return mAllocator.Malloc(size);
}

void* HgxCoreAllocator::Alloc(size_t size, const char*, unsigned, unsigned alignment, unsigned)
{
    return mAllocator.MallocAligned(size, alignment, 0, 0);
}

void HgxCoreAllocator::Free(void* block, size_t)
{
    mAllocator.Free(block);
}

} // namespace HgxMemory
