#pragma once
// Shared by the HUD's render tests: the data set's own pictures of the given names packed on one
// sheet of their own, written under the prepared game's data root, loaded and registered as sheet
// cells for the helper's life; the data set's fonts of the given content paths written there too,
// and loaded into the game's font slots; a built scene drawn at half scale against its golden;
// texts of string ids set for a test; and the game-view render fixture with the HUD overlay
// entered on the world screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "HUDTestSupport.h"
#include "Platform/GLView.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/GameViewRender.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace HUDTest {

class PicturesOnASheet {
public:
    // sheetFile: the sheet's file under the data root ("TEXTURESHEETS/HIRES/<NAME>.PVRU");
    // sheetName: the name the texture loads by; page: the page's name; pictures: the names of the
    // data set's pictures to put on it (each must exist). A failure is reported to the test and
    // leaves no cell registered.
    PicturesOnASheet(const std::string& sheetFile, const char16_t* sheetName, const std::string& page,
                     std::initializer_list<const char*> pictures)
        : PicturesOnASheet(sheetFile, sheetName, page,
                           std::vector<std::string>(pictures.begin(), pictures.end()))
    {
    }
    PicturesOnASheet(const std::string& sheetFile, const char16_t* sheetName, const std::string& page,
                     const std::vector<std::string>& pictures)
    {
        DataBuilder::SheetPage sheetPage{page, DataBuilder::SheetFamily::IN_GAME, {}};
        for (const DataBuilder::SheetPage& defaults : TestSupport::DefaultSheetPages())
            for (const DataBuilder::SheetImage& image : defaults.images)
                if (std::find(pictures.begin(), pictures.end(), image.name) != pictures.end())
                    sheetPage.images.push_back(image);
        EXPECT_EQ(sheetPage.images.size(), pictures.size()) << "a picture is missing from the data set";
        const std::string path = GameTest::PreparedGame::GetDataRoot() + sheetFile;
        DataBuilder::PackedSheet packed;
        std::string error;
        if (!DataBuilder::PackTextureSheet(sheetPage, &packed, &error) ||
            !DataBuilder::WritePvru(path, packed.rgba.data(), packed.width, packed.height, &error) ||
            !DataBuilder::WriteTextureSize(path, packed.width, packed.height, &error)) {
            ADD_FAILURE() << error;
            return;
        }
        mpSheet = std::make_unique<Microsoft::Xna::Framework::Graphics::Texture2D>(sheetName);
        EXPECT_EQ(mpSheet->getWidth(), packed.width);
        miSlot = ZarvoLib::CGtTextureArray::maTextures.empty()
                     ? 0
                     : ZarvoLib::CGtTextureArray::maTextures.rbegin()->first + 1;
        ZarvoLib::CGtTextureArray::SetTexture(miSlot, mpSheet.get());
        for (size_t i = 0; i < sheetPage.images.size(); ++i) {
            const DataBuilder::SheetImage& image = sheetPage.images[i];
            const DataBuilder::PackedImage& place = packed.places[i];
            ZarvoLib::TextureSheetManager::AddTexture(
                vystl::wstring(image.name.begin(), image.name.end()),
                new ZarvoLib::CGtTexture(
                    mpSheet.get(),
                    Microsoft::Xna::Framework::Graphics::Rectangle(place.x, place.y, image.width,
                                                                   image.height),
                    Microsoft::Xna::Framework::Vector2(
                        image.logicalWidth > 0 ? image.logicalWidth : static_cast<float>(image.width),
                        image.logicalHeight > 0 ? image.logicalHeight : static_cast<float>(image.height))));
        }
    }
    ~PicturesOnASheet()
    {
        if (miSlot < 0)
            return;
        ZarvoLib::TextureSheetManager::Release();
        ZarvoLib::CGtTextureArray::maTextures.erase(miSlot);
    }
    PicturesOnASheet(const PicturesOnASheet&) = delete;
    PicturesOnASheet& operator=(const PicturesOnASheet&) = delete;

private:
    std::unique_ptr<Microsoft::Xna::Framework::Graphics::Texture2D> mpSheet;
    int miSlot = -1;
};

