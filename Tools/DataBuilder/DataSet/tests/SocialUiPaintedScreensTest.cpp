// The social UI's screens painted as a player sees them (PaintedScreen.h) over the game in
// landscape, with the data set's text tables and the SDK's pictures, in English and in French: the
// account flow's registration form, the news feed, the friends list, the player's own profile and
// settings, and the more-games catalogue. The player, Ann, is signed in with two friends who have
// the game, one who has not and one invited; names and dates are fixed (the switchboard's clock
// stands still) so the pictures stay the same. The goldens sit with the SDK's other painted screens.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/MobileSdkResources.h"
#include "FriendsScreenFixture.h"
#include "PaintedScreen.h"
#include "ProfileFixture.h"
#include "PromoFixture.h"
#include "SocialUiLanguage.h"
#include "TestSupport/TempDir.h"
#include "zelkpromo/Catalogue.h"
#include "zelkpromo/LaunchLinks.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/WEXLA_NewsFeed.h"
#include "uik/DrawRecorder.h"
#include "uik/Typeface.h"

namespace {

struct PaintedLanguage {
    const char* name;
    const char* code;
};

const PaintedLanguage K_PAINTED_LANGUAGES[] = {{"English", "en"}, {"French", "fr"}};

std::string LanguageName(const testing::TestParamInfo<PaintedLanguage>& param)
{
    return param.param.name;
}

std::string GoldenPath(const std::string& screen, const std::string& code)
{
    return ZARVO_SOURCE_DIR + "/SDKs/zelk/WEXLAUI/tests/golden/" + screen + "_" + code + ".png";
}

// The SDK's pictures, catalogue texts and font as the data builder writes them into a bundle
// folder, made once for the process (drawing the pictures takes a while).
const std::filesystem::path& SdkBundle()
{
    static TestSupport::TempDir folder;
    static const std::filesystem::path bundle = [] {
        std::string error;
        EXPECT_TRUE(DataBuilder::WriteMobileSdkResources(folder.Path() / "sdk", &error)) << error;
        return folder.Path() / "sdk";
    }();
    return bundle;
}

// The screens' named pictures read from that folder.
void UseSdkPictures()
{
    uik::Image::clearNamed();
    uik::Image::setNamedFolder(SdkBundle().string());
}

fnd::Value Records(const std::vector<std::shared_ptr<zelk::WEXLA_NewsFeed>>& rows)
{
    fnd::Array items;
    for (const auto& feed : rows)
        items.push_back(fnd::Value(fnd::ObjectRef(feed)));
    return fnd::Value(std::move(items));
}

std::shared_ptr<zelk::WEXLA_NewsFeed> Story(int type, const std::string& id, const std::string& from,
                                            const std::string& message, const std::string& created)
{
    auto feed = std::make_shared<zelk::WEXLA_NewsFeed>();
    feed->mFeedType = type;
    feed->mNewsFeedId = id;
    feed->mUserName = from;
    feed->mHaldrimId = "h" + id;
    feed->mMessage = message;
    feed->mCreatedTime = created;
    feed->mSellId = "77";
    feed->mProductId = "1077";
    return feed;
}

// The signed-in screens over the main controller in the game's landscape view.
class SignedInPaintedScreensTest : public uiTest::ProfileFixture,
                                   public testing::WithParamInterface<PaintedLanguage> {
protected:
    SignedInPaintedScreensTest() : uiTest::ProfileFixture(uiTest::ProfileFixtureView::GameLandscape)
    {
        dataSetTest::UseSocialUiLanguage(mFolder, mpBundle.get(), GetParam().code);
        UseSdkPictures();
        mpHarness->giveFriends();
    }
    void expectGolden(const std::string& screen)
    {
        const uik::Window* window = main().mainWindow();
        ASSERT_NE(window, nullptr);
        uiTest::ExpectPaintedGolden(*window, window->frame().origin, uik::Size{480, 320},
                                    GoldenPath(screen, GetParam().code));
    }
};

TEST_P(SignedInPaintedScreensTest, Registration)
{
    mpHarness->recording().mbRealAccountFlow = true;
    mpHarness->mStack.service().setLoggedIn(false);
    main().showWEXLAUI();
    ASSERT_NE(main().registrationController(), nullptr);
    main().registrationController()->gotoScreen(zelk::REG_SCREEN_REGISTER,
                                                fnd::Dictionary{{"email", "ann@example.com"}});
    ASSERT_EQ(main().registrationController()->getCurrentScreen(), zelk::REG_SCREEN_REGISTER);
    expectGolden("registration");
    // Dragged to its foot: Cancel and Sign up on the screen, the rows cut under the title bar.
    auto* form =
        dynamic_cast<zelk::RegistrationViewController*>(main().registrationController()->getSubState());
    ASSERT_NE(form, nullptr);
    form->m_ScrollView->setContentOffset(form->m_ScrollView->maximumOffset());
    expectGolden("registration_foot");
}

TEST_P(SignedInPaintedScreensTest, NewsFeed)
{
    main().showWEXLAUI();
    main().goToNewsFeed();
    ASSERT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_NEWS);
    fnd::NotificationCenter::defaultCenter().post(
        "DM_NEWS_UPDATES_DATA_RETRIEVED", fnd::Value(),
        fnd::Dictionary{
            {"fetchNewsUpdates",
             Records({Story(zelk::WEXLA_NewsFeed::K_FEED_SCORE, "31", "Bea", "New best time: 1:42.50",
                            "Mar 05, 2026"),
                      Story(zelk::WEXLA_NewsFeed::K_FEED_ACHIEVEMENT, "32", "Cy", "Finished every level",
                            "Mar 04, 2026"),
                      Story(zelk::WEXLA_NewsFeed::K_FEED_NEWS, "33", "Pelmar",
                            "Three new tracks are out: race them all this week", "Mar 02, 2026")})},
            {"fetchOwnedGames", fnd::Value()}});
    expectGolden("news_feed");
}

