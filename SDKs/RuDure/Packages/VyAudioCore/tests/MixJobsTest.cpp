// Mix jobs: the layout of the job tree by stage, scheduling while stopped or with nothing to
// mix, parameter memory that cannot grow, and stage order with jobs on several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "AudioHarness.h"

using namespace AudioTest;

namespace {

// Checks how a mix is cut into jobs and in what order the jobs run. Tests create voices by stage,
// let the engine mix, and then read the job parameters back as triples of first voice, voice count
// and stage, or look at the blocks and sequence stamps that the probes collected. The triples
// describe the jobs as they stand, so they are read before the next mix changes them. Voices write
// to sinks owned by the test, so the engine is stopped before the sinks go. The last test sets
// voice costs by hand and calls the CPU balancer directly.
struct JobLayout {
    uint32_t miFirst;
    uint32_t miCount;
    uint32_t miStage;
    bool operator==(const JobLayout&) const = default;
};

std::vector<JobLayout> Layout(const MixJobs& jobs)
{
    std::vector<JobLayout> layout;
    // Job order is kept, so an expected list also fixes which job comes first.
    for (uint32_t job = 0; job < jobs.mNumJobs; ++job) {
        const MixerExecuteParams* params = jobs.GetParams(job);
        layout.push_back({params->mFirstVoice, params->mNumVoices, params->mStage});
    }
    return layout;
}

class MixJobsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Stopping ends the use of the sinks before they are destroyed. After it the count of live
        // blocks must be 0; anything else is a leak from the test that just ran.
        mEngine.Stop();
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
    }
    // Sine voices at the given stages, each with a sink.
    void CreateVoices(std::initializer_list<unsigned> stages)
    {
        for (unsigned stage : stages) {
            maSinks.push_back(std::make_unique<ProbeSink>(32, 1));
            // A failed ASSERT returns from this helper but not from the test that called it.
            ASSERT_NE(mEngine.CreateSineVoice(stage, maSinks.back().get(), 200.0f, 1), nullptr);
        }
    }
    Engine mEngine;
    std::vector<std::unique_ptr<ProbeSink>> maSinks;
};

TEST_F(MixJobsTest, DefaultOptionsMixEverythingInOneJob)
{
    ASSERT_TRUE(mEngine.Start());
    CreateVoices({0, 0, 0, 255});
    mEngine.Mix(2);
    // Four voices of two stages share one job, which carries the stage of its first voice, 0 and
    // not 255.
    EXPECT_EQ(Layout(mEngine.mOutput.mJobs), (std::vector<JobLayout>{{0, 4, 0}}));
    for (auto& sink : maSinks)
        EXPECT_EQ(sink->miBlocks.load(), 2);
}

TEST_F(MixJobsTest, StagesSplitOverTheMixersAndSmallStagesShareAJob)
{
    struct Case {
        int32_t miMixers;
        int32_t miVoicesPerJob;
        std::vector<unsigned> maStages;
        std::vector<JobLayout> maLayout;
    };
    // In the first case five voices of stage 0 split over two mixers as 3 + 2, and stage 255
    // follows in a job of its own. In the second, stages 0 and 1 have three voices together, fewer
    // than the four per job, and share a job under stage 0, while the four voices of stage 255 are
    // split 2 + 2.
    const Case cases[] = {
        {2, 1, {0, 0, 0, 0, 0, 255}, {{0, 3, 0}, {3, 2, 0}, {5, 1, 255}}},
        {2, 4, {0, 0, 1, 255, 255, 255, 255}, {{0, 3, 0}, {3, 2, 255}, {5, 2, 255}}},
        {3, 1, {0, 2, 2, 9}, {{0, 1, 0}, {1, 1, 2}, {2, 1, 2}, {3, 1, 9}}},
        {2, 3, {0, 4, 7}, {{0, 3, 0}}},
    };
    for (const Case& c : cases) {
        Engine::Options options;
        options.mbMixJobTree = true;
        options.miMixers = c.miMixers;
        options.miVoicesPerJob = c.miVoicesPerJob;
        // The previous case's voices point at its sinks, so the engine must stop before the sinks
        // are cleared. In the first round this is a Stop without a Start.
        mEngine.Stop();
        maSinks.clear();
        ASSERT_TRUE(mEngine.Start(options));
        for (unsigned stage : c.maStages) {
            maSinks.push_back(std::make_unique<ProbeSink>(8, 1));
            mEngine.CreateSineVoice(stage, maSinks.back().get(), 200.0f, 1);
        }
        mEngine.Mix(2);
        EXPECT_EQ(Layout(mEngine.mOutput.mJobs), c.maLayout) << c.miMixers << " mixers, " << c.miVoicesPerJob;
        for (auto& sink : maSinks)
            EXPECT_EQ(sink->miBlocks.load(), 2);
    }
}

