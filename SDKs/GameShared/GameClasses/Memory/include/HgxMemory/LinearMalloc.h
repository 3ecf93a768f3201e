#pragma once
// A bump allocator over a caller's block: blocks are taken in order and freed only all at once.
// No lock: one thread uses it.

#include <cfloat>
#include <cstddef>

namespace HgxMemory {

class LinearMalloc {
public:
    // Pointer size: the blocks hold records of pointers.
    static constexpr unsigned K_DEFAULT_ALIGNMENT = alignof(void*);

    LinearMalloc() = default;

    void Construct();
    // Serves the size bytes at block; the lowest free size keeps its value.
    void Create(void* block, size_t size);
    // alignment is a power of two; it applies to later allocations.
    void SetAlignment(unsigned alignment);
    // Null, leaving the current position, when the block would pass the end.
    void* Malloc(size_t size);
    void FreeAll();

    // Least bytes left after any allocation; FLT_MAX before the first.
    float getLowestFreeSize() const { return mfLowestFreeSize; }
    void* getLastAllocation() const { return mpLastAllocation; }
    bool isCreated() const { return miCreated != 0; }

private:
    float mfLowestFreeSize = FLT_MAX;
    int miCreated = 0;
    char* mpBegin = nullptr;
    char* mpEnd = nullptr;
    char* mpCurrent = nullptr;
    unsigned muAlignment = K_DEFAULT_ALIGNMENT;
    void* mpLastAllocation = nullptr;
};

} // namespace HgxMemory
