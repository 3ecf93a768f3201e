#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "fnd/Json.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::CoreHarness;

const char* const K_INFO = "CFBundleVersion=1.2.3\nDisableDeviceUDID=YES\nCFBundleIdentifier=com.zelk.game\n";

class ContentRequestTest : public testing::Test {
protected:
    ContentRequestTest()
    {
        zelk::CoreSdk& sdk = mCore.sdk();
        sdk.checkController();
        sdk.setHardwareId(77);
        sdk.setAppSellId(123);
        sdk.userInfo().m_iAppProdId = 45;
        sdk.userInfo().m_LangCode = "en";
        sdk.setUid(std::string("500"));
        for (const char* role : {"m2u", "drm", "user", "product"})
            mCore.engine().servers().current[role] = std::string("https://") + role + ".zelk.example";
        requests().socialAuthToken = [] { return std::optional<std::string>("tok en"); };
        requests().socialOwnQuorvexId = [] { return std::optional<std::string>("9001"); };
        requests().friendListUpdatedSinceFeeds = [this] { return mbFriendsChanged; };
        mCore.engine().controller().requestsQ().clear();
    }
    zelk::RequestBuilder& requests() { return mCore.sdk().requests(); }
    const zelk::RequestRecord& last() { return mCore.engine().controller().requestsQ().back(); }
    std::string body() { return std::string(last().postData.begin(), last().postData.end()); }
    fnd::Dictionary bodyObject()
    {
        auto value = fnd::parseJson(body());
        return value && value->asDictionary() ? *value->asDictionary() : fnd::Dictionary();
    }

    CoreHarness mCore{K_INFO};
    bool mbFriendsChanged = false;
};

} // namespace

TEST_F(ContentRequestTest, TheFeedQueryMatchesItsGoldenString)
{
    requests().getUserFeedsPrivate(std::string("0,600,700,600,0,8 00"), std::nullopt, true, 1, 25,
                                   fnd::Date{1700000000.6});
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_USER_FEEDS);
    EXPECT_EQ(last().requestType, "GET");
    EXPECT_EQ(
        last().url,
        "https://m2u.zelk.example/m2u/api/core/getUserFeedsForAllGames?hwId=77&apiVer=1.0.1&productId=45"
        "&sellId=123&owners=600,700,8%2000&categories=pelmar_promotion,pelmar_score,pelmar_achievement,"
        "pelmar_news,pelmar_info,pelmar_gameplay&includeGlobal=true&locale=en&page=1&pageSize=25"
        "&lastUpdatedTime=1700000001");

    mbFriendsChanged = true;
    requests().getUserFeedsPrivate(std::string("600"), std::string("Pelmar_Challenge"), false, 0, 5,
                                   fnd::Date{1700000000.0});
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_CHALLENGE_FEEDS);
    EXPECT_EQ(last().url.find("lastUpdatedTime"), std::string::npos);
    EXPECT_NE(last().url.find("&categories=Pelmar_Challenge&includeGlobal=false"), std::string::npos);

    requests().getUserFeedsPrivate(std::nullopt, std::string("pelmar_challenge,pelmar_news"), false, 0, 5,
                                   std::nullopt);
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_USER_FEEDS);
    EXPECT_NE(last().url.find("owners=&categories="), std::string::npos);
}

TEST_F(ContentRequestTest, UrlsOfTheGetAndDeleteStates)
{
    struct Case {
        std::function<int()> queue;
        const char* method;
        const char* url;
    };
    const Case cases[] = {
        {[this] { return requests().deleteStoryPrivate("12&x"); }, "DELETE",
         "https://m2u.zelk.example/m2u/api/core/deleteStory?hwId=77&apiVer=1.0.1&newsFeedId=12%26x"},
        {[this] { return requests().getUserProfilePrivate("33"); }, "GET",
         "https://user.zelk.example/user/api/core/getUserProfile?hwId=77&apiVer=1.0.0&quorvexId=33"
         "&selfQuorvexId=9001&authToken=tok%20en"},
        {[this] { return requests().getGamesOwnedPrivate(fnd::Array{fnd::Value("600")}); }, "GET",
         "https://drm.zelk.example/drm/api/core/getOwnedGamesById?hwId=77&apiVer=1.0.0&uid=600"},
        {[this] { return requests().getGameInfoPrivate(fnd::Array{fnd::Value(7)}); }, "GET",
         "https://product.zelk.example/product/api/core/"
         "getGameInfo?hwId=77&apiVer=1.0.1&sellId=7&langCode=en"},
        {[this] { return requests().getPostStoryPrivacySettings(); }, "GET",
         "https://user.zelk.example/user/api/core/getPostStoryPrivacySettings?hwId=77&apiVer=1.0.0&uid=500"},
    };
    for (const Case& c : cases) {
        const int id = c.queue();
        EXPECT_EQ(last().requestId, id);
        EXPECT_EQ(last().requestType, c.method) << c.url;
        EXPECT_EQ(last().url, c.url);
    }
}

