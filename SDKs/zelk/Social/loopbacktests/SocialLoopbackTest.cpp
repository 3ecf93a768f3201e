// The social module over libcurl against the loopback test server standing in for the user and
// friends services: replies become events, and values holding "&" or "=" arrive whole. The run
// loop keeps a virtual clock; curl's transfers take real time, so at each step the transfers in
// flight are finished with the clock standing, then the clock moves.

#include <gtest/gtest.h>

#include <map>

#include "LoopbackServer.h"
#include "SocialFixture.h"
#include "WallClockCurlHttp.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialStack.h"
#include "fnd/Conversions.h"
#include "zelkengine/CoreNetwork.h"

namespace {

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

class SocialLoopbackTest : public testing::Test {
protected:
    SocialLoopbackTest()
    {
        mSocial.engine().servers().current["user"] = mServer.url("");
        mSocial.engine().servers().current["m2u"] = mServer.url("");
        mSocial.engine().servers().current["director"] = mServer.url("");
    }
    void SetUp() override { mSocial.signIn(); }
    template <class Condition>
    bool pumpUntil(Condition done)
    {
        const double step = fnd::RunLoop::K_MIN_TIMER_INTERVAL * 100;
        return mpHttp->runUntil(done, 2000 * step, step);
    }
    // Routes the request last queued to the reply; answers its request id.
    int routeLast(int requestId, const std::string& body, int status = 200)
    {
        zelk::Engine& engine = mSocial.engine();
        // As the transport sends it: with the application's version and language on the core's
        // servers (the loopback server stands for all of them).
        const std::string url = zelk::addAppVersionToURL(
            mSocial.lastRequest().url, mSocial.engine().servers().decoratedAddresses(),
            engine.identity().appVersion, engine.identity().langCode);
        mServer.route(mSocial.lastRequest().requestType, url.substr(mServer.url("").size()),
                      {status, {}, body, 0, false});
        return requestId;
    }
    zelkTest::GameEvent eventOf(int requestId)
    {
        EXPECT_TRUE(pumpUntil([&] {
            for (const auto& e : mSocial.mEvents)
                if (e.requestId == requestId)
                    return true;
            return false;
        }));
        for (const auto& e : mSocial.mEvents)
            if (e.requestId == requestId)
                return e;
        return {0, 0, fnd::Value()};
    }

    fndTest::LoopbackServer mServer;
    fndTest::WallClockCurlHttp* mpHttp = nullptr; // the harness's client, made as the harness is
    zelkTest::SocialHarness mSocial{
        zelk::SocialServerAddresses{mServer.url(""), mServer.url(""), mServer.url(""), mServer.url("")},
        [this](fnd::RunLoop& loop) {
            auto http = std::make_unique<fndTest::WallClockCurlHttp>(loop);
            mpHttp = http.get();
            return http;
        },
        zelkTest::SocialHarness::K_INFO, true};
};

TEST_F(SocialLoopbackTest, FriendsServiceRepliesBecomeEvents)
{
    const int xmlError =
        routeLast(mSocial.service().deleteFriend(42), R"(<?xml version="1.0"?><error code="22011"/>)");
    const int html = routeLast(mSocial.service().blockUser("43"), "<html><body>down</body></html>");
    const int visible = routeLast(mSocial.service().checkProfileVisibility("44"),
                                  R"(<?xml version="1.0"?><result>true</result>)");
    const auto error = eventOf(xmlError);
    EXPECT_EQ(error.event, 204);
    EXPECT_EQ(error.data, fnd::Value(zelk::createStandardErrorDictionary("", "", "22011", "", "")));
    EXPECT_EQ(eventOf(html).event, 36);
    const auto result = eventOf(visible);
    EXPECT_EQ(result.event, 255);
    ASSERT_TRUE(result.data.asDictionary());
    EXPECT_EQ((*result.data.asDictionary())["profileVisible"], fnd::Value(1));
}

TEST_F(SocialLoopbackTest, UserServiceResultCodesChooseTheEvent)
{
    const int general =
        routeLast(mSocial.service().getAuthToken("1", std::string("e")), R"({"resultCode":-5})");
    const int own =
        routeLast(mSocial.service().getAvailableUsername("2"), R"({"resultCode":-10001,"message":"no"})");
    const int optin =
        routeLast(mSocial.service().getDiscoverableByFacebookStatus(), R"({"resultCode":-20020})");
    EXPECT_EQ(eventOf(general).event, 36);
    const auto failed = eventOf(own);
    EXPECT_EQ(failed.event, 190);
    EXPECT_EQ(failed.data, fnd::Value(zelk::createStandardErrorDictionary("", "", "-10001", "no", "")));
    const auto notFetched = eventOf(optin);
    EXPECT_EQ(notFetched.event, 215);
    EXPECT_EQ(notFetched.data,
              fnd::Value(fnd::Dictionary{{"facebookOptin", "NOT_FETCHED"}, {"resultCode", "0"}}));
}

TEST_F(SocialLoopbackTest, ValuesWithAmpersandsAndEqualSignsArriveWhole)
{
    const std::string hostile = "a&b=c d%20+?#";
    const int id = routeLast(mSocial.service().module()->forgotPassword(hostile), R"({"resultCode":0})");
    EXPECT_EQ(eventOf(id).event, 250);
    bool seen = false;
    for (const auto& request : mServer.received()) {
        if (request.target.rfind("/user/api/core/forgotPassword?", 0) != 0)
            continue;
        // The query's fields, split where a form decoder splits them.
        std::map<std::string, std::string> fields;
        std::string query = request.target.substr(request.target.find('?') + 1);
        for (size_t from = 0; from <= query.size();) {
            const size_t end = std::min(query.find('&', from), query.size());
            const std::string field = query.substr(from, end - from);
            const size_t equals = field.find('=');
            fields[field.substr(0, equals)] =
                equals == std::string::npos ? "" : PercentDecoded(field.substr(equals + 1));
            from = end + 1;
        }
        EXPECT_EQ(fields["email"], hostile) << request.target;
        EXPECT_EQ(fields["hwId"], "77");
        EXPECT_EQ(fields.size(), 7u)
            << "appVer, appLang, hwId, apiVer, productId, sellId, email: nothing split off";
        seen = true;
    }
    EXPECT_TRUE(seen);
}

} // namespace

