/*
 * Checks a pool of four 48-byte slots: which blocks come from its slots, which from the heap, and
 * that deallocate takes back both. owns tells the two apart, and in_use counts slots but not heap
 * blocks. The tests fill and overflow a pool, exceed the slot size, and route a class's new and
 * delete through one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "VySTL/slot_pool.h"

namespace {

using Pool = vystl::slot_pool<48, 4>;

// A pool lives in static storage in the game; the tests make their own.
Pool& FreshPool()
{
    // Holding pointers keeps earlier references valid when the vector grows.
    static std::vector<std::unique_ptr<Pool>> pools;
    pools.push_back(std::make_unique<Pool>());
    return *pools.back();
}

TEST(SlotPool, SlotsComeFromThePoolUntilItIsFullThenFromTheHeap)
{
    if (vystl::kSlotPoolUsesHeapOnly)
        GTEST_SKIP() << "the sanitizer builds use the heap only";
    Pool& pool = FreshPool();
    void* slots[Pool::capacity];
    for (void*& slot : slots) {
        slot = pool.allocate(48);
        ASSERT_TRUE(pool.owns(slot));
        std::memset(slot, 0xAB, 48);
    }
    EXPECT_EQ(pool.in_use(), Pool::capacity);
    for (std::size_t i = 1; i < Pool::capacity; ++i)
        EXPECT_GE(static_cast<char*>(slots[i]) - static_cast<char*>(slots[i - 1]), 48);
    // Eight bytes would fit a slot, so it is the full pool that sends this block to the heap.
    void* overflow = pool.allocate(8);
    EXPECT_FALSE(pool.owns(overflow));
    pool.deallocate(overflow);
    EXPECT_EQ(pool.in_use(), Pool::capacity);

    // The last freed is reused first.
    pool.deallocate(slots[1]);
    pool.deallocate(slots[3]);
    EXPECT_EQ(pool.in_use(), Pool::capacity - 2);
    EXPECT_EQ(pool.allocate(48), slots[3]);
    // Even one byte takes a whole slot. All four entries are live again, so the loop below frees
    // each once.
    EXPECT_EQ(pool.allocate(1), slots[1]);
    for (void* slot : slots)
        pool.deallocate(slot);
    EXPECT_EQ(pool.in_use(), 0u);
}

TEST(SlotPool, BlocksLargerThanASlotAndNullAreHandledByTheHeap)
{
    Pool& pool = FreshPool();
    void* large = pool.allocate(49);
    EXPECT_FALSE(pool.owns(large));
    std::memset(large, 0, 49);
    pool.deallocate(large);
    pool.deallocate(nullptr);
    EXPECT_EQ(pool.in_use(), 0u);
}

TEST(SlotPool, AClassRoutedThroughAPoolIsConstructedAndDestroyedAsUsual)
{
    // Static because a local class's member functions cannot use the enclosing function's
    // automatic variables.
    static Pool pool;
    struct Counted {
        static void* operator new(std::size_t size) { return pool.allocate(size); }
        static void operator delete(void* block) { pool.deallocate(block); }
        explicit Counted(int* alive) : mpAlive(alive) { ++*mpAlive; }
        ~Counted() { --*mpAlive; }
        int* mpAlive;
        int maPadding[4] = {1, 2, 3, 4};
    };
    int alive = 0;
    std::vector<Counted*> objects;
    for (int i = 0; i < 6; ++i)
        objects.push_back(new Counted(&alive));
    EXPECT_EQ(alive, 6);
    // Of the six objects, four fill the slots and two go uncounted on the heap.
    EXPECT_EQ(pool.in_use(), vystl::kSlotPoolUsesHeapOnly ? 0u : Pool::capacity);
    for (Counted* object : objects) {
        EXPECT_EQ(object->maPadding[3], 4);
        delete object;
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(pool.in_use(), 0u);
}

} // namespace
