/*
 * Checks how links are routed: into the game as an event, into the social UI, out to the system,
 * or nowhere. The fixture joins a started core, the social stack and a recording application, so
 * each test calls LaunchLinks and then reads what was left in the core's events, the UI's calls
 * and the application's opened addresses. Those three records grow through a test, so they are
 * cleared or measured before a step whose effect is checked alone. Challenges and app launches try
 * the sell-id scheme before the product-id scheme, and the host list is also tested without the
 * fixture, from bundle files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "fnd/Conversions.h"
#include "zelkpromo/LaunchLinks.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialStack.h"

namespace {

using promoTest::StartedCore;

// The members depend on one another in declaration order: mStack needs the core, mControl takes
// the stack's parts and the address of mApplication, and mLinks takes all of these. Reordering
// them would hand out references to objects not yet built.
class LaunchLinksTest : public testing::Test {
protected:
    LaunchLinksTest()
    {
        // The application opens only links whose scheme is registered here. Any other link it is
        // handed is still recorded but reported as not opened, which is how the tests tell an
        // installed game (77, 88) from a missing one (5, 6).
        mApplication.registerScheme("vy77");
        mApplication.registerScheme("vy88");
        // A fixed time keeps the telemetry independent of the real clock.
        mCore.mCore.sdk().telemetry().now = [] { return fnd::Date{1.8e9}; };
    }
    zelk::RecordingSocialUi& ui() { return mCore.mCore.mUi; }
    // The pointer leads into the events vector, so it must be fetched again after another event or
    // a clear. It is null while there are no events.
    const zelkTest::RecordedEvent* lastEvent() const
    {
        return mCore.events.empty() ? nullptr : &mCore.events.back();
    }

    StartedCore mCore;
    zelk::SocialStack mStack{mCore.mCore.sdk()};
    fnd::Application mApplication;
    zelk::SocialControl mControl{mCore.mCore.sdk(), mStack.service(), mStack.switches(), &mApplication};
    // The second host is written in mixed case while the links below use lower case, so the cases
    // also prove that host matching ignores case.
    zelk::LaunchLinks mLinks{mCore.mCore.sdk(), &mControl, mApplication,
                             zelk::LinkPolicy({"127.0.0.1", "Store.Zelk.Example"})};
};

} // namespace

TEST_F(LaunchLinksTest, EveryLinkGoesWhereItsFormSays)
{
    mControl.setPelmarUIMode(3); // the social UI exists from here on
    struct Case {
        const char* why;
        std::optional<std::string> link;
        // 1 when the link was dealt with, which includes a nil or empty link that does nothing; 0
        // when it was refused or the system could not open it.
        int result;
        // The game's event 55 text, the UI's last call, the link handed to the system (which
        // records every link it is handed, opened or not).
        std::optional<std::string> event55;
        // An absent value in this or the other two optional fields is itself a check: no such
        // call, event or opened address may occur.
        std::optional<std::string> uiCall;
        std::optional<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"nil", std::nullopt, 1, {}, {}, {}},
        {"empty", std::string(), 1, {}, {}, {}},
        {"own scheme: the path with its slash",
         "vy123://pelmar/x?a=1",
         1,
         "/pelmar/x?a=1",
         "exitAndGoToGamePlay",
         {}},
        {"own scheme only at the start",
         "https://store.zelk.example/vy123://a",
         1,
         {},
         {},
         "https://store.zelk.example/vy123://a"},
        {"social UI scheme anywhere",
         "see vypelmar://feeds/invites",
         1,
         {},
         "landOnScreen see vypelmar://feeds/invites",
         {}},
        {"no scheme: the whole text", "just words", 1, "just words", "exitAndGoToGamePlay", {}},
        {"an allowed host",
         "https://store.zelk.example/g?id=5",
         1,
         {},
         {},
         "https://store.zelk.example/g?id=5"},
        {"a loopback server of the list", "http://127.0.0.1:8080/p", 1, {}, {}, "http://127.0.0.1:8080/p"},
        {"a host not on the list", "https://elsewhere.example/", 0, {}, {}, {}},
        {"plain http to a listed host", "http://store.zelk.example/", 0, {}, {}, {}},
        {"script", "javascript://alert(1)", 0, {}, {}, {}},
        {"a file", "file:///etc/passwd", 0, {}, {}, {}},
        {"another installed game", "vy77://?pelmarLaunch=true", 1, {}, {}, "vy77://?pelmarLaunch=true"},
        {"a game not installed", "vy5://", 0, {}, {}, "vy5://"},
    };
    for (const Case& c : cases) {
        mCore.events.clear();
        ui().calls.clear();
        // The application's list is not cleared between cases, so each case measures its growth
        // from here.
        const size_t opened = mApplication.openedURLs().size();
        EXPECT_EQ(mLinks.openURLFromZelk(c.link), c.result) << c.why;
        if (c.event55) {
            ASSERT_TRUE(lastEvent()) << c.why;
            EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_OPEN_LINK) << c.why;
            EXPECT_EQ(lastEvent()->requestId, 0) << c.why;
            EXPECT_EQ(fnd::stringValue(lastEvent()->data), *c.event55) << c.why;
        } else {
            EXPECT_TRUE(mCore.events.empty()) << c.why;
        }
        if (c.uiCall) {
            ASSERT_FALSE(ui().calls.empty()) << c.why;
            EXPECT_EQ(ui().calls.back(), *c.uiCall) << c.why;
        } else {
            EXPECT_TRUE(ui().calls.empty()) << c.why;
        }
        if (c.opened) {
            ASSERT_EQ(mApplication.openedURLs().size(), opened + 1) << c.why;
            EXPECT_EQ(mApplication.openedURLs().back(), *c.opened) << c.why;
        } else {
            EXPECT_EQ(mApplication.openedURLs().size(), opened) << c.why;
        }
    }
}

// setPelmarUIMode is not called in this test, so there is no social UI to take the link. It then
// passes the gate and reaches the system, which has no application registered for that scheme and
// gives 0.
TEST_F(LaunchLinksTest, TheSocialUiSchemeWithoutTheUiFallsToTheGateAndEventTextIsCapped)
{
    EXPECT_EQ(mLinks.openURLFromZelk(std::string("vypelmar://feeds")), 0) << "no application takes it here";
    EXPECT_EQ(mApplication.openedURLs(), (std::vector<std::string>{"vypelmar://feeds"}));
    EXPECT_TRUE(ui().calls.empty());

    // A long text: cut to the cap, never inside a UTF-8 sequence ("\xc3\xa9" is two bytes).
    std::string text = "a";
    // The single leading "a" puts the two-byte sequences at offsets 1, 3, 5 and so on. A cut at an
    // even offset such as 4 would therefore split the sequence that starts at 3, and the correct
    // cut is one byte earlier.
    while (text.size() < zelk::K_MAX_LINK_EVENT_BYTES + 10)
        text += "\xc3\xa9";
    mLinks.openURLFromZelk(text);
    ASSERT_TRUE(lastEvent());
    const std::string got = fnd::stringValue(lastEvent()->data);
    EXPECT_LE(got.size(), zelk::K_MAX_LINK_EVENT_BYTES);
    // With two-byte sequences, backing off to a boundary costs at most one byte, so a shorter
    // result would mean that too much was dropped.
    EXPECT_GE(got.size(), zelk::K_MAX_LINK_EVENT_BYTES - 1);
    EXPECT_EQ(text.compare(0, got.size(), got), 0);
    // Continuation bytes have 10 as their top two bits (0xA9 & 0xC0 is 0x80), lead bytes do not
    // (0xC3 & 0xC0 is 0xC0). The first byte left out must not be a continuation, or the cut went
    // through a character.
    EXPECT_NE(static_cast<unsigned char>(text[got.size()]) & 0xC0, 0x80);
}

TEST_F(LaunchLinksTest, ChallengesStayHereGoToTheInstalledGameOrReportItMissing)
{
    // The tail shared by the links of this test. The source product id stays 45 whichever game is
    // the target, since it names the side that launches.
    const std::string params =
        "pelmarLaunch=true&pelmarLaunchSourceAppProdId=45&pelmarLaunchSourceUI=Friends_Page";
    // This game's own ids (negative means own): event 139 with the sell-id link, nothing opened.
    EXPECT_EQ(mLinks.initiateChallenge("500", "600", -1, -1, "Friends_Page"), 0);
    ASSERT_TRUE(lastEvent());
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_CHALLENGE_HERE);
    // The first argument is the initiator and the second the target, yet the link lists the target
    // first. Both ids were passed as -1, and the link still carries this game's own vy123 scheme.
    EXPECT_EQ(fnd::stringValue(lastEvent()->data),
              "vy123://pelmar/initiateChallenge/?targetUid=600&initiatorUid=500&" + params);
    EXPECT_TRUE(mApplication.openedURLs().empty());

    // Installed under its product id only: the product-id link after the sell-id link failed.
    mCore.events.clear();
    EXPECT_EQ(mLinks.initiateChallenge("500", "600", 5, 88, "Friends_Page"), 1);
    EXPECT_EQ(mApplication.openedURLs(),
              (std::vector<std::string>{
                  "vy5://pelmar/initiateChallenge/?targetUid=600&initiatorUid=500&" + params,
                  "vy88://pelmar/initiateChallenge/?targetUid=600&initiatorUid=500&" + params}));
    EXPECT_TRUE(mCore.events.empty());

    // Not installed: event 140 with the product-id link.
    EXPECT_EQ(mLinks.initiateChallenge("500", "600", 5, 6, "Friends_Page"), 0);
    // Neither 5 nor 6 has a registered scheme, so both attempts fail and the event takes the place
    // of the launch.
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_CHALLENGE_NOT_INSTALLED);
    // rfind with position 0 is a test for a prefix. The event carries vy6, from the product id,
    // and not the vy5 link that was tried first.
    EXPECT_EQ(fnd::stringValue(lastEvent()->data).rfind("vy6://pelmar/initiateChallenge/", 0), 0u);
}

// The path is taken apart and written anew from its accepted parts instead of being passed on as
// it came, so only the known names, in a fixed order, reach another game.
TEST_F(LaunchLinksTest, AnAcceptedChallengeIsRebuiltFromDecimalIdsAndEncodedMetadata)
{
    struct Case {
        const char* path;
        std::optional<std::string> rebuilt;
    };
    // Metadata that is already encoded comes out unchanged: "score%3D10" is decoded and encoded
    // once, not turned into "score%253D10". Missing metadata becomes an empty value, but a missing
    // number in an id, an id that is not decimal, an unknown name, a repeated name or a different
    // path refuses the whole link.
    const std::vector<Case> cases = {
        {"pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata=score%3D10",
         "pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata=score%3D10"},
        // Raw characters in the metadata come out encoded.
        {"pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata=a b/c",
         "pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata=a%20b%2Fc"},
        {"pelmar/acceptChallenge/?targetUid=600&initiatorUid=500",
         "pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata="},
        {"pelmar/acceptChallenge/?targetUid=600&initiatorUid=../x&metadata=m", std::nullopt},
        {"pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata=m&evil=1", std::nullopt},
        {"pelmar/acceptChallenge/?targetUid=600&targetUid=7&initiatorUid=500", std::nullopt},
        {"../acceptChallenge/?targetUid=600&initiatorUid=500", std::nullopt},
        {"pelmar/acceptChallenge/?targetUid=&initiatorUid=500", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zelk::LaunchLinks::rebuildChallengePath(c.path), c.rebuilt) << c.path;

    // The sell id 77 is installed, so the first attempt succeeds and 78 is never tried; the list
    // below therefore holds one address. The launch parameters are joined with "&" because the
    // rebuilt path already has a query.
    EXPECT_EQ(mLinks.acceptChallenge("pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata=a b",
                                     77, 78, "Challenge_NewsFeed"),
              1);
    EXPECT_EQ(mApplication.openedURLs(),
              (std::vector<std::string>{
                  "vy77://pelmar/acceptChallenge/?targetUid=600&initiatorUid=500&metadata=a%20b&"
                  "pelmarLaunch=true&pelmarLaunchSourceAppProdId=45&pelmarLaunchSourceUI="
                  "Challenge_NewsFeed"}));
    mCore.events.clear();
    // 123 is this game's own sell id, so the challenge is reported here and the product id 1 plays
    // no part.
    EXPECT_EQ(mLinks.acceptChallenge("pelmar/acceptChallenge/?targetUid=6&initiatorUid=5", 123, 1, "x"), 0);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_ACCEPT_HERE);
    EXPECT_EQ(mLinks.acceptChallenge("pelmar/acceptChallenge/?targetUid=6&initiatorUid=5", 3, 4, "x"), 0);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_ACCEPT_NOT_INSTALLED);
    mCore.events.clear();
    // Game 77 is installed, so only the bad target id "x" can cause the 0. The events were cleared
    // just before, which lets the next check show that not even the not-installed event is sent.
    EXPECT_EQ(mLinks.acceptChallenge("pelmar/acceptChallenge/?targetUid=x&initiatorUid=5", 77, 78, "x"), 0);
    EXPECT_TRUE(mCore.events.empty()) << "a path that is no challenge is refused";
}

TEST_F(LaunchLinksTest, AppLaunchTriesTheSellIdThenTheProductId)
{
    EXPECT_EQ(mLinks.initiateAppLaunch(5, 77, "Profile_Page", std::string("x=1")), 1);
    const std::string query =
        "://?pelmarLaunch=true&pelmarLaunchSourceAppProdId=45&pelmarLaunchSourceUI=Profile_Page";
    // 5 is not registered and 77 is, so the list shows the failed attempt followed by the one that
    // opened. The extra text is appended after "&" in both.
    EXPECT_EQ(mApplication.openedURLs(),
              (std::vector<std::string>{"vy5" + query + "&x=1", "vy77" + query + "&x=1"}));
    EXPECT_EQ(mLinks.initiateAppLaunch(5, 6, "Profile_Page", std::nullopt), 0);
}

// The mark is pelmarLaunch=true. A false value or no such parameter leaves the telemetry
// untouched, but the address is passed to the social-network hook in either case.
TEST_F(LaunchLinksTest, ALaunchByAnotherGameIsRecordedOnlyWhenMarked)
{
    zelk::Telemetry& telemetry = mCore.mCore.sdk().telemetry();
    std::vector<std::string> handedOn;
    mLinks.socialNetworkOpenUrl = [&handedOn](const std::string& url) { handedOn.push_back(url); };
    for (const char* url : {"vy123://?pelmarLaunch=false&pelmarLaunchSourceUI=a", "vy123://?other=1"}) {
        telemetry.setStepNumber(0);
        // The type is compared with its value before the call, so the check holds whatever earlier
        // telemetry left there.
        const int before = telemetry.lastEventType();
        mLinks.handleOpenURL(url);
        EXPECT_EQ(telemetry.lastEventType(), before) << url;
    }
    mLinks.handleOpenURL("vy123://?pelmarLaunch=true&pelmarLaunchSourceAppProdId=77");
    EXPECT_EQ(telemetry.lastEventType(), zelk::K_TELEMETRY_LAUNCHED_BY_LINK);
    // Two unmarked addresses from the loop and the marked one.
    EXPECT_EQ(handedOn.size(), 3u) << "every opening address reaches the social-network side";
}

TEST(LinkPolicyTest, TheSettingIsEmptyByDefaultAndListsHosts)
{
    TestSupport::TempDir folder;
    // This bundle has no ZelkLinkHosts entry, which must read as an empty list that refuses web
    // links.
    folder.WriteFile("a/Info", "CFBundleVersion=1\n");
    // The spaces around the names and the trailing comma are deliberate: the names are trimmed and
    // the empty last item is dropped, leaving two hosts.
    folder.WriteFile("b/Info", "ZelkLinkHosts= store.zelk.example , 127.0.0.1,\n");
    const zelk::LinkPolicy none = zelk::LinkPolicy::fromBundle(fnd::Bundle((folder.Path() / "a").string()));
    EXPECT_TRUE(none.hosts().empty());
    EXPECT_FALSE(none.allows("https://store.zelk.example/"));
    EXPECT_TRUE(none.allows("vy45://x")) << "game launches need no host";
    const zelk::LinkPolicy listed = zelk::LinkPolicy::fromBundle(fnd::Bundle((folder.Path() / "b").string()));
    EXPECT_EQ(listed.hosts(), (std::vector<std::string>{"store.zelk.example", "127.0.0.1"}));
    EXPECT_TRUE(listed.allows("https://STORE.zelk.example/x"));
    // The host is compared as a whole, so a longer name that merely begins with a listed one does
    // not match.
    EXPECT_FALSE(listed.allows("https://store.zelk.example.evil/x"));
    // The text before "@" is user information; the host is what follows it, and that is not
    // listed.
    EXPECT_FALSE(listed.allows("https://user@evil.example/"));
    // A game scheme is "vy" followed by digits, as in vy45 above, so "vyx" gets no exemption from
    // the host check.
    EXPECT_FALSE(listed.allows("vyx://a"));
    EXPECT_FALSE(listed.allows("data:text/html,hi"));
}
