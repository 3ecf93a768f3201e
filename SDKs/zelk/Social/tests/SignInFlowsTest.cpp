// The sign-in flows against services that answer by path on the virtual clock: the automatic
// sign-in and its variants, manual sign-in refused by the switch, the anonymous login, and the
// social id service sign-in that creates a missing user.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "SignInFixture.h"
#include "fnd/Conversions.h"
#include "zelkengine/ChainedRequestManager.h"
#include "SignInFlows.h"

namespace {

using zelkTest::SignInHarness;

bool Contains(const std::vector<std::string>& paths, const std::string& path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// Lets a test index event data without checking its kind first: anything that is no dictionary
// yields the shared empty one, and the following comparison fails instead of crashing. For a real
// dictionary the reference leads into the value, which has to outlive it.
const fnd::Dictionary& Dict(const fnd::Value& value)
{
    static const fnd::Dictionary empty;
    return value.asDictionary() ? *value.asDictionary() : empty;
}

// Missing or non-array stages give an empty list. Order and repeats are kept, so a stage named by
// two nested flows shows up twice.
std::vector<std::string> Stages(const fnd::Value& value)
{
    std::vector<std::string> out;
    if (const fnd::Array* stages = Dict(value)["errorStages"].asArray())
        for (const fnd::Value& stage : *stages)
            out.push_back(fnd::stringValue(stage));
    return out;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own servers, cache
// and event lists. Tests that loop over cases create a harness per case for the same reason, as
// routes, requests and events would otherwise carry over.
class SignInFlowsTest : public testing::Test {
protected:
    // Starts the service and leaves a previous sign-in's id and token in the cache.
    void cacheSignIn(const std::string& uid, const std::string& token)
    {
        // The service is started first because the cache is needed on the next line.
        mHarness.service().start();
        // A failed ASSERT in a helper leaves the helper and not the test, so the test carries on
        // without a cached sign-in.
        ASSERT_NE(mHarness.cache(), nullptr);
        mHarness.cache()->vyMobileID = uid;
        mHarness.cache()->setEncryptedToken(token);
        mHarness.cache()->saveCache();
    }
    // Covers the last two steps of a sign-in; the replies for the steps before them are the test's
    // own. The session token is derived from the id, so 600 gives AUTH-600, while the token
    // argument is the one the authentication reply returns.
    void routeSignIn(const std::string& uid, const std::string& token)
    {
        mHarness.route("GET", SignInHarness::K_AUTHENTICATE, {SignInHarness::signedIn(uid, token)});
        mHarness.route("GET", SignInHarness::K_AUTH_TOKEN, {SignInHarness::authToken(uid, "AUTH-" + uid)});
    }
    bool finished(int requestId)
    {
        // Success and failure both end the wait, so a test must still check which event came.
        // Event 129 does not count as a result.
        for (const auto& e : mHarness.mSocial.mEvents)
            if (e.requestId == requestId && e.event != 129)
                return true;
        return false;
    }

    SignInHarness mHarness;
};

TEST_F(SignInFlowsTest, AFreshAutoLoginAsksForTheLatestIdAndATokenThenSignsInAndKeepsTheTokenOutOfLogs)
{
    mHarness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("600")});
    mHarness.route("GET", SignInHarness::K_ENCRYPTED,
                   {R"({"resultCode":0,"encryptedToken":"ENC-SECRET-1","userId":"600"})"});
    // The authentication returns a different token from the one the previous step handed out, so
    // the stored value below tells which of the two was kept.
    routeSignIn("600", "ENC-SECRET-2");
    const int id = mHarness.functions().deroRurin();
    // Waiting for 118 could stop before 129 has arrived, and the exact event list below would then
    // be short of its last entry.
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(129); }));

    EXPECT_EQ(mHarness.userPaths(),
              (std::vector<std::string>{SignInHarness::K_LATEST, SignInHarness::K_ENCRYPTED,
                                        SignInHarness::K_AUTHENTICATE, SignInHarness::K_AUTH_TOKEN}));
    EXPECT_EQ(mHarness.gameEvents(), (std::vector<int>{117, 118, 129}));
    const auto* done = mHarness.gameEvent(118);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->requestId, id);
    EXPECT_TRUE(Dict(done->data)["log"].asArray()) << "the progress log comes with the result";
    // The game hears three events and the social UI one: 117 and 129 do not reach this owner.
    ASSERT_EQ(mHarness.mUiEvents.size(), 1u) << "118 goes to every registered owner";
    EXPECT_EQ(mHarness.mUiEvents[0].event, 118);

    EXPECT_TRUE(mHarness.control().isLoggedIn());
    EXPECT_FALSE(mHarness.control().isLoggingIn());
    // A request id of -1 means that no automatic sign-in is under way, and it has to be back at
    // that value once the flow ends.
    EXPECT_EQ(mHarness.control().getDeroRurinRequestId(), -1);
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("600"));
    EXPECT_EQ(mHarness.service().authToken(), std::optional<std::string>("AUTH-600"));
    EXPECT_EQ(mHarness.service().ownQuorvexId(), 9001u);
    EXPECT_TRUE(mHarness.service().renewTimerArmed());
    ASSERT_NE(mHarness.cache(), nullptr);
    EXPECT_EQ(mHarness.cache()->vyMobileID, std::optional<std::string>("600"));
    EXPECT_EQ(mHarness.storedToken(), std::optional<std::string>("ENC-SECRET-2"))
        << "the token the sign-in returned is in the credential store";

    // Neither the cache's archive nor any log line holds a token.
    std::ifstream archive(mHarness.sdk().setup().files->sandbox().cachesDirectory() + "/" +
                              zelk::SocialCache::K_FILE_NAME,
                          std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(archive), std::istreambuf_iterator<char>()};
    // Without this check a missing or unreadable archive would pass the search for the token,
    // since nothing is found in empty text.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("ENC-SECRET"), std::string::npos);
    // The same guard for the loop below, which would check nothing if logging were off.
    EXPECT_FALSE(mHarness.mSocial.mCore.mLogLines.empty());
    for (const std::string& line : mHarness.mSocial.mCore.mLogLines) {
        EXPECT_EQ(line.find("ENC-SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("AUTH-600"), std::string::npos) << line;
    }
}

TEST_F(SignInFlowsTest, ACachedTokenOfTheLatestIdAuthenticatesWithoutAskingForAnEncryptedToken)
{
    cacheSignIn("600", "ENC-CACHED");
    // The latest id equals the cached one, and that match is what lets the cached token be used.
    // The encrypted-token path has no route, so a request to it would get 404 and also show up in
    // the list of paths.
    mHarness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("600")});
    routeSignIn("600", "ENC-CACHED");
    const int id = mHarness.functions().deroRurin();
    ASSERT_TRUE(mHarness.runUntil([&] { return finished(id); }));
    EXPECT_EQ(mHarness.userPaths(),
              (std::vector<std::string>{SignInHarness::K_LATEST, SignInHarness::K_AUTHENTICATE,
                                        SignInHarness::K_AUTH_TOKEN}));
    EXPECT_TRUE(mHarness.gameSaw(118));
    EXPECT_TRUE(mHarness.control().isLoggedIn());
}

