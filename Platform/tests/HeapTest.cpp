#include "Platform/Heap.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

// The sanitizers' allocators stand in for the C library's and report no mappings.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

// Blocks made through a volatile pointer and written, so that the optimiser keeps each call.
void* volatile gHeapTestBlock = nullptr;

size_t HeapTestMappedBytes()
{
    return mallinfo2().hblkhd;
}

void* HeapTestTouchedBlock(size_t size)
{
    gHeapTestBlock = std::malloc(size);
    std::memset(gHeapTestBlock, 1, size);
    return gHeapTestBlock;
}

TEST(Heap, LargeBlocksKeepMappingsOfTheirOwnAfterALargerOneIsFreed)
{
    constexpr size_t K_OWN = Platform::K_HEAP_OWN_MAPPING_BYTES;
    Platform::SetUpHeap();
    // Left to itself the C library would from now on take blocks up to this size from a heap,
    // and keep their pages there once they are freed.
    std::free(HeapTestTouchedBlock(8 * K_OWN));
    for (const size_t size : {K_OWN, 3 * K_OWN}) {
        const size_t before = HeapTestMappedBytes();
        void* block = HeapTestTouchedBlock(size);
        EXPECT_GE(HeapTestMappedBytes(), before + size) << size;
        std::free(block);
        EXPECT_EQ(HeapTestMappedBytes(), before) << size;
    }
    // A smaller block still comes from a heap.
    const size_t before = HeapTestMappedBytes();
    void* small = HeapTestTouchedBlock(K_OWN / 2);
    EXPECT_EQ(HeapTestMappedBytes(), before);
    std::free(small);
}

#endif

} // namespace
