// The default data set's texture sheets, made by the data builder and loaded as the game loads
// them: the platform binds every hook (textures read from the data folder and uploaded on the
// sprite tests' GL context), the start-up load brings in the front-end set, then play's set and
// back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "ResourceTestSupport.h"
#include "SheetTestSupport.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/Texture2D.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheet.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace {

using ZarvoLib::CGtTexture;
using ZarvoLib::ImageDictionary;
using ZarvoLib::TextureDataFromSheet;
using ZarvoLib::TextureSheetManager;

vystl::wstring Wide(const std::string& text)
{
    return vystl::wstring(text.begin(), text.end());
}

std::string FrameName(const DataBuilder::FrameSetName& set, int number)
{
    std::string digits = std::to_string(number);
    while (static_cast<int>(digits.size()) < set.digits)
        digits.insert(digits.begin(), '0');
    return set.prefix + digits;
}

bool IsFrontEndGroup(TextureDataFromSheet::EGroup group)
{
    return group == TextureDataFromSheet::E_UI || group == TextureDataFromSheet::E_UIHIRES ||
           group == TextureDataFromSheet::E_UIHIRES16BIT;
}

// The cell lies on a loaded sheet, inside it.
void ExpectDrawable(const CGtTexture* cell, const std::string& name)
{
    ASSERT_NE(cell, nullptr) << name;
    const auto* sheet = ZarvoLib::CGtTextureArray::GetTexture(cell->getTextureIndex());
    ASSERT_NE(sheet, nullptr) << name;
    EXPECT_GE(sheet->getHandle(), 0) << name;
    const CGtTexture::Rectangle& r = cell->getSourceRect();
    EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.Width > 0 && r.Height > 0 && r.X + r.Width <= sheet->getWidth() &&
                r.Y + r.Height <= sheet->getHeight())
        << name;
}

