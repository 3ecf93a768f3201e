// Every button of the main menu, the location strip, the event page and the rewards, pressed as a
// player presses it: each leads somewhere (a screen, a pop-up, a panel or the platform's page),
// and from the screen it leads to, the pad's B (Escape in a window) comes back. No screen a
// button opens is a dead end, placeholders included.
#include "MenuFlowFixture.h"

#include <string>
#include <vector>

#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "EventSelectScreen.h"
#include "InitialConnectScreen.h"
#include "LocationSelectScreen.h"
#include "MainMenuScreen.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace {

using namespace MenuFlowTest;
using HI = SaveFlowTest::HI;

int gMoreGamesShown = 0;

class ButtonTourTest : public MenuFlowFixture {
protected:
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        gMoreGamesShown = 0;
        HI::ShowMoreGames = [] { ++gMoreGamesShown; };
    }
    void TearDown() override
    {
        HI::ShowMoreGames = nullptr;
        MenuFlowFixture::TearDown();
    }
    // The flow comes to rest on the state, and the screen takes input.
    void ExpectRestsOn(F::EScreenState state, const std::string& what)
    {
        EXPECT_TRUE(RunToScreen(state, 200))
            << what << ": at " << F::GetCurrentMainScreen() << ", not " << state;
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    // The sign-in, offline, as a player leaves it. Its question about the social platform
    // answered "yes" (A, the highlighted answer): the platform's sign-in never opens here, and the
    // waiting screen's own back button leaves. Answered "no" (B, the back answer): the game goes
    // on offline at once.
    void LeaveSignInByItsOwnWayBack(const std::string& what, bool answerYes)
    {
        auto* screen = F::mInitialConnectScreen;
        ASSERT_TRUE(RunUntil([] { return PopUpManager::getNumPopUps() > 0; }, 200))
            << what << ": the sign-in asks nothing";
        ASSERT_EQ(screen->getState(), InitialConnectScreen::E_STATE_POPUP) << what;
        // The pop-up takes input once it has opened.
        for (int i = 0; i < 30 && screen->getState() == InitialConnectScreen::E_STATE_POPUP; ++i) {
            if (answerYes) {
                Frame(true);
                Frame();
            } else {
                PressB();
            }
        }
        ASSERT_TRUE(RunUntil([] { return PopUpManager::getNumPopUps() == 0; }, 60)) << what;
        if (!answerYes)
            return;
        EXPECT_EQ(screen->getState(), InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_OPEN) << what;
        ASSERT_TRUE(RunUntil([screen] { return screen->getBackButton().getVisible(); }, 10))
            << what << ": the waiting sign-in shows no way back";
        Tap(&screen->getBackButton());
    }
    // A screen a button opened shows the way back, when it is a placeholder.
    static void ExpectBackButtonShown(const std::string& what)
    {
        const auto* placeholder =
            dynamic_cast<const PlaceholderScreen*>(F::mMainScreenFlow->getCurrentScreen());
        if (placeholder) {
            EXPECT_TRUE(placeholder->getBackButton().getVisible()) << what;
        }
    }
};

TEST_F(ButtonTourTest, EveryMainMenuButtonLeadsSomewhereAndBComesBack)
{
    StartAtMainMenu();
    struct Visit {
        const char16_t* layer;
        F::EScreenState screen;
    };
    const Visit visits[] = {
        {MainMenuScreen::K_PLAY_LAYER, F::E_SCREEN_LOCATION_SELECT},
        {MainMenuScreen::K_FERROBY_LAYER, F::E_SCREEN_INITIAL_CONNECT},
        {MainMenuScreen::K_SETTINGS_LAYER, F::E_SCREEN_SETTINGS},
    };
    for (const Visit& visit : visits) {
        const std::string what(visit.layer, visit.layer + std::char_traits<char16_t>::length(visit.layer));
        Tap(LayerOf(Menu(), visit.layer));
        ExpectRestsOn(visit.screen, what);
        ExpectBackButtonShown(what);
        if (visit.screen == F::E_SCREEN_INITIAL_CONNECT) {
            EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
                      InitialConnectScreen::E_CONNECTION_LOCATION_FERROBY)
                << what;
            LeaveSignInByItsOwnWayBack(what, true);
        } else {
            PressB();
        }
        ExpectRestsOn(F::E_SCREEN_MAIN_MENU, what + ", then B");
        ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));
    }

    // The sign-in again, its question answered "no": back to the main menu, offline.
    Tap(LayerOf(Menu(), MainMenuScreen::K_FERROBY_LAYER));
    ExpectRestsOn(F::E_SCREEN_INITIAL_CONNECT, "FERROBY again");
    LeaveSignInByItsOwnWayBack("FERROBY again", false);
    ExpectRestsOn(F::E_SCREEN_MAIN_MENU, "FERROBY, then no");
    ASSERT_TRUE(RunUntil([] { return Menu()->getState() == MainMenuScreen::E_STATE_IDLE; }));

    // Offline the achievements button explains itself in a pop-up, which B closes.
    Tap(LayerOf(Menu(), MainMenuScreen::K_ACHIEVEMENTS_LAYER));
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    // The pop-up takes input once it has opened.
    for (int i = 0; i < 20 && PopUpManager::getNumPopUps() > 0; ++i) {
        PressB();
        RunUntil([] { return PopUpManager::getNumPopUps() == 0; }, 10);
    }
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "B closes the pop-up";
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU);

    // The more-games button hands over to the platform's page of other games.
    Frame();
    Tap(&Menu()->getMoreGamesButton());
    EXPECT_EQ(gMoreGamesShown, 1);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU);
}

