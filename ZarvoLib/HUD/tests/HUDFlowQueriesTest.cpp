// What the HUD asks of the pop-up system, the screen flow and the progression: without them it
// gets the answers of a game with no pop-up up, no menu screen, no level played and a lone player on
// the pad, and its requests do nothing; with the program's own it gets theirs.
#include <gtest/gtest.h>

#include "ZarvoLibHUD/HUDPopUps.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace {

using namespace ZarvoLib;

// Counts the requests that reached it.
int giRequests = 0;

void CountChoice(vystl::wstring /*choice*/, void* /*userData*/)
{
    ++giRequests;
}

TEST(HUDFlowQueriesTest, WithoutThemNoPopUpIsUpNoMenuOrLevelShowsAndTheRequestsDoNothing)
{
    const HUDPopUps::PopUps popUps = HUDPopUps::SetPopUps({});
    IMainScreenFlow* const flow = MainScreenFlow::SetHandler(nullptr);
    const IPlayerProgressQuery* const progress = PlayerProgressQuery::SetHandler(nullptr);
    giRequests = 0;

    EXPECT_FALSE(HUDPopUps::getPopUpActive());
    HUDPopUps::SpawnPopUp(StringId::CONFIRM_RESTART_LOSE_PROGRESS, StringId::EMPTY_STRING,
                          {PopupMenuItem{u"restart", StringId::MENU_YES}}, u"restart", u"restart",
                          &CountChoice, nullptr, {});
    EXPECT_FALSE(MainScreenFlow::IsGiven()) << "the subtitles take no menu screen as current";
    EXPECT_FALSE(MainScreenFlow::Get().IsInGame());
    MainScreenFlow::Get().SetIsLeavingZudavOver(true);
    MainScreenFlow::Get().SpawnPadRequiredPopUp(&CountChoice, nullptr);
    MainScreenFlow::Get().RestartLevel();
    EXPECT_FALSE(PlayerProgressQuery::Get().getIsInParty());
    EXPECT_EQ(PlayerProgressQuery::Get().GetCurrentGameModeType(), GameModes::E_GAME_MODE_TYPE_NONE);
    EXPECT_FALSE(PlayerProgressQuery::Get().getIsUsingNaturalInput());
    EXPECT_EQ(giRequests, 0) << "no callback ran";
    EXPECT_FALSE(FlowManager::mbIsLeavingZudavOver) << "the flow was not reached";
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "the pop-up system was not reached";

    PlayerProgressQuery::SetHandler(progress);
    MainScreenFlow::SetHandler(flow);
    HUDPopUps::SetPopUps(popUps);
}

TEST(HUDFlowQueriesTest, TheProgramsPopUpsFlowAndProgressionAnswer)
{
    Progression::SetIsUsingNaturalInput(true);
    Progression::SetCurrentGameModeType(GameModes::E_GAME_MODE_TYPE_CHALLENGE);
    Progression::getCurrentSession()->setIsInParty(true);
    FlowManager::mbInGame = true;
    MainScreenFlow::Get().SetIsLeavingZudavOver(true);

    EXPECT_TRUE(PlayerProgressQuery::Get().getIsUsingNaturalInput());
    EXPECT_EQ(PlayerProgressQuery::Get().GetCurrentGameModeType(), GameModes::E_GAME_MODE_TYPE_CHALLENGE);
    EXPECT_TRUE(PlayerProgressQuery::Get().getIsInParty());
    EXPECT_TRUE(MainScreenFlow::IsGiven());
    EXPECT_TRUE(MainScreenFlow::Get().IsInGame());
    EXPECT_EQ(MainScreenFlow::Get().IsIOSStyleScreen(), FlowManager::IsIOSStyleScreen());
    EXPECT_TRUE(FlowManager::mbIsLeavingZudavOver);
    EXPECT_FALSE(HUDPopUps::getPopUpActive());
    // The spawn reaching the pop-up system, and the pop-up it shows, are the level-end messages'
    // tests' (LevelEndMessagesTest).

    FlowManager::SetIsLeavingZudavOver(false);
    FlowManager::mbInGame = false;
    Progression::getCurrentSession()->setIsInParty(false);
    Progression::SetCurrentGameModeType(GameModes::E_GAME_MODE_TYPE_NONE);
    Progression::SetIsUsingNaturalInput(false);
}

} // namespace
