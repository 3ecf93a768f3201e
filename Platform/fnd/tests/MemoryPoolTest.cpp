#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "fnd/MemoryPool.h"

namespace {

TEST(MemoryPool, EachAskGetsTheSmallestSizeThatHoldsIt)
{
    const struct {
        size_t asked;
        size_t usable;
    } cases[] = {{0, 16},
                 {1, 16},
                 {16, 16},
                 {17, 32},
                 {33, 48},
                 {49, 64},
                 {65, 96},
                 {97, 128},
                 {4097, 6144},
                 {6145, 8192},
                 {256 * 1024, 256 * 1024}};
    fnd::MemoryPool pool(1 << 20);
    for (const auto& c : cases) {
        EXPECT_EQ(fnd::MemoryPool::roundedSize(c.asked), c.usable) << c.asked;
        void* block = pool.allocate(c.asked);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(pool.usableSize(block), c.usable) << c.asked;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << c.asked;
        std::memset(block, 0xA5, c.usable); // the whole usable size is the caller's
        pool.release(block);
    }
    EXPECT_EQ(pool.figures().mlHeapBlocks, 0);
    EXPECT_EQ(pool.figures().mlInUse, 0u);
}

TEST(MemoryPool, ReleasedBlocksServeTheNextAsksSoRepeatedWorkStopsCarving)
{
    fnd::MemoryPool pool(1 << 20);
    const size_t sizes[] = {24, 100, 4000, 17000, 24};
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round) {
        for (const size_t size : sizes)
            blocks.push_back(pool.allocate(size));
        // No two blocks held at once overlap.
        std::set<void*> distinct(blocks.begin(), blocks.end());
        EXPECT_EQ(distinct.size(), blocks.size());
        for (void* block : blocks)
            pool.release(block);
        blocks.clear();
        if (round == 0) {
            EXPECT_EQ(pool.figures().mlPeakInUse, 32u + 128u + 4096u + 24576u + 32u);
        }
    }
    const fnd::MemoryPool::Figures figures = pool.figures();
    EXPECT_EQ(figures.mlCarved, 5 * 16 + 32u + 128u + 4096u + 24576u + 32u) << "only the first round carved";
    EXPECT_EQ(figures.mlInUse, 0u);
    EXPECT_EQ(figures.mlHeapBlocks, 0);
}

TEST(MemoryPool, WhatThePoolCannotServeComesFromTheHeapAndGoesBackThere)
{
    // Room for two blocks of 4 KiB with their headers, not three.
    fnd::MemoryPool pool(2 * (4096 + 16) + 100);
    void* first = pool.allocate(4096);
    void* second = pool.allocate(4096);
    void* third = pool.allocate(4096);
    void* large = pool.allocate(fnd::MemoryPool::largestBlock() + 1);
    ASSERT_TRUE(first && second && third && large);
    EXPECT_EQ(pool.figures().mlHeapBlocks, 2);
    EXPECT_EQ(pool.usableSize(third), 4096u);
    EXPECT_EQ(pool.usableSize(large), fnd::MemoryPool::largestBlock() + 1);
    std::memset(large, 1, fnd::MemoryPool::largestBlock() + 1);
    pool.release(third);
    pool.release(large);
    // The released heap block is not the pool's to serve again; a released pool block is.
    pool.release(second);
    EXPECT_EQ(pool.allocate(4000), second);
    EXPECT_NE(pool.allocate(10), nullptr) << "a small block still fits in what is left";
    EXPECT_EQ(pool.figures().mlHeapBlocks, 2);
    // A pool of no memory sends every ask to the heap.
    fnd::MemoryPool none(0);
    void* block = none.allocate(8);
    ASSERT_NE(block, nullptr);
    none.release(block);
    EXPECT_EQ(none.figures().mlHeapBlocks, 1);
}

TEST(MemoryPool, ResizingKeepsTheBytesAndMovesOnlyWhenTheBlockIsTooSmall)
{
    fnd::MemoryPool pool(1 << 20);
    auto* text = static_cast<char*>(pool.resize(nullptr, 20));
    ASSERT_NE(text, nullptr);
    std::memcpy(text, "0123456789abcdefghi", 20);
    EXPECT_EQ(pool.resize(text, 32), text) << "32 fits the block of 32";
    EXPECT_EQ(pool.resize(text, 5), text);
    auto* grown = static_cast<char*>(pool.resize(text, 300 * 1024)); // past the pool's largest: the heap's
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "0123456789abcdefghi");
    auto* back = static_cast<char*>(pool.resize(grown, 40));
    EXPECT_EQ(back, grown) << "a heap block large enough stays";
    pool.release(back);
    auto* zeroed = static_cast<unsigned char*>(pool.allocateZeroed(7, 9));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 63; ++i)
        EXPECT_EQ(zeroed[i], 0);
    pool.release(zeroed);
    EXPECT_EQ(pool.allocateZeroed(std::numeric_limits<size_t>::max() / 2, 3), nullptr)
        << "the size overflows";
    EXPECT_EQ(pool.allocate(std::numeric_limits<size_t>::max() - 8), nullptr);
    pool.release(nullptr);
    EXPECT_EQ(pool.figures().mlInUse, 0u);
}

TEST(MemoryPool, ThreadsAllocatingAtOnceGetBlocksOfTheirOwn)
{
    fnd::MemoryPool pool(8 << 20);
    std::vector<std::thread> threads;
    std::array<bool, 4> intact = {true, true, true, true};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool, &intact, t] {
            for (int i = 0; i < 2000; ++i) {
                const size_t size = 1 + size_t(i % 300) * 7;
                auto* block = static_cast<unsigned char*>(pool.allocate(size));
                std::memset(block, t, size);
                for (size_t b = 0; b < size; ++b)
                    intact[size_t(t)] = intact[size_t(t)] && block[b] == t;
                pool.release(block);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(intact[size_t(t)]) << t;
    EXPECT_EQ(pool.figures().mlInUse, 0u);
    EXPECT_EQ(pool.figures().mlHeapBlocks, 0);
}

} // namespace
