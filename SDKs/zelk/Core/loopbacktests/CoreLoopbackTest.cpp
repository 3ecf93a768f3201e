// The SDK core over libcurl against the loopback test server standing in for the director: the
// first call's director request reaches it, and its reply moves the queued requests to the
// addresses it names. The run loop keeps a virtual clock; curl's transfers take real time, so at
// each step the transfers in flight are finished with the clock standing, then the clock moves.

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "LoopbackServer.h"
#include "WallClockCurlHttp.h"
#include "zelkengine/CoreController.h"

namespace {

class CoreLoopbackTest : public testing::Test {
protected:
    template <class Condition>
    bool pumpUntil(Condition done, double virtualBudget)
    {
        return mpHttp->runUntil(done, virtualBudget, fnd::RunLoop::K_MIN_TIMER_INTERVAL * 100);
    }
    bool receivedPathStarting(const std::string& prefix) const
    {
        for (const auto& request : mServer.received())
            if (request.target.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    fndTest::LoopbackServer mServer;
    fndTest::WallClockCurlHttp* mpHttp = nullptr; // the harness's client, made as the harness is
    zelkTest::CoreHarness mCore{
        "CFBundleVersion=1.2.3\nCFBundleIdentifier=com.zelk.game\nDisableDeviceUDID=YES\n"
        "CFBundleURLSchemes=vy45,vy123\n",
        "",
        [this](fnd::RunLoop& loop) {
            auto http = std::make_unique<fndTest::WallClockCurlHttp>(loop);
            mpHttp = http.get();
            return http;
        },
        mServer.url("")};
    std::vector<int> mEvents;
};

TEST_F(CoreLoopbackTest, TheDirectorsReplyMovesQueuedRequestsToItsServers)
{
    mCore.engine().switchboard().registerHandler(
        [this](int event, int, const fnd::Value&) { mEvents.push_back(event); }, zelk::K_OWNER_GAME);
    mCore.sdk().checkController();
    ASSERT_EQ(mCore.engine().controller().requestsQ().size(), 1u);
    const std::string director = mCore.engine().controller().requestsQ().front().url;
    const std::string query = director.substr(director.find('?') + 1);
    mServer.route("GET", "/director/api/iphone/getDirectionByBundle?appVer=1.2.3&appLang=en&" + query,
                  {200,
                   {},
                   R"({"resultCode":0,"hwId":77,"sellId":123,"productId":45,"appUpgrade":2,"serverData":[)"
                   R"({"key":"haldrim.user","value":")" +
                       mServer.url("") + R"("},{"key":"haldrim.m2u","value":")" + mServer.url("") + R"("}]})",
                   0,
                   false});
    const int anon = mCore.sdk().getAnonVyMobileUId(true);
    ASSERT_GE(anon, 0);

    ASSERT_TRUE(pumpUntil([&] { return mEvents.size() >= 2; }, 10.0));
    EXPECT_EQ(mEvents, (std::vector<int>{60, 57}));
    EXPECT_EQ(mCore.engine().identity().hwid, 77);
    ASSERT_TRUE(pumpUntil([&] { return receivedPathStarting("/user/api/iphone/getAnonUid?"); }, 10.0));
    for (const auto& request : mServer.received())
        if (request.target.rfind("/user/api/iphone/getAnonUid?", 0) == 0) {
            EXPECT_NE(request.target.find("hwId=77"), std::string::npos) << request.target;
        }
    ASSERT_TRUE(pumpUntil([&] { return receivedPathStarting("/user/api/iphone/getLatestUid?"); }, 10.0))
        << "the user id request follows the director's reply";
}

} // namespace
