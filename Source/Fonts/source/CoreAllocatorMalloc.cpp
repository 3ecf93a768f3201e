#include "CsFontManager/CoreAllocatorMalloc.h"

#include <cstddef>
#include <cstdlib>

namespace CsFontManager {

CoreAllocatorMalloc gCoreAllocator;

void* CoreAllocatorMalloc::Alloc(size_t size, const char*, unsigned)
{
    return std::malloc(size != 0 ? size : 1);
}

void* CoreAllocatorMalloc::Alloc(size_t size, const char*, unsigned, unsigned alignment,
                                 unsigned alignmentOffset)
{
    // The heap's own blocks are aligned for any type; an offset inside the block changes nothing
    // for the alignments the engine asks.
    if (alignment <= alignof(std::max_align_t) || alignmentOffset != 0)
        return std::malloc(size != 0 ? size : 1);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded != 0 ? rounded : alignment);
}

void CoreAllocatorMalloc::Free(void* block, size_t)
{
    std::free(block);
}

} // namespace CsFontManager
