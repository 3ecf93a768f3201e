// A pop-up drawn for real over a menu screen: the host binds every hook to the platform (sprite
// renderer on a headless GL context), the screen is 640 x 360, the backing's and the answer
// buttons' pictures are cells of a small sheet written with the data builder, the texts use the
// dot-pattern test font. The
// pop-up opens, waits with its error-code line shown, and its frame is compared with a golden image.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport/DefaultSheets.h"
#include "DataBuilder/DefaultAnimations.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/GameViewRender.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/TestFont.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/AnimationSet.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPopUps/TutorialPopUp.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"
#include "ZarvoLibView/View.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;

constexpr int K_SHEET = 128;
const char* const K_SHEET_FILE = "TEXTURESHEETS/HIRES/POPUPTEST.PVRU";
const char16_t* const K_SHEET_NAME = u"TextureSheets/HIRES/PopUpTest";

// A piece of the panel's frame on the sheet: where it sits and which of its edges carry the rim.
struct Piece {
    const char16_t* path;
    int x, y, width, height;
    bool top, bottom, left;
};
const Piece K_PIECES[] = {
    {u"UI/ios_style/POP_UP_TOP_CORNER", 0, 0, 35, 35, true, false, true},
    {u"UI/ios_style/POP_UP_BOT_CORNER", 40, 0, 35, 36, false, true, true},
    {u"UI/ios_style/POP_UP_TOP", 0, 40, 32, 35, true, false, false},
    {u"UI/ios_style/POP_UP_SIDE", 40, 40, 35, 32, false, false, true},
    {u"UI/ios_style/POP_UP_BOTTOM", 80, 40, 32, 36, false, true, false},
};

// A button piece on the sheet: one plain colour, a darker band along its lower half.
struct ButtonPiece {
    const char16_t* path;
    int x, y, width, height;
    uint8_t r, g, b;
};
const ButtonPiece K_BUTTON_PIECES[] = {
    {u"UI/ios_style/CONTINUE_END", 0, 80, 16, 48, 70, 185, 95},
    {u"UI/ios_style/CONTINUE_MID", 20, 80, 8, 48, 70, 185, 95},
    {u"UI/ios_style/RED_BUTTON_END", 40, 80, 16, 48, 210, 45, 40},
    {u"UI/ios_style/RED_BUTTON_MID", 60, 80, 8, 48, 210, 45, 40},
};

// The panel's near-black fill with a pale rim 3 pixels wide along the piece's outer edges; the
// corner pieces are rounded off outside a radius of 12.
void WriteSheet(const std::string& path)
{
    std::vector<uint8_t> pixels(K_SHEET * K_SHEET * 4, 0);
    for (const Piece& piece : K_PIECES)
        for (int y = 0; y < piece.height; ++y)
            for (int x = 0; x < piece.width; ++x) {
                const int fromTop = y, fromBottom = piece.height - 1 - y, fromLeft = x;
                const int edgeY = piece.top ? fromTop : piece.bottom ? fromBottom : 99;
                const int edgeX = piece.left ? fromLeft : 99;
                const bool corner = edgeY < 12 && edgeX < 12;
                const int dx = 12 - edgeX, dy = 12 - edgeY;
                const int distance2 = dx * dx + dy * dy;
                uint8_t* p = &pixels[static_cast<size_t>(((piece.y + y) * K_SHEET + piece.x + x) * 4)];
                if (corner && distance2 > 144)
                    continue;
                const bool rim = corner ? distance2 > 81 : (edgeY < 3 || edgeX < 3);
                p[0] = rim ? 170 : 8;
                p[1] = rim ? 175 : 8;
                p[2] = rim ? 190 : 8;
                p[3] = 255;
            }
    for (const ButtonPiece& piece : K_BUTTON_PIECES)
        for (int y = 0; y < piece.height; ++y)
            for (int x = 0; x < piece.width; ++x) {
                uint8_t* p = &pixels[static_cast<size_t>(((piece.y + y) * K_SHEET + piece.x + x) * 4)];
                const int shade = y < piece.height / 2 ? 1 : 2;
                p[0] = static_cast<uint8_t>(piece.r / shade);
                p[1] = static_cast<uint8_t>(piece.g / shade);
                p[2] = static_cast<uint8_t>(piece.b / shade);
                p[3] = 255;
            }
    std::string error;
    ASSERT_TRUE(DataBuilder::WritePvru(path, pixels.data(), K_SHEET, K_SHEET, &error)) << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(path, K_SHEET, K_SHEET, &error)) << error;
}

