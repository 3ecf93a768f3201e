// The friend, profile and account operations over libcurl against the loopback test server
// standing in for the user, friends, avatar, content and location services: the friend list and
// its cache, cached invitations, accepting with a push label, the one retry of a blocked
// invitation, the privacy setting, and registration with its two first requests answered in
// either order. The run loop keeps a virtual clock; each step lets a little real time pass for
// the transfers (bounded).

#include <gtest/gtest.h>

#include <algorithm>

#include "OperationsFixture.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

constexpr const char* K_LOCATION = "/cipgl/api/core/getGeolocationFromRequest";
constexpr const char* K_REGISTER = "/user/api/core/registerUser";

class OperationsLoopbackTest : public testing::Test {
protected:
    zelk::SocialFunctions& functions() { return mHarness.functions(); }
    bool runUntilAnswered(int requestId)
    {
        return mHarness.runUntil([&] { return mHarness.answered(requestId); }, 60.0);
    }
    void reply(const std::string& method, const std::string& path, const std::string& body, int delayMs = 0)
    {
        mHarness.mpServer->routePath(method, path, {{200, {}, body, delayMs, false}});
    }

    OperationsHarness mHarness{true};
};

TEST_F(OperationsLoopbackTest, TheFriendListComesSortedAndAFreshOneAsksNoIdsAndNoCachedUsers)
{
    mHarness.route("GET", OperationsHarness::K_FRIEND_IDS, {OperationsHarness::friendIds({"11", "12"})});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"11", "711", "Bob"}, {"12", "712", "alice"}})});
    const int first = functions().getFriendList(false);
    ASSERT_TRUE(runUntilAnswered(first));
    EXPECT_EQ(mHarness.eventsOf(first), std::vector<int>{103});
    EXPECT_EQ(OperationsHarness::namesIn(mHarness.eventFor(first)->data, "friendsList"),
              (std::vector<std::string>{"alice", "Bob"}));

    const int second = functions().getFriendList(false);
    ASSERT_TRUE(runUntilAnswered(second));
    EXPECT_EQ(mHarness.eventsOf(second), std::vector<int>{103});
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_FRIEND_IDS), 1u);
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_USER_INFO), 1u);
}

TEST_F(OperationsLoopbackTest, CachedSentInvitationsAnswerOnTheNextTick)
{
    auto invite = std::make_shared<zelk::IdentitySentInvite>();
    mHarness.cache()->updateSentInvites(fnd::Value(fnd::Array{fnd::Value(fnd::ObjectRef(invite))}));
    const int id = functions().getPendingSentInvites();
    mHarness.loop().advance(0.16);
    ASSERT_TRUE(mHarness.answered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{169});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "resultCode"), "0");
    EXPECT_EQ(mHarness.requestCount(), 0u);
}

TEST_F(OperationsLoopbackTest, AcceptingWithAPushLabelPostsTheStoryThenTheOwnerHears199AndTheGame135)
{
    mHarness.route("GET", OperationsHarness::K_CONFIRM, {OperationsHarness::xmlOk()});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"41", "741", "Inviter"}})});
    mHarness.route("GET", "/avatar/user/9001/avatars", {OperationsHarness::userAvatars("9001", 5)});
    mHarness.route("POST", OperationsHarness::K_POST_STORY, {R"({"resultCode":0})"});
    std::vector<std::string> pushedTo;
    functions().links().sendPushNotification = [&](const std::string& haldrimId, const zelk::PushTemplate&) {
        pushedTo.push_back(haldrimId);
        return -1;
    };
    const int id = functions().acceptInvite("41", {std::string("tpl"), {}, {}});
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(135); }, 60.0));
    EXPECT_EQ(pushedTo, std::vector<std::string>{"741"}) << "pushed before the completion";
    // The story was started before the completion; its request goes out on the next ticks.
    ASSERT_TRUE(
        mHarness.runUntil([&] { return mHarness.countOf(OperationsHarness::K_POST_STORY) == 1; }, 60.0));
    mHarness.run(1.0);
    const std::string story = mHarness.bodyOf(OperationsHarness::K_POST_STORY);
    EXPECT_NE(story.find("pelmar_news_friendaccept"), std::string::npos) << story;
    EXPECT_NE(story.find("Inviter"), std::string::npos) << story;
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{199});
    const std::vector<int> events = mHarness.gameEvents();
    EXPECT_LT(std::find(events.begin(), events.end(), 199), std::find(events.begin(), events.end(), 135));
    EXPECT_FALSE(mHarness.gameSaw(45)) << "the story's outcome reaches nobody";
}

