// Seeded random mixes of Malloc, MallocAligned, Realloc and Free on a fixed heap and on a growing
// heap, with the heap-walk validator run at checkpoints.

#include "HeapCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

using HeapCheck::LiveBlock;
using HeapCheck::ShadowMap;
using Vy::Allocator::GeneralAllocator;

// With a check every 2500 operations, a complete run validates the heap 40 times.
constexpr int K_OPERATIONS = 100000;
constexpr int K_CHECK_EVERY = 2500;

// The first four count successes; miFailed gathers the refusals of Malloc, MallocAligned and
// Realloc together.
struct Counts {
    int miMalloc = 0;
    int miAligned = 0;
    int miRealloc = 0;
    int miFree = 0;
    int miFailed = 0;
};

// Drives the heap with a seeded generator and mirrors every live block. mLive maps an address to
// its size and fill byte, mOrder allows a random pick by index, and mIndex gives each address its
// place in mOrder. The three must always hold the same addresses.
class RandomRun {
public:
    RandomRun(GeneralAllocator& heap, uint64_t seed, bool growing)
        : mHeap(heap), mRandom(seed), mbGrowing(growing)
    {
    }

    void Run()
    {
        for (int operation = 1; operation <= K_OPERATIONS; ++operation) {
            Step();
            // A failed ASSERT in a helper only leaves that helper, so the loop has to look for
            // failures itself.
            if (::testing::Test::HasFailure())
                return;
            if (operation % K_CHECK_EVERY == 0) {
                ASSERT_TRUE(HeapCheck::Validate(mHeap, mLive)) << "after operation " << operation;
            }
        }
    }

    void FreeAll()
    {
        for (uintptr_t address : mOrder)
            mHeap.Free(reinterpret_cast<void*>(address));
        mOrder.clear();
        mIndex.clear();
        mLive.clear();
    }

    const Counts& getCounts() const { return mCounts; }

private:
    size_t Uniform(size_t low, size_t high)
    {
        return std::uniform_int_distribution<size_t>(low, high)(mRandom);
    }

    // Out of 1000 picks, 600 give up to 96 bytes, zero included, 300 up to 1024 and 85 up to 8192.
    // The last 15 go up to 40000, but on a growing heap 5 of them become the large sizes.
    size_t RandomSize()
    {
        const size_t pick = Uniform(0, 999);
        if (pick < 600)
            return Uniform(0, 96);
        if (pick < 900)
            return Uniform(97, 1024);
        if (pick < 985)
            return Uniform(1025, 8192);
        if (pick < 995 || !mbGrowing)
            return Uniform(8193, 40000);
        return Uniform(100000, 400000); // mapped blocks and new core blocks
    }

    unsigned RandomFlags()
    {
        const size_t pick = Uniform(0, 99);
        if (pick < 10)
            return GeneralAllocator::K_FLAG_HIGH;
        if (pick < 12)
            return GeneralAllocator::K_FLAG_TOP_FIRST;
        return 0;
    }

    // Fills the whole block with a nonzero byte, so zeroed memory cannot pass for kept contents,
    // then enters it in all three containers.
    void Hold(void* block, size_t size)
    {
        const auto fill = static_cast<unsigned char>(Uniform(1, 255));
        std::memset(block, fill, size);
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        ASSERT_EQ(mLive.count(address), 0u) << "block handed out twice";
        mLive[address] = {size, fill};
        mIndex[address] = mOrder.size();
        mOrder.push_back(address);
    }

    // Removes in constant time by moving the last address into the gap: dropping A from A, B, C
    // leaves C, B. If the address is itself the last, the first assignment writes its own entry,
    // which is why the erase from mIndex comes after.
    void Drop(uintptr_t address)
    {
        const size_t index = mIndex[address];
        mIndex[mOrder.back()] = index;
        mOrder[index] = mOrder.back();
        mOrder.pop_back();
        mIndex.erase(address);
        mLive.erase(address);
    }

    // Needs at least one live block, since the size minus one would wrap around at zero.
    uintptr_t RandomLive() { return mOrder[Uniform(0, mOrder.size() - 1)]; }

