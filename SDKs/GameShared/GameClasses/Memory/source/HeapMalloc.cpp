#include "HgxMemory/HeapMalloc.h"

namespace HgxMemory {

using Vy::Allocator::GeneralAllocator;

void HeapMalloc::Construct(void* block, int size)
{
    mpBlock = block;
    miBlockSize = size;
    mAllocator.Init(block, size > 0 ? size_t(size) : 0, false, false, nullptr, nullptr);
    mAllocator.SetOption(GeneralAllocator::K_OPTION_MAY_GROW, 0);
    mfLowestFreeSize.store(FLT_MAX, std::memory_order_relaxed);
    muLowestFreeBytes.store(SIZE_MAX, std::memory_order_relaxed);
}

void HeapMalloc::Destruct()
{
    mAllocator.Shutdown();
}

void* HeapMalloc::Malloc(size_t size, size_t alignment)
{
    // One hold of the lock for the allocation and the measurement after it.
    mAllocator.LockHeap();
    void* block = mAllocator.MallocAligned(size, alignment, 0, 0);
    UpdateLowestFreeSize();
    mAllocator.UnlockHeap();
    return block;
}

void HeapMalloc::UpdateLowestFreeSize()
{
    // A free chunk at least as large as the one the watermark came from cannot lower it (sizes
    // convert to float in order), so the allocator may stop looking once it finds one.
    const size_t enough = muLowestFreeBytes.load(std::memory_order_relaxed);
    const size_t largest = mAllocator.GetLargestFreeBlock(false, enough);
    if (float(largest) < mfLowestFreeSize.load(std::memory_order_relaxed)) {
        mfLowestFreeSize.store(float(largest), std::memory_order_relaxed);
        muLowestFreeBytes.store(largest, std::memory_order_relaxed);
    }
}

void* HeapMalloc::ReAlloc(void* block, size_t size)
{
    return mAllocator.Realloc(block, size, 0);
}

void HeapMalloc::Free(void* block)
{
    if (block)
        mAllocator.Free(block);
}

void HeapMalloc::PrintAllocations()
{
    // The walk's cursor lives here, so a full heap can still be traced.
    alignas(16) unsigned char cursor[256];
    mAllocator.TraceAllocatedMemory(TraceFunc, this, cursor, sizeof cursor,
                                    GeneralAllocator::K_REPORT_ALLOCATED);
}

void HeapMalloc::TraceFunc(const char*, void*) { }

} // namespace HgxMemory
