// The sound of a level played in this process keeps the pace of the game's frames, not the wall
// clock's: whether a sound is still playing decides some of the game's random draws (a voice-over
// holds back the clock's spoken seconds), so sound on the wall clock would make the play differ
// with the machine's speed and load. The mix is written to a WAV file, whose length after a
// number of frames must be exactly those frames' time, however fast the frames were played.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "Platform/AudioOutput.h"
#include "TestSupport/TempDir.h"

namespace {

using LevelPlay::Game;

// The sample frames of a 16-bit stereo WAV file's data, from its header; -1 when unreadable.
int64_t WavFrames(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.begin() + 36, bytes.begin() + 40) != "data")
        return -1;
    const uint32_t data = uint32_t(bytes[40]) | uint32_t(bytes[41]) << 8 | uint32_t(bytes[42]) << 16 |
                          uint32_t(bytes[43]) << 24;
    return int64_t(data / 4);
}

// Sets the process's audio output settings for the test and puts the previous ones back.
class ScopedAudioSettings {
public:
    explicit ScopedAudioSettings(const Platform::AudioOutput::Settings& settings)
        : mPrevious(Platform::AudioOutput::GetSettings())
    {
        Platform::AudioOutput::SetSettings(settings);
    }
    ~ScopedAudioSettings() { Platform::AudioOutput::SetSettings(mPrevious); }
    ScopedAudioSettings(const ScopedAudioSettings&) = delete;
    ScopedAudioSettings& operator=(const ScopedAudioSettings&) = delete;

private:
    Platform::AudioOutput::Settings mPrevious;
};

TEST(LevelSoundPace, TheMixOfAPlayedLevelLastsExactlyTheFramesTime)
{
    const TestSupport::TempDir folder("level-sound");
    const std::string wav = (folder.Path() / "mix.wav").string();
    Platform::AudioOutput::Settings settings = Platform::AudioOutput::GetSettings();
    settings.meBackend = Platform::AudioOutput::Backend::PacedThread;
    settings.mWavPath = wav;
    const ScopedAudioSettings scoped(settings);

    int frames = 0;
    {
        Game run(u"classic1");
        if (!run.IsReady())
            GTEST_SKIP() << "no GL context";
        ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
        // Played far faster than real time: a second and a half of play.
        for (int i = 0; i < 45; ++i)
            run.Frame();
        frames = run.getFrame();
    }
    // Each frame lasts 1/30 s of 44,100 frames a second; the output writes the frames due at
    // each frame's time, rounded down.
    const int64_t expected = int64_t(frames) * Game::K_FRAME_TICKS * 44100 / 10000000;
    EXPECT_NEAR(double(WavFrames(wav)), double(expected), 1470.0) << "after " << frames << " frames";
}

} // namespace
