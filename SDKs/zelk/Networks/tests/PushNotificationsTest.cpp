// Push registration and challenges over the core on the in-memory servers: the registration that
// waits for the user id, the re-registration that revokes the previous user, the templated push's
// body and the challenge's story post.

#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "fnd/Json.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"

namespace {

using zelkTest::NetworkHarness;

// Eight bytes make two groups of four in the token's text, and 0x0a shows that a byte keeps its
// leading zero.
const fnd::Bytes K_TOKEN = {0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11};
const char* K_OK = R"({"resultCode":0})";

// Its ids equal the sellId 123 and productId 45 that the registration query carries, so once it is
// cached it stands for the running game.
class ThisGame final : public zelk::OwnedGame {
public:
    int32_t sellId() const override { return 123; }
    int32_t productId() const override { return 45; }
    std::string className() const override { return "ThisGame"; }
};

class PushNotificationsTest : public ::testing::Test {
protected:
    zelk::PushNotifications& push() { return mHarness.stack().push(); }
    // A path never asked, or a body that is not a JSON object, gives an empty dictionary, so the
    // field comparisons that follow fail by their values.
    fnd::Dictionary jsonBody(const std::string& path)
    {
        const auto seen = mHarness.seenAt(path);
        if (!seen)
            return {};
        const std::optional<fnd::Value> body = fnd::parseJson(seen->body);
        return body && body->asDictionary() ? *body->asDictionary() : fnd::Dictionary();
    }
    // Matches the event and the request id together, so the same event from another call cannot
    // satisfy a wait.
    bool sawEventFor(int event, int requestId) const
    {
        for (const auto& e : mHarness.mSocial.mEvents)
            if (e.event == event && e.requestId == requestId)
                return true;
        return false;
    }

