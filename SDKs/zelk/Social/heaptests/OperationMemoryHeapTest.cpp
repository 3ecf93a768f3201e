// The heap calls of making the social service's chained operations, counted in process: once the
// operations' memory is taken, operations made and let go of again and again call no heap.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FrameCounters/HeapCalls.h"
#include "OperationAllocator.h"
#include "SocialHeapCallStacks.h"

namespace {

// Operations of three sizes, as the friend list's, the invitations' and the feeds' differ.
template <size_t Bytes>
struct SizedOperation {
    explicit SizedOperation(int value) : miValue(value) { }
    int miValue;
    unsigned char maRoom[Bytes] = {};
};

TEST(OperationMemoryHeapTest, OperationsMadeAgainCallNoHeap)
{
    // The first operation takes the operations' memory.
    {
        auto warm = zelk::makeOperation<SizedOperation<8>>(0);
        ASSERT_EQ(warm->miValue, 0);
    }
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (int round = 0; round < 3; ++round) {
        FrameCounters::StartCountingHeapCalls();
        {
            auto small = zelk::makeOperation<SizedOperation<40>>(1);
            auto middle = zelk::makeOperation<SizedOperation<300>>(2);
            auto large = zelk::makeOperation<SizedOperation<900>>(3);
            std::shared_ptr<SizedOperation<40>> shared = small;
            EXPECT_EQ(small->miValue + middle->miValue + large->miValue, 6);
        }
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << "round " << round << "\n"
                                                                   << SocialHeapCallStacks();
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

} // namespace
