// The hub with the scripted Facebook client and the fixture contacts feed, over the core and the
// social service on the in-memory servers: login, Facebook friends and contacts matched to
// registered users, replies held until the friend list is fresh, the leaderboard's users, the
// session key's renewal on the virtual clock, and what the hub keeps of credentials.

#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "fnd/Conversions.h"
#include "zelkengine/CoreController.h"
#include "FriendDiscovery.h"

namespace {

using zelkTest::NetworkHarness;

// The user's own record, which is where the 1001 expected as the Facebook id after a login comes
// from.
const char* K_OWN_RECORD = R"([{"uid":"1001","name":"Ann Bee","first_name":"Ann","sex":"female"}])";
// Friend 5 has a registered user in the replies below and friend 6 has none, so one list covers
// both cases. Finn also lacks a first name.
const char* K_FRIENDS = R"([{"uid":"5","name":"Eve","first_name":"Eve"},{"uid":"6","name":"Finn"}])";
// Links Facebook friend 5 to registered user 11, and says nothing of friend 6.
const char* K_PERSONAS = R"({"resultCode":0,"bulkPersonas":[{"userId":"11","facebookId":"5"}]})";
// Continues the chain from user 11 to uid 600, the id expected in vymobileUserId.
const char* K_USER_INFO =
    R"({"resultCode":0,"userInfo":[{"quorvexId":"11","uid":"600","username":"eve","displayName":"Eve"}]})";
// The friend ids come as XML, unlike the JSON replies above. User 11 is on the list and so counts
// as a friend.
const char* K_FRIEND_ID_XML = R"(<?xml version="1.0"?><users><user><userId>11</userId></user></users>)";

class SocialNetworkHubTest : public ::testing::Test {
protected:
    SocialNetworkHubTest()
    {
        // Each rule pairs a piece of query text with its scripted reply. Both permissions are
        // answered as granted, then come the friends and the user's own record.
        mHarness.mScript.rules = {{"offline_access from permissions", R"([{"offline_access":1}])"},
                                  {"publish_stream from permissions", R"([{"publish_stream":1}])"},
                                  {"FROM friend", K_FRIENDS},
                                  {"uid = me()", K_OWN_RECORD}};
    }

    // Signs the service in and the hub into Facebook (application id known).
    void facebookLogin()
    {
        mHarness.signIn();
        // Setting the application id by hand spares the login its wait for the director, which has
        // a test of its own.
        mHarness.sdk().userInfo().m_FacebookAppId = "fb123";
        mHarness.functions().fbLogin(std::nullopt);
        // ASSERT_TRUE can only be used in a function returning void, so the helper cannot hand
        // back the event; tests look it up themselves.
        ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FACEBOOK_LOGGED_IN));
    }
    // Data that is no dictionary, or has no friendsList, gives an empty vector, so a test's size
    // check fails before any friend is touched.
    std::vector<std::shared_ptr<zelk::FacebookUser>> facebookFriends(const fnd::Value& data)
    {
        std::vector<std::shared_ptr<zelk::FacebookUser>> out;
        const fnd::Dictionary* d = data.asDictionary();
        if (const fnd::Array* list = d ? (*d)["friendsList"].asArray() : nullptr)
            for (const fnd::Value& item : *list)
                out.push_back(item.asObjectOf<zelk::FacebookUser>());
        return out;
    }

    NetworkHarness mHarness;
};

