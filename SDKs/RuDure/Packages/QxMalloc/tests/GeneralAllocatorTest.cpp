/*
 * Checks where GeneralAllocator places blocks, how it obtains and gives back memory, and how its
 * options steer both. Most tests run a table of cases, each on a new heap, so that block addresses
 * and sizes can be predicted exactly. FixedHeap confines a heap to memory of its own, while
 * SystemMemoryRecorder logs and can refuse the requests a growing heap makes to the system. Many
 * tests end with Validate, which gets the blocks that should still be live, each address paired
 * with the number of bytes to check and their fill value; {0, 0} checks no contents.
 */
#include "HeapCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

using HeapCheck::ChunkSizeOf;
using HeapCheck::Cores;
using HeapCheck::InfoOf;
using HeapCheck::Validate;
using Vy::Allocator::GeneralAllocator;
namespace Internal = Vy::Allocator::Internal;

constexpr size_t K_MB = 1024 * 1024;

uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// A heap confined to a block of its own, growth and mapping off.
class FixedHeap {
public:
    explicit FixedHeap(size_t size) : mMemory(new unsigned char[size]), mHeap(mMemory.get(), size)
    {
        mHeap.SetOption(GeneralAllocator::K_OPTION_MAY_GROW, 0);
    }
    GeneralAllocator& operator*() { return mHeap; }
    GeneralAllocator* operator->() { return &mHeap; }
    // Only the first core block is looked up; at() throws if the heap has none.
    const Internal::CoreBlock* getCore()
    {
        return static_cast<const Internal::CoreBlock*>(Cores(mHeap).at(0).mpCore);
    }

private:
    // Declared before mHeap because members are built in this order and destroyed in reverse: the
    // heap needs the memory in its constructor and may still touch it in its destructor.
    std::unique_ptr<unsigned char[]> mMemory;
    GeneralAllocator mHeap;
};

struct RequestCase {
    size_t muRequest;
    size_t muChunk;
};

TEST(GeneralAllocator, ChunkSizeOfARequest)
{
    // A chunk is the request plus 8 bytes, rounded up to 16, and at least 32. So 24 gives 32
    // exactly, 25 gives 33 and thus 48, and 1001 gives 1009 and thus 1024.
    const RequestCase K_CASES[] = {{0, 32},  {1, 32},  {8, 32},      {24, 32},    {25, 48},
                                   {40, 48}, {41, 64}, {1000, 1008}, {1001, 1024}};
    for (const RequestCase& c : K_CASES) {
        FixedHeap heap(4096);
        void* block = heap->Malloc(c.muRequest);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(ChunkSizeOf(*heap, block), c.muChunk) << "request " << c.muRequest;
        EXPECT_GE(InfoOf(*heap, block).muDataSize, c.muRequest);
    }
}

TEST(GeneralAllocator, LowBlocksFromTheLowEndHighBlocksFromTheHighEnd)
{
    FixedHeap heap(64 * 1024);
    const Internal::CoreBlock* core = heap.getCore();
    void* low = heap->Malloc(100);
    void* high = heap->Malloc(100, GeneralAllocator::K_FLAG_HIGH);
    EXPECT_EQ(Internal::MemToChunk(low), core->mpFirstChunk);
    // Stepping back over the header gives the start of the chunk, and adding its size gives its
    // end, which must touch the fence that closes the core.
    EXPECT_EQ(Address(high) - Internal::K_CHUNK_HEADER + ChunkSizeOf(*heap, high),
              Address(Internal::CoreFence(core)));
    EXPECT_TRUE(Validate(*heap, {{Address(low), {0, 0}}, {Address(high), {0, 0}}}));
}

