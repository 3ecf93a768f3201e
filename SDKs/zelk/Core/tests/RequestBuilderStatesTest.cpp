// Every state the request builder knows, built from one set of values: the method, URL, the
// state's own headers and the body, as the services expect them byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::CoreHarness;

const char* const K_STATES_INFO =
    "ServerEnvironment=stage-custom\nCFBundleVersion=1.2.3\nDisableDeviceUDID=YES\n"
    "CFBundleIdentifier=com.zelk.game\nCFBundleURLSchemes=vy45,vy123\n";

// Every parameter any state reads, each with a value that must be encoded somewhere.
fnd::Dictionary AllParams()
{
    return {{"updatePriority", "f&1"},
            {"uid", "p u"},
            {"udidHash", "h&1"},
            {"revokeId", "r&1"},
            {"params", "k=v&w"},
            {"application", "a&1"},
            {"applicationUserId", "au"},
            {"authMethod", "am"},
            {"authParams", "ap"},
            {"briselUserId", "31"},
            {"haldrimUserId", "hu"},
            {"uri", "/x?y=1"},
            {"method", 1},
            {"bodyString", "b=1"},
            {"haldrimIds", "h1,h2"},
            {"quorvexId", "q&1"},
            {"moduleId", 99},
            {"moduleState", 3}};
}

class RequestBuilderStatesTest : public testing::Test {
protected:
    RequestBuilderStatesTest()
    {
        zelk::CoreSdk& sdk = mCore.sdk();
        sdk.checkController();
        for (const char* role : {"user", "m2u", "tracking", "drm", "product", "brisel", "cipgl"})
            mCore.engine().servers().current[role] = std::string("https://") + role;
        sdk.setUid("u 1");
        sdk.setAppSellId(123);
        sdk.setHardwareId(77);
        sdk.setLanguage("fr");
        sdk.userInfo().m_iAppProdId = 45;
        sdk.userInfo().m_DeviceToken = "<ab cd>";
        sdk.userInfo().m_ExcludedMessageIds = {fnd::Value("m&1")};
        sdk.userInfo().m_BriselGameCode = "RG";
        zelk::RequestBuilder& requests = sdk.requests();
        requests.miBannerType = 4;
        requests.miMessageType = 2;
        requests.eventsData = [](std::string& body) { body = "{\"events\":[]}"; };
        requests.socialLoggedIn = [] { return true; };
        requests.socialAuthToken = [] { return std::optional<std::string>("t&1"); };
        requests.socialOwnQuorvexId = [] { return std::optional<std::string>("9001"); };
        zelk::SocialIdValues& hub = requests.socialId();
        hub.platform = "ios";
        hub.gameVersion = "1.2";
        hub.appName = "app";
        hub.friendsList = "11,12";
        hub.currentStatType = "LAPS";
        hub.currentPeriod = "&period=week";
        hub.achievementsUserId = "41";
        hub.achievementTypeCode = "A&1";
        hub.brSessionKey = "sk";
        hub.currentUserBriselId = "51";
        hub.postParams = {{"score", "1&2"}};
        hub.postParamsData = "{\"p\":1}";
    }

    // The request of the state with every parameter given, or none.
    std::optional<zelk::RequestRecord> built(int state)
    {
        mCore.engine().requestParams() = AllParams();
        return mCore.sdk().requests().build(state, 9, 3);
    }
    // The headers the state sets itself, "name=value;..."; every request ends with the common four.
    static std::string ownHeaders(const zelk::RequestRecord& record)
    {
        const std::vector<std::pair<std::string, std::string>> common = {{"VY-SELL-ID", "123"},
                                                                         {"VYM-USER-ID", "u 1"},
                                                                         {"Content-Type", "application/json"},
                                                                         {"Accept-Encoding", "gzip"}};
        const auto& headers = record.requestHeaders;
        if (headers.size() < common.size() ||
            !std::equal(common.begin(), common.end(), headers.end() - std::ptrdiff_t(common.size())))
            return "<common headers missing>";
        std::string own;
        for (auto it = headers.begin(); it != headers.end() - std::ptrdiff_t(common.size()); ++it)
            own += (own.empty() ? "" : ";") + it->first + "=" + it->second;
        return own;
    }
    // The text with "<udid>" replaced by the device id, which differs by sandbox.
    std::string withDevice(std::string text)
    {
        const std::string mark = "<udid>";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), mCore.sdk().deviceId());
        return text;
    }

    CoreHarness mCore{K_STATES_INFO};
};

// Each state with a request, as built from the fixture's values.
struct StateRequest {
    int state;
    const char* method;
    const char* url;
    const char* headers;
    const char* body;
};