    NetworkHarness mHarness;
};

TEST_F(PushNotificationsTest, TheTextOfATokenAndItsEscapes)
{
    // The bytes are grouped by four inside angle brackets. removeSpaces drops the brackets as well
    // as the space, which gives the form the query carries.
    EXPECT_EQ(zelk::PushNotifications::tokenText(K_TOKEN), "<0a0b0c0d 0e0f1011>");
    EXPECT_EQ(zelk::PushNotifications::removeSpaces("<0a0b0c0d 0e0f1011>"), "0a0b0c0d0e0f1011");
    // Escaping works on UTF-8 bytes, so the one character U+2019 becomes three escapes, E2 80 99.
    // The plain apostrophe is left alone although the other reserved characters are escaped, and
    // letters, digits and "-_.~" pass unchanged.
    struct Case {
        const char* text;
        const char* sent;
    } cases[] = {{"my key", "my%20key"},
                 {"a&b", "a%26b"},
                 {"it's", "it's"},
                 {"it\u2019s", "it%E2%80%99s"},
                 {":/?#[]@!$&()*+,;=", "%3A%2F%3F%23%5B%5D%40%21%24%26%28%29%2A%2B%2C%3B%3D"},
                 {"A-z_0.9~", "A-z_0.9~"}};
    for (const Case& c : cases)
        EXPECT_EQ(zelk::PushNotifications::pushEncode(c.text), c.sent) << c.text;
}

TEST_F(PushNotificationsTest, AnArrivingPushTellsTheInstallTrackerOnly)
{
    std::vector<std::string> told;
    push().installTracker = [&](const std::string& event) { told.push_back(event); };
    push().notifyRemoteNotification(fnd::Dictionary{{"aps", "x"}});
    EXPECT_EQ(told, std::vector<std::string>{"NotificationResume"});
    // The condition is never true, so the loop runs for the full half second and a late request or
    // event would show up before the checks.
    mHarness.runUntil([] { return false; }, 0.5);
    EXPECT_TRUE(mHarness.seen().empty());
    EXPECT_TRUE(mHarness.gameEvents().empty());
}

TEST_F(PushNotificationsTest, ARegistrationBeforeTheUserIdFollowsIt)
{
    // With no user id the registration has to ask for one. The reply gives 600, not the 500 of
    // signIn(), so uid=600 in the later query shows that the answer was used.
    mHarness.sdk().setUid(std::nullopt);
    mHarness.route("GET", NetworkHarness::K_LATEST_UID,
                   {R"({"resultCode":0,"uid":"600","isAnon":false,"byPass":false})"});
    mHarness.route("GET", NetworkHarness::K_STORE_PUSH_TOKEN, {K_OK});
    const int requestId = push().registerDeviceToken(K_TOKEN);
    ASSERT_TRUE(mHarness.runUntil([&] { return sawEventFor(zelk::K_EVENT_PUSH_TOKEN_STORED, requestId); }));
    // Comparing the whole list proves the order, id first and token second, and that nothing else
    // was asked.
    EXPECT_EQ(mHarness.paths(),
              (std::vector<std::string>{NetworkHarness::K_LATEST_UID, NetworkHarness::K_STORE_PUSH_TOKEN}));
    const std::string query = mHarness.seenAt(NetworkHarness::K_STORE_PUSH_TOKEN)->query;
    EXPECT_NE(query.find("&uid=600&token=0a0b0c0d0e0f1011&language="), std::string::npos) << query;
    EXPECT_NE(query.find("&sellId=123&productId=45"), std::string::npos) << query;
    EXPECT_EQ(query.find("revokeId"), std::string::npos) << query;
    // The token is kept in two forms: the user info holds the bracketed text, the control's cache
    // the raw bytes. The query above used a third, without brackets or space.
    EXPECT_EQ(mHarness.sdk().userInfo().m_DeviceToken, std::optional<std::string>("<0a0b0c0d 0e0f1011>"));
    EXPECT_EQ(mHarness.mpControl->getCachedDeviceToken(), std::optional<fnd::Bytes>(K_TOKEN));
}

TEST_F(PushNotificationsTest, AFailedRegistrationForgetsTheStoredToken)
{
    mHarness.route("GET", NetworkHarness::K_STORE_PUSH_TOKEN, {R"({"resultCode":-5})"});
    const int requestId = push().registerDeviceToken(K_TOKEN);
    ASSERT_TRUE(mHarness.runUntil([&] { return sawEventFor(zelk::K_EVENT_PUSH_TOKEN_FAILED, requestId); }));
    // The failure leaves an empty string, not an absent value, so code that only asks whether a
    // token is present would still say yes.
    EXPECT_EQ(mHarness.sdk().userInfo().m_DeviceToken, std::optional<std::string>(""));
}

TEST_F(PushNotificationsTest, ASignInThatMovesTheDeviceRevokesThePreviousUser)
{
    mHarness.route("GET", NetworkHarness::K_STORE_PUSH_TOKEN, {K_OK});
    // reRegisterDeviceToken is given user ids only, so the token has to be in the control's cache
    // beforehand.
    mHarness.mpControl->setCachedDeviceToken(K_TOKEN);
    // The first id is the previous user and the second the new one: going from 500 to 600 revokes
    // 500, while 600 to 600 has nobody to revoke.
    mHarness.functions().reRegisterDeviceToken(std::string("500"), std::string("600"));
    mHarness.functions().reRegisterDeviceToken(std::string("600"), std::string("600"));
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.seen().size() >= 2; }));
    // Two requests are already in; the extra second lets an unwanted third one appear before the
    // count is checked.
    mHarness.runUntil([] { return false; }, 1.0);
    const std::vector<NetworkHarness::Seen> seen = mHarness.seen();
    ASSERT_EQ(seen.size(), 2u) << "a token given twice registers twice";
    EXPECT_NE(seen[0].query.find("&revokeId=500"), std::string::npos) << seen[0].query;
    EXPECT_EQ(seen[1].query.find("revokeId"), std::string::npos) << "the same user revokes nobody";
    EXPECT_EQ(mHarness.gameEvent(zelk::K_EVENT_PUSH_TOKEN_STORED), nullptr)
        << "the sign-in swallows its replies";
}

