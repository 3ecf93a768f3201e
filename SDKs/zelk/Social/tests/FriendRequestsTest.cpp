// The friend and invitation operations against the routed in-memory servers on a virtual clock:
// the friend list and its cache, the pending invitations, accepting and inviting (with the one
// retry after an unblock) and removing a friend.

#include <gtest/gtest.h>

#include <algorithm>

#include "OperationsFixture.h"
#include "zelkengine/ChainedRequestManager.h"
#include "FriendRequests.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

class FriendRequestsTest : public testing::Test {
protected:
    zelk::SocialFunctions& functions() { return mHarness.functions(); }
    bool runUntilAnswered(int requestId)
    {
        return mHarness.runUntil([&] { return mHarness.answered(requestId); });
    }

    OperationsHarness mHarness;
};

TEST_F(FriendRequestsTest, TheFriendListIsSortedWithoutCaseAndAFreshListAsksNothingAgain)
{
    mHarness.route("GET", OperationsHarness::K_FRIEND_IDS,
                   {OperationsHarness::friendIds({"11", "12", "13"})});
    mHarness.route(
        "POST", OperationsHarness::K_USER_INFO,
        {OperationsHarness::userInfo({{"11", "711", "Bob"}, {"12", "712", "anna"}, {"13", "713", "Carl"}})});
    const int first = functions().getFriendList(false);
    ASSERT_TRUE(runUntilAnswered(first));
    const zelkTest::GameEvent* answer = mHarness.eventFor(first);
    EXPECT_EQ(answer->event, 103);
    EXPECT_EQ(OperationsHarness::namesIn(answer->data, "friendsList"),
              (std::vector<std::string>{"anna", "Bob", "Carl"}));
    EXPECT_EQ(OperationsHarness::text(answer->data, "resultCode"), "0");
    EXPECT_EQ(mHarness.cache()->getFriendIdList(), (std::vector<std::string>{"11", "12", "13"}));

    const int second = functions().getFriendList(false);
    ASSERT_TRUE(runUntilAnswered(second));
    EXPECT_EQ(mHarness.eventFor(second)->event, 103);
    EXPECT_EQ(OperationsHarness::namesIn(mHarness.eventFor(second)->data, "friendsList"),
              (std::vector<std::string>{"anna", "Bob", "Carl"}));
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_FRIEND_IDS), 1u) << "the cached list is fresh";
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_USER_INFO), 1u) << "the users are cached";

    const int forced = functions().getFriendList(true);
    ASSERT_TRUE(runUntilAnswered(forced));
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_FRIEND_IDS), 2u) << "a forced refresh asks again";
}

// A player's first list is often empty (a new account, read at its sign-in), and the friends made
// afterwards on the other side (an invitation the other player accepts, two players inviting each
// other) clear nothing here: an empty list is asked again each time, so they show at once rather
// than after the 20 minutes for which a list with friends is kept.
TEST_F(FriendRequestsTest, AnEmptyCachedFriendListIsAskedAgainAndAListWithFriendsIsKept)
{
    mHarness.route("GET", OperationsHarness::K_FRIEND_IDS,
                   {OperationsHarness::friendIds({}), OperationsHarness::friendIds({"11"})});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"11", "711", "Bob"}})});
    const int first = functions().getFriendList(false);
    ASSERT_TRUE(runUntilAnswered(first));
    EXPECT_EQ(mHarness.eventFor(first)->event, 103);
    EXPECT_TRUE(OperationsHarness::namesIn(mHarness.eventFor(first)->data, "friendsList").empty());
    EXPECT_EQ(mHarness.cache()->getFriendIdList(), std::vector<std::string>{});

    const int second = functions().getFriendList(false);
    ASSERT_TRUE(runUntilAnswered(second));
    EXPECT_EQ(OperationsHarness::namesIn(mHarness.eventFor(second)->data, "friendsList"),
              std::vector<std::string>{"Bob"});
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_FRIEND_IDS), 2u) << "the empty list was asked again";

    const int third = functions().getFriendList(false);
    ASSERT_TRUE(runUntilAnswered(third));
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_FRIEND_IDS), 2u) << "a list with friends is kept";
}

TEST_F(FriendRequestsTest, AFriendListThatCannotBeReadEndsWithItsErrorOrTheNetworkError)
{
    using RoutedHttp = zelkTest::RoutedHttp;
    struct Case {
        const char* name;
        std::vector<RoutedHttp::Reply> ids;
        int event;
    };
    const std::vector<Case> cases{
        {"refused", {{200, OperationsHarness::xmlError(22001)}}, 102},
        {"server down", {{500, "oops"}}, 36},
    };
    for (const Case& c : cases) {
        OperationsHarness harness;
        harness.mpHttp->route("GET", OperationsHarness::K_FRIEND_IDS, c.ids);
        const int id = harness.functions().getFriendList(false);
        ASSERT_TRUE(harness.runUntil([&] { return harness.answered(id); })) << c.name;
        EXPECT_EQ(harness.eventsOf(id), std::vector<int>{c.event}) << c.name;
        if (c.event == 102) {
            EXPECT_EQ(OperationsHarness::text(harness.eventFor(id)->data, "errorCode"), "22001");
        }
    }
}

