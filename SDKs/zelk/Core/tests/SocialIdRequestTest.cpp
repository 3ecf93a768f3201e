// The social id service's request states: URLs, headers and form bodies, ids refused in paths,
// the achievement post without a Brisel id, and the generic state's method and headers.

#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::CoreHarness;

// No server environment is named here; the hosts expected below come from the "brisel" address
// that the fixture sets.
const char* const K_SOCIAL_ID_INFO =
    "CFBundleVersion=1.2.3\nDisableDeviceUDID=YES\nCFBundleIdentifier=com.zelk.game\n"
    "CFBundleURLSchemes=vy45,vy123\n";

class SocialIdRequestTest : public testing::Test {
protected:
    SocialIdRequestTest()
    {
        mCore.sdk().checkController();
        mCore.sdk().setAppSellId(123);
        mCore.engine().servers().current["brisel"] = "https://br.zelk.example";
        // The ampersand here and the equals sign in the app name are chosen so that a missed
        // escape would split a query or a form body. They must appear as RG%261 and fb%3Dapp.
        mCore.sdk().userInfo().m_BriselGameCode = "RG&1";
        zelk::SocialIdValues& hub = mCore.sdk().requests().socialId();
        hub.platform = "ios";
        hub.gameVersion = "1.2";
        hub.appName = "fb=app";
        hub.friendsList = "11,12";
        hub.currentStatType = "LAPS";
        // This value brings its own "&period=" and is appended to the URL as it stands, so it is
        // not escaped like the others.
        hub.currentPeriod = "&period=week";
    }
    zelk::RequestRecord build(int state, fnd::Dictionary params = {})
    {
        // Replaces the whole parameter dictionary, also with an empty one when no parameters are
        // given, so that nothing from an earlier build leaks into this one.
        mCore.engine().requestParams() = std::move(params);
        auto record = mCore.sdk().requests().build(state, 9, 0);
        EXPECT_TRUE(record) << state;
        return record.value_or(zelk::RequestRecord());
    }
    // Unlike a plain lookup this tells a repeated header from a single one: the first match stores
    // the value, a further match turns the answer into "<twice>". That catches a header that was
    // added where it should have been replaced.
    static std::string header(const zelk::RequestRecord& record, const std::string& name)
    {
        std::string found = "<absent>";
        for (const auto& [key, value] : record.requestHeaders)
            if (key == name)
                found = found == "<absent>" ? value : "<twice>";
        return found;
    }
    static std::string body(const zelk::RequestRecord& record)
    {
        return std::string(record.postData.begin(), record.postData.end());
    }

    CoreHarness mCore{K_SOCIAL_ID_INFO};
};

TEST_F(SocialIdRequestTest, UrlsAndBodiesOfTheStates)
{
    struct Case {
        int state;
        fnd::Dictionary params;
        const char* method;
        std::string url;
        std::string body;
    };
    // Form bodies end each pair with an ampersand, the last one included. The friends list 11,12
    // is escaped to 11%2C12 in a body but keeps its plain comma in the path of state 59. States
    // 56, 60 and 70 post to one URL and differ in the name of the id field or in where the ids
    // come from: 70 takes them from the request's parameters.
    const Case cases[] = {
        {54,
         {{"application", "fb"}, {"applicationUserId", "u&1"}},
         "GET",
         "https://br.zelk.example/br/users?application=fb&applicationUserId=u%261",
         ""},
        {55,
         {{"application", "fb"}, {"applicationUserId", "a=b&c"}},
         "POST",
         "https://br.zelk.example/br/users",
         "game=RG%261&application=fb&applicationUserId=a%3Db%26c&"},
        {56,
         {},
         "POST",
         "https://br.zelk.example/br/userlist",
         "game=RG%261&application=fb%3Dapp&applicationUserIds=11%2C12&"},
        {57,
         {{"briselUserId", "77"}},
         "GET",
         "https://br.zelk.example/br/users/77/token?game=RG%261&sellId=123",
         ""},
        {58,
         {},
         "GET",
         "https://br.zelk.example/br/stats?game=RG%261&statTypeCode=LAPS&count=25&rank=true&period=week",
         ""},
        {59,
         {},
         "GET",
         "https://br.zelk.example/br/userlist/11,12/"
         "stats?game=RG%261&rank=true&statTypeCode=LAPS&realTime=true"
         "&period=week",
         ""},
        {60,
         {},
         "POST",
         "https://br.zelk.example/br/userlist",
         "game=RG%261&application=fb%3Dapp&userIds=11%2C12&"},
        {67, {}, "GET", "https://br.zelk.example/br/achievementtypes?game=RG%261", ""},
        {70,
         {{"haldrimIds", "5,6"}},
         "POST",
         "https://br.zelk.example/br/userlist",
         "game=RG%261&application=fb%3Dapp&applicationUserIds=5%2C6&"},
        {73, {}, "GET", "https://br.zelk.example/br/iplocation", ""},
    };
    for (const Case& c : cases) {
        const zelk::RequestRecord record = build(c.state, c.params);
        EXPECT_EQ(record.requestType, c.method) << c.state;
        EXPECT_EQ(record.url, c.url) << c.state;
        EXPECT_EQ(body(record), c.body) << c.state;
        // The header joins platform, game code and game version with underscores, and the game
        // code stays unescaped there.
        EXPECT_EQ(header(record, "br_client_version"), "ios_RG&1_1.2") << c.state;
        EXPECT_EQ(header(record, "Content-Type"), "application/json") << c.state;
    }
}