TEST_F(SignInFlowsTest, ByPassGoesToTheCachedTokenOrWithoutOneToAnAnonymousId)
{
    struct Case {
        bool cached;
        std::vector<std::string> paths;
        int event;
        const char* why;
    };
    const Case cases[] = {
        {true,
         {SignInHarness::K_LATEST, SignInHarness::K_AUTHENTICATE, SignInHarness::K_AUTH_TOKEN},
         118,
         "the cached token and the cached id"},
        {false, {SignInHarness::K_LATEST, SignInHarness::K_ANON}, 118, "no token: a fresh anonymous id"},
    };
    for (const Case& c : cases) {
        SignInHarness harness;
        if (c.cached) {
            // The cache exists once the service has started. Only the live cache is filled here;
            // unlike cacheSignIn, nothing is saved, so the flow has to take the token from memory.
            harness.service().start();
            harness.cache()->vyMobileID = "700";
            harness.cache()->setEncryptedToken(std::string("ENC-CACHED"));
        }
        // With the bypass flag set, the uid of this reply must not be adopted: 999 is neither of
        // the ids expected at the end, 700 from the authentication and 701 from the anonymous
        // step.
        harness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("999", false, true)});
        harness.route("GET", SignInHarness::K_ANON, {R"({"resultCode":0,"uid":"701"})"});
        // Both cases get these routes. In the case without a token they stay unused, and a request
        // to them would break the comparison of the paths.
        harness.route("GET", SignInHarness::K_AUTHENTICATE, {SignInHarness::signedIn("700", "ENC-NEW")});
        harness.route("GET", SignInHarness::K_AUTH_TOKEN, {SignInHarness::authToken("700", "AUTH")});
        harness.functions().deroRurin();
        ASSERT_TRUE(harness.runUntil([&] { return harness.gameSaw(c.event); })) << c.why;
        EXPECT_EQ(harness.userPaths(), c.paths) << c.why;
        EXPECT_FALSE(Contains(harness.paths(), SignInHarness::K_ENCRYPTED)) << c.why;
        EXPECT_EQ(harness.sdk().userInfo().m_VYUID, std::optional<std::string>(c.cached ? "700" : "701"))
            << c.why;
    }
}