TEST_F(SocialNetworkHubTest, FacebookLoginWaitsForTheDirectorThenLogsIn)
{
    // The director's reply is the only source of "fb123" here: neither the test nor the fixture
    // sets an application id, so the login has to wait for this answer.
    mHarness.route("GET", "/director/api/iphone/getDirectionByBundle",
                   {R"({"resultCode":0,"hwId":77,"sellId":123,"productId":45,"facebookAppId":"fb123"})"});
    const int requestId = mHarness.functions().fbLogin(std::nullopt);
    EXPECT_FALSE(mHarness.hub().hasFacebookAgent()) << "no application id yet";
    // Checked before the loop runs: the call has returned its request id, but the login is only
    // marked as waiting.
    EXPECT_TRUE(mHarness.sdk().engine().identity().waitingForLogin);
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FACEBOOK_LOGGED_IN));
    // One entry means that the client was created once, and only after the id was known.
    EXPECT_EQ(mHarness.mAppIds, std::vector<std::string>{"fb123"});
    const zelkTest::GameEvent& loggedIn = *mHarness.gameEvent(zelk::K_EVENT_FACEBOOK_LOGGED_IN);
    EXPECT_EQ(loggedIn.requestId, requestId);
    const fnd::Dictionary& data = *loggedIn.data.asDictionary();
    EXPECT_EQ(fnd::stringValue((*data["userInfo"].asDictionary())["uid"]), "1001");
    EXPECT_EQ(data["facebookUser"].asObjectOf<zelk::FacebookUser>()->facebookId, "1001");
    EXPECT_EQ(mHarness.hub().fbuid(), std::optional<std::string>("1001"));
    EXPECT_TRUE(mHarness.hub().isConnected());
    // The id is also remembered as the previous Facebook user, apart from the current one that
    // fbuid() gives.
    EXPECT_EQ(mHarness.hub().loadPrevFBUid(), std::optional<std::string>("1001"));
    // The scripted token must not reach any log line. The line is printed on failure to show where
    // it leaked.
    for (const std::string& line : mHarness.logLines())
        EXPECT_EQ(line.find(mHarness.mScript.token), std::string::npos) << line;
}

TEST_F(SocialNetworkHubTest, AFacebookLogoutForgetsTheUserAndItsFriends)
{
    facebookLogin();
    // Stores a list that is empty but present. Only then does the missing value after the logout
    // prove that the list was cleared, since an empty list and no list are different states.
    mHarness.hub().setFbFriendsArray(fnd::Array{});
    const int requestId = mHarness.functions().fbLogout();
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FACEBOOK_LOGGED_OUT, 2.0));
    EXPECT_EQ(mHarness.gameEvent(zelk::K_EVENT_FACEBOOK_LOGGED_OUT)->requestId, requestId);
    EXPECT_FALSE(mHarness.hub().hasFacebookUser());
    EXPECT_FALSE(mHarness.hub().fbuid().has_value());
    EXPECT_FALSE(mHarness.hub().fbFriendsArray().has_value());
    EXPECT_FALSE(mHarness.hub().isConnected());
}

TEST_F(SocialNetworkHubTest, WithoutAClientTheLoginFails)
{
    // Makes the fixture's factory return null, while the application id is known, so the missing
    // client is the one thing that can fail the login.
    mHarness.mbNoClient = true;
    mHarness.sdk().userInfo().m_FacebookAppId = "fb123";
    const int requestId = mHarness.functions().fbLogin(std::nullopt);
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FACEBOOK_LOGIN_FAILED, 2.0));
    const zelkTest::GameEvent& failed = *mHarness.gameEvent(zelk::K_EVENT_FACEBOOK_LOGIN_FAILED);
    EXPECT_EQ(failed.requestId, requestId);
    // The code is compared as text through stringValue, so the check does not depend on whether it
    // is stored as a number or a string.
    EXPECT_EQ(fnd::stringValue((*failed.data.asDictionary())["errorCode"]), "-1003");
    EXPECT_EQ(fnd::stringValue((*failed.data.asDictionary())["errorType"]), "Facebook Connection Error");
}

