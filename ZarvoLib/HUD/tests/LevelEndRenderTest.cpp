// The zudav-over message, the super-feature power bar filled to 60 % and filling, and a wrapped subtitle drawn for
// real: the host binds every hook to the platform (sprite renderer on a headless GL context, the
// screen 640 x 360 with the 1280 x 720 layout scaled by half), the pictures are the data builder's
// default texture sheets loaded as the game loads them, and the texts use the data set's fonts.
// Each picture is compared with a golden image.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "AudioTestScope.h"
#include "CSResources/CsResources.h"
#include "HUDRenderSupport.h"
#include "HUDTestSupport.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/SpriteTestSupport.h"
#include "TestSupport/TextFit.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "HUDMessageSuperFeaturePower.h"
#include "HUDMessageZudavOver.h"
#include "SuperFeaturePowerBar.h"
#include "ZarvoLibHUD/SubtitleComponent.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using namespace ZarvoLib;

using HUDTest::KF_STEP;

// The game set up for drawing: the default sheets and UI pictures, the data set's fonts bound to
// the game's font slots; build(scene) makes what is to be drawn under the scene, which is then
// drawn once over a dark clear colour and compared with the golden of that name; cleanup lets it
// go before the pictures and fonts do.
void DrawLevelEndAndCompare(const char* golden, const std::function<void(CGt2dScene&)>& build,
                            const std::function<void()>& cleanup)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultTextureSheets(GameTest::PreparedGame::GetDataRoot(), &error))
        << error;
    ASSERT_TRUE(HUDTest::WriteDataSetFonts(
        {"Fonts/HUDMessage", "Fonts/HUDMessageBrush", "Fonts/HelveticaStdCnBold", "Fonts/HelveticaStdBd"}));
    System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    {
        int calls = 0;
        while (!TextureSheetManager::Load())
            ASSERT_LT(++calls, 50);
        UIImageDictionary::LoadContent();
        // The in-game pictures, which the front end's sheets do not hold.
        HUDTest::PicturesOnASheet pictures(
            "TEXTURESHEETS/HIRES/LEVELENDTEST.PVRU", u"TextureSheets/HIRES/LevelEndTest",
            "LEVELENDTEST_HIRES",
            {"HUDMessage/HUDMessage_Backing", "HUDMessage/HUDMessage_good_backing",
             "HUDMessage/Super_Feature_Bar_empty", "HUDMessage/Super_Feature_Bar_full",
             "HUDMessage/Super_Feature_Bar_star", "HUDMessage/TouristTrap_Tornado"});
        CGt2dFont messageFont, displayFont, buttonFont, subtitleFont;
        messageFont.LoadContent(View::mContent, u"Fonts/HUDMessage");
        displayFont.LoadContent(View::mContent, u"Fonts/HUDMessageBrush");
        buttonFont.LoadContent(View::mContent, u"Fonts/HelveticaStdCnBold");
        subtitleFont.LoadContent(View::mContent, u"Fonts/HelveticaStdBd");
        Fonts::m2dHUDMessageFont = &messageFont;
        Fonts::m2dTorvaneFont = &displayFont;
        Fonts::m2dHelveticaStdCnBd = &buttonFont;
        Fonts::m2dHelveticaStdBd = &subtitleFont;
        View::mfGameTimestep = KF_STEP;

        // The subtitles go on the scene's root: this scene stands in for the game's while drawing.
        CGt2dScene scene;
        scene.Construct(70);
        CGt2dScene* const gameScene = View::m2DScene;
        View::m2DScene = &scene;
        build(scene);
        HUDTest::DrawSceneAndCompare(game, view, scene, golden, cleanup);
        View::m2DScene = gameScene;
        CGt2dRenderer::Release();
        HardwareInterface::SetScalingBehaviour(0);
        Fonts::m2dHUDMessageFont = nullptr;
        Fonts::m2dTorvaneFont = nullptr;
        Fonts::m2dHelveticaStdCnBd = nullptr;
        Fonts::m2dHelveticaStdBd = nullptr;
        for (CGt2dFont* font : {&messageFont, &displayFont, &buttonFont, &subtitleFont})
            delete font->getSpriteFont();
        UIImageDictionary::maImagePaths.clear();
        TextureSheetManager::Release();
        CGtTextureArray::maTextures.clear();
        View::mfGameTimestep = 0.0f;
    }
    System::IO::FileStream::mBuildFilePathDelegate = nullptr;
}

using HUDTest::Strings;

// Each test starts and ends with the HUD's statics reset (the game mode, the stage, the player's
// score the power bar adds to).
using LevelEndRender = HUDTest::StaticsFixture;

// Frames of the parent's animation pass.
void Frames(CGt2dFrame& parent, int frames)
{
    for (int i = 0; i < frames; ++i)
        parent.UpdateAnimation(KF_STEP);
}

TEST_F(LevelEndRender, TheZudavOverMessageWithItsButtonsMatchesTheGolden)
{
    Strings strings{{StringId::BUTTONPROMPT_CONTINUE, u"CONTINUE"},
                    {StringId::BUTTONPROMPT_CRASHAGAIN, u"ZUDAV AGAIN"},
                    {StringId::HUDMESSAGE_CRASHOVER, u"ZUDAV OVER"},
                    {StringId::HUDMESSAGE_VEHICLES_ESCAPED, u"{0} VEHICLES ESCAPED"}};
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    CGt2dFrame parent;
    std::unique_ptr<HUDMessageZudavOver> message;
    DrawLevelEndAndCompare(
        "zudav_over.png",
        [&](CGt2dScene& scene) {
            scene.AddChild(&parent, 10);
            message = std::make_unique<HUDMessageZudavOver>(&parent);
            message->LoadContent();
            HUDMessageData request(HUDMessageData::E_ZUDAV_OVER, 3, ImageDictionary::E_IMAGE_TOURISTTRAP_HOLE,
                                   ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f,
                                   StringId::EMPTY_STRING, StringId::HUDMESSAGE_CRASHOVER,
                                   StringId::EMPTY_STRING, Vector2(), AudioDictionary::E_AUDIO_NONE);
            message->ShowMessage(&request);
            // A second: the opening has settled.
            Frames(parent, 32);
            EXPECT_TRUE(message->getAllowInput());
        },
        [&] {
            message->UnloadContent();
            message.reset();
        });
}