// Fills the low side with requests of 1000 bytes; returns whether the free high chunk was handed
// out, and checks it happens before the heap grows.
void ExpectHighSideServedBeforeGrowth(GeneralAllocator& heap)
{
    // The first high block lies at the very end and the second just below it. Keeping the second
    // allocated stops the freed one from merging into top, so it can be handed out only as a high
    // chunk.
    void* highFree = heap.Malloc(1000, GeneralAllocator::K_FLAG_HIGH);
    void* highHeld = heap.Malloc(1000, GeneralAllocator::K_FLAG_HIGH);
    ASSERT_NE(highHeld, nullptr);
    heap.Free(highFree);
    bool served = false;
    // The bound only keeps a failing run finite: with chunks of 1008 bytes a 64 KB core is used up
    // after some 64 rounds.
    for (int i = 0; i < 10000 && !served; ++i) {
        void* block = heap.Malloc(1000);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(Cores(heap).size(), 1u) << "the heap grew before using its high side";
        served = block == highFree;
    }
    EXPECT_TRUE(served);
}

TEST(GeneralAllocator, ExhaustedLowSideIsServedFromTheHighSide)
{
    FixedHeap fixed(64 * 1024);
    ExpectHighSideServedBeforeGrowth(*fixed);

    GeneralAllocator growing;
    growing.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 64 * 1024);
    // Frees the block but keeps the core, since the first core block is not released.
    growing.Free(growing.Malloc(16)); // the first core block
    ExpectHighSideServedBeforeGrowth(growing);
}

struct IncrementCase {
    int miOption;
    size_t muCore;
};

TEST(GeneralAllocator, NewCoreBlockIsTheIncrementEvenForASmallRequest)
{
    // A positive option is rounded up to whole pages, so 1 becomes 4096 and 5000 becomes 8192; 0
    // selects the default of 16 MB.
    const IncrementCase K_CASES[] = {{1 << 20, K_MB}, {0, 16 * K_MB}, {1, 4096}, {5000, 8192}};
    for (const IncrementCase& c : K_CASES) {
        GeneralAllocator heap;
        heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, c.miOption);
        ASSERT_NE(heap.Malloc(16), nullptr);
        const auto cores = Cores(heap);
        ASSERT_EQ(cores.size(), 1u);
        EXPECT_EQ(cores[0].muChunkSize, c.muCore) << "option " << c.miOption;
    }
}

TEST(GeneralAllocator, LargeRequestWithMappingRefusedAddsAFittingCore)
{
    GeneralAllocator heap;
    heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
    // With no mappings allowed, a request far above the mapping threshold has to be met from a
    // core block.
    heap.SetOption(GeneralAllocator::K_OPTION_MAX_MAPPED, 0);
    void* first = heap.Malloc(16);
    void* large = heap.Malloc(3 * K_MB);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(InfoOf(heap, large).mbMapped);
    // (3 MB + 16) + 96 bytes of header and fence, rounded up to the page size.
    std::multiset<size_t> sizes;
    // Collected in a multiset so that the order in which the cores are listed does not matter.
    for (const auto& core : Cores(heap))
        sizes.insert(core.muChunkSize);
    EXPECT_EQ(sizes, (std::multiset<size_t>{K_MB, 3 * K_MB + 4096}));
    EXPECT_TRUE(Validate(heap, {{Address(first), {0, 0}}, {Address(large), {0, 0}}}));
}

struct MappingCase {
    const char* mpName;
    size_t muRequest;
    int miMaxMapped;
    bool mbBigTopFirst; // a core block large enough for the request exists
    bool mbMapped;
};

TEST(GeneralAllocator, MappingThreshold)
{
    // The threshold applies to the chunk, not to the request: 131048 + 8 is 131056, which is 16
    // below 128 KB, while 131049 + 8 rounds up to 131072 and is mapped.
    const MappingCase K_CASES[] = {
        {"chunk just under 128 KB", 131048, 65536, false, false},
        {"chunk of 128 KB", 131049, 65536, false, true},
        {"served by top", 300000, 65536, true, false},
        {"no mapping left", 300000, 0, false, false},
    };
    for (const MappingCase& c : K_CASES) {
        // Set up before the heap so that the heap's first request to the system is already
        // recorded.
        HeapCheck::SystemMemoryRecorder system;
        GeneralAllocator heap;
        heap.SetOption(GeneralAllocator::K_OPTION_MAX_MAPPED, c.miMaxMapped);
        // Leaves behind an empty core of the default 16 MB, whose top can serve 300000 bytes
        // without a mapping.
        if (c.mbBigTopFirst)
            heap.Free(heap.Malloc(16));
        void* block = heap.Malloc(c.muRequest);
        ASSERT_NE(block, nullptr) << c.mpName;
        EXPECT_EQ(InfoOf(heap, block).mbMapped, c.mbMapped) << c.mpName;
        std::memset(block, 1, c.muRequest);
        heap.Free(block);
        if (c.mbMapped) {
            ASSERT_EQ(system.mMapRequests.size(), 1u);
            EXPECT_EQ(system.mUnmapRequests, system.mMapRequests) << "a mapped block goes at once";
            // The mapping has to hold the bookkeeping in front of the block as well as the request
            // itself.
            EXPECT_GE(system.mMapRequests[0], c.muRequest + 48);
        }
        EXPECT_TRUE(Validate(heap, {})) << c.mpName;
    }
}

