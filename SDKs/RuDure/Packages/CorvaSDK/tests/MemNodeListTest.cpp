/*
 * Checks a node list that serves nodes from one reserved block and turns to the allocator once the
 * block is used up, by comparing the fixture allocator's total and live allocation counts after
 * each step.
 */
#include <gtest/gtest.h>

#include <set>

#include "CorvaTestSupport.h"
#include "MemNodeList.h"

namespace CorvaTest {
namespace {

using namespace Corva;

class MemNodeListTest : public RecordTest { };

TEST_F(MemNodeListTest, NodesComeFromTheBlockThenFromTheGroup)
{
    MemNodeList list(12);
    list.reserve(3, 32);
    list.reserve(5, 32); // a block exists: nothing
    EXPECT_EQ(mAllocator.miAllocations.load(), 1);
    std::set<void*> fromBlock;
    for (int i = 0; i < 3; ++i)
        fromBlock.insert(list.alloc(32));
    EXPECT_EQ(fromBlock.size(), 3u);
    EXPECT_EQ(mAllocator.miAllocations.load(), 1);
    void* extra = list.alloc(32);
    EXPECT_EQ(mAllocator.miAllocations.load(), 2);
    list.free(extra); // outside the block: back to the allocator
    EXPECT_EQ(mAllocator.miLive.load(), 1);
    // The set orders its pointers, so this is the highest address, the node at the block's upper
    // edge.
    void* last = *fromBlock.rbegin();
    list.free(last); // the last node counts as inside
    EXPECT_EQ(list.alloc(32), last);
    EXPECT_EQ(mAllocator.miLive.load(), 1);
}

TEST_F(MemNodeListTest, EmptyOrFailedReserveLeavesTheListEmpty)
{
    MemNodeList list;
    list.reserve(0, 32);
    list.reserve(4, 0);
    EXPECT_EQ(mAllocator.miAllocations.load(), 0);
    // With no block reserved the node comes from the allocator, so freeing it must bring the live
    // count back to 0.
    void* node = list.alloc(16);
    EXPECT_NE(node, nullptr);
    list.free(node);
    list.free(nullptr);
    EXPECT_EQ(mAllocator.miLive.load(), 0);
}

} // namespace
} // namespace CorvaTest