TEST_P(SignedInPaintedScreensTest, Friends)
{
    main().showWEXLAUI();
    main().goToFriends();
    ASSERT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_FRIENDS);
    // Seen two and five days before the switchboard's fixed now, and a week before.
    const auto seen = [this](const char* id, const char* name, int appUser, double daysAgo) {
        auto user = uiTest::User(id, name, appUser);
        user->lastLogin = mSwitchboard.mNow.addingSeconds(-daysAgo * 86400.0);
        return user;
    };
    fnd::NotificationCenter::defaultCenter().post(
        "DM_MY_FRIENDS_DATA_RETRIEVED", fnd::Value(),
        fnd::Dictionary{{"fetchMyFriends",
                         fnd::Value(fnd::Dictionary{
                             {"resultHas", uiTest::Users({seen("11", "Bea", 2, 2), seen("12", "Cy", 2, 5)})},
                             {"resultDontHave", uiTest::Users({seen("13", "Dora", 1, 7)})}})},
                        {"fetchSentInvites", uiTest::Users({uiTest::User("14", "Eli", 1)})}});
    expectGolden("friends");
}

// The add-friends tab: the networks and the search field with its whole hint.
TEST_P(SignedInPaintedScreensTest, AddFriends)
{
    main().showWEXLAUI();
    main().goToAddFriends();
    ASSERT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_FRIENDS);
    expectGolden("add_friends");
}

// The signed-in hint's bubble beside the logo, over the news screen.
TEST_P(SignedInPaintedScreensTest, SignedInHint)
{
    main().showWEXLAUI();
    main().goToNewsFeed();
    main().showLogoMessageLoggedIn();
    ASSERT_TRUE(main().isLogoMessageShowing());
    expectGolden("signed_in_hint");
}

TEST_P(SignedInPaintedScreensTest, OwnProfile)
{
    mSwitchboard.mLaunchableSellIds = {10};
    main().showWEXLAUI();
    main().goToProfile();
    postProfile(ownProfile(), {game(10, 110), game(20, 120)});
    expectGolden("own_profile");
}

TEST_P(SignedInPaintedScreensTest, Settings)
{
    main().showWEXLAUI();
    main().goToProfileSettings(fnd::Value(fnd::ObjectRef(ownProfile())));
    ASSERT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS);
    expectGolden("settings");
}

