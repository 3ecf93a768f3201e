/*
 * Writes the default sound table into a temporary folder and compares the files found there with
 * those the audio rows call for, then makes each row's sound in memory and checks its length,
 * loudness, rate and loop. Both tests walk the same row table and use IsSpeech to pick out the
 * rows with extra rules.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "DataBuilder/AudioMixWriter.h"
#include "DataBuilder/DefaultSoundTable.h"
#include "TestSupport/TempDir.h"
#include "ZarvoLibAudioRows/AudioRows.h"

namespace {

namespace Rows = ZarvoLib::AudioRows;

bool IsSpeech(const Rows::Row& row)
{
    return row.meMixerType == Rows::E_MIXER_VOICE_OVER || row.meMixerType == Rows::E_MIXER_RADIO_VOICE_OVER;
}

TEST(DefaultSoundTable, EveryPathAndEveryFrenchSpeechPathHasASoundAndTheMixFileIsThere)
{
    TestSupport::TempDir folder("sounds");
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultSoundTable(folder.Path(), &error)) << error;

    // Rows that share a path collapse into one entry of the set. Comparing whole sets catches a
    // sound file too many as well as a missing one.
    std::set<std::filesystem::path> expected;
    for (const Rows::Row& row : Rows::gaRows) {
        const std::u16string path = row.mpPath;
        expected.insert(DataBuilder::SoundResourceFile(folder.Path(), path));
        // Speech needs a second, French file. substr(11) drops as many characters as "Audio/VO 2/"
        // has, so the rest of the row's path follows "FR/". A speech path shorter than that would
        // throw.
        if (IsSpeech(row))
            expected.insert(
                DataBuilder::SoundResourceFile(folder.Path(), u"Audio/VO 2/FR/" + path.substr(11)));
    }
    std::set<std::filesystem::path> found;
    // is_regular_file follows a link to its target, so a linked French sound counts as a file
    // while a dangling link does not.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file() && entry.path().extension() == ".SPS")
            found.insert(entry.path());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "AUDIO" / "VO 2" / "FR" / "PROMPTS" /
                                        "PROMPT_RADUV_110307_2.SPS"));
    EXPECT_TRUE(
        std::filesystem::exists(folder.Path() / "AUDIO" / "MUSIC" / "AFTERMATH" / "ZUDAV OVER SFX_01.SPS"))
        << "the music folder's sound is streamed from the data root's music folder";
    EXPECT_TRUE(std::filesystem::exists(DataBuilder::AudioMixPath(folder.Path())));

    // A second build over the first replaces its files, French links included.
    ASSERT_TRUE(DataBuilder::WriteDefaultSoundTable(folder.Path(), &error)) << error;
}

TEST(DefaultSoundTable, SoundsAreShortAndLoopWhereTheirRowsLoop)
{
    for (int id = 0; id < Rows::KI_NUM_ROWS; ++id) {
        const Rows::Row& row = Rows::gaRows[id];
        const DataBuilder::TableSound sound = DataBuilder::MakeTableSound(id);
        SCOPED_TRACE(id);
        // This must stop the test on failure, since the lines below read channels[0].
        ASSERT_EQ(sound.channels.size(), 1u);
        // The cast keeps the fraction: 5512 samples at 11025 Hz last about 0.5 seconds, where
        // whole-number division would give 0.
        const double seconds = static_cast<double>(sound.channels[0].size()) / sound.recipe.sampleRate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LE(seconds, 2.6);
        float peak = 0.0f;
        for (float s : sound.channels[0])
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, 1.0f);
        if (IsSpeech(row)) {
            EXPECT_EQ(sound.recipe.sampleRate, 11025u);
        }
        // Engines, skids, ambiences and the features' loops repeat for as long as they play.
        const bool loops =
            row.meMixerType == Rows::E_MIXER_SKID || row.meMixerType == Rows::E_MIXER_AMBIENCE ||
            row.meMixerType == Rows::E_MIXER_FEATURE_LOOP || row.meMixerType == Rows::E_MIXER_FEATURE_MUSIC ||
            (row.meMixerType == Rows::E_MIXER_ENGINE &&
             std::u16string(row.mpPath).find(u"Engine") != std::u16string::npos);
        // The check runs one way only: a row outside the list above may loop or not. An engine row
        // is held to it only if its path contains "Engine", spelt with that capital.
        if (loops) {
            EXPECT_EQ(sound.recipe.loopStart, 0);
        }
    }
}

} // namespace
