// The main menu over the default layouts: PLAY (by tap or pad A) plays the layout out and reaches
// the location select, the rate-me pop-up comes once from six stars won, and the FERROBY badge
// caps its number at 99.
#include "MenuFlowFixture.h"

#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibScreens/InitialConnectScreen.h"
#include "ZarvoLibScreens/MainMenuScreen.h"

namespace {

using namespace MenuFlowTest;

class MainMenuScreenTest : public MenuFlowFixture {
protected:
    static MainMenuScreen* Menu() { return static_cast<MainMenuScreen*>(F::mMenuScreen); }
    // Leaves the menu and snaps back to it, so that it runs its entry chores again.
    bool ReenterBySnap()
    {
        F::SnapToScreen(F::E_SCREEN_SETTINGS);
        if (!RunToScreen(F::E_SCREEN_SETTINGS))
            return false;
        F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
        return RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; });
    }
};

TEST_F(MainMenuScreenTest, PlayPlaysTheLayoutOutAndThenSnapsToTheLocationSelect)
{
    for (bool byPad : {false, true}) {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
        F::setLevelStartLocation(6);
        // A tap beside every button does nothing.
        TapAt({2.0f, 2.0f});
        EXPECT_EQ(Menu()->getState(), MainMenuScreen::E_STATE_IDLE);
        if (byPad) {
            Frame(true);
            Frame();
        } else {
            Tap(LayerOf(Menu(), MainMenuScreen::K_PLAY_LAYER));
        }
        EXPECT_EQ(Menu()->getState(), MainMenuScreen::E_STATE_PLAYING_OUT) << byPad;
        EXPECT_EQ(F::getLevelStartLocation(), 0);
        EXPECT_EQ(Progression::GetCurrentGameModeType(), Progression::E_GAME_MODE_TYPE_NORMAL);
        EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU) << "the layout plays out first";
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT, 60)) << byPad;
        EXPECT_EQ(Menu()->getParentFrame(), nullptr);
        EXPECT_EQ(Menu()->getAnimationSet(), nullptr);
    }
}

TEST_F(MainMenuScreenTest, SettingsAndFerrobySnapToTheirScreens)
{
    const struct {
        const char16_t* layer;
        int state;
    } cases[] = {
        {MainMenuScreen::K_SETTINGS_LAYER, F::E_SCREEN_SETTINGS},
        // Not logged in to the servers: the sign-in flow, which comes back to the hub.
        {MainMenuScreen::K_FERROBY_LAYER, F::E_SCREEN_INITIAL_CONNECT},
    };
    for (const auto& c : cases) {
        StartGame();
        ASSERT_TRUE(RunToMainMenu());
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
        Tap(LayerOf(Menu(), c.layer));
        EXPECT_TRUE(RunToScreen(c.state, 5)) << c.state;
    }
    EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
              InitialConnectScreen::E_CONNECTION_LOCATION_FERROBY);
}

TEST_F(MainMenuScreenTest, TheRatePopUpComesOnceFromSixStarsWon)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    EXPECT_FALSE(PopUpManager::getPopUpActive()) << "no stars";
    WinStars(5);
    ASSERT_EQ(Progression::GetTotalStarsWon(), 5);
    ASSERT_TRUE(ReenterBySnap());
    EXPECT_FALSE(PopUpManager::getPopUpActive()) << "five stars";
    EXPECT_FALSE(Profile::getSeenRateAppMessage());
    WinStars(1);
    ASSERT_EQ(Progression::GetTotalStarsWon(), 6);
    ASSERT_TRUE(ReenterBySnap());
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "six stars";
    EXPECT_TRUE(Profile::getSeenRateAppMessage());
}

TEST(MainMenuBadge, TheBadgeShowsTheNumberUpTo99)
{
    const struct {
        int count;
        const char16_t* text;
    } cases[] = {{1, u"1"}, {9, u"9"}, {10, u"10"}, {99, u"99"}, {100, u"99"}, {150, u"99"}};
    for (const auto& c : cases)
        EXPECT_EQ(MainMenuScreen::BadgeText(c.count), vystl::wstring(c.text)) << c.count;
}

} // namespace