TEST_F(OperationsLoopbackTest, ABlockedInviteeIsUnblockedInvitedAgainAndASecondRefusalEndsIt)
{
    mHarness.route(
        "GET", OperationsHarness::K_INVITE,
        {OperationsHarness::xmlError(22011), OperationsHarness::xmlOk(), OperationsHarness::xmlError(22011)});
    mHarness.route("GET", OperationsHarness::K_UNBLOCK, {OperationsHarness::xmlOk()});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"51", "751", "Eve"}})});
    const int invited = functions().inviteFriend("51", 1, zelk::PushTemplate());
    ASSERT_TRUE(runUntilAnswered(invited));
    EXPECT_EQ(mHarness.eventsOf(invited), std::vector<int>{100});
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_UNBLOCK), 1u);

    // The server now refuses every invitation of this user: one unblock, one retry, then the refusal.
    const int refused = functions().inviteFriend("51", 1, zelk::PushTemplate());
    ASSERT_TRUE(runUntilAnswered(refused));
    EXPECT_EQ(mHarness.eventsOf(refused), std::vector<int>{101});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(refused)->data, "errorCode"), "22011");
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_UNBLOCK), 2u);
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_INVITE), 4u);
}

TEST_F(OperationsLoopbackTest, ThePrivacySettingEveryoneIsFour)
{
    mHarness.route("GET", "/friends/user/9001/visibility",
                   {R"(<?xml version="1.0"?><result>EVERYONE</result>)"});
    const int id = functions().getProfilePrivacy();
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{179});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "privacySetting"), "4");
}

// Registration from a signed-out start; the anonymous id or the location answers late.
class RegistrationLoopbackTest : public OperationsLoopbackTest, public testing::WithParamInterface<bool> { };

TEST_P(RegistrationLoopbackTest, TheIdAndTheCountryMayArriveInEitherOrder)
{
    const bool locationFirst = GetParam();
    mHarness.service().logOut();
    reply("GET", OperationsHarness::K_ANON, R"({"resultCode":0,"uid":"901"})", locationFirst ? 150 : 0);
    reply("GET", K_LOCATION, R"({"resultCode":0,"countryCode":"DE"})", locationFirst ? 0 : 150);
    reply("POST", K_REGISTER, R"({"resultCode":0,"encryptedToken":"ENC-REG","user":{"uid":"901"}})");
    reply("GET", OperationsHarness::K_AUTHENTICATE, OperationsHarness::signedIn("901", "ENC-REG-2"));
    reply("GET", OperationsHarness::K_AUTH_TOKEN, OperationsHarness::authToken("901", "AUTH-REG"));
    reply("GET", "/drm/api/core/setOwnedGame", R"({"resultCode":0})");
    const int id = functions().registerWexlaUser("newbie", "new@zelk.example", "pw-123456", "2000-01-02", "3",
                                                 "ok", true, false);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(129); }, 60.0));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{248});
    std::vector<int> order;
    for (int event : mHarness.gameEvents())
        if (event == 248 || event == 128 || event == 129)
            order.push_back(event);
    EXPECT_EQ(order, (std::vector<int>{248, 128, 129}));
    EXPECT_NE(mHarness.bodyOf(K_REGISTER).find("DE"), std::string::npos);
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("901"));
}

INSTANTIATE_TEST_SUITE_P(Orders, RegistrationLoopbackTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& order) {
                             return std::string(order.param ? "LocationFirst" : "IdFirst");
                         });

} // namespace
