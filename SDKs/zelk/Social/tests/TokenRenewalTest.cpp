// Token renewals on the virtual clock: the auth token is renewed when the renewer's timer fires
// at 1,140 s, two failures sign the user out; the social id session key is renewed; social id
// lookups answer from the cache first.

#include <gtest/gtest.h>

#include <algorithm>

#include "SignInFixture.h"
#include "fnd/Conversions.h"
#include "zelkengine/ChainedRequestManager.h"
#include "TokenRenewal.h"

namespace {

using zelkTest::SignInHarness;

size_t Count(const std::vector<std::string>& paths, const std::string& path)
{
    return size_t(std::count(paths.begin(), paths.end(), path));
}

class TokenRenewalTest : public testing::Test {
protected:
    // An automatic sign-in of id 600; the auth token replies after it are given.
    void signIn(const std::vector<std::string>& renewals)
    {
        mHarness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("600")});
        mHarness.route("GET", SignInHarness::K_ENCRYPTED,
                       {R"({"resultCode":0,"encryptedToken":"E1","userId":"600"})"});
        mHarness.route("GET", SignInHarness::K_AUTHENTICATE, {SignInHarness::signedIn("600", "E2")});
        std::vector<std::string> tokens{SignInHarness::authToken("600", "AUTH-1")};
        tokens.insert(tokens.end(), renewals.begin(), renewals.end());
        mHarness.route("GET", SignInHarness::K_AUTH_TOKEN, tokens);
        mHarness.route("GET", SignInHarness::K_ANON, {R"({"resultCode":0,"uid":"901"})"});
        mHarness.functions().deroRurin();
        ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(129); }));
        mSignedInAt = mHarness.loop().nowNanoseconds();
    }
    // Seconds of virtual clock since the sign-in completed.
    double sinceSignIn() { return double(mHarness.loop().nowNanoseconds() - mSignedInAt) / 1e9; }

    SignInHarness mHarness;
    int64_t mSignedInAt = 0;
};

TEST_F(TokenRenewalTest, TheAuthTokenIsRenewedWhenTheTimerFiresAt1140Seconds)
{
    signIn({SignInHarness::authToken("600", "AUTH-2")});
    ASSERT_LT(sinceSignIn(), 1.0);
    mHarness.loop().advance(1139.0 - sinceSignIn());
    EXPECT_EQ(Count(mHarness.paths(), SignInHarness::K_AUTH_TOKEN), 1u) << "nothing before 1,140 s";
    ASSERT_TRUE(
        mHarness.runUntil([&] { return mHarness.service().authToken() == std::string("AUTH-2"); }, 3.0));
    EXPECT_GE(sinceSignIn(), 1140.0);
    EXPECT_EQ(Count(mHarness.paths(), SignInHarness::K_AUTH_TOKEN), 2u);
    EXPECT_TRUE(mHarness.service().renewTimerArmed()) << "the renewal restarts the timer";
    EXPECT_TRUE(mHarness.service().isLoggedIn());
    EXPECT_FALSE(mHarness.gameSaw(113)) << "a renewal that succeeds tells nobody";
    EXPECT_FALSE(mHarness.gameSaw(114));
}

TEST_F(TokenRenewalTest, TwoFailedRenewalsSignOutAndTheWaitingRenewalTakesTheAnonymousLoginsEvent)
{
    signIn({SignInHarness::K_REFUSED, SignInHarness::K_REFUSED});
    mHarness.loop().advance(1140.0 - sinceSignIn());
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(114); }, 5.0));
    EXPECT_EQ(Count(mHarness.paths(), SignInHarness::K_AUTH_TOKEN), 3u) << "the sign-in's and two attempts";
    EXPECT_TRUE(mHarness.gameSaw(130));
    EXPECT_FALSE(mHarness.gameSaw(111)) << "the anonymous login's event went to the renewal";
    const auto* failed = mHarness.gameEvent(114);
    EXPECT_EQ(failed->requestId, -1);
    EXPECT_EQ(failed->data, fnd::Value(zelk::createStandardErrorDictionary("", "", "", "", "")));
    EXPECT_FALSE(mHarness.service().isLoggedIn());
    EXPECT_FALSE(mHarness.service().authToken().has_value());
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("901"));
    const std::vector<int> events = mHarness.gameEvents();
    EXPECT_LT(std::find(events.begin(), events.end(), 130), std::find(events.begin(), events.end(), 114));
}

