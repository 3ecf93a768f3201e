/*
 * Checks the URLs, headers, bodies and queue entries that the request builder makes for numeric
 * states. The fixture starts the SDK from an info text and then sets server addresses straight in
 * the engine, so the host part of a URL is known beforehand. Tests either call build() and read
 * the returned record, or call an operation that queues a request and read the controller's queue.
 * Ids, parameters and queue belong to the one harness of a test, so what is set before a build
 * decides its URL.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "fnd/Identifiers.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::CoreHarness;

// The value stage-custom comes back in two forms: the director host is director-stage, and the
// query says serverEnvironment=stage without the suffix.
const char* const K_BUILDER_INFO =
    "ServerEnvironment=stage-custom\nCFBundleVersion=1.2.3\nDisableDeviceUDID=YES\n"
    "CFBundleIdentifier=com.zelk.game\nCFBundleURLSchemes=vy45,vy123\n";

// Gives the first header of that exact name. The marker "<absent>" keeps a missing header apart
// from one that is present with an empty value.
std::string header(const zelk::RequestRecord& record, const std::string& name)
{
    for (const auto& [key, value] : record.requestHeaders)
        if (key == name)
            return value;
    return "<absent>";
}

class RequestBuilderTest : public testing::Test {
protected:
    RequestBuilderTest()
    {
        mCore.sdk().checkController();
        // The start above has already queued a director request, built from the default director
        // address and not from these entries. No address is set for cipgl, which is why state 74
        // below shows the placeholder host.
        mCore.engine().servers().current["user"] = "https://user.zelk.example";
        mCore.engine().servers().current["m2u"] = "https://m2u.zelk.example";
        mCore.engine().servers().current["tracking"] = "https://track.zelk.example";
    }
    zelk::RequestRecord build(int state)
    {
        // 9 is the request id and 3 the return state; both must come back in the record. If
        // nothing is built, value_or() hands out an empty record, so the test reports the state
        // and goes on instead of reading an empty optional.
        auto record = mCore.sdk().requests().build(state, 9, 3);
        EXPECT_TRUE(record) << state;
        return record.value_or(zelk::RequestRecord());
    }
    zelk::RequestQueue& queue() { return mCore.engine().controller().requestsQ(); }

    CoreHarness mCore{K_BUILDER_INFO};
};

TEST_F(RequestBuilderTest, TheFirstCallQueuesTheDirectorRequestOfTheGoldenUrl)
{
    ASSERT_EQ(queue().size(), 1u);
    const zelk::RequestRecord& director = queue().front();
    EXPECT_EQ(director.url,
              "https://director-stage.zelk.example/director/api/iphone/getDirectionByBundle?apiVer=1.1.3"
              "&deviceString=x86_64&bundleId=com.zelk.game&sdkVer=4.3.1&sdkCfg=DL"
              "&serverEnvironment=stage&uid=");
    EXPECT_EQ(director.requestType, "GET");
    EXPECT_EQ(director.currState, zelk::K_STATE_GET_DIRECTION_BY_BUNDLE);
    EXPECT_EQ(header(director, "Content-Type"), "application/json");
    EXPECT_EQ(header(director, "Accept-Encoding"), "gzip");
    // At the first call the two id headers are left out altogether, although the URL still ends in
    // uid= with nothing after it.
    EXPECT_EQ(header(director, "VY-SELL-ID"), "<absent>");
    EXPECT_EQ(header(director, "VYM-USER-ID"), "<absent>");
}

TEST_F(RequestBuilderTest, UrlsOfTheStates)
{
    // The space and the ampersand show where escaping happens: URLs carry u%201%26x, while the
    // VYM-USER-ID header carries the id unescaped.
    mCore.sdk().setUid("u 1&x");
    mCore.sdk().setAppSellId(123);
    mCore.sdk().setHardwareId(77);
    mCore.sdk().setLanguage("fr");
    mCore.sdk().userInfo().m_iAppProdId = 45;
    // The ids are escaped one by one and then joined by plain commas, so "m1" and "m&2" give
    // excludeIds=m1,m%262.
    mCore.sdk().userInfo().m_ExcludedMessageIds = {fnd::Value("m1"), fnd::Value("m&2")};
    const std::string device = mCore.sdk().deviceId();
    mCore.sdk().requests().miBannerType = 4;
    mCore.sdk().requests().miMessageType = 2;
    // States 3 and 5 share one URL, and state 4 asks for updatePriority=true without a parameter
    // having been set. State 12 still yields a record, with an empty URL.
    const std::pair<int, std::string> cases[] = {
        {3, "https://user.zelk.example/user/api/iphone/getLatestUid?hwId=77&apiVer=1.0.0&udid=" + device},
        {5, "https://user.zelk.example/user/api/iphone/getLatestUid?hwId=77&apiVer=1.0.0&udid=" + device},
        {4, "https://user.zelk.example/user/api/iphone/getAnonUid?hwId=77&apiVer=1.0.0&udid=" + device +
                "&updatePriority=true"},
        {8, "https://director-stage.zelk.example/director/api/iphone/getDirectionByBundle?apiVer=1.1.3"
            "&deviceString=x86_64&bundleId=com.zelk.game&sdkVer=4.3.1&sdkCfg=DL&serverEnvironment=stage"
            "&uid=u%201%26x"},
        {10, "https://track.zelk.example/tracking/api/core/getSellIdStatus?hwId=77&apiVer=1.0.0&sellId=123"},
        {12, ""},
        {22, "https://m2u.zelk.example/m2u/api/core/getBanner?hwId=77&apiVer=1.0.1&uid=u%201%26x&sellId=123"
             "&language=fr&type=4"},
        {24, "https://m2u.zelk.example/m2u/api/core/getMessage?hwId=77&apiVer=1.0.1&uid=u%201%26x&sellId=123"
             "&language=fr&type=2&excludeIds=m1,m%262&isWexlaMessage=false"},
        {25, "https://user.zelk.example/user/api/core/isFacebookEnabled?hwId=77&apiVer=1.0.0&&productId=45"
             "&sellId=123&uid=u%201%26x"},
        {34, "https://user.zelk.example/user/api/core/getProfile?hwId=77&apiVer=1.0.0&uid=u%201%26x"},
        {52,
         "https://director-stage.zelk.example/director/api/core/getSwitchesBasedOnSellId?hwId=77&apiVer=1.1.3"
         "&sellId=123"},
        {74, "http://<not-specified>/cipgl/api/core/getGeolocationFromRequest?hwId=77&apiVer=1.0.0"},
    };
    for (const auto& [state, url] : cases) {
        const zelk::RequestRecord record = build(state);
        EXPECT_EQ(record.url, url) << state;
        EXPECT_EQ(record.requestId, 9);
        EXPECT_EQ(record.returnState, 3);
        EXPECT_EQ(header(record, "VY-SELL-ID"), "123");
        EXPECT_EQ(header(record, "VYM-USER-ID"), "u 1&x");
    }
}

TEST_F(RequestBuilderTest, MissingIdsAreWrittenSoTheControllerCanFillThemInLater)
{
    mCore.sdk().setHardwareId(77);
    mCore.sdk().requests().miBannerType = 1;
    EXPECT_EQ(build(22).url, "https://m2u.zelk.example/m2u/api/core/getBanner?hwId=77&apiVer=1.0.1&uid=(null)"
                             "&sellId=0&language=en&type=1");
    // Drops the director request of the start, so that the request added next is the one entry in
    // the queue.
    queue().clear();
    const int id = mCore.engine().controller().getNextRequestId();
    mCore.engine().controller().addState(22, id);
    mCore.sdk().setUid("55");
    // The request was queued before the user id was known, with uid=(null) in its URL. This call
    // rewrites the queued URL in place, and the id must land between the same separators.
    mCore.engine().controller().replaceVYUIdInPendingRequests();
    ASSERT_EQ(queue().size(), 1u);
    EXPECT_NE(queue().front().url.find("&uid=55&"), std::string::npos) << queue().front().url;
}

TEST_F(RequestBuilderTest, TheQueuingOperationsFillTheParameters)
{
    mCore.sdk().setHardwareId(77);
    queue().clear();
    struct Case {
        std::function<int()> call;
        std::string tail;
    };
    zelk::RequestBuilder& requests = mCore.sdk().requests();
    // Leading commas of a list are dropped but inner and trailing ones stay: ",,3,,4," becomes
    // "3,,4,". The ampersand and equals sign in "1&admin=1" are escaped, so the text remains one
    // value and cannot add a parameter of its own.
    const Case cases[] = {
        {[&] { return requests.getRegistrationMessages(std::nullopt); }, "&language=en&type="},
        {[&] { return requests.getRegistrationMessages(std::string(",,3,,4,")); }, "&language=en&type=3,,4,"},
        {[&] { return requests.getRegistrationMessages(std::string("1&admin=1")); }, "&type=1%26admin%3D1"},
        {[&] { return requests.getOptionalRegistrationFields(std::string("2,5")); }, "&screenType=2,5"},
        {[&] { return requests.getLogoMessages(""); }, "&messageType="},
        {[&] { return requests.getDisabledMessage(); }, "&type=13"},
        {[&] { return mCore.sdk().getAnonVyMobileUId(false); }, "&updatePriority=false"},
    };
    for (const Case& c : cases) {
        const int id = c.call();
        ASSERT_EQ(queue().size(), 1u);
        const std::string& url = queue().front().url;
        EXPECT_EQ(queue().front().requestId, id);
        // Compares the end of the URL. The min() keeps the start position in range when the URL is
        // shorter than the tail; without it substr() would throw instead of the check failing.
        EXPECT_EQ(url.substr(url.size() - std::min(url.size(), c.tail.size())), c.tail) << url;
        EXPECT_TRUE(mCore.engine().requestParams().empty()) << "the builder empties the parameters";
        queue().clear();
    }

    // The udid of this request is not the device id itself but the MD5 of the user id followed by
    // the device id.
    requests.getEncryptedToken("u9");
    ASSERT_EQ(queue().size(), 1u);
    EXPECT_NE(queue().front().url.find("&uid=u9&udid=" + fnd::md5Hex("u9" + mCore.sdk().deviceId())),
              std::string::npos)
        << queue().front().url;
}

TEST_F(RequestBuilderTest, TheTelemetryPostCarriesItsBodyAndUnknownStatesNothing)
{
    // The body of state 1 comes from this callback, which replaces the SDK's own source of events
    // for the test.
    mCore.sdk().requests().eventsData = [](std::string& body) { body = "{\"events\":[]}"; };
    const zelk::RequestRecord post = build(1);
    EXPECT_EQ(post.url, "https://track.zelk.example/tracking/api/core/logEvent");
    EXPECT_EQ(post.requestType, "POST");
    EXPECT_EQ(std::string(post.postData.begin(), post.postData.end()), "{\"events\":[]}");

    // The log is switched on first because the line about state 62 is looked for at the end. A
    // state that builds nothing also leaves the parameters as they were, unlike a request that is
    // queued.
    mCore.engine().debugLog().setEnabled(true);
    mCore.engine().requestParams().set("params", "kept");
    for (int state : {2, 7, 9, 53, 62, 71, 79})
        EXPECT_FALSE(mCore.sdk().requests().build(state, 1, 0)) << state;
    EXPECT_EQ(mCore.engine().requestParams()["params"], fnd::Value("kept"));
    EXPECT_EQ(std::count(mCore.mLogLines.begin(), mCore.mLogLines.end(), "State Not Found: 62"), 1);
}

TEST(RequestBuilderList, TheRebuiltListDropsOnlyLeadingEmptyItems)
{
    // A missing list and an empty one give the same result. In ",,1,,2," the two leading empty
    // items go and the later ones stay, which gives "1,,2,"; a lone comma leaves nothing.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, ""}, {"", ""}, {"1,2", "1,2"}, {",1,2", "1,2"}, {",,1,,2,", "1,,2,"}, {",", ""},
    };
    for (const auto& [list, rebuilt] : cases)
        EXPECT_EQ(zelk::RequestBuilder::rebuildList(list), rebuilt) << list.value_or("nil");
}

} // namespace
