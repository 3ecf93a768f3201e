// A HUD message banner drawn for real: the host binds every hook to the platform (sprite renderer
// on a headless GL context, the screen 640 x 360), the band, backing and icon are the data set's
// own pictures on a sheet of their own, and the lines use the data set's two message fonts. A
// feature banner with the drive-in-again icon and three lines is drawn a second after it was
// requested, over the world screen, and its frame is compared with a golden image.
#include <gtest/gtest.h>

#include "HUDRenderSupport.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

using HUDMessageRender = HUDTest::GameViewRenderTest;

TEST_F(HUDMessageRender, AFeatureBannerWithItsIconAndThreeLinesMatchesTheGolden)
{
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HUDMessage", "Fonts/HUDMessageBrush"}));
    // The band, backing and icon of the banner.
    HUDTest::PicturesOnASheet pictures("TEXTURESHEETS/HIRES/HUDMESSAGETEST.PVRU",
                                       u"TextureSheets/HIRES/HUDMessageTest", "HUDMESSAGETEST_HIRES",
                                       {"HUDMessage/HUDMessage_Backing", "HUDMessage/HUDMessage_good_backing",
                                        "HUDMessage/Feature_driveinagain"});
    HUDTest::FontInSlot messageFont(u"Fonts/HUDMessage", &Fonts::m2dHUDMessageFont);
    HUDTest::FontInSlot displayFont(u"Fonts/HUDMessageBrush", &Fonts::m2dTorvaneFont);
    ASSERT_TRUE(messageFont.IsLoaded());
    ASSERT_TRUE(displayFont.IsLoaded());
    HUDTest::Strings strings{{StringId::HUDMESSAGE_GOLDCAR_TOPLINE, u"A NEW CHANCE"},
                             {StringId::HUDMESSAGE_GOLDCAR_MAINLINE, u"DRIVE IN AGAIN!"},
                             {StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, u"Crash {0} more to win it"}};

    HUDOverlay& overlay = EnterWorldOverlay();
    overlay.ShowHUDSet(u"hud_message");
    auto* request = new HUDMessageData(
        HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
        ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::HUDMESSAGE_GOLDCAR_TOPLINE,
        StringId::HUDMESSAGE_GOLDCAR_MAINLINE, StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, Xna::Vector2(),
        AudioDictionary::E_AUDIO_NONE);
    request->maTextParameters.push_back(u"3");
    const HUDMessageID id = HUDOverlay::RequestHUDMessage(request);

    // A second of play at the host's step: the band open, the pictures at rest, the lines in.
    PlayFrames(30, [&](int) { overlay.Update(); });
    EXPECT_TRUE(HUDOverlay::IsHudMessagePlaying());
    EXPECT_FALSE(HUDOverlay::mHUDMessageManager.IsFinished(&id));
    ExpectFrameMatchesGolden("hud_message.png");

    overlay.OnLeave();
    HUDOverlay::ClearHUDMessages();
}

} // namespace