TEST_F(SignInFlowsTest, AnAutoLoginEndingOnAnotherIdReportsTheIdentityChange)
{
    // The harness starts without a user id, so one has to be set for the sign-in to have something
    // to change from. Going from 500 to 600 turns the success event 118 into 119.
    mHarness.sdk().setUid(std::string("500"));
    mHarness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("600")});
    mHarness.route("GET", SignInHarness::K_ENCRYPTED,
                   {R"({"resultCode":0,"encryptedToken":"E","userId":"600"})"});
    routeSignIn("600", "E");
    const int id = mHarness.functions().deroRurin();
    ASSERT_TRUE(mHarness.runUntil([&] { return finished(id); }));
    EXPECT_TRUE(mHarness.gameSaw(119));
    EXPECT_FALSE(mHarness.gameSaw(118));
    // The wait above ended on 119, so this also shows that 129 had come by the same clock step.
    EXPECT_TRUE(mHarness.gameSaw(129));
}

TEST_F(SignInFlowsTest, ACancelledAutoLoginSignsOutAndTellsEveryOwner121Only)
{
    mHarness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("600")});
    mHarness.route("GET", SignInHarness::K_ANON, {R"({"resultCode":0,"uid":"800"})"});
    const int id = mHarness.functions().deroRurin();
    EXPECT_EQ(mHarness.sdk().engine().identity().autoLoginRequestId, id);
    // The clock has not moved since the flow began, so no reply has been delivered and the cancel
    // hits the sign-in at its first step.
    mHarness.sdk().engine().chainedRequests().cancelChainedRequest(id);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(121); }));
    // The checks that follow are about events that must not come, so the clock runs on to give a
    // late success or error the time to appear.
    mHarness.run(3);
    EXPECT_FALSE(mHarness.gameSaw(118));
    EXPECT_FALSE(mHarness.gameSaw(120));
    ASSERT_FALSE(mHarness.mUiEvents.empty());
    // The cancel reaches the social UI under the same request id that the sign-in call returned.
    EXPECT_EQ(mHarness.mUiEvents[0].event, 121);
    EXPECT_EQ(mHarness.mUiEvents[0].requestId, id);
    EXPECT_TRUE(mHarness.gameSaw(130)) << "the forced log-out";
    EXPECT_FALSE(mHarness.control().isLoggingIn());
    EXPECT_EQ(mHarness.control().getDeroRurinRequestId(), -1);
}

TEST_F(SignInFlowsTest, AFailedAuthenticationStillObtainsAndStoresAnAnonymousIdThenReportsTheError)
{
    mHarness.route("GET", SignInHarness::K_LATEST, {SignInHarness::latestUid("600")});
    mHarness.route("GET", SignInHarness::K_ENCRYPTED,
                   {R"({"resultCode":0,"encryptedToken":"E","userId":"600"})"});
    // The refusal comes after a good encrypted token, so the flow fails in the authentication and
    // not in an earlier step.
    mHarness.route("GET", SignInHarness::K_AUTHENTICATE, {SignInHarness::K_REFUSED});
    mHarness.route("GET", SignInHarness::K_ANON, {R"({"resultCode":0,"uid":"801"})"});
    const int id = mHarness.functions().deroRurin();
    ASSERT_TRUE(mHarness.runUntil([&] { return finished(id); }));
    // The anonymous step comes last, and its id 801 becomes the user's although the sign-in as a
    // whole is reported as failed.
    EXPECT_EQ(mHarness.userPaths().back(), SignInHarness::K_ANON);
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("801"));
    const auto* failed = mHarness.gameEvent(120);
    ASSERT_NE(failed, nullptr);
    // The encrypted-token sign-in names its stage, and the auto-login the same one again.
    EXPECT_EQ(Stages(failed->data),
              (std::vector<std::string>{"AuthenticateEncryptedToken", "AuthenticateEncryptedToken"}));
    // The code comes from the refused authentication. The anonymous request that follows succeeds,
    // and its result must not replace it.
    EXPECT_EQ(Dict(failed->data)["errorCode"], fnd::Value("-10001")) << "the earlier error is kept";
    EXPECT_FALSE(mHarness.control().isLoggedIn());
    EXPECT_FALSE(mHarness.gameSaw(118));
    EXPECT_FALSE(mHarness.gameSaw(129));
}

