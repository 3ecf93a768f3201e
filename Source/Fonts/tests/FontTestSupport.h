#pragma once
// Shared by the font manager's tests and its benchmark: a data root holding font archives made by
// the data builder, the process's GL context, the sprite renderer prepared on it, scaling hooks
// that double every point, and a prepared font manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CSGraphics/CSGraphics.h"
#include "CSResources/CsResources.h"
#include "CsFontManager/CsFontManager.h"
#include "DataBuilder/BigFileWriter.h"
#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/SpriteFontWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GLContext.h"
#include "TestSupport/GLTestView.h"
#include "TestSupport/TempDir.h"
#include "Vdl/Device.h"
#include "XnaHardware/HardwareInterface.h"

namespace FontTest {

constexpr int K_WIDTH = 640;
constexpr int K_HEIGHT = 360;

// A small font whose glyphs lie on many 64-pixel sheets: most strings span several pages.
inline DataBuilder::GameFontRecipe SmallSheetFont()
{
    DataBuilder::GameFontRecipe recipe{"Fonts/Pages", "DejaVuSans.ttf", "Zarvo Pages", 20, false, false};
    recipe.sheetSize = 64;
    return recipe;
}

// The game's eleven fonts.
inline std::vector<DataBuilder::GameFontRecipe> GameFonts()
{
    return DataBuilder::DefaultGameFonts();
}

// The archive entry path the resources hand the font manager for a content path.
inline std::string FontPath(const std::string& contentPath)
{
    const std::string entry = DataBuilder::SpriteFontEntryName(contentPath);
    return entry.substr(0, entry.size() - std::string(".SPRITEFONT").size());
}

// Archives holding one font written by hand: its descriptor, its font file text and one sheet of
// opaque white pixels (side sheetSize) at "FONTS/HAND_0.PVRU", whatever size the file claims.
inline void WriteHandMadeFont(const std::filesystem::path& root, const std::string& contentPath,
                              const std::string& fontText, int sheetSize)
{
    std::string error, descriptor;
    DataBuilder::SpriteFontDescriptor spriteFont{"IOS\\Fonts\\Hand.bmpFont", "Hand", 16.0f, false, false};
    ASSERT_TRUE(DataBuilder::BuildSpriteFontDescriptor(spriteFont, &descriptor, &error)) << error;
    DataBuilder::BigFileWriter descriptors, fontFiles;
    ASSERT_TRUE(descriptors.AddEntry(DataBuilder::SpriteFontEntryName(contentPath), descriptor, &error));
    ASSERT_TRUE(fontFiles.AddEntry("IOS/FONTS/HAND.BMPFONT", fontText, &error));
    ASSERT_TRUE(descriptors.Write(root / "SPRITEFONT.BIG", &error)) << error;
    ASSERT_TRUE(fontFiles.Write(root / "BMPFONT.BIG", &error)) << error;
    const std::vector<uint8_t> white(static_cast<size_t>(sheetSize) * sheetSize * 4, 255);
    ASSERT_TRUE(
        DataBuilder::WritePvru(root / "FONTS/HAND_0.PVRU", white.data(), sheetSize, sheetSize, &error));
    ASSERT_TRUE(DataBuilder::WriteTextureSize(root / "FONTS/HAND_0.PVRU", sheetSize, sheetSize, &error));
}

class FontWorld {
public:
    explicit FontWorld(const std::vector<DataBuilder::GameFontRecipe>& fonts)
    {
        mbReady = TestSupport::GetGLView(K_WIDTH, K_HEIGHT) != nullptr;
        if (!mbReady)
            return;
        // The view's context is back in a new context's state: the device's cached render
        // states must say so too, or a state an earlier world set is never sent again.
        Quenlaris::Vdl::Device::Construct();
        Quenlaris::Vdl::Device::SetWidth(K_WIDTH);
        Quenlaris::Vdl::Device::SetHeight(K_HEIGHT);
        mRoot = mFolder.Path().string() + "/";
        CsResource::CsResources::RegisterDataRoot(mRoot.c_str());
        std::string error;
        if (!fonts.empty()) {
            EXPECT_TRUE(DataBuilder::WriteFontArchives(mFolder.Path(), fonts,
                                                       DataBuilder::DefaultCharacterSet(), &error))
                << error;
        }
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        HI::ApplyGlobalScaleToPoint = [](float& x, float& y) {
            x *= 2.0f;
            y *= 2.0f;
        };
        HI::ApplyInverseGlobalScaleToPoint = [](float& x, float& y) {
            x *= 0.5f;
            y *= 0.5f;
        };
        mGraphics.Construct();
        mGraphics.Prepare();
        mManager.Construct();
        mManager.Prepare();
        mGraphics.RenderBegin();
    }
    ~FontWorld()
    {
        if (!mbReady)
            return;
        mManager.Release();
        mGraphics.RenderEnd();
        mGraphics.Release();
    }
    FontWorld(const FontWorld&) = delete;
    FontWorld& operator=(const FontWorld&) = delete;

    bool Ready() const { return mbReady; }
    CsFontManager::CsFontManager& Manager() { return mManager; }
    CSGraphics::SpriteDrawBufferManager& Buffer() { return mGraphics.GetBufferManager(); }
    CSGraphics::CSGraphics& Graphics() { return mGraphics; }
    const std::filesystem::path& Folder() const { return mFolder.Path(); }

    int Load(const std::string& contentPath) { return mManager.LoadFont(FontPath(contentPath).c_str()); }

    // Draws the text plainly (white, unscaled, no copies) at (x, y); the vertices it added.
    int Draw(int font, const vystl::wstring& text, float x = 0.0f, float y = 0.0f)
    {
        const int before = Buffer().GetVertexCount();
        mManager.RenderFont(font, text, x, y, 255, 255, 255, 255, 0.0f, 1.0f, 1.0f, false, 0, 0, 0, 0, 0, 0,
                            false, 0, 0, 0, 0, 0, 0, false);
        return Buffer().GetVertexCount() - before;
    }

private:
    TestSupport::TempDir mFolder{"fonts"};
    std::string mRoot;
    bool mbReady = false;
    CSGraphics::CSGraphics mGraphics;
    CsFontManager::CsFontManager mManager;
};

} // namespace FontTest
