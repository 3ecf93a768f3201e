#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/JobScheduler.h"
#include "CorvaTestSupport.h"

namespace CorvaTest {
namespace {

using namespace Corva;

using SteppedTick::gTick;
using SteppedTick::steppedTick;

class JobSchedulerTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        gTick = 1000;
    }
    // Runs one idle at the injected tick.
    void idleAt(uint32_t tick)
    {
        gTick = tick;
        mScheduler.idle(tick, 0);
    }

    std::vector<std::string> mRan;
    JobScheduler mScheduler{&steppedTick};
};

// Records its name when it runs or is cancelled; may schedule a follow-up job when it runs.
class NamedJob : public Job {
public:
    NamedJob(std::vector<std::string>* log, std::string name, JobScheduler* followUpOn = nullptr)
        : mpLog(log), mName(std::move(name)), mpFollowUpOn(followUpOn)
    {
    }
    void execute() override
    {
        mpLog->push_back(mName);
        if (mpFollowUpOn)
            mpFollowUpOn->scheduleJob(newJob<NamedJob>(MEM_GROUP_FRAMEWORK, mpLog, mName + "+next"));
    }
    void cancel(int32_t error) override { mpLog->push_back(mName + " cancelled " + std::to_string(error)); }

private:
    std::vector<std::string>* mpLog;
    std::string mName;
    JobScheduler* mpFollowUpOn;
};

NamedJob* named(std::vector<std::string>& log, const char* name, JobScheduler* followUpOn = nullptr)
{
    return newJob<NamedJob>(MEM_GROUP_FRAMEWORK, &log, name, followUpOn);
}

TEST_F(JobSchedulerTest, JobsWithOneDelayInOneTickRunInSchedulingOrder)
{
    mScheduler.scheduleJob(named(mRan, "a"), nullptr, 50);
    mScheduler.scheduleJob(named(mRan, "b"), nullptr, 50);
    mScheduler.scheduleJob(named(mRan, "early"), nullptr, 10);
    mScheduler.scheduleJob(named(mRan, "c"), nullptr, 50);
    idleAt(1049);
    EXPECT_EQ(mRan, (std::vector<std::string>{"early"}));
    idleAt(1051);
    EXPECT_EQ(mRan, (std::vector<std::string>{"early", "a", "b", "c"}));
}

TEST_F(JobSchedulerTest, JobScheduledInsideAJobRunsAtTheNextIdle)
{
    mScheduler.scheduleJob(named(mRan, "first", &mScheduler));
    idleAt(1000);
    EXPECT_EQ(mRan, (std::vector<std::string>{"first"}));
    idleAt(1000);
    EXPECT_EQ(mRan, (std::vector<std::string>{"first", "first+next"}));
}

TEST_F(JobSchedulerTest, TimerIsDueOnlyStrictlyAfterItsTickAlsoAcrossTheWrap)
{
    struct Case {
        uint32_t start;
        uint32_t delay;
    };
    for (const Case c : {Case{1000, 20}, Case{0xFFFFFFF0u, 0x20}, Case{0xFFFFFFFFu, 1}}) {
        mRan.clear();
        gTick = c.start;
        mScheduler.scheduleJob(named(mRan, "timer"), nullptr, c.delay);
        const uint32_t due = c.start + c.delay;
        idleAt(due - 1);
        idleAt(due);
        EXPECT_TRUE(mRan.empty()) << c.start;
        idleAt(due + 1);
        EXPECT_EQ(mRan, (std::vector<std::string>{"timer"})) << c.start;
    }
}

TEST_F(JobSchedulerTest, IdsWrapAfterTheLastNumberAndCarryTheDelayBit)
{
    for (uint32_t i = 1; i < JobId::K_MAX_NUMBER; ++i)
        mScheduler.reserveJobId();
    EXPECT_EQ(mScheduler.reserveJobId().get(), JobId::K_MAX_NUMBER);
    EXPECT_EQ(mScheduler.reserveJobId().get(), 1u);

    const JobId delayed = mScheduler.scheduleJob(named(mRan, "d"), nullptr, 5);
    EXPECT_EQ(delayed.get(), 2u | JobId::K_DELAYED_BIT);
    const JobId atOnce = mScheduler.scheduleJob(named(mRan, "n"));
    EXPECT_EQ(atOnce.get(), 3u);
    // The delay bit does not take part in comparisons.
    EXPECT_TRUE(mScheduler.removeJob(JobId(2)));
    EXPECT_EQ(mScheduler.getJob(delayed), nullptr);
    EXPECT_FALSE(mScheduler.removeJob(JobId(0)));
    EXPECT_EQ(mScheduler.scheduleJob(named(mRan, "r"), nullptr, 0, JobId(77)).get(), 77u);
    idleAt(1100);
    EXPECT_EQ(mRan, (std::vector<std::string>{"n", "r"}));
}

// The requests still waiting for replies that were made before a job number: jobs set on a
// provider, older than the number across the wrap of the numbers; plain timers do not count.
TEST_F(JobSchedulerTest, WaitingRepliesBeforeANumberCountAcrossTheWrap)
{
    int connection = 0;
    const auto request = [&] {
        Job* job = named(mRan, "request");
        job->setProvider(&connection, 0);
        return mScheduler.scheduleJob(job, nullptr, 100);
    };
    for (uint32_t i = 1; i < JobId::K_MAX_NUMBER - 1; ++i)
        mScheduler.reserveJobId();
    request(); // K_MAX_NUMBER - 1
    mScheduler.scheduleJob(named(mRan, "timer"), nullptr, 100); // K_MAX_NUMBER, no provider
    const uint32_t mark = mScheduler.nextJobNumber();
    ASSERT_EQ(mark, 1u);
    request(); // 1
    request(); // 2
    struct Case {
        uint32_t before;
        uint32_t count;
    };
    for (const Case c : {Case{mark, 1}, Case{2, 2}, Case{mScheduler.nextJobNumber(), 3},
                         Case{JobId::K_MAX_NUMBER - 1, 0}, Case{JobId::K_MAX_NUMBER, 1}})
        EXPECT_EQ(mScheduler.countWaitingRepliesBefore(c.before), c.count) << c.before;
    idleAt(1200); // each job runs (and is freed)
    EXPECT_EQ(mScheduler.countWaitingRepliesBefore(mScheduler.nextJobNumber()), 0u);
}

TEST_F(JobSchedulerTest, CancellingByObjectTellsOnlyThoseJobs)
{
    int owner = 0;
    int other = 0;
    mScheduler.scheduleJob(named(mRan, "mine"), &owner, 10);
    mScheduler.scheduleJob(named(mRan, "theirs"), &other);
    mScheduler.scheduleJob(named(mRan, "mine too"), &owner);
    mScheduler.cancelByAssociatedObject(&owner, 0x50);
    EXPECT_EQ(mRan, (std::vector<std::string>{"mine too cancelled 80", "mine cancelled 80"}));
    mScheduler.removeByAssociatedObject(&other);
    idleAt(2000);
    EXPECT_EQ(mRan.size(), 2u);
}

TEST_F(JobSchedulerTest, DestroyingTheSchedulerFreesQueuedJobsWithoutRunningThem)
{
    {
        JobScheduler scheduler(&steppedTick);
        scheduler.scheduleJob(named(mRan, "now"));
        scheduler.scheduleJob(named(mRan, "later"), nullptr, 100);
    }
    EXPECT_TRUE(mRan.empty());
    // The fixture checks that both jobs went back to the allocator.
}

} // namespace
} // namespace CorvaTest
