#pragma once
// The record tests' fixture: every memory group allocates from one counting allocator that also
// keeps the flag of the latest allocation, and the allocator table is put back afterwards.

#include <gtest/gtest.h>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/Debug.h"
#include "CorvaSDK/TdfDecoder.h"
#include "TestSupport/CountingAllocator.h"

namespace CorvaTest {

class FlagRecordingAllocator : public TestSupport::CountingAllocator {
public:
    using TestSupport::CountingAllocator::Alloc;
    void* Alloc(size_t size, const char* name, unsigned flags) override
    {
        miLastFlags = static_cast<int>(flags);
        if (flags == 0)
            ++miTemporary;
        return TestSupport::CountingAllocator::Alloc(size, name, flags);
    }

    int miLastFlags = -1;
    int miTemporary = 0;
};

// The client's statics: the allocator table, the notification decoder, the hub's network status
// answer and the assertion hook (registrations made by tests are scoped).
inline void ResetStatics()
{
    Corva::Debug::SetAssertHook(nullptr, nullptr);
    Corva::Allocator::resetAll();
    Corva::TdfDecoder::setNotificationDecoder(nullptr);
    Corva::CorvaHub::setNetStatusFunction(nullptr);
}

// The millisecond tick the job tests inject into their schedulers; each test sets it first.
namespace SteppedTick {
inline uint32_t gTick = 0;
inline uint32_t steppedTick()
{
    return gTick;
}
} // namespace SteppedTick

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStatics();
        for (unsigned group = 0; group < Corva::Allocator::K_SLOT_COUNT; ++group)
            Corva::Allocator::setAllocator(static_cast<Corva::MemoryGroupId>(group), &mAllocator);
    }
    void TearDown() override
    {
        ResetStatics();
        // Everything the test took came back.
        EXPECT_EQ(mAllocator.miLive.load(), 0);
    }

    FlagRecordingAllocator mAllocator;
};

} // namespace CorvaTest