TEST_F(SocialNetworkHubTest, ALoginFailureDuringASessionRenewalSendsNoEvent)
{
    mHarness.mScript.login = zelkTest::FakeSocialScript::Outcome::Fail;
    mHarness.sdk().userInfo().m_FacebookAppId = "fb123";
    // Asking for a token puts the hub into renewal. A login that fails in that state stays silent,
    // whereas the failure in the test before was reported.
    mHarness.hub().getToken();
    // Without this condition the missing event would say nothing about renewals, so the test stops
    // here if it does not hold.
    ASSERT_TRUE(mHarness.hub().isRenewingToken());
    mHarness.functions().fbLogin(std::nullopt);
    // Runs the whole second, to give a wrongly sent event time to arrive.
    mHarness.runUntil([] { return false; }, 1.0);
    EXPECT_EQ(mHarness.gameEvent(zelk::K_EVENT_FACEBOOK_LOGIN_FAILED), nullptr);
}

TEST_F(SocialNetworkHubTest, FacebookFriendsAreMatchedToRegisteredUsers)
{
    facebookLogin();
    // The three replies form a chain: Facebook ids to registered users, those to their records,
    // and the friend ids that the records wait for.
    mHarness.route("POST", NetworkHarness::K_SEARCH_BY_FACEBOOK, {K_PERSONAS});
    mHarness.route("POST", NetworkHarness::K_USER_INFO, {K_USER_INFO});
    mHarness.route("GET", NetworkHarness::K_FRIEND_IDS, {K_FRIEND_ID_XML});
    // The sign-in and the login made requests of their own; counting from here leaves them out.
    const size_t before = mHarness.seen().size();
    const int requestId = mHarness.functions().getFacebookFriends();
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FACEBOOK_FRIENDS));

    const std::vector<std::string> paths = mHarness.paths();
    std::vector<std::string> asked(paths.begin() + before, paths.end());
    // The request that maps the Facebook user may fall into this window as well. It is no part of
    // the friends chain, so it is dropped before the order is compared.
    std::erase_if(asked, [](const std::string& p) { return p.find("mapFacebookUser") != std::string::npos; });
    EXPECT_EQ(asked, (std::vector<std::string>{NetworkHarness::K_SEARCH_BY_FACEBOOK,
                                               NetworkHarness::K_USER_INFO, NetworkHarness::K_FRIEND_IDS}))
        << "the user records wait for the friend list";
    // The quotes belong to the search text: they match the whole id 5 sent as a JSON string and
    // not a digit inside another number.
    EXPECT_NE(mHarness.seenAt(NetworkHarness::K_SEARCH_BY_FACEBOOK)->body.find("\"5\""), std::string::npos);

    const zelkTest::GameEvent& event = *mHarness.gameEvent(zelk::K_EVENT_FACEBOOK_FRIENDS);
    EXPECT_EQ(event.requestId, requestId);
    const auto friends = facebookFriends(event.data);
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->facebookId, "5");
    // Stops the test before the lines below would follow a null pointer.
    ASSERT_NE(friends[0]->socialUser, nullptr);
    // One friend is joined from several replies: 5 from Facebook, 11 from the search and 600 from
    // the user records.
    EXPECT_EQ(friends[0]->socialUser->quorvexId, "11");
    EXPECT_EQ(friends[0]->socialUser->facebookId, "5");
    EXPECT_EQ(friends[0]->socialUser->vymobileUserId, "600");
    EXPECT_EQ(friends[1]->facebookId, "6") << "a friend without a registered user is still listed";
    EXPECT_EQ(friends[1]->socialUser, nullptr);
    EXPECT_EQ(mHarness.hub().fbFriendsArray()->size(), 2u);

    // While the list is fresh a second call answers from it, asking nothing.
    const size_t asked2 = mHarness.seen().size();
    const int again = mHarness.functions().getFacebookFriends();
    // The first call's event is still in the list, so the second answer is recognised by its
    // request id and not by its event.
    ASSERT_TRUE(mHarness.runUntil([&] {
        for (const auto& e : mHarness.mSocial.mEvents)
            if (e.requestId == again)
                return true;
        return false;
    }));
    EXPECT_EQ(mHarness.seen().size(), asked2);
    EXPECT_TRUE(mHarness.mpClient->queries().back().find("FROM friend") != std::string::npos);
}