TEST_F(TokenRenewalTest, NoRenewalStartsWhileASignInRuns)
{
    signIn({SignInHarness::authToken("600", "AUTH-2")});
    mHarness.control().setIsLoggingIn(true);
    mHarness.loop().advance(1141.0 - sinceSignIn());
    mHarness.run(1.0);
    EXPECT_EQ(Count(mHarness.paths(), SignInHarness::K_AUTH_TOKEN), 1u);
    EXPECT_EQ(mHarness.service().authToken(), std::optional<std::string>("AUTH-1"));
}

TEST_F(TokenRenewalTest, TheSessionKeyRenewalStoresTheNewKeyOrEndsTheSessionWith116)
{
    mHarness.route(
        "GET", "/br/users/12345/token",
        {R"(<?xml version="1.0"?><Token><sessionKey>SK-2</sessionKey><expirationDate>1:2:03:04</expirationDate></Token>)",
         R"(<?xml version="1.0"?><error code="401"/>)"});
    mHarness.functions().renewBriselToken("600", "12345", "haldrim", "AUTH");
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.mHub.mSessionKey == "SK-2"; }));
    EXPECT_EQ(mHarness.mHub.miRenewSeconds, 93784);
    mHarness.run(0.5);
    EXPECT_FALSE(mHarness.gameSaw(115));
    EXPECT_FALSE(mHarness.gameSaw(116));

    mHarness.functions().renewBriselToken("600", "12345", "haldrim", "AUTH");
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(116); }));
    EXPECT_EQ(mHarness.gameEvent(116)->requestId, -1);
    EXPECT_NE(std::find(mHarness.mHub.mCalls.begin(), mHarness.mHub.mCalls.end(), "logout"),
              mHarness.mHub.mCalls.end());
}

TEST_F(TokenRenewalTest, IdLookupAnswersFromTheCacheInTheOrderAskedAndAsksOnlyForTheRest)
{
    mHarness.service().start();
    zelk::SocialCache* cache = mHarness.cache();
    ASSERT_NE(cache, nullptr);
    cache->updateHaldrimIdBriselIdMap(std::string("2"), std::string("b2"));
    cache->updateHaldrimIdBriselIdMap(std::string("1"), std::string("b1"));
    const auto pairsOf = [](const fnd::Value& data) {
        std::vector<std::string> out;
        const fnd::Array* pairs = data.asDictionary() ? (*data.asDictionary())["idPairs"].asArray() : nullptr;
        for (const fnd::Value& pair : pairs ? *pairs : fnd::Array())
            out.push_back(fnd::stringValue((*pair.asDictionary())["haldrimId"]) + "=" +
                          fnd::stringValue((*pair.asDictionary())["briselId"]));
        return out;
    };

    const int cached = mHarness.functions().getBriselIds({"1", "2"});
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS);
    const auto* all = mHarness.gameEvent(104);
    ASSERT_NE(all, nullptr) << "answered on the first completion tick";
    EXPECT_EQ(all->requestId, cached);
    EXPECT_EQ(pairsOf(all->data), (std::vector<std::string>{"1=b1", "2=b2"}));
    EXPECT_EQ(mHarness.requestCount(), 0u);

    // 3 is asked for and mapped, 4 is not mapped by anyone: left out.
    mHarness.route(
        "POST", "/br/userlist",
        {R"(<?xml version="1.0"?><Users><User><application>haldrim</application><applicationUserId>3</applicationUserId>)"
         R"(<briselUserId>b3</briselUserId></User></Users>)"});
    mHarness.mSocial.mEvents.clear();
    const int mixed = mHarness.functions().getBriselIds({"3", "2", "4"});
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(104); }));
    EXPECT_EQ(mHarness.gameEvent(104)->requestId, mixed);
    EXPECT_EQ(pairsOf(mHarness.gameEvent(104)->data), (std::vector<std::string>{"3=b3", "2=b2"}));
    EXPECT_EQ(mHarness.paths(), (std::vector<std::string>{"/br/userlist"}));
    EXPECT_EQ(cache->getHaldrimIdBriselIdMapping("3"), std::optional<std::string>("b3"));
}

} // namespace
