// A HUD message banner drawn for real: the host binds every hook to the platform (sprite renderer
// on a headless GL context, the screen 640 x 360), the band, backing and icon are the data set's
// own pictures on a sheet of their own, and the lines use the data set's two message fonts. A
// feature banner with the drive-in-again icon and three lines is drawn a second after it was
// requested, over the world screen, and its frame is compared with a golden image.
#include <gtest/gtest.h>

#include <string>

#include "HUDRenderSupport.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

void Put(StringId::EStringId id, const vystl::wstring& text)
{
    LanguageManager::Strings[id].mText = text;
}

TEST(HUDMessageRender, AFeatureBannerWithItsIconAndThreeLinesMatchesTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HUDMessage", "Fonts/HUDMessageBrush"}));
    {
        // The band, backing and icon of the banner.
        HUDTest::PicturesOnASheet pictures("TEXTURESHEETS/HIRES/HUDMESSAGETEST.PVRU",
                                           u"TextureSheets/HIRES/HUDMessageTest", "HUDMESSAGETEST_HIRES",
                                           {"HUDMessage/HUDMessage_Backing",
                                            "HUDMessage/HUDMessage_good_backing",
                                            "HUDMessage/Feature_driveinagain"});
        CGt2dFont messageFont, displayFont;
        messageFont.LoadContent(View::mContent, u"Fonts/HUDMessage");
        displayFont.LoadContent(View::mContent, u"Fonts/HUDMessageBrush");
        ASSERT_TRUE(Fonts::IsLoaded(&messageFont));
        ASSERT_TRUE(Fonts::IsLoaded(&displayFont));
        Fonts::m2dHUDMessageFont = &messageFont;
        Fonts::m2dTorvaneFont = &displayFont;
        Put(StringId::HUDMESSAGE_GOLDCAR_TOPLINE, u"A NEW CHANCE");
        Put(StringId::HUDMESSAGE_GOLDCAR_MAINLINE, u"DRIVE IN AGAIN!");
        Put(StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, u"Crash {0} more to win it");

        View::meLoadState = View::E_LOAD_STATE_LOADED;
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_WORLD);
        HUDOverlay& overlay = WorldScreen::mHUDOverlay;
        overlay.Construct();
        overlay.LoadContent();
        overlay.OnEnter();
        overlay.ShowHUDSet(u"hud_message");
        auto* request = new HUDMessageData(
            HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
            ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::HUDMESSAGE_GOLDCAR_TOPLINE,
            StringId::HUDMESSAGE_GOLDCAR_MAINLINE, StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, Xna::Vector2(),
            AudioDictionary::E_AUDIO_NONE);
        request->maTextParameters.push_back(u"3");
        const HUDMessageID id = HUDOverlay::RequestHUDMessage(request);

        // A second of play at the host's step: the band open, the pictures at rest, the lines in.
        Xna::GameTime clock;
        clock.setElapsedGameTime(System::TimeSpan(333333));
        for (int frame = 0; frame < 30; ++frame) {
            clock.setTotalGameTime(clock.getTotalGameTime().Add(System::TimeSpan(333333)));
            overlay.Update();
            gameView->Update(&clock);
            HUDTest::DrawGameViewFrame(view, game, gameView, &clock);
        }
        EXPECT_TRUE(HUDOverlay::IsHudMessagePlaying());
        EXPECT_FALSE(HUDOverlay::mHUDMessageManager.IsFinished(&id));

        Platform::RgbaImage image;
        ASSERT_TRUE(view->ReadPixels(&image));
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, std::string(ZARVO_TEST_DIR "/golden/") + "hud_message.png", 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;

        overlay.OnLeave();
        HUDOverlay::ClearHUDMessages();
        Fonts::m2dHUDMessageFont = nullptr;
        Fonts::m2dTorvaneFont = nullptr;
        // The game keeps its fonts for the whole run; the test's go with it.
        delete messageFont.getSpriteFont();
        delete displayFont.getSpriteFont();
        for (StringId::EStringId stringId :
             {StringId::HUDMESSAGE_GOLDCAR_TOPLINE, StringId::HUDMESSAGE_GOLDCAR_MAINLINE,
              StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE})
            Put(stringId, u"");
    }
}

} // namespace
