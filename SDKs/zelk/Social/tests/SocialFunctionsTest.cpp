// The game-facing social functions: banners and messages handed to the promotion content, the Facebook login that
// waits for the director, the hub functions without a network or agent, module refusals, the
// global logo message's tokens and the owned-game marking.

#include <gtest/gtest.h>

#include <algorithm>

#include "SignInFixture.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::SignInHarness;

// gtest builds a new fixture for each test, so queue, cache and recorded events start afresh. The
// uid 500 set here is the one the owned-game test marks as done and the renewal test's token reply
// is issued for.
class SocialFunctionsTest : public testing::Test {
protected:
    SocialFunctionsTest() { mHarness.sdk().setUid(std::string("500")); }

    // Copies the state numbers in queue order, so one comparison checks both what was queued and
    // that nothing else was.
    std::vector<int> queuedStates()
    {
        std::vector<int> states;
        for (const zelk::RequestRecord& record : mHarness.sdk().engine().controller().requestsQ())
            states.push_back(record.currState);
        return states;
    }
    // Called just before the step under test, so that queuedStates() afterwards shows what that
    // step added and not what setup left behind.
    void clearQueue() { mHarness.sdk().engine().controller().requestsQ().clear(); }

    SignInHarness mHarness;
};

TEST_F(SocialFunctionsTest, BannersAndMessagesGoToThePromotionContentAndAreRefusedWithoutIt)
{
    zelk::SocialFunctions& functions = mHarness.functions();
    clearQueue();
    EXPECT_EQ(functions.getBanner(2), -1);
    EXPECT_EQ(functions.getMessage(1, true), -1);
    EXPECT_TRUE(queuedStates().empty());

    std::vector<std::string> calls;
    // links() gives a reference to the links the object works with, so functions installed after
    // construction take effect on the next call, and the -1 answers above turn into the links' own
    // return values.
    zelk::SocialFunctionLinks& links = functions.links();
    links.getBanner = [&calls](int type) {
        calls.push_back("banner " + std::to_string(type));
        return 41;
    };
    links.getMessage = [&calls](int type, bool show) {
        calls.push_back("message " + std::to_string(type) + (show ? " shown" : " reported"));
        return 42;
    };
    EXPECT_EQ(functions.getBanner(2), 41);
    EXPECT_EQ(functions.getMessage(1, false), 42);
    EXPECT_EQ(calls, (std::vector<std::string>{"banner 2", "message 1 reported"}));
}

TEST_F(SocialFunctionsTest, AFacebookLoginBeforeTheApplicationIdIsKnownWaitsForTheDirector)
{
    clearQueue();
    // The login gets its id at once although nothing can be sent yet; the hub holds the same id
    // while the login waits.
    const int id = mHarness.functions().fbLogin(std::nullopt);
    EXPECT_GE(id, 0);
    EXPECT_EQ(mHarness.mHub.miFbLoginRequestId, id);
    EXPECT_TRUE(mHarness.mHub.mCalls.empty()) << "no login yet";
    EXPECT_TRUE(mHarness.sdk().engine().identity().waitingForLogin);
    ASSERT_EQ(queuedStates(), (std::vector<int>{zelk::K_STATE_GET_DIRECTION_BY_BUNDLE}));
    // The director request runs under an id of its own, so the reply below has to be addressed
    // with the id found in the queue, not with the login's.
    EXPECT_NE(mHarness.sdk().engine().controller().requestsQ().front().requestId, id);

    // The reply carries the application id the login was waiting for. The hub is initialised with
    // fb123 first and logs in after that, and the waiting flag falls.
    mHarness.mSocial.mCore.reply(
        zelk::K_STATE_GET_DIRECTION_BY_BUNDLE,
        R"({"resultCode":0,"hwId":77,"sellId":123,"productId":45,"facebookAppId":"fb123"})",
        mHarness.sdk().engine().controller().requestsQ().front().requestId);
    EXPECT_EQ(mHarness.mHub.mCalls, (std::vector<std::string>{"init fb123", "fbLogin"}));
    EXPECT_FALSE(mHarness.sdk().engine().identity().waitingForLogin);

    // Once the hub has its agent, a login goes straight to it.
    mHarness.mHub.mCalls.clear();
    clearQueue();
    mHarness.functions().fbLogin(fnd::Array{fnd::Value("publish")});
    EXPECT_EQ(mHarness.mHub.mCalls, (std::vector<std::string>{"fbLogin"}));
    EXPECT_TRUE(queuedStates().empty());
}

