// The platform audio output: the pull interleaves what the callback hands over and counts the
// shortfall; the paced thread writes a WAV of what was delivered; the device back end pulls
// through SDL (its dummy driver here, so no sound device is needed).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/AudioOutput.h"
#include "Platform/TimeBase.h"
#include "TestSupport/TempDir.h"

namespace {

using Platform::AudioOutput;

// Hands over at most `mLimit` frames per call of a running count, channel c offset by 1000 x c.
struct CountingSource {
    static int Render(void* context, uint32_t frames, Platform::AudioRenderBufferList* list)
    {
        CountingSource* source = static_cast<CountingSource*>(context);
        const uint32_t n = std::min(frames, source->mLimit);
        for (uint32_t c = 0; c < list->mNumBuffers; ++c) {
            source->maData[c].resize(n);
            for (uint32_t f = 0; f < n; ++f)
                source->maData[c][f] = int16_t(source->mNext + f + 1000 * c);
            list->maBuffers[c] = {1, n * 2, source->maData[c].data()};
        }
        source->mNext += n;
        {
            std::lock_guard<std::mutex> lock(source->mMutex);
            source->miCalls.fetch_add(1);
        }
        source->mCalled.notify_all();
        return 0;
    }
    // Waits until the output has pulled `calls` times in all. The limit only keeps a broken
    // output from hanging the test; a loaded machine merely takes longer to get there.
    bool WaitForCalls(int calls)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mCalled.wait_for(lock, std::chrono::seconds(60), [&] { return miCalls.load() >= calls; });
    }
    uint32_t mLimit = 1 << 30;
    uint32_t mNext = 0;
    std::vector<int16_t> maData[2];
    std::atomic<int> miCalls{0};
    std::mutex mMutex;
    std::condition_variable mCalled;
};

class AudioOutputTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        AudioOutput::SetSettings(AudioOutput::Settings());
        Platform::TimeBase::ClearOverride();
    }
    void Use(AudioOutput::Backend backend, const std::string& wav = {}, uint32_t bufferFrames = 1024)
    {
        AudioOutput::Settings settings;
        settings.meBackend = backend;
        settings.mWavPath = wav;
        settings.mBufferFrames = bufferFrames;
        AudioOutput::SetSettings(settings);
    }
    // A paced output writing to path, started on a stepped clock; null when it cannot start.
    std::unique_ptr<AudioOutput> StartOnSteppedClock(const std::string& path, uint32_t bufferFrames,
                                                     CountingSource* source)
    {
        Use(AudioOutput::Backend::PacedThread, path, bufferFrames);
        Platform::TimeBase::SetOverride(5000000);
        std::unique_ptr<AudioOutput> output(AudioOutput::Create(2, 44100.0, &CountingSource::Render, source));
        if (output != nullptr && !output->Start())
            output.reset();
        return output;
    }
};

TEST_F(AudioOutputTest, APullInterleavesWhatWasHandedOverAndZeroesTheShortfall)
{
    Use(AudioOutput::Backend::Manual);
    CountingSource source;
    source.mLimit = 3;
    std::unique_ptr<AudioOutput> output(AudioOutput::Create(2, 44100.0, &CountingSource::Render, &source));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetBackend(), AudioOutput::Backend::Manual);
    std::vector<int16_t> out(10, -1);
    EXPECT_EQ(output->Pull(out.data(), 5), 3u);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 1000, 1, 1001, 2, 1002, 0, 0, 0, 0}));
    EXPECT_EQ(output->GetFramesDelivered(), 3u);
    EXPECT_EQ(output->GetFramesShort(), 2u);

    double rate = 0;
    EXPECT_TRUE(AudioOutput::GetHardwareSampleRate(&rate));
    EXPECT_EQ(rate, 44100.0);
    EXPECT_EQ(AudioOutput::Create(0, 44100.0, &CountingSource::Render, &source), nullptr);
    EXPECT_EQ(AudioOutput::Create(2, 0.0, &CountingSource::Render, &source), nullptr);
}

TEST_F(AudioOutputTest, ThePacedThreadPullsAtTheDevicesPaceAndWritesAWav)
{
    TestSupport::TempDir folder("paced-wav");
    const std::string path = folder / "paced.wav";
    Use(AudioOutput::Backend::PacedThread, path, 441);
    CountingSource source;
    std::unique_ptr<AudioOutput> output(AudioOutput::Create(2, 44100.0, &CountingSource::Render, &source));
    ASSERT_NE(output, nullptr);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(output->Start());
    ASSERT_TRUE(source.WaitForCalls(20));
    output->Stop();
    const auto took = std::chrono::steady_clock::now() - started;
    // A buffer of 10 ms a pull: the pace, not the speed of the machine, decides, so 20 pulls or
    // more never come sooner than the device would take them (a buffer ahead at the start).
    const int calls = source.miCalls.load();
    EXPECT_GE(calls, 20);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), (calls - 2) * 10);
    output.reset();

    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + size_t(calls) * 441u * 4u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    const auto le32 = [&bytes](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(le32(24), 44100u);
    EXPECT_EQ(le32(40), uint32_t(bytes.size() - 44));
    EXPECT_EQ(int16_t(uint16_t(uint8_t(bytes[46]) | uint8_t(bytes[47]) << 8)), 1000); // frame 0, right
}