TEST_F(SocialNetworkHubTest, ANetworkFailureOfTheSearchEndsTheFriendsWithTheirErrorEvent)
{
    facebookLogin();
    // The search's path answers nothing usable: the transfer fails and the search gives 36.
    mHarness.functions().getFacebookFriends();
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FACEBOOK_FRIENDS_FAILED));
    EXPECT_EQ(mHarness.gameEvent(zelk::K_EVENT_FACEBOOK_FRIENDS), nullptr);
    // A failed search leaves no list behind, not even the Facebook friends already received, so a
    // partial result cannot pass for a fresh one.
    EXPECT_FALSE(mHarness.hub().fbFriendsArray().has_value());
    const std::vector<std::string> paths = mHarness.paths();
    // The chain stops at the failed search: no user records are asked for.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), NetworkHarness::K_USER_INFO), 0);
}

TEST_F(SocialNetworkHubTest, FriendsBeforeTheModuleStartsArriveAtOnce)
{
    // There is no signIn() here on purpose: the Facebook login works while the social service has
    // not been started, which is the state under test.
    mHarness.sdk().userInfo().m_FacebookAppId = "fb123";
    mHarness.functions().fbLogin(std::nullopt);
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FACEBOOK_LOGGED_IN));
    ASSERT_FALSE(mHarness.service().isStarted());
    // The friends are handed to the hub directly, without a call that would give out a request id,
    // so the id is set by hand and must come back in the event.
    mHarness.hub().setRequestId(99);
    mHarness.hub().getFriendsFinished(
        fnd::Array{fnd::Value(fnd::Dictionary{{"uid", "5"}}), fnd::Value(fnd::Dictionary{{"uid", "6"}})});
    // The loop is not run between the call and this lookup, so the event has to be sent from
    // within getFriendsFinished itself.
    const zelkTest::GameEvent* event = mHarness.gameEvent(zelk::K_EVENT_FACEBOOK_FRIENDS);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->requestId, 99);
    EXPECT_EQ(facebookFriends(event->data).size(), 2u);
    EXPECT_TRUE(mHarness.seen().empty() || mHarness.paths().back() != NetworkHarness::K_SEARCH_BY_FACEBOOK);
}

