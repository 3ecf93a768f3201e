// The sign-in flows over libcurl against the loopback test server standing in for the user and
// social id services: the automatic sign-in from a fresh sandbox, the auth-token renewal that
// fails twice and signs out, and the social id sign-in that creates a missing user. The run loop
// keeps a virtual clock; each step lets a little real time pass for the transfers (bounded).

#include <gtest/gtest.h>

#include <algorithm>

#include "SignInFixture.h"

namespace {

using zelkTest::SignInHarness;

class SignInLoopbackTest : public testing::Test {
protected:
    void routeAutoLogin(const std::vector<std::string>& renewals)
    {
        mHarness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("600")});
        mHarness.route("GET", SignInHarness::K_ENCRYPTED,
                       {R"({"resultCode":0,"encryptedToken":"ENC-LOOP-1","userId":"600"})"});
        mHarness.route("GET", SignInHarness::K_AUTHENTICATE, {SignInHarness::signedIn("600", "ENC-LOOP-2")});
        std::vector<std::string> tokens{SignInHarness::authToken("600", "AUTH-LOOP")};
        tokens.insert(tokens.end(), renewals.begin(), renewals.end());
        mHarness.route("GET", SignInHarness::K_AUTH_TOKEN, tokens);
        mHarness.route("GET", SignInHarness::K_ANON, {R"({"resultCode":0,"uid":"901"})"});
        mHarness.route("GET", "/drm/api/core/setOwnedGame", {R"({"resultCode":0})"});
    }

    SignInHarness mHarness{true};
};

TEST_F(SignInLoopbackTest, AFreshAutoLoginSignsInAndTheTokenGoesToTheCredentialStoreOnly)
{
    routeAutoLogin({});
    const int id = mHarness.functions().deroRurin();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(129); }));
    EXPECT_EQ(mHarness.userPaths(),
              (std::vector<std::string>{SignInHarness::K_LATEST, SignInHarness::K_ENCRYPTED,
                                        SignInHarness::K_AUTHENTICATE, SignInHarness::K_AUTH_TOKEN}));
    std::vector<int> signIn;
    for (int event : mHarness.gameEvents())
        if (event == 117 || event == 118 || event == 129)
            signIn.push_back(event);
    EXPECT_EQ(signIn, (std::vector<int>{117, 118, 129}));
    EXPECT_EQ(mHarness.gameEvent(118)->requestId, id);
    ASSERT_FALSE(mHarness.mUiEvents.empty());
    EXPECT_EQ(mHarness.mUiEvents.front().event, 118) << "to every registered owner";
    EXPECT_EQ(mHarness.cache()->vyMobileID, std::optional<std::string>("600"));
    EXPECT_EQ(mHarness.storedToken(), std::optional<std::string>("ENC-LOOP-2"));
    for (const std::string& line : mHarness.mSocial.mCore.mLogLines)
        EXPECT_EQ(line.find("ENC-LOOP"), std::string::npos) << line;
}

TEST_F(SignInLoopbackTest, TwoFailedRenewalsAt1140SecondsSignOutWith130Then114)
{
    routeAutoLogin({SignInHarness::K_REFUSED, SignInHarness::K_REFUSED});
    mHarness.functions().deroRurin();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(129); }));
    const int64_t signedIn = mHarness.loop().nowNanoseconds();
    mHarness.loop().advance(1139.0);
    EXPECT_FALSE(mHarness.gameSaw(130));
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(114); }));
    EXPECT_GE(double(mHarness.loop().nowNanoseconds() - signedIn) / 1e9, 1140.0);
    EXPECT_TRUE(mHarness.gameSaw(130));
    EXPECT_FALSE(mHarness.gameSaw(111));
    EXPECT_EQ(mHarness.gameEvent(114)->requestId, -1);
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("901"));
    EXPECT_FALSE(mHarness.service().isLoggedIn());
}

TEST_F(SignInLoopbackTest, SocialIdSignInOverXmlCreatesTheMissingUser)
{
    mHarness.route("GET", "/br/users",
                   {R"(<?xml version="1.0"?><Resources/>)",
                    R"(<?xml version="1.0"?><Resources><URI>/users/12345</URI></Resources>)"});
    mHarness.route("POST", "/br/users", {R"(<?xml version="1.0"?><Resources/>)"});
    mHarness.route(
        "GET", "/br/users/12345/token",
        {R"(<?xml version="1.0"?><Token><sessionKey>SK</sessionKey><expirationDate>0:1:00:00</expirationDate></Token>)"});
    const int id = mHarness.functions().authenticateSocialPrivate("600", "haldrim", "AUTH");
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(93); }));
    EXPECT_EQ(mHarness.gameEvent(93)->requestId, id);
    EXPECT_EQ(mHarness.paths(),
              (std::vector<std::string>{"/br/users", "/br/users", "/br/users", "/br/users/12345/token"}));
    EXPECT_EQ(mHarness.mHub.miRenewSeconds, 3600);
}

} // namespace