// A WAV file that cannot take the mix (a full disk) is given up with its reason, and the output
// goes on pulling the mix without it.
TEST_F(AudioOutputTest, AWavThatCannotBeWrittenIsReportedAndTheOutputGoesOn)
{
    Use(AudioOutput::Backend::PacedThread, "/dev/full", 441);
    CountingSource source;
    std::unique_ptr<AudioOutput> output(AudioOutput::Create(2, 44100.0, &CountingSource::Render, &source));
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(output->Start());
    EXPECT_TRUE(source.WaitForCalls(3));
    output->Stop();
    EXPECT_EQ(AudioOutput::GetWavFailure(), "cannot write '/dev/full': No space left on device");
}

// The game's output stops and starts with the application: the file of one run holds everything
// it played, in order, and only an output of another format starts the file afresh.
TEST_F(AudioOutputTest, AnOutputStartedAgainOnItsPathContinuesTheWav)
{
    TestSupport::TempDir folder("wav");
    const std::string path = (folder.Path() / "mix.wav").string();
    Use(AudioOutput::Backend::PacedThread, path, 441);
    CountingSource source;
    const auto play = [&source](double rate) {
        std::unique_ptr<AudioOutput> output(AudioOutput::Create(2, rate, &CountingSource::Render, &source));
        ASSERT_NE(output, nullptr);
        ASSERT_TRUE(output->Start());
        // At least one pull each time, however loaded the machine.
        EXPECT_TRUE(source.WaitForCalls(source.miCalls.load() + 1));
        output->Stop();
    };
    const auto read = [&path]() {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto le32 = [](const std::vector<char>& bytes, size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    const auto left = [](const std::vector<char>& bytes, size_t frame) {
        return int16_t(uint16_t(uint8_t(bytes[44 + frame * 4]) | uint8_t(bytes[45 + frame * 4]) << 8));
    };

    play(44100.0);
    const uint32_t first = source.mNext;
    play(44100.0);
    std::vector<char> bytes = read();
    ASSERT_GT(first, 0u);
    ASSERT_GT(source.mNext, first);
    ASSERT_EQ(bytes.size(), 44u + size_t(source.mNext) * 4u);
    EXPECT_EQ(le32(bytes, 4), uint32_t(bytes.size() - 8));
    EXPECT_EQ(le32(bytes, 40), uint32_t(bytes.size() - 44));
    for (uint32_t frame = 0; frame < source.mNext; ++frame)
        ASSERT_EQ(left(bytes, frame), int16_t(frame)) << "frame " << frame;

    const uint32_t before = source.mNext;
    play(22050.0);
    bytes = read();
    EXPECT_EQ(le32(bytes, 24), 22050u);
    ASSERT_EQ(bytes.size(), 44u + size_t(source.mNext - before) * 4u) << "another format starts afresh";
    EXPECT_EQ(left(bytes, 0), int16_t(before));
}

// The frames of a WAV file written by an output: its left channel, one value a frame.
std::vector<int16_t> WavLeft(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left;
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4)
        left.push_back(int16_t(uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8)));
    return left;
}

// Moves the stepped clock on by refreshes of 1/60 s, each followed by the wait for the outputs,
// as the display link's pump does.
void StepClock(int refreshes)
{
    for (int i = 0; i < refreshes; ++i) {
        Platform::TimeBase::AdvanceOverride(16667);
        AudioOutput::KeepPaceWithClock();
    }
}

// On a stepped clock the paced output writes the clock's time, not the machine's: 120 refreshes
// (2.00004 s of clock) make 88201 frames, in order, however slowly or quickly they were stepped,
// and a source that hands over a few frames at a time is waited for. The time the output was
// stopped is not written.
TEST_F(AudioOutputTest, OnASteppedClockTheWavLastsTheClocksTime)
{
    TestSupport::TempDir folder("clock-wav");
    const std::string path = (folder.Path() / "mix.wav").string();
    CountingSource source;
    source.mLimit = 300;
    const std::unique_ptr<AudioOutput> output = StartOnSteppedClock(path, 1024, &source);
    ASSERT_NE(output, nullptr);
    StepClock(60);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // a slow frame adds nothing
    StepClock(60);
    output->Stop();
    StepClock(30); // stopped: not written
    ASSERT_TRUE(output->Start());
    StepClock(3);
    output->Stop();

    const std::vector<int16_t> left = WavLeft(path);
    const size_t first = size_t(120 * 16667) * 44100 / 1000000;
    const size_t second = size_t(3 * 16667) * 44100 / 1000000;
    ASSERT_EQ(left.size(), first + second);
    for (size_t frame = 0; frame < left.size(); ++frame)
        ASSERT_EQ(left[frame], int16_t(frame)) << "frame " << frame;
    EXPECT_EQ(output->GetFramesDelivered(), first + second);
    EXPECT_EQ(output->GetFramesShort(), 0u);
}