TEST(GeneralAllocator, RefusedProcessHeapIsAskedForThreeQuartersThenMapped)
{
    // needed: (100000 + 23) rounded to 16, plus 96, rounded up to a page = 102400 bytes.
    const std::vector<size_t> K_TRIED = {1048576, 786432, 589824, 442368, 331776,
                                         248832,  186624, 139968, 104976};
    {
        HeapCheck::SystemMemoryRecorder system;
        // Refuses the process heap at every size. The tries shrink by a quarter each time and end
        // at 104976, because the next one, 78732, would be below the 102400 bytes needed.
        system.muHeapLimit = 0;
        GeneralAllocator heap;
        heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
        ASSERT_NE(heap.Malloc(100000), nullptr);
        EXPECT_EQ(system.mHeapRequests, K_TRIED);
        // The mapping is asked for at the full increment again, not at the last reduced size.
        EXPECT_EQ(system.mMapRequests, std::vector<size_t>{1048576});
        ASSERT_EQ(Cores(heap).size(), 1u);
        EXPECT_TRUE(Cores(heap)[0].mbMapped);
    }
    {
        HeapCheck::SystemMemoryRecorder system;
        // Lies between the second and the third try: 786432 is refused and 589824 granted, so the
        // search stops there and the core gets that smaller size.
        system.muHeapLimit = 600000;
        GeneralAllocator heap;
        heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
        ASSERT_NE(heap.Malloc(100000), nullptr);
        EXPECT_EQ(system.mHeapRequests, (std::vector<size_t>{1048576, 786432, 589824}));
        EXPECT_TRUE(system.mMapRequests.empty());
        EXPECT_EQ(Cores(heap).at(0).muChunkSize, 589824u);
    }
}

TEST(GeneralAllocator, WhollyFreeCoreBlocksAreReleasedExceptTheFirst)
{
    GeneralAllocator heap;
    heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
    heap.SetOption(GeneralAllocator::K_OPTION_MAX_MAPPED, 0);
    // Takes 921616 of the 1048576 bytes, leaving less than 127 KB. That is too little for the 300
    // KB block but plenty for the small one later.
    void* first = heap.Malloc(900 * 1024);
    void* second = heap.Malloc(300 * 1024); // does not fit the first core's rest
    ASSERT_EQ(Cores(heap).size(), 2u);
    heap.Free(second);
    EXPECT_EQ(Cores(heap).size(), 1u);
    EXPECT_TRUE(Validate(heap, {{Address(first), {0, 0}}}));
    // Top moved to the first core's rest, which serves the next request.
    void* small = heap.Malloc(1000);
    EXPECT_EQ(Cores(heap).size(), 1u);
    heap.Free(small);
    // The core is now wholly free, like the second one was, yet it must stay.
    heap.Free(first);
    EXPECT_EQ(Cores(heap).size(), 1u) << "the first core block stays";
    EXPECT_TRUE(Validate(heap, {}));
}

TEST(GeneralAllocator, TrimThresholdAboveTheChunkLeavesTheCoreToTrimCore)
{
    GeneralAllocator heap;
    heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
    heap.SetOption(GeneralAllocator::K_OPTION_MAX_MAPPED, 0);
    // Twice the size of a core, so that freeing the only block in the second core does not release
    // it at once.
    heap.SetOption(GeneralAllocator::K_OPTION_TRIM_THRESHOLD, 2 << 20);
    void* first = heap.Malloc(900 * 1024);
    heap.Free(heap.Malloc(300 * 1024));
    EXPECT_EQ(Cores(heap).size(), 2u);
    // The result is the number of bytes given back, here the whole second core.
    EXPECT_EQ(heap.TrimCore(0), K_MB);
    EXPECT_EQ(Cores(heap).size(), 1u);
    EXPECT_TRUE(Validate(heap, {{Address(first), {0, 0}}}));
}

