// The engine over libcurl against the loopback test server. The run loop keeps a virtual clock:
// the controller's ticks come when the test moves the clock, while curl's transfers take real
// time, so at each step the transfers in flight are finished with the clock standing, then the
// clock moves by the step, until the server or the engine has what the test waits for.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "EngineFixture.h"
#include "LoopbackServer.h"
#include "WallClockCurlHttp.h"

namespace zelk {
namespace {

using zelkTest::EngineHarness;

class EngineLoopbackTest : public ::testing::Test {
protected:
    // By default in steps of the loop's shortest timer interval, well inside one tick.
    template <class Condition>
    bool pumpUntil(Condition done, double virtualBudget, double step = fnd::RunLoop::K_MIN_TIMER_INTERVAL)
    {
        return mpHttp->runUntil(done, virtualBudget, step);
    }
    // Moves the clock to the next controller tick (ticks fall at multiples of 1/6 s from start).
    void advanceToTick(int tick)
    {
        const double target = tick * K_TICK_SECONDS + 1e-9;
        mHarness.mLoop.advance(target - mHarness.seconds());
    }
    std::string path(int state, int hwid) const
    {
        return "/m2u/state/" + std::to_string(state) +
               "?appVer=1.2.3&appLang=en&hwId=" + std::to_string(hwid);
    }

    fndTest::LoopbackServer mServer;
    fndTest::WallClockCurlHttp* mpHttp = nullptr; // the harness's client, made as the harness is
    EngineHarness mHarness{[this](fnd::RunLoop& loop) {
                               auto http = std::make_unique<fndTest::WallClockCurlHttp>(loop);
                               mpHttp = http.get();
                               return http;
                           },
                           mServer.url("")};
};

TEST_F(EngineLoopbackTest, ThreeRequestsReachTheServerOnePerTickAndRepliesGoToTheirOwners)
{
    const int states[] = {22, 23, 24};
    for (int state : states)
        mServer.route("GET", path(state, 5), {200, {}, " reply " + std::to_string(state) + "\n", 0, false});
    mHarness.start();
    int ids[3];
    for (int i = 0; i < 3; ++i)
        ids[i] = mHarness.queue(states[i]);
    mHarness.mEngine.switchboard().setOwnerRequestId(K_OWNER_SOCIAL_UI, ids[1]);
    for (int i = 0; i < 3; ++i) {
        advanceToTick(i + 1);
        ASSERT_TRUE(pumpUntil([&] { return mServer.received().size() == size_t(i + 1); }, 0.15))
            << "request " << i << " reached the server within its tick";
    }
    const auto received = mServer.received();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(received[size_t(i)].target, path(states[i], 5));
    ASSERT_TRUE(pumpUntil([&] { return mHarness.mDelivered.size() == 3; }, 10.0, 0.01));
    const int owners[] = {0, 2, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mHarness.mDelivered[i].event, 1000 + states[i]);
        EXPECT_EQ(mHarness.mDelivered[i].requestId, ids[i]);
        EXPECT_EQ(mHarness.mDelivered[i].owner, owners[i]);
        EXPECT_EQ(mHarness.mDelivered[i].data, fnd::Value("reply " + std::to_string(states[i])));
        if (i > 0) {
            EXPECT_GE(mHarness.mDelivered[i].at - mHarness.mDelivered[i - 1].at, K_TICK_SECONDS - 1e-6)
                << "one reply per tick";
        }
    }
}

TEST_F(EngineLoopbackTest, WithoutAHardwareIdTheDirectorRequestHoldsTheQueueUntilItsReply)
{
    mServer.route("GET", path(8, 0), {200, {}, "{}", 0, false});
    mServer.route("GET", path(22, 77), {200, {}, "banner", 0, false});
    mHarness.start(false);
    const int id = mHarness.queue(22);
    advanceToTick(1);
    ASSERT_TRUE(pumpUntil([&] { return mServer.received().size() == 1; }, 0.15));
    EXPECT_EQ(mServer.received()[0].target, path(8, 0));
    ASSERT_TRUE(pumpUntil([&] { return mHarness.mDelivered.size() == 1; }, 10.0, 0.01));
    const auto received = mServer.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].target, path(22, 77)) << "sent after the director's reply, with its hardware id";
    EXPECT_EQ(mHarness.mDelivered[0].event, 1022);
    EXPECT_EQ(mHarness.mDelivered[0].requestId, id);
}

TEST_F(EngineLoopbackTest, ServerFailuresBecomeFailureEvents)
{
    mServer.route("GET", path(22, 5), {500, {}, "oops", 0, false});
    mServer.route("GET", path(23, 5), {404, {}, "{\"resultCode\":0}", 0, false});
    mHarness.start();
    const int banner = mHarness.queue(22);
    const int tickers = mHarness.queue(23);
    ASSERT_TRUE(pumpUntil([&] { return mHarness.mDelivered.size() == 2; }, 10.0, 0.01));
    EXPECT_EQ(mHarness.mDelivered[0].event, K_EVENT_REQUEST_FAILED);
    EXPECT_EQ(mHarness.mDelivered[0].requestId, banner);
    EXPECT_EQ(mHarness.mDelivered[1].event, K_EVENT_REQUEST_FAILED) << "a 404 with a body is still a failure";
    EXPECT_EQ(mHarness.mDelivered[1].requestId, tickers);
}

// A peer that sends the reply's header and then holds its body while the engine's clock runs past
// 40 s: the header told the controller of the response, so its watchdog stays quiet, and the
// reply is delivered when the body comes.
TEST_F(EngineLoopbackTest, ABodyTricklingPastTheTimeOutIsDeliveredWhenItsHeaderCameInTime)
{
    auto hold = std::make_shared<std::atomic<bool>>(false);
    mServer.route("GET", path(22, 5), {200, {}, "{\"slow\":true}", 0, false});
    mServer.hold("GET", path(22, 5), {hold, false});
    mHarness.start();
    const int id = mHarness.queue(22);
    advanceToTick(1);
    CoreController& controller = mHarness.mEngine.controller();
    ASSERT_TRUE(mpHttp->turnUntil([&] { return controller.receivedResponse(); }))
        << "told when the header arrived, with the body held";
    // The body's first byte is in; the rest waits while 45 s pass on the engine's clock.
    mHarness.mLoop.advance(45.0);
    EXPECT_TRUE(mHarness.eventsOf(K_EVENT_REQUEST_FAILED).empty()) << "neither time-out nor watchdog";
    hold->store(true);
    ASSERT_TRUE(pumpUntil([&] { return mHarness.mDelivered.size() == 1; }, 10.0, 0.01));
    EXPECT_EQ(mHarness.mDelivered[0].event, 1022);
    EXPECT_EQ(mHarness.mDelivered[0].requestId, id);
    EXPECT_EQ(mHarness.mDelivered[0].data, fnd::Value("{\"slow\":true}"));
}

} // namespace
} // namespace zelk
