// The location strip's unlock of SKYWING drawn for real (the host's sprite renderer on a headless
// GL context, 640 x 360 with the canvas scaled by half, the data builder's default texture sheets
// and layouts, the dot-pattern test font): the locked card swinging loose with its stars needed
// once the strip has panned to it, and its splinters after the smash, each compared with a
// golden image.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../Widgets/tests/DefaultSheets.h"
#include "AnimationTestSupport.h"
#include "AudioTestScope.h"
#include "DataBuilder/DefaultAnimations.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/SpriteTestSupport.h"
#include "TestSupport/TestFont.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/LocationSelectScreen.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::HardwareInterface;
using namespace ZarvoLib;

class LocationUnlockRender : public testing::Test {
protected:
    void SetUp() override
    {
        mpView = SpriteTest::GetView();
        if (!mpView)
            GTEST_SKIP() << Platform::GLContext::GetError();
        mpGame = std::make_unique<GameTest::PreparedGame>(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
        ASSERT_TRUE(WidgetTest::LoadDefaultSheets());
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteDefaultAnimations(GameTest::PreparedGame::GetDataRoot(), &error))
            << error;
        for (int calls = 0; !AnimationDictionary::LoadContent(); ++calls)
            ASSERT_LT(calls, 100);
        mpWhite = std::make_unique<Gfx::Texture2D>(nullptr, 16, 16, 1, Gfx::TextureUsage::None,
                                                   Gfx::SurfaceFormat::Color);
        TestSupport::TestFont::Bind(mpWhite->getHandle());
        mFont.LoadContent(&mContent, u"FONTS/TEST");
        Fonts::m2dHelveticaStdMedCn = Fonts::m2dHelveticaStdCnBd = Fonts::m2dHelveticaStdBd = &mFont;
        View::SetGameTimestep(1.0f / 30.0f);
        // The layout's layers count as on screen over the whole canvas.
        View::miScreenWidth = 1280;
        View::miScreenHeight = 720;
    }
    void TearDown() override
    {
        if (!mpView)
            return;
        Fonts::m2dHelveticaStdMedCn = Fonts::m2dHelveticaStdCnBd = Fonts::m2dHelveticaStdBd = nullptr;
        delete mFont.getSpriteFont();
        AnimationTest::ResetRegistries();
        WidgetTest::ReleaseDefaultSheets();
        Results::mbTollJustFilled = false;
        Results::miLocationTollUnlockedIndex = -1;
        Progression::Reset();
        Profile::Reset();
        View::ResetStatics();
        mpGame.reset();
    }

    Platform::GLView* mpView = nullptr;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
    std::unique_ptr<Gfx::Texture2D> mpWhite;
    Microsoft::Xna::Framework::Content::ContentManager mContent;
    CGt2dFont mFont;
};

TEST_F(LocationUnlockRender, TheLooseCardAndItsSplintersMatchTheirGoldens)
{
    // A player whose fifteenth star, won in WINDRUSH, just filled SKYWING's toll.
    AudioTest::AudioTestScope sounds;
    Profile::DisableSaving(true);
    Profile::AddPlayerProfile(u"Sam");
    int stars = 15;
    for (const char16_t* level : {u"arcade1", u"classic1", u"endless1"}) {
        PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(level);
        ASSERT_NE(record, nullptr);
        for (bool& star : record->maStarsWon)
            star = stars-- > 0;
    }
    Results::mbTollJustFilled = true;
    Results::miLocationTollUnlockedIndex = 1;

    CGt2dScene scene;
    scene.Construct(70);
    CGt2dScene* const gameScene = View::m2DScene;
    View::m2DScene = &scene;
    {
        LocationSelectScreen screen;
        screen.OnEnter();
        ASSERT_EQ(screen.getState(), LocationSelectScreen::E_STATE_UNLOCK);
        // Placed on SKYWING's card before the first update, and the number on its plate, not at the
        // screen's corner.
        ASSERT_NE(screen.getUnlockAnimation(), nullptr);
        EXPECT_FLOAT_EQ(screen.getUnlockAnimation()->getPosition().X, 670.0f);
        EXPECT_GT(screen.getTollText().getPosition().X, 670.0f + 575.0f - 170.0f);
        EXPECT_GT(screen.getTollText().getPosition().Y, 384.0f - 120.0f);
        struct Shot {
            int frame; // updates since entering, 30 a second
            const char* golden;
        };
        // 2.2 s: swung down on its corner and falling; 2.9 s: the splinters flying apart.
        const Shot shots[] = {{66, "location_unlock_falling.png"}, {87, "location_unlock_splinters.png"}};
        int frame = 0;
        for (const Shot& shot : shots) {
            for (; frame < shot.frame; ++frame)
                screen.Update();
            ASSERT_EQ(screen.getState(), LocationSelectScreen::E_STATE_UNLOCK);
            TestSupport::RenderSceneAtHalfScale(*mpGame, mpView, scene);
            Platform::RgbaImage image;
            TestSupport::ExpectFrameMatchesGolden(mpView, ZARVO_TEST_DIR "/golden/", shot.golden, &image);
        }
        screen.OnLeave();
    }
    scene.RemoveFromTreeRecursively();
    View::m2DScene = gameScene;
    CGt2dRenderer::Release();
    HardwareInterface::SetScalingBehaviour(0);
}

} // namespace