TEST_F(SocialFunctionsTest, HubFunctionsWithoutANetworkUserOrAgentAnswerOnTheNextTick)
{
    // Both calls return an id first and their events come later, so the caller knows the id before
    // it has to match it. The friends event carries the error text -1001, the logout event a null
    // result.
    const int friends = mHarness.functions().getFacebookFriends();
    const int logout = mHarness.functions().fbLogout();
    EXPECT_FALSE(mHarness.gameSaw(65));
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS);
    ASSERT_TRUE(mHarness.gameSaw(65));
    EXPECT_EQ(mHarness.gameEvent(65)->requestId, friends);
    EXPECT_EQ(mHarness.gameEvent(65)->data, fnd::Value("-1001"));
    ASSERT_TRUE(mHarness.gameSaw(69));
    EXPECT_EQ(mHarness.gameEvent(69)->requestId, logout);
    EXPECT_TRUE(mHarness.gameEvent(69)->data.isNull());
}

TEST_F(SocialFunctionsTest, AModuleRefusalBecomesTheErrorEventUnderANewId)
{
    struct Case {
        int (*call)(zelk::SocialFunctions&);
        int event;
    };
    const Case cases[] = {
        {[](zelk::SocialFunctions& f) { return f.blockUser("42"); }, 208},
        {[](zelk::SocialFunctions& f) { return f.getEmailOptInStatus(); }, 174},
        {[](zelk::SocialFunctions& f) { return f.inviteFriendPrivate("42", 3); }, 101},
        {[](zelk::SocialFunctions& f) { return f.changePasswordPrivate("new pass"); }, 195},
    };
    for (const Case& c : cases) {
        mHarness.mSocial.mEvents.clear();
        // Nobody is signed in, so the module answers with a negative number; the functions swap it
        // for a fresh non-negative id and send the error event on the next chained tick with code
        // -21003.
        const int id = c.call(mHarness.functions());
        EXPECT_GE(id, 0) << c.event;
        mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS);
        const auto* refused = mHarness.gameEvent(c.event);
        ASSERT_NE(refused, nullptr) << c.event;
        EXPECT_EQ(refused->requestId, id);
        EXPECT_EQ((*refused->data.asDictionary())["errorCode"], fnd::Value("-21003"));
    }
    EXPECT_TRUE(mHarness.service().isStarted()) << "the module is started first";
}

TEST_F(SocialFunctionsTest, TheGlobalLogoMessageNamesThePlayerByTheLocalizedStringWithoutASignedInUser)
{
    std::optional<fnd::Dictionary> seen;
    std::string seenType;
    zelk::SocialFunctionLinks links;
    // Any other key comes back as itself, so a lookup under a wrong key would show up in the
    // tokens.
    links.localizedString = [](const std::string& key) {
        return key == "WEXLA_LOGO_PLAYER_STR" ? std::string("Player") : key;
    };
    links.getLogoMessages = [&](const std::string& type, const fnd::Dictionary& tokens) {
        seenType = type;
        seen = tokens;
        return 7;
    };
    // The harness's own functions object is released before another is built on the same sdk,
    // service, control and hub, so two are never attached at once.
    mHarness.mpFunctions.reset();
    zelk::SocialFunctions functions(mHarness.sdk(), mHarness.service(), mHarness.control(), mHarness.mHub,
                                    links);
    EXPECT_EQ(functions.getGlobalLogoMessage(std::nullopt), 7);
    EXPECT_EQ(seenType, "pelmar_logo_dynamic");
    ASSERT_TRUE(seen);
    // No tokens were given, so both are filled in: the player by the localized string and the game
    // as Game, since this test has set no name yet.
    EXPECT_EQ(*seen, (fnd::Dictionary{{"%DISPLAYNAME%", "Player"}, {"%GAMENAME%", "Game"}}));

    // Given tokens replace the built-in pair altogether: even with a game name set, no %GAMENAME%
    // is added.
    mHarness.sdk().setGameName(fnd::Dictionary{{"en", "Junction"}});
    const fnd::Dictionary given{{"%X%", "y"}};
    functions.getGlobalLogoMessage(given);
    EXPECT_EQ(*seen, given) << "given tokens are used as they are";
}

TEST_F(SocialFunctionsTest, TheOwnedGameIsMarkedOncePerUserAndItsRepliesAreSwallowed)
{
    mHarness.service().start();
    // The director has named the DRM server (a request to an unnamed one fails before it is sent).
    mHarness.sdk().engine().servers().current["drm"] = "https://drm.zelk.example";
    // Both methods are answered, so the test holds whichever one the request uses; the count below
    // goes by path alone.
    mHarness.route("POST", "/drm/api/core/setOwnedGame", {R"({"resultCode":0})"});
    mHarness.route("GET", "/drm/api/core/setOwnedGame", {R"({"resultCode":0})"});
    clearQueue();
    mHarness.functions().checkAndSetOwnedGame();
    mHarness.run(2.0);
    const std::vector<std::string> paths = mHarness.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/drm/api/core/setOwnedGame"), 1);
    EXPECT_FALSE(mHarness.gameSaw(245));
    EXPECT_FALSE(mHarness.gameSaw(246));

    // The mark is written by hand with the fixture's uid, 500. The check finds the current user in
    // it and queues nothing, so the request count stays at the first run's.
    mHarness.cache()->updateLastUIDBySetOwnedGame("500");
    clearQueue();
    mHarness.functions().checkAndSetOwnedGame();
    mHarness.run(1.0);
    EXPECT_TRUE(queuedStates().empty()) << "already marked for this user";
    EXPECT_EQ(mHarness.requestCount(), paths.size());
}

} // namespace

