/*
 * Writes mix files into a temporary data root and checks what AudioMixer::Load makes of them. The
 * file gives the threshold first, then one category percentage per line up to an empty line, then
 * the radii, stereo, fall-offs and master fader. The fixture binds the root and restores the
 * defaults, Write puts the text where Load looks, and Tail gathers the values after the list for
 * one comparison. The mixer's values are statics, so a load must start from Reset and Construct
 * for its expectations to hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioTestScope.h"
#include "CSResources/CsResources.h"
#include "DataBuilder/AudioMixWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "Platform/MissingFiles.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "XnaSystem/FileStream.h"

namespace {

using ZarvoLib::AudioMixer;

// A data root of the test's own, bound as the program binds it; the mixer's values back to their
// defaults and the path rule unbound afterwards.
class MixFileTest : public testing::Test {
protected:
    MixFileTest() : mFolder("mix-file")
    {
        CsResource::CsResources::RegisterDataRoot((mFolder.Path().string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        AudioMixer::Reset();
        AudioMixer::Construct();
    }
    ~MixFileTest() override
    {
        // The delegate is static and outlives the fixture, so left bound it would keep directing
        // later tests' file paths through this data root.
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        AudioMixer::Reset();
        AudioMixer::Construct();
    }
    // A failed ASSERT here returns from Write alone: the test is marked failed, but its caller
    // still goes on to Load.
    void Write(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteFileText(DataBuilder::AudioMixPath(mFolder.Path()), text, &error))
            << error;
    }
    // The thirteen values after the category list, in file order.
    static std::vector<float> Tail()
    {
        // Expected lists are matched by position, so this order must stay that of the file: stereo
        // sits between the radii and the fall-offs, and the vehicle pair comes after the props
        // fall-off.
        return {AudioMixer::mfBuildingsRadius,
                AudioMixer::mfVehicleExplosionsRadius,
                AudioMixer::mfVehicleImpactsRadius,
                AudioMixer::mfPropsRadius,
                AudioMixer::mfStereo,
                AudioMixer::mfBuildingsFallOff,
                AudioMixer::mfVehicleExplosionsFallOff,
                AudioMixer::mfVehicleImpactsFallOff,
                AudioMixer::mfPropsFallOff,
                AudioMixer::mfVehicleRadius,
                AudioMixer::mfVehicleFallOff,
                AudioMixer::mfMasterFader};
    }

    TestSupport::TempDir mFolder;
};

// The absent file also joins the run's list of missing files, under the path it was looked for at.
TEST_F(MixFileTest, AMissingFileLeavesEveryDefaultAndIsListedAsMissing)
{
    // The log is set around the load alone, because the file is later compared whole: one path and
    // a newline.
    const std::string list = mFolder / "missing-files.txt";
    Platform::SetMissingFileLog(list);
    AudioMixer::Load();
    Platform::SetMissingFileLog("");
    EXPECT_EQ(AudioMixer::mfThreshold, 1000.0f);
    EXPECT_EQ(AudioMixer::mafCategoryVolumePercentage[26], 50.0f);
    EXPECT_EQ(Tail(), (std::vector<float>{160, 80, 80, 20, 50, 25, 25, 25, 25, 80, 25, 100}));
    EXPECT_EQ(TestSupport::ReadFile(list), DataBuilder::AudioMixPath(mFolder.Path()).string() + "\n");
}

TEST_F(MixFileTest, ACompleteFileSetsEveryValueInItsOrder)
{
    // Every value after the threshold differs from its neighbours, so two swapped reads would
    // fail. Category c gets 10 + c, up to 36 for index 26, and the negative master fader shows
    // that the sign survives.
    DataBuilder::AudioMix mix;
    for (int c = 0; c < 27; ++c)
        mix.categoryPercentages[static_cast<size_t>(c)] = 10 + c;
    mix.threshold = 900;
    mix.buildingsRadius = 1;
    mix.vehicleExplosionsRadius = 2;
    mix.vehicleImpactsRadius = 3;
    mix.propsRadius = 4;
    mix.stereo = 5;
    mix.buildingsFallOff = 6;
    mix.vehicleExplosionsFallOff = 7;
    mix.vehicleImpactsFallOff = 8;
    mix.propsFallOff = 9;
    mix.vehicleRadius = 10;
    mix.vehicleFallOff = 11;
    mix.masterFader = -12;
    std::string text;
    std::string error;
    ASSERT_TRUE(DataBuilder::AudioMixText(mix, &text, &error)) << error;
    Write(text);
    AudioMixer::Load();
    EXPECT_EQ(AudioMixer::mfThreshold, 900.0f);
    for (int c = 0; c < 27; ++c)
        EXPECT_EQ(AudioMixer::mafCategoryVolumePercentage[c], 10.0f + static_cast<float>(c)) << c;
    EXPECT_EQ(Tail(), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12}));
}

TEST_F(MixFileTest, AShortListEndsAtItsEmptyLineAndTheRestOfTheFileFollowsIt)
{
    DataBuilder::AudioMix mix;
    // One entry short of the 27 categories, so index 25 is the last one set. Were the empty line
    // not consumed, it would be read as the buildings radius, giving 0 instead of 123.
    mix.categoryPercentages.assign(26, 70);
    mix.buildingsRadius = 123;
    std::string text;
    std::string error;
    ASSERT_TRUE(DataBuilder::AudioMixText(mix, &text, &error)) << error;
    Write(text);
    AudioMixer::Load();
    EXPECT_EQ(AudioMixer::mafCategoryVolumePercentage[25], 70.0f);
    EXPECT_EQ(AudioMixer::mafCategoryVolumePercentage[26], 50.0f) << "keeps its value";
    EXPECT_EQ(AudioMixer::mfBuildingsRadius, 123.0f) << "read from the line after the empty one";
    EXPECT_EQ(AudioMixer::mfMasterFader, 100.0f);
}

TEST_F(MixFileTest, ShortAndNonNumericFilesReadZeroWhereTheyHoldNoNumber)
{
    struct Case {
        const char* text;
        float threshold;
        float first;
        float second;
        std::vector<float> tail;
    };
    const std::vector<float> zeros(12, 0.0f);
    // An empty line ends the list only once: in the fourth case the second empty line is already
    // the buildings radius and reads 0. A line such as "-x" isn't empty, so it counts as an entry
    // and sets 0 where an unlisted category keeps 50. The oversized threshold is held at the
    // largest 32-bit signed integer.
    const Case cases[] = {
        // The file ends in the list: its end ends the list, and everything after reads 0.
        {"900\n80\n", 900, 80, 50, zeros},
        {"", 0, 50, 50, zeros},
        // Lines without a number read 0; a number is read up to its first other character.
        {"abc\n 75 percent\n-x\n", 0, 75, 0, zeros},
        {"1000\n+60\n\n\nlots\n", 1000, 60, 50, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"99999999999\n-5\n\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
         2147483647.0f,
         -5,
         50,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        // Unlisted categories keep their values, so without this the 80 from the first case would
        // still be there when the empty file expects 50.
        AudioMixer::Reset();
        AudioMixer::Construct();
        Write(c.text);
        AudioMixer::Load();
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AudioMixer::mfThreshold, c.threshold);
        EXPECT_EQ(AudioMixer::mafCategoryVolumePercentage[0], c.first);
        EXPECT_EQ(AudioMixer::mafCategoryVolumePercentage[1], c.second);
        EXPECT_EQ(Tail(), c.tail);
    }
}

} // namespace
