// The social networks against the loopback test server over libcurl: Facebook friends matched to
// registered users, the contacts of a fixture feed, a challenge the server sees posted, user
// records held until the friend list is fresh, the friends' statistics on the friend list, and an
// accepted invitation's push and story.

#include <gtest/gtest.h>

#include <algorithm>

#include "NetworkFixture.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "FriendDiscovery.h"
#include "fnd/Conversions.h"
#include "fnd/Json.h"

namespace {

using zelkTest::NetworkHarness;

const char* K_FRIEND_ID_XML = R"(<?xml version="1.0"?><users><user><userId>11</userId></user></users>)";

class NetworkLoopbackTest : public ::testing::Test {
protected:
    NetworkLoopbackTest()
    {
        mHarness.mScript.rules = {{"offline_access from permissions", R"([{"offline_access":1}])"},
                                  {"publish_stream from permissions", R"([{"publish_stream":1}])"},
                                  {"FROM friend", R"([{"uid":"5","name":"Eve"},{"uid":"6","name":"Finn"}])"},
                                  {"uid = me()", R"([{"uid":"1001","name":"Ann"}])"}};
        mHarness.route("GET", NetworkHarness::K_FRIEND_IDS, {K_FRIEND_ID_XML});
    }

    NetworkHarness mHarness{true};
};

TEST_F(NetworkLoopbackTest, FacebookFriendsAreMatchedThroughTheServices)
{
    mHarness.signIn();
    mHarness.sdk().userInfo().m_FacebookAppId = "fb123";
    mHarness.functions().fbLogin(std::nullopt);
    ASSERT_TRUE(mHarness.waitForEvent(67));
    mHarness.route("POST", NetworkHarness::K_SEARCH_BY_FACEBOOK,
                   {R"({"resultCode":0,"bulkPersonas":[{"userId":"11","facebookId":"5"}]})"});
    mHarness.route("POST", NetworkHarness::K_USER_INFO,
                   {R"({"resultCode":0,"userInfo":[{"quorvexId":"11","uid":"600","displayName":"Eve"}]})"});
    mHarness.functions().getFacebookFriends();
    ASSERT_TRUE(mHarness.waitForEvent(78));
    const fnd::Array& friends = *(*mHarness.gameEvent(78)->data.asDictionary())["friendsList"].asArray();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].asObjectOf<zelk::FacebookUser>()->socialUser->vymobileUserId, "600");
    EXPECT_EQ(friends[1].asObjectOf<zelk::FacebookUser>()->socialUser, nullptr);
    const std::vector<std::string> paths = mHarness.paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), NetworkHarness::K_SEARCH_BY_FACEBOOK), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), NetworkHarness::K_USER_INFO), paths.end());
}

TEST_F(NetworkLoopbackTest, ContactsOfAFixtureFeedAreMatchedByAddress)
{
    mHarness.signIn();
    mHarness.mpContacts->mPages = {{{"Ann", {{"ann@x.example", false}}, {}, std::nullopt}},
                                   {{"Cy", {{"cy@x.example", true}}, {}, std::nullopt}}};
    mHarness.route(
        "POST", NetworkHarness::K_SEARCH_BY_EMAILS,
        {R"({"resultCode":0,"bulkEmailSearchResults":[{"userId":"12","emailAddress":"cy@x.example"}]})"});
    mHarness.functions().getGoogleContacts("ann@x.example", "opaque-token");
    ASSERT_TRUE(mHarness.waitForEvent(231));
    const fnd::Array& contacts = *(*mHarness.gameEvent(231)->data.asDictionary())["contactsList"].asArray();
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[1].asObjectOf<zelk::GoogleUser>()->socialUser->quorvexId, "12");
    for (const auto& seen : mHarness.seen())
        EXPECT_EQ(seen.body.find("opaque-token"), std::string::npos);
}

TEST_F(NetworkLoopbackTest, TheServerSeesTheChallengePosted)
{
    mHarness.signIn();
    mHarness.route("POST", NetworkHarness::K_POST_STORY, {R"({"resultCode":0})"});
    mHarness.route("POST", NetworkHarness::K_SEND_PUSH, {R"({"resultCode":0})"});
    mHarness.stack().push().sendChallenge("601", std::nullopt, std::string("tpl"), std::nullopt,
                                          fnd::Dictionary{{"a key", "x"}});
    ASSERT_TRUE(mHarness.waitForEvent(97));
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.seenAt(NetworkHarness::K_SEND_PUSH).has_value(); }));
    const fnd::Dictionary story =
        *fnd::parseJson(mHarness.seenAt(NetworkHarness::K_POST_STORY)->body)->asDictionary();
    EXPECT_EQ(fnd::stringValue(story["category"]), "pelmar_challenge");
    EXPECT_NE(mHarness.seenAt(NetworkHarness::K_SEND_PUSH)->body.find("custom_a%20key"), std::string::npos);
}

TEST_F(NetworkLoopbackTest, ARegistrationReachesTheServerWithTheTokenStripped)
{
    mHarness.route("GET", NetworkHarness::K_STORE_PUSH_TOKEN, {R"({"resultCode":0})"});
    mHarness.stack().push().registerDeviceToken(fnd::Bytes{0xde, 0xad, 0xbe, 0xef, 0x01, 0x02, 0x03, 0x04});
    ASSERT_TRUE(mHarness.waitForEvent(4));
    EXPECT_NE(mHarness.seenAt(NetworkHarness::K_STORE_PUSH_TOKEN)->query.find("&token=deadbeef01020304&"),
              std::string::npos);
}

