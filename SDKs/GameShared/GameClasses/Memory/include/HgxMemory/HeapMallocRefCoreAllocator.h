#pragma once
// A core allocator that serves library code from a HeapMalloc it refers to (and does not own).
// Usable between Prepare and Release; outside that it allocates nothing.

#include "HgxMemory/HeapMalloc.h"
#include "QxMalloc/ICoreAllocator.h"

namespace HgxMemory {

class HeapMallocRefCoreAllocator : public Vy::Allocator::ICoreAllocator {
public:
    HeapMallocRefCoreAllocator() = default;
    ~HeapMallocRefCoreAllocator() override;

    void Construct();
    void Destruct();
    bool Prepare(HeapMalloc* heap);
    bool Release();

    // Name and flags are not used; blocks are at least 16-byte aligned.
    void* Alloc(size_t size, const char* name, unsigned flags) override;
    // The alignment offset is not used: the block itself is aligned.
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned alignment,
                unsigned alignmentOffset = 0) override;
    void Free(void* block, size_t size = 0) override;

private:
    HeapMalloc* mpHeap = nullptr;
};

} // namespace HgxMemory
