// The friend-discovery operations that no game-facing call starts: a friend's achievements through
// the Brisel id, and the friend list handed to the hub for the friends' statistics.

#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "fnd/Conversions.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "FriendDiscovery.h"

namespace {

using zelkTest::NetworkHarness;

// Starts an operation under a request id of its own, then watches the events and HTTP paths
// recorded by the harness.
class FriendDiscoveryTest : public ::testing::Test {
protected:
    // Signs in with a Brisel session (Brisel id 77) when asked.
    void signIn(bool brisel)
    {
        mHarness.signIn();
        mHarness.sdk().userInfo().m_BriselGameCode = "game1";
        if (!brisel)
            return;
        // The hub is told directly of user 500, of Brisel id 77 and of a session key, so no
        // request is made for them. Without the flag it gets none of the three.
        mHarness.hub().didLoginToSocialNetwork("500", "auth-secret-tok",
                                               std::make_shared<zelk::SocialUser>());
        mHarness.hub().didReceiveGetUserIndirect("77", "500");
        mHarness.hub().setBrSessionKey("session-secret");
    }
    // Returns the id under which the result is reported. A test that needs the operation later
    // keeps its own shared pointer, as the parameter is moved into the manager.
    template <class Operation>
    int start(std::shared_ptr<Operation> operation, int successEvent, int errorEvent)
    {
        zelk::Engine& engine = mHarness.sdk().engine();
        const int requestId = engine.controller().getNextRequestId();
        operation->initOriginalRequestId(requestId, successEvent, errorEvent);
        engine.chainedRequests().addChainedRequest(std::move(operation));
        return requestId;
    }
    std::string errorCode(int event)
    {
        const zelkTest::GameEvent* e = mHarness.gameEvent(event);
        return e && e->data.asDictionary() ? fnd::stringValue((*e->data.asDictionary())["errorCode"])
                                           : "<none>";
    }