void Put(StringId::EStringId id, const vystl::wstring& text)
{
    LanguageManager::Strings[id].mText = text;
}

// The game prepared on the GL view; its view stepped and drawn as the host does it, the menu
// screen covering the frame.
// The pop-ups are drawn over a placeholder screen (its backdrop and name), shown in the terms
// display's place; the flow releases it with its own screens.
void ShowPlaceholderBehind()
{
    using ZarvoLib::FlowManager;
    auto* placeholder = new ZarvoLib::PlaceholderScreen(FlowManager::E_SCREEN_SHOW_TOS);
    FlowManager::maScreens.push_back(placeholder);
    FlowManager::mMainScreenFlow->AddScreen(FlowManager::E_SCREEN_SHOW_TOS, placeholder);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_SHOW_TOS);
}

class PopUpRender : public TestSupport::GameViewRenderTest {
protected:
    PopUpRender() { mbBackdrop = false; }
};

TEST_F(PopUpRender, APopUpWithItsBackingAndBodyMatchesTheGolden)
{
    {
        WriteSheet(GameTest::PreparedGame::GetDataRoot() + K_SHEET_FILE);
        Gfx::Texture2D sheet(K_SHEET_NAME);
        ASSERT_EQ(sheet.getWidth(), K_SHEET);
        const int slot =
            CGtTextureArray::maTextures.empty() ? 0 : CGtTextureArray::maTextures.rbegin()->first + 1;
        CGtTextureArray::SetTexture(slot, &sheet);
        for (const Piece& piece : K_PIECES)
            TextureSheetManager::AddTexture(
                piece.path,
                new CGtTexture(
                    &sheet, Gfx::Rectangle(piece.x, piece.y, piece.width, piece.height),
                    Xna::Vector2(static_cast<float>(piece.width), static_cast<float>(piece.height))));
        for (const ButtonPiece& piece : K_BUTTON_PIECES)
            TextureSheetManager::AddTexture(
                piece.path,
                new CGtTexture(
                    &sheet, Gfx::Rectangle(piece.x, piece.y, piece.width, piece.height),
                    Xna::Vector2(static_cast<float>(piece.width), static_cast<float>(piece.height))));
        UIImageDictionary::LoadContent();

        TestSupport::TestFont::Bind(View::mDot->getHandle());
        CGt2dFont font;
        font.LoadContent(View::mContent, u"FONTS/TEST");
        Fonts::m2dHelveticaStdMedCn = &font;
        Fonts::m2dHelveticaStdCnBd = &font;
        Put(StringId::POP_UP_WARNING, u"WARNING");
        Put(StringId::POPUP_SERVER_NOT_AVAILABLE_ERROR_CODE, u"ERROR CODE {0}");

        View::meLoadState = View::E_LOAD_STATE_LOADED;
        ShowPlaceholderBehind();
        PopUpManager::SetErrorCode(0x1A2B);
        PopUpManager::SpawnPopUp(u"LEAVE THE LEVEL?", u"YOUR SCORE SO FAR WILL NOT COUNT",
                                 {{u"KEEP PLAYING", u"keep"}, {u"QUIT", u"quit"}}, u"keep", 0, nullptr,
                                 nullptr, false);

        PlayFrames(24);
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
        EXPECT_EQ(PopUpManager::getPopUp(0)->getState(), PopUp::E_STATE_WAITING);

        Platform::RgbaImage image;
        ExpectFrameMatchesGolden("popup.png", &image);
        ASSERT_FALSE(HasFatalFailure());
        // Whatever the golden: the backing darkens the menu screen behind it.
        const uint8_t* behind = image.Row(10) + 100 * 4;
        EXPECT_LT(behind[2], 40);

        PopUpManager::Release();
        Fonts::m2dHelveticaStdMedCn = nullptr;
        Fonts::m2dHelveticaStdCnBd = nullptr;
        // The game keeps its fonts for the whole run; the test's goes with it.
        delete font.getSpriteFont();
        for (StringId::EStringId id :
             {StringId::POP_UP_WARNING, StringId::POPUP_SERVER_NOT_AVAILABLE_ERROR_CODE})
            Put(id, u"");
        TextureSheetManager::Release();
        UIImageDictionary::maImagePaths.clear();
        CGtTextureArray::maTextures.erase(slot);
    }
}