TEST_F(FriendRequestsTest, CachedSentInvitationsAnswerOnTheNextTickWithoutACall)
{
    auto invite = std::make_shared<zelk::IdentitySentInvite>();
    mHarness.cache()->updateSentInvites(fnd::Value(fnd::Array{fnd::Value(fnd::ObjectRef(invite))}));
    const size_t before = mHarness.requestCount();
    const int id = functions().getPendingSentInvites();
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS + 0.01);
    ASSERT_TRUE(mHarness.answered(id)) << "on the first completion tick";
    EXPECT_EQ(mHarness.eventFor(id)->event, 169);
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "resultCode"), "0");
    const fnd::Array* invitations =
        mHarness.eventFor(id)->data.asDictionary()->find("invitations")->asArray();
    ASSERT_TRUE(invitations);
    EXPECT_EQ(invitations->size(), 1u);
    EXPECT_EQ(mHarness.requestCount(), before);
}

TEST_F(FriendRequestsTest, SentInvitationsComeWithTheirUsersSortedAndAreCached)
{
    mHarness.route(
        "GET", OperationsHarness::K_PENDING_SENT,
        {R"(<?xml version="1.0"?><users><user><userId>21</userId></user><user><userId>22</userId></user></users>)"});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"21", "721", "zed"}, {"22", "722", "Amy"}})});
    const int id = functions().getPendingSentInvites();
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{169});
    const fnd::Array* invitations =
        mHarness.eventFor(id)->data.asDictionary()->find("invitations")->asArray();
    ASSERT_TRUE(invitations && invitations->size() == 2);
    EXPECT_EQ((*invitations)[0].asObjectOf<zelk::IdentityInvite>()->user->displayname,
              zelk::OptionalText("Amy"));
    EXPECT_EQ((*invitations)[1].asObjectOf<zelk::IdentityInvite>()->user->displayname,
              zelk::OptionalText("zed"));
    EXPECT_TRUE(mHarness.cache()->getSentInvites().asArray()) << "kept for the next request";
}

TEST_F(FriendRequestsTest, ReceivedInvitationsWhoseUsersFailEndWithTheNetworkErrorNot172)
{
    mHarness.route(
        "GET", OperationsHarness::K_RECEIVED,
        {R"(<?xml version="1.0"?><invitations><invitation><inviter><userId>31</userId></inviter></invitation></invitations>)"});
    mHarness.route("POST", OperationsHarness::K_USER_INFO, {R"({"resultCode":-10001,"message":"no"})"});
    const int id = functions().getPendingReceivedInvites();
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{36});
}

TEST_F(FriendRequestsTest, AcceptingWithAPushLabelPushesAndPostsTheStoryThenAnswers199And135)
{
    mHarness.cacheUser("41", "741", "Inviter");
    mHarness.route("GET", OperationsHarness::K_CONFIRM, {OperationsHarness::xmlOk()});
    mHarness.route("GET", "/avatar/user/9001/avatars", {OperationsHarness::userAvatars("9001", 5)});
    mHarness.route("POST", OperationsHarness::K_POST_STORY, {R"({"resultCode":0})"});
    std::vector<std::string> pushes;
    int pushId = -1;
    functions().links().sendPushNotification = [&](const std::string& haldrimId,
                                                   const zelk::PushTemplate& push) {
        pushes.push_back(haldrimId + " " + push.label.value_or("") + " " +
                         fnd::stringValue(push.overrideValues["NAME"]));
        pushId = mHarness.sdk().engine().controller().getNextRequestId();
        return pushId;
    };
    zelk::PushTemplate push{std::string("accept_tpl"), fnd::Dictionary{{"NAME", "me"}}, fnd::Dictionary()};
    const int id = functions().acceptInvite("41", push);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(135); }));
    EXPECT_EQ(pushes, std::vector<std::string>{"741 accept_tpl me"}) << "to the inviter's Haldrim id";
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_POST_STORY), 1u);
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_USER_INFO), 0u) << "the inviter is cached";
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{199});
    const std::vector<int> events = mHarness.gameEvents();
    const auto at199 = std::find(events.begin(), events.end(), 199);
    const auto at135 = std::find(events.begin(), events.end(), 135);
    EXPECT_LT(at199, at135) << "the owner hears first";
    auto inviter = mHarness.gameEvent(135)->data.asObjectOf<zelk::SocialUser>();
    ASSERT_TRUE(inviter);
    EXPECT_EQ(inviter->quorvexId, zelk::OptionalText("41"));
    EXPECT_EQ(mHarness.gameEvent(135)->requestId, -1);

    // The push's and the story's outcomes reach nobody: the push's reply comes straight to the
    // owner of its id.
    const size_t seen = mHarness.mSocial.mEvents.size();
    mHarness.sdk().engine().eventsSend(88, pushId, fnd::Value());
    mHarness.sdk().engine().eventsSendByCRManager(88, pushId, fnd::Value());
    mHarness.run(1.0);
    EXPECT_EQ(mHarness.mSocial.mEvents.size(), seen);
    EXPECT_FALSE(mHarness.gameSaw(45));
}