TEST(GeneralAllocator, ReallocShrinksInPlaceAndGrowsIntoFreeNeighbours)
{
    FixedHeap heap(64 * 1024);
    char* block = static_cast<char*>(heap->Malloc(1000));
    std::memset(block, 7, 1000);
    // The chunk shrinks from 1008 to 32 bytes and the tail of 976 is freed. From here on only the
    // first 10 bytes are sure to keep their value, which is why later checks go no further than
    // index 9.
    EXPECT_EQ(heap->Realloc(block, 10), block);
    // 990 bytes need a chunk of 1008 again, exactly the 32 kept plus the 976 freed.
    EXPECT_EQ(heap->Realloc(block, 990), block) << "grows back into the freed tail";
    EXPECT_EQ(heap->Realloc(block, 5000), block) << "next to top, grows into top";
    EXPECT_EQ(block[9], 7);

    void* free = heap->Malloc(2000);
    // Stands between the 2000-byte block and top, so that freeing that block leaves a separate
    // free chunk.
    void* guard = heap->Malloc(100);
    heap->Free(free);
    // A chunk of 6016 is needed; the block's 5008 and the free 2016 after it make 7024, so it fits
    // without moving.
    char* moved = static_cast<char*>(heap->Realloc(block, 6000));
    EXPECT_EQ(moved, block) << "absorbs the free chunk after it";

    void* guard2 = heap->Malloc(100);
    // A chunk of 20016 is needed, but at most 7024 bytes lie between the start of the block and
    // the first guard, so the contents must be copied elsewhere.
    char* grown = static_cast<char*>(heap->Realloc(moved, 20000));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, moved) << "boxed in, it moves";
    EXPECT_EQ(grown[0], 7);
    EXPECT_EQ(grown[9], 7);
    void* fresh = heap->Realloc(nullptr, 10);
    EXPECT_NE(fresh, nullptr) << "a null block allocates";
    EXPECT_EQ(heap->Realloc(grown, 100), grown);
    EXPECT_TRUE(Validate(*heap, {{Address(guard), {0, 0}},
                                 {Address(guard2), {0, 0}},
                                 {Address(grown), {10, 7}},
                                 {Address(fresh), {0, 0}}}));
}

TEST(GeneralAllocator, ReallocOfAMappedBlock)
{
    HeapCheck::SystemMemoryRecorder system;
    GeneralAllocator heap;
    char* block = static_cast<char*>(heap.Malloc(300000));
    ASSERT_TRUE(InfoOf(heap, block).mbMapped);
    std::memset(block, 3, 300000);
    EXPECT_EQ(heap.Realloc(block, 200000), block) << "a smaller size keeps the mapping";
    char* grown = static_cast<char*>(heap.Realloc(block, 600000));
    ASSERT_NE(grown, block);
    // Index 199999 is the last byte still promised after the shrink to 200000, so it shows that
    // the copy covered the whole block.
    EXPECT_EQ(grown[199999], 3);
    // Moving released the old mapping once; the shrink before it released nothing.
    EXPECT_EQ(system.mUnmapRequests.size(), 1u);
    heap.Free(grown);
    EXPECT_EQ(system.mUnmapRequests.size(), 2u);
}

struct AlignCase {
    size_t muAlignment;
    size_t muOffset;
    size_t muExpectedAlignment;
    size_t muExpectedOffset;
};