TEST_F(SocialNetworkHubTest, ContactsArriveAsOneListWithTheirRegisteredUsers)
{
    mHarness.signIn();
    using Entry = zelk::ContactsFeedEntry;
    // The flag beside each address says whether it is primary. Ann has two and neither is, Bob has
    // no address, and the second of Cy's is primary, which covers the three ways an address is
    // chosen.
    Entry ann{"Ann", {{"ann@x.example", false}, {"ann2@x.example", false}}, {{"555", false}}, "female"};
    Entry bob{"Bob", {}, {}, std::string("male")};
    Entry cy{"Cy", {{"old@x.example", false}, {"cy@x.example", true}}, {}, std::string("other")};
    // The feed is split into two pages to show that the contacts are joined before the event goes
    // out.
    mHarness.mpContacts->mPages = {{ann, bob}, {cy}};
    // The search knows only Cy, so of the three contacts one gets a registered user and the others
    // stay without.
    mHarness.route(
        "POST", NetworkHarness::K_SEARCH_BY_EMAILS,
        {R"({"resultCode":0,"bulkEmailSearchResults":[{"userId":"12","emailAddress":"cy@x.example",)"
         R"("displayName":"Cy"}]})"});
    mHarness.route("GET", NetworkHarness::K_FRIEND_IDS, {K_FRIEND_ID_XML});
    const int requestId = mHarness.functions().getGoogleContacts("ann@x.example", "opaque-feed-token-9");
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_CONTACTS));

    const zelkTest::GameEvent& event = *mHarness.gameEvent(zelk::K_EVENT_CONTACTS);
    EXPECT_EQ(event.requestId, requestId);
    std::vector<std::shared_ptr<zelk::GoogleUser>> contacts;
    for (const fnd::Value& item : *(*event.data.asDictionary())["contactsList"].asArray())
        contacts.push_back(item.asObjectOf<zelk::GoogleUser>());
    ASSERT_EQ(contacts.size(), 3u) << "both pages arrive as one list";
    EXPECT_EQ(contacts[0]->email, "ann@x.example") << "the first address when none is primary";
    EXPECT_EQ(contacts[0]->mobileNumber, "555");
    // Across the three contacts "female" gives 1, "male" 0 and "other" 2.
    EXPECT_EQ(contacts[0]->gender, 1);
    EXPECT_FALSE(contacts[1]->email.has_value()) << "a contact without an address is still listed";
    EXPECT_EQ(contacts[1]->gender, 0);
    EXPECT_EQ(contacts[2]->email, "cy@x.example") << "the primary address";
    EXPECT_EQ(contacts[2]->gender, 2);
    ASSERT_NE(contacts[2]->socialUser, nullptr);
    EXPECT_EQ(contacts[2]->socialUser->quorvexId, "12");
    EXPECT_EQ(contacts[0]->socialUser, nullptr);

    const std::string body = mHarness.seenAt(NetworkHarness::K_SEARCH_BY_EMAILS)->body;
    EXPECT_NE(body.find("ann@x.example"), std::string::npos);
    EXPECT_NE(body.find("cy@x.example"), std::string::npos);
    // Only the chosen address of each contact is searched for, so Cy's address that is not primary
    // never leaves the device.
    EXPECT_EQ(body.find("old@x.example"), std::string::npos);

    // The feed took the token for the one call, the service's settings were set once, and
    // nothing holds or logs the token afterwards.
    EXPECT_EQ(mHarness.mpContacts->mTokens, std::vector<std::string>{"opaque-feed-token-9"});
    EXPECT_TRUE(mHarness.mpContacts->mHeldToken.empty());
    EXPECT_TRUE(mHarness.mpContacts->mSettings.followNextLinks);
    EXPECT_EQ(mHarness.mpContacts->mQueries[0].maxResults, 2000);
    EXPECT_FALSE(mHarness.logMentions("opaque-feed-token-9"));
    // find gives npos when the text is absent. The sum of two npos values wraps in unsigned
    // arithmetic exactly as 2 * npos does, so equality means the token is in neither the query nor
    // the body.
    for (const auto& s : mHarness.seen())
        EXPECT_EQ(s.query.find("opaque-feed-token-9") + s.body.find("opaque-feed-token-9"),
                  2 * std::string::npos);
}

TEST_F(SocialNetworkHubTest, ContactsWithoutATokenOrWithAFailedFeedEndWithTheirErrorEvent)
{
    // An empty token ends in the error event with code -1008, and the caller is not left waiting.
    mHarness.functions().getGoogleContacts("ann@x.example", "");
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_CONTACTS_FAILED, 1.0));
    EXPECT_EQ(fnd::stringValue(
                  (*mHarness.gameEvent(zelk::K_EVENT_CONTACTS_FAILED)->data.asDictionary())["errorCode"]),
              "-1008");
    // Cleared so that the failure recorded above cannot satisfy the second wait.
    mHarness.mSocial.mEvents.clear();
    // This time a token is given and the feed itself fails; the caller sees the same event.
    mHarness.mpContacts->mbFail = true;
    mHarness.functions().getGoogleContacts("ann@x.example", "t");
    EXPECT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_CONTACTS_FAILED, 1.0));
}

