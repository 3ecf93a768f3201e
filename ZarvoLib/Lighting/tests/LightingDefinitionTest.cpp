/*
 * Checks how a preset file becomes a LightingDefinition: the order of the lines, short files, odd
 * number formats, a file that is absent, and copying. Each test writes a small file through the
 * shared fixture, or leaves it out, loads it by name and looks at both the fields and the text
 * logged. Since a path is reported only once a process, tests that expect a log need a preset name
 * not reported before.
 */
#include <gtest/gtest.h>

#include <string>

#include "LightingFiles.h"
#include "Platform/MissingFiles.h"
#include "TestSupport/ReadFile.h"
#include "ZarvoLibLighting/LightingDefinition.h"

namespace {

using LightingTest::LightingFileTest;
using LightingTest::PresetText;
using ZarvoLib::ColorHSV;
using ZarvoLib::LightingDefinition;

// Load wraps the definition's own Load in a capture of stderr, so a test can check the log, or its
// absence, together with the values.
class LightingDefinitionTest : public LightingFileTest {
protected:
    // Loads the preset and returns what it logged.
    std::string Load(LightingDefinition& definition)
    {
        testing::internal::CaptureStderr();
        definition.Load();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(LightingDefinitionTest, TheLinesFillTheFieldsInTheFilesOrder)
{
    // Each colour's hue is 10 x its line group, so a swapped slot shows.
    WritePreset("order", "50\n45\n"
                         "30\n0.5\n0.8\n" // main light
                         "40\n0.1\n0.2\n" // fill light 1
                         "50\n0.2\n0.3\n" // spare B
                         "60\n0.3\n0.4\n" // fill light 2
                         "70\n0.4\n0.5\n" // fill light 4
                         "80\n0.5\n0.6\n" // light from above
                         "90\n0.6\n0.7\n" // ambient
                         "100\n0.7\n0.9\n" // spare A
                         "999\n"); // a 27th line is not read
    // No log is expected, as all 26 lines hold numbers; the 27th is neither read nor reported.
    LightingDefinition definition(u"order");
    EXPECT_EQ(Load(definition), "");
    EXPECT_EQ(definition.mName, u"order");
    EXPECT_EQ(definition.mfLightRotationX, 50.0f);
    EXPECT_EQ(definition.mfLightRotationZ, 45.0f);
    EXPECT_EQ(definition.mLightColour, (ColorHSV{30, 0.5f, 0.8f}));
    EXPECT_EQ(definition.mLight1Colour, (ColorHSV{40, 0.1f, 0.2f}));
    EXPECT_EQ(definition.mSpareColourB, (ColorHSV{50, 0.2f, 0.3f}));
    EXPECT_EQ(definition.mLight2Colour, (ColorHSV{60, 0.3f, 0.4f}));
    EXPECT_EQ(definition.mLight4Colour, (ColorHSV{70, 0.4f, 0.5f}));
    EXPECT_EQ(definition.mLight3Colour, (ColorHSV{80, 0.5f, 0.6f}));
    EXPECT_EQ(definition.mAmbientColour, (ColorHSV{90, 0.6f, 0.7f}));
    EXPECT_EQ(definition.mSpareColourA, (ColorHSV{100, 0.7f, 0.9f}));
}

TEST_F(LightingDefinitionTest, AFileOfTwoLinesKeepsItsAnglesAndTurnsEveryColourBlack)
{
    WritePreset("short", "30\n60\n");
    LightingDefinition definition(u"short");
    const std::string log = Load(definition);
    EXPECT_EQ(definition.mfLightRotationX, 30.0f);
    EXPECT_EQ(definition.mfLightRotationZ, 60.0f);
    for (const ColorHSV* colour :
         {&definition.mLightColour, &definition.mLight1Colour, &definition.mLight2Colour,
          &definition.mLight4Colour, &definition.mSpareColourA, &definition.mLight3Colour,
          &definition.mAmbientColour, &definition.mSpareColourB}) {
        // The defaults have values above 0, so black shows that missing lines overwrite a colour
        // instead of leaving it.
        EXPECT_EQ(*colour, (ColorHSV{0, 0, 0}));
        EXPECT_EQ(colour->GetColor().R + colour->GetColor().G + colour->GetColor().B, 0);
    }
    EXPECT_NE(log.find("Lighting/short.LIGHTING"), std::string::npos) << log;
    EXPECT_NE(log.find("24 of its 26 values"), std::string::npos) << log;
    EXPECT_NE(log.find("line 3"), std::string::npos) << log;
}

TEST_F(LightingDefinitionTest, EachLineGivesTheNumberAtItsStartOrZero)
{
    struct LineCase {
        const char* line;
        float value;
        bool logged;
        const char* why;
    };
    // The logged flag separates a 0 for want of a number from a number that was read. "1e999" is
    // clamped to the largest float but has digits, so it is not reported.
    const LineCase cases[] = {
        {"0.5 bright", 0.5f, false, "text after the number is ignored"},
        {"  -12.5e1", -125.0f, false, "white space, sign and exponent"},
        {"+.25", 0.25f, false, "a fraction without a whole part"},
        {"7\r", 7.0f, false, "a CR ends the line"},
        {"bright", 0.0f, true, "letters only give 0"},
        {"", 0.0f, true, "an empty line gives 0"},
        {"-", 0.0f, true, "a sign alone gives 0"},
        {"1e999", 3.4028235e38f, false, "beyond the float range: held at its end"},
    };
    int number = 0;
    for (const LineCase& c : cases) {
        // A new name for each case: with a shared one, only the first bad line would be logged.
        const std::string name = "line" + std::to_string(number++);
        WritePreset(name, std::string(c.line) + "\n" + PresetText({45}));
        LightingDefinition definition(vystl::wstring(name.begin(), name.end()));
        const std::string log = Load(definition);
        EXPECT_EQ(definition.mfLightRotationX, c.value) << c.why;
        EXPECT_EQ(definition.mfLightRotationZ, 45.0f) << c.why;
        EXPECT_EQ(!log.empty(), c.logged) << c.why << ": " << log;
    }
}

TEST_F(LightingDefinitionTest, AMissingFileLeavesThePresetAsItWasAndIsNamedAndListedOnce)
{
    const std::string list = mFolder / "missing-files.txt";
    Platform::SetMissingFileLog(list);
    LightingDefinition definition(u"absent");
    // Differs from the default of 50, so a load that reset the fields would fail the comparison.
    definition.mfLightRotationX = 12.0f;
    const LightingDefinition before = definition;
    const std::string first = Load(definition);
    EXPECT_EQ(definition, before);
    EXPECT_NE(first.find("Lighting/absent.LIGHTING"), std::string::npos) << first;
    // The second load fails in the same way but stays silent, because the path has already been
    // reported.
    EXPECT_EQ(Load(definition), "") << "named once a process";
    EXPECT_EQ(definition, before);
    Platform::SetMissingFileLog("");
    // Listed once, under the path the game looked for, as every missing data file is.
    EXPECT_EQ(TestSupport::ReadFile(list), mFolder / "LIGHTING/ABSENT.LIGHTING\n");
}

TEST_F(LightingDefinitionTest, CloneCopiesNameAnglesAndColours)
{
    // The five values are the two angles and the main light, chosen to differ from the defaults so
    // that the copy has loaded data to carry.
    WritePreset("clone", PresetText({10, 20, 30, 0.5, 0.25}));
    LightingDefinition definition(u"clone");
    Load(definition);
    EXPECT_EQ(definition.Clone(), definition);
    // A definition that was never loaded keeps its default colours.
    EXPECT_EQ(LightingDefinition(u"x").mLight3Colour, (ColorHSV{203, 0, 0.5f}));
}

} // namespace