// Writes the data set's fonts of the content paths ("Fonts/HUDMessage") under the data root;
// false, with the failure reported to the test, when one is unknown or cannot be written.
inline bool WriteDataSetFonts(std::initializer_list<const char*> contentPaths)
{
    std::vector<DataBuilder::GameFontRecipe> fonts;
    for (const char* path : contentPaths) {
        const std::vector<DataBuilder::GameFontRecipe>& recipes = DataBuilder::DefaultGameFonts();
        const auto found =
            std::find_if(recipes.begin(), recipes.end(), [&](const DataBuilder::GameFontRecipe& recipe) {
                return recipe.contentPath == path;
            });
        if (found == recipes.end()) {
            ADD_FAILURE() << "no font " << path << " in the data set";
            return false;
        }
        fonts.push_back(*found);
    }
    std::string error;
    if (!DataBuilder::WriteFontArchives(GameTest::PreparedGame::GetDataRoot(), fonts,
                                        DataBuilder::DefaultCharacterSet(), &error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

// Loads a face the data set wrote (WriteDataSetFonts) into the game's own font object for it, a
// handle of Fonts such as Fonts::m2dHUDMessageFont. The HUD overlay's statics keep the fonts their
// texts were built with, and a font of the test's own would be gone before them; the game's
// object lives on, and the game's end frees only its face. False when the game has no such
// object or the face does not load.
inline bool LoadGameFont(ZarvoLib::CGt2dFont* font, const char16_t* contentPath)
{
    if (font == nullptr)
        return false;
    if (!ZarvoLib::Fonts::IsLoaded(font))
        font->LoadContent(ZarvoLib::View::mContent, contentPath);
    return ZarvoLib::Fonts::IsLoaded(font);
}

// One frame of the game view over an opaque backdrop: with no level loaded the world screen draws
// nothing, and the HUD would otherwise lie over whatever the frame held before.
inline void DrawGameViewFrame(Platform::GLView* view, GameTest::PreparedGame& game, ZarvoLib::View* gameView,
                              Microsoft::Xna::Framework::GameTime* clock)
{
    view->SetFramebuffer();
    game.Game().RenderBegin();
    Microsoft::Xna::Framework::HardwareInterface::ClearBackgroundFunction(40, 60, 90, 255);
    gameView->Draw(clock);
    game.Game().RenderEnd();
}

// The scene drawn once at half scale over the dark clear colour and its frame compared with the
// HUD's golden of that name; then the scene's children are taken off it and cleanup lets what they
// hold go, before the caller's pictures and fonts do. The renderer stays scaled: the caller
// releases it and puts the scaling back.
inline void DrawSceneAndCompare(GameTest::PreparedGame& game, Platform::GLView* view,
                                ZarvoLib::CGt2dScene& scene, const char* golden,
                                const std::function<void()>& cleanup)
{
    TestSupport::RenderSceneAtHalfScale(game, view, scene);
    Platform::RgbaImage image;
    TestSupport::ExpectFrameMatchesGolden(view, ZARVO_TEST_DIR + "/golden/", golden, &image);
    scene.RemoveFromTreeRecursively();
    cleanup();
}

// A data-set font (written by WriteDataSetFonts) loaded into the game's own font object of one of
// its slots (Fonts::m2dBonusFont, ...), as LoadGameFont does; the game's end frees its face.
class FontInSlot {
public:
    FontInSlot(const char16_t* contentPath, ZarvoLib::CGt2dFont** slot) : mpFont(*slot)
    {
        LoadGameFont(mpFont, contentPath);
    }
    FontInSlot(const FontInSlot&) = delete;
    FontInSlot& operator=(const FontInSlot&) = delete;

    bool IsLoaded() const { return ZarvoLib::Fonts::IsLoaded(mpFont); }

private:
    ZarvoLib::CGt2dFont* mpFont;
};

// The texts of the string ids for the helper's life; each id's earlier text is put back after.
class Strings {
public:
    Strings(std::initializer_list<std::pair<ZarvoLib::StringId::EStringId, const char16_t*>> texts)
    {
        for (const auto& [id, text] : texts) {
            // The new text swapped in: what comes out is the earlier one.
            vystl::wstring swapped(text);
            ZarvoLib::LanguageManager::Strings[id].mText.swap(swapped);
            maSaved.emplace_back(id, std::move(swapped));
        }
    }
    ~Strings()
    {
        for (auto it = maSaved.rbegin(); it != maSaved.rend(); ++it)
            ZarvoLib::LanguageManager::Strings[it->first].mText = it->second;
    }
    Strings(const Strings&) = delete;
    Strings& operator=(const Strings&) = delete;

private:
    std::vector<std::pair<ZarvoLib::StringId::EStringId, vystl::wstring>> maSaved;
};

// The game-view render fixture with the HUD's world screen, the HUD's statics reset before the
// game is prepared and after it is released (ResetStatics).
class GameViewRenderTest : public TestSupport::GameViewRenderTest {
protected:
    void SetUp() override
    {
        ResetStatics();
        TestSupport::GameViewRenderTest::SetUp();
    }
    void TearDown() override
    {
        // The world screen's overlay is a static that a test may have loaded: its components'
        // sounds go while this test's sound platform still lives, so that no later test finds
        // one the platform has already freed.
        ZarvoLib::WorldScreen::mHUDOverlay.Destruct();
        TestSupport::GameViewRenderTest::TearDown();
        ResetStatics();
    }

    // The world screen current, its HUD overlay constructed, loaded and entered.
    static ZarvoLib::HUDOverlay& EnterWorldOverlay()
    {
        ZarvoLib::View::meLoadState = ZarvoLib::View::E_LOAD_STATE_LOADED;
        ZarvoLib::FlowManager::SnapToScreen(ZarvoLib::FlowManager::E_SCREEN_WORLD);
        ZarvoLib::HUDOverlay& overlay = ZarvoLib::WorldScreen::mHUDOverlay;
        overlay.Construct();
        overlay.LoadContent();
        overlay.OnEnter();
        return overlay;
    }
};

} // namespace HUDTest