TEST_F(SocialNetworkHubTest, RepliesWaitingForTheFriendListReplayInArrivalOrder)
{
    mHarness.signIn();
    mHarness.route("POST", NetworkHarness::K_USER_INFO, {K_USER_INFO});
    mHarness.route("GET", NetworkHarness::K_FRIEND_IDS, {K_FRIEND_ID_XML});
    // Both calls ask for the same user before any reply is in, so only the request ids can tell
    // their answers apart.
    const int first = mHarness.functions().getUserInfo({"11"}, std::nullopt);
    const int second = mHarness.functions().getUserInfo({"11"}, std::nullopt);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameEvents().size() >= 2; }));
    // 166 is the event these user records arrive with; the failing case in the next test gives 165
    // instead.
    EXPECT_EQ(mHarness.gameEvents(), (std::vector<int>{166, 166}));
    // The held replies are released first in, first out: the earlier request is answered first.
    EXPECT_EQ(mHarness.mSocial.mEvents[0].requestId, first);
    EXPECT_EQ(mHarness.mSocial.mEvents[1].requestId, second);
    const std::vector<std::string> paths = mHarness.paths();
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths.back(), NetworkHarness::K_FRIEND_IDS) << "both waited for the friend ids";
    const auto user = (*mHarness.mSocial.mEvents[0].data.asDictionary())["userInfo"]
                          .asArray()
                          ->front()
                          .asObjectOf<zelk::SocialUser>();
    // User 11 is in the friend id reply. The flag can only be right because the record was held
    // until that list had arrived.
    EXPECT_EQ(user->is_friend, zelk::K_FLAG_YES) << "marked against the fresh friend list";
    ASSERT_NE(mHarness.stack().dependents(), nullptr);
    // Nothing may stay in the queue after the replay, or a reply could be delivered again later.
    EXPECT_EQ(mHarness.stack().dependents()->pendingCount(), 0u);
}

TEST_F(SocialNetworkHubTest, AFailedFriendListReleasesTheHeldRepliesAsErrors)
{
    mHarness.signIn();
    mHarness.route("POST", NetworkHarness::K_USER_INFO, {K_USER_INFO});
    // Only the friend list fails here; the user records themselves are answered with resultCode 0.
    mHarness.route("GET", NetworkHarness::K_FRIEND_IDS, {R"(<?xml version="1.0"?><error code="22011"/>)"});
    const int id = mHarness.functions().getUserInfo({"11"}, std::nullopt);
    ASSERT_TRUE(mHarness.runUntil([&] { return !mHarness.gameEvents().empty(); }));
    // The good reply is turned into an error, since its friend flags could not be filled in, and
    // it still carries the caller's request id.
    EXPECT_EQ(mHarness.gameEvents(), std::vector<int>{165});
    EXPECT_EQ(mHarness.mSocial.mEvents[0].requestId, id);
}

