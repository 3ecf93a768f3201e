// Timer collections: block growth and compaction, and what callbacks may do to their own timer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AudioHarness.h"

using namespace AudioTest;

namespace {

// Drives one System's timer manager directly: tests register handles with it, run a stage by hand
// and then read callback counters and the collection's own bookkeeping. The first two tests follow
// the node blocks as they grow and are compacted, the remaining three let a callback remove,
// suspend or add timers while its stage is running. Handles and nodes point at each other, so a
// handle must stay at one address while registered. Timers of the after-commands stage are looked
// up in collection 1.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpSystem = System::CreateInstance(&mMemory, 1024);
        ASSERT_NE(mpSystem, nullptr);
        mpTimers = &mpSystem->mTimerManager;
    }
    void TearDown() override
    {
        // The leak check has to follow the release, since the system still holds memory from this
        // allocator until then.
        mpSystem->Release();
        EXPECT_EQ(mMemory.miLive.load(), 0);
    }

    static void Count(void* user, float) { ++*static_cast<int*>(user); }

    // The counter's address becomes the callback's user pointer, so it must outlive the
    // registration. A failed assertion leaves only this helper, and the calling test carries on.
    void Add(TimerHandle* handle, int* counter, TimerStage stage = TIMERSTAGE_AFTER_COMMANDS)
    {
        ASSERT_EQ(
            mpTimers->AddTimer(handle, &TimerTest::Count, counter, "Test", stage, TIMERVISIBILITY_VISIBLE),
            0);
    }

    TestSupport::CountingAllocator mMemory;
    System* mpSystem = nullptr;
    TimerManager* mpTimers = nullptr;
};

TEST_F(TimerTest, NodesComeInBlocksThatAtLeastDoubleTheCapacity)
{
    EXPECT_EQ(mpTimers->mSecondsPerFrame, -1.0f);
    // Sized up front: growing either vector later would move handles and counters that registered
    // timers point to.
    std::vector<TimerHandle> handles(75);
    std::vector<int> counts(75);
    Add(&handles[0], &counts[0]);
    const Collection& collection = mpTimers->mCollections[1];
    EXPECT_EQ(collection.mCapacity, 74);
    EXPECT_EQ(collection.mNumBlocks, 1);
    for (int i = 1; i < 74; ++i)
        Add(&handles[size_t(i)], &counts[size_t(i)]);
    EXPECT_EQ(collection.mNumBlocks, 1);
    Add(&handles[74], &counts[74]);
    EXPECT_EQ(collection.mNumBlocks, 2);
    // The 75th timer finds all 74 nodes taken. The new block has 2 * 74 + 1 = 149 nodes, which
    // gives 74 + 149 = 223 in total.
    EXPECT_EQ(collection.mpLastBlock->mNumNodes, 149);
    EXPECT_EQ(collection.mCapacity, 223);
    mpTimers->ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
    for (int count : counts)
        EXPECT_EQ(count, 1);
    for (TimerHandle& handle : handles)
        mpTimers->RemoveTimer(&handle);
}

// Blocks of 74 and 149 nodes; the first frees only while the rest can hold its nodes in use.
// The first 74 timers fill the first block; of 160, 86 sit in the second and 63 nodes are free.
TEST_F(TimerTest, DefragmentFreesTheOldestBlockOnlyWhenTheOthersHaveRoom)
{
    struct Case {
        int miRemoved; // of the 160, the first ones added (in the first block)
        int miExpected;
    };
    // With 11 removed, 63 timers remain in the first block and exactly fill the 63 free nodes.
    // With 10 removed, 64 remain, one too many, so nothing is freed. With 100 removed, the first
    // block is already empty and 60 timers are left in the second.
    for (const Case& c : {Case{100, 1}, Case{0, 0}, Case{11, 1}, Case{10, 0}, Case{50, 1}}) {
        std::vector<TimerHandle> handles(160);
        std::vector<int> counts(160);
        for (int i = 0; i < 160; ++i)
            Add(&handles[size_t(i)], &counts[size_t(i)]);
        Collection& collection = mpTimers->mCollections[1];
        ASSERT_EQ(collection.mNumBlocks, 2);
        ASSERT_EQ(collection.mCapacity, 223);
        for (int i = 0; i < c.miRemoved; ++i)
            mpTimers->RemoveTimer(&handles[size_t(i)]);
        mpTimers->SuspendTimer(&handles[159]); // a suspended node moves as a suspended node
        const CollectionNodeBlock* second = collection.mpLastBlock;
        EXPECT_EQ(collection.Defragment(), c.miExpected) << c.miRemoved << " removed";
        // The suspended timer still counts, because suspending keeps its node.
        EXPECT_EQ(collection.mCount, 160 - c.miRemoved);
        EXPECT_EQ(collection.mCapacity, c.miExpected ? 149 : 223);
        if (c.miExpected) {
            EXPECT_EQ(collection.mpFirstBlock, second);
            EXPECT_EQ(collection.mNumBlocks, 1);
        }
        // Every handle still runs (the suspended one not), through a node that serves it.
        mpTimers->ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
        for (int i = c.miRemoved; i < 160; ++i) {
            EXPECT_EQ(handles[size_t(i)].mpNode->mpHandle, &handles[size_t(i)]);
            EXPECT_EQ(counts[size_t(i)], i == 159 ? 0 : 1);
        }
        mpTimers->ResumeTimer(&handles[159]);
        mpTimers->ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
        EXPECT_EQ(counts[159], 1);
        // This also passes over the handles removed earlier in the case, so it relies on a
        // repeated removal doing nothing.
        for (TimerHandle& handle : handles)
            mpTimers->RemoveTimer(&handle);
        // Drops the remaining blocks so that the next case grows from 74 nodes again; a leftover
        // block of 149 would break the capacity check of 223.
        collection.Release();
    }
}

