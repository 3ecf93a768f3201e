/*
 * Runs a heap on a block framed by guard bytes and checks that what it hands out stays inside,
 * that the low watermark of free space is exact, and that a heap can be torn down and set up
 * again. The last test goes through the core allocator that refers to such a heap. The guarded
 * heap owns the memory and pairs Construct with Destruct, so a test that destructs the heap itself
 * has to construct it again before it ends.
 */
#include "HgxMemory/HeapMalloc.h"
#include "HgxMemory/HeapMallocRefCoreAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using HgxMemory::HeapMalloc;
using HgxMemory::HeapMallocRefCoreAllocator;

constexpr size_t K_GUARD = 64;
constexpr unsigned char K_GUARD_BYTE = 0xC3;

// A heap over a block with guard bytes on both sides.
class GuardedHeap {
public:
    explicit GuardedHeap(size_t size) : mMemory(size + 2 * K_GUARD, K_GUARD_BYTE), muSize(size)
    {
        mHeap.Construct(getBlock(), int(size));
    }
    // Runs before the members are destroyed, so the memory is still there when the heap shuts
    // down.
    ~GuardedHeap() { mHeap.Destruct(); }

    unsigned char* getBlock() { return mMemory.data() + K_GUARD; }
    HeapMalloc& operator*() { return mHeap; }
    HeapMalloc* operator->() { return &mHeap; }
    bool Inside(const void* block, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(block);
        return bytes >= getBlock() && bytes + size <= getBlock() + muSize;
    }
    bool GuardsIntact()
    {
        // Covers bytes 0 to 63 and the 64 bytes from K_GUARD + muSize on, directly before and
        // after the block.
        for (size_t i = 0; i < K_GUARD; ++i)
            if (mMemory[i] != K_GUARD_BYTE || mMemory[K_GUARD + muSize + i] != K_GUARD_BYTE)
                return false;
        return true;
    }

private:
    std::vector<unsigned char> mMemory;
    size_t muSize;
    HeapMalloc mHeap;
};

struct FillCase {
    size_t muHeap;
    size_t muRequest;
};

TEST(HeapMalloc, NeverHandsOutMoreThanItsBlock)
{
    // From many small blocks to a request that fits just once: two of 150000 bytes would need more
    // than the 204800 there are.
    const FillCase K_CASES[] = {{8192, 16}, {8192, 1000}, {200 * 1024, 3000}, {200 * 1024, 150000}};
    for (const FillCase& c : K_CASES) {
        GuardedHeap heap(c.muHeap);
        std::vector<void*> blocks;
        size_t total = 0;
        while (void* block = heap->Malloc(c.muRequest, 16)) {
            ASSERT_TRUE(heap.Inside(block, c.muRequest));
            std::memset(block, 0x5A, c.muRequest);
            blocks.push_back(block);
            total += c.muRequest;
        }
        EXPECT_LE(total, c.muHeap);
        EXPECT_FALSE(blocks.empty());
        EXPECT_TRUE(heap.GuardsIntact());
        heap->Free(blocks.front());
        // The heap was full for this size, so the block just freed is the only place left for it.
        EXPECT_EQ(heap->Malloc(c.muRequest, 16), blocks.front()) << "Free makes room again";
    }
}

TEST(HeapMalloc, LowestFreeSizeFollowsTheLargestFreeBlockDownOnly)
{
    GuardedHeap heap(64 * 1024);
    EXPECT_EQ(heap->getLowestFreeSize(), FLT_MAX);
    void* a = heap->Malloc(20000, 16);
    const float afterFirst = heap->getLowestFreeSize();
    EXPECT_EQ(afterFirst, float(heap->getAllocator().GetLargestFreeBlock(false)));
    void* b = heap->Malloc(20000, 16);
    EXPECT_LT(heap->getLowestFreeSize(), afterFirst);
    const float lowest = heap->getLowestFreeSize();
    heap->Free(a);
    heap->Free(b);
    // The releases themselves measure nothing; this allocation does, and finds more free space
    // than the watermark holds.
    heap->Free(heap->Malloc(16, 16));
    EXPECT_EQ(heap->getLowestFreeSize(), lowest);
    // More than the 65536 bytes of the block, so it fails; the measurement after it still runs and
    // must change nothing.
    EXPECT_EQ(heap->Malloc(100000, 16), nullptr);
    EXPECT_EQ(heap->getLowestFreeSize(), lowest);
}