TEST_F(SocialIdRequestTest, TokenAndPostHeaders)
{
    // The authentication values and the haldrim user id travel as headers, while the brisel user
    // id goes into the path.
    const auto token = build(57, {{"briselUserId", "77"},
                                  {"haldrimUserId", "500"},
                                  {"authMethod", "facebook"},
                                  {"authParams", "token=abc"}});
    EXPECT_EQ(header(token, "br_auth_method"), "facebook");
    EXPECT_EQ(header(token, "br_auth_params"), "token=abc");
    EXPECT_EQ(header(token, "haldrim_uid"), "500");
    EXPECT_EQ(header(token, "iphone_udid"), mCore.sdk().deviceId());

    zelk::SocialIdValues& hub = mCore.sdk().requests().socialId();
    hub.currentUserBriselId = "88";
    hub.brSessionKey = "key";
    hub.achievementTypeCode = "FAST";
    // Post parameters are escaped as values: "3&x=1" is sent as 3%26x%3D1 and so stays one field.
    hub.postParams = fnd::Dictionary{{"value", "3&x=1"}};
    const auto stats = build(61);
    EXPECT_EQ(stats.url, "https://br.zelk.example/br/users/88/stats?game=RG%261&statTypeCode=LAPS");
    EXPECT_EQ(header(stats, "br_session_key"), "key");
    EXPECT_EQ(header(stats, "br_uid"), "88");
    EXPECT_EQ(body(stats), "value=3%26x%3D1&");
    const auto achievement = build(66);
    EXPECT_EQ(achievement.url,
              "https://br.zelk.example/br/users/88/achievement?game=RG%261&achievementTypeCode=FAST");
}

// A refused id still yields a record, since build() checks for one, but its URL is empty. Missing
// ids, path segments such as "../admin", inner spaces and letters are refused alike.
TEST_F(SocialIdRequestTest, IdsInPathsMustBeDecimal)
{
    zelk::SocialIdValues& hub = mCore.sdk().requests().socialId();
    EXPECT_EQ(build(57, {{"briselUserId", "../admin"}}).url, "");
    EXPECT_EQ(build(57, {}).url, "") << "a missing id";
    // One empty or non-decimal item refuses the whole list; the valid ids in it are not sent by
    // themselves.
    hub.friendsList = "11,,12";
    EXPECT_EQ(build(59).url, "");
    hub.friendsList = "11,x";
    EXPECT_EQ(build(59).url, "");
    hub.achievementsUserId = "9/..";
    EXPECT_EQ(build(65).url, "");
    hub.currentUserBriselId = "8 8";
    EXPECT_EQ(build(61).url, "");
}