TEST_F(SocialNetworkHubTest, TheLeaderboardsUsersArriveSortedByRank)
{
    mHarness.signIn();
    mHarness.sdk().userInfo().m_BriselGameCode = "game1";
    mHarness.sdk().requests().socialId().currentStatType = "LAPS";
    // The board's own ids are 71 to 73. The next reply ties 71 to uid 600 and 72 to 601, and
    // leaves 73 without a user.
    mHarness.route("GET", "/br/stats",
                   {"<r><Stat><userId>71</userId><value>300</value><rank>2</rank></Stat>"
                    "<Stat><userId>72</userId><value>5000000000</value><rank>1</rank></Stat>"
                    "<Stat><userId>73</userId><value>100</value><rank>3</rank></Stat></r>"});
    mHarness.route("POST", "/br/userlist",
                   {"<r><User><briselUserId>71</briselUserId><applicationUserId>600</applicationUserId>"
                    "<application>haldrim</application></User>"
                    "<User><briselUserId>72</briselUserId><applicationUserId>601</applicationUserId>"
                    "<application>haldrim</application></User></r>"});
    // User 602 has a record here but no row on the board, so it must be missing from the result.
    mHarness.route("POST", NetworkHarness::K_USER_INFO,
                   {R"({"resultCode":0,"userInfo":[{"quorvexId":"11","uid":"600","displayName":"Eve"},)"
                    R"({"quorvexId":"12","uid":"601","displayName":"Finn"},)"
                    R"({"quorvexId":"13","uid":"602","displayName":"Gus"}]})"});
    mHarness.route("GET", NetworkHarness::K_FRIEND_IDS, {K_FRIEND_ID_XML});
    zelk::CoreController& controller = mHarness.sdk().engine().controller();
    const int requestId = controller.getNextRequestId();
    // The state is queued straight on the controller with a request id drawn from it, and the
    // event must return that same id.
    controller.addState(zelk::K_STATE_BR_GET_LEADERBOARD, requestId);
    ASSERT_TRUE(mHarness.waitForEvent(zelk::K_EVENT_FRIENDS_LEADERBOARD));

    std::vector<std::string> paths = mHarness.paths();
    // The friend id request is taken out, so the comparison fixes the order of the other three
    // only: scores, then the users behind them, then their records.
    std::erase_if(paths, [](const std::string& p) { return p == NetworkHarness::K_FRIEND_IDS; });
    EXPECT_EQ(paths, (std::vector<std::string>{"/br/stats", "/br/userlist", NetworkHarness::K_USER_INFO}));
    const zelkTest::GameEvent& event = *mHarness.gameEvent(zelk::K_EVENT_FRIENDS_LEADERBOARD);
    EXPECT_EQ(event.requestId, requestId);
    std::vector<std::string> order;
    for (const fnd::Value& item : *(*event.data.asDictionary())["leaderkey"].asArray()) {
        const auto user = item.asObjectOf<zelk::SocialUser>();
        // Each user is written as uid@rank:board id. The rows came with rank 2 before rank 1, so
        // "601@1:72" standing first shows that the list was sorted.
        order.push_back(user->vymobileUserId.value_or("") + "@" + std::to_string(user->rank) + ":" +
                        user->briselUserId.value_or(""));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"601@1:72", "600@2:71"}))
        << "a user not on the board is left out";
    const fnd::Array& ranked = *(*event.data.asDictionary())["leaderkey"].asArray();
    EXPECT_EQ(ranked[0].asObjectOf<zelk::SocialUser>()->score, 2147483647) << "held at the limit";
    EXPECT_EQ(ranked[1].asObjectOf<zelk::SocialUser>()->score, 300);
    // Once the event is out the controller must not still be waiting for a response.
    EXPECT_FALSE(controller.responseInPending());
}

TEST_F(SocialNetworkHubTest, TheSessionKeyIsRenewedAMinuteBeforeItExpires)
{
    // A key valid for more than a minute is renewed 60 seconds early: 61 gives 1 and 3600 gives
    // 3540. At 60 or less there is no minute to take off, so the full time is used and 30 stays
    // 30.
    struct Case {
        int validFor;
        double renewedAfter;
    } cases[] = {{30, 30.0}, {60, 60.0}, {61, 1.0}, {3600, 3540.0}};
    for (const Case& c : cases) {
        // A new harness for each case starts with its own clock and timer, so no renewal carries
        // over from the case before.
        NetworkHarness harness;
        harness.signIn();
        auto user = std::make_shared<zelk::SocialUser>();
        // These three calls make up a connected session: the login of user 500, the id 77 that
        // belongs to it, and the session key. The condition below confirms it before the timer is
        // set.
        harness.hub().didLoginToSocialNetwork("500", "auth-secret-tok", user);
        harness.hub().didReceiveGetUserIndirect("77", "500");
        harness.hub().setBrSessionKey("session-secret");
        ASSERT_TRUE(harness.hub().isSocialNetworkConnected());
        harness.hub().resetRenewTokenTimer(c.validFor);
        // The two steps close in on the moment of renewal: nothing may have started 0.01 seconds
        // before it, and it must have started 0.01 seconds after.
        harness.loop().advance(c.renewedAfter - 0.01);
        EXPECT_FALSE(harness.hub().isRenewingToken()) << c.validFor;
        harness.loop().advance(0.02);
        EXPECT_TRUE(harness.hub().isRenewingToken()) << c.validFor;
        // The flag only says that a renewal began; this waits for the request itself, whose path
        // holds the id 77 set above.
        ASSERT_TRUE(harness.runUntil(
            [&] {
                for (const auto& s : harness.seen())
                    if (s.path == "/br/users/77/token")
                        return true;
                return false;
            },
            2.0))
            << c.validFor;
    }
}

