/*
 * Exercises a stack allocator's block handling against a fake block source that logs requests,
 * grants and releases. The stack receives two callbacks plus the source's address as context, so a
 * test can compare the log with the frame pointers the stack reports. The cases cover first-block
 * sizing, moving an open frame into a new block, a refused request, and shutdown with bookmarks.
 * The source is declared before the stack in these tests, so it outlives the stack that holds its
 * address.
 */
#include "QxMalloc/StackAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Vy::Allocator::StackAllocator;

// Hands out blocks from the process heap and records every call.
struct BlockSource {
    // Refused requests are logged here too but get no entry in mGiven, so the two lists share
    // indices only until a refusal.
    std::vector<size_t> mAsked;
    std::vector<char*> mGiven;
    std::vector<void*> mFreed;
    size_t muExtra = 0; // the source may grant more than asked
    bool mbRefuse = false;

    static void* Alloc(size_t size, size_t* sizeResult, void* context)
    {
        auto* source = static_cast<BlockSource*>(context);
        source->mAsked.push_back(size);
        if (source->mbRefuse)
            return nullptr;
        *sizeResult = size + source->muExtra;
        char* block = static_cast<char*>(std::malloc(*sizeResult));
        source->mGiven.push_back(block);
        return block;
    }
    // Accepts malloc blocks only; a buffer supplied by the caller must not reach std::free.
    static void Free(void* block, void* context)
    {
        static_cast<BlockSource*>(context)->mFreed.push_back(block);
        std::free(block);
    }
};

// Size 0 selects 8192, while small sizes rise to a minimum of 24: 1 and 23 both ask for 24, and
// 100 passes unchanged.
struct InitCase {
    size_t muSize;
    size_t muAsked;
};

TEST(StackAllocator, InitTakesTheFirstBlockOfTheGivenSize)
{
    const InitCase K_CASES[] = {{0, 8192}, {1, 24}, {23, 24}, {24, 24}, {100, 100}};
    for (const InitCase& c : K_CASES) {
        BlockSource source;
        source.muExtra = 40;
        StackAllocator stack;
        EXPECT_TRUE(source.mAsked.empty()) << "all-ones size defers set-up";
        ASSERT_TRUE(stack.Init(nullptr, c.muSize, BlockSource::Alloc, BlockSource::Free, &source));
        ASSERT_EQ(source.mAsked, std::vector<size_t>{c.muAsked}) << c.muSize;
        char* block = source.mGiven[0];
        EXPECT_EQ(stack.getFrameBegin(), block + StackAllocator::K_BLOCK_HEADER);
        EXPECT_EQ(stack.getFrameTop(), stack.getFrameBegin());
        EXPECT_EQ(stack.getBlockEnd(), block + c.muAsked + 40) << "the granted size counts";
        EXPECT_TRUE(stack.Init(nullptr, 64, BlockSource::Alloc, BlockSource::Free, &source));
        EXPECT_EQ(source.mAsked.size(), 1u) << "a second Init does nothing";
    }
}

// The expected request is the larger of 8192 and request + frame + frame / 4 + 4096 + 16. For a
// frame of 300 and a request of 1000 that sum is 5487, so 8192 is asked; for 20000 and 1000 it is
// 30112.
struct GrowCase {
    size_t muFrame;
    size_t muRequest;
    size_t muAsked;
};

TEST(StackAllocator, NewBlockMovesTheFrameWhole)
{
    const GrowCase K_CASES[] = {
        {300, 1000, 8192}, // at least 8192
        {20000, 1000, 1000 + 20000 + 5000 + 4096 + 16}, // request, frame, a quarter, extra
        {0, 10000, 10000 + 4096 + 16},
    };
    for (const GrowCase& c : K_CASES) {
        BlockSource source;
        // The first block must hold the largest frame written below, 20000 bytes.
        StackAllocator stack(nullptr, 32768, BlockSource::Alloc, BlockSource::Free, &source);
        char* frame = stack.getFrameBegin();
        // Multiplying by 7 gives a pattern that repeats only every 256 bytes, so a copy shifted by
        // a few bytes fails the comparison.
        for (size_t i = 0; i < c.muFrame; ++i)
            frame[i] = char(i * 7);
        stack.setFrameTop(frame + c.muFrame);
        ASSERT_TRUE(stack.AllocateNewBlock(c.muRequest));
        ASSERT_EQ(source.mAsked.size(), 2u);
        EXPECT_EQ(source.mAsked[1], c.muAsked);
        EXPECT_EQ(stack.getFrameBegin(), source.mGiven[1] + StackAllocator::K_BLOCK_HEADER);
        ASSERT_EQ(size_t(stack.getFrameTop() - stack.getFrameBegin()), c.muFrame);
        for (size_t i = 0; i < c.muFrame; ++i)
            ASSERT_EQ(stack.getFrameBegin()[i], char(i * 7));
        EXPECT_GE(size_t(stack.getBlockEnd() - stack.getFrameTop()), c.muRequest);
    }
}

TEST(StackAllocator, RefusedBlockChangesNothing)
{
    BlockSource source;
    StackAllocator stack(nullptr, 1024, BlockSource::Alloc, BlockSource::Free, &source);
    stack.setFrameTop(stack.getFrameBegin() + 100);
    char* begin = stack.getFrameBegin();
    char* end = stack.getBlockEnd();
    // Set after construction, because the first block comes from the same source.
    source.mbRefuse = true;
    EXPECT_FALSE(stack.AllocateNewBlock(5000));
    EXPECT_EQ(stack.getFrameBegin(), begin);
    EXPECT_EQ(stack.getFrameTop(), begin + 100);
    EXPECT_EQ(stack.getBlockEnd(), end);
}

TEST(StackAllocator, ShutdownReleasesTakenBlocksKeepsTheGivenOneAndDropsBookmarks)
{
    BlockSource source;
    alignas(8) char given[512];
    StackAllocator stack(given, sizeof given, BlockSource::Alloc, BlockSource::Free, &source);
    EXPECT_TRUE(source.mAsked.empty());
    StackAllocator::Bookmark inGiven = {nullptr, given + 100};
    ASSERT_TRUE(stack.AllocateNewBlock(100));
    ASSERT_TRUE(stack.AllocateNewBlock(100));
    // The given buffer never passes through the source, so mGiven[0] is the first block taken by
    // growth. This bookmark heads the list and points into memory that Shutdown frees, so the head
    // must move on to inGiven.
    StackAllocator::Bookmark inTaken = {&inGiven, source.mGiven[0] + 50};
    stack.setBookmarks(&inTaken);
    stack.Shutdown();
    // Blocks are released newest first.
    EXPECT_EQ(source.mFreed, (std::vector<void*>{source.mGiven[1], source.mGiven[0]}));
    EXPECT_EQ(stack.getBookmarks(), &inGiven);
    EXPECT_EQ(inGiven.mpNext, nullptr);
    EXPECT_EQ(stack.getFrameBegin(), nullptr);
    // A repeated Shutdown must not free the two blocks again.
    stack.Shutdown();
    EXPECT_EQ(source.mFreed.size(), 2u);
}

} // namespace