// The instruction card over the menus, drawn with the default data set's layout and pictures once
// its layout idles.
TEST_F(PopUpRender, ATutorialCardOnTheDefaultDataMatchesTheGolden)
{
    {
        ASSERT_TRUE(WidgetTest::LoadDefaultSheets());
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteDefaultAnimations(GameTest::PreparedGame::GetDataRoot(), &error))
            << error;
        for (int calls = 0; !AnimationDictionary::LoadContent(); ++calls)
            ASSERT_LT(calls, 50);

        TestSupport::TestFont::Bind(View::mDot->getHandle());
        CGt2dFont font;
        font.LoadContent(View::mContent, u"FONTS/TEST");
        Fonts::m2dHelveticaStdMedCn = &font;
        Fonts::m2dHelveticaStdCnBd = &font;
        Put(StringId::TUTORIAL_IOS_TITLE_2, u"FLICK TO ZUDAV");
        Put(StringId::TUTORIAL_IOS_BODY_2, u"FLICK A CAR INTO THE TRAFFIC TO START A PILE UP");
        Put(StringId::BUTTONPROMPT_CONTINUE, u"CONTINUE");

        View::meLoadState = View::E_LOAD_STATE_LOADED;
        ShowPlaceholderBehind();
        PopUpManager::SpawnTutorialPopUp(u"tutorial_flick_pop_up", StringId::TUTORIAL_IOS_TITLE_2,
                                         StringId::TUTORIAL_IOS_BODY_2);

        PlayFrames(40);
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
        const auto* card = static_cast<const TutorialPopUp*>(PopUpManager::getPopUp(0));
        EXPECT_EQ(card->getState(), PopUp::E_STATE_WAITING);
        ASSERT_NE(card->getAnimationSet(), nullptr);
        EXPECT_TRUE(card->getAnimationSet()->IsIdling());
        EXPECT_TRUE(card->getBodyWrapped()) << "47 characters at 25 pixels are wider than 740";

        Platform::RgbaImage image;
        ExpectFrameMatchesGolden("tutorial.png", &image);
        ASSERT_FALSE(HasFatalFailure());
        // Whatever the golden: the continue button (layout (640, 560), canvas (320, 280)) is green.
        const uint8_t* button = image.Row(272) + 290 * 4;
        EXPECT_GT(button[1], button[0] + 40);

        PopUpManager::Release();
        Fonts::m2dHelveticaStdMedCn = nullptr;
        Fonts::m2dHelveticaStdCnBd = nullptr;
        delete font.getSpriteFont();
        for (StringId::EStringId id :
             {StringId::TUTORIAL_IOS_TITLE_2, StringId::TUTORIAL_IOS_BODY_2, StringId::BUTTONPROMPT_CONTINUE})
            Put(id, u"");
        for (auto& entry : AnimationDictionary::gCache)
            delete entry.second;
        AnimationDictionary::gCache.clear();
        for (auto& entry : AnimationDictionary::maAnimationData)
            entry.mpSet = nullptr;
        WidgetTest::ReleaseDefaultSheets();
    }
}

} // namespace
