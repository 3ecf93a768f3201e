// The heap calls of starting the operations the social screens' refresh starts in play, counted
// in process: the challenges' query names its category without a text of its own, and the users
// asked for by their ids, all of them already cached, are answered from ids kept in the
// operations' memory and looked up in the cache's kept room.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrameCounters/HeapCalls.h"
#include "OperationsFixture.h"
#include "SocialHeapCallStacks.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

constexpr const char* K_REFRESH_FEEDS = "/m2u/api/core/getUserFeedsForAllGames";

TEST(SocialRefreshHeapTest, OperationsOfCachedUsersStartWithoutAHeapCall)
{
    OperationsHarness harness;
    harness.cacheUser("81", "781", "Ann");
    harness.cacheUser("82", "782", "Bob");
    harness.route("GET", K_REFRESH_FEEDS,
                  {R"({"resultCode":0,"newsFeed":[]})", R"({"resultCode":0,"newsFeed":[]})",
                   R"({"resultCode":0,"newsFeed":[]})"});
    zelk::SocialFunctions& functions = harness.functions();
    // The arguments are made before the count: a caller keeps them.
    const std::vector<std::string> quorvexIds{"81", "82"};
    const std::optional<std::vector<std::string>> haldrimIds = std::vector<std::string>{"781", "782"};
    const std::optional<std::string> owners = std::string("781,782");
    struct Case {
        const char* why;
        std::function<int()> start;
        int event;
    };
    const Case cases[] = {
        {"users by Quorvex id", [&] { return functions.getUserInfo(quorvexIds, std::nullopt); },
         zelk::K_EVENT_USER_INFO},
        {"users by Haldrim id", [&] { return functions.getUserInfo({}, haldrimIds); },
         zelk::K_EVENT_USER_INFO},
        {"users of a feed's owner list", [&] { return functions.getUserInfoWithHaldrimIdList(*owners); },
         zelk::K_EVENT_USER_INFO},
        {"challenges of the owners",
         [&] { return functions.getChallenges(owners, true, 0, 25, std::nullopt); },
         zelk::K_EVENT_CHALLENGE_FEED},
    };
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (const Case& c : cases) {
        // The first round gives the operations' memory and the cache's room their blocks.
        for (int round = 0; round < 3; ++round) {
            // The controller runs in play; here it stops once nothing is left to do.
            harness.sdk().checkController();
            ASSERT_TRUE(
                harness.runUntil([&] { return harness.sdk().engine().controller().processStarted(); }));
            FrameCounters::StartCountingHeapCalls();
            const int id = c.start();
            FrameCounters::StopCountingHeapCalls();
            if (round > 0) {
                EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0)
                    << c.why << ", round " << round << "\n"
                    << SocialHeapCallStacks();
            }
            ASSERT_TRUE(harness.runUntil([&] { return harness.answered(id); })) << c.why;
            EXPECT_EQ(harness.eventsOf(id), std::vector<int>{c.event}) << c.why;
            if (c.event == zelk::K_EVENT_USER_INFO) {
                EXPECT_EQ(OperationsHarness::namesIn(harness.eventFor(id)->data, "userInfo"),
                          (std::vector<std::string>{"Ann", "Bob"}))
                    << c.why;
            }
        }
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
    EXPECT_EQ(harness.countOf(OperationsHarness::K_USER_INFO), 0u) << "every user is cached";
    const std::string query = harness.queryOf(K_REFRESH_FEEDS);
    EXPECT_NE(query.find("owners=781,782&categories=pelmar_challenge&"), std::string::npos) << query;
}

} // namespace