const StateRequest kStateRequests[] = {
    {1, "POST", "https://tracking/tracking/api/core/logEvent", "", "{\"events\":[]}"},
    {3, "GET", "https://user/user/api/iphone/getLatestUid?hwId=77&apiVer=1.0.0&udid=<udid>", "", ""},
    {4, "GET",
     "https://user/user/api/iphone/getAnonUid?hwId=77&apiVer=1.0.0&udid=<udid>&updatePriority=f%261", "", ""},
    {5, "GET", "https://user/user/api/iphone/getLatestUid?hwId=77&apiVer=1.0.0&udid=<udid>", "", ""},
    {6, "GET", "https://user/user/api/iphone/getEncryptedToken?hwId=77&apiVer=1.0.0&uid=p%20u&udid=h%261", "",
     ""},
    {8, "GET",
     "https://director-stage.zelk.example/director/api/iphone/"
     "getDirectionByBundle?apiVer=1.1.3&deviceString=x86_64&bundleId=com.zelk.game&sdkVer=4.3.1&sdkCfg="
     "DL&serverEnvironment=stage&uid=u%201",
     "", ""},
    {10, "GET", "https://tracking/tracking/api/core/getSellIdStatus?hwId=77&apiVer=1.0.0&sellId=123", "", ""},
    {11, "GET",
     "https://m2u/m2u/api/iphone/"
     "storePushToken?hwId=77&apiVer=1.0.1&uid=u%201&token=abcd&language=fr&sellId=123&productId=45&"
     "revokeId=r%261",
     "", ""},
    {12, "GET", "", "", ""},
    {14, "GET",
     "https://m2u/m2u/api/core/"
     "getUserFeedsForAllGames?hwId=77&apiVer=1.0.1&productId=45&sellId=123&k=v&w",
     "", ""},
    {15, "POST", "https://m2u/m2u/api/core/postStory", "", "k=v&w"},
    {16, "DELETE", "https://m2u/m2u/api/core/deleteStory?hwId=77&apiVer=1.0.1&k=v&w", "", ""},
    {17, "POST",
     "https://m2u/m2u/api/core/clearFeeds?hwId=77&apiVer=1.0.1&productId=45&sellId=123&owner=u%201", "", ""},
    {18, "GET",
     "https://m2u/m2u/api/core/getRegistrationMessages?hwId=77&apiVer=1.0.1&sellId=123&language=fr&k=v&w", "",
     ""},
    {19, "GET",
     "https://m2u/m2u/api/core/"
     "getOptionalRegistrationFields?hwId=77&apiVer=1.0.1&sellId=123&language=fr&k=v&w",
     "", ""},
    {20, "GET", "https://m2u/m2u/api/core/getLogoMessages?hwId=77&apiVer=1.0.1&sellId=123&language=fr&k=v&w",
     "", ""},
    {22, "GET",
     "https://m2u/m2u/api/core/getBanner?hwId=77&apiVer=1.0.1&uid=u%201&sellId=123&language=fr&type=4", "",
     ""},
    {23, "GET",
     "https://m2u/m2u/api/core/"
     "getTickers?hwId=77&apiVer=1.0.1&uid=u%201&sellId=123&language=fr&type=0&maxTickers=0",
     "", ""},
    {24, "GET",
     "https://m2u/m2u/api/core/"
     "getMessage?hwId=77&apiVer=1.0.1&uid=u%201&sellId=123&language=fr&type=2&excludeIds=m%261&"
     "isWexlaMessage=true",
     "", ""},
    {25, "GET",
     "https://user/user/api/core/"
     "isFacebookEnabled?hwId=77&apiVer=1.0.0&&productId=45&sellId=123&uid=u%201",
     "", ""},
    {34, "GET", "https://user/user/api/core/getProfile?hwId=77&apiVer=1.0.0&uid=u%201", "", ""},
    {36, "GET",
     "https://m2u/m2u/api/core/getBanners?hwId=77&apiVer=1.0.1&uid=u%201&sellId=123&language=fr&type=0", "",
     ""},
    {40, "POST", "https://drm/drm/api/core/isAppUser", "", "{\"p\":1}"},
    {41, "GET",
     "https://user/user/api/core/"
     "getUserProfile?hwId=77&apiVer=1.0.0&quorvexId=q%261&selfQuorvexId=9001&authToken=t%261",
     "", ""},
    {42, "POST", "https://user/user/api/core/changeUserProfile", "", "{\"p\":1}"},
    {43, "GET",
     "https://m2u/m2u/api/core/"
     "getUserFeedsForAllGames?hwId=77&apiVer=1.0.1&productId=45&sellId=123&k=v&w",
     "", ""},
    {44, "GET", "https://drm/drm/api/core/getOwnedGamesById?hwId=77&apiVer=1.0.0&uid=k%3Dv%26w", "", ""},
    {45, "POST", "https://drm/drm/api/core/getOwnedGamesById", "", "k=v&w"},
    {46, "GET",
     "https://product/product/api/core/getGameInfo?hwId=77&apiVer=1.0.1&sellId=k%3Dv%26w&langCode=fr", "",
     ""},
    {47, "POST", "https://product/product/api/core/getGameInfo", "", "k=v&w"},
    {48, "POST", "https://drm/drm/api/core/setOwnedGame", "", "k=v&w"},
    {49, "GET", "https://user/user/api/core/getPostStoryPrivacySettings?hwId=77&apiVer=1.0.0&uid=p%20u", "",
     ""},
    {50, "POST", "https://user/user/api/core/changePostStoryPrivacySettings?hwId=77&apiVer=1.0.0", "",
     "k=v&w"},
    {51, "GET",
     "https://m2u/m2u/api/core/getRegistrationMessages?hwId=77&apiVer=1.0.1&sellId=123&language=fr&k=v&w", "",
     ""},
    {52, "GET",
     "https://director-stage.zelk.example/director/api/core/"
     "getSwitchesBasedOnSellId?hwId=77&apiVer=1.1.3&sellId=123",
     "", ""},
    {54, "GET", "https://brisel/br/users?application=a%261&applicationUserId=au",
     "br_client_version=ios_RG_1.2", ""},
    {55, "POST", "https://brisel/br/users",
     "br_client_version=ios_RG_1.2;br_auth_method=am;br_auth_params=ap",
     "game=RG&application=a%261&applicationUserId=au&"},
    {56, "POST", "https://brisel/br/userlist", "br_client_version=ios_RG_1.2",
     "game=RG&application=app&applicationUserIds=11%2C12&"},
    {57, "GET", "https://brisel/br/users/31/token?game=RG&sellId=123",
     "br_client_version=ios_RG_1.2;br_auth_method=am;br_auth_params=ap;iphone_udid=<udid>;haldrim_uid=hu",
     ""},
    {58, "GET", "https://brisel/br/stats?game=RG&statTypeCode=LAPS&count=25&rank=true&period=week",
     "br_client_version=ios_RG_1.2", ""},
    {59, "GET",
     "https://brisel/br/userlist/11,12/"
     "stats?game=RG&rank=true&statTypeCode=LAPS&realTime=true&period=week",
     "br_client_version=ios_RG_1.2", ""},
    {60, "POST", "https://brisel/br/userlist", "br_client_version=ios_RG_1.2",
     "game=RG&application=app&userIds=11%2C12&"},
    {61, "POST", "https://brisel/br/users/51/stats?game=RG&statTypeCode=LAPS",
     "br_client_version=ios_RG_1.2;br_session_key=sk;br_uid=51", "score=1%262&"},
    {65, "GET", "https://brisel/br/users/41/achievement?game=RG", "br_client_version=ios_RG_1.2", ""},
    {66, "POST", "https://brisel/br/users/51/achievement?game=RG&achievementTypeCode=A%261",
     "br_client_version=ios_RG_1.2;br_session_key=sk;br_uid=51", "score=1%262&"},
    {67, "GET", "https://brisel/br/achievementtypes?game=RG", "br_client_version=ios_RG_1.2", ""},
    {68, "POST", "https://m2u/m2u/api/iphone/getMessageFromTemplate", "", "{\"p\":1}"},
    {69, "POST", "https://brisel/br/x?y=1", "br_client_version=ios_RG_1.2;br_session_key=sk;br_uid=51",
     "b=1"},
    {70, "POST", "https://brisel/br/userlist", "br_client_version=ios_RG_1.2",
     "game=RG&application=app&applicationUserIds=h1%2Ch2&"},
    {72, "GET", "", "", ""},
    {73, "GET", "https://brisel/br/iplocation", "br_client_version=ios_RG_1.2", ""},
    {74, "GET", "https://cipgl/cipgl/api/core/getGeolocationFromRequest?hwId=77&apiVer=1.0.0", "", ""},
    {75, "POST", "https://m2u/m2u/api/iphone/sendPushNotificationTemplateByUid", "", "{\"p\":1}"},
    {76, "POST", "https://m2u/m2u/api/iphone/getMessageFromTemplate", "", "{\"p\":1}"},
};

