// The reward screen drawn for real: the host binds every hook to the platform (sprite renderer on
// a headless GL context), the screen is 640 x 360 with the canvas scaled by half, the pictures and
// the awards layout are the data builder's defaults loaded as the game loads them, and the texts
// use the dot-pattern test font. After a level with two new stars and a vehicle unlock the screen
// is drawn at rest and compared with a golden image. With the font loaded, a long vehicle name is
// also checked to shrink its plate to the plate's width.
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestSupport.h"
#include "TestSupport/DefaultDataFiles.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/UIRender.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

class RewardScreenRender : public TestSupport::UIRender {
protected:
    void SetUp() override
    {
        UIRender::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultAnimations(GameTest::PreparedGame::GetDataRoot(), &error))
            << error;
        for (int calls = 0; !AnimationDictionary::LoadContent(); ++calls)
            ASSERT_LT(calls, 100);
        UseTestFont({&Fonts::m2dHelveticaStdMedCn, &Fonts::m2dHelveticaStdCnBd, &Fonts::m2dHelveticaStdBd});
        VehicleTypes::SetPlayerVehicles();
        for (auto [id, text] : K_STRINGS)
            LanguageManager::Strings[id].mText = text;
        View::SetGameTimestep(1.0f / 30.0f);
    }
    void TearDown() override
    {
        for (auto [id, text] : K_STRINGS)
            LanguageManager::Strings[id].mText.clear();
        AnimationTest::ResetRegistries();
        UIRender::TearDown();
    }

    struct Text {
        StringId::EStringId id;
        const char16_t* text;
    };
    static constexpr Text K_STRINGS[] = {
        {StringId::HEADING_ZUDAV_AWARDS, u"AWARDS"},
        {StringId::MENU_CONTINUE_UPPER, u"CONTINUE"},
        {StringId::NEW, u"NEW"},
        {StringId::STAR_THRESHOLD_DESCRIPTION, u"Score {0} in one run"},
    };
};

TEST_F(RewardScreenRender, TwoNewStarsAndAVehicleUnlockAtRestMatchTheGolden)
{
    // A player holding eight stars in two other levels and the first of the junction's arcade
    // level; this run won (and saved) its second and fourth.
    Profile::DisableSaving(true);
    Profile::AddPlayerProfile(u"Sam");
    Progression::SetCurrentLevel(u"arcade1");
    Level* level = Progression::getCurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->maStarAwards.size(), 5u);
    PlayerLevelData* arcade = Profile::GetCurrentProfilePlayerLevelData(u"arcade1");
    PlayerLevelData* classic = Profile::GetCurrentProfilePlayerLevelData(u"classic1");
    PlayerLevelData* endless = Profile::GetCurrentProfilePlayerLevelData(u"endless1");
    ASSERT_TRUE(arcade && classic && endless);
    for (size_t i = 0; i < PlayerLevelData::KI_NUM_STARS; ++i) {
        classic->maStarsWon[i] = true;
        endless->maStarsWon[i] = i < 3;
        arcade->maStarsWon[i] = i == 0 || i == 1 || i == 3;
    }
    for (size_t index : {1u, 3u})
        StarAwardManager::getCurrentLevelStarsWon().push_back(level->maStarAwards[index].get());
    Results::mbNewBestStarAward = true;
    Results::mbNewVehicle = true;
    Results::mNewVehicleUnlocked = u"light_player_red";
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    Progression::SetCurrentIntersection(0);
    const VehicleType* vehicle = VehicleTypes::FindVehicle(u"light_player_red");
    ASSERT_NE(vehicle, nullptr);
    LanguageManager::Strings[vehicle->meDisplayName].mText = u"ZIPPY";
    WorldScreen::mPlayer.Reset();
    WorldScreen::mPlayer.AddScore(1234567);

    CGt2dScene scene;
    scene.Construct(70);
    // The screen joins the view's scene; the game's own scene comes back afterwards.
    CGt2dScene* const gameScene = View::m2DScene;
    View::m2DScene = &scene;
    RewardScreen screen;
    screen.OnEnter();
    // The star phase (2.8 s of counting up, 0.5 s to settle) and the vehicle's 0.5 s slide.
    for (int frame = 0; frame < 150 && screen.getPhase() != RewardScreen::E_PHASE_CONTINUE; ++frame)
        screen.Update();
    ASSERT_EQ(screen.getPhase(), RewardScreen::E_PHASE_CONTINUE);
    ASSERT_EQ(screen.getRewards().maRewards.size(), 1u);
    EXPECT_EQ(screen.getRewards().maRewards[0]->miState, Reward::E_STATE_IDLE);

    Platform::RgbaImage image;
    ExpectGolden(scene, "reward-screen.png", &image);
    // Whatever the golden: the slots sit 51 layout pixels (25.5 canvas pixels) apart from canvas
    // x 362 on row 115; the newly won second shows gold, the third (never won) dark.
    const uint8_t* won = image.Row(115) + 388 * 4;
    EXPECT_GT(won[0], 200);
    EXPECT_LT(won[2], 120);
    const uint8_t* empty = image.Row(115) + 413 * 4;
    EXPECT_LT(empty[0], 80);

    screen.OnLeave();
    scene.RemoveFromTreeRecursively();
    View::m2DScene = gameScene;
    Results::mbNewBestStarAward = Results::mbNewVehicle = false;
    Results::mNewVehicleUnlocked.clear();
    LanguageManager::Strings[vehicle->meDisplayName].mText.clear();
    WorldScreen::mPlayer.Reset();
    StarAwardManager::getCurrentLevelStarsWon().clear();
    Progression::Reset();
    Profile::Reset();
}

// The name plate keeps to 400 pixels: a short name keeps its text size, a long one shrinks it.
TEST_F(RewardScreenRender, ALongVehicleNameShrinksItsPlateToTheMaximumWidth)
{
    VehicleType* vehicle = VehicleTypes::FindVehicle(u"light_player_red");
    ASSERT_NE(vehicle, nullptr);
    struct Case {
        const char16_t* name;
        bool shrinks;
    };
    const Case cases[] = {{u"ZIPPY", false}, {u"THE LONGEST VEHICLE NAME ON THE ROAD", true}};
    float baseHeight = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shrinks);
        LanguageManager::Strings[vehicle->meDisplayName].mText = c.name;
        RewardVehicle reward({0.0f, 140.0f}, AudioDictionary::Range(), u"light_player_red",
                             StringId::NEW_VEHICLE_UNLOCKED);
        const Button& plate = reward.mNamePlate;
        const float width = plate.getOriginalSize().X;
        EXPECT_LE(width, RewardVehicle::KF_NAME_PLATE_MAX_WIDTH);
        EXPECT_GT(width, 0.0f);
        if (!c.shrinks)
            baseHeight = plate.mText.getTextHeight();
        else
            EXPECT_LT(plate.mText.getTextHeight(), baseHeight);
        reward.Destruct();
    }
    LanguageManager::Strings[vehicle->meDisplayName].mText.clear();
}

} // namespace
