/*
 * Forwards allocations and releases to the heap that Prepare stored; with no heap stored, Alloc
 * returns null and Free does nothing.
 */
#include "HgxMemory/HeapMallocRefCoreAllocator.h"

namespace HgxMemory {

namespace {
constexpr unsigned K_PLAIN_ALIGNMENT = 4; // below the heap's natural alignment
}

HeapMallocRefCoreAllocator::~HeapMallocRefCoreAllocator()
{
    mpHeap = nullptr;
}

void HeapMallocRefCoreAllocator::Construct()
{
    mpHeap = nullptr;
}

void HeapMallocRefCoreAllocator::Destruct()
{
    mpHeap = nullptr;
}

bool HeapMallocRefCoreAllocator::Prepare(HeapMalloc* heap)
{
    // Replaces any earlier heap; blocks taken from that one must no longer be freed through this
    // object.
    mpHeap = heap;
    return true;
}

bool HeapMallocRefCoreAllocator::Release()
{
    mpHeap = nullptr;
    return true;
}

void* HeapMallocRefCoreAllocator::Alloc(size_t size, const char* name, unsigned flags)
{
    return Alloc(size, name, flags, K_PLAIN_ALIGNMENT, 0);
}

void* HeapMallocRefCoreAllocator::Alloc(size_t size, const char*, unsigned, unsigned alignment, unsigned)
{
    return mpHeap ? mpHeap->Malloc(size, alignment) : nullptr;
}

void HeapMallocRefCoreAllocator::Free(void* block, size_t)
{
    // Blocks have to be freed before Release: afterwards this call does nothing and they stay
    // allocated in the heap.
    if (mpHeap)
        mpHeap->Free(block);
}

} // namespace HgxMemory