TEST_F(RequestBuilderStatesTest, EveryStateBuildsItsRequestByteForByte)
{
    for (const StateRequest& c : kStateRequests) {
        const std::optional<zelk::RequestRecord> record = built(c.state);
        ASSERT_TRUE(record) << c.state;
        EXPECT_EQ(record->requestType, c.method) << c.state;
        EXPECT_EQ(record->url, withDevice(c.url)) << c.state;
        EXPECT_EQ(ownHeaders(*record), withDevice(c.headers)) << c.state;
        EXPECT_EQ(std::string(record->postData.begin(), record->postData.end()), c.body) << c.state;
        EXPECT_EQ(record->currState, c.state);
        EXPECT_EQ(record->requestId, 9);
        EXPECT_EQ(record->returnState, 3);
        // A build uses the parameters up, but the director's request: it is built ahead of the
        // state they were set for and reads none of them.
        EXPECT_EQ(mCore.engine().requestParams().empty(), c.state != zelk::K_STATE_GET_DIRECTION_BY_BUNDLE)
            << c.state;
    }
}

// The controller's queue reuses its records: a record reset and written again, after any other
// state's request (forwards and backwards through the table, so that long URLs, many headers and
// bodies come before short ones and none), holds the same bytes as one built afresh.
TEST_F(RequestBuilderStatesTest, AKeptRecordBuildsEveryStateAsAFreshOneDoes)
{
    std::vector<const StateRequest*> order;
    for (const StateRequest& c : kStateRequests)
        order.push_back(&c);
    for (auto it = std::rbegin(kStateRequests); it != std::rend(kStateRequests); ++it)
        order.push_back(&*it);
    zelk::RequestRecord kept;
    for (const StateRequest* c : order) {
        const std::optional<zelk::RequestRecord> fresh = built(c->state);
        ASSERT_TRUE(fresh) << c->state;
        kept.reset();
        mCore.engine().requestParams() = AllParams();
        ASSERT_TRUE(mCore.sdk().requests().build(c->state, 9, 3, kept)) << c->state;
        EXPECT_EQ(kept.requestType, c->method) << c->state;
        EXPECT_EQ(kept.url, withDevice(c->url)) << c->state;
        EXPECT_EQ(ownHeaders(kept), withDevice(c->headers)) << c->state;
        EXPECT_EQ(std::string(kept.postData.begin(), kept.postData.end()), c->body) << c->state;
        EXPECT_EQ(kept.requestHeaders, fresh->requestHeaders) << c->state;
        EXPECT_EQ(kept.moduleId, fresh->moduleId) << c->state;
        EXPECT_EQ(kept.moduleState, fresh->moduleState) << c->state;
        EXPECT_EQ(kept.currState, c->state);
        EXPECT_EQ(kept.requestId, 9);
        EXPECT_EQ(kept.returnState, 3);
    }
}