TEST_F(SocialIdRequestTest, AnAchievementPostWithoutBriselIdQueuesNothingAndFailsLater)
{
    // Collects what the game's handler receives, to show both that nothing arrives during the call
    // and what arrives afterwards.
    std::vector<std::pair<int, fnd::Value>> events;
    mCore.engine().switchboard().registerHandler(
        [&](int event, int, const fnd::Value& data) { events.emplace_back(event, data); },
        zelk::K_OWNER_GAME);
    mCore.engine().requestParams() = fnd::Dictionary{{"kept", 1}};
    EXPECT_FALSE(mCore.sdk().requests().build(66, 9, 0));
    EXPECT_TRUE(mCore.engine().requestParams().contains("kept")) << "the parameters are not emptied";
    EXPECT_TRUE(events.empty());
    // The failure is delivered by the loop, not from inside build(). Moving time on by 0.2 seconds
    // is enough for the one event to come.
    mCore.mLoop.advance(0.2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 87);
    EXPECT_EQ(events[0].second, fnd::Value(zelk::createStandardErrorDictionary("", "", "-1006", "", "")));
}

TEST_F(SocialIdRequestTest, TheGenericStateTakesItsMethodAndHeaders)
{
    zelk::SocialIdValues& hub = mCore.sdk().requests().socialId();
    hub.currentUserBriselId = "88";
    // The uri is appended to the server address and "/br". The user id set above would give br_uid
    // 88, but the caller's 99 takes its place; two entries would show up as "<twice>".
    const auto post = build(69, {{"uri", "/users/88/stuff"},
                                 {"method", "1"},
                                 {"bodyString", "a=1"},
                                 {"headers", fnd::Dictionary{{"br_uid", "99"}, {"X-Extra", "y"}}}});
    EXPECT_EQ(post.url, "https://br.zelk.example/br/users/88/stuff");
    EXPECT_EQ(post.requestType, "POST");
    EXPECT_EQ(body(post), "a=1");
    EXPECT_EQ(header(post, "br_uid"), "99") << "the caller's header replaces the own";
    EXPECT_EQ(header(post, "X-Extra"), "y");
    EXPECT_EQ(header(post, "br_session_key"), "<absent>");
    // Method "1" posts the body string. Method "2" becomes a PUT whose body stays empty although a
    // string was given, and the unknown "7" falls back to GET.
    const auto put = build(69, {{"uri", "/x"}, {"method", "2"}, {"bodyString", "a=1"}});
    EXPECT_EQ(put.requestType, "PUT");
    EXPECT_TRUE(put.postData.empty());
    EXPECT_EQ(build(69, {{"uri", "/x"}, {"method", "7"}}).requestType, "GET");
}

TEST_F(SocialIdRequestTest, QueuingOperationsFillTheirParameters)
{
    zelk::RequestBuilder& requests = mCore.sdk().requests();
    mCore.sdk().setHardwareId(77);
    auto& queue = mCore.engine().controller().requestsQ();
    queue.clear();
    const int token = requests.briselGetToken(std::nullopt, std::string("12"), std::nullopt, std::nullopt);
    // Stops the test here if nothing was queued, because back() on an empty queue is undefined.
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.back().requestId, token);
    EXPECT_EQ(queue.back().url, "https://br.zelk.example/br/users/12/token?game=RG%261&sellId=123");
    // The missing haldrim id is sent as an empty header, not left out; the helper would answer
    // "<absent>" for the latter.
    EXPECT_EQ(header(queue.back(), "haldrim_uid"), "");
    requests.getBriselIds({"5", "6"});
    EXPECT_EQ(body(queue.back()), "game=RG%261&application=fb%3Dapp&applicationUserIds=5%2C6&");
    // While the achievement types are not known, the call queues state 67 in place of the friend's
    // request and keeps the returned id in socialId().requestId.
    const int types = requests.getFriendAchievementsByBriselId("44");
    EXPECT_EQ(queue.back().currState, 67) << "the types first";
    EXPECT_EQ(requests.socialId().requestId, types);
    // Set by hand in place of a reply with the types. The same call now queues the friend's
    // achievements directly.
    requests.socialId().hasAchievementTypes = true;
    requests.getFriendAchievementsByBriselId("44");
    EXPECT_EQ(queue.back().url, "https://br.zelk.example/br/users/44/achievement?game=RG%261");
}

} // namespace