TEST_F(NetworkLoopbackTest, UserRecordsAskedWhileTheFriendListIsStaleWaitForItInArrivalOrder)
{
    mHarness.signIn();
    mHarness.route("POST", NetworkHarness::K_USER_INFO,
                   {R"({"resultCode":0,"userInfo":[{"quorvexId":"11","uid":"600","displayName":"Eve"}]})"});
    const int first = mHarness.functions().getUserInfo({"11"}, std::nullopt);
    const int second = mHarness.functions().getUserInfo({"11"}, std::nullopt);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameEvents().size() >= 2; }));
    EXPECT_EQ(mHarness.gameEvents(), (std::vector<int>{166, 166}));
    EXPECT_EQ(mHarness.mSocial.mEvents[0].requestId, first);
    EXPECT_EQ(mHarness.mSocial.mEvents[1].requestId, second);
    const std::vector<std::string> paths = mHarness.paths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), NetworkHarness::K_FRIEND_IDS) << "both waited for the friend ids";
    const auto user = (*mHarness.mSocial.mEvents[0].data.asDictionary())["userInfo"]
                          .asArray()
                          ->front()
                          .asObjectOf<zelk::SocialUser>();
    EXPECT_EQ(user->is_friend, zelk::K_FLAG_YES) << "marked against the fresh friend list";
    ASSERT_NE(mHarness.stack().dependents(), nullptr);
    EXPECT_EQ(mHarness.stack().dependents()->pendingCount(), 0u);
}

TEST_F(NetworkLoopbackTest, TheFriendsStatisticsStartFromTheFriendList)
{
    mHarness.signIn();
    mHarness.sdk().userInfo().m_BriselGameCode = "game1";
    mHarness.route("POST", NetworkHarness::K_USER_INFO,
                   {R"({"resultCode":0,"userInfo":[{"quorvexId":"11","uid":"601","displayName":"Eve"}]})"});
    mHarness.route("POST", "/br/userlist", {"<r></r>"});
    zelk::Engine& engine = mHarness.sdk().engine();
    auto operation = std::make_shared<zelk::CRSocialInfoGetFriendInfo>(mHarness.functions(), mHarness.hub());
    operation->initOriginalRequestId(engine.controller().getNextRequestId(), -1, 102);
    engine.chainedRequests().addChainedRequest(std::move(operation));
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.seenAt("/br/userlist").has_value(); }));
    const std::vector<std::string> paths = mHarness.paths();
    const auto friendIds = std::find(paths.begin(), paths.end(), NetworkHarness::K_FRIEND_IDS);
    const auto userInfo = std::find(paths.begin(), paths.end(), NetworkHarness::K_USER_INFO);
    EXPECT_LT(friendIds, userInfo) << "the friend ids, then their users";
    EXPECT_LT(userInfo, std::find(paths.begin(), paths.end(), "/br/userlist"));
    EXPECT_NE(mHarness.seenAt("/br/userlist")->body.find("applicationUserIds=601"), std::string::npos)
        << mHarness.seenAt("/br/userlist")->body;
    EXPECT_FALSE(mHarness.gameSaw(102));
}

TEST_F(NetworkLoopbackTest, AnAcceptedInvitationPushesAndPostsThenTheOwnerHears199AndTheGame135)
{
    mHarness.signIn();
    mHarness.route("GET", "/friends/confirmInvitation", {R"(<?xml version="1.0"?><result/>)"});
    mHarness.route(
        "POST", NetworkHarness::K_USER_INFO,
        {R"({"resultCode":0,"userInfo":[{"quorvexId":"41","uid":"741","displayName":"Inviter"}]})"});
    mHarness.route("GET", "/avatar/user/9001/avatars",
                   {R"(<?xml version="1.0"?><users><user><userId>9001</userId><avatar><avatarId>5</avatarId>)"
                    R"(<link>s;m;l</link></avatar></user></users>)"});
    mHarness.route("POST", NetworkHarness::K_POST_STORY, {R"({"resultCode":0})"});
    mHarness.route("POST", NetworkHarness::K_SEND_PUSH, {R"({"resultCode":0})"});
    const int id = mHarness.functions().acceptInvite("41", {std::string("accept_tpl"), {}, {}});
    ASSERT_TRUE(mHarness.waitForEvent(135, 60.0));
    ASSERT_TRUE(mHarness.runUntil([&] {
        return mHarness.seenAt(NetworkHarness::K_SEND_PUSH).has_value() &&
               mHarness.seenAt(NetworkHarness::K_POST_STORY).has_value();
    }));
    // Let the push's and the story's replies arrive.
    mHarness.run(1.0);
    const fnd::Dictionary push =
        *fnd::parseJson(mHarness.seenAt(NetworkHarness::K_SEND_PUSH)->body)->asDictionary();
    EXPECT_EQ(fnd::stringValue(push["targetUserId"]), "741");
    EXPECT_EQ(fnd::stringValue(push["templateCode"]), "accept_tpl");
    EXPECT_NE(mHarness.seenAt(NetworkHarness::K_POST_STORY)->body.find("pelmar_news_friendaccept"),
              std::string::npos);
    // The game hears the operation's own events only: 199 under its id, then 135.
    std::vector<int> ownerEvents;
    for (const auto& e : mHarness.mSocial.mEvents)
        if (e.requestId == id)
            ownerEvents.push_back(e.event);
    EXPECT_EQ(ownerEvents, std::vector<int>{199});
    EXPECT_EQ(mHarness.gameEvents(), (std::vector<int>{199, 135}));
}

} // namespace
