// What the HUD asks of the pop-up system, the screen flow and the progression: without them it
// gets the answers of a game with no pop-up up, no menu screen, no level played and a lone player on
// the pad, and its requests do nothing; with the program's own it gets theirs.
#include <gtest/gtest.h>

#include "ZarvoLibHUD/HUDPopUps.h"
#include "ZarvoLibHUD/HUDScreenFlow.h"
#include "ZarvoLibHUD/LevelEndSession.h"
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
    const HUDScreenFlow::Flow flow = HUDScreenFlow::SetFlow({});
    const LevelEndSession::Session session = LevelEndSession::SetSession({});
    giRequests = 0;

    EXPECT_FALSE(HUDPopUps::getPopUpActive());
    HUDPopUps::SpawnPopUp(StringId::CONFIRM_RESTART_LOSE_PROGRESS, StringId::EMPTY_STRING,
                          {PopupMenuItem{u"restart", StringId::MENU_YES}}, u"restart", u"restart",
                          &CountChoice, nullptr, {});
    EXPECT_FALSE(HUDScreenFlow::IsIOSStyleScreen());
    EXPECT_FALSE(HUDScreenFlow::IsInGame());
    HUDScreenFlow::SetIsLeavingZudavOver(true);
    HUDScreenFlow::SpawnPadRequiredPopUp(&CountChoice, nullptr);
    HUDScreenFlow::RestartLevel();
    EXPECT_FALSE(LevelEndSession::getIsInParty());
    EXPECT_EQ(LevelEndSession::GetCurrentGameModeType(), GameModes::E_GAME_MODE_TYPE_NONE);
    EXPECT_FALSE(LevelEndSession::getIsUsingNaturalInput());
    EXPECT_EQ(giRequests, 0) << "no callback ran";
    EXPECT_FALSE(FlowManager::mbIsLeavingZudavOver) << "the flow was not reached";
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "the pop-up system was not reached";

    LevelEndSession::SetSession(session);
    HUDScreenFlow::SetFlow(flow);
    HUDPopUps::SetPopUps(popUps);
}

TEST(HUDFlowQueriesTest, TheProgramsPopUpsFlowAndProgressionAnswer)
{
    Progression::SetIsUsingNaturalInput(true);
    Progression::SetCurrentGameModeType(GameModes::E_GAME_MODE_TYPE_CHALLENGE);
    Progression::getCurrentSession()->setIsInParty(true);
    FlowManager::mbInGame = true;
    HUDScreenFlow::SetIsLeavingZudavOver(true);

    EXPECT_TRUE(LevelEndSession::getIsUsingNaturalInput());
    EXPECT_EQ(LevelEndSession::GetCurrentGameModeType(), GameModes::E_GAME_MODE_TYPE_CHALLENGE);
    EXPECT_TRUE(LevelEndSession::getIsInParty());
    EXPECT_TRUE(HUDScreenFlow::IsInGame());
    EXPECT_EQ(HUDScreenFlow::IsIOSStyleScreen(), FlowManager::IsIOSStyleScreen());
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