TEST(DefaultTextureSheets, TheStartUpLoadsTheMenusThenPlayFindsEveryImageOfTheTableAndEveryFrame)
{
    ASSERT_NE(SpriteTest::GetView(), nullptr) << Platform::GLContext::GetError();
    ++ResourceTest::gTablesTouched;
    ++SheetTest::gSheetsTouched;
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultTextureSheets(GameTest::PreparedGame::GetDataRoot(), &error))
        << error;
    System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;

    testing::internal::CaptureStderr();
    EXPECT_FALSE(TextureSheetManager::Load());
    EXPECT_FALSE(TextureSheetManager::Load());
    int calls = 2;
    while (!TextureSheetManager::Load())
        ASSERT_LT(++calls, 50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every row and sheet reads cleanly";

    // The menus: every UI image name of the phone but the HUD's, none of play's images.
    ZarvoLib::UIImageDictionary::LoadContent();
    std::vector<vystl::wstring> inPlayOnly;
    for (const auto& [name, path] : ZarvoLib::UIImageDictionary::maImagePaths) {
        if (ZarvoLib::UIImageDictionary::GetTexture(name))
            ExpectDrawable(ZarvoLib::UIImageDictionary::GetTexture(name),
                           std::string(name.begin(), name.end()));
        else
            inPlayOnly.push_back(name);
    }
    EXPECT_EQ(inPlayOnly, std::vector<vystl::wstring>{u"HUDPAUSE"});
    // The main menu's title and the more-games button's own art, as the menu asks for them.
    for (const char16_t* name : {u"UI\\ios_style\\MAIN_TITLE", u"UI\\ios_style\\MORE_GAMES_BUTTONSpng.png"})
        ExpectDrawable(TextureSheetManager::GetTexture(name), std::string(name, name + 24));
    EXPECT_EQ(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SCORCHMARK), nullptr);

    calls = 0;
    while (!TextureSheetManager::LoadInGameTextureSheets())
        ASSERT_LT(++calls, 50);
    for (int id = 0; id < ImageDictionary::KI_NUM_IMAGES; ++id) {
        if (id == ImageDictionary::E_IMAGE_EMPTY)
            continue;
        const vystl::wstring& path = ImageDictionary::GetImageData(id)->mPath;
        ExpectDrawable(ImageDictionary::GetTexture(id),
                       std::to_string(id) + " " + std::string(path.begin(), path.end()));
    }
    EXPECT_EQ(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_EMPTY), nullptr);
    EXPECT_EQ(TextureSheetManager::GetTexture(u"effects/SCORCHMARK.png"), ImageDictionary::GetTexture(199));
    // The HUD's pause button and the in-game pause layout's pictures.
    for (const char16_t* name : {u"HUDPAUSE", u"ios_vignette", u"STARS_BUTTON", u"green_button_mid",
                                 u"button_sheen_mid", u"title_name_mid", u"ios_popup_side"})
        if (ZarvoLib::UIImageDictionary::maImagePaths.count(name))
            ExpectDrawable(ZarvoLib::UIImageDictionary::GetTexture(name), std::string(name, name + 4));
    ExpectDrawable(TextureSheetManager::GetTexture(u"UI\\ios_style\\PANEL"), "the pause panel");
    // The star-threshold panel of the level load and pause screens, with every intersection's sign.
    for (const char16_t* name :
         {u"UI\\ios_style\\STAR_THRESH_BACKING", u"UI\\ios_style\\STAR_THRESH_TINT", u"UI\\ios_style\\STAR"})
        ExpectDrawable(TextureSheetManager::GetTexture(name), "a star-threshold picture");
    for (int sign = 0; sign < 18; ++sign)
        ExpectDrawable(
            ZarvoLib::UIImageDictionary::GetTexture(Wide("intersection_sign" + std::to_string(sign))),
            "intersection_sign" + std::to_string(sign));
    // The level load's picture, the way back's picture (shown while play's sheets are resident),
    // the pause menu's picture buttons and the event card's pieces with the junction's sign show
    // in play.
    for (const char16_t* name :
         {u"UI\\ios_style\\ZARVO_BUS_TRANSITION", u"UI\\ios_style\\ZUDAV_BUS_TRANSITION",
          u"UI\\ios_style\\GEN_BUTTON_GAME_CENpng", u"UI\\ios_style\\GEN_BUTTON_SETTINGS",
          u"UI\\ios_style\\PAUSE_STAR_BUTTON", u"UI\\ios_style\\EVENT_BASE_EVENTINTRO.png",
          u"UI\\ios_style\\EVENT_STAR_TIPS-ONSCREEN.png", u"UI\\ios_style\\EVENT_STAR_TIPS_RB-ONSCREEN.png",
          u"UI\\ios_style\\EVENT_STAR_TIPS_PU-ONSCREEN.png", u"UI/ios_style/WINDRUSH&1st"})
        ExpectDrawable(TextureSheetManager::GetTexture(name), std::string(name, name + 24));
    for (const DataBuilder::FrameSetName& set : DataBuilder::DefaultFrameSets())
        for (int number = set.first; number <= set.last; ++number)
            ExpectDrawable(TextureSheetManager::GetTexture(Wide(FrameName(set, number))),
                           FrameName(set, number));
    // Play draws from two PVRTC sheets (names without HIRES, read from their .PVR files): the
    // soft effect images' and the global one of the transition pictures.
    const auto sheetNameOf = [](const char16_t* image) {
        const CGtTexture* cell = TextureSheetManager::GetTexture(image);
        for (const auto& [name, sheet] : TextureSheetManager::maSheets)
            if (cell != nullptr && sheet->miTextureIndex == cell->getTextureIndex())
                return std::string(name.begin(), name.end());
        return std::string("no sheet");
    };
    EXPECT_EQ(sheetNameOf(u"effects/SCORCHMARK"), "INGAME_EFFECTS");
    EXPECT_EQ(sheetNameOf(u"UI\\ios_style\\ZARVO_BUS_TRANSITION"), "GLOBAL_PICTURES");
    EXPECT_EQ(sheetNameOf(u"UI\\ios_style\\ZUDAV_BUS_TRANSITION"), "GLOBAL_PICTURES");
    int frontEndOnly = 0;
    for (const TextureDataFromSheet* row : TextureSheetManager::maTexturesFromSheets) {
        if (!IsFrontEndGroup(row->meGroup))
            continue;
        ++frontEndOnly;
        EXPECT_EQ(TextureSheetManager::GetTexture(row->mName), nullptr)
            << std::string(row->mName.begin(), row->mName.end());
    }
    EXPECT_GT(frontEndOnly, 20);
    EXPECT_EQ(TextureSheetManager::GetTexture(u"UI/ios_style/LOCATION_LOCKED"), nullptr);

    calls = 0;
    while (!TextureSheetManager::LoadFrontEndTextureSheets())
        ASSERT_LT(++calls, 50);
    ExpectDrawable(TextureSheetManager::GetTexture(u"UI/ios_style/LOCATION_LOCKED"), "a location lock card");
    ExpectDrawable(TextureSheetManager::GetTexture(u"UI/ios_style/WINDRUSH&1st"), "a junction sign");
    EXPECT_EQ(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SCORCHMARK), nullptr);

    ZarvoLib::UIImageDictionary::maImagePaths.clear();
    TextureSheetManager::Release();
    ZarvoLib::CGtTextureArray::maTextures.clear();
    System::IO::FileStream::mBuildFilePathDelegate = nullptr;
}

} // namespace