TEST(GeneralAllocator, AlignedBlocksPlaceTheOffsetOnTheAlignment)
{
    // Alignments are rounded up to a power of two of at least 16, so 100 becomes 128 and 1 becomes
    // 16. Offsets are rounded up to 16, so 8 becomes 16.
    const AlignCase K_CASES[] = {
        {64, 16, 64, 16}, {64, 0, 64, 0},     {32, 0, 32, 0},  {4096, 0, 4096, 0},
        {64, 48, 64, 48}, {128, 32, 128, 32}, {64, 8, 64, 16}, {100, 0, 128, 0},
        {16, 0, 16, 0},   {8, 0, 16, 0},      {1, 0, 16, 0},   {256, 64, 256, 64},
    };
    for (const AlignCase& c : K_CASES) {
        FixedHeap heap(256 * 1024);
        HeapCheck::ShadowMap live;
        for (int i = 0; i < 20; ++i) {
            // The spacers grow by 16 bytes each round, so that the aligned block is looked for
            // from changing distances to the next boundary.
            void* spacer = heap->Malloc(16 * size_t(i + 1));
            live[Address(spacer)] = {0, 0};
            void* block = heap->MallocAligned(100, c.muAlignment, c.muOffset);
            ASSERT_NE(block, nullptr) << "alignment " << c.muAlignment << " round " << i;
            // The aligned address is the one the offset points to, not the block's start: with
            // alignment 64 and offset 16 the block begins 48 bytes past a boundary.
            EXPECT_EQ((Address(block) + c.muExpectedOffset) % c.muExpectedAlignment, 0u)
                << "alignment " << c.muAlignment << " offset " << c.muOffset;
            std::memset(block, 9, 100);
            live[Address(block)] = {100, 9};
        }
        ASSERT_TRUE(Validate(*heap, live)) << "alignment " << c.muAlignment;
    }
}

TEST(GeneralAllocator, AlignedMappedBlockUnmapsItsWholeMapping)
{
    HeapCheck::SystemMemoryRecorder system;
    GeneralAllocator heap;
    void* block = heap.MallocAligned(300000, 4096, 32);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(InfoOf(heap, block).mbMapped);
    // The block starts 32 bytes before a page boundary and so not at the front of its mapping.
    // Free must still find the mapping's true start and size, which the last comparison checks.
    EXPECT_EQ((Address(block) + 32) % 4096, 0u);
    std::memset(block, 1, 300000);
    EXPECT_TRUE(Validate(heap, {{Address(block), {300000, 1}}}));
    heap.Free(block);
    EXPECT_EQ(system.mUnmapRequests, system.mMapRequests);
}

TEST(GeneralAllocator, AlignedSearchTakesAFreeChunkTheBlockFitsIn)
{
    FixedHeap heap(64 * 1024);
    void* before = heap->Malloc(100);
    char* hole = static_cast<char*>(heap->Malloc(4000));
    // Keeps the freed hole apart from top, so that a block inside the hole can only have come from
    // the free chunk.
    void* after = heap->Malloc(100);
    heap->Free(hole);
    const unsigned flags = GeneralAllocator::K_FLAG_ALIGN_SEARCH_A | GeneralAllocator::K_FLAG_ALIGN_SEARCH_B;
    char* block = static_cast<char*>(heap->MallocAligned(1000, 512, 0, flags));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Address(block) % 512, 0u);
    EXPECT_GE(block, hole);
    // The hole has room for the 1000 bytes even after up to 512 are skipped to reach the boundary.
    EXPECT_LE(block + 1000, hole + 4000);
    EXPECT_TRUE(
        Validate(*heap, {{Address(before), {0, 0}}, {Address(after), {0, 0}}, {Address(block), {0, 0}}}));
}

TEST(GeneralAllocator, TopFirstFlagSkipsTheBins)
{
    FixedHeap heap(64 * 1024);
    char* hole = static_cast<char*>(heap->Malloc(2000));
    void* guard = heap->Malloc(100);
    heap->Free(hole);
    char* fromTop = static_cast<char*>(heap->Malloc(100, GeneralAllocator::K_FLAG_TOP_FIRST));
    // The guard is the last block before top, so a higher address means the free hole was passed
    // over.
    EXPECT_GT(fromTop, static_cast<char*>(guard));
    char* fromBin = static_cast<char*>(heap->Malloc(100));
    EXPECT_EQ(fromBin, hole);
}

