#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fnd/NotificationCenter.h"
#include "fnd/OperationQueue.h"
#include "fnd/RunLoop.h"

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
};

TEST_F(RunLoopTest, ARepeatingSixthOfASecondFiresSixTimesInASecondOfFrames)
{
    std::vector<int64_t> fireTimes;
    mLoop.scheduleTimer(1.0 / 6.0, true, [&] { fireTimes.push_back(mpClock->nowNanoseconds()); });
    int oneShot = 0;
    mLoop.scheduleTimer(0.15, false, [&] { ++oneShot; });
    // The host turns the loop once a frame, 60 frames a second.
    for (int frame = 0; frame < 60; ++frame) {
        mpClock->advance(1.0 / 60.0);
        mLoop.runDue();
    }
    EXPECT_EQ(fireTimes.size(), 6u);
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(mLoop.timerCount(), 1u) << "the one-shot timer is gone, the repeating one stays";
}

TEST_F(RunLoopTest, AdvanceTurnsTheLoopAtEveryTimerTimeOnTheWay)
{
    std::vector<int64_t> fireTimes;
    mLoop.scheduleTimer(1.0 / 6.0, true, [&] { fireTimes.push_back(mpClock->nowNanoseconds()); });
    int oneShot = 0;
    mLoop.scheduleTimer(0.15, false, [&] { ++oneShot; });
    mLoop.advance(1.0);
    ASSERT_EQ(fireTimes.size(), 6u);
    EXPECT_EQ(fireTimes.back(), 1000000000) << "six ticks of 1/6 s end exactly at 1 s";
    EXPECT_EQ(fireTimes.front(), 166666667);
    EXPECT_EQ(oneShot, 1);
    mLoop.advance(1.0);
    EXPECT_EQ(fireTimes.size(), 12u);
    EXPECT_EQ(oneShot, 1);
}

TEST_F(RunLoopTest, ALateTurnFiresARepeatingTimerOnceAndKeepsItsSchedule)
{
    int fires = 0;
    mLoop.scheduleTimer(0.25, true, [&] { ++fires; });
    mpClock->advance(1.1);
    EXPECT_EQ(mLoop.runDue(), 1);
    EXPECT_EQ(fires, 1);
    // The next time is 1.25 s, the schedule's, not 1.1 + 0.25.
    mpClock->advance(0.149);
    mLoop.runDue();
    EXPECT_EQ(fires, 1);
    mpClock->advance(0.001);
    mLoop.runDue();
    EXPECT_EQ(fires, 2);
}

TEST_F(RunLoopTest, PostedWorkRunsAtTheNextTurnBeforeTheTimers)
{
    std::vector<std::string> order;
    mLoop.scheduleTimer(0.1, false, [&] {
        order.push_back("timer");
        mLoop.performOnMain([&] { order.push_back("posted by the timer"); });
    });
    mLoop.performOnMain([&] {
        order.push_back("first");
        mLoop.performOnMain([&] { order.push_back("posted during the turn"); });
    });
    mLoop.performOnMain([&] { order.push_back("second"); });
    EXPECT_TRUE(order.empty()) << "nothing runs inside the call";
    mpClock->advance(0.1);
    EXPECT_EQ(mLoop.runDue(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "timer"}));
    mLoop.runDue();
    EXPECT_EQ(order.size(), 5u);
    EXPECT_EQ(order[3], "posted during the turn");
    EXPECT_EQ(order[4], "posted by the timer");
}

TEST_F(RunLoopTest, InvalidatedTimersNeverRunAgain)
{
    int fires = 0;
    fnd::TimerRef self;
    self = mLoop.scheduleTimer(0.1, true, [&] {
        if (++fires == 3)
            self->invalidate();
    });
    int other = 0;
    fnd::TimerRef stopped = mLoop.scheduleTimer(0.1, true, [&] { ++other; });
    // An earlier timer's work stops a later one due in the same turn.
    mLoop.scheduleTimer(0.05, false, [&] { stopped->invalidate(); });
    mLoop.advance(1.0);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(mLoop.timerCount(), 0u);
    // A zero interval is raised to the shortest one, so advance ends.
    int quick = 0;
    mLoop.scheduleTimer(0.0, true, [&] { ++quick; });
    mLoop.advance(0.001);
    EXPECT_EQ(quick, 10);
    mLoop.reset();
    EXPECT_EQ(mLoop.timerCount(), 0u);
}

TEST(NotificationCenter, APostReachesItsObserversInOrderBeforeItReturns)
{
    fnd::NotificationCenter center;
    std::vector<std::string> calls;
    center.addObserver("DM_NEWS", [&](const fnd::Notification& n) { calls.push_back("a:" + n.name); });
    const auto removed =
        center.addObserver("DM_NEWS", [&](const fnd::Notification&) { calls.push_back("removed"); });
    center.addObserver("", [&](const fnd::Notification& n) { calls.push_back("all:" + n.name); });
    center.addObserver("OTHER", [&](const fnd::Notification&) { calls.push_back("other"); });
    center.addObserver("DM_NEWS", [&](const fnd::Notification& n) {
        calls.push_back("d:" + *n.userInfo["k"].asString());
        center.addObserver("DM_NEWS", [&](const fnd::Notification&) { calls.push_back("added during"); });
    });
    center.removeObserver(removed);
    center.post("DM_NEWS", fnd::Value(), fnd::Dictionary{{"k", fnd::Value("v")}});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:DM_NEWS", "all:DM_NEWS", "d:v"}));
    calls.clear();
    center.post("OTHER");
    EXPECT_EQ(calls, (std::vector<std::string>{"all:OTHER", "other"}));
}

