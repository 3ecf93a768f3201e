/*
 * Drives the catalogue from opening to closing against a fake HTTP layer, a hand-advanced loop and
 * headless views. A fixture supplies the core, the link rules and one phone catalogue; the tests
 * tap links, finish or fail page loads, and then look at telemetry, sent events, opened addresses
 * and stored files. Nothing deferred happens until the loop is advanced, so the order of advancing
 * and checking is part of each test. The last test calls the page-copying functions directly and
 * needs no catalogue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "fnd/Url.h"
#include "zelkpromo/Catalogue.h"
#include "zelkpromo/CatalogueCopy.h"
#include "zelkpromo/LaunchLinks.h"
#include "uik/AlertView.h"
#include "uik/WebView.h"
#include "uik/Window.h"
#include "zelksocial/SocialControl.h"

namespace {

using promoTest::StartedCore;

// The French entry stands first and has only one text, while the tests expect the English ones, so
// a lookup that simply took the first entry would fail. StaticPage names the file that the fixture
// writes as the offline page.
const char* const K_TEXTS =
    R"({"strings":[{"fr":[{"AlertMsgStr":"Pas de connexion"}]},{"en":[{"MoreStr":"More","GamesStr":"Games",)"
    R"("AlertButStr":"OK","AlertMsgStr":"No connection","ServerErrMsg":"Server error","StaticPage":"offline.html"}]}]})";

class CatalogueTest : public testing::Test {
protected:
    // The extra info has to reach mCore in the initializer list, because mLinks reads its link
    // rules from the bundle before this body runs. With staticPage false the strings still name an
    // offline page, but the file does not exist.
    explicit CatalogueTest(const std::string& extraInfo = "ZelkLinkHosts=store.zelk.example\n",
                           bool staticPage = true)
        : mCore(extraInfo)
    {
        // mpCatalogue is already constructed when these files are written, so the tests depend on
        // the catalogue reading them later than its constructor.
        mCore.mCore.mFolder.WriteFile("bundle/dmgconfig_iphone.json", R"({"StringsFile":"dmgstrings.json"})");
        mCore.mCore.mFolder.WriteFile("bundle/dmgstrings.json", K_TEXTS);
        if (staticPage)
            mCore.mCore.mFolder.WriteFile("bundle/offline.html", "<html>offline</html>");
        // A fixed clock, so nothing that telemetry takes from it varies between runs.
        mCore.mCore.sdk().telemetry().now = [] { return fnd::Date{1.8e9}; };
        mCore.mCore.engine().reachability().setConnectionType('W');
    }
    zelk::CoreSdk& sdk() { return mCore.mCore.sdk(); }
    fndTest::FakeHttp& http() { return mCore.mCore.mHttp; }
    const zelkTest::RecordedEvent* lastEvent() const
    {
        return mCore.events.empty() ? nullptr : &mCore.events.back();
    }
    // Finds the lowest request id below 10000 that the switchboard knows and that belongs to the
    // catalogue, or gives -1. An older request that still has this owner would be returned in
    // place of a new one, so tests that call it repeatedly must see each request finished or
    // disowned first.
    int ownerThreeRequest()
    {
        for (int id = 0; id < 10000; ++id)
            if (sdk().engine().switchboard().isSBRequest(id) &&
                sdk().engine().switchboard().ownerOf(id) == zelk::K_OWNER_CATALOGUE)
                return id;
        return -1;
    }

    // The order of these members matters: the links use the core and the application, and the
    // catalogue points to the core and the links. Declared last, the catalogue is also destroyed
    // first.
    StartedCore mCore;
    fnd::Application mApplication;
    zelk::LaunchLinks mLinks{sdk(), nullptr, mApplication,
                             zelk::LinkPolicy::fromBundle(*sdk().setup().bundle)};
    std::unique_ptr<zelk::Catalogue> mpCatalogue =
        std::make_unique<zelk::Catalogue>(zelk::CatalogueSetup{&sdk(), &mLinks, nullptr, false, "DE"});
};

} // namespace

TEST_F(CatalogueTest, ShowMoreGamesLoadsTheCataloguePageAndBackClosesIt)
{
    const int id = mpCatalogue->showMoreGames("menu");
    ASSERT_TRUE(mpCatalogue->webView());
    // The page's address carries the fixture's country, the 320 by 480 screen and the starting
    // category "you".
    EXPECT_EQ(mpCatalogue->webView()->url(), "https://catalogue.zelk.invalid/velmak-iphone-gameframe/"
                                             "moregames.jsp?gameid=9&gamelocale=en&country=DE&udid=" +
                                                 sdk().deviceId() +
                                                 "&sellid=123&width=320&height=480&deviceId=77&cat=you");
    EXPECT_TRUE(mpCatalogue->window()->isKeyWindow());
    EXPECT_EQ(sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_CATALOGUE_OPENED);
    EXPECT_TRUE(uik::AlertRegistry::shared().shown().empty());

    // A category cell reloads the page for it and is recorded; the current one does nothing.
    mpCatalogue->touchCategoryBar(10);
    EXPECT_EQ(mpCatalogue->category(), "you");
    // The cells are 320 / 5 = 64 points wide, so 10 falls in the first cell, already current, and
    // 64 * 2 + 1 = 129 is just inside the third, "hot".
    mpCatalogue->touchCategoryBar(320 / 5 * 2 + 1);
    EXPECT_EQ(mpCatalogue->category(), "hot");
    EXPECT_EQ(sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_CATALOGUE_CATEGORY);
    EXPECT_NE(mpCatalogue->webView()->url().find("&cat=hot"), std::string::npos);

    mCore.events.clear();
    // The page closes the catalogue through this link. The tap returns false because the view must
    // not follow it, and the closing is complete without advancing the loop.
    EXPECT_FALSE(mpCatalogue->webView()->simulateLinkTap("javascript:back()"));
    EXPECT_FALSE(mpCatalogue->isShowing());
    ASSERT_EQ(mCore.events.size(), 1u);
    EXPECT_EQ(mCore.events[0].event, zelk::K_EVENT_CATALOGUE_CLOSED);
    EXPECT_EQ(mCore.events[0].requestId, id);
    EXPECT_FALSE(mpCatalogue->exitMoreGames()) << "nothing left to close";
}

TEST_F(CatalogueTest, AProductTapIsRecordedForcesAPostAndOpensOnThePostsEndOrAfterThreeSeconds)
{
    struct Case {
        const char* link;
        int telemetry;
        bool byPost;
    };
    // The query decides the telemetry type: ft=1 counts as featured, sb=0 as sidebar, and sb=3 as
    // an ordinary product. byPost picks which of the two triggers opens the link in that case.
    const std::vector<Case> cases = {
        {"https://store.zelk.example/p?p=42&ft=1", zelk::K_TELEMETRY_CATALOGUE_PRODUCT_FEATURED, true},
        {"https://store.zelk.example/p?p=42&sb=0", zelk::K_TELEMETRY_CATALOGUE_PRODUCT_SIDEBAR, false},
        {"https://store.zelk.example/p?p=42&sb=3", zelk::K_TELEMETRY_CATALOGUE_PRODUCT, true},
    };
    mpCatalogue->showMoreGames("menu");
    for (const Case& c : cases) {
        // The application's list keeps growing over the cases, so each one compares with the count
        // at its own start.
        const size_t opened = mApplication.openedURLs().size();
        EXPECT_FALSE(mpCatalogue->webView()->simulateLinkTap(c.link)) << "the view never follows a tap";
        EXPECT_EQ(sdk().telemetry().lastEventType(), c.telemetry) << c.link;
        const int post = ownerThreeRequest();
        ASSERT_GE(post, 0) << "a post forced on behalf of the catalogue";
        EXPECT_EQ(mpCatalogue->targetUrl(), std::optional<std::string>(c.link));
        EXPECT_EQ(mApplication.openedURLs().size(), opened) << "nothing opens at once";
        if (c.byPost) {
            // Stands in for the end of the real post: the event carries the id of the catalogue's
            // request, and the link opens at once, with no time passing.
            sdk().engine().eventsSend(zelk::K_EVENT_TELEMETRY_POSTED, post, fnd::Value());
        } else {
            // With its owner forgotten, the post no longer counts as the catalogue's and only the
            // timer is left to open the link. It also keeps ownerThreeRequest from finding this id
            // again in the next case.
            sdk().engine().switchboard().forgetOwner(post);
            // 2.9 seconds is just short of the three-second wait, and another 0.2 brings it to
            // 3.1, just past it.
            mCore.mCore.mLoop.advance(2.9);
            EXPECT_EQ(mApplication.openedURLs().size(), opened);
            mCore.mCore.mLoop.advance(0.2);
        }
        ASSERT_EQ(mApplication.openedURLs().size(), opened + 1) << c.link;
        EXPECT_EQ(mApplication.openedURLs().back(), c.link);
        // The other trigger finds nothing left to open.
        mCore.mCore.mLoop.advance(3.5);
        EXPECT_EQ(mApplication.openedURLs().size(), opened + 1) << c.link;
    }
}

TEST_F(CatalogueTest, TapsOnOtherSchemesOrUnlistedHostsLeaveNothing)
{
    mpCatalogue->showMoreGames("menu");
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "vy77://x"}) {
        // Opening the catalogue has already recorded an event, so the check is that the last type
        // stays the same, not that there is none.
        const int before = sdk().telemetry().lastEventType();
        EXPECT_FALSE(mpCatalogue->webView()->simulateLinkTap(link)) << link;
        EXPECT_EQ(sdk().telemetry().lastEventType(), before) << link;
        EXPECT_FALSE(mpCatalogue->targetUrl()) << link;
    }
    // A web link to a host off the list is recorded as a tap but never leaves.
    mpCatalogue->webView()->simulateLinkTap("https://elsewhere.example/p?p=1");
    // Waiting past the three seconds shows that the link was dropped and not merely delayed.
    mCore.mCore.mLoop.advance(3.5);
    EXPECT_TRUE(mApplication.openedURLs().empty());
    EXPECT_TRUE(mpCatalogue->isShowing());
}

TEST_F(CatalogueTest, TheFinishedPageBecomesTheOfflineCopyWithItsPicturesStored)
{
    // The address has a plain & while the markup below spells it &amp;, so the copy has to match
    // the two forms to replace the picture.
    const std::string icon = "https://cdn.zelk.example/i.png?a=1&b=2";
    const std::string back = "https://cdn.zelk.example/bg.jpg";
    http().scriptReply("GET", icon, promoTest::Body(std::string("PNGDATA")));
    http().scriptReply("GET", back, promoTest::Body(std::string("JPGDATA")));
    mpCatalogue->showMoreGames("menu");
    uik::WebView& view = *mpCatalogue->webView();
    view.setScriptAnswer("document.documentElement.outerHTML",
                         "<div style=\"background-image:url('" + back +
                             "')\"><img src=\"https://cdn.zelk.example/i.png?a=1&amp;b=2\">");
    // The script must equal, character for character, the one the catalogue evaluates, since the
    // answer is looked up by its text.
    view.setScriptAnswer("var n = document.images.length; var names = [];for (var i = 0; i < n; i++) { "
                         "names.push(document.images[i].src);} "
                         "String(names);",
                         icon);
    view.finishLoad();
    // A background picture is named by the hash of its address with the quotes from the style
    // included; an image from the document's list is hashed bare. Stripping the quotes before
    // hashing would change the names of stored pictures.
    const std::string backName = fnd::md5Hex("'" + back + "'", true);
    const std::string iconName = fnd::md5Hex(icon, true);
    // The rewritten page is ready as soon as the load finishes; the pictures arrive only after the
    // loop has run.
    EXPECT_EQ(mpCatalogue->cachedPage(), "<div style=\"background-image:url('images/" + backName +
                                             "')\"><img src=\"images/" + iconName + "\">");
    mCore.mCore.mLoop.advance(0.5);
    const std::string images = sdk().setup().files->sandbox().cachesDirectory() + "/images/";
    EXPECT_TRUE(sdk().setup().files->fileExists(images + iconName));
    EXPECT_TRUE(sdk().setup().files->fileExists(images + backName));

    // Saved on close, read back by a later start.
    mpCatalogue->backAction();
    // The second catalogue shares the first one's core and files, so what it returns after startUp
    // can only have come from the saved copy.
    zelk::Catalogue later{zelk::CatalogueSetup{&sdk(), &mLinks, nullptr, false, "DE"}};
    later.startUp();
    EXPECT_EQ(later.cachedPage(), mpCatalogue->cachedPage());
}

TEST_F(CatalogueTest, WithoutAConnectionTheAlertAndTheOfflinePageShowWithoutARequest)
{
    mCore.mCore.engine().reachability().setConnectionType('N');
    // Counted beforehand, because only the difference shows that opening offline sent nothing.
    const size_t requests = http().requests().size();
    mpCatalogue->showMoreGames("menu");
    const uik::AlertViewRef alert = uik::AlertRegistry::shared().front();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "No connection");
    EXPECT_EQ(alert->buttonTitle(0), "OK");
    EXPECT_TRUE(mpCatalogue->showingLocalData());
    // The offline page is handed to the view as text, not loaded from an address.
    EXPECT_EQ(mpCatalogue->webView()->html(), "<html>offline</html>");
    EXPECT_EQ(http().requests().size(), requests);
    // Back does nothing while the alert is up; after it, back closes.
    mpCatalogue->backAction();
    EXPECT_TRUE(mpCatalogue->isShowing());
    alert->press(0);
    mpCatalogue->backAction();
    EXPECT_FALSE(mpCatalogue->isShowing());
}

TEST_F(CatalogueTest, AnErrorPageIsReplacedByTheLocalPageAndKeepsTheOldCopy)
{
    mpCatalogue->showMoreGames("menu");
    // The error is recognised by the page's own text, since the load itself finishes normally.
    mpCatalogue->webView()->setScriptAnswer("document.documentElement.outerHTML", "<h1>HTTP ERROR 500</h1>");
    mpCatalogue->webView()->finishLoad();
    ASSERT_TRUE(uik::AlertRegistry::shared().front());
    EXPECT_EQ(uik::AlertRegistry::shared().front()->message(), "Server error");
    EXPECT_TRUE(mpCatalogue->showingLocalData());
    // No page was copied earlier in this test, so an empty copy means that the error page was not
    // taken as one.
    EXPECT_TRUE(mpCatalogue->cachedPage().empty());
}

// The platform's back (a pad's B, Escape) over the catalogue: the alert in front first, then the
// catalogue closes as its back button closes it; with nothing left the back is the game's.
TEST_F(CatalogueTest, ThePlatformsBackAnswersTheAlertThenClosesTheCatalogue)
{
    mCore.mCore.engine().reachability().setConnectionType('N');
    mpCatalogue->showMoreGames("menu");
    const uik::AlertViewRef alert = uik::AlertRegistry::shared().front();
    ASSERT_TRUE(alert);
    // goBack returns true when something on screen used the press. The last call in this test
    // returns false, which leaves the press to the game.
    EXPECT_TRUE(uik::Screen::main().goBack());
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(mpCatalogue->isShowing()) << "the first back answers the alert only";
    mCore.events.clear();
    EXPECT_TRUE(uik::Screen::main().goBack());
    EXPECT_FALSE(mpCatalogue->isShowing());
    ASSERT_EQ(mCore.events.size(), 1u);
    EXPECT_EQ(mCore.events[0].event, zelk::K_EVENT_CATALOGUE_CLOSED);
    EXPECT_FALSE(uik::Screen::main().goBack());
}

// Where nothing fetches a page from an address (the program), the catalogue's page fails as it is
// asked for: the player is told, and the offline page is drawn as its text instead of a blank page.
TEST_F(CatalogueTest, APageThatCannotBeFetchedGivesWayToTheOfflinePage)
{
    // The switch belongs to the class and would affect later tests, so it is turned off again
    // right after opening, before any assertion can end the test. That is soon enough because the
    // load fails during showMoreGames itself.
    uik::WebView::setAddressLoadsFail(true);
    mpCatalogue->showMoreGames("menu");
    uik::WebView::setAddressLoadsFail(false);
    ASSERT_TRUE(uik::AlertRegistry::shared().front());
    EXPECT_EQ(uik::AlertRegistry::shared().front()->message(), "Server error");
    EXPECT_TRUE(mpCatalogue->showingLocalData());
    ASSERT_TRUE(mpCatalogue->webView());
    EXPECT_EQ(mpCatalogue->webView()->html(), "<html>offline</html>");
    EXPECT_TRUE(mpCatalogue->webView()->superview() != nullptr) << "the offline page is on the window";
}

TEST_F(CatalogueTest, TheLoginSendsThePerInstallIdOnceAndNoHardwareAddress)
{
    const std::string url = "https://catalogue.zelk.invalid/velmak-rest/auth/login";
    // The first reply is a 500 and the second a success, set only after the first login has run.
    // The third sendLogin then finds nothing to do, which makes two requests in total.
    http().scriptReply("POST", url, promoTest::Body(std::string("{}"), 500));
    mpCatalogue->sendLogin();
    mCore.mCore.mLoop.advance(0.5);
    http().scriptReply("POST", url, promoTest::Body(std::string("{}")));
    mpCatalogue->sendLogin();
    mCore.mCore.mLoop.advance(0.5);
    mpCatalogue->sendLogin();
    mCore.mCore.mLoop.advance(0.5);
    std::vector<fnd::HttpRequest> logins;
    for (const fnd::HttpRequest& request : http().requests())
        if (request.url == url)
            logins.push_back(request);
    ASSERT_EQ(logins.size(), 2u) << "a failed login is tried again, a successful one never";
    EXPECT_EQ(logins[0].timeoutSeconds, 120.0);
    const std::string body(logins[1].body.begin(), logins[1].body.end());
    const auto fields = fnd::parseQuery(body);
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"socialid", sdk().deviceId()}));
    EXPECT_EQ(fields[1].first, "password");
    EXPECT_EQ(fields[1].second, mpCatalogue->installId()) << "the same id on every attempt";
    // 36 characters fit an upper-case UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(fields[1].second.size(), 36u);
    EXPECT_EQ(fields[1].second.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    // The other four fields are compared as raw text, which fixes their order and spelling; with
    // socialid and password they make the six counted above.
    EXPECT_EQ(body.substr(body.find("&networkname")),
              "&networkname=apple&screenname=guest&gameid=9&clienttype=iphone");
}

TEST_F(CatalogueTest, AnInstallIdThatCannotBeReadIsKeptAsideForTheNewOne)
{
    const zelk::Preferences& preferences = sdk().preferences();
    const fnd::Bytes unreadable{'n', 'o', 'p', 'e'};
    // The false passed here must match the one given to preferences.path below, or the two would
    // not have to mean the same file.
    preferences.save(unreadable, "catalogueInstallId", false);
    const std::string id = mpCatalogue->installId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(mpCatalogue->installId(), id) << "the new id is kept";
    // The unreadable bytes are moved beside the original under an added suffix, so making a new id
    // does not destroy what was stored.
    EXPECT_EQ(preferences.files().contentsAtPath(preferences.path("catalogueInstallId", false) + ".unloaded"),
              std::optional<fnd::Bytes>(unreadable));
}

TEST(CatalogueCopyTest, PicturesAreRenamedAndOnlyWebAddressesAreDownloaded)
{
    // The input mixes a quoted background, an image, a relative background, and an image list with
    // a blank and an about: entry. Two pictures remain, the background first and then the image;
    // the relative address stays in the page untouched.
    const auto copy = zelk::makeCatalogueCopy(
        "<p style='background-image:url(\"http://a.example/x.png\")'></p><img src='http://a.example/y.png'>"
        "<p style='background-image:url(local.png)'>",
        "http://a.example/y.png,,about:blank");
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->pictures.size(), 2u);
    // The address keeps the quotes it had in the style. pictureDownloadAddress removes them later,
    // when a real address is needed.
    EXPECT_EQ(copy->pictures[0].address, "\"http://a.example/x.png\"");
    EXPECT_EQ(copy->html, "<p style='background-image:url('images/" + copy->pictures[0].name +
                              "')'></p><img src='images/" + copy->pictures[1].name +
                              "'><p style='background-image:url(local.png)'>");
    EXPECT_FALSE(zelk::makeCatalogueCopy("x HTTP ERROR y", ""));
    EXPECT_EQ(zelk::pictureDownloadAddress("\"http://a.example/x.png\""),
              std::optional<std::string>("http://a.example/x.png"));
    EXPECT_FALSE(zelk::pictureDownloadAddress("'file:///etc/passwd'"));
    // Containing "http" is not enough; the address has to begin as a web address.
    EXPECT_FALSE(zelk::pictureDownloadAddress("javascript:http"));
}
