// A HUD message banner drawn for real: the host binds every hook to the platform (sprite renderer
// on a headless GL context, the screen 640 x 360), the band, backing and icon are the data set's
// own pictures on a sheet of their own, and the lines use the data set's two message fonts. A
// feature banner with the drive-in-again icon and three lines is drawn a second after it was
// requested, over the world screen, and its frame is compared with a golden image; the try-again
// banner is drawn with each backing the messages use, which must stay clear of the three lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "HUDRenderSupport.h"
#include "DataBuilder/EnglishTexts.h"
#include "DataBuilder/TextTable.h"
#include "TestSupport/TextFit.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessage.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibView/View.h"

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

// The text of the string id named so in the data set's language (null: English).
const char16_t* DataSetText(const DataBuilder::TextTable* language, std::u16string_view name)
{
    return language ? DataBuilder::FindText(language->texts, name) : DataBuilder::EnglishText(name);
}

// The failed drive-in's banner in each of the five languages, and a feature banner with each other
// backing of the HUD messages: at rest, the round backing and the icon on it stand left of the
// main line and clear of the top and bottom lines, and every line is on the screen. The German
// try-again banner, the longest, is also compared with its golden.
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
    struct Case {
        const char* what;
        const DataBuilder::TextTable* language;
        HUDMessageData::EType type;
        ImageDictionary::EImage backing;
        const char* golden;
    };
    const DataBuilder::TextTable* const german = &DataBuilder::GermanTexts();
    const Case cases[] = {
        {"try again, de", german, HUDMessageData::E_TRY_AGAIN,
         ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING, "try_again.png"},
        {"try again, fr", &DataBuilder::FrenchTexts(), HUDMessageData::E_TRY_AGAIN,
         ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING, nullptr},
        {"try again, es", &DataBuilder::SpanishTexts(), HUDMessageData::E_TRY_AGAIN,
         ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING, nullptr},
        {"try again, it", &DataBuilder::ItalianTexts(), HUDMessageData::E_TRY_AGAIN,
         ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING, nullptr},
        {"try again, en", nullptr, HUDMessageData::E_TRY_AGAIN,
         ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING, nullptr},
        {"good backing", german, HUDMessageData::E_FEATURE, ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING,
         nullptr},
        {"pink backing", german, HUDMessageData::E_FEATURE,
         ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING_PINK, nullptr},
        {"aftermath backing", german, HUDMessageData::E_FEATURE,
         ImageDictionary::E_IMAGE_HUDMESSAGE_AFTERMATH_BACKING, nullptr},
    };
    const TestSupport::Rect screen{0.0f, 0.0f, static_cast<float>(View::getConsoleWidth()),
                                   static_cast<float>(View::getConsoleHeight())};
    HUDOverlay& overlay = EnterWorldOverlay();
    overlay.ShowHUDSet(u"hud_message");
    for (const Case& c : cases) {
        const char16_t* top = DataSetText(c.language, u"HUDMESSAGE_TRYAGAIN_TOPLINE");
        const char16_t* main = DataSetText(c.language, u"HUDMESSAGE_TRYAGAIN_MAINLINE");
        const char16_t* bottom = DataSetText(c.language, u"HUDMESSAGE_TRYAGAIN_BOTTOMLINE_IOS");
        ASSERT_TRUE(top && main && bottom) << c.what;
        HUDTest::Strings strings{{StringId::HUDMESSAGE_TRYAGAIN_TOPLINE, top},
                                 {StringId::HUDMESSAGE_TRYAGAIN_MAINLINE, main},
                                 {StringId::HUDMESSAGE_TRYAGAIN_BOTTOMLINE_IOS, bottom}};
        HUDOverlay::RequestHUDMessage(new HUDMessageData(
            c.type, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN, c.backing, 1.0f,
            StringId::HUDMESSAGE_TRYAGAIN_TOPLINE, StringId::HUDMESSAGE_TRYAGAIN_MAINLINE,
            StringId::HUDMESSAGE_TRYAGAIN_BOTTOMLINE_IOS, Xna::Vector2(), AudioDictionary::E_AUDIO_NONE));
        // A second of play: the band open, the pictures at rest, the lines in.
        PlayFrames(30, [&](int) { overlay.Update(); });
        const HUDMessage* shown = HUDOverlay::mHUDMessageManager.getCurrentMessage();
        ASSERT_NE(shown, nullptr) << c.what;
        ASSERT_EQ(shown->getType(), c.type) << c.what;
        const TestSupport::Rect backing = TestSupport::FrameRect(shown->getBackingImage());
        for (const CGt2dObjectText* line :
             {&shown->getTopLineText(), &shown->getMainLineText(), &shown->getBottomLineText()}) {
            const std::string apart = TestSupport::ApartProblem(*line, backing, "the backing");
            EXPECT_TRUE(apart.empty()) << c.what << ": " << apart;
            const std::string inside = TestSupport::InsideProblem(*line, screen, "the screen");
            EXPECT_TRUE(inside.empty()) << c.what << ": " << inside;
        }
        EXPECT_LE(backing.right, TestSupport::InkRect(shown->getMainLineText()).left)
            << c.what << ": the backing reaches under the main line";
        if (c.golden)
            ExpectFrameMatchesGolden(c.golden);
        HUDOverlay::ClearHUDMessages();
    }
    overlay.OnLeave();
}

} // namespace
