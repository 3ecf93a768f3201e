/*
 * Checks what static data holds before game code has run: the model tables, the lighting mixer,
 * the sheet tables and the view's matrices. Statics live as long as the process, so a test that
 * ran earlier in the same process can have changed them. The model, sheet and matrix tests
 * therefore read the touch counters that the fixtures raise in SetUp, and skip when the one they
 * need is above zero. The lighting test has no such guard and relies on the mixer being untouched
 * when it runs.
 */
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "SheetTestSupport.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibLighting/LightingDefinition.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::LightingDefinition;
using ZarvoLib::LightingMixer;

// The values the statics hold before any game code runs.
TEST(StartupValues, TheModelTablesStartEmpty)
{
    if (ResourceTest::gTablesTouched > 0)
        GTEST_SKIP() << "another test used the model tables in this process";
    for (const auto& row : ZarvoLib::ResourceManager::maResources) {
        EXPECT_EQ(row.miId, 0);
        EXPECT_EQ(row.mpModel, nullptr);
        EXPECT_TRUE(row.mFilepath.empty());
        EXPECT_EQ(row.miUseCount, 0);
    }
    EXPECT_FALSE(ZarvoLib::ResourceManager::getIsLoading());
    EXPECT_EQ(ZarvoLib::ResourceManager::miGlobalId, 10000);
    for (const auto& row : ZarvoLib::ModelDictionary::maModelData)
        EXPECT_EQ(row.mpModel, nullptr);
}

TEST(StartupValues, TheThreeLightingDefinitionsAreEqualDefaultsWithoutAName)
{
    const LightingDefinition& current = LightingMixer::mCurrentLightingDefinition;
    EXPECT_EQ(current, LightingMixer::mOriginalLightingDefinition);
    EXPECT_EQ(current, LightingMixer::mNewLightingDefinition);
    EXPECT_TRUE(current.mName.empty());
    // The 26 numbers in field order.
    const float expected[26] = {50,   45,  203, 0,    0.5f, 203, 0,    0.3f, 203, 0,     0.3f, 203, 0,
                                0.3f, 203, 0,   0.3f, 203,  0,   0.5f, 203,  0,   0.15f, 0,    0,   0.15f};
    // The pointers follow the order of the expected table, in which mLight4Colour and
    // mSpareColourA stand before mLight3Colour; sorting them by name would pair colours with the
    // wrong numbers.
    const ZarvoLib::ColorHSV* colours[8] = {
        &current.mLightColour,  &current.mLight1Colour, &current.mLight2Colour,  &current.mLight4Colour,
        &current.mSpareColourA, &current.mLight3Colour, &current.mAmbientColour, &current.mSpareColourB};
    EXPECT_EQ(current.mfLightRotationX, expected[0]);
    EXPECT_EQ(current.mfLightRotationZ, expected[1]);
    // Two rotations come first, so colour i starts at entry 2 + 3 * i: mLight3Colour, with i = 5,
    // reads entries 17 to 19, which are 203, 0 and 0.5, and the last colour ends at entry 25.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(colours[i]->mfHue, expected[2 + 3 * i]) << i;
        EXPECT_EQ(colours[i]->mfSaturation, expected[3 + 3 * i]) << i;
        EXPECT_EQ(colours[i]->mfValue, expected[4 + 3 * i]) << i;
    }
    EXPECT_EQ(LightingDefinition(u"fog").Clone().mName, u"fog");
    EXPECT_TRUE(LightingMixer::maLightingList.empty());
    EXPECT_TRUE(LightingMixer::maLightingTypeText.empty());
    EXPECT_EQ(LightingMixer::K_CURRENT_STAGE, u"Current Stage");
    EXPECT_EQ(LightingDefinition::K_LIGHTING_DIRECTORY, u"Lighting/");
    EXPECT_EQ(LightingDefinition::K_LIGHTING_FILE_EXTENSION, u".LIGHTING");
}

TEST(StartupValues, TheSheetTablesStartEmptyBeforeTheStartUpLoad)
{
    if (SheetTest::gSheetsTouched > 0)
        GTEST_SKIP() << "another test loaded sheets in this process";
    using ZarvoLib::TextureSheetManager;
    EXPECT_TRUE(TextureSheetManager::mDictionary.empty());
    EXPECT_TRUE(TextureSheetManager::maSheets.empty());
    EXPECT_TRUE(TextureSheetManager::maTexturesFromSheets.empty());
    EXPECT_EQ(TextureSheetManager::meLoadState, TextureSheetManager::E_LOAD_STATE_NOT_STARTED);
    EXPECT_TRUE(ZarvoLib::TextureSheet::mTextureSheetExtension.empty());
    EXPECT_EQ(ZarvoLib::ImageDictionary::maImageData[333].mPath, u"Effects/flck_trail");
}

TEST(StartupValues, TheViewsMatricesAreAllZeroNotIdentities)
{
    if (ResourceTest::gTablesTouched > 0)
        GTEST_SKIP() << "another test started the game in this process";
    for (const auto* matrix :
         {&ZarvoLib::View::mWorldMatrix, &ZarvoLib::View::mViewMatrix, &ZarvoLib::View::mProjectionMatrix}) {
        // Walks the matrix as sixteen consecutive floats from M11 on. An identity would fail at
        // elements 0, 5, 10 and 15, its diagonal.
        const float* element = &matrix->M11;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(element[i], 0.0f) << i;
    }
}

} // namespace