TEST_F(ButtonTourTest, EveryLocationCardLeadsToItsEventsAndBComesBack)
{
    StartAtMainMenu();
    // Stars enough for every toll: all six locations open (and the main menu's one-time rate-me
    // pop-up, which they would bring, was seen before).
    WinStars(270);
    Profile::setSeenRateAppMessage(true);
    F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
    ExpectRestsOn(F::E_SCREEN_LOCATION_SELECT, "the strip");
    ASSERT_TRUE(RunUntil([] { return Locations()->getState() == LocationSelectScreen::E_STATE_IDLE; }, 300))
        << "the newly opened locations' unlock plays out";
    for (int location = 0; location < LocationSelectScreen::KI_NUM_LOCATIONS; ++location) {
        SCOPED_TRACE(location);
        const_cast<ScrollHelper&>(Locations()->getScroller()).SetCurrentPosition(-670.0f * float(location));
        Frame();
        Tap(LayerOf(Locations(), LocationSelectScreen::KAPC_LOCATION_LAYERS[location]));
        ExpectRestsOn(F::E_SCREEN_EVENT_SELECT, "a location card");
        EXPECT_EQ(Events()->getCurrentIntersection(), 3 * location);
        PressB();
        ExpectRestsOn(F::E_SCREEN_LOCATION_SELECT, "B from its events");
    }
    Tap(&Locations()->getBackButton());
    ExpectRestsOn(F::E_SCREEN_MAIN_MENU, "the strip's back button");
    F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
    ExpectRestsOn(F::E_SCREEN_LOCATION_SELECT, "the strip again");
    ASSERT_TRUE(RunUntil([] { return Locations()->getState() == LocationSelectScreen::E_STATE_IDLE; }, 300));
    PressB();
    ExpectRestsOn(F::E_SCREEN_MAIN_MENU, "B from the strip");
}

TEST_F(ButtonTourTest, EveryEventPageButtonLeadsSomewhereAndBComesBack)
{
    using L = EventSelectScreen::EList;
    const auto enterPage = [this] {
        Events()->setCurrentIntersection(0);
        F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
        ExpectRestsOn(F::E_SCREEN_EVENT_SELECT, "the first page");
    };
    // Each event button starts its level: the level load follows.
    for (L list : {EventSelectScreen::E_LIST_ZIDIZUDI, EventSelectScreen::E_LIST_VOVARA,
                   EventSelectScreen::E_LIST_ROADBLOCK}) {
        SCOPED_TRACE(list);
        StartAtMainMenu();
        enterPage();
        Tap(Events()->getList(list)[0]);
        EXPECT_TRUE(RunUntil([] { return F::GetNextMainScreen() == F::E_SCREEN_LEVEL_LOAD; }, 30));
    }

    StartAtMainMenu();
    enterPage();
    // Each leaderboard button opens its event's high scores, which B closes.
    for (L list :
         {EventSelectScreen::E_LIST_ZIDIZUDI_LEADERBOARD, EventSelectScreen::E_LIST_VOVARA_LEADERBOARD,
          EventSelectScreen::E_LIST_ROADBLOCK_LEADERBOARD}) {
        SCOPED_TRACE(list);
        Tap(Events()->getList(list)[0]);
        EXPECT_TRUE(Events()->getTableVisible());
        ASSERT_TRUE(
            RunUntil([] { return Events()->getState() == EventSelectScreen::E_STATE_HIGH_SCORES; }, 30));
        PressB();
        ASSERT_TRUE(RunUntil([] { return Events()->getState() == EventSelectScreen::E_STATE_IDLE; }, 60));
        EXPECT_FALSE(Events()->getTableVisible());
    }
    // The vehicle card opens the vehicle select, which B leaves.
    Tap(&Events()->getVehicleCard().getVehicleImage());
    ExpectRestsOn(F::E_SCREEN_VEHICLE_SELECT, "the vehicle card");
    ExpectBackButtonShown("the vehicle select");
    PressB();
    ExpectRestsOn(F::E_SCREEN_EVENT_SELECT, "B from the vehicle select");
    // Its own back button leads to the location strip, as B does.
    Tap(&Events()->getBackButton());
    ExpectRestsOn(F::E_SCREEN_LOCATION_SELECT, "the page's back button");
    enterPage();
    PressB();
    ExpectRestsOn(F::E_SCREEN_LOCATION_SELECT, "B from the page");
}

// The rewards' one button, continue, leads to the high scores once the rewards have played.
TEST_F(ButtonTourTest, TheRewardsContinueToTheHighScores)
{
    StartAtMainMenu();
    Progression::SetCurrentIntersection(0);
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    Progression::SetCurrentLevel(u"classic1");
    Progression::getCurrentSession()->StartRound();
    Results::InitializeLevel();
    WorldScreen::mPlayer.Reset();
    WorldScreen::mPlayer.AddScore(250000);
    Profile::FinishedLevel();
    F::StartFrontEndLoad();
    ExpectRestsOn(F::E_SCREEN_REWARDS, "the level's end");
    auto* rewards = static_cast<RewardScreen*>(F::mRewardScreen);
    ASSERT_TRUE(RunUntil([rewards] { return rewards->getPhase() == RewardScreen::E_PHASE_CONTINUE; }, 300));
    Frame();
    Tap(&rewards->getContinueButton());
    ExpectRestsOn(F::E_SCREEN_HISCORES, "continue");
}

} // namespace