TEST_F(FriendRequestsTest, AnAcceptanceRefusedByTheServerEndsWith200AndNothingMore)
{
    mHarness.route("GET", OperationsHarness::K_CONFIRM, {OperationsHarness::xmlError(22005)});
    const int id = functions().acceptInvite("41", zelk::PushTemplate());
    ASSERT_TRUE(runUntilAnswered(id));
    mHarness.run(1.0);
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{200});
    EXPECT_FALSE(mHarness.gameSaw(135));
    EXPECT_EQ(mHarness.requestCount(), 1u);
}

TEST_F(FriendRequestsTest, ABlockedInviteeIsUnblockedAndInvitedOnceMore)
{
    mHarness.route("GET", OperationsHarness::K_INVITE,
                   {OperationsHarness::xmlError(22011), OperationsHarness::xmlOk()});
    mHarness.route("GET", OperationsHarness::K_UNBLOCK, {OperationsHarness::xmlOk()});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"51", "751", "Eve"}})});
    const int id = functions().inviteFriend("51", 1, zelk::PushTemplate());
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(134); }));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{100});
    EXPECT_EQ(mHarness.paths(),
              (std::vector<std::string>{OperationsHarness::K_INVITE, OperationsHarness::K_UNBLOCK,
                                        OperationsHarness::K_INVITE, OperationsHarness::K_USER_INFO}));
}

TEST_F(FriendRequestsTest, AnInvitationsPushGoesToTheInviteeAndItsReplyReachesNobody)
{
    mHarness.route("GET", OperationsHarness::K_INVITE, {OperationsHarness::xmlOk()});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"51", "751", "Eve"}})});
    std::vector<std::string> pushedTo;
    int pushId = -1;
    functions().links().sendPushNotification = [&](const std::string& haldrimId, const zelk::PushTemplate&) {
        pushedTo.push_back(haldrimId);
        pushId = mHarness.sdk().engine().controller().getNextRequestId();
        return pushId;
    };
    const int id = functions().inviteFriend("51", 1, zelk::PushTemplate{std::string("invite_tpl"), {}, {}});
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(134); }));
    EXPECT_EQ(pushedTo, std::vector<std::string>{"751"});
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{100});
    // A failed push answers straight to the owner of its id.
    const size_t seen = mHarness.mSocial.mEvents.size();
    mHarness.sdk().engine().eventsSend(89, pushId, fnd::Value("-1"));
    mHarness.run(1.0);
    EXPECT_EQ(mHarness.mSocial.mEvents.size(), seen) << "the game hears the invitation's events only";
}

TEST_F(FriendRequestsTest, ASecondRefusalAfterTheRetryEndsTheInvitationInsteadOfLooping)
{
    mHarness.route("GET", OperationsHarness::K_INVITE, {OperationsHarness::xmlError(22011)});
    mHarness.route("GET", OperationsHarness::K_UNBLOCK, {OperationsHarness::xmlOk()});
    const int id = functions().inviteFriend("51", 1, zelk::PushTemplate());
    ASSERT_TRUE(runUntilAnswered(id));
    mHarness.run(2.0);
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{101});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "errorCode"), "22011")
        << "the refusal itself";
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_UNBLOCK), 1u);
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_INVITE), 2u);
    EXPECT_FALSE(mHarness.gameSaw(134));
}

TEST_F(FriendRequestsTest, AFailedUnblockEndsTheInvitationWithTheUnblocksError)
{
    mHarness.route("GET", OperationsHarness::K_INVITE, {OperationsHarness::xmlError(22011)});
    mHarness.route("GET", OperationsHarness::K_UNBLOCK, {OperationsHarness::xmlError(22099)});
    const int id = functions().inviteFriend("51", 1, zelk::PushTemplate());
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{101});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "errorCode"), "22099");
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_INVITE), 1u);
}

TEST_F(FriendRequestsTest, RemovingAFriendNotInTheCacheSucceedsAnd136CarriesNoUser)
{
    mHarness.cache()->setCachedAllFriendsIds({"61"});
    mHarness.route("GET", "/friends/deleteFriend", {OperationsHarness::xmlOk()});
    const int id = functions().deleteFriend("61");
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(136); }));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{203});
    EXPECT_TRUE(mHarness.gameEvent(136)->data.isNull());
    EXPECT_FALSE(mHarness.cache()->getFriendIdList()) << "the friend list is read again next time";
}

TEST_F(FriendRequestsTest, AFriendOperationWithNobodySignedInIsRefusedWith21003)
{
    mHarness.service().logOut();
    const int id = functions().acceptInvite("41", zelk::PushTemplate());
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{200});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "errorCode"), "-21003");
}

} // namespace