TEST_F(MixJobsTest, NothingToMixAddsOnlyAnEmptyJobAndStoppedRunsTheCommandsOnly)
{
    ASSERT_TRUE(mEngine.Start());
    CreateVoices({0});
    System* system = mEngine.mpSystem;
    const uint32_t count = system->mMixCount;
    // Asking for no blocks leaves the queued commands waiting: the new voice's 64 bytes are still
    // in the buffer and the mix count stands still.
    mEngine.Mix(0);
    EXPECT_EQ(system->mMixCount, count);
    EXPECT_EQ(system->mCommandBufferUsed, 64); // create, frequency, play

    mEngine.mOutput.mMode = PROCESSINGMODE_STOPPED;
    // Three blocks asked for while stopped count as one mix. The commands run and the voice
    // becomes active, but its probe gets no block and nothing is copied out.
    mEngine.Mix(3);
    EXPECT_EQ(system->mMixCount, count + 1);
    EXPECT_EQ(system->mCommandBufferUsed, 0);
    EXPECT_EQ(system->mNumActiveVoices, 1);
    EXPECT_EQ(maSinks[0]->miBlocks.load(), 0);
    EXPECT_EQ(mEngine.mOutput.miCopies, 0);

    // Offline, the same call leaves the mix count where it was. Back in real time the voice
    // delivers its first block.
    mEngine.mOutput.mMode = PROCESSINGMODE_OFFLINE;
    mEngine.Mix(3);
    EXPECT_EQ(system->mMixCount, count + 1);
    mEngine.mOutput.mMode = PROCESSINGMODE_REALTIME;
    mEngine.Mix(1);
    EXPECT_EQ(maSinks[0]->miBlocks.load(), 1);
}

TEST_F(MixJobsTest, JobsScheduledBeforeARestartDoNothing)
{
    Engine::Options options;
    options.mbImmediate = false; // jobs wait in the queue until run below
    ASSERT_TRUE(mEngine.Start(options));
    CreateVoices({0});
    mEngine.Mix(3);
    EXPECT_EQ(mEngine.mOutput.mJobs.mMixesOutstanding, 3u);
    // The generation changes under the system lock while three mixes are still queued, so their
    // jobs find out when they run.
    mEngine.mpSystem->Lock();
    mEngine.mOutput.mJobs.NewStartGeneration();
    mEngine.mpSystem->Unlock();
    // Stale jobs skip the voices but still settle their accounts: the outstanding count returns to
    // 0 and the post slot moves on by 3. The mix scheduled afterwards can then take its turn.
    while (mEngine.mScheduler.JoinLocalQueueForOneJob()) { }
    EXPECT_EQ(maSinks[0]->miBlocks.load(), 0);
    EXPECT_EQ(mEngine.mOutput.mJobs.mMixesOutstanding, 0u);
    EXPECT_EQ(mEngine.mOutput.mJobs.mNextPostSlot, 3u);
    mEngine.Mix(1);
    while (mEngine.mScheduler.JoinLocalQueueForOneJob()) { }
    EXPECT_EQ(maSinks[0]->miBlocks.load(), 1);
}

// A tree of three stages cannot get memory for more than its single job: it mixes everything in
// the one job it has, and tries again at the next change.
TEST_F(MixJobsTest, ParameterMemoryThatCannotGrowFallsBackToOneJob)
{
    Engine::Options options;
    options.mbMixJobTree = true;
    options.miMixers = 2;
    ASSERT_TRUE(mEngine.Start(options));
    CreateVoices({0});
    mEngine.Mix();
    EXPECT_EQ(mEngine.mOutput.mJobs.mJobRecords, 10u); // 2 x (1 + 4)
    CreateVoices({1, 2, 3, 4, 5});
    // The voices exist already, so the allocation that fails is one made by the mix itself, for
    // the larger parameter memory.
    mEngine.mMemory.Arm(1);
    mEngine.Mix();
    mEngine.mMemory.Arm(0);
    EXPECT_EQ(mEngine.mOutput.mJobs.mJobRecords, 10u);
    EXPECT_EQ(Layout(mEngine.mOutput.mJobs), (std::vector<JobLayout>{{0, 6, 0}}));
    // With memory back, six stages give six jobs and the records grow to 2 x (6 + 4) = 20. The
    // first voice ends with three blocks and the later ones with two, so the fallback mix lost
    // nothing.
    mEngine.Mix();
    EXPECT_EQ(mEngine.mOutput.mJobs.mJobRecords, 20u);
    EXPECT_EQ(mEngine.mOutput.mJobs.mNumJobs, 6u);
    for (size_t i = 0; i < maSinks.size(); ++i)
        EXPECT_EQ(maSinks[i]->miBlocks.load(), i == 0 ? 3 : 2) << i;
}

