#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "VySTL/slot_pool.h"
#include "VySTL/small_block.h"

namespace {

// The most blocks of each size a session of the game holds at once (the end screens' tables kept
// through a busy timed play: about 2,340 small, 1,600 medium and 220 large), with some margin: all
// of them come from the pools, none from the heap.
TEST(SmallBlock, ThePoolsHoldTheBusiestSessionsBlocksAtOnce)
{
    if (vystl::kSlotPoolUsesHeapOnly)
        GTEST_SKIP() << "the sanitizer builds use the heap only";
    struct Size {
        std::size_t mBytes;
        std::size_t mCount;
    };
    const Size sizes[] = {{100, 3500}, {400, 1900}, {1500, 240}};
    const std::size_t before = vystl::small_blocks_in_use();
    std::vector<void*> blocks;
    std::size_t total = 0;
    for (const Size& size : sizes) {
        for (std::size_t i = 0; i < size.mCount; ++i) {
            void* block = vystl::small_block_allocate(size.mBytes);
            std::memset(block, 0x5A, size.mBytes);
            blocks.push_back(block);
        }
        total += size.mCount;
        EXPECT_EQ(vystl::small_blocks_in_use(), before + total)
            << size.mBytes << "-byte blocks from the heap";
    }
    for (void* block : blocks)
        vystl::small_block_deallocate(block);
    EXPECT_EQ(vystl::small_blocks_in_use(), before);
}

} // namespace