// User data for a callback that acts on its own timer or adds another. The tests fill it by
// position, so the order of the fields matters. The object's own address is registered, so it must
// not be copied or moved while the timer is active.
struct SelfAction {
    TimerManager* mpTimers;
    TimerHandle mHandle;
    int miRuns = 0;
    enum Action { REMOVE, SUSPEND, ADD_OTHER } mAction;
    TimerHandle* mpOther = nullptr;
    int* mpOtherCount = nullptr;

    static void Run(void* user, float)
    {
        SelfAction* self = static_cast<SelfAction*>(user);
        ++self->miRuns;
        switch (self->mAction) {
        case REMOVE:
            self->mpTimers->RemoveTimer(&self->mHandle);
            break;
        case SUSPEND:
            self->mpTimers->SuspendTimer(&self->mHandle);
            break;
        case ADD_OTHER:
            // The callback runs again in the next frame, when the other timer is already
            // registered; the check keeps it from being added twice.
            if (!self->mpOther->IsRegistered())
                self->mpTimers->AddTimer(self->mpOther, &TimerTest_Count, self->mpOtherCount, "Added",
                                         TIMERSTAGE_AFTER_COMMANDS, TIMERVISIBILITY_VISIBLE);
            break;
        }
    }
    static void TimerTest_Count(void* user, float) { ++*static_cast<int*>(user); }
};

TEST_F(TimerTest, ATimerThatRemovesItselfRunsNoMoreAndFreesItsNode)
{
    SelfAction self{mpTimers, {}, 0, SelfAction::REMOVE};
    ASSERT_EQ(mpTimers->AddTimer(&self.mHandle, &SelfAction::Run, &self, "Self", TIMERSTAGE_AFTER_COMMANDS,
                                 TIMERVISIBILITY_VISIBLE),
              0);
    mpTimers->ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
    mpTimers->ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
    EXPECT_EQ(self.miRuns, 1);
    EXPECT_EQ(self.mHandle.mStage, TIMERSTAGE_NONE);
    EXPECT_EQ(mpTimers->mCollections[1].mCount, 0);
    mpTimers->RemoveTimer(&self.mHandle); // twice is harmless
    EXPECT_EQ(mpTimers->mCollections[1].mCount, 0);
}

TEST_F(TimerTest, ATimerThatSuspendsItselfEndsWithNoTicksAndResumesInItsStage)
{
    mpSystem->mCpuTimingDisableMask = 0; // timing on
    SelfAction self{mpTimers, {}, 0, SelfAction::SUSPEND};
    ASSERT_EQ(mpTimers->AddTimer(&self.mHandle, &SelfAction::Run, &self, "Self", TIMERSTAGE_BEFORE_COMMANDS,
                                 TIMERVISIBILITY_VISIBLE),
              0);
    // A non-zero start value makes the later zero a result of the run and not just the initial
    // state.
    self.mHandle.mTicks = 5;
    mpTimers->ExecuteTimers(TIMERSTAGE_BEFORE_COMMANDS);
    mpTimers->ExecuteTimers(TIMERSTAGE_BEFORE_COMMANDS);
    EXPECT_EQ(self.miRuns, 1);
    EXPECT_EQ(self.mHandle.mTicks, 0);
    // Unlike removal, which resets the stage to none, suspension keeps it, so resuming needs
    // nothing but the handle.
    EXPECT_EQ(self.mHandle.mStage, TIMERSTAGE_BEFORE_COMMANDS);
    mpTimers->ResumeTimer(&self.mHandle);
    mpTimers->ExecuteTimers(TIMERSTAGE_BEFORE_COMMANDS);
    EXPECT_EQ(self.miRuns, 2);
    mpTimers->RemoveTimer(&self.mHandle);
}

TEST_F(TimerTest, ATimerAddedByACallbackFirstRunsInTheNextFrame)
{
    TimerHandle other;
    int otherCount = 0;
    SelfAction self{mpTimers, {}, 0, SelfAction::ADD_OTHER, &other, &otherCount};
    ASSERT_EQ(mpTimers->AddTimer(&self.mHandle, &SelfAction::Run, &self, "Self", TIMERSTAGE_AFTER_COMMANDS,
                                 TIMERVISIBILITY_VISIBLE),
              0);
    mpTimers->ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
    // The added timer is registered by now but was not picked up by the pass that added it.
    EXPECT_EQ(otherCount, 0);
    mpTimers->ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
    EXPECT_EQ(otherCount, 1);
    mpTimers->ExecuteTimers(TIMERSTAGE_BEFORE_COMMANDS); // the other stage is empty
    EXPECT_EQ(self.miRuns, 2);
    mpTimers->RemoveTimer(&self.mHandle);
    mpTimers->RemoveTimer(&other);
}

} // namespace
