// Registration and password change against the routed in-memory servers: the anonymous id and
// the address's country asked side by side, the registration and its sign-in, the failures, and
// the password kept out of logs and files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "OperationsFixture.h"
#include "AccountRequests.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

constexpr const char* K_PASSWORD = "Secret-Pass-42";
constexpr const char* K_REGISTER = "/user/api/core/registerUser";
constexpr const char* K_LOCATION = "/cipgl/api/core/getGeolocationFromRequest";

class AccountRequestsTest : public testing::Test {
protected:
    AccountRequestsTest()
    {
        // A new user: nobody signed in yet.
        mHarness.service().logOut();
        mHarness.sdk().userInfo().m_LangCode = "en";
    }
    // Answers for a registration that succeeds from start to end. The anonymous id and the account
    // share uid 901, while the registration and the sign-in give different tokens, ENC-REG and
    // ENC-REG-2. A test that needs a failure routes one of these paths again afterwards.
    void routeRegistration()
    {
        mHarness.route("GET", OperationsHarness::K_ANON, {R"({"resultCode":0,"uid":"901"})"});
        mHarness.route("GET", K_LOCATION, {R"({"resultCode":0,"countryCode":"DE"})"});
        mHarness.route(
            "POST", K_REGISTER,
            {R"({"resultCode":0,"encryptedToken":"ENC-REG","user":{"uid":"901","quorvexId":"9100"}})"});
        mHarness.route("GET", OperationsHarness::K_AUTHENTICATE,
                       {OperationsHarness::signedIn("901", "ENC-REG-2")});
        mHarness.route("GET", OperationsHarness::K_AUTH_TOKEN,
                       {OperationsHarness::authToken("901", "AUTH-REG")});
        mHarness.route("GET", "/drm/api/core/setOwnedGame", {R"({"resultCode":0})"});
    }
    int registerUser()
    {
        return mHarness.functions().registerWexlaUser("newbie", "new@zelk.example", K_PASSWORD, "2000-01-02",
                                                      "3", "ok", true, false);
    }
    // Every file of the sandbox holding the text.
    std::vector<std::string> filesHolding(const std::string& text)
    {
        // Reads each regular file whole and in binary, so the text is also found in files that are
        // not plain text. An empty result means that no file holds it.
        std::vector<std::string> found;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(mHarness.mSocial.mCore.mSandboxPath)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            if (content.str().find(text) != std::string::npos)
                found.push_back(entry.path().string());
        }
        return found;
    }

    OperationsHarness mHarness;
};

// Waits for 129, the last of the three events, and not for the answer to the call, because 248
// comes before the sign-in's 128 and 129.
TEST_F(AccountRequestsTest, RegistrationAsksTheIdAndTheCountryThenRegistersAndSignsIn)
{
    routeRegistration();
    const int id = registerUser();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(129); }));
    // The caller's id gets 248 alone; the sign-in events checked next come under other ids.
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{248});
    std::vector<int> order;
    for (int event : mHarness.gameEvents())
        if (event == 248 || event == 128 || event == 129)
            order.push_back(event);
    EXPECT_EQ(order, (std::vector<int>{248, 128, 129}));
    // Other paths are filtered out, since the sign-in makes requests of its own. What remains has
    // to show both lookups ahead of the registration.
    std::vector<std::string> steps;
    for (const std::string& path : mHarness.paths())
        if (path == OperationsHarness::K_ANON || path == K_LOCATION || path == K_REGISTER)
            steps.push_back(path);
    EXPECT_EQ(steps, (std::vector<std::string>{OperationsHarness::K_ANON, K_LOCATION, K_REGISTER}));
    EXPECT_TRUE(mHarness.service().isLoggedIn());
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("901"))
        << "the anonymous id is the account's";
    EXPECT_EQ(fnd::stringValue(mHarness.cache()->getRegistrationCountry()), "DE");
    const std::string body = mHarness.bodyOf(K_REGISTER);
    EXPECT_NE(body.find("DE"), std::string::npos) << body;
}

// With FR cached before the call the location server is not asked at all, although it is routed
// and would answer DE.
TEST_F(AccountRequestsTest, ACachedCountryLeavesTheLocationOut)
{
    routeRegistration();
    mHarness.cache()->updateCountryCache(fnd::Value("FR"));
    const int id = registerUser();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{248});
    EXPECT_EQ(mHarness.countOf(K_LOCATION), 0u);
}

// The location reply has resultCode 0 but the country UNKNOWN, which counts as no country: the
// body carries PT and the registration still succeeds.
TEST_F(AccountRequestsTest, AFailedLocationRegistersWithPT)
{
    routeRegistration();
    mHarness.route("GET", K_LOCATION, {R"({"resultCode":0,"countryCode":"UNKNOWN"})"});
    const int id = registerUser();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{248});
    const std::string body = mHarness.bodyOf(K_REGISTER);
    EXPECT_NE(body.find("PT"), std::string::npos) << body;
}

