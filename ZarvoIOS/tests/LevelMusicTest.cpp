// The timed mode's level music in the mix a headless run writes: the committed endless1 script,
// played once as it is and once with the user's own music playing (so no level music starts),
// gives a mix in which the first band's cue is heard where the clock starts. And the menus' music
// plays from the main menu through the event page whether the data set's folder is given as an
// absolute path or relative to the folder the run starts in (as the windowed ./run gives it). The
// first classic level's mix stays under full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

namespace fs = std::filesystem;
using ProgramRun::Outcome;

const fs::path K_SCRIPT = fs::path(ZARVO_SOURCE_DIR) / "ZarvoIOS" / "scripts" / "levels" / "endless1.txt";

// The mean power (of full scale) between two times of a 44.1 kHz 16-bit stereo WAV.
double Power(const std::string& wav, double from, double to)
{
    const size_t first = 44 + size_t(from * 44100.0) * 4;
    const size_t last = std::min(wav.size(), 44 + size_t(to * 44100.0) * 4);
    double sum = 0.0;
    size_t count = 0;
    for (size_t at = first; at + 1 < last; at += 2, ++count) {
        const double sample =
            double(int16_t(uint16_t(uint8_t(wav[at])) | uint16_t(uint8_t(wav[at + 1])) << 8));
        sum += sample * sample;
    }
    return count == 0 ? 0.0 : sum / double(count) / (32768.0 * 32768.0);
}

// A power in dB of full scale; -120 for none.
double Decibels(double power)
{
    return power <= 0.0 ? -120.0 : 10.0 * std::log10(power);
}

// The level's loudness (dB of full scale) between two times.
double Loudness(const std::string& wav, double from, double to)
{
    return Decibels(Power(wav, from, to));
}

// What the first WAV has over the second between two times, as a power in dB: sounds both play
// alike add the same power to each.
double LoudnessOver(const std::string& wav, const std::string& other, double from, double to)
{
    return Decibels(Power(wav, from, to) - Power(other, from, to));
}

TEST(LevelMusic, TheTimedModesFirstBandCueIsHeardWhenTheClockStarts)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "a whole level takes too long under the sanitizers";
    TestSupport::TempDir home{"level-music"};
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    // The same touches after the user's own music was switched on at the first frame.
    const std::string touches = TestSupport::ReadFile(K_SCRIPT);
    ASSERT_FALSE(touches.empty());
    const std::string userMusic = home.WriteFile("user-music.txt", "1 music-on\n" + touches);

    const auto play = [&home](const std::string& script, const std::string& name) {
        const fs::path wav = home.Path() / name;
        const Outcome outcome = ProgramRun::RunProgram(
            ZARVO_PROGRAM,
            {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--draw-captures-only",
             "--level", "endless1", "--touch-script", script, "--audio-wav", wav.string()});
        EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
        EXPECT_NE(outcome.mOut.find("level summary: frames 4284, level endless1"), std::string::npos)
            << outcome.mOut;
        return TestSupport::ReadFile(wav);
    };
    const std::string withMusic = play(K_SCRIPT.string(), "music.wav");
    const std::string withoutMusic = play(userMusic, "user-music.wav");

    // The clock starts at 14.97 s and the music cross-fades to the first band, whose sting is heard
    // from 16.17 s, the two mixes alike in the 1/30 s before; its loop follows. What the run with
    // the level music has over the other is the music. (The music played before the clock fades out
    // by 16.1 s, so the stretch just before the sting is no quiet reference.)
    const double heard = Loudness(withMusic, 16.3, 17.8);
    EXPECT_GT(heard, -35.0);
    const double music = LoudnessOver(withMusic, withoutMusic, 16.3, 17.8);
    EXPECT_GT(music, -30.0) << "the music adds " << music << " dB";
    // Before the sting no band cue is heard: both runs are alike.
    EXPECT_NEAR(Loudness(withMusic, 15.0, 15.25), Loudness(withoutMusic, 15.0, 15.25), 1.0);
}

// The first classic level as its committed script plays it, through the blasts that bring its
// buildings down over the music: the mix never reaches full scale, where the output would clip.
TEST(LevelMix, TheFirstClassicLevelNeverReachesFullScale)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "a whole level takes too long under the sanitizers";
    TestSupport::TempDir home{"level-mix"};
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    const fs::path script = fs::path(ZARVO_SOURCE_DIR) / "ZarvoIOS" / "scripts" / "levels" / "classic1.txt";
    const fs::path wavPath = home.Path() / "mix.wav";
    // The loudest stretch, the aftermath's chain of blasts, lies before frame 2500.
    const Outcome outcome = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless",
                        "--draw-captures-only", "--level", "classic1", "--touch-script", script.string(),
                        "--frames", "2500", "--audio-wav", wavPath.string()});
    ASSERT_EQ(outcome.miExitCode, 0) << outcome.mErr;
    const std::string wav = TestSupport::ReadFile(wavPath);
    ASSERT_GT(wav.size(), 44u + 44100u * 4u * 60u) << "over a minute of the level's sound";
    int atFullScale = 0;
    double firstAt = -1.0;
    for (size_t at = 44; at + 1 < wav.size(); at += 2) {
        const int sample = int16_t(uint16_t(uint8_t(wav[at])) | uint16_t(uint8_t(wav[at + 1])) << 8);
        if (sample >= 32767 || sample <= -32767) {
            if (atFullScale++ == 0)
                firstAt = double(at - 44) / (44100.0 * 4.0);
        }
    }
    EXPECT_EQ(atFullScale, 0) << "samples at full scale, the first at " << firstAt << " s";
}

TEST(MenuMusic, PlaysWithTheDataSetGivenByARelativePath)
{
    TestSupport::TempDir home{"menu-music"};
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    // PLAY once the main menu rests, then WINDRUSH's card: its event page is up at frame 680.
    const std::string script = home.WriteFile("script.txt", "400 began 267 120\n401 ended 267 120\n"
                                                            "540 began 240 160\n541 ended 240 160\n");
    const auto play = [&](const std::string& bundle, const std::string& name) {
        const fs::path wav = home.Path() / (name + ".wav");
        const fs::path missing = home.Path() / (name + "-missing.txt");
        ProgramRun::RunSettings settings;
        settings.mDirectory = home.Path().string();
        const Outcome outcome =
            ProgramRun::RunProgram(ZARVO_PROGRAM,
                                   {"--home", home.Path().string(), "--bundle", bundle, "--clock", "stepped",
                                    "--headless", "--draw-captures-only", "--frames", "681", "--touch-script",
                                    script, "--audio-wav", wav.string(), "--missing-files", missing.string()},
                                   settings);
        EXPECT_EQ(outcome.miExitCode, 0) << outcome.mErr;
        EXPECT_EQ(TestSupport::ReadFile(missing), "") << name << ": the data set has every file asked for";
        return TestSupport::ReadFile(wav);
    };
    const std::string relative = play("zarvo.app", "relative");
    const std::string absolute = play((home.Path() / "zarvo.app").string(), "absolute");
    // From the main menu at rest (frame 380, 12.7 s) to the event page (frame 680, 22.7 s) the music
    // is the menus' one sound but for the taps' clicks.
    const double heard = Loudness(relative, 12.7, 22.6);
    EXPECT_GT(heard, -40.0) << "the music plays with a relative data set path";
    EXPECT_NEAR(heard, Loudness(absolute, 12.7, 22.6), 0.5) << "as loud as with an absolute path";
}

} // namespace
