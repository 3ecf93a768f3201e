#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "OperationAllocator.h"

namespace {

// Counts its live instances, so a test sees when one is destroyed.
struct CountedOperation {
    explicit CountedOperation(int& live, int value) : mrLive(live), miValue(value) { ++mrLive; }
    ~CountedOperation() { --mrLive; }
    CountedOperation(const CountedOperation&) = delete;
    CountedOperation& operator=(const CountedOperation&) = delete;
    int& mrLive;
    int miValue;
    alignas(16) double mafRoom[4] = {};
};

// An operation in the operations' memory lives exactly as a shared one made anew would: it is
// destroyed when its last holder lets go, not before and not later, and two live ones never share
// memory, also when one's block is reused by the next.
TEST(OperationAllocatorTest, OperationsLiveAsLongAsTheirHoldersAndNeverShareMemory)
{
    int live = 0;
    std::shared_ptr<CountedOperation> first = zelk::makeOperation<CountedOperation>(live, 1);
    std::shared_ptr<CountedOperation> held = first;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first->mafRoom) % 16, 0u);
    first.reset();
    EXPECT_EQ(live, 1) << "still held";
    EXPECT_EQ(held->miValue, 1);
    {
        std::shared_ptr<CountedOperation> second = zelk::makeOperation<CountedOperation>(live, 2);
        EXPECT_EQ(live, 2);
        EXPECT_NE(second.get(), held.get());
        second->mafRoom[0] = 2.0;
        EXPECT_EQ(held->mafRoom[0], 0.0);
    }
    EXPECT_EQ(live, 1) << "destroyed when let go of";
    held.reset();
    EXPECT_EQ(live, 0);
    std::shared_ptr<CountedOperation> third = zelk::makeOperation<CountedOperation>(live, 3);
    EXPECT_EQ(third->miValue, 3);
    EXPECT_EQ(third->mafRoom[0], 0.0) << "a reused block holds a new operation";
}

} // namespace