TEST_F(PushNotificationsTest, ATemplatedPushCarriesItsValuesEncoded)
{
    mHarness.signIn();
    mHarness.route("POST", NetworkHarness::K_SEND_PUSH, {K_OK});
    // The first dictionary ends up in overrideValues and the second in customMessages, each as a
    // list of name and value entries.
    const int requestId = push().sendPushNotification("601", "tpl_invite", fnd::Dictionary{{"SCORE", "10"}},
                                                      fnd::Dictionary{{"my key", "a&b it's it\u2019s"}});
    ASSERT_TRUE(mHarness.runUntil([&] { return sawEventFor(zelk::K_EVENT_PUSH_SENT, requestId); }));
    fnd::Dictionary body = jsonBody(NetworkHarness::K_SEND_PUSH);
    EXPECT_EQ(fnd::stringValue(body["clientApiVersion"]), "1.0.2");
    EXPECT_EQ(fnd::stringValue(body["uid"]), "500");
    EXPECT_EQ(fnd::stringValue(body["targetUserId"]), "601");
    EXPECT_EQ(fnd::stringValue(body["templateCode"]), "tpl_invite");
    EXPECT_EQ(fnd::stringValue(body["sellId"]), "123");
    // The code is the MD5 of the sell id, the sender and the receiver joined without separators:
    // "123", "500" and "601" give "123500601".
    EXPECT_EQ(fnd::stringValue(body["verificationCode"]), fnd::md5Hex("123500601"));
    EXPECT_EQ(fnd::stringValue(body["authToken"]), "auth-secret-tok");
    const fnd::Array& overrides = *body["overrideValues"].asArray();
    ASSERT_EQ(overrides.size(), 1u);
    EXPECT_EQ(fnd::stringValue((*overrides[0].asDictionary())["name"]), "SCORE");
    const fnd::Array& custom = *body["customMessages"].asArray();
    ASSERT_EQ(custom.size(), 1u);
    // Only custom messages get the "custom_" prefix, and it is added to the encoded key: "my key"
    // turns into "my%20key" first. The override name SCORE above stays as it was given.
    EXPECT_EQ(fnd::stringValue((*custom[0].asDictionary())["name"]), "custom_my%20key");
    EXPECT_EQ(fnd::stringValue((*custom[0].asDictionary())["value"]), "a%26b%20it's%20it%E2%80%99s");
}

TEST_F(PushNotificationsTest, APushWithoutAReceiverSendsNothing)
{
    // An empty receiver is refused before any request is made, yet the caller still gets an event
    // under its request id, with null data.
    const int requestId = push().sendPushNotification("", "tpl", std::nullopt, std::nullopt);
    ASSERT_TRUE(mHarness.runUntil([&] { return sawEventFor(zelk::K_EVENT_PUSH_NOT_SENT, requestId); }, 1.0));
    EXPECT_TRUE(mHarness.gameEvent(zelk::K_EVENT_PUSH_NOT_SENT)->data.isNull());
    EXPECT_TRUE(mHarness.seen().empty());

    // Empty dictionaries send empty arrays, and signed out no auth token goes.
    mHarness.route("POST", NetworkHarness::K_SEND_PUSH, {K_OK});
    push().sendPushNotification("601", "tpl", fnd::Dictionary(), fnd::Dictionary());
    // Waiting for the request is enough here, since only its body is examined and not the event
    // that follows.
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.seenAt(NetworkHarness::K_SEND_PUSH).has_value(); }));
    fnd::Dictionary body = jsonBody(NetworkHarness::K_SEND_PUSH);
    EXPECT_TRUE(body["overrideValues"].asArray() && body["overrideValues"].asArray()->empty());
    EXPECT_TRUE(body["customMessages"].asArray() && body["customMessages"].asArray()->empty());
    // Looking the key up with find tells an absent key from one that is present with a null value.
    EXPECT_EQ(body.find("authToken"), nullptr);
}

