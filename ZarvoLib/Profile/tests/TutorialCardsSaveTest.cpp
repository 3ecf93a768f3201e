// The tutorial cards a player has seen are kept with the profile in the save file: each card shown
// is remembered and saved at once, and after a start from that file (as a new process) the cards
// seen stay seen and only the others can still show.
#include <gtest/gtest.h>

#include "ProfileSaveFixture.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using namespace ProfileSave;
using ZarvoLib::TutorialPopUpManager;

// Closes every card without playing it; the world the cards held runs again.
void DropCards()
{
    PopUpManager::Release();
    ZarvoLib::SimSpeedManager::Reset();
}

TEST_F(ProfileSaveFileTest, TheCardsShownSurviveASaveAndAReloadAndAreNotShownAgain)
{
    Start();
    for (int type = 0; type < TutorialPopUpManager::E_NUM_TUTORIAL_POP_UPS; ++type)
        EXPECT_FALSE(Profile::GetHasShownTutorialPopUp(type)) << "a new player has seen no card";
    const int saves = gSaves;
    TutorialPopUpManager::OnDriveIn();
    Run();
    EXPECT_EQ(gSaves, saves + 1) << "saved as it shows";
    TutorialPopUpManager::ShowZudavPopUp();
    Run();
    EXPECT_EQ(gSaves, saves + 2);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 2);
    DropCards();

    Restart();
    EXPECT_TRUE(Profile::GetHasShownTutorialPopUp(TutorialPopUpManager::E_TUTORIAL_DRIVE_IN));
    EXPECT_TRUE(Profile::GetHasShownTutorialPopUp(TutorialPopUpManager::E_TUTORIAL_FIRST_ZUDAV));
    EXPECT_FALSE(Profile::GetHasShownTutorialPopUp(TutorialPopUpManager::E_TUTORIAL_VOVA_RA_ESCAPE));
    EXPECT_FALSE(Profile::GetHasShownTutorialPopUp(TutorialPopUpManager::E_TUTORIAL_ZERU_REZI_ESCAPE));
    const int reloadedSaves = gSaves;
    TutorialPopUpManager::OnDriveIn();
    TutorialPopUpManager::ShowZudavPopUp();
    Run();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "seen before the reload";
    EXPECT_EQ(gSaves, reloadedSaves) << "and nothing saved";
    TutorialPopUpManager::OnClassicEscape();
    Run();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "a card not yet seen still shows";
    EXPECT_EQ(gSaves, reloadedSaves + 1);
    DropCards();
}

} // namespace