TEST_F(SignInFlowsTest, ALatestIdFailureEndsTheAutoLoginAtOnceWithItsStage)
{
    struct Case {
        const char* reply;
        const char* why;
    };
    // The engine reports a failed transfer of this state as the state's own failure (162).
    const Case cases[] = {
        {nullptr, "no route: the transfer fails (404)"},
        {"<html>down</html>", "a reply that is no JSON"},
        {R"({"resultCode":-10002})", "a refusal"},
    };
    for (const Case& c : cases) {
        SignInHarness harness;
        // The null case leaves the path unrouted, which is how the in-memory client comes to
        // answer 404.
        if (c.reply)
            harness.route("GET", SignInHarness::K_LATEST, {c.reply});
        const int id = harness.functions().deroRurin();
        ASSERT_TRUE(harness.runUntil([&] { return harness.gameSaw(120); })) << c.why;
        const auto* failed = harness.gameEvent(120);
        EXPECT_EQ(failed->requestId, id) << c.why;
        // One stage is expected here, against two for a failed authentication, because no nested
        // sign-in has started yet.
        EXPECT_EQ(Stages(failed->data), (std::vector<std::string>{"GetLatestUid"})) << c.why;
        EXPECT_FALSE(Contains(harness.paths(), SignInHarness::K_ENCRYPTED)) << c.why;
        EXPECT_FALSE(Contains(harness.paths(), SignInHarness::K_AUTHENTICATE)) << c.why;
        // This differs from a failed authentication, which does go on to fetch an anonymous id.
        EXPECT_FALSE(Contains(harness.paths(), SignInHarness::K_ANON)) << c.why;
        EXPECT_FALSE(harness.control().isLoggingIn()) << c.why;
        EXPECT_EQ(harness.control().getDeroRurinRequestId(), -1) << c.why;
    }
}

TEST_F(SignInFlowsTest, ManualSignInWithTheLoginSwitchOffAnswers1013WithinOneTickAndSendsNothing)
{
    // The switch takes a value that is newer than the one it has, and on a fresh harness the date
    // 1.0 is enough for that.
    mHarness.mSocial.mSwitches.updateIfNewer(zelk::ServerSwitch::LoginDisabled, true, fnd::Date{1.0});
    const int id = mHarness.functions().authenticateWexlaUser("a@b.c", "pass word");
    // One tick is the whole allowance: a refusal that needed a second one would leave the lookup
    // below with null.
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS);
    const auto* refused = mHarness.gameEvent(163);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->requestId, id);
    EXPECT_EQ(Dict(refused->data)["errorCode"], fnd::Value("-1013"));
    EXPECT_EQ(Dict(refused->data)["errorReason"], fnd::Value("Pelmar login disabled for this app."));
    // Two more seconds give a delayed request the time to go out before the count is checked.
    mHarness.run(2);
    EXPECT_EQ(mHarness.requestCount(), 0u);
    EXPECT_FALSE(mHarness.control().isLoggingIn());
}