namespace {

TEST_F(SocialFunctionsTest, StartAndForegroundRunTheAutoLoginAndStartRecordsTheSocialIdFlag)
{
    EXPECT_EQ(mHarness.functions().bringIntoForeground(), -1) << "the module is not running yet";
    const int started = mHarness.functions().startPelmar(true);
    EXPECT_TRUE(mHarness.service().isStarted());
    EXPECT_TRUE(mHarness.functions().isSocialAuthenticationEnabled());
    EXPECT_EQ(mHarness.control().getDeroRurinRequestId(), started);
    // No loop time has passed since the call, so event 117 is sent within it. The list is then
    // cleared to make the second sighting prove a second event.
    ASSERT_TRUE(mHarness.gameSaw(117));
    mHarness.mSocial.mEvents.clear();
    const int again = mHarness.functions().bringIntoForeground();
    EXPECT_GE(again, 0);
    EXPECT_TRUE(mHarness.gameSaw(117));
}

TEST_F(SocialFunctionsTest, ResumeReArmsTheRenewalForWhatIsLeftOrSignsInAgainOnceTheTokenIsDue)
{
    mHarness.mSocial.signIn("tok");
    mHarness.cache()->setEncryptedToken(std::string("E"));
    mHarness.route("GET", SignInHarness::K_AUTH_TOKEN, {SignInHarness::authToken("500", "tok-2")});
    struct Case {
        double since;
        double timer;
        const char* why;
    };
    // The interval is 1,200 s. With 1,150 s gone 50 s are left, too few to take a minute from, so
    // the timer runs 50 s; with 100 s gone 1,100 s are left and the timer runs 1,100 - 60 = 1,040
    // s.
    const Case cases[] = {
        {1150, 50, "50 s left: not above a minute, kept whole"},
        {100, 1040, "1,100 s left: a minute off"},
    };
    for (const Case& c : cases) {
        // The token's date is the one its last renewal stamped.
        mHarness.mSocial.mNow = mHarness.service().authTokenLastUpdateDate()->secondsSince1970 + c.since;
        EXPECT_EQ(mHarness.functions().resume(), -1) << c.why;
        EXPECT_TRUE(mHarness.service().renewTimerArmed()) << c.why;
        const size_t before = mHarness.requestCount();
        // One second short of the timer nothing may be sent; the two seconds run after that cross
        // the mark and let the request go out.
        mHarness.loop().advance(c.timer - 1);
        EXPECT_EQ(mHarness.requestCount(), before) << c.why;
        mHarness.run(2);
        EXPECT_EQ(mHarness.requestCount(), before + 1) << c.why << ": the renewal's request";
    }
    // Exactly 1,200 s counts as due already, so resume() returns a request id instead of -1.
    mHarness.mSocial.mNow = mHarness.service().authTokenLastUpdateDate()->secondsSince1970 + 1200;
    EXPECT_GE(mHarness.functions().resume(), 0) << "a whole interval old: the automatic sign-in";
    EXPECT_TRUE(mHarness.gameSaw(117));
}

// A new SDK language empties the logo messages of another language; while signed in it is also
// the news feed's, and a news-feed language other than the cached one has the social UI fetch
// every list again. Signed out the news feed and the UI are left alone.
TEST_F(SocialFunctionsTest, ANewLanguageRenewsTheLogoMessagesAndWhileSignedInTheNewsFeed)
{
    zelk::RecordingSocialUi ui;
    mHarness.sdk().setSocialUi(&ui);
    mHarness.functions().startPelmar(false);
    zelk::SocialCache& cache = *mHarness.cache();
    fnd::Dictionary messages;
    messages.set("1", "Welcome");
    cache.setLogoMessageLanguage("en");
    cache.updateGlobalLogoMessages(messages, "en");
    ASSERT_FALSE(cache.getGlobalLogoMessages().empty());

    mHarness.functions().setLanguage("en");
    EXPECT_FALSE(cache.getGlobalLogoMessages().empty()) << "the same language keeps them";
    mHarness.functions().setLanguage("fr");
    EXPECT_TRUE(cache.getGlobalLogoMessages().empty());
    EXPECT_TRUE(ui.calls.empty()) << "signed out";

    mHarness.mSocial.signIn("tok");
    mHarness.functions().setLanguage("de");
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "resetUpdateDates"), 1);
    // ui lives on this test's stack while the harness lives until the fixture is destroyed, so the
    // raw pointer has to be taken back first.
    mHarness.sdk().setSocialUi(nullptr);
}

} // namespace
