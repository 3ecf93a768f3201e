// The wheel of fortune and its message drawn for real on the world screen's HUD (sprite renderer on
// a headless GL context, the screen 640 x 360), with the data set's own pictures on a sheet of their
// own: the wheel at rest after its fly-in, the wheel with its chosen slice after a spin, and the
// wheel-of-fortune message; each frame is compared with a golden image.
#include <gtest/gtest.h>

#include "HUDRenderSupport.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

using WheelOfFortuneRender = HUDTest::GameViewRenderTest;

// Twelve features of all three kinds, and the pictures they and the wheel show.
const char16_t* const KA_FEATURES[] = {u"bad_cops",  u"good_cops", u"gas",  u"ice",      u"rain",   u"hole",
                                       u"bulldozer", u"limo",      u"taxi", u"gold_car", u"meteor", u"fog"};

TEST_F(WheelOfFortuneRender, TheWheelAtRestAndWithItsChosenSliceMatchTheGoldens)
{
    HUDTest::PicturesOnASheet pictures(
        "TEXTURESHEETS/HIRES/WHEELTEST.PVRU", u"TextureSheets/HIRES/WheelTest", "WHEELTEST_HIRES",
        {"wheel_fortune/pointer", "wheel_fortune/wheel_fortune_pizza", "wheel_fortune/icon_back_green",
         "wheel_fortune/icon_back_red", "wheel_fortune/icon_back_gold", "wheel_fortune/wheel_fortune_centre",
         "HUDMessage/feature_badcop", "HUDMessage/feature_goodcop", "HUDMessage/vehicle_tanker",
         "HUDMessage/TouristTrap_IceIceBaby", "HUDMessage/TouristTrap_RainingMen",
         "HUDMessage/TouristTrap_Hole", "HUDMessage/vehicle_bulldozer", "HUDMessage/vehicle_limo",
         "HUDMessage/vehicle_taxi", "HUDMessage/vehicle_classic_car", "HUDMessage/meteorshower",
         "HUDMessage/feature_fog"});
    FeatureManager::Construct();
    Stage stage;
    for (const char16_t* feature : KA_FEATURES) {
        ASSERT_NE(FeatureManager::GetFeatureDefinition(feature), nullptr);
        stage.AddWheelFeature(feature);
    }
    Progression::setCurrentStage(&stage);
    const System::Random saved = GameRandom::Get();
    GameRandom::Get() = System::Random::FromSeed(7);

    HUDOverlay& overlay = EnterWorldOverlay();
    WheelOfFortune& wheel = HUDOverlay::mWheelOfFortune;
    wheel.SeedStartAngle(33);
    overlay.TriggerWheelOfFortune(0);
    // Two seconds: flown in, the disc still, input not yet open. The start message is another test's.
    PlayFrames(60, [&](int) {
        overlay.Update();
        HUDOverlay::ClearHUDMessages();
    });
    EXPECT_TRUE(wheel.getIsPlaying());
    EXPECT_FALSE(wheel.getCanClick());
    ExpectFrameMatchesGolden("wheel_of_fortune_rest.png");

    PlayFrames(75, [&](int) {
        overlay.Update();
        HUDOverlay::ClearHUDMessages();
    });
    ASSERT_TRUE(wheel.getCanClick());
    wheel.Click();
    bool finished = false;
    PlayFrames(240, [&](int) {
        overlay.Update();
        finished = finished || wheel.HasJustFinished();
        HUDOverlay::ClearHUDMessages();
    });
    ASSERT_TRUE(finished);
    EXPECT_GE(wheel.getChosenSegment(), 0);
    EXPECT_TRUE(wheel.getIsPlaying()) << "the result still shows";
    ExpectFrameMatchesGolden("wheel_of_fortune_chosen.png");

    wheel.Reset();
    overlay.OnLeave();
    HUDOverlay::ClearHUDMessages();
    Progression::setCurrentStage(nullptr);
    GameRandom::Get() = saved;
}

TEST_F(WheelOfFortuneRender, TheWheelOfFortuneMessageMatchesTheGolden)
{
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HUDMessage", "Fonts/HelveticaStdCnBold"}));
    HUDTest::PicturesOnASheet pictures(
        "TEXTURESHEETS/HIRES/WHEELMESSAGETEST.PVRU", u"TextureSheets/HIRES/WheelMessageTest",
        "WHEELMESSAGETEST_HIRES", {"HUDMessage/HUDMessage_Backing", "HUDMessage/HUDMessage_good_backing"});
    HUDTest::FontInSlot largeFont(u"Fonts/HUDMessage", &Fonts::m2dHUDMessageFont);
    HUDTest::FontInSlot smallFont(u"Fonts/HelveticaStdCnBold", &Fonts::m2dHelveticaStdCnBd);
    ASSERT_TRUE(largeFont.IsLoaded());
    ASSERT_TRUE(smallFont.IsLoaded());
    HUDTest::Strings strings{{StringId::HUDMESSAGE_GOLDCAR_TOPLINE, u"NEVER SHOWN"},
                             {StringId::HUDMESSAGE_GOLDCAR_MAINLINE, u"GOLD CAR!"},
                             {StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, u"The wheel has chosen"}};

    HUDOverlay& overlay = EnterWorldOverlay();
    overlay.ShowHUDSet(u"hud_message");
    HUDOverlay::RequestHUDMessage(new HUDMessageData(
        HUDMessageData::E_WHEEL_OF_FORTUNE, 3, ImageDictionary::E_IMAGE_VEHICLE_PIZZAVAN,
        ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::HUDMESSAGE_GOLDCAR_TOPLINE,
        StringId::HUDMESSAGE_GOLDCAR_MAINLINE, StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, Xna::Vector2(),
        AudioDictionary::E_AUDIO_NONE));
    // A second of play: the band open, both texts in.
    PlayFrames(30, [&](int) { overlay.Update(); });
    EXPECT_TRUE(HUDOverlay::IsHudMessagePlaying());
    ExpectFrameMatchesGolden("wheel_of_fortune_message.png");

    overlay.OnLeave();
    HUDOverlay::ClearHUDMessages();
}

} // namespace