TEST_F(SignInFlowsTest, ManualSignInAuthenticatesThenSignsInWithTheTokenItGot)
{
    // Two equal replies stand for the two uses of this path, first with the name and password and
    // then with the token. As the last reply repeats, a single entry would serve both as well.
    mHarness.route(
        "GET", SignInHarness::K_AUTHENTICATE,
        {SignInHarness::signedIn("650", "ENC-MANUAL"), SignInHarness::signedIn("650", "ENC-MANUAL")});
    mHarness.route("GET", SignInHarness::K_AUTH_TOKEN, {SignInHarness::authToken("650", "AUTH")});
    const int id = mHarness.functions().authenticateWexlaUser("a@b.c", "secret pass");
    ASSERT_TRUE(mHarness.runUntil([&] { return finished(id); }));
    EXPECT_EQ(mHarness.gameEvent(164)->requestId, id);
    EXPECT_TRUE(mHarness.gameSaw(129));
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("650"));
    EXPECT_EQ(mHarness.storedToken(), std::optional<std::string>("ENC-MANUAL"));
    // Searching for the first word of the password also catches an escaped form, because escaping
    // would change the space and not the letters.
    for (const std::string& line : mHarness.mSocial.mCore.mLogLines)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(SignInFlowsTest, LogOutWithNobodySignedInIsRefusedUnlessForcedAndTheAnonymousIdIsTheData)
{
    mHarness.route("GET", SignInHarness::K_ANON, {R"({"resultCode":0,"uid":"900"})"});
    // The harness has nobody signed in, so the unforced call fails by itself and leaves the
    // anonymous route untouched for the forced one.
    const int refused = mHarness.functions().logOut(false);
    mHarness.run(0.5);
    const auto* error = mHarness.gameEvent(112);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->requestId, refused);
    EXPECT_EQ(Dict(error->data)["errorCode"], fnd::Value("-21003"));
    // This has to be checked before the forced log-out, which does send a request.
    EXPECT_EQ(mHarness.requestCount(), 0u);

    const int forced = mHarness.functions().logOut(true);
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.gameSaw(111); }));
    EXPECT_TRUE(mHarness.gameSaw(130));
    EXPECT_EQ(mHarness.gameEvent(111)->requestId, forced);
    EXPECT_EQ(mHarness.gameEvent(111)->data, fnd::Value("900")) << "the id text, not a dictionary";
    // The id reported as the event's data is also the one the user info now holds.
    EXPECT_EQ(mHarness.sdk().userInfo().m_VYUID, std::optional<std::string>("900"));
}

TEST_F(SignInFlowsTest, SocialIdSignInCreatesAMissingUserFindsItAndOpensTheSession)
{
    const char* notFound = R"(<?xml version="1.0"?><Resources/>)";
    const char* found = R"(<?xml version="1.0"?><Resources><URI>/users/12345</URI></Resources>)";
    // The two lookups get these replies in turn: the first finds nobody, which leads to the
    // creation, and the second finds user 12345.
    mHarness.route("GET", "/br/users", {notFound, found});
    // Routes are kept by method as well as path, so the creation does not use up one of the
    // lookup's replies.
    mHarness.route("POST", "/br/users", {R"(<?xml version="1.0"?><user><uri>/users/12345</uri></user>)"});
    mHarness.route(
        "GET", "/br/users/12345/token",
        {R"(<?xml version="1.0"?><Token><sessionKey>SK-1</sessionKey><expirationDate>0:1:00:00</expirationDate></Token>)"});
    const int id = mHarness.functions().authenticateSocialPrivate("600", "haldrim", "AUTH");
    ASSERT_TRUE(mHarness.runUntil([&] { return finished(id); }));
    // The three equal paths are the lookup, the creation and the second lookup. The fourth
    // contains the id taken from the found user's URI.
    EXPECT_EQ(mHarness.paths(),
              (std::vector<std::string>{"/br/users", "/br/users", "/br/users", "/br/users/12345/token"}));
    const auto* done = mHarness.gameEvent(93);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->requestId, id);
    EXPECT_EQ(mHarness.mHub.mSessionKey, "SK-1");
    // The expiry text 0:1:00:00 comes out as one hour, which is 3600 seconds.
    EXPECT_EQ(mHarness.mHub.miRenewSeconds, 3600);
    // The hub is told both ids: the one found by the social id service and the 600 the call was
    // given.
    EXPECT_TRUE(Contains(mHarness.mHub.mCalls, "user 12345 600"));
}

