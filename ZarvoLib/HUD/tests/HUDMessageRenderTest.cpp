// A HUD message banner drawn for real: the host binds every hook to the platform (sprite renderer
// on a headless GL context, the screen 640 x 360), the band, backing and icon are the data set's
// own pictures on a sheet of their own, and the lines use the data set's two message fonts. A
// feature banner with the drive-in-again icon and three lines is drawn a second after it was
// requested, over the world screen, and its frame is compared with a golden image; the try-again
// banner is drawn with each backing the messages use, which must stay clear of the three lines.
#include <gtest/gtest.h>

#include "HUDRenderSupport.h"
#include "TestSupport/TextFit.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessage.h"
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

// The failed drive-in's banner (the longest of its main lines, the German) with each of the four
// backings of the HUD messages: at rest, the round backing and the icon on it stand left of the
// main line and clear of the top and bottom lines. The try-again banner is also compared with its
// golden.
TEST_F(HUDMessageRender, TheBackingsStayClearOfTheTryAgainBannersLines)
{
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HUDMessage", "Fonts/HUDMessageBrush"}));
    HUDTest::PicturesOnASheet pictures(
        "TEXTURESHEETS/HIRES/HUDMESSAGETEST.PVRU", u"TextureSheets/HIRES/HUDMessageTest",
        "HUDMESSAGETEST_HIRES",
        {"HUDMessage/HUDMessage_Backing", "HUDMessage/HUDMessage_good_backing",
         "HUDMessage/HUDMessage_bad_backing", "HUDMessage/HUDMessage_good_backing_pink",
         "HUDMessage/HUDMessage_aftermath_backing", "HUDMessage/Feature_driveinagain"});
    HUDTest::FontInSlot messageFont(u"Fonts/HUDMessage", &Fonts::m2dHUDMessageFont);
    HUDTest::FontInSlot displayFont(u"Fonts/HUDMessageBrush", &Fonts::m2dTorvaneFont);
    ASSERT_TRUE(messageFont.IsLoaded());
    ASSERT_TRUE(displayFont.IsLoaded());
    HUDTest::Strings strings{{StringId::HUDMESSAGE_TRYAGAIN_TOPLINE, u"Daneben"},
                             {StringId::HUDMESSAGE_TRYAGAIN_MAINLINE, u"NEUER VERSUCH"},
                             {StringId::HUDMESSAGE_TRYAGAIN_BOTTOMLINE_IOS, u"Tippen f\u00fcr neuen Anlauf"}};
    struct Case {
        HUDMessageData::EType type;
        ImageDictionary::EImage backing;
        const char* golden;
    };
    const Case cases[] = {
        {HUDMessageData::E_TRY_AGAIN, ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING, "try_again.png"},
        {HUDMessageData::E_FEATURE, ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, nullptr},
        {HUDMessageData::E_FEATURE, ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING_PINK, nullptr},
        {HUDMessageData::E_FEATURE, ImageDictionary::E_IMAGE_HUDMESSAGE_AFTERMATH_BACKING, nullptr},
    };
    HUDOverlay& overlay = EnterWorldOverlay();
    overlay.ShowHUDSet(u"hud_message");
    for (const Case& c : cases) {
        const std::string what = "backing " + std::to_string(static_cast<int>(c.backing));
        HUDOverlay::RequestHUDMessage(new HUDMessageData(
            c.type, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN, c.backing, 1.0f,
            StringId::HUDMESSAGE_TRYAGAIN_TOPLINE, StringId::HUDMESSAGE_TRYAGAIN_MAINLINE,
            StringId::HUDMESSAGE_TRYAGAIN_BOTTOMLINE_IOS, Xna::Vector2(), AudioDictionary::E_AUDIO_NONE));
        // A second of play: the band open, the pictures at rest, the lines in.
        PlayFrames(30, [&](int) { overlay.Update(); });
        const HUDMessage* shown = HUDOverlay::mHUDMessageManager.getCurrentMessage();
        ASSERT_NE(shown, nullptr) << what;
        ASSERT_EQ(shown->getType(), c.type) << what;
        const TestSupport::Rect backing = TestSupport::FrameRect(shown->getBackingImage());
        for (const CGt2dObjectText* line :
             {&shown->getTopLineText(), &shown->getMainLineText(), &shown->getBottomLineText()}) {
            const std::string apart = TestSupport::ApartProblem(*line, backing, "the backing");
            EXPECT_TRUE(apart.empty()) << what << ": " << apart;
        }
        EXPECT_LE(backing.right, TestSupport::InkRect(shown->getMainLineText()).left)
            << what << ": the backing reaches under the main line";
        if (c.golden)
            ExpectFrameMatchesGolden(c.golden);
        HUDOverlay::ClearHUDMessages();
    }
    overlay.OnLeave();
}

} // namespace