TEST_F(RequestBuilderStatesTest, StatesWithoutARequestBuildNothingAndKeepTheParameters)
{
    for (int state : {0, 2, 7, 9, 13, 21, 26, 33, 35, 37, 39, 53, 62, 63, 64, 71, 77, 78, 79}) {
        EXPECT_FALSE(built(state)) << state;
        EXPECT_EQ(mCore.engine().requestParams(), AllParams()) << state;
    }
}

TEST_F(RequestBuilderStatesTest, OptionalQueryFieldsWithoutTheirParameters)
{
    const std::pair<int, std::string> cases[] = {
        {4, "https://user/user/api/iphone/getAnonUid?hwId=77&apiVer=1.0.0&udid=<udid>&updatePriority=true"},
        {6, "https://user/user/api/iphone/getEncryptedToken?hwId=77&apiVer=1.0.0&uid=&udid="},
        {11, "https://m2u/m2u/api/iphone/storePushToken?hwId=77&apiVer=1.0.1&uid=u%201&token=abcd&language=fr"
             "&sellId=123&productId=45"},
        {18, "https://m2u/m2u/api/core/getRegistrationMessages?hwId=77&apiVer=1.0.1&sellId=123&language=fr&"},
    };
    for (const auto& [state, url] : cases) {
        mCore.engine().requestParams().clear();
        const std::optional<zelk::RequestRecord> record = mCore.sdk().requests().build(state, 9, 3);
        ASSERT_TRUE(record) << state;
        EXPECT_EQ(record->url, withDevice(url)) << state;
    }
    mCore.sdk().requests().eventsData = nullptr;
    mCore.sdk().requests().socialLoggedIn = nullptr;
    EXPECT_TRUE(mCore.sdk().requests().build(1, 9, 3)->postData.empty());
    EXPECT_NE(mCore.sdk().requests().build(24, 9, 3)->url.find("&isWexlaMessage=false"), std::string::npos);
}

} // namespace