TEST(GeneralAllocator, MapFlagMapsEvenASmallBlock)
{
    GeneralAllocator heap;
    void* block = heap.Malloc(100, GeneralAllocator::K_FLAG_MAP);
    EXPECT_TRUE(InfoOf(heap, block).mbMapped);
    heap.Free(block);
    EXPECT_TRUE(Validate(heap, {}));
}

// An option of -1 leaves the default limit in place.
struct FastCase {
    int miOption;
    size_t muRequest;
    bool mbKeptInFastBin;
};

TEST(GeneralAllocator, FastLimitDecidesWhichFreedBlocksWaitUnmerged)
{
    // An option of 80 already admits requests up to 88, and 1000 admits no more, so the limit is
    // capped there. With 16, a request of 24 gives a chunk of 32 and is kept, while 25 gives 48
    // and is merged. 0 turns the fast bins off.
    const FastCase K_CASES[] = {
        // A chunk of 80 bytes serves requests up to 72.
        {-1, 72, true},    {-1, 73, false}, {80, 88, true}, {1000, 88, true},
        {1000, 89, false}, {0, 16, false},  {16, 24, true}, {16, 25, false},
    };
    for (const FastCase& c : K_CASES) {
        FixedHeap heap(16 * 1024);
        if (c.miOption >= 0)
            heap->SetOption(GeneralAllocator::K_OPTION_FAST_LIMIT, c.miOption);
        const size_t empty = heap->GetLargestFreeBlock(false);
        heap->Free(heap->Malloc(c.muRequest)); // next to top
        // Freed beside top, a merged block restores the largest free size to its starting value,
        // while one kept in a fast bin leaves top smaller. This must be read before the call with
        // true, which merges the kept chunks.
        EXPECT_EQ(heap->GetLargestFreeBlock(false) != empty, c.mbKeptInFastBin)
            << "option " << c.miOption << " request " << c.muRequest;
        EXPECT_EQ(heap->GetLargestFreeBlock(true), empty);
        EXPECT_TRUE(Validate(*heap, {}));
    }
}

struct CrowdedCase {
    size_t muFreed; // blocks of one fast size freed beside top
    bool mbMerged; // the large request that follows finds them merged into top
};

TEST(GeneralAllocator, LargeRequestMergesOnlyACrowdedFastBin)
{
    const CrowdedCase K_CASES[] = {{1, false}, {7, false}, {8, true}, {20, true}};
    for (const CrowdedCase& c : K_CASES) {
        FixedHeap heap(64 * 1024);
        std::vector<void*> blocks;
        for (size_t i = 0; i < c.muFreed; ++i)
            blocks.push_back(heap->Malloc(24));
        for (void* block : blocks)
            heap->Free(block);
        void* large = heap->Malloc(2000);
        ASSERT_NE(large, nullptr);
        // Each block of 24 bytes is a chunk of 32, so this is where the next block starts if the
        // freed chunks stay as they are and the large one is cut from top.
        const uintptr_t past = Address(blocks.back()) + 32;
        EXPECT_EQ(Address(large), c.mbMerged ? Address(blocks.front()) : past) << c.muFreed << " freed";
        HeapCheck::ShadowMap live = {{Address(large), {2000, 0}}};
        std::memset(large, 0, 2000);
        if (!c.mbMerged) {
            // The kept chunks still serve their size, newest first, and merge when asked.
            EXPECT_EQ(heap->Malloc(24), blocks.back());
            heap->Free(blocks.back());
            heap->ClearFastBins();
            // The merged chunks form one of 32 bytes times their number, and a chunk serves 8
            // bytes less than its size: 7 freed give 224 bytes and a request of 216. The large
            // block behind them keeps them out of top.
            void* merged = heap->Malloc(32 * c.muFreed - 8);
            EXPECT_EQ(merged, blocks.front());
            std::memset(merged, 0, 32 * c.muFreed - 8);
            live[Address(merged)] = {32 * c.muFreed - 8, 0};
        }
        EXPECT_TRUE(Validate(*heap, live)) << c.muFreed << " freed";
    }
}