// Both lookups start together, so the location request is already out when the anonymous id fails
// with 500. The call ends with 247 and code -1010.
TEST_F(AccountRequestsTest, NoAnonymousIdEndsAtOnceAndTheLateLocationIsSwallowed)
{
    routeRegistration();
    mHarness.mpHttp->route("GET", OperationsHarness::K_ANON, {{500, "down"}});
    const int id = registerUser();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
    // Keeps running after the answer so that the late location reply can arrive. A second answer,
    // an event 283 or 284, or a registration would show in the checks below.
    mHarness.run(2.0);
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{247});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "errorCode"), "-1010");
    EXPECT_EQ(mHarness.countOf(K_LOCATION), 1u) << "the location was in flight";
    EXPECT_FALSE(mHarness.gameSaw(283));
    EXPECT_FALSE(mHarness.gameSaw(284));
    EXPECT_EQ(mHarness.countOf(K_REGISTER), 0u);
    EXPECT_FALSE(mHarness.gameSaw(128));
}

// The server's own code, -20030, has to come through in the data of 247. The extra second gives a
// wrongly started sign-in time to raise 128.
TEST_F(AccountRequestsTest, ARefusedRegistrationEndsWith247AndTheServiceReply)
{
    routeRegistration();
    mHarness.route("POST", K_REGISTER, {R"({"resultCode":-20030,"message":"taken"})"});
    const int id = registerUser();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
    mHarness.run(1.0);
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{247});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "errorCode"), "-20030");
    EXPECT_FALSE(mHarness.gameSaw(128));
    EXPECT_FALSE(mHarness.service().isLoggedIn());
}

TEST_F(AccountRequestsTest, NoPasswordReachesALogOrAFile)
{
    routeRegistration();
    // The log is switched on so that the search below has the registration's lines to look
    // through.
    mHarness.sdk().log().setEnabled(true);
    const int id = registerUser();
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
    // Stopping comes before the search, so whatever it writes is searched as well.
    mHarness.service().stop();
    for (const std::string& line : mHarness.mSocial.mCore.mLogLines)
        EXPECT_EQ(line.find(K_PASSWORD), std::string::npos) << line;
    EXPECT_TRUE(filesHolding(K_PASSWORD).empty());
}

class ChangePasswordTest : public testing::Test {
protected:
    ChangePasswordTest()
    {
        mHarness.cacheUser("9001", "500", "Ann");
        mHarness.route("GET", "/drm/api/core/setOwnedGame", {R"({"resultCode":0})"});
    }
    OperationsHarness mHarness;
};

// Once the server has accepted the new password the call has succeeded. The sign-in that follows
// may work, be refused or fail with 503, and the caller still gets 196 and nothing else.
TEST_F(ChangePasswordTest, AChangedPasswordGives196WhateverTheNewSignInAnswers)
{
    struct Case {
        const char* name;
        std::vector<zelkTest::RoutedHttp::Reply> signIn;
    };
    const std::vector<Case> cases{
        {"signed in again", {{200, OperationsHarness::signedIn("500", "ENC-NEW")}}},
        {"sign-in refused", {{200, OperationsHarness::K_REFUSED}}},
        {"sign-in unreachable", {{503, "busy"}}},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps the events, request counts and routes of the case
        // before out of the checks. The fixture's own harness is not used here.
        OperationsHarness harness;
        harness.route("PUT", "/user/api/core/changeUserPassword", {R"({"resultCode":0})"});
        harness.mpHttp->route("GET", OperationsHarness::K_AUTHENTICATE, c.signIn);
        harness.route("GET", OperationsHarness::K_AUTH_TOKEN, {OperationsHarness::authToken("500", "AUTH")});
        const int id = harness.functions().changePassword(K_PASSWORD);
        ASSERT_TRUE(harness.runUntil([&] { return harness.answered(id); })) << c.name;
        EXPECT_EQ(harness.eventsOf(id), std::vector<int>{196}) << c.name;
        // A lower bound: it proves that a sign-in was tried, not how many attempts a failing one
        // makes.
        EXPECT_GE(harness.countOf(OperationsHarness::K_AUTHENTICATE), 1u) << c.name << ": signed in again";
        for (const std::string& line : harness.mSocial.mCore.mLogLines)
            EXPECT_EQ(line.find(K_PASSWORD), std::string::npos) << line;
    }
}

// The server's code -20017 is passed on with 195. The sign-in count is read one second after the
// answer, so a sign-in started late would be seen too.
TEST_F(ChangePasswordTest, ARefusedChangeGives195AndDoesNotSignInAgain)
{
    mHarness.route("PUT", "/user/api/core/changeUserPassword", {R"({"resultCode":-20017,"message":"weak"})"});
    const int id = mHarness.functions().changePassword(K_PASSWORD);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
    mHarness.run(1.0);
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{195});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "errorCode"), "-20017");
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_AUTHENTICATE), 0u);
}

} // namespace