    NetworkHarness mHarness;
};

// The user records come from the social functions' user-info operation, whose answer holds one
// record per Quorvex id; a reply that holds two users of one id still gives two records.
TEST_F(FriendDiscoveryTest, TwoUsersOfOneQuorvexIdGiveTwoRecordsForOneSearchResult)
{
    signIn(false);
    // The search result ties Quorvex id 11 to Facebook id 5; the injected user records are matched
    // against it.
    auto found = std::make_shared<zelk::SocialUser>();
    found->quorvexId = "11";
    found->facebookId = "5";
    auto operation = std::make_shared<zelk::CRGetRegisteredUsersByFacebookId>(
        mHarness.functions(), std::vector<std::shared_ptr<zelk::SocialUser>>{found});
    const int id = start(operation, 213, 214);
    int userInfoId = -1;
    ASSERT_TRUE(mHarness.runUntil(
        [&] {
            // The operation takes its inner request id itself, after the original one. The seven
            // ids that follow are tried until the operation says it waits for event 166 under one
            // of them.
            for (int candidate = id + 1; candidate < id + 8 && userInfoId < 0; ++candidate)
                if (operation->isWaitingForResponseFromRequestId(candidate, 166))
                    userInfoId = candidate;
            return userInfoId >= 0;
        },
        1.0));
    auto user = [](const char* quorvexId, const char* uid) {
        auto record = std::make_shared<zelk::SocialUser>();
        record->quorvexId = quorvexId;
        record->vymobileUserId = uid;
        return fnd::Value(fnd::ObjectRef(record));
    };
    // The reply is injected in place of a real one. User 12 isn't in the search result and drops
    // out; both users with id 11 stay, in reply order, and take over Facebook id 5, giving "600/5"
    // and "601/5".
    mHarness.sdk().engine().eventsSendByCRManager(
        166, userInfoId,
        fnd::Dictionary{{"userInfo", fnd::Array{user("11", "600"), user("12", "602"), user("11", "601")}},
                        {"resultCode", "0"}});
    ASSERT_TRUE(mHarness.waitForEvent(213));
    EXPECT_EQ(mHarness.gameEvent(213)->requestId, id);
    std::vector<std::string> records;
    for (const fnd::Value& item : *(*mHarness.gameEvent(213)->data.asDictionary())["userInfo"].asArray()) {
        const auto record = item.asObjectOf<zelk::SocialUser>();
        records.push_back(record->vymobileUserId.value_or("") + "/" + record->facebookId.value_or(""));
    }
    EXPECT_EQ(records, (std::vector<std::string>{"600/5", "601/5"}));
}

TEST_F(FriendDiscoveryTest, TheStatisticsFormIsEncodedAndAnEmptyOneKeepsThePrevious)
{
    signIn(true);
    mHarness.hub().setPostParams(fnd::Dictionary{{"a", "1"}, {"b", "2 &x=y"}});
    mHarness.hub().setPostParams(fnd::Dictionary());
    mHarness.hub().setPostParams(std::nullopt);
    // Each pair is followed by &, the last one too, and the value is percent-encoded: the space, &
    // and = of "2 &x=y" become %20, %26 and %3D. The two empty calls before left the form as it
    // was.
    EXPECT_EQ(zelk::RequestBuilder::formBody(mHarness.sdk().requests().socialId().postParams),
              "a=1&b=2%20%26x%3Dy&");
    mHarness.hub().setPostParamsData(std::string("{\"k\":1}"));
    mHarness.hub().setPostParamsData(std::nullopt);
    EXPECT_EQ(mHarness.sdk().requests().socialId().postParamsData, "{\"k\":1}");
}

TEST_F(FriendDiscoveryTest, AchievementsWithoutASessionKeyFailWithoutAsking)
{
    signIn(false);
    const int id = start(
        std::make_shared<zelk::CRGetFriendAchievements>(mHarness.functions(), mHarness.hub(), "600"), 84, 85);
    ASSERT_TRUE(mHarness.waitForEvent(85, 1.0));
    EXPECT_EQ(mHarness.gameEvent(85)->requestId, id);
    EXPECT_EQ(errorCode(85), "-1001");
    // The failure comes before any HTTP request goes out.
    EXPECT_TRUE(mHarness.seen().empty());
}

TEST_F(FriendDiscoveryTest, AchievementsOfAFriendWithoutABriselIdFailAfterTheLookUp)
{
    signIn(true);
    // The list holds no user, so friend 600 gets no Brisel id and the operation stops after this
    // request.
    mHarness.route("POST", "/br/userlist", {"<r></r>"});
    start(std::make_shared<zelk::CRGetFriendAchievements>(mHarness.functions(), mHarness.hub(), "600"), 84,
          85);
    ASSERT_TRUE(mHarness.waitForEvent(85));
    EXPECT_EQ(errorCode(85), "-1006");
    EXPECT_EQ(mHarness.paths(), std::vector<std::string>{"/br/userlist"});
}

TEST_F(FriendDiscoveryTest, AchievementsOfAMappedFriendAreAskedAtOnce)
{
    signIn(true);
    // With 600 already mapped to 72, the achievement path carries 72 without asking for the user
    // list.
    mHarness.cache()->updateHaldrimIdBriselIdMap(std::string("600"), std::string("72"));
    mHarness.route("GET", "/br/achievementtypes", {"<r></r>"});
    mHarness.route("GET", "/br/users/72/achievement", {"<r></r>"});
    const int id = start(
        std::make_shared<zelk::CRGetFriendAchievements>(mHarness.functions(), mHarness.hub(), "600"), 84, 85);
    ASSERT_TRUE(mHarness.waitForEvent(84));
    EXPECT_EQ(mHarness.gameEvent(84)->requestId, id);
    const std::vector<std::string> paths = mHarness.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/br/userlist"), 0) << "no look-up for a mapped friend";
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/br/users/72/achievement"), paths.end());
}

TEST_F(FriendDiscoveryTest, TheFriendListLeadsToTheFriendsStatistics)
{
    signIn(true);
    auto operation = std::make_shared<zelk::CRSocialInfoGetFriendInfo>(mHarness.functions(), mHarness.hub());
    int friendListId = -1;
    // Replaces the friend list request: it hands out a request id and sends nothing, so the test
    // can answer with event 103 under that id. friendListId is captured by reference and has to
    // outlive this call.
    operation->getFriendList = [&] {
        friendListId = mHarness.sdk().engine().controller().getNextRequestId();
        return friendListId;
    };
    const int id = start(operation, -1, 102);
    ASSERT_TRUE(mHarness.runUntil([&] { return friendListId >= 0; }, 1.0));
    auto friendUser = std::make_shared<zelk::SocialUser>();
    friendUser->briselUserId = "72";
    friendUser->briselApplicationUserId = "601";
    mHarness.sdk().engine().eventsSendByCRManager(
        103, friendListId,
        fnd::Dictionary{{"friendsList", fnd::Array{fnd::Value(fnd::ObjectRef(friendUser))}}});
    ASSERT_TRUE(
        mHarness.runUntil([&] { return !mHarness.sdk().engine().controller().requestsQ().empty(); }, 1.0));
    // The statistics request keeps the original id, so its result can be matched to the operation
    // that was started. The list in the address begins with the signed-in user's own id 77, then
    // the friend's 72.
    const zelk::RequestRecord& queued = mHarness.sdk().engine().controller().requestsQ().back();
    EXPECT_EQ(queued.currState, zelk::K_STATE_BR_GET_FRIENDS_LEADERBOARD);
    EXPECT_EQ(queued.requestId, id);
    EXPECT_NE(queued.url.find("/br/userlist/77,72/stats?"), std::string::npos) << queued.url;
}

TEST_F(FriendDiscoveryTest, AFailedFriendListEndsEveryWaitingStatisticsRequest)
{
    signIn(true);
    mHarness.hub().queueFriendsLeaderboard(41, "LAPS", "");
    mHarness.hub().queueFriendsLeaderboard(42, "LAPS", "");
    // getFriendList is left unset here, and the operation ends in failure. The error goes to the
    // ids waiting in the hub's queue, 41 and 42, and not to the operation's own id.
    start(std::make_shared<zelk::CRSocialInfoGetFriendInfo>(mHarness.functions(), mHarness.hub()), -1, 102);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameEvents().size() >= 2; }, 1.0));
    std::vector<int> ids;
    for (const auto& e : mHarness.mSocial.mEvents)
        if (e.event == 102)
            ids.push_back(e.requestId);
    EXPECT_EQ(ids, (std::vector<int>{41, 42}));
    // The queue is emptied as well, so the same ids aren't left to be answered a second time.
    EXPECT_TRUE(mHarness.hub().getRequestIdsFromFriendsLeaderboardQueue().empty());
}

} // namespace