TEST(GeneralAllocator, LargestFreeBlock)
{
    FixedHeap heap(64 * 1024);
    const size_t managed = 64 * 1024 - Internal::K_CORE_OVERHEAD;
    EXPECT_EQ(heap->GetLargestFreeBlock(false), managed);
    void* a = heap->Malloc(20000);
    void* b = heap->Malloc(100);
    // The two blocks take chunks of 20016 and 112 bytes from the low end, and the rest is still
    // one piece.
    EXPECT_EQ(heap->GetLargestFreeBlock(false), managed - 20016 - 112);
    heap->Free(a);
    (void)b;
    EXPECT_EQ(heap->GetLargestFreeBlock(false), std::max<size_t>(20016, managed - 20016 - 112));
    // No memory was given, so there is no core block to measure.
    GeneralAllocator empty(nullptr, 0);
    EXPECT_EQ(empty.GetLargestFreeBlock(true), 0u);
}

// Asked whether a free chunk reaches a size, the measurement stops at the first one that does:
// top, then the highest bin, then the unsorted list; with none that large it is the full one.
TEST(GeneralAllocator, LargestFreeBlockStopsAtAChunkThatIsEnough)
{
    FixedHeap heap(64 * 1024);
    const size_t managed = 64 * 1024 - Internal::K_CORE_OVERHEAD;
    void* a = heap->Malloc(40000);
    void* b = heap->Malloc(100);
    heap->Free(a); // waits in the unsorted list; top is smaller
    const size_t freed = 40016, top = managed - 40016 - 112;
    ASSERT_LT(top, freed);
    // Asking for 1 or for exactly top's size stops at top, although the freed chunk is larger. One
    // byte more passes top and finds the freed 40016; asking for more than that measures
    // everything and gives the same 40016.
    const struct {
        size_t muEnough;
        size_t muExpected;
    } K_CASES[] = {
        {SIZE_MAX, freed}, {top + 1, freed}, {top, top}, {1, top}, {freed, freed}, {freed + 1, freed},
    };
    for (const auto& c : K_CASES)
        EXPECT_EQ(heap->GetLargestFreeBlock(false, c.muEnough), c.muExpected) << "enough " << c.muEnough;
    heap->Free(b);
    EXPECT_TRUE(Validate(*heap, {}));
}

struct CoreCase {
    size_t muGiven;
    size_t muManaged; // 0: refused
};

TEST(GeneralAllocator, CallerCoreIsCutToWholePages)
{
    // 204792 is 8 bytes short of 50 pages and is cut to 49, or 200704. Below one page the size is
    // cut to a multiple of 16 instead, so 1000 gives 992; 127 is refused while 128 is accepted.
    const CoreCase K_CASES[] = {{204792, 200704}, {4096, 4096}, {5000, 4096},     {1000, 992},
                                {128, 128},       {127, 0},     {8192 + 15, 8192}};
    for (const CoreCase& c : K_CASES) {
        std::unique_ptr<unsigned char[]> memory(new unsigned char[c.muGiven]);
        GeneralAllocator heap;
        EXPECT_EQ(heap.AddCore(memory.get(), c.muGiven), c.muManaged != 0) << c.muGiven;
        const auto cores = Cores(heap);
        if (c.muManaged == 0) {
            EXPECT_TRUE(cores.empty());
            continue;
        }
        ASSERT_EQ(cores.size(), 1u);
        EXPECT_EQ(cores[0].muChunkSize, c.muManaged) << c.muGiven;
        EXPECT_TRUE(Validate(heap, {}));
    }
}

TEST(GeneralAllocator, FixedHeapNeverGrowsAndFreeMakesRoomAgain)
{
    HeapCheck::SystemMemoryRecorder system;
    FixedHeap heap(16 * 1024);
    std::vector<void*> blocks;
    while (void* block = heap->Malloc(1000))
        blocks.push_back(block);
    // 16 chunks of 1008 take 16128 of the 16384 bytes, and the remainder is too small for another.
    EXPECT_EQ(blocks.size(), 16u);
    EXPECT_EQ(heap->Malloc(300000), nullptr) << "no mapping either";
    EXPECT_TRUE(system.mHeapRequests.empty());
    EXPECT_TRUE(system.mMapRequests.empty());
    heap->Free(blocks[3]);
    // The heap is full apart from the chunk just freed, so the same address must come back.
    EXPECT_EQ(heap->Malloc(1000), blocks[3]);
}