// The power bar's layout as drawn with the data set's pictures: the feature's icon inside
// the bar, the percentage on the bar's height and clear of the title above it.
void ExpectPowerBarLaidOut(const char* what, SuperFeaturePowerBar& bar)
{
    const TestSupport::Rect frame = TestSupport::FrameRect(bar);
    const TestSupport::Rect icon = TestSupport::FrameRect(bar.getIcon());
    EXPECT_TRUE(icon.left >= frame.left && icon.right <= frame.right && icon.top >= frame.top &&
                icon.bottom <= frame.bottom)
        << what << ": the icon at " << TestSupport::Describe(icon) << " lies off the bar "
        << TestSupport::Describe(frame);
    const TestSupport::Rect percentage = TestSupport::InkRect(bar.getPercentageText());
    EXPECT_TRUE(percentage.top >= frame.top && percentage.bottom <= frame.bottom)
        << what << ": " << TestSupport::Quoted(bar.getPercentageText()) << " at "
        << TestSupport::Describe(percentage) << " is not on the bar's height "
        << TestSupport::Describe(frame);
    const std::string apart = TestSupport::ApartProblem(
        bar.getPercentageText(), TestSupport::InkRect(bar.getTitleText()), "the title");
    EXPECT_TRUE(apart.empty()) << what << ": " << apart;
}

// The power bar of the arcade finale: filled to 60 % with its percentage popped, and counting up
// towards 100 % under the longest title of the five languages.
TEST_F(LevelEndRender, ThePowerBarMatchesItsGoldens)
{
    struct Case {
        const char* golden;
        const char16_t* title;
        int rawPower;
        int frames;
        float fraction;
    };
    const Case cases[] = {
        // 7 s: the fill ended at 6.5 s and the percentage has popped.
        {"power_bar_60.png", u"TORNADO POWER", 2, 7 * 32, 0.6f},
        // 5.375 s: a fill from 5.0 s to 7.5 s is 15 % of the way.
        {"power_bar_filling.png", u"PODER DEL TORNADO", 4, 172, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Strings strings{{StringId::POWER_BAR_TORNADO_TITLE, c.title}, {StringId::FORMAT_PERCENTAGE, u"{0}%"}};
        AudioTest::AudioTestScope audio({}, 64, true);
        Stage stage;
        stage.mSuperFeature = u"tornado";
        Progression::setCurrentStage(&stage);
        SuperFeatureManager::Initialise();
        SuperFeatureManager::miSuperFeatureRawPower = c.rawPower;
        CGt2dFrame parent;
        std::unique_ptr<HUDMessageSuperFeaturePower> message;
        DrawLevelEndAndCompare(
            c.golden,
            [&](CGt2dScene& scene) {
                scene.AddChild(&parent, 10);
                message = std::make_unique<HUDMessageSuperFeaturePower>(&parent);
                message->LoadContent();
                HUDMessageData request(
                    HUDMessageData::E_SUPER_FEATURE_POWER, 3, ImageDictionary::E_IMAGE_TOURISTTRAP_TORNADO,
                    ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::EMPTY_STRING,
                    StringId::EMPTY_STRING, StringId::EMPTY_STRING, Vector2(), AudioDictionary::E_AUDIO_NONE);
                message->ShowMessage(&request);
                Frames(parent, c.frames);
                EXPECT_NEAR(message->getPowerBar().getCurrentFraction(), c.fraction, 0.01f);
            },
            [&] {
                // As drawn.
                ExpectPowerBarLaidOut(c.golden, message->getPowerBar());
                message->UnloadContent();
                message.reset();
            });
        SuperFeatureManager::miSuperFeatureRawPower = 0;
        SuperFeatureManager::mfSuperFeaturePower = 0.0f;
        LightingMixer::miSuperFeatureLightingVersion = 0;
    }
}

TEST_F(LevelEndRender, AWrappedSubtitleOnItsBackgroundMatchesTheGolden)
{
    SubtitleComponent subtitles;
    DrawLevelEndAndCompare(
        "subtitle_wrapped.png",
        [&](CGt2dScene&) {
            subtitles.Construct(Fonts::m2dHelveticaStdBd, 24.0f, SubtitleComponent::E_CENTRE);
            subtitles.SetPosition(SubtitleComponent::E_BOTTOM_LEFT, SubtitleComponent::SafeAreaMenus);
            subtitles.SetSize(Vector2(600.0f, 500.0f));
            subtitles.SetBackground(Gfx::Color::getBlack(), 0.6f, 15.0f);
            SimpleQueue<Subtitle> lines(1);
            lines.Push(
                new Subtitle(0.0f, 1.0e30f,
                             u"Now that was a proper pile-up. Every lane blocked, every siren wailing, and "
                             u"not one of them got through."));
            subtitles.Play(&lines);
            subtitles.Update(KF_STEP);
            EXPECT_TRUE(subtitles.getIsShowing());
            EXPECT_GT(subtitles.getText().getLines().size(), 1u) << "wrapped";
        },
        [&] { subtitles.Stop(); });
}

} // namespace
