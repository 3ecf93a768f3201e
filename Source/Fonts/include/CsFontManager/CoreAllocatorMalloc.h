#pragma once
// The allocator the font manager hands the text engine: plain blocks of the process heap. Names,
// flags and alignments up to the heap's own (16 bytes) are not needed by the engine's blocks; a
// larger alignment takes an aligned block. One instance, gCoreAllocator, lives for the whole
// process.

#include "QxMalloc/ICoreAllocator.h"

namespace CsFontManager {

class CoreAllocatorMalloc : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char* name, unsigned flags) override;
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned alignment,
                unsigned alignmentOffset = 0) override;
    void Free(void* block, size_t size = 0) override;
};

extern CoreAllocatorMalloc gCoreAllocator;

} // namespace CsFontManager
