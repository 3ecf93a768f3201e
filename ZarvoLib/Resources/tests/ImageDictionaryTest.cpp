/*
 * Checks the image table, whose integer ids each name a path, a scale and an offset, and the
 * lookup that turns such a row into a texture. The two plain tests read the table and try ids
 * outside it without loading a sheet. The fixture test writes a sheet index and runs the load
 * steps, then compares the textures that different ids and names resolve to. It asks for one id
 * before loading as well, because a valid row still gives null until its sheet is there.
 */
#include <gtest/gtest.h>

#include "SheetTestSupport.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace {

using ZarvoLib::ImageDictionary;
using ZarvoLib::TextureSheetManager;

class ImageDictionaryTest : public SheetTest::SheetFixture {
protected:
    void LoadInGame()
    {
        // The index has to be written before the load steps run. It puts three images on two
        // sheets, the last two sharing one.
        WriteIndex("Effects/scorchmark,INGAME_EFFECTS,0,0,64,64,64,64\n"
                   "UI/ios_style/hud/HUD_SCORE_YELLOW,INGAMEHIRES_HUD,0,64,128,32,128,32\n"
                   "HUDMessage/Feature_speedup,INGAMEHIRES_HUD,0,0,64,64,64,64\n");
        Complete(&TextureSheetManager::Load);
        Complete(&TextureSheetManager::LoadInGameTextureSheets);
    }
};

TEST(ImageTable, EveryRowIsItsOwnIdWithTheTablesPathsAndScales)
{
    // A row's own id must equal its position, which is what lets a caller use the enum value as
    // the index.
    for (int id = 0; id < ImageDictionary::KI_NUM_IMAGES; ++id)
        EXPECT_EQ(ImageDictionary::GetImageData(id)->meImage, id);
    // Many samples sit at the ends of runs, such as 59 and 121 for the scale of 0.7, so a row
    // inserted or dropped shifts a path onto the wrong id and shows up here.
    const struct {
        int id;
        const char16_t* path;
        float scale, x, y;
    } rows[] = {
        {0, u"Fonts/Corner", 1.0f, 0, 0},
        {12, u"Medals/Medal_Bronze", 0.75f, 9, 10},
        {14, u"Medals/Medal_Gold", 0.75f, 9, 10},
        {30, u"HUDMessage/diamond", 1.0f, 0, 0}, // between two runs of 0.5
        {47, u"HUDMessage/super_smashbreaker", 1.0f, 0, 0},
        {59, u"HUDMessage/player_buggy", 0.7f, 0, 0},
        {65, u"HUDMessage/player_garbage", 0.7f, 0, 0},
        {66, u"HUDMessage/player_buggy_blue", 0.7f, 0, 0},
        {121, u"HUDMessage/player_garbage_black", 0.7f, 0, 0},
        {138, u"HUDMessage/TouristTrap_Rain", 0.8f, 4, 4},
        {140, u"HUDMessage/TouristTrap_Ice", 0.8f, 7, 7},
        {145, u"HUDMessage/TouristTrap_RainingMen", 0.5f, 0, 0},
        {148, u"HUDMessage/crashbubble_stalk", 1.0f, 0, 1},
        {149, u"HUDMessage/crashbubble_star", 1.0f, 0.5f, 0.5f},
        {160, u"", 1.0f, 0, 0},
        {183, u"UI/ios_style/hud/AftermathTimer01", 1.0f, 0, 0},
        {194, u"UI/ios_style/hud/AftermathTimer12", 1.0f, 0, 0},
        {199, u"Effects/scorchmark", 1.0f, 0, 0},
        {220, u"HUDMessage/vehicle_ambulance", 0.6f, 0, 0},
        {333, u"Effects/flck_trail", 1.0f, 0, 0},
    };
    for (const auto& row : rows) {
        const ImageDictionary::ImageData* data = ImageDictionary::GetImageData(row.id);
        ASSERT_NE(data, nullptr) << row.id;
        EXPECT_EQ(data->mPath, row.path) << row.id;
        EXPECT_EQ(data->mfScale, row.scale) << row.id;
        EXPECT_EQ(data->mfX, row.x) << row.id;
        EXPECT_EQ(data->mfY, row.y) << row.id;
    }
}

TEST(ImageTable, IdsOutsideTheTableGiveNull)
{
    // The last row is 333, so 334 is the first id past the end, as -1 is the first below the
    // start.
    for (int id : {-1, 334, 100000}) {
        EXPECT_EQ(ImageDictionary::GetImageData(id), nullptr) << id;
        EXPECT_EQ(ImageDictionary::GetTexture(id), nullptr) << id;
    }
    EXPECT_EQ(ImageDictionary::GetTexture(static_cast<ImageDictionary::EImage>(-5)), nullptr);
}

TEST_F(ImageDictionaryTest, ARowFindsItsImageOnlyOnceItsSheetIsLoaded)
{
    EXPECT_EQ(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SCORCHMARK), nullptr);
    LoadInGame();
    ZarvoLib::CGtTexture* scorch = ImageDictionary::GetTexture(199);
    ASSERT_NE(scorch, nullptr);
    EXPECT_EQ(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SCORCHMARK), scorch);
    // Lookup by name ignores case and the file extension, so this spelling still reaches the image
    // indexed as "Effects/scorchmark".
    EXPECT_EQ(TextureSheetManager::GetTexture(u"effects/SCORCHMARK.png"), scorch);
    // Rows whose paths differ only in case, or repeat, give one texture.
    EXPECT_NE(ImageDictionary::GetTexture(11), nullptr);
    // The null check ahead of each comparison is needed, since two failed lookups would also
    // compare equal.
    EXPECT_EQ(ImageDictionary::GetTexture(11), ImageDictionary::GetTexture(282));
    EXPECT_NE(ImageDictionary::GetTexture(40), nullptr);
    EXPECT_EQ(ImageDictionary::GetTexture(40), ImageDictionary::GetTexture(259));
    EXPECT_EQ(ImageDictionary::GetTexture(40), ImageDictionary::GetTexture(262));
    EXPECT_EQ(ImageDictionary::GetTexture(160), nullptr) << "the empty path names no image";
}

} // namespace
