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
    Platform::SetUpHeap();
    // Left to itself the C library would from now on take blocks up to this size from a heap (it
    // raises its threshold to a freed mapped block's size, up to 32 MB), and keep their pages
    // there once they are freed.
    constexpr size_t K_MEBIBYTE = 1024 * 1024;
    std::free(HeapTestTouchedBlock(24 * K_MEBIBYTE));
    // Sizes far above the threshold: a heap serves a block from a free block already there before
    // it asks for a mapping, and the tests before this one may have left free blocks of a few
    // hundred kilobytes next to each other, but none of these sizes.
    for (const size_t size : {6 * K_MEBIBYTE, 12 * K_MEBIBYTE}) {
        const size_t before = HeapTestMappedBytes();
        void* block = HeapTestTouchedBlock(size);
        EXPECT_GE(HeapTestMappedBytes(), before + size) << size;
        std::free(block);
        EXPECT_EQ(HeapTestMappedBytes(), before) << size;
    }
    // A block under the threshold never has a mapping of its own.
    const size_t before = HeapTestMappedBytes();
    void* small = HeapTestTouchedBlock(Platform::K_HEAP_OWN_MAPPING_BYTES / 2);
    EXPECT_EQ(HeapTestMappedBytes(), before);
    std::free(small);
}

#endif

} // namespace