TEST_F(SocialNetworkHubTest, ASocialLogoutEndsTheSessionAndItsTimer)
{
    mHarness.signIn();
    mHarness.hub().didLoginToSocialNetwork("500", "auth-secret-tok", std::make_shared<zelk::SocialUser>());
    mHarness.hub().didReceiveGetUserIndirect("77", "500");
    mHarness.hub().setBrSessionKey("session-secret");
    // By the rule of the test before, a key valid for 600 seconds is renewed after 540.
    mHarness.hub().resetRenewTokenTimer(600);
    EXPECT_EQ(mHarness.cache()->getHaldrimIdBriselIdMapping("500"), std::optional<std::string>("77"));
    mHarness.hub().didLogoutFromSocialNetwork();
    EXPECT_FALSE(mHarness.hub().isSocialNetworkConnected());
    EXPECT_FALSE(mHarness.hub().hasRenewTokenTimer());
    // The session's credentials must go with it: no authentication parameters can be had once the
    // user is logged out.
    EXPECT_FALSE(mHarness.hub().getBriselSocialAuthParams().has_value());
    EXPECT_FALSE(mHarness.logMentions("auth-secret-tok"));
    // 700 seconds is well past the 540 at which the timer would have fired, so a timer that
    // outlived the logout would show up as a renewal.
    mHarness.loop().advance(700);
    EXPECT_FALSE(mHarness.hub().isRenewingToken());
}

TEST_F(SocialNetworkHubTest, IsAppUserFromTheCacheAsksNothing)
{
    mHarness.signIn();
    // The first list holds known users of the app and the second known non-users. A known "no"
    // counts as an answer too, so neither id needs a request.
    mHarness.cache()->updateIsAppUserCache({"600"}, {"601"});
    const size_t before = mHarness.seen().size();
    const int requestId = mHarness.stack().isAppUser({"600", "601"});
    ASSERT_TRUE(mHarness.waitForEvent(106, 1.0));
    EXPECT_EQ(mHarness.gameEvent(106)->requestId, requestId);
    // The answer from the cache has the form of a successful server reply, so the caller need not
    // know where it came from.
    EXPECT_EQ(fnd::stringValue((*mHarness.gameEvent(106)->data.asDictionary())["resultCode"]), "0");
    EXPECT_EQ(mHarness.seen().size(), before);
}

TEST_F(SocialNetworkHubTest, IsAppUserAsksOnlyWhatTheCacheDoesNotKnow)
{
    mHarness.signIn();
    mHarness.cache()->updateIsAppUserCache({"600"}, {});
    // The server lists the id as the number 602, while the cache is asked for the text "602"
    // below, so the reply has to be converted on its way in.
    mHarness.route("POST", "/drm/api/core/isAppUser", {R"({"resultCode":0,"uids":[602]})"});
    mHarness.stack().isAppUser({"600", "601", "602"});
    ASSERT_TRUE(mHarness.waitForEvent(106));
    const std::string body = mHarness.seenAt("/drm/api/core/isAppUser")->body;
    // The cached 600 must be left out of the request; the quotes make the search match a whole id.
    EXPECT_EQ(body.find("\"600\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"601\""), std::string::npos) << body;
    EXPECT_EQ(mHarness.cache()->getIsAppUserWithHaldrimId("602"), std::optional<bool>(true));
    // 601 was asked for and is missing from the reply, which is stored as a definite "no" and not
    // left unknown. 602 becomes a "yes", and the earlier answer for 600 is kept.
    EXPECT_EQ(mHarness.cache()->getIsAppUserWithHaldrimId("601"), std::optional<bool>(false));
    EXPECT_EQ(mHarness.cache()->getIsAppUserWithHaldrimId("600"), std::optional<bool>(true));
}

} // namespace