TEST_F(PushNotificationsTest, AChallengeIsAStoryOnTheFriendsFeedWithAPush)
{
    mHarness.signIn();
    mHarness.route("POST", NetworkHarness::K_POST_STORY, {K_OK});
    mHarness.route("POST", NetworkHarness::K_SEND_PUSH, {K_OK});
    // The arguments are the receiver, the metadata, the push template, its override values and its
    // custom messages.
    const int requestId = push().sendChallenge("601", std::string("lvl=3&x"), std::string("tpl_challenge"),
                                               fnd::Dictionary{{"SCORE", "10"}}, fnd::Dictionary{{"k", "v"}});
    ASSERT_TRUE(mHarness.runUntil([&] { return sawEventFor(zelk::K_EVENT_CHALLENGE_POSTED, requestId); }));
    // The push is waited for by its path, because the challenge's event reports the story and says
    // nothing about the push.
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.seenAt(NetworkHarness::K_SEND_PUSH).has_value(); }));
    fnd::Dictionary story = jsonBody(NetworkHarness::K_POST_STORY);
    EXPECT_EQ(fnd::stringValue(story["category"]), "pelmar_challenge");
    EXPECT_EQ(fnd::stringValue(story["storyTemplateLabel"]), "pelmar_news_challenge_casual");
    EXPECT_EQ(fnd::stringValue(story["owner"]), "601");
    EXPECT_EQ(fnd::stringValue(story["metadata"]), "pelmar") << "this game has no cached catalogue record";
    // Describing the links as text lets the address be found without walking their nested
    // structure.
    EXPECT_NE(fnd::describe(story["actionLinks"]).find("vypelmar://feeds/invites"), std::string::npos);
    EXPECT_EQ(fnd::stringValue(jsonBody(NetworkHarness::K_SEND_PUSH)["templateCode"]), "tpl_challenge");
    // A push event that came late would be caught during this second.
    mHarness.runUntil([] { return false; }, 1.0);
    EXPECT_EQ(mHarness.gameEvent(zelk::K_EVENT_PUSH_SENT), nullptr) << "the push is fire-and-forget";
}

TEST_F(PushNotificationsTest, AChallengeOfThisGameCarriesItsMetadataEncoded)
{
    mHarness.signIn();
    // This cached record is what differs from the test before: with it the metadata becomes a full
    // challenge path instead of the bare "pelmar".
    mHarness.cache()->updateGameInfo(fnd::Value(fnd::ObjectRef(std::make_shared<ThisGame>())));
    // The post is made to fail, which checks the failure event as well; the request's body is
    // recorded all the same.
    mHarness.route("POST", NetworkHarness::K_POST_STORY, {R"({"resultCode":-10001})"});
    const int requestId =
        push().sendChallenge("601", std::string("lvl=3&x"), std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(mHarness.runUntil([&] { return sawEventFor(zelk::K_EVENT_CHALLENGE_FAILED, requestId); }));
    // The caller's "lvl=3&x" is escaped to "lvl%3D3%26x", so its own "=" and "&" cannot split the
    // outer query. The target is the receiver 601 and the initiator the signed-in user 500.
    EXPECT_EQ(fnd::stringValue(jsonBody(NetworkHarness::K_POST_STORY)["metadata"]),
              "pelmar/acceptChallenge/?targetUid=601&initiatorUid=500&metadata=lvl%3D3%26x");
    EXPECT_FALSE(mHarness.seenAt(NetworkHarness::K_SEND_PUSH).has_value()) << "no template, no push";
}

TEST_F(PushNotificationsTest, TheSocialUisChallengeOfAFriendPostsTheStoryThroughTheFunctionsLink)
{
    mHarness.signIn();
    mHarness.route("POST", NetworkHarness::K_POST_STORY, {K_OK});
    // The fixture fills in only the clock of these links, so a callable sendChallenge shows that
    // the wiring supplied it.
    ASSERT_TRUE(mHarness.functions().links().sendChallenge);
    const int requestId = mHarness.functions().links().sendChallenge("601");
    ASSERT_TRUE(mHarness.runUntil([&] { return sawEventFor(zelk::K_EVENT_CHALLENGE_POSTED, requestId); }));
    fnd::Dictionary story = jsonBody(NetworkHarness::K_POST_STORY);
    EXPECT_EQ(fnd::stringValue(story["category"]), "pelmar_challenge");
    EXPECT_EQ(fnd::stringValue(story["owner"]), "601");
    EXPECT_FALSE(mHarness.seenAt(NetworkHarness::K_SEND_PUSH).has_value()) << "the screen asks for no push";
}

} // namespace
