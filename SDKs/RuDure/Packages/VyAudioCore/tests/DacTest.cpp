// The output device: the game's start, sample-rate choices, mix scheduling from the ring fill,
// render hand-over limits, silence ramps, clipping and NaN, and a 1 kHz tone through the
// game-shaped chain to the render callback.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "OutputFixture.h"
#include "Platform/TimeBase.h"
#include "TestSupport/TempDir.h"
#include "output/SampleFormat.h"

namespace {

using namespace AudioTest;

TEST(DacRates, ARequestTakesTheFirstPossibleRateAtLeastAsHighElseTheHighest)
{
    const struct {
        float requested, chosen;
    } rows[] = {{22050, 22050}, {30000, 32000}, {96000, 48000}, {8000, 11025}, {44101, 48000}, {NAN, 48000}};
    for (const auto& row : rows)
        EXPECT_EQ(Dac::ChooseSampleRate(Dac::sPossibleSampleRates, 5, row.requested), row.chosen)
            << row.requested;
}

TEST(SampleFormat, FloatsTruncateSaturateAndNaNBecomesZero)
{
    const struct {
        float in;
        int16_t out;
    } rows[] = {{0.0f, 0},     {1.0f, 32767},  {-1.0f, -32767},   {1.5f, 32767},       {-1.5f, -32768},
                {0.5f, 16383}, {-0.00001f, 0}, {INFINITY, 32767}, {-INFINITY, -32768}, {NAN, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(FloatToSample16(row.in), row.out) << row.in;
}

class DacTest : public OutputFixture { };

TEST_F(DacTest, CreationSetsTheRingAndLimitsFromTheHardwareRate)
{
    EXPECT_EQ(mpSystem->mpDac, static_cast<OutputDevice*>(mpDac));
    EXPECT_EQ(mpDac->mMaxOutFrames, 1032u);
    EXPECT_EQ(mpDac->mRingFrames, 4352u); // system-jobs mode
    EXPECT_NEAR(mpDac->mMaxAhead * 44100.0f, 3298.0f, 0.5f);
    EXPECT_NEAR(mpDac->mMinAhead * 44100.0f, 1093.0f, 0.5f);
    EXPECT_EQ(mpDac->GetAttributeFloat(Dac::ATTRIBUTE_GETSAMPLERATE), 44100.0f);
    EXPECT_EQ(mpDac->mAttributes[Dac::ATTRIBUTE_GETMODE].mInt, Dac::MODE_STEREO);
    EXPECT_EQ(mpDac->GetProcessingMode(), PROCESSINGMODE_STOPPED);

    // A second output device in the same system is refused.
    EXPECT_EQ(mEngine.CreateVoice(254, {{nullptr, mEngine.Type("Dac0"), 2}}), nullptr);
}

TEST_F(DacTest, TheGamesStartAsksForSevenMixesWithAnEmptyRing)
{
    StartOutput(22050.0f);
    EXPECT_EQ(mpDac->GetProcessingMode(), PROCESSINGMODE_REALTIME);
    EXPECT_EQ(mpSystem->mSampleRate, 22050.0f);
    EXPECT_EQ(mpDac->mStep, 32768u); // 22050 into 44100
    mpSystem->Lock();
    EXPECT_EQ(mpSystem->GetFramesToMix(), 7u); // ceil(3298 x 0.5 / 256)
    mpSystem->Unlock();
    Update();
    EXPECT_GT(mpDac->mRingFill.load(), 3298 - 8);
    mpSystem->Lock();
    EXPECT_EQ(mpSystem->GetFramesToMix(), 0u);
    EXPECT_NEAR(mpDac->GetAttributeFloat(Dac::ATTRIBUTE_GETLATENCY), mpDac->mRingFill.load() / 44100.0f,
                1e-6f);
    mpSystem->Unlock();
}

TEST_F(DacTest, TheRenderCallbackHandsOverAtMostTheFillAndAtMostItsMirror)
{
    StartOutput(44100.0f);
    Update();
    const int32_t fill = mpDac->mRingFill.load();
    ASSERT_GT(fill, 2048);
    std::vector<int16_t> out;
    EXPECT_EQ(Pull(out, 4096), Dac::K_MIRROR_FRAMES); // one call never passes the mirror zone
    const uint32_t rest = uint32_t(fill) - Dac::K_MIRROR_FRAMES;
    uint32_t drained = 0;
    while (rest - drained > 1000)
        drained += Pull(out, 1000);
    const uint32_t left = rest - drained;
    EXPECT_EQ(Pull(out, 1000), left); // a request above the fill yields the fill
    EXPECT_EQ(Pull(out, 1000), 0u); // underrun: nothing, no error
    EXPECT_EQ(mpDac->mpOutput->GetFramesShort(), 1000u + (1000u - left) + (4096u - 1024u));
}

TEST_F(DacTest, AThousandHertzSineThroughTheGameChainReachesTheCallbackAsAThousandHertzTone)
{
    StartOutput(22050.0f);
    Voice* voice = GameVoice("Sin0");
    ASSERT_NE(voice, nullptr);
    PlaySine(voice, 1000.0f);
    std::vector<int16_t> all;
    for (int update = 0; update < 12; ++update) {
        Update();
        const std::vector<int16_t> pulled = Drain();
        all.insert(all.end(), pulled.begin(), pulled.end());
    }
    ASSERT_GT(all.size() / 2, 10000u);
    // Skip the first mixes (the source starts), then fit 100 periods at 44100 Hz.
    for (unsigned channel = 0; channel < 2; ++channel) {
        const ToneFit fit = FitTone(all, channel, 2000, 4410, 1000.0, 44100.0);
        // Pan rows at angle 0: each output is 0.664 + 0.243 of the sine.
        EXPECT_NEAR(fit.mAmplitude / 32767.0, 0.907, 0.01) << channel;
        // Linear interpolation by 2 leaves its images and a little droop; measured 0.5 % of the
        // amplitude here.
        EXPECT_LT(fit.mResidualRms / fit.mAmplitude, 0.02) << channel;
        // Off the tone (1.3 kHz) there is next to nothing.
        EXPECT_LT(FitTone(all, channel, 2000, 4410, 1300.0, 44100.0).mAmplitude / fit.mAmplitude, 0.01);
    }
}

TEST_F(DacTest, SteadyMixesThroughTheWholeChainAllocateNothing)
{
    StartOutput(22050.0f, Dac::RESAMPLEMETHOD_CUBIC_INTERPOLATION, Dac::RESAMPLEFILTER_IIR2);
    Voice* voice = GameVoice("Sin0");
    ASSERT_NE(voice, nullptr);
    PlaySine(voice, 1000.0f);
    for (int update = 0; update < 4; ++update) {
        Update();
        Drain();
    }
    const int before = mEngine.mMemory.miAllocations.load() + mEngine.mSchedulerMemory.miAllocations.load();
    for (int update = 0; update < 20; ++update) {
        Update();
        Drain();
    }
    EXPECT_EQ(mEngine.mMemory.miAllocations.load() + mEngine.mSchedulerMemory.miAllocations.load(), before);
}

// Offline: only the offline mix event advances the mix, nothing reaches the ring, and a capture
// earlier in the chain sees every frame.
TEST_F(DacTest, OfflineFramesReachCapturePlugInsButNotTheOutput)
{
    struct Captured {
        static void Record(const void*, uint32_t bytes, void* user)
        {
            static_cast<std::vector<uint32_t>*>(user)->push_back(bytes);
        }
    };
    std::vector<uint32_t> blocks;
    Voice* voice =
        mEngine.CreateVoice(0, {{nullptr, mEngine.Type("Sin0"), 2}, {nullptr, mEngine.Type("Scp0"), 2}});
    ASSERT_NE(voice, nullptr);
    PlaySine(voice, 1000.0f);
    mpSystem->Lock();
    Param start[1] = {Param::Int(Dac::STARTMODE_OFFLINE)};
    mpDac->Event1(Dac::EVENT_START2, start);
    Param capture[5] = {Param::Float(44100.0f), Param::Int(2), Param::Int(0),
                        Param::Pointer(reinterpret_cast<void*>(&Captured::Record)), Param::Pointer(&blocks)};
    voice->GetPlugIn(1)->Event1(0, capture);
    mpSystem->Unlock();
    Update(); // stopped: the commands run and the Dac goes offline
    EXPECT_EQ(mpDac->GetProcessingMode(), PROCESSINGMODE_OFFLINE);
    const double before = mpSystem->mMixTime;
    for (int frame = 0; frame < 5; ++frame)
        mpDac->Event1(Dac::EVENT_OFFLINEMIXFRAME, nullptr);
    EXPECT_NEAR(mpSystem->mMixTime - before, 5 * 256 / 44100.0, 1e-6);
    EXPECT_EQ(blocks.size(), 6u); // one per frame from the start's own frame on
    for (uint32_t bytes : blocks)
        EXPECT_EQ(bytes, 1024u);
    EXPECT_EQ(mpDac->mRingFill.load(), 0);
    Update(); // schedules nothing offline
    EXPECT_EQ(mpDac->mRingFill.load(), 0);
}

TEST_F(DacTest, MutingTheMasterFadesOutOver64FramesAndUnmutingFadesIn)
{
    StartOutput(44100.0f);
    Param value[1] = {Param::Float(1.0f)};
    ASSERT_NE(ShortVoice("TDC0", value), nullptr);
    MixOne();
    MixOne();
    EXPECT_EQ(Staged(0, 0), 32767);
    mpMaster->Mute();
    MixOne();
    for (unsigned i = 0; i < 256; ++i)
        ASSERT_EQ(Staged(1, i), i < 64 ? FloatToSample16(1.0f - float(i) / 64.0f) : 0) << i;
    MixOne();
    for (unsigned i = 0; i < 256; ++i)
        ASSERT_EQ(Staged(0, i), 0) << i;
    mpMaster->mMute = 0;
    MixOne();
    for (unsigned i = 0; i < 256; ++i)
        ASSERT_EQ(Staged(0, i), i < 64 ? FloatToSample16(float(i) / 64.0f) : 32767) << i;
}

TEST_F(DacTest, ClippingIsOnByDefaultAndNaNNeverReachesTheOutput)
{
    StartOutput(44100.0f);
    const struct {
        float value;
        bool clipping;
        int16_t expected;
    } rows[] = {{NAN, true, 0},         {NAN, false, 0},          {1.5f, true, 32767},
                {-1.5f, false, -32768}, {INFINITY, false, 32767}, {-INFINITY, true, -32767}};
    for (const auto& row : rows) {
        Param value[1] = {Param::Float(row.value)};
        Voice* voice = ShortVoice("TDC0", value);
        ASSERT_NE(voice, nullptr);
        SetAttribute(mpDac, Dac::ATTRIBUTE_SETENABLECLIPPING, row.clipping ? 1.0f : 0.0f);
        MixOne();
        MixOne();
        EXPECT_EQ(Staged(0, 100), row.expected) << row.value << " clipping " << row.clipping;
        mpSystem->Lock();
        EXPECT_TRUE(voice->Release());
        mpSystem->Unlock();
        MixOne();
    }
}

TEST_F(DacTest, ModesAreEnumeratedAndOnlyMonoOrStereoAreSet)
{
    Param params[3];
    params[0] = Param::Int(Dac::MODE_PROLOGIC2);
    mpDac->Event1(Dac::EVENT_ENUMERATEMODE, params);
    EXPECT_STREQ(params[2].mpString, "Dolby Pro Logic II");
    EXPECT_EQ(params[1].mBool, 0);
    params[0] = Param::Int(Dac::MODE_STEREO);
    mpDac->Event1(Dac::EVENT_ENUMERATEMODE, params);
    EXPECT_EQ(params[1].mBool, 1);

    std::fill(std::begin(mpDac->mHistory), std::end(mpDac->mHistory), 1.0f);
    mpSystem->Lock();
    Param mode[1] = {Param::Int(Dac::MODE_QUAD)};
    mpDac->Event1(Dac::EVENT_SETMODE, mode);
    mpSystem->Unlock();
    Update(); // stopped: the pre-mix job runs the commands
    EXPECT_EQ(mpDac->mAttributes[Dac::ATTRIBUTE_GETMODE].mInt, Dac::MODE_STEREO);
    EXPECT_EQ(mpDac->mChannels, 2);
    EXPECT_EQ(mpDac->mHistory[0], 0.0f); // the history is cleared all the same
}

// Choosing an output moves a running output there (it restarts and goes on mixing) and a stopped
// one at its next start; values other than speakers and HDMI change nothing.
TEST_F(DacTest, SettingTheOutputPlaysThere)
{
    using Destination = Platform::AudioOutput::Destination;
    const auto setOutput = [this](int output) {
        mpSystem->Lock();
        Param params[1] = {Param::Int(output)};
        mpDac->Event1(Dac::EVENT_SETOUTPUT, params);
        mpSystem->Unlock();
        Update();
    };
    StartOutput(44100.0f);
    ASSERT_NE(mpDac->mpOutput, nullptr);
    EXPECT_EQ(mpDac->mpOutput->GetDestination(), Destination::Speakers);
    const struct {
        int value;
        int attribute;
        Destination destination;
    } steps[] = {
        {Dac::OUTPUT_HDMI, Dac::OUTPUT_HDMI, Destination::Hdmi},
        {5, Dac::OUTPUT_HDMI, Destination::Hdmi},
        {-1, Dac::OUTPUT_HDMI, Destination::Hdmi},
        {Dac::OUTPUT_SPEAKERS, Dac::OUTPUT_SPEAKERS, Destination::Speakers},
    };
    for (const auto& step : steps) {
        setOutput(step.value);
        EXPECT_EQ(mpDac->mAttributes[Dac::ATTRIBUTE_GETOUTPUT].mInt, step.attribute) << step.value;
        ASSERT_NE(mpDac->mpOutput, nullptr) << step.value;
        EXPECT_EQ(mpDac->mpOutput->GetDestination(), step.destination) << step.value;
        EXPECT_TRUE(mpDac->mpOutput->IsRunning()) << step.value;
        EXPECT_EQ(mpDac->GetProcessingMode(), PROCESSINGMODE_REALTIME) << step.value;
        MixOne();
        std::vector<int16_t> frames;
        EXPECT_EQ(Pull(frames, 256), 256u) << "the output goes on after " << step.value;
    }

    mpSystem->Lock();
    mpDac->Event1(Dac::EVENT_STOP, nullptr);
    mpSystem->Unlock();
    Update();
    EXPECT_EQ(mpDac->mpOutput, nullptr);
    setOutput(Dac::OUTPUT_HDMI);
    EXPECT_EQ(mpDac->mAttributes[Dac::ATTRIBUTE_GETOUTPUT].mInt, Dac::OUTPUT_HDMI);
    EXPECT_EQ(mpDac->mpOutput, nullptr) << "a stopped output stays stopped";
    StartOutput(44100.0f);
    ASSERT_NE(mpDac->mpOutput, nullptr);
    EXPECT_EQ(mpDac->mpOutput->GetDestination(), Destination::Hdmi);
}

TEST_F(DacTest, ConvertingRatesAddsTheResamplersHistoryToTheMastersDecay)
{
    const float before = mpMaster->mDecayFrames;
    StartOutput(22050.0f, Dac::RESAMPLEMETHOD_CUBIC_INTERPOLATION, Dac::RESAMPLEFILTER_IIR2);
    EXPECT_EQ(mpMaster->mDecayFrames - before, 8.0f + 450.0f);
    EXPECT_TRUE(mpDac->mbFilterAfter); // upsampling: the filter runs at the hardware rate
    EXPECT_EQ(mpDac->mHistoryCount, 1); // cubic keeps a sample before the read position
    mpSystem->Lock();
    Param rate[3] = {Param::Float(44100.0f), Param::Int(0), Param::Int(0)};
    mpDac->Event1(Dac::EVENT_SETSAMPLERATE, rate);
    mpSystem->Unlock();
    Update();
    EXPECT_EQ(mpMaster->mDecayFrames, before);
    EXPECT_FALSE(mpDac->mbResampling);
}

// The watchdog thread and the paced platform thread together: the mix keeps the ring topped up
// at the device's pace and the WAV file holds a 1 kHz tone.
class DacThreadTest : public OutputFixture {
protected:
    void SetUp() override { }

    // The interleaved samples of the WAV file the paced output wrote (after its 44-byte header);
    // empty when there is no RIFF file.
    static std::vector<int16_t> ReadWavSamples(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF")
            return {};
        std::vector<int16_t> samples((bytes.size() - 44) / 2);
        std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
        return samples;
    }

    // The test's own folder for its WAV file: a fixed name in the shared temporary folder would
    // be truncated and removed by the same test of another build running at the same time.
    TestSupport::TempDir mFolder{"dac-wav"};
};

TEST_F(DacThreadTest, TheWatchdogKeepsThePacedOutputFedAndTheWavHoldsTheTone)
{
    const std::string path = mFolder / "watchdog.wav";
    StartEngine(44100.0, true, Platform::AudioOutput::Backend::PacedThread, path);
    StartOutput(22050.0f);
    Voice* voice = GameVoice("Sin0");
    ASSERT_NE(voice, nullptr);
    PlaySine(voice, 1000.0f);
    // Game frames until 0.4 s of output has been delivered at the device's pace (a loaded machine
    // may take longer than 12 frames of 33 ms).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 0; frame < 12 || (mpDac->mpOutput->GetFramesDelivered() < 17640u &&
                                       std::chrono::steady_clock::now() < deadline);
         ++frame) {
        Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    const uint64_t delivered = mpDac->mpOutput->GetFramesDelivered();
    mEngine.Stop(); // releases the Dac: the WAV file is finished
    EXPECT_GT(delivered, 8000u);

    const std::vector<int16_t> samples = ReadWavSamples(path);
    ASSERT_GE(samples.size(), delivered * 2);
    // Ten cycles a window; a loaded machine may leave gaps, so at least 0.1 s must hold the tone.
    const std::vector<ToneFit> windows = CleanToneWindows(samples, 0, 441, 1000.0, 44100.0);
    ASSERT_GE(windows.size(), 10u);
    for (const ToneFit& fit : windows)
        EXPECT_NEAR(fit.mAmplitude / 32767.0, 0.907, 0.01);
}

// On the stepped clock the output's time is the clock's: however long a frame takes on the wall
// clock, the watchdog must not take the pause between the output's pulls for a device that has
// stopped and drop frames from the ring, so the WAV holds one unbroken tone.
TEST_F(DacThreadTest, OnTheSteppedClockSlowFramesDropNothingFromTheTone)
{
    Platform::TimeBase::SetOverride(1000000);
    const std::string path = mFolder / "stepped.wav";
    StartEngine(44100.0, true, Platform::AudioOutput::Backend::PacedThread, path);
    StartOutput(22050.0f);
    Voice* voice = GameVoice("Sin0");
    ASSERT_NE(voice, nullptr);
    PlaySine(voice, 1000.0f);
    // Frames of a sixtieth of a second on the clock, each taking 60 ms of wall time: longer than
    // the 1536 frames after which a device that has stopped pulling is written off.
    constexpr int kFrames = 24;
    for (int frame = 0; frame < kFrames; ++frame) {
        Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        Platform::TimeBase::AdvanceOverride(Platform::TimeBase::K_TICKS_PER_SECOND / 60);
        Platform::AudioOutput::KeepPaceWithClock();
    }
    mEngine.Stop();
    Platform::TimeBase::ClearOverride();

    const std::vector<int16_t> samples = ReadWavSamples(path);
    constexpr uint64_t kTicks = kFrames * (Platform::TimeBase::K_TICKS_PER_SECOND / 60);
    ASSERT_EQ(samples.size() / 2, kTicks * 44100u / Platform::TimeBase::K_TICKS_PER_SECOND)
        << "the clock's time, to the frame";
    // From the tone's first clean window to the end, one sine fits the whole stretch: a dropped
    // stretch would break its phase, a gap of silence its level.
    const std::vector<ToneFit> windows = CleanToneWindows(samples, 0, 441, 1000.0, 44100.0);
    ASSERT_FALSE(windows.empty());
    size_t start = 0;
    while (FitTone(samples, 0, start, 441, 1000.0, 44100.0).mResidualRms >= 0.02 * 32767.0)
        start += 441;
    const ToneFit whole = FitTone(samples, 0, start, samples.size() / 2 - start, 1000.0, 44100.0);
    EXPECT_NEAR(whole.mAmplitude / 32767.0, 0.907, 0.01);
    EXPECT_LT(whole.mResidualRms, 0.02 * 32767.0);
}

// Without system-jobs mode the Dac's thread drives the mix itself: it runs the commands while
// stopped, then mixes whenever the ring has room.
TEST_F(DacThreadTest, TheDrivingThreadMixesWheneverTheRingHasRoom)
{
    const std::string path = mFolder / "driving.wav";
    StartEngine(44100.0, true, Platform::AudioOutput::Backend::PacedThread, path, false);
    EXPECT_EQ(mpDac->mRingFrames, 2048u);
    Voice* voice = GameVoice("Sin0");
    ASSERT_NE(voice, nullptr);
    PlaySine(voice, 1000.0f);
    mpSystem->Lock();
    Param start[1] = {Param::Int(Dac::STARTMODE_REALTIME)};
    mpDac->Event1(Dac::EVENT_START2, start);
    Param rate[3] = {Param::Float(22050.0f), Param::Int(0), Param::Int(0)};
    mpDac->Event1(Dac::EVENT_SETSAMPLERATE, rate);
    mpSystem->Unlock();
    // 0.4 s of output at the device's pace; a loaded machine may take longer to deliver it.
    uint64_t delivered = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (delivered < 17640u && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mpSystem->Lock();
        delivered = mpDac->mpOutput ? mpDac->mpOutput->GetFramesDelivered() : 0;
        mpSystem->Unlock();
    }
    mEngine.Stop();
    EXPECT_GT(delivered, 8000u);

    const std::vector<int16_t> samples = ReadWavSamples(path);
    ASSERT_GE(samples.size(), 8000u * 2);
    // Ten cycles a window; a loaded machine may leave gaps, so at least 0.1 s must hold the tone.
    const std::vector<ToneFit> windows = CleanToneWindows(samples, 1, 441, 1000.0, 44100.0);
    ASSERT_GE(windows.size(), 10u);
    for (const ToneFit& fit : windows)
        EXPECT_NEAR(fit.mAmplitude / 32767.0, 0.907, 0.01);
}

} // namespace