TEST_F(ContentRequestTest, BodiesOfThePostStates)
{
    requests().postStoryPrivate(std::string("600"), std::nullopt, std::string("lbl"),
                                fnd::Dictionary{{"K", "v"}}, std::nullopt, std::string("m"), std::nullopt);
    EXPECT_EQ(last().url, "https://m2u.zelk.example/m2u/api/core/postStory");
    fnd::Dictionary story = bodyObject();
    EXPECT_EQ(story["clientApiVersion"], fnd::Value("1.0.2"));
    EXPECT_EQ(story["hwId"], fnd::Value("77"));
    EXPECT_EQ(story["productId"], fnd::Value("45"));
    EXPECT_EQ(story["actor"], fnd::Value("500"));
    EXPECT_EQ(story["category"], fnd::Value(""));
    EXPECT_EQ(story["authToken"], fnd::Value("tok en"));
    EXPECT_EQ(story["actionLinks"],
              fnd::Value(fnd::Array{fnd::Dictionary{{"action", "goto"}, {"link", ""}}}));
    EXPECT_EQ(story["overrideValues"],
              fnd::Value(fnd::Array{fnd::Dictionary{{"name", "K"}, {"value", "v"}}}));

    requests().getGamesOwnedPrivate(fnd::Array{fnd::Value("1"), fnd::Value("2")});
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_OWNED_GAMES_MANY);
    EXPECT_EQ(bodyObject()["uids"], fnd::Value(fnd::Array{fnd::Value("1"), fnd::Value("2")}));
    requests().getGameInfoPrivate(fnd::Array());
    EXPECT_EQ(last().currState, zelk::K_STATE_GET_GAME_INFO_MANY);
    EXPECT_EQ(bodyObject()["sellIds"], fnd::Value(fnd::Array()));
    requests().changePostStoryPrivacySettings(
        fnd::Dictionary{{"pelmar_score", true}, {"pelmar_news", false}});
    EXPECT_EQ(body(), R"({"userId":"500","feedsPrivacyData":[{"categoryLabel":"pelmar_score","status":"1"},)"
                      R"({"categoryLabel":"pelmar_news","status":"0"}]})");
    requests().isAppUserPrivate(fnd::Array{fnd::Value("600")});
    EXPECT_EQ(last().url, "https://drm.zelk.example/drm/api/core/isAppUser");
    EXPECT_EQ(bodyObject()["uids"], fnd::Value(fnd::Array{fnd::Value("600")}));
    requests().getMessageTemplate(std::nullopt, std::nullopt);
    EXPECT_EQ(bodyObject()["overrideValues"], fnd::Value(fnd::Array()));
    const int wall = requests().publishStreamPostFriend(std::string("f1"), std::string("t"), std::nullopt);
    EXPECT_FALSE(bodyObject().contains("overrideValues"));
    EXPECT_EQ(requests().socialId().friendsIdsQ[wall], "f1");
}

TEST_F(ContentRequestTest, AStoryWithoutOwnerIsEvent46Later)
{
    std::vector<int> events;
    mCore.engine().switchboard().registerHandler(
        [&events](int event, int, const fnd::Value& data) {
            events.push_back(event);
            EXPECT_EQ((*data.asDictionary())["errorCode"], fnd::Value("-2000"));
        },
        zelk::K_OWNER_GAME);
    requests().postStoryPrivate(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt);
    EXPECT_TRUE(mCore.engine().controller().requestsQ().empty());
    EXPECT_TRUE(events.empty()) << "not during the call";
    mCore.mLoop.advance(0.2);
    EXPECT_EQ(events, std::vector<int>{46});
}
