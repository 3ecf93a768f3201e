/*
 * Hands out memory by rounding the current position up to the alignment and moving it behind the
 * block; FreeAll moves it back to the start.
 */
#include "HgxMemory/LinearMalloc.h"

#include <cassert>
#include <cstdint>

namespace HgxMemory {

void LinearMalloc::Construct()
{
    mfLowestFreeSize = FLT_MAX;
    miCreated = 0;
    mpBegin = mpEnd = mpCurrent = nullptr;
    muAlignment = K_DEFAULT_ALIGNMENT;
    mpLastAllocation = nullptr;
}

void LinearMalloc::Create(void* block, size_t size)
{
    mpBegin = mpCurrent = static_cast<char*>(block);
    mpEnd = mpBegin + size;
    // Undoes an earlier SetAlignment, so that call belongs after Create.
    muAlignment = K_DEFAULT_ALIGNMENT;
    miCreated = 1;
}

void LinearMalloc::SetAlignment(unsigned alignment)
{
    assert(alignment != 0 && (alignment & (alignment - 1)) == 0);
    muAlignment = alignment;
}

void* LinearMalloc::Malloc(size_t size)
{
    const uintptr_t mask = uintptr_t(muAlignment) - 1;
    // With alignment 8, position 0x1003 gives 0x100A & ~7 = 0x1008.
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(mpCurrent) + mask) & ~mask;
    const uintptr_t end = reinterpret_cast<uintptr_t>(mpEnd);
    // Comparing size with the room left avoids aligned + size, which could wrap for a huge size;
    // the first test keeps end - aligned from wrapping.
    if (aligned > end || size > end - aligned) {
        mpLastAllocation = nullptr;
        return nullptr;
    }
    mpCurrent = reinterpret_cast<char*>(aligned + size);
    mpLastAllocation = reinterpret_cast<void*>(aligned);
    const float left = float(mpEnd - mpCurrent);
    if (left < mfLowestFreeSize)
        mfLowestFreeSize = left;
    return mpLastAllocation;
}

void LinearMalloc::FreeAll()
{
    mpCurrent = mpBegin;
}

} // namespace HgxMemory