TEST(NotificationCenter, AnObserverWhoseOwnerIsGoneIsNeverCalled)
{
    fnd::NotificationCenter center;
    int calls = 0;
    auto screen = std::make_shared<int>(0);
    center.addObserver("DM_FRIENDS", std::weak_ptr<const void>(screen),
                       [&](const fnd::Notification&) { ++calls; });
    // One observer removes the next during the post: it is not called.
    fnd::NotificationCenter::ObserverId second = 0;
    center.addObserver("X", [&](const fnd::Notification&) { center.removeObserver(second); });
    second = center.addObserver("X", [&](const fnd::Notification&) { ++calls; });
    center.post("DM_FRIENDS");
    EXPECT_EQ(calls, 1);
    screen.reset();
    center.post("DM_FRIENDS");
    center.post("X");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, AHandlerThatRemovesItsOwnObserverRunsToItsEnd)
{
    fnd::NotificationCenter center;
    std::vector<std::string> calls;
    fnd::NotificationCenter::ObserverId self = 0;
    const std::string tail(64, 't');
    self = center.addObserver("X", [&, tail](const fnd::Notification&) {
        center.removeObserver(self);
        calls.push_back("self:" + tail.substr(0, 2));
    });
    center.addObserver("X", [&](const fnd::Notification&) { calls.push_back("next"); });
    center.post("X");
    center.post("X");
    EXPECT_EQ(calls, (std::vector<std::string>{"self:tt", "next", "next"}));
    EXPECT_EQ(center.observerCount(), 1u);
}

// Suspending and resuming is removing and adding again, keeping the name and handler: the
// resumed observer comes after those added meanwhile, under a new id.
TEST(NotificationCenter, AResumedObserverIsCalledAfterTheOthersUnderANewId)
{
    fnd::NotificationCenter center;
    std::vector<std::string> calls;
    const auto first = center.addObserver("X", [&](const fnd::Notification&) { calls.push_back("first"); });
    center.addObserver("X", [&](const fnd::Notification&) { calls.push_back("second"); });
    center.suspendObserver(first);
    EXPECT_EQ(center.observerCount(), 1u);
    center.post("X");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    center.addObserver("X", [&](const fnd::Notification&) { calls.push_back("third"); });
    const auto resumed = center.resumeObserver(first);
    EXPECT_GT(resumed, first);
    EXPECT_EQ(center.observerCount(), 3u);
    calls.clear();
    center.post("X");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third", "first"}));
    center.removeObserver(resumed);
    EXPECT_EQ(center.resumeObserver(resumed), 0u) << "a removed observer is not resumed";
    EXPECT_EQ(center.resumeObserver(first), 0u) << "nor one under its old id";
    calls.clear();
    center.post("X");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
}

TEST(OperationQueue, TheResultArrivesOnTheMainLoopAtTheNextTurn)
{
    fnd::RunLoop loop(std::make_shared<fnd::VirtualClock>());
    fnd::OperationQueue queue(loop, std::make_shared<fnd::InlineExecutor>());
    std::vector<int> results;
    queue.addOperation<int>([] { return 42; }, [&](int value) { results.push_back(value); });
    EXPECT_TRUE(results.empty()) << "the completion never runs inside addOperation";
    loop.runDue();
    EXPECT_EQ(results, std::vector<int>{42});

    queue.addOperation<int>([] { return 7; }, [&](int value) { results.push_back(value); });
    queue.cancelAllOperations();
    loop.runDue();
    EXPECT_EQ(results, std::vector<int>{42}) << "a cancelled operation's result is dropped";
    queue.addOperation<int>([] { return 8; }, [&](int value) { results.push_back(value); });
    loop.runDue();
    EXPECT_EQ(results, (std::vector<int>{42, 8}));
}

TEST(OperationQueue, AWorkerThreadsResultIsHandedToTheMainThread)
{
    fnd::RunLoop loop(std::make_shared<fnd::VirtualClock>());
    auto executor = std::make_shared<fnd::ThreadExecutor>();
    fnd::OperationQueue queue(loop, executor);
    std::thread::id workThread, doneThread;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        queue.addOperation<int>(
            [&workThread, i] {
                workThread = std::this_thread::get_id();
                return i;
            },
            [&](int value) {
                doneThread = std::this_thread::get_id();
                order.push_back(value);
            });
    executor->waitUntilIdle();
    loop.runDue();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(doneThread, std::this_thread::get_id());
}

} // namespace
