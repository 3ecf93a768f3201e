/*
 * Checks the default lighting files against the code that reads them. The fixture writes the files
 * to its folder, and the test then loads each preset the mixer and the six locations name,
 * expecting no log output. It also compares the values read with those written, and the two sets
 * of names with each other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DataBuilder/DefaultLighting.h"
#include "LightingFiles.h"
#include "ZarvoLibLighting/LightingMixer.h"

namespace {

using DataBuilder::LightingFileColour;
using ZarvoLib::ColorHSV;
using ZarvoLib::LightingDefinition;
using ZarvoLib::LightingMixer;

class DefaultLightingTest : public LightingTest::LightingFileTest {
protected:
    void SetUp() override
    {
        LightingFileTest::SetUp();
        std::string error;
        // A failed write is fatal here, so the test body does not run on a half-filled folder.
        ASSERT_TRUE(DataBuilder::WriteDefaultLighting(mFolder.Path(), &error)) << error;
    }
};

// Compares exactly, without a tolerance: the decimal text has to give back the same float.
void ExpectColour(const ColorHSV& read, const LightingFileColour& written, const std::string& what)
{
    EXPECT_EQ(read.mfHue, written.hue) << what;
    EXPECT_EQ(read.mfSaturation, written.saturation) << what;
    EXPECT_EQ(read.mfValue, written.value) << what;
}

TEST_F(DefaultLightingTest, EveryPresetTheGameAsksForIsWrittenAndLoadsSilently)
{
    // The game's names: the mixer's 34 presets and the six locations' stage presets.
    testing::internal::CaptureStderr();
    LightingMixer::Construct();
    std::set<std::u16string> asked;
    // Construct only names the presets, so each is loaded here. The names are collected rather
    // than the keys, as they choose the file: "snow", not "ice".
    for (auto& [key, preset] : LightingMixer::maLightingList) {
        preset.Load();
        asked.emplace(preset.mName.begin(), preset.mName.end());
    }
    for (int location = 0; location < 6; ++location) {
        // Index 0 gives "location1" and index 5 "location6"; LoadStage reads the file itself.
        SetCurrentLocation(location);
        LightingMixer::LoadStage();
        const vystl::wstring& name = LightingMixer::mCurrentLightingDefinition.mName;
        asked.emplace(name.begin(), name.end());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing missing or damaged";

    std::set<std::u16string> written;
    for (const DataBuilder::DefaultLightingPreset& preset : DataBuilder::MakeDefaultLightingPresets()) {
        written.emplace(preset.name.begin(), preset.name.end());
        const vystl::wstring name(preset.name.begin(), preset.name.end());
        LightingDefinition read(name);
        read.Load();
        EXPECT_EQ(read.mfLightRotationX, preset.values.rotationX) << preset.name;
        EXPECT_EQ(read.mfLightRotationZ, preset.values.rotationZ) << preset.name;
        ExpectColour(read.mLightColour, preset.values.main, preset.name + " main");
        ExpectColour(read.mLight1Colour, preset.values.light1, preset.name + " light 1");
        ExpectColour(read.mLight2Colour, preset.values.light2, preset.name + " light 2");
        ExpectColour(read.mLight4Colour, preset.values.light4, preset.name + " light 4");
        ExpectColour(read.mLight3Colour, preset.values.above, preset.name + " above");
        ExpectColour(read.mAmbientColour, preset.values.ambient, preset.name + " ambient");
        ExpectColour(read.mSpareColourA, preset.values.spareA, preset.name + " spare A");
        ExpectColour(read.mSpareColourB, preset.values.spareB, preset.name + " spare B");
    }
    // 34 presets from the mixer and 6 locations. Comparing the sets then catches a file nobody
    // reads as well as one not written.
    EXPECT_EQ(written.size(), 40u);
    EXPECT_EQ(written, asked) << "the data set holds exactly the presets the game reads";
}

} // namespace