TEST_F(SignInFlowsTest, SocialIdSignInGivesUpAfterOneCreatedUserIsStillNotFound)
{
    // A single reply repeats, so the lookup after the creation finds nobody either. Without a
    // limit the flow would go round between looking up and creating.
    mHarness.route("GET", "/br/users", {R"(<?xml version="1.0"?><Resources/>)"});
    mHarness.route("POST", "/br/users", {R"(<?xml version="1.0"?><user><uri>/users/12345</uri></user>)"});
    const int id = mHarness.functions().authenticateSocialPrivate("600", "haldrim", "AUTH");
    ASSERT_TRUE(mHarness.runUntil([&] { return finished(id); }));
    const auto* failed = mHarness.gameEvent(94);
    ASSERT_NE(failed, nullptr);
    // The stage names the lookup that failed and not the creation, which succeeded.
    EXPECT_EQ(Stages(failed->data), (std::vector<std::string>{"BriselGetUser"}));
    EXPECT_EQ(mHarness.requestCount(), 3u) << "one lookup, one creation, one more lookup";
    EXPECT_TRUE(Contains(mHarness.mHub.mCalls, "logout"));
}

} // namespace

namespace {

TEST_F(SignInFlowsTest, AnAccountServiceRefusalThatComesAsItsSuccessEventStillFails)
{
    // The module answers this state's failure with the same event as its success.
    mHarness.route("POST", "/user/api/core/setUserName", {SignInHarness::K_REFUSED});
    // The harness starts with no user id. Setting one here gives the check at the end something to
    // prove, namely that the failure clears it.
    mHarness.sdk().setUid(std::string("500"));
    const int id = mHarness.functions().authenticateQuorvexOnlyUser("a@b.c", "pass", "ann");
    ASSERT_TRUE(mHarness.runUntil([&] { return finished(id); }));
    const auto* failed = mHarness.gameEvent(163);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->requestId, id);
    // The code is the one in the refusal's body, so the flow judged the reply by its content and
    // not by the event it came with.
    EXPECT_EQ(Dict(failed->data)["errorCode"], fnd::Value("-10001"));
    EXPECT_FALSE(Contains(mHarness.paths(), SignInHarness::K_AUTHENTICATE))
        << "no token step after a failure";
    EXPECT_FALSE(mHarness.sdk().userInfo().m_VYUID.has_value()) << "the id is cleared on error";
    EXPECT_FALSE(mHarness.control().isLoggingIn());
}

TEST_F(SignInFlowsTest, AStepRefusedAtOnceEndsTheFlowInsteadOfWaitingForever)
{
    // The module is not started: the renewal's request is refused at once (-1).
    mHarness.functions().renewAuthToken("600", "E");
    // A fixed run is used instead of a wait for the event, so a flow that hangs fails at the null
    // check below.
    mHarness.run(1.0);
    const auto* failed = mHarness.gameEvent(114);
    ASSERT_NE(failed, nullptr);
    // The event carries the refused request's -1, so a wait for a matching request id from the
    // flow would not suit this case.
    EXPECT_EQ(failed->requestId, -1);
    EXPECT_EQ(mHarness.requestCount(), 0u);
    // No chained request is still held, which shows that the flow has ended and was not just left
    // silent.
    EXPECT_EQ(mHarness.sdk().engine().chainedRequests().heldCount(), 0u);
}

} // namespace

