/*
 * Checks the plain text form of a lighting preset: one number a line in a fixed order, with no
 * labels, so the order alone tells the values apart. Building the text also validates the values,
 * and the last test relies on that to check every default preset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "DataBuilder/DefaultLighting.h"
#include "DataBuilder/LightingFileWriter.h"

namespace {

using DataBuilder::LightingFileValues;

TEST(LightingFileWriter, WritesTheTwentySixValuesInTheFilesLineOrder)
{
    // Two rotations and eight colours of three numbers make the 26 lines. Each colour gets numbers
    // of its own, so two colours swapped in the file show up in the comparison. The fields are set
    // here in another order than the file's, where spare B follows light 1 and spare A comes last.
    LightingFileValues values;
    values.rotationX = 30;
    values.rotationZ = 60.5f;
    values.main = {10, 0.1f, 0.2f};
    values.light1 = {20, 0.2f, 0.3f};
    values.light2 = {30, 0.3f, 0.4f};
    values.light4 = {40, 0.4f, 0.5f};
    values.spareA = {50, 0.5f, 0.6f};
    values.above = {60, 0.6f, 0.7f};
    values.ambient = {70, 0.7f, 0.8f};
    values.spareB = {80, 0.8f, 0.9f};
    std::string text;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildLightingText(values, &text, &error)) << error;
    EXPECT_EQ(text, "30\n60.5\n"
                    "10\n0.1\n0.2\n" // main
                    "20\n0.2\n0.3\n" // fill light 1
                    "80\n0.8\n0.9\n" // spare B
                    "30\n0.3\n0.4\n" // fill light 2
                    "40\n0.4\n0.5\n" // fill light 4
                    "60\n0.6\n0.7\n" // above
                    "70\n0.7\n0.8\n" // ambient
                    "50\n0.5\n0.6\n"); // spare A
}

TEST(LightingFileWriter, RefusesValuesTheGameWouldShowWrongly)
{
    struct BadCase {
        void (*spoil)(LightingFileValues&);
        const char* expected;
    };
    const BadCase cases[] = {
        {[](LightingFileValues& v) { v.main.hue = 360; }, "main light colour has a hue outside [0, 360)"},
        {[](LightingFileValues& v) { v.ambient.hue = -1; }, "ambient colour has a hue outside [0, 360)"},
        {[](LightingFileValues& v) { v.light4.saturation = 1.5f; },
         "fill light 4 colour has a saturation outside"},
        {[](LightingFileValues& v) { v.above.value = -0.1f; }, "light from above colour has a value outside"},
        {[](LightingFileValues& v) { v.rotationZ = std::numeric_limits<float>::infinity(); },
         "rotation about Z is not a finite number"},
    };
    // Each case spoils a single field of fresh default values, so the message has to name that
    // very field.
    for (const BadCase& c : cases) {
        LightingFileValues values;
        c.spoil(values);
        std::string text;
        std::string error;
        EXPECT_FALSE(DataBuilder::BuildLightingText(values, &text, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    LightingFileValues values;
    // NaN compares false with both ends of a range, so a check written as "below 0 or above 1"
    // would let it through; the range must be tested so that NaN fails.
    values.spareA.value = std::numeric_limits<float>::quiet_NaN();
    std::string text;
    std::string error;
    EXPECT_FALSE(DataBuilder::BuildLightingText(values, &text, &error));
}

TEST(LightingFileWriter, PresetFilesLieUpperCaseUnderTheLightingFolder)
{
    EXPECT_EQ(DataBuilder::LightingFilePath("/data", "super_meteor3"),
              "/data/LIGHTING/SUPER_METEOR3.LIGHTING");
}

TEST(DefaultLighting, HoldsFortyDistinctPresetsWithHuesBelow360)
{
    const auto presets = DataBuilder::MakeDefaultLightingPresets();
    ASSERT_EQ(presets.size(), 40u);
    std::set<std::string> names;
    for (const auto& preset : presets) {
        // The set drops repeated names, so its size of 40 at the end shows that all the names
        // differ.
        names.insert(preset.name);
        std::string text;
        std::string error;
        EXPECT_TRUE(DataBuilder::BuildLightingText(preset.values, &text, &error))
            << preset.name << ": " << error;
    }
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(presets.front().name, "location1");
}

} // namespace