    void Step()
    {
        const size_t pick = Uniform(0, 99);
        // Free more while the last allocation failed, so a full heap keeps moving.
        const size_t freeShare = mbLastFailed ? 70 : 30;
        if (!mOrder.empty() && pick < freeShare) {
            const uintptr_t address = RandomLive();
            mHeap.Free(reinterpret_cast<void*>(address));
            Drop(address);
            ++mCounts.miFree;
            mbLastFailed = false;
        } else if (!mOrder.empty() && pick < freeShare + 15) {
            Realloc();
        } else if (pick < freeShare + 30) {
            Aligned();
        } else {
            const size_t size = RandomSize();
            void* block = mHeap.Malloc(size, RandomFlags());
            Record(block, size, mCounts.miMalloc);
        }
    }

    // The count is passed by reference so that Malloc and MallocAligned share the same checks; it
    // rises only on success.
    void Record(void* block, size_t size, int& count)
    {
        mbLastFailed = block == nullptr;
        if (!block) {
            ++mCounts.miFailed;
            return;
        }
        ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % GeneralAllocator::K_ALIGNMENT, 0u);
        ++count;
        Hold(block, size);
    }

    void Aligned()
    {
        static const size_t K_ALIGNMENTS[] = {8, 16, 32, 64, 128, 256, 1024, 4096};
        static const size_t K_OFFSETS[] = {0, 0, 0, 8, 16, 48};
        const size_t alignment = K_ALIGNMENTS[Uniform(0, std::size(K_ALIGNMENTS) - 1)];
        const size_t offset = K_OFFSETS[Uniform(0, std::size(K_OFFSETS) - 1)];
        const size_t size = RandomSize();
        void* block = mHeap.MallocAligned(size, alignment, offset, RandomFlags());
        if (block) {
            // Offsets are honoured in 16-byte steps; natural alignment is 16.
            const size_t effectiveOffset = (offset + 15) & ~size_t(15);
            const size_t effectiveAlignment = std::max<size_t>(alignment, 16);
            // The aligned point is the block's address plus the offset, not the block itself.
            // Alignment 64 with offset 48 wants an address that leaves 16 modulo 64; offset 8 is
            // checked as 16.
            ASSERT_EQ((reinterpret_cast<uintptr_t>(block) + effectiveOffset) % effectiveAlignment, 0u)
                << "alignment " << alignment << " offset " << offset;
        }
        Record(block, size, mCounts.miAligned);
    }

    void Realloc()
    {
        const uintptr_t address = RandomLive();
        // Copied because Drop erases the entry before the new block is recorded.
        const LiveBlock old = mLive[address];
        const size_t size = RandomSize();
        void* block = mHeap.Realloc(reinterpret_cast<void*>(address), size, RandomFlags());
        mbLastFailed = block == nullptr;
        if (!block) {
            ++mCounts.miFailed; // the old block stays as it was
            return;
        }
        const auto* bytes = static_cast<const unsigned char*>(block);
        // Only the shorter length must survive: going from 100 to 40 bytes checks 40, and growing
        // from 40 to 100 also checks 40.
        const size_t kept = std::min(old.muSize, size);
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(bytes[i], old.muFill) << "realloc lost byte " << i;
        // The old entry goes first, because the block may come back at the same address and Hold
        // rejects an address that is still live.
        Drop(address);
        ++mCounts.miRealloc;
        Hold(block, size);
    }

    GeneralAllocator& mHeap;
    std::mt19937_64 mRandom;
    bool mbGrowing;
    bool mbLastFailed = false;
    ShadowMap mLive;
    std::vector<uintptr_t> mOrder;
    std::unordered_map<uintptr_t, size_t> mIndex;
    Counts mCounts;
};

// Without failures, 100000 operations give about 40000 Malloc calls, 30000 frees and 15000 of each
// other kind. The lower limits leave room for the refusals of a full fixed heap.
void ExpectEveryOperationServed(const Counts& counts)
{
    EXPECT_GT(counts.miMalloc, 10000);
    EXPECT_GT(counts.miAligned, 5000);
    EXPECT_GT(counts.miRealloc, 5000);
    EXPECT_GT(counts.miFree, 20000);
}

