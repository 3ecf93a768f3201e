// The sound mix around the pause menu, read from the WAV a level's run writes: while the game is
// paused the output is digital silence, not an offset held by the frozen voices, and the sound
// ramps down into the pause and up out of it over the mixer's gain ramp instead of clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

// The 16-bit stereo frames of a WAV the program wrote (its "data" chunk follows the 16-byte
// "fmt " chunk).
struct Mix {
    std::vector<int16_t> left, right;
};

Mix ReadMix(const std::string& bytes)
{
    Mix mix;
    const size_t data = bytes.find("data");
    if (data == std::string::npos)
        return mix;
    for (size_t at = data + 8; at + 4 <= bytes.size(); at += 4) {
        const auto sample = [&bytes](size_t i) {
            return static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1])
                                                                             << 8);
        };
        mix.left.push_back(sample(at));
        mix.right.push_back(sample(at + 2));
    }
    return mix;
}

struct Stretch {
    size_t start = 0, length = 0;
};

// The longest stretch of frames that repeat one value in both channels (zero or not, as asked),
// after the first frame that is not silent.
Stretch LongestRun(const Mix& mix, bool zero)
{
    Stretch longest;
    size_t i = 0;
    while (i < mix.left.size() && mix.left[i] == 0 && mix.right[i] == 0)
        ++i;
    while (i < mix.left.size()) {
        size_t j = i + 1;
        while (j < mix.left.size() && mix.left[j] == mix.left[i] && mix.right[j] == mix.right[i])
            ++j;
        const bool silent = mix.left[i] == 0 && mix.right[i] == 0;
        if (silent == zero && j - i > longest.length)
            longest = {i, j - i};
        i = j;
    }
    return longest;
}

// How far the samples next to an edge of a silence exceed a linear ramp of kRampFrames frames
// from silence to the level of the sound beside it: at most about 1 for a ramp, far above for a
// step. `direction` is -1 for the frames before the edge, +1 after it.
double RampExcess(const std::vector<int16_t>& channel, size_t edge, int direction)
{
    // The mixer ramps a gain over 64 frames of its 22050 Hz mix: 128 frames of the 44100 Hz output.
    constexpr double kRampFrames = 128.0;
    constexpr size_t kLevelFrames = 1024;
    const auto at = [&](size_t k) { return direction < 0 ? edge - k : edge + k; };
    int level = 0;
    for (size_t k = 1; k <= kLevelFrames; ++k)
        level = std::max(level, std::abs(int(channel[at(k)])));
    double worst = 0.0;
    for (size_t k = 1; k < 200; ++k)
        worst = std::max(worst, std::abs(int(channel[at(k)])) / (double(k) / kRampFrames * level + 2.0));
    return worst;
}

TEST(PauseSound, ThePausedMixIsSilenceEnteredAndLeftOverARamp)
{
    TestSupport::TempDir home{"pause-sound"};
    std::string error;
    ASSERT_TRUE(TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) << error;
    // Continue from the level load and from the event card, the pause button while the level
    // plays, resume 300 frames later, then quit.
    const std::string script = home.WriteFile("script.txt", "360 began 300 280\n"
                                                            "361 ended 300 280\n"
                                                            "400 began 240 206\n"
                                                            "401 ended 240 206\n"
                                                            "560 began 465 37\n"
                                                            "561 ended 465 37\n"
                                                            "860 began 245 104\n"
                                                            "861 ended 245 104\n"
                                                            "960 quit\n");
    const std::string wav = (home.Path() / "mix.wav").string();
    const ProgramRun::Outcome run = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped", "--headless", "--level",
                        "classic1", "--touch-script", script, "--audio-wav", wav,
                        // Nothing is captured here, so no frame need be drawn: that saves most of
                        // the run's time in the sanitizer builds.
                        "--draw-captures-only"});
    ProgramRun::ExpectNoSanitizerReports(run);
    ASSERT_EQ(run.miExitCode, 0) << run.mErr;
    const Mix mix = ReadMix(TestSupport::ReadFile(wav));
    ASSERT_GT(mix.left.size(), 44100u) << "the output ran for the run";

    const Stretch held = LongestRun(mix, false);
    EXPECT_LT(held.length, 2205u) << "a value held for " << held.length << " frames from frame " << held.start
                                  << ": " << mix.left[held.start] << ", " << mix.right[held.start];

    // The pause: 300 frames of the paused game take far more than a tenth of a second to draw.
    const Stretch pause = LongestRun(mix, true);
    ASSERT_GT(pause.length, 4410u) << "the paused output is silence";
    ASSERT_GT(pause.start, 1024u);
    const size_t end = pause.start + pause.length;
    ASSERT_LT(end + 1024, mix.left.size()) << "the sound comes back after the pause";
    for (const std::vector<int16_t>* channel : {&mix.left, &mix.right}) {
        EXPECT_LT(RampExcess(*channel, pause.start, -1), 1.5) << "into the pause";
        EXPECT_LT(RampExcess(*channel, end - 1, +1), 1.5) << "out of the pause";
    }
}

} // namespace
