#pragma once
// A heap confined to one block of the caller's memory: a general allocator that never grows and
// never maps, so it can hand out at most the block's size. Locking stays on.

#include "QxMalloc/GeneralAllocator.h"

#include <atomic>
#include <cfloat>
#include <cstddef>
#include <cstdint>

namespace HgxMemory {

class HeapMalloc {
public:
    HeapMalloc() = default;
    HeapMalloc(const HeapMalloc&) = delete;
    HeapMalloc& operator=(const HeapMalloc&) = delete;

    // Sets the heap up on size bytes at block; the block stays the caller's.
    void Construct(void* block, int size);
    // Shuts the heap down; every block it handed out becomes invalid.
    void Destruct();

    // alignment is a power of two. Null when no free block fits.
    void* Malloc(size_t size, size_t alignment);
    void* ReAlloc(void* block, size_t size);
    void Free(void* block);
    // Traces every live block; the trace output does nothing unless a debugging build fills it in.
    void PrintAllocations();

    // Smallest largest-free-block size measured after any allocation, in bytes (a fragmentation
    // watermark); FLT_MAX before the first.
    float getLowestFreeSize() const { return mfLowestFreeSize.load(std::memory_order_relaxed); }
    // Lowers the watermark to the current largest free block when that is smaller.
    void UpdateLowestFreeSize();
    Vy::Allocator::GeneralAllocator& getAllocator() { return mAllocator; }

    // Holds the heap's lock for a scope, so that a run of allocations and releases (a whole
    // parse, the release of a tree) takes it once; each of them re-enters it at no cost.
    class Hold {
    public:
        explicit Hold(HeapMalloc& heap) : mAllocator(heap.mAllocator) { mAllocator.LockHeap(); }
        ~Hold() { mAllocator.UnlockHeap(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Vy::Allocator::GeneralAllocator& mAllocator;
    };

private:
    static void TraceFunc(const char* text, void* context);

    // Concurrent allocations may lose an update of the watermark, never an allocation.
    std::atomic<float> mfLowestFreeSize{FLT_MAX};
    // The size the watermark was taken from (SIZE_MAX before the first): a free chunk at least
    // this large leaves the watermark as it is.
    std::atomic<size_t> muLowestFreeBytes{SIZE_MAX};
    void* mpBlock = nullptr;
    int miBlockSize = 0;
    Vy::Allocator::GeneralAllocator mAllocator;
};

} // namespace HgxMemory
