#include <gtest/gtest.h>

#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::CGtTexture;
using ZarvoLib::CGtTextureArray;
using ZarvoLib::TextureSheetManager;

class TextureSheetManagerTest : public testing::Test {
protected:
    void TearDown() override { TextureSheetManager::Release(); }
};

TEST_F(TextureSheetManagerTest, PathsAreKeyedInLowerCaseWithBackslashesAndNoImageExtension)
{
    const struct {
        const char16_t* path;
        const char16_t* key;
    } cases[] = {
        {u"UI/ios_style/VIGNETTE", u"ui\\ios_style\\vignette"},
        {u"UI\\ios_style\\VIGNETTE.png", u"ui\\ios_style\\vignette"},
        {u"ui/IOS_STYLE/vignette.TGA", u"ui\\ios_style\\vignette"},
        // Every occurrence goes, wherever it stands; other extensions stay.
        {u"UI/a.pngb.tga/C.PNG", u"ui\\ab\\c"},
        {u"UI/NEW_NAME_ENDpng", u"ui\\new_name_endpng"},
        {u"UI/X.jpg", u"ui\\x.jpg"},
        {u"\u00C9T\u00C9", u"\u00C9t\u00C9"}, // only A to Z are lowered
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextureSheetManager::NormaliseName(c.path), vystl::wstring(c.key));
}

TEST_F(TextureSheetManagerTest, LookUpFindsACellWhateverTheSpellingAndLeavesAnEmptyEntryOtherwise)
{
    CGtTexture* cell = new CGtTexture();
    EXPECT_EQ(TextureSheetManager::AddTexture(u"UI/ios_style/POST", cell), cell);
    EXPECT_EQ(TextureSheetManager::GetTexture(u"ui\\IOS_STYLE\\post.png"), cell);

    EXPECT_EQ(TextureSheetManager::GetTexture(u"UI/ios_style/MISSING"), nullptr);
    EXPECT_EQ(TextureSheetManager::mDictionary.count(u"ui\\ios_style\\missing"), 1u);
    // A cell may still be entered under a path that was looked up before.
    CGtTexture* late = new CGtTexture();
    EXPECT_EQ(TextureSheetManager::AddTexture(u"UI/ios_style/MISSING", late), late);

    // The first cell of a key stays.
    EXPECT_EQ(TextureSheetManager::AddTexture(u"ui/ios_style/post", new CGtTexture()), cell);
}

TEST_F(TextureSheetManagerTest, LooseTextureFilesBecomeWholeTextureCellsInFreshSlots)
{
    HardwareInterface::TextureLoadFunction = [](const vystl::wstring& name) {
        return name == u"UI/ios_style/STAR" ? 7000 : -1;
    };
    HardwareInterface::TextureGetWidthFunction = [](int handle) { return handle < 0 ? 128 : 64; };
    HardwareInterface::TextureGetHeightFunction = [](int handle) { return handle < 0 ? 128 : 32; };
    CGtTextureArray::SetTexture(40, nullptr);

    CGtTexture* star = TextureSheetManager::LoadTextureFile(u"UI/ios_style/STAR");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getTextureIndex(), 41);
    EXPECT_EQ(CGtTextureArray::GetTexture(41)->getHandle(), 7000);
    EXPECT_EQ(star->getWidth(), 64);
    EXPECT_EQ(star->getHeight(), 32);
    const CGtTexture::Rectangle whole(0, 0, 64, 32);
    EXPECT_TRUE(star->getSourceRect().Equals(&whole));
    EXPECT_EQ(TextureSheetManager::GetTexture(u"ui\\ios_style\\star"), star);
    // Loaded once.
    EXPECT_EQ(TextureSheetManager::LoadTextureFile(u"UI\\IOS_STYLE\\STAR"), star);
    EXPECT_EQ(CGtTextureArray::maTextures.size(), 2u);

    EXPECT_EQ(TextureSheetManager::LoadTextureFile(u"UI/ios_style/NONE"), nullptr);
    EXPECT_EQ(CGtTextureArray::maTextures.size(), 2u);

    TextureSheetManager::Release();
    EXPECT_TRUE(TextureSheetManager::mDictionary.empty());
    EXPECT_EQ(CGtTextureArray::maTextures.count(41), 0u);
    CGtTextureArray::maTextures.clear();
    HardwareInterface::TextureLoadFunction = nullptr;
    HardwareInterface::TextureGetWidthFunction = nullptr;
    HardwareInterface::TextureGetHeightFunction = nullptr;
}

} // namespace