INSTANTIATE_TEST_SUITE_P(Languages, SignedInPaintedScreensTest, testing::ValuesIn(K_PAINTED_LANGUAGES),
                         LanguageName);

// The more-games catalogue in its own window, upright on the phone as the catalogue always is
// there, with the catalogue texts of the player's language.
class CataloguePaintedTest : public testing::TestWithParam<PaintedLanguage> {
protected:
    CataloguePaintedTest()
    {
        // The catalogue's settings and texts in the core's bundle, its pictures from the SDK's.
        for (const char* file : {DataBuilder::K_CATALOGUE_PHONE_SETTINGS,
                                 DataBuilder::K_CATALOGUE_TABLET_SETTINGS, DataBuilder::K_CATALOGUE_TEXTS})
            std::filesystem::copy_file(SdkBundle() / file, mCore.mCore.mFolder.Path() / "bundle" / file,
                                       std::filesystem::copy_options::overwrite_existing);
        UseSdkPictures();
        uik::Screen::main().setScale(2.0);
        mCore.mCore.engine().reachability().setConnectionType('W');
        mCore.mCore.sdk().userInfo().m_LangCode = std::string(GetParam().code);
    }
    ~CataloguePaintedTest() override
    {
        uik::Image::clearNamed();
        uik::Screen::main().reset();
    }

    promoTest::StartedCore mCore;
    fnd::Application mApplication;
    zelk::LaunchLinks mLinks{mCore.mCore.sdk(), nullptr, mApplication,
                             zelk::LinkPolicy::fromBundle(*mCore.mCore.sdk().setup().bundle)};
};

TEST_P(CataloguePaintedTest, MoreGames)
{
    zelk::Catalogue catalogue(zelk::CatalogueSetup{&mCore.mCore.sdk(), &mLinks, nullptr, false, "US"});
    catalogue.showMoreGames("menu");
    ASSERT_NE(catalogue.window(), nullptr);
    uiTest::ExpectPaintedGolden(*catalogue.window(), catalogue.window()->frame().origin, uik::Size{320, 480},
                                GoldenPath("more_games", GetParam().code));
}

// Offline, the catalogue shows its page as text. The game paints the upright window reduced to
// the landscape screen's height, its glyphs hinted at that pixel size, which run a little wider
// than the text's measured width: every line of the page keeps room for its glyphs as painted.
TEST_P(CataloguePaintedTest, TheOfflinePageKeepsRoomForEachLineAsTheGamePaintsIt)
{
    const std::string page = std::string("dmg_offline_") + GetParam().code + ".html";
    std::filesystem::copy_file(SdkBundle() / page, mCore.mCore.mFolder.Path() / "bundle" / page,
                               std::filesystem::copy_options::overwrite_existing);
    mCore.mCore.engine().reachability().setConnectionType('N');
    zelk::Catalogue catalogue(zelk::CatalogueSetup{&mCore.mCore.sdk(), &mLinks, nullptr, false, "US"});
    catalogue.showMoreGames("menu");
    ASSERT_NE(catalogue.webView(), nullptr);
    ASSERT_NE(catalogue.webView()->html(), "");
    // Two pixels a point, the 480-point-high window shown 320 points high.
    const double scale = 2.0 * 320.0 / 480.0;
    uik::DrawRecorder recorder;
    catalogue.webView()->drawHierarchy(recorder);
    int lines = 0;
    for (const uik::DrawCommand& command : recorder.commands()) {
        if (command.kind != uik::DrawCommand::Kind::Text)
            continue;
        ++lines;
        int inked = 0;
        uik::Typeface::current().forEachGlyph(command.text, command.fontSize * scale,
                                              [&inked](const uik::Typeface::GlyphImage& glyph) {
                                                  inked = std::max(inked, glyph.x + glyph.width);
                                              });
        EXPECT_LE(inked, command.rect.size.width * scale + 0.5) << command.text;
        EXPECT_LE(command.rect.maxX(), catalogue.webView()->bounds().maxX() + 1e-9) << command.text;
    }
    EXPECT_GT(lines, 1) << "the page's text is drawn";
}

INSTANTIATE_TEST_SUITE_P(Languages, CataloguePaintedTest, testing::ValuesIn(K_PAINTED_LANGUAGES),
                         LanguageName);

} // namespace
