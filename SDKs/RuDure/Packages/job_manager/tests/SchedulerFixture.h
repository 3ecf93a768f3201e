/*
 * Start builds the scheduler once Customise has adjusted its parameters, and TearDown destroys it
 * and checks the allocator's live count.
 */
#pragma once
// A scheduler over a counting test allocator; every pool block must be back when it is gone.

#include <gtest/gtest.h>

#include "TestSupport/CountingAllocator.h"
#include "job_manager/JobScheduler.h"

class SchedulerFixture : public ::testing::Test {
protected:
    void Start(bool bImmediate, bool bDeferred = false)
    {
        Vy::Jobs::JobScheduler::Parameters parameters;
        parameters.mpAllocator = &mMemory;
        parameters.SetCallingThreadMayRunJobsImmediate(bImmediate);
        parameters.SetCallingThreadMayRunJobsDeferred(bDeferred);
        // Comes after the defaults, so an override can replace them.
        Customise(parameters);
        // A failure returns from Start only; the calling test carries on.
        ASSERT_TRUE(mScheduler.Initialize(parameters));
    }
    virtual void Customise(Vy::Jobs::JobScheduler::Parameters&) { }

    void TearDown() override
    {
        // The member's own destructor runs after TearDown, too late for the count below.
        mScheduler.Destroy();
        EXPECT_EQ(mMemory.miLive.load(), 0);
    }

    static const void* Code(Vy::Jobs::JobFunction function)
    {
        return reinterpret_cast<const void*>(function);
    }

    // Declared before the scheduler so that it outlives it.
    TestSupport::CountingAllocator mMemory;
    Vy::Jobs::JobScheduler mScheduler;
};