namespace {

// The replies the cases are made of.
const std::string kAnonReply = R"({"resultCode":0,"uid":"801"})";
const std::string kTokenReply = R"({"resultCode":0,"encryptedToken":"E","userId":"600"})";
// A successful reply whose token is empty. It takes the same way as a refusal, so the flow must
// look at the token besides the result code.
const std::string kEmptyTokenReply = R"({"resultCode":0,"encryptedToken":"","userId":"600"})";
const std::string kSignedInReply = SignInHarness::signedIn("600", "E2");
const std::string kRefusedReply = SignInHarness::K_REFUSED;
// One run of the automatic sign-in: what the cache holds, what each service answers and what must
// come of it. The reply lists are used in turn with the last one repeating, so a list of two
// describes a first attempt and its retry.
struct AutoLoginCase {
    const char* why;
    const char* cachedId; // null: no earlier sign-in
    std::string latest;
    std::vector<std::string> encrypted, authenticate, anonymous;
    // True turns on the step at the social id service. That service has no routes in this table,
    // so its requests are answered with 404.
    bool socialSignIn;
    // The paths asked, then each event of the request with the lines of its progress log.
    std::vector<std::string> outcome;
};

// The cached id picks the branch: 600 equals the latest id and its token is tried at once, 700
// differs and its token is kept as a fallback, null leaves none. The uid in the closing log line
// is the id held at the end: 600 from the server, 801 once an anonymous id was fetched, and null
// when the latest id was refused. The strings above must stay defined before this table, because
// it copies them during start-up and a file's globals are built from top to bottom.
const AutoLoginCase kAutoLoginCases[] = {
    {"a fresh sign-in",
     nullptr,
     SignInHarness::latestUid("600"),
     {kTokenReply},
     {kSignedInReply},
     {kAnonReply},
     false,
     {"getLatestUid getEncryptedToken authenticateUser getAuthToken", "event 118",
      "DeroRurin::Got LatestUID.  UID doesn't match cached or no cached token. Requesting encrypted "
      "token.",
      "DeroRurin::Got non-empty encrypted token. Authenticating.",
      "DeroRurin::AUTHENTICATED with server encrypted token.",
      "DeroRurin::Sending DeroRurin success event. uid(600)"}},
    {"the cached user's token",
     "600",
     SignInHarness::latestUid("600"),
     {kTokenReply},
     {kSignedInReply},
     {kAnonReply},
     false,
     {"getLatestUid authenticateUser getAuthToken", "event 118",
      "DeroRurin::Got LatestUID.  UID matches cached. Attempting authentication with cached token.",
      "DeroRurin::AUTHENTICATED with cached token.", "DeroRurin::Sending DeroRurin success event. uid(600)"}},
    {"an empty token, none cached",
     nullptr,
     SignInHarness::latestUid("600"),
     {kEmptyTokenReply},
     {kSignedInReply},
     {kAnonReply},
     false,
     {"getLatestUid getEncryptedToken getAnonUid", "event 120",
      "DeroRurin::Got LatestUID.  UID doesn't match cached or no cached token. Requesting encrypted "
      "token.",
      "DeroRurin::Failed getting encrypted token. No cached token.", "DeroRurin::Got an anonymous UID.",
      "DeroRurin::Sending DeroRurin error event. uid(801)"}},
    {"a refused token, one cached",
     "700",
     SignInHarness::latestUid("600"),
     {kRefusedReply},
     {kSignedInReply},
     {kAnonReply},
     false,
     {"getLatestUid getEncryptedToken authenticateUser getAuthToken", "event 118",
      "DeroRurin::Got LatestUID.  UID doesn't match cached or no cached token. Requesting encrypted "
      "token.",
      "DeroRurin::Failed getting encrypted token. Authenticate with cached token, and cached uid (700)",
      "DeroRurin::AUTHENTICATED with cached token.", "DeroRurin::Sending DeroRurin success event. uid(600)"}},
    {"the server's token refused, one cached",
     "700",
     SignInHarness::latestUid("600"),
     {kTokenReply},
     {kRefusedReply, kSignedInReply},
     {kAnonReply},
     false,
     {"getLatestUid getEncryptedToken authenticateUser authenticateUser getAuthToken", "event 118",
      "DeroRurin::Got LatestUID.  UID doesn't match cached or no cached token. Requesting encrypted "
      "token.",
      "DeroRurin::Got non-empty encrypted token. Authenticating.",
      "DeroRurin::Failed server token authentication. Authenticate with cached token.",
      "DeroRurin::AUTHENTICATED with cached token.", "DeroRurin::Sending DeroRurin success event. uid(600)"}},
    {"the cached token refused",
     "600",
     SignInHarness::latestUid("600"),
     {kTokenReply},
     {kRefusedReply},
     {kAnonReply},
     false,
     {"getLatestUid authenticateUser getAnonUid", "event 120",
      "DeroRurin::Got LatestUID.  UID matches cached. Attempting authentication with cached token.",
      "DeroRurin::Failed authentication with cached token. Error.", "DeroRurin::Got an anonymous UID.",
      "DeroRurin::Sending DeroRurin error event. uid(801)"}},
    {"an anonymous latest id",
     nullptr,
     SignInHarness::latestUid("600", true),
     {kTokenReply},
     {kSignedInReply},
     {kAnonReply},
     false,
     {"getLatestUid", "event 118",
      "DeroRurin::Got LatestUID. Anonymous. SocialAuthentication not enabled. Done.",
      "DeroRurin::Sending DeroRurin success event. uid(600)"}},
    {"an anonymous latest id, the social id service unanswered",
     nullptr,
     SignInHarness::latestUid("600", true),
     {kTokenReply},
     {kSignedInReply},
     {kAnonReply},
     true,
     {"getLatestUid", "event 36", "DeroRurin::Got LatestUID. Anonymous, skip to AuthenticateSocial",
      "DeroRurin::Error authenticating social with anonymous UID.",
      "DeroRurin::Sending DeroRurin error event. uid(600)"}},
    {"bypassed, no anonymous id",
     nullptr,
     SignInHarness::latestUid("600", false, true),
     {kTokenReply},
     {kSignedInReply},
     {kRefusedReply},
     false,
     {"getLatestUid getAnonUid", "event 120", "DeroRurin::Bypass true. No cached token. Get anonymous id.",
      "DeroRurin::Error getting an anonymous UID.", "DeroRurin::Sending DeroRurin error event. uid(600)"}},
    {"the latest id refused",
     nullptr,
     kRefusedReply,
     {kTokenReply},
     {kSignedInReply},
     {kAnonReply},
     false,
     {"getLatestUid", "event 120", "DeroRurin::Error getting latest uid.",
      "DeroRurin::Sending DeroRurin error event. uid((null))"}},
};

// The automatic sign-in over every way its steps' replies can go: the user service's paths asked,
// the events the game hears, and the progress log the result carries.
TEST(AutoLoginPathsTest, EachStepsReplyChoosesTheNextStep)
{
    // Take the case with the server's token refused and 700 cached. The ids differ, so an
    // encrypted token is asked for, the authentication with it gets the refusal, and the retry
    // with the cached token gets the second reply and succeeds. That is why authenticateUser
    // appears twice among its expected paths.
    for (const AutoLoginCase& c : kAutoLoginCases) {
        SignInHarness harness;
        if (c.cachedId) {
            harness.service().start();
            harness.cache()->vyMobileID = std::string(c.cachedId);
            // The text of the cached token does not matter to the replies, which are chosen by
            // path. Having a token at all decides the step.
            harness.cache()->setEncryptedToken(std::string("ENC-CACHED"));
            harness.cache()->saveCache();
        }
        // This must be set before the flow starts, since it decides what follows an anonymous
        // latest id: an end with 118, or the social step and here its error 36.
        harness.functions().setSocialAuthenticationEnabled(c.socialSignIn);
        harness.route("GET", SignInHarness::K_LATEST, {c.latest});
        // Routes are set even for steps that a case should not reach. A wrong turn then gets a
        // usable answer and shows up as an extra path in the outcome.
        harness.route("GET", SignInHarness::K_ENCRYPTED, {c.encrypted.begin(), c.encrypted.end()});
        harness.route("GET", SignInHarness::K_AUTHENTICATE, {c.authenticate.begin(), c.authenticate.end()});
        harness.route("GET", SignInHarness::K_ANON, {c.anonymous.begin(), c.anonymous.end()});
        harness.route("GET", SignInHarness::K_AUTH_TOKEN, {SignInHarness::authToken("600", "AUTH")});
        const int id = harness.functions().deroRurin();
        // The same rule as the fixture's helper, repeated because this test runs without the
        // fixture and has a harness for each case.
        auto finished = [&] {
            for (const auto& e : harness.mSocial.mEvents)
                if (e.requestId == id && e.event != 129)
                    return true;
            return false;
        };
        ASSERT_TRUE(harness.runUntil(finished)) << c.why;
        std::string paths;
        // Requests to the social id service are left out by userPaths, so the case that tries it
        // still lists getLatestUid alone.
        for (const std::string& path : harness.userPaths()) {
            if (!paths.empty())
                paths += ' ';
            // Keeps the part after the last slash, so /user/api/iphone/getLatestUid becomes
            // getLatestUid.
            paths += path.substr(path.rfind('/') + 1);
        }
        // The result is flattened into one list, so a single comparison covers the steps, the
        // events and the log lines, including their order.
        std::vector<std::string> out{paths};
        for (const auto& e : harness.mSocial.mEvents)
            if (e.requestId == id) {
                // Each event of this request adds its own line, so a second result for the same id
                // would make the lists differ. Event 117, which precedes 118 in a fresh sign-in,
                // is absent from the expected lists because it carries another id.
                out.push_back("event " + std::to_string(e.event));
                if (const fnd::Array* log = Dict(e.data)["log"].asArray())
                    for (const fnd::Value& line : *log)
                        out.push_back(fnd::stringValue(line));
            }
        EXPECT_EQ(out, c.outcome) << c.why;
    }
}

} // namespace