// Jobs run on worker threads; every voice's probe stamps a global sequence. In every mix each
// stage's stamps all come after the earlier stage's.
TEST_F(MixJobsTest, NoJobOfAStageStartsBeforeTheEarlierStageEnded)
{
    Engine::Options options;
    options.mbImmediate = false;
    options.mbMixJobTree = true;
    options.miMixers = 2;
    ASSERT_TRUE(mEngine.Start(options));
    // Sinks in creation order; the voices' stages.
    const std::vector<unsigned> stages = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    // This list must stay equal to the vector above, as the checks below take stages[i] as the
    // stage of sink i.
    CreateVoices({0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2});
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    // Two workers take jobs as they find them, so jobs of one stage can overlap in time while the
    // stages must not.
    for (int i = 0; i < 2; ++i)
        workers.emplace_back([&] {
            while (!stop.load())
                if (!mEngine.mScheduler.JoinLocalQueueForOneJob())
                    std::this_thread::yield();
        });
    constexpr int kMixes = 24;
    mEngine.Mix(kMixes); // one chain of 24 mixes
    // Both the last voice's blocks and the output copies must reach 24. Ending the workers sooner
    // could leave jobs in the queue.
    while (maSinks.back()->miBlocks.load() < kMixes || mEngine.mOutput.miCopies < kMixes)
        std::this_thread::yield();
    stop = true;
    for (std::thread& worker : workers)
        worker.join();

    // Three stages over two mixers give six jobs. The checks come after the join, so an ASSERT
    // that returns early leaves no thread running.
    EXPECT_EQ(Layout(mEngine.mOutput.mJobs).size(), 6u);
    for (int mix = 0; mix < kMixes; ++mix) {
        for (size_t a = 0; a < stages.size(); ++a) {
            for (size_t b = 0; b < stages.size(); ++b) {
                // Voices of the same stage may run in parallel, so they are not compared.
                if (stages[a] < stages[b]) {
                    ASSERT_LT(maSinks[a]->maSequence[size_t(mix)], maSinks[b]->maSequence[size_t(mix)])
                        << "mix " << mix << ": voice " << a << " of stage " << stages[a] << " after voice "
                        << b;
                }
            }
        }
        if (mix > 0) { // mixes are serial
            ASSERT_LT(maSinks.back()->maSequence[size_t(mix - 1)], maSinks[0]->maSequence[size_t(mix)]);
        }
    }
}

// Voices below priority 100 are expelled until the rest fit the budget. In the fourth case five
// voices at 0.3 spend 1.5 budgets: of the three at priority 20, voice 4 goes first and then voice
// 1, which leaves 0.9. In the fifth, at 0.55 each, four voices must go before the sum is within 1,
// and the voice at 100 stays.
TEST(CpuLoadBalancerTest, ExpelsTheLowestPriorityOldestVoiceWhileOverBudget)
{
    struct Case {
        float mMaxPercent;
        float maPriority[5];
        float mBudgetShare; // of the budget, spent by each voice
        std::vector<int> maExpelled; // in the order expelled
    };
    // Voice 4 is created in the latest command batch: among equal priorities it goes first.
    const Case cases[] = {
        {100.0f, {1, 1, 1, 1, 1}, 1.0f, {}}, // 100 % switches it off
        {50.0f, {1, 1, 1, 1, 1}, 0.1f, {}}, // within budget
        {50.0f, {100, 100, 100, 100, 100}, 1.0f, {}}, // nobody below 100
        {50.0f, {50, 20, 20, 100, 20}, 0.3f, {4, 1}}, {50.0f, {50, 60, 70, 100, 99.5f}, 0.55f, {0, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        Engine engine;
        ASSERT_TRUE(engine.Start());
        System* system = engine.mpSystem;
        std::vector<std::unique_ptr<ProbeSink>> sinks;
        std::vector<Voice*> voices;
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                engine.Mix(); // each voice in a batch of its own
            sinks.push_back(std::make_unique<ProbeSink>(1, 1));
            voices.push_back(engine.CreateSineVoice(0, sinks.back().get(), 100.0f, 1));
        }
        engine.mpSystem->ExecuteCommands(); // the last batch, as the pre-mix job runs it
        system->Lock();
        system->mMaxCpuPercent = c.mMaxPercent;
        // CPU ticks in one percent of a 256-frame block: the block lasts 256 / rate seconds, a
        // hundredth of that is 2.56 / rate, and 1 / 0.390625 = 2.56.
        const float ticksPerPercent = system->mCpuFrequency / (system->mSampleRate * 0.390625f);
        for (int i = 0; i < 5; ++i) {
            voices[size_t(i)]->mPriority = c.maPriority[i];
            voices[size_t(i)]->mCpuAverage = c.mBudgetShare * c.mMaxPercent * ticksPerPercent;
        }
        engine.mOutput.mJobs.mBalancer.Balance();
        std::vector<int> expelled;
        // The list has the voice expelled last at its head, so inserting at the front while
        // walking it restores the order of expelling.
        for (Voice* voice = system->mpExpelledVoices; voice; voice = voice->mpNextNode)
            expelled.insert(expelled.begin(),
                            int(std::find(voices.begin(), voices.end(), voice) - voices.begin()));
        EXPECT_EQ(expelled, c.maExpelled) << c.mMaxPercent << " " << c.mBudgetShare;
        for (int index : expelled)
            EXPECT_EQ(voices[size_t(index)]->mExpelReason, EXPELREASON_CPU);
        system->Unlock();
        engine.Stop();
        EXPECT_EQ(engine.mMemory.miLive.load(), 0);
    }
}

} // namespace