TEST_F(SocialLoopbackTest, AFeedReplyAnswersWithTheCachesPageAndAFailureStillWithTheCache)
{
    zelk::ContentReplies replies(mSocial.mCore.sdk(), mSocial.service());
    replies.install();
    mSocial.mCore.sdk().userInfo().m_LangCode = "en";
    zelk::RequestBuilder& requests = mSocial.mCore.sdk().requests();
    const int first =
        routeLast(requests.getUserFeedsPrivate(std::string("600"), std::nullopt, false, 0, 25, std::nullopt),
                  R"({"resultCode":0,"newsFeed":[{"newsFeedId":"7","owner":0,"createdDate":4102444800},)"
                  R"({"newsFeedId":"8","owner":0,"createdDate":4102444801}]})");
    const auto feed = eventOf(first);
    EXPECT_EQ(feed.event, 42);
    const fnd::Dictionary* data = feed.data.asDictionary();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ((*data)["resultCode"], fnd::Value("0"));
    const fnd::Array* stories = (*data)["newsFeedData"].asArray();
    ASSERT_NE(stories, nullptr);
    ASSERT_EQ(stories->size(), 2u);
    auto newest = (*stories)[0].asObjectOf<zelk::NewsFeed_Content>();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->m_newsFeedId, std::optional<std::string>("8"));
    EXPECT_EQ(newest->m_createdDate, std::optional<fnd::Date>(fnd::Date{4102444801.0})) << "a date past 2038";
    EXPECT_EQ(mSocial.mpRealCache->getNewsFeedsBadgeCounter(), 2);

    const int second =
        routeLast(requests.getUserFeedsPrivate(std::string("600"), std::nullopt, false, 0, 25, std::nullopt),
                  R"({"resultCode":-3})");
    const auto cached = eventOf(second);
    EXPECT_EQ(cached.event, 42);
    ASSERT_NE(cached.data.asDictionary(), nullptr);
    EXPECT_EQ((*cached.data.asDictionary())["resultCode"], fnd::Value("0"));
    EXPECT_EQ((*cached.data.asDictionary())["newsFeedData"].asArray()->size(), 2u);
}

namespace {

// The same, with the social stack wired as the SDK wires it: nothing installed by hand.
class WiredSocialLoopbackTest : public SocialLoopbackTest {
protected:
    void SetUp() override
    {
        mSocial.wire();
        mSocial.signIn();
        mSocial.mCore.sdk().userInfo().m_LangCode = "en";
    }
    zelk::SocialStack& stack() { return *mSocial.mpStack; }
    zelk::RequestBuilder& requests() { return mSocial.mCore.sdk().requests(); }
};

} // namespace