TEST(GeneralAllocator, ShutdownReleasesOnlyCoresMarkedForRelease)
{
    struct Released {
        void* mpCore = nullptr;
        size_t muSize = 0;
        int miCalls = 0;
    };
    auto release = [](GeneralAllocator*, void* core, size_t size, void* context) {
        auto* released = static_cast<Released*>(context);
        released->mpCore = core;
        released->muSize = size;
        ++released->miCalls;
    };
    std::vector<unsigned char> memory(10000);
    Released kept;
    {
        GeneralAllocator heap(memory.data(), memory.size(), false, false, release, &kept);
    }
    EXPECT_EQ(kept.miCalls, 0);
    Released freed;
    {
        // Starting one byte in makes the address unaligned. The callback must still get the
        // pointer and size exactly as they were passed in, not the trimmed range the heap manages.
        GeneralAllocator heap(memory.data() + 1, memory.size() - 1, true, false, release, &freed);
        heap.Shutdown();
        // The second call and the destructor after it find nothing left to release, so the count
        // stays at one.
        heap.Shutdown();
    }
    EXPECT_EQ(freed.miCalls, 1);
    EXPECT_EQ(freed.mpCore, memory.data() + 1);
    EXPECT_EQ(freed.muSize, memory.size() - 1);
}

TEST(GeneralAllocator, InitCallbacksRunAtFirstInitAndAtShutdown)
{
    std::vector<bool> calls;
    GeneralAllocator::InitCallbackNode node = {[](GeneralAllocator*, bool init, void* context) {
                                                   static_cast<std::vector<bool>*>(context)->push_back(init);
                                               },
                                               &calls, nullptr};
    // The node is shared by all heaps and is set before this one is built, so its first
    // initialisation is seen; the explicit Init below must not report a second one.
    GeneralAllocator::mpInitCallbackNode = &node;
    {
        GeneralAllocator heap;
        heap.Init(nullptr, 4096);
        EXPECT_EQ(calls, std::vector<bool>{true});
    }
    // Cleared only after the heap has ended, or the shutdown call would be missed, and before the
    // node on this stack frame goes away.
    GeneralAllocator::mpInitCallbackNode = nullptr;
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST(GeneralAllocator, WorksWithLockingOff)
{
    FixedHeap heap(16 * 1024);
    heap->SetOption(GeneralAllocator::K_OPTION_LOCKING, 0);
    void* block = heap->Malloc(100);
    ASSERT_NE(block, nullptr);
    heap->Free(block);
    // Switched back on before the heap is checked, so both changes are made while no other thread
    // uses it.
    heap->SetOption(GeneralAllocator::K_OPTION_LOCKING, 1);
    EXPECT_TRUE(Validate(*heap, {}));
    EXPECT_FALSE(heap->SetOption(2, 1)) << "no option 2";
}

TEST(GeneralAllocatorDeathTest, AFreeNeighbourWhoseFootDisagreesStopsTheMerge)
{
    // The size kept at the end of a free chunk (the next chunk's previous size) must be the free
    // chunk's own: one overwritten by a stray write would make the merge take a chunk that is
    // not there. Assertions stop it where the fault is.
    FixedHeap heap(64 * 1024);
    void* kept = heap->Malloc(200);
    // 200 bytes give a chunk of 208, above the fast limit, so freeing it marks it free and writes
    // its foot. The allocated blocks around it keep it a chunk of its own.
    void* freed = heap->Malloc(200);
    void* merging = heap->Malloc(200);
    void* guard = heap->Malloc(200);
    ASSERT_TRUE(kept && freed && merging && guard);
    std::memset(kept, 0, 200);
    heap->Free(freed);
    // The foot is the first of the two size fields in front of the next block's data, two size_t
    // back.
    size_t* foot = reinterpret_cast<size_t*>(static_cast<unsigned char*>(merging) - 2 * sizeof(size_t));
    *foot += 16;
    // The statement runs in a child process, so the free never happens in this one, and putting
    // the foot back leaves the heap consistent for its destructor.
    EXPECT_DEATH(heap->Free(merging), "free chunk's size matches the foot after it");
    *foot -= 16;
}

} // namespace