// A source that hands over nothing is waited for once; the clock's time is written as silence and
// the run goes on at its own speed.
TEST_F(AudioOutputTest, OnASteppedClockADrySourceIsWrittenAsSilenceWithoutHoldingTheClock)
{
    TestSupport::TempDir folder("dry-wav");
    const std::string path = (folder.Path() / "mix.wav").string();
    CountingSource source;
    source.mLimit = 0;
    const std::unique_ptr<AudioOutput> output = StartOnSteppedClock(path, 441, &source);
    ASSERT_NE(output, nullptr);
    StepClock(60);
    output->Stop();
    const std::vector<int16_t> left = WavLeft(path);
    ASSERT_EQ(left.size(), size_t(60 * 16667) * 44100 / 1000000);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int16_t value) { return value == 0; }));
    EXPECT_EQ(output->GetFramesShort(), left.size());
    // Asked about every millisecond through one patience of 0.25 s, then once a buffer (100): a
    // patience per buffer would ask some 25000 times.
    EXPECT_LT(source.miCalls.load(), 1000);
}

TEST(AudioOutputDevices, HdmiTakesTheFirstDeviceNamedSoAndTheSpeakersTheDefault)
{
    using Destination = AudioOutput::Destination;
    const struct {
        std::vector<std::string> names;
        Destination destination;
        int chosen;
    } cases[] = {
        {{"Built-in Audio Analog Stereo", "HDA Intel PCH HDMI 0", "hdmi 1"}, Destination::Hdmi, 1},
        {{"Built-in Audio Analog Stereo", "HDA Intel PCH HDMI 0"}, Destination::Speakers, -1},
        {{"Hdmi / DisplayPort 2 Output"}, Destination::Hdmi, 0},
        {{"Built-in Audio Analog Stereo"}, Destination::Hdmi, -1},
        {{}, Destination::Hdmi, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AudioOutput::ChooseDevice(c.names, c.destination), c.chosen)
            << c.names.size() << " names, destination " << int(c.destination);
}

TEST_F(AudioOutputTest, BackEndsWithoutDevicesTakeTheDestinationAsAsked)
{
    CountingSource source;
    for (const auto backend : {AudioOutput::Backend::Manual, AudioOutput::Backend::PacedThread})
        for (const auto destination : {AudioOutput::Destination::Speakers, AudioOutput::Destination::Hdmi}) {
            Use(backend);
            std::unique_ptr<AudioOutput> output(
                AudioOutput::Create(2, 44100.0, &CountingSource::Render, &source, destination));
            ASSERT_NE(output, nullptr);
            EXPECT_EQ(output->GetDestination(), destination);
        }
}

TEST_F(AudioOutputTest, TheDeviceBackEndPullsThroughSdl)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Use(AudioOutput::Backend::Device);
    CountingSource source;
    std::unique_ptr<AudioOutput> output(AudioOutput::Create(2, 44100.0, &CountingSource::Render, &source));
    ASSERT_NE(output, nullptr);
    if (output->GetBackend() != AudioOutput::Backend::Device)
        GTEST_SKIP() << "SDL opened no audio device, not even its dummy one";
    ASSERT_TRUE(output->Start());
    EXPECT_TRUE(source.WaitForCalls(1));
    output->Stop();
    const int calls = source.miCalls.load();
    EXPECT_GT(calls, 0);
    // Nothing is pulled once stopped: a pull that came late would show within this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(source.miCalls.load(), calls);
    ::unsetenv("SDL_AUDIODRIVER");
}

// Through SDL's ALSA driver, a machine without a sound card (this one, or any other) gets no
// screenful of the ALSA library's probe messages: at most the output's own line.
TEST_F(AudioOutputTest, TheDeviceBackEndThroughAlsaPrintsNoneOfAlsasMessages)
{
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    Use(AudioOutput::Backend::Device);
    CountingSource source;
    testing::internal::CaptureStderr();
    std::unique_ptr<AudioOutput> output(AudioOutput::Create(2, 44100.0, &CountingSource::Render, &source));
    const std::string printed = testing::internal::GetCapturedStderr();
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

// SDL's dummy driver names no HDMI device: an output asked for HDMI plays on the default device
// and says so.
TEST_F(AudioOutputTest, TheDeviceBackEndWithoutAnHdmiDevicePlaysOnTheDefault)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Use(AudioOutput::Backend::Device);
    CountingSource source;
    std::unique_ptr<AudioOutput> output(
        AudioOutput::Create(2, 44100.0, &CountingSource::Render, &source, AudioOutput::Destination::Hdmi));
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(output, nullptr);
    if (output->GetBackend() != AudioOutput::Backend::Device)
        GTEST_SKIP() << "SDL opened no audio device, not even its dummy one";
    EXPECT_EQ(output->GetDestination(), AudioOutput::Destination::Speakers);
}

} // namespace