class GeneralAllocatorRandom : public ::testing::TestWithParam<uint64_t> { };

// An option of 0 means that no extra option is set.
struct FixedHeapSetting {
    const char* mpName;
    int miOption;
    int miValue;
};

class GeneralAllocatorRandomFixed : public ::testing::TestWithParam<FixedHeapSetting> { };

TEST_P(GeneralAllocatorRandomFixed, FixedHeapOfAbout200KB)
{
    constexpr size_t K_HEAP = 200 * 1024;
    constexpr size_t K_GUARD = 64;
    // Guard bytes on both sides of the heap's memory reveal writes outside it.
    std::vector<unsigned char> memory(K_HEAP + 2 * K_GUARD, 0xA5);
    {
        // The heap lives in an inner scope, so the guards are compared after its destructor has
        // run as well.
        GeneralAllocator heap(memory.data() + K_GUARD, K_HEAP);
        heap.SetOption(GeneralAllocator::K_OPTION_MAY_GROW, 0);
        if (GetParam().miOption)
            heap.SetOption(GetParam().miOption, GetParam().miValue);
        RandomRun run(heap, 1, false);
        run.Run();
        ExpectEveryOperationServed(run.getCounts());
        EXPECT_GT(run.getCounts().miFailed, 0) << "the heap never filled up";
        run.FreeAll();
        heap.ClearFastBins();
        const auto records = HeapCheck::Snapshot(heap);
        // One record is the core block's own and the other its single chunk, so a total of two
        // shows that all freed memory merged again.
        ASSERT_EQ(records.size(), 2u) << "an empty fixed heap is one core and one free chunk";
        EXPECT_EQ(records[1].muKind, GeneralAllocator::K_REPORT_FREE);
        EXPECT_TRUE(HeapCheck::Validate(heap, {}));
    }
    for (size_t i = 0; i < K_GUARD; ++i) {
        ASSERT_EQ(memory[i], 0xA5) << "write before the heap's block";
        ASSERT_EQ(memory[K_GUARD + K_HEAP + i], 0xA5) << "write after the heap's block";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GeneralAllocatorRandomFixed,
    ::testing::Values(FixedHeapSetting{"Defaults", 0, 0},
                      FixedHeapSetting{"FreedStraightToBins", GeneralAllocator::K_OPTION_FREE_TO_UNSORTED, 0},
                      FixedHeapSetting{"NoFastBins", GeneralAllocator::K_OPTION_FAST_LIMIT, 0}),
    [](const ::testing::TestParamInfo<FixedHeapSetting>& setting) { return setting.param.mpName; });

TEST_P(GeneralAllocatorRandom, GrowingHeapWithOneMegabyteCores)
{
    // Declared outside the heap's scope so that it still records the unmapping done when the heap
    // is destroyed; the final comparison of map and unmap counts relies on that.
    HeapCheck::SystemMemoryRecorder system;
    {
        GeneralAllocator heap;
        heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
        RandomRun run(heap, GetParam(), true);
        run.Run();
        ExpectEveryOperationServed(run.getCounts());
        // This heap can ask the system for more, so unlike the fixed one it must serve every
        // request.
        EXPECT_EQ(run.getCounts().miFailed, 0);
        run.FreeAll();
        heap.ClearFastBins();
        heap.TrimCore(0);
        const auto records = HeapCheck::Snapshot(heap);
        ASSERT_EQ(records.size(), 2u) << "only the first core block stays, wholly free";
        EXPECT_EQ(records[1].muKind, GeneralAllocator::K_REPORT_FREE);
        EXPECT_TRUE(HeapCheck::Validate(heap, {}));
    }
    EXPECT_GT(system.mHeapRequests.size(), 1u) << "the heap never grew";
    EXPECT_GT(system.mMapRequests.size(), 0u) << "no block was ever mapped";
    EXPECT_EQ(system.mMapRequests.size(), system.mUnmapRequests.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneralAllocatorRandom, ::testing::Values(1u, 20260412u));

} // namespace