TEST_F(WiredSocialLoopbackTest, FeedRepliesReachEvent42ThroughTheWiredCache)
{
    zelk::SocialCache* cache = stack().cache();
    ASSERT_NE(cache, nullptr) << "the service's cache is the social cache";
    // The builder's hooks answer from the service: own id and token of the signed-in user.
    requests().getUserProfilePrivate("600");
    EXPECT_NE(mSocial.lastRequest().url.find("&selfQuorvexId=9001&authToken=tok"), std::string::npos)
        << mSocial.lastRequest().url;

    // The friend list stored now, no feed yet: the first feed asks without lastUpdatedTime.
    cache->setCachedAllFriendsIds({"600"});
    const std::optional<fnd::Date> since = fnd::Date{1.7e9};
    const int first =
        routeLast(requests().getUserFeedsPrivate(std::string("600"), std::nullopt, false, 0, 25, since),
                  R"({"resultCode":0,"newsFeed":[{"newsFeedId":"7","owner":0,"createdDate":4102444800},)"
                  R"({"newsFeedId":"8","owner":0,"createdDate":4102444801}]})");
    EXPECT_EQ(mSocial.lastRequest().url.find("lastUpdatedTime"), std::string::npos);
    const auto feed = eventOf(first);
    EXPECT_EQ(feed.event, 42);
    ASSERT_NE(feed.data.asDictionary(), nullptr);
    EXPECT_EQ((*feed.data.asDictionary())["resultCode"], fnd::Value("0"));
    const fnd::Array* stories = (*feed.data.asDictionary())["newsFeedData"].asArray();
    ASSERT_NE(stories, nullptr);
    ASSERT_EQ(stories->size(), 2u);
    EXPECT_EQ(stack().cache(), cache);
    EXPECT_EQ(cache->getNewsFeedsBadgeCounter(), 2) << "the stories went into the wired cache";
    EXPECT_EQ(cache->getNewsFeedsLastReceivedTime(), std::optional<fnd::Date>(fnd::Date{mSocial.mNow}));

    // The list is no newer than that reply now: the next feed carries lastUpdatedTime, and its
    // failure still answers 42 with the wired cache's stories.
    const int second =
        routeLast(requests().getUserFeedsPrivate(std::string("600"), std::nullopt, false, 0, 25, since),
                  R"({"resultCode":-3})");
    EXPECT_NE(mSocial.lastRequest().url.find("&lastUpdatedTime=1700000000"), std::string::npos)
        << mSocial.lastRequest().url;
    const auto cached = eventOf(second);
    EXPECT_EQ(cached.event, 42);
    ASSERT_NE(cached.data.asDictionary(), nullptr);
    EXPECT_EQ((*cached.data.asDictionary())["resultCode"], fnd::Value("0"));
    ASSERT_NE((*cached.data.asDictionary())["newsFeedData"].asArray(), nullptr);
    EXPECT_EQ((*cached.data.asDictionary())["newsFeedData"].asArray()->size(), 2u);
}

TEST_F(WiredSocialLoopbackTest, SwitchRepliesReachTheLiveSwitchesStampedWhenTheyArrive)
{
    using zelk::ServerSwitch;
    zelk::ServerSwitches& switches = stack().switches();
    const auto reply = [](bool logo, bool ui) {
        return std::string(
                   R"({"resultCode":0,"switchPair":[{"switchName":"pelmarLogoDisabled","switchOn":)") +
               (logo ? "true" : "false") + R"(},{"switchName":"pelmarUIDisabled","switchOn":)" +
               (ui ? "true" : "false") + "}]}";
    };
    EXPECT_EQ(eventOf(routeLast(requests().getDefensiveSwitches(), reply(true, true))).event, 293);
    EXPECT_TRUE(switches.isDisabled(ServerSwitch::LogoDisabled));
    EXPECT_TRUE(switches.isDisabled(ServerSwitch::UiDisabled));
    EXPECT_FALSE(switches.isDisabled(ServerSwitch::LoginDisabled));
    EXPECT_EQ(switches.stamp(ServerSwitch::LogoDisabled), std::optional<fnd::Date>(fnd::Date{mSocial.mNow}));
    EXPECT_EQ(switches.stamp(ServerSwitch::AutoLoginDisabled),
              std::optional<fnd::Date>(fnd::Date{mSocial.mNow}));

    // A second answer on the same date is not later: ignored.
    EXPECT_EQ(eventOf(routeLast(requests().getDefensiveSwitches(), reply(false, false))).event, 293);
    EXPECT_TRUE(switches.isDisabled(ServerSwitch::LogoDisabled));

    // Later, it is taken; the cache copies the live switches when it saves.
    mSocial.mNow += 10;
    EXPECT_EQ(eventOf(routeLast(requests().getDefensiveSwitches(), reply(false, true))).event, 293);
    EXPECT_FALSE(switches.isDisabled(ServerSwitch::LogoDisabled));
    EXPECT_TRUE(switches.isDisabled(ServerSwitch::UiDisabled));
    ASSERT_NE(stack().cache(), nullptr);
    stack().cache()->saveCache();
    EXPECT_TRUE(stack().cache()->isSwitchCopyDisabled(ServerSwitch::UiDisabled));
    EXPECT_FALSE(stack().cache()->isSwitchCopyDisabled(ServerSwitch::LogoDisabled));
}