TEST(HeapMalloc, AlignedReallocAndRebuild)
{
    GuardedHeap heap(32 * 1024);
    auto* block = static_cast<char*>(heap->Malloc(100, 64));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    std::memset(block, 4, 100);
    auto* grown = static_cast<char*>(heap->ReAlloc(block, 5000));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[99], 4);
    heap->PrintAllocations();
    heap->Free(nullptr);
    heap->Destruct();
    std::vector<unsigned char> other(16 * 1024);
    heap->Construct(other.data(), int(other.size()));
    void* again = heap->Malloc(100, 16);
    EXPECT_GE(static_cast<unsigned char*>(again), other.data());
    EXPECT_LT(static_cast<unsigned char*>(again), other.data() + other.size());
    EXPECT_EQ(heap->getLowestFreeSize(), float(heap->getAllocator().GetLargestFreeBlock(false)));
    heap->Destruct();
    // The guarded heap's destructor destructs the heap once more, so it is set up again on its own
    // block.
    heap->Construct(heap.getBlock(), 32 * 1024);
}

// The watermark after every allocation equals the lowest of the largest free block measured in
// full (every bin and the whole unsorted list) after each one, over random runs of allocations
// and releases (fragmenting the heap) on heaps from 16 KB to 8 MB.
TEST(HeapMalloc, LowestFreeSizeIsTheLowestFullMeasurementAfterAnyAllocation)
{
    for (size_t size : {size_t(16) << 10, size_t(384) << 10, size_t(1) << 20, size_t(8) << 20}) {
        GuardedHeap heap(size);
        // Seeded with the size, so each run repeats the same steps.
        std::mt19937 random{static_cast<unsigned>(size)};
        std::vector<void*> live;
        float expected = FLT_MAX;
        for (int step = 0; step < 4000; ++step) {
            if (!live.empty() && random() % 5 < 2) {
                const size_t index = random() % live.size();
                heap->Free(live[index]);
                live[index] = live.back();
                live.pop_back();
                continue;
            }
            // Seven in eight requests are small, 8 to 207 bytes; the others start at 1000 and span
            // size / 64, which gives at most 1255 bytes on the 16 KB heap.
            const size_t request = random() % 8 ? 8 + random() % 200 : 1000 + random() % (size / 64);
            if (void* block = heap->Malloc(request, random() % 4 ? 16 : 64))
                live.push_back(block);
            // Measured without a limit, while the heap may stop looking at a chunk that cannot
            // lower its watermark; a failed allocation is measured too.
            expected = std::min(expected, float(heap->getAllocator().GetLargestFreeBlock(false)));
            ASSERT_EQ(heap->getLowestFreeSize(), expected) << "heap " << size << ", step " << step;
        }
        for (void* block : live)
            heap->Free(block);
    }
}

TEST(HeapMallocRefCoreAllocator, ServesFromTheHeapItRefersTo)
{
    GuardedHeap heap(32 * 1024);
    HeapMallocRefCoreAllocator allocator;
    allocator.Construct();
    EXPECT_EQ(allocator.Alloc(16, "test", 0), nullptr) << "nothing before Prepare";
    ASSERT_TRUE(allocator.Prepare(&*heap));
    for (size_t size : {0, 1, 7, 100, 1000}) {
        void* block = allocator.Alloc(size, "test", 0);
        ASSERT_NE(block, nullptr);
        // The plain Alloc asks for an alignment of 4, so the 16 comes from the heap itself, also
        // for size 0.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << size;
        EXPECT_TRUE(heap.Inside(block, size));
    }
    void* aligned = allocator.Alloc(100, "test", 0, 256, 8);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 256, 0u) << "the offset is not used";
    EXPECT_LT(heap->getLowestFreeSize(), FLT_MAX);
    allocator.Free(aligned, 100);
    EXPECT_EQ(allocator.Alloc(100, "test", 0, 256), aligned);
    EXPECT_TRUE(allocator.Release());
    EXPECT_EQ(allocator.Alloc(16, "test", 0), nullptr);
    allocator.Destruct();
}

} // namespace
