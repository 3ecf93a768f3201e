// The delay plug-in in a voice [signal source -> Delay -> probe].

#include <gtest/gtest.h>

#include <cmath>

#include "DelayEffectsFixture.h"
#include "delays/Delay.h"
#include "players/SampleCapture.h"

namespace {

using namespace AudioTest;

class DelayTest : public DelayEffectsFixture {
protected:
    Voice* BuildDelay(float maxDelay, Planar signal, size_t blocks = 64, unsigned channels = 1)
    {
        return Build("Del0", channels, channels, {Param::Float(maxDelay)}, std::move(signal), blocks);
    }
    Delay* Plug() const { return Effect<Delay>(); }
};

TEST(DelaySamples, RoundHalfAwayFromZeroAndSaturate)
{
    const struct {
        float mSamples;
        int32_t mWant;
    } rows[] = {{2.5f, 3},         {2.49f, 2},         {-2.5f, -3},         {0.49f, 0},
                {22050.0f, 22050}, {1e12f, INT32_MAX}, {-1e12f, INT32_MIN}, {std::nanf(""), 0}};
    for (const auto& row : rows)
        EXPECT_EQ(Delay::SecondsToSamples(row.mSamples), row.mWant) << row.mSamples;
}

// An impulse comes back at k d with gain g^(k-1) for k >= 1; nothing is heard at 0 (no dry
// path) nor between the echoes.
TEST_F(DelayTest, ImpulseResponseIsTheEchoTrain)
{
    const int d = 1000;
    std::vector<float> impulse(1, 1.0f);
    ASSERT_NE(BuildDelay(1.0f, {impulse}), nullptr);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, float(d) / K_MIX_RATE);
    SetAttribute(Delay::ATTRIBUTE_SETFEEDBACK, 0.5f);
    Mix(24);
    const std::vector<float> out = Output(0);
    for (size_t n = 0; n < out.size(); ++n) {
        const float want = n % d == 0 && n > 0 ? std::pow(0.5f, float(n / d - 1)) : 0.0f;
        ASSERT_EQ(out[n], want) << n;
    }
    EXPECT_EQ(Plug()->mLatencyFrames, float(d));
    // 1000 + 5000 / log10(2): the echoes fall by 100 dB.
    EXPECT_NEAR(mpVoice->GetDecayTime(), 17609.6f, 0.5f);
}

TEST_F(DelayTest, HalfASecondAt44100IsTheInput22050SamplesLate)
{
    SetRate(44100.0f);
    const std::vector<float> noise = Noise(30000, 11);
    ASSERT_NE(BuildDelay(0.5f, {noise}, 210), nullptr);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 0.5f);
    Mix(200);
    const std::vector<float> out = Output(0);
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ(out[n], n >= 22050 && n - 22050 < noise.size() ? noise[n - 22050] : 0.0f) << n;
    EXPECT_EQ(mpVoice->GetDecayTime(), 22050.0f);
    EXPECT_EQ(Plug()->mLatencyFrames, 22050.0f);
}

TEST_F(DelayTest, DelayTimeZeroPassesTheInputThrough)
{
    const std::vector<float> noise = Noise(2000, 5);
    ASSERT_NE(BuildDelay(0.1f, {noise, noise}, 16, 2), nullptr);
    SetAttribute(Delay::ATTRIBUTE_SETFEEDBACK, 0.5f);
    Mix(8);
    ExpectReceived(*mpSink, 0, {noise, noise}, 0, -1, "pass-through");
    EXPECT_EQ(mpVoice->GetDecayTime(), 0.0f);
    EXPECT_EQ(Plug()->mState, Delay::STATE_IDLE);
}

TEST_F(DelayTest, FeedbackBeyondTheRangeActsAsPlusOrMinus099)
{
    const struct {
        float mAsked;
        float mUsed;
    } rows[] = {{1.5f, 0.99f}, {-2.0f, -0.99f}, {0.99f, 0.99f}, {-0.5f, -0.5f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mAsked);
        ASSERT_NE(BuildDelay(0.1f, {std::vector<float>(1, 1.0f)}), nullptr);
        SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 100.0f / K_MIX_RATE);
        SetAttribute(Delay::ATTRIBUTE_SETFEEDBACK, row.mAsked);
        Mix(2);
        EXPECT_EQ(Plug()->mFilter.mFeedback, row.mUsed);
        const std::vector<float> out = Output(0);
        EXPECT_EQ(out[100], 1.0f);
        EXPECT_EQ(out[200], row.mUsed);
        EXPECT_EQ(out[300], row.mUsed * row.mUsed);
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
}

// From 0.1 s to 0.2 s: the change fades in over the first 128 samples of the next block.
TEST_F(DelayTest, ChangeOfDelayCrossFadesWithinTheNextBlock)
{
    const std::vector<float> ramp = Ramp(40 * K_MIX_FRAMES);
    ASSERT_NE(BuildDelay(1.0f, {ramp}, 48), nullptr);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 0.1f);
    Mix(20);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 0.2f);
    Mix(4);
    const std::vector<float> out = Output(0);
    const size_t first = 20 * size_t(K_MIX_FRAMES);
    for (size_t i = 0; i < 4 * size_t(K_MIX_FRAMES); ++i) {
        const size_t n = first + i;
        const float r = i < 128 ? 0.9921875f - 0.0078125f * float(i) : 0.0f;
        const float want = (1.0f - r) * ramp[n - 4410] + r * ramp[n - 2205];
        ASSERT_EQ(out[n], want) << n;
    }
}

// A delay of 3 s with a 1 s maximum: the timer grows the ring at once, the old delay plays on
// without a gap until the history written since the growth covers 3 s, then the fade comes.
TEST_F(DelayTest, LongerDelayWaitsForTheGrownHistory)
{
    const size_t blocks = 300;
    const std::vector<float> ramp = Ramp(blocks * K_MIX_FRAMES);
    ASSERT_NE(BuildDelay(1.0f, {ramp}, blocks), nullptr);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 0.5f);
    Mix(100);
    ASSERT_EQ(Plug()->mLine.mStride, 22080);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 3.0f);
    Mix(1);
    EXPECT_EQ(Plug()->mState, Delay::STATE_WAITING_FOR_HISTORY);
    EXPECT_GE(Plug()->mLine.mCapacity, 66150);
    EXPECT_EQ(Plug()->mLine.mDelay, 11025);
    int waited = 1;
    while (Plug()->mState != Delay::STATE_RUNNING && waited < 200) {
        Mix(1);
        ++waited;
    }
    ASSERT_EQ(Plug()->mState, Delay::STATE_RUNNING);
    EXPECT_EQ(Plug()->mLine.mDelay, 66150);
    // The history held 22080 samples at the growth and gains a block per mix.
    EXPECT_EQ(waited, 1 + (66150 - 22080 + K_MIX_FRAMES - 1) / K_MIX_FRAMES);
    Mix(4);
    const std::vector<float> out = Output(0);
    const size_t fade = size_t(100 + waited - 1) * K_MIX_FRAMES;
    for (size_t n = 11025; n < fade; ++n)
        ASSERT_EQ(out[n], ramp[n - 11025]) << n;
    for (size_t i = 0; i < 4 * size_t(K_MIX_FRAMES); ++i) {
        const size_t n = fade + i;
        const float r = i < 128 ? 0.9921875f - 0.0078125f * float(i) : 0.0f;
        ASSERT_EQ(out[n], (1.0f - r) * ramp[n - 66150] + r * ramp[n - 11025]) << n;
    }
    EXPECT_EQ(mpVoice->GetDecayTime(), 66150.0f);
}

// A new system rate seen by the timer restarts the line at that rate: the same time in seconds,
// more samples, heard from silence.
TEST_F(DelayTest, NewSampleRateRestartsTheLine)
{
    const std::vector<float> ramp = Ramp(20 * K_MIX_FRAMES);
    ASSERT_NE(BuildDelay(0.2f, {ramp}, 20), nullptr);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 0.1f);
    Mix(10);
    EXPECT_EQ(Plug()->mLine.mDelay, 2205);
    SetRate(44100.0f);
    Mix(1);
    EXPECT_EQ(Plug()->mSampleRate, 44100.0f);
    EXPECT_EQ(Plug()->mLine.mDelay, 4410);
    EXPECT_GE(Plug()->mLine.mCapacity, 8820) << "the maximum delay at the new rate";
    ExpectSilent(*mpSink, 1, 10 * K_MIX_FRAMES, K_MIX_FRAMES, "restarted");
}

// While the ring cannot grow, a start that needs more than it holds waits (passing the block
// through) and starts once a growth succeeds.
TEST_F(DelayTest, StartWaitsWhileTheRingCannotGrow)
{
    const std::vector<float> ramp = Ramp(30 * K_MIX_FRAMES);
    ASSERT_NE(BuildDelay(0.0f, {ramp}, 64), nullptr);
    Mix(1); // the voice joins the mix
    mEngine.mMemory.Arm(1);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 0.5f);
    Mix(3);
    EXPECT_EQ(Plug()->mState, Delay::STATE_IDLE);
    EXPECT_EQ(Plug()->mLine.mCapacity, 256);
    mEngine.mMemory.Arm(0);
    Mix(60);
    EXPECT_EQ(Plug()->mState, Delay::STATE_RUNNING);
    const std::vector<float> out = Output(0);
    ExpectReceived(*mpSink, 0, {ramp}, 0, 4 * K_MIX_FRAMES, "passed through while waiting");
    const size_t start = 4 * K_MIX_FRAMES;
    for (size_t n = start; n < start + 11025; ++n)
        ASSERT_EQ(out[n], 0.0f) << n;
    EXPECT_EQ(out[start + 11025], ramp[start]);
}

// The capture plug-in after the delay hands on what the game would hear: a level of 0.5 held for
// eight blocks, 300 samples late, as 16-bit samples (the first capture holds the silence of the
// mix before anything was processed).
TEST_F(DelayTest, CapturePlugInRecordsTheDelayedSignal)
{
    std::vector<int16_t> captured;
    const auto record = [](const void* data, uint32_t bytes, void* user) {
        const uint8_t* at = static_cast<const uint8_t*>(data);
        for (uint32_t k = 0; k + 1 < bytes; k += 2)
            static_cast<std::vector<int16_t>*>(user)->push_back(int16_t(uint16_t(at[k] | at[k + 1] << 8)));
    };
    PlaySignal({std::vector<float>(8 * K_MIX_FRAMES, 0.5f)});
    mSourceParam = Param::Pointer(&mScript);
    Param maximum[1] = {Param::Float(0.1f)};
    mpVoice = mEngine.CreateVoice(0, {{&mSourceParam, &gSignalType.mDesc, 1},
                                      {maximum, mEngine.Type("Del0"), 1},
                                      {nullptr, mEngine.Type("Scp0"), 1}});
    ASSERT_NE(mpVoice, nullptr);
    SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 300.0f / K_MIX_RATE);
    mpSystem->Lock();
    Param start[5];
    PlugIn* capture = mpVoice->GetPlugIn(2);
    InitEventParams(mpSystem, capture->mpDesc, SampleCapture::EVENT_START, start);
    start[SampleCapture::STARTPARAM_SAMPLERATE] = Param::Float(K_MIX_RATE);
    start[SampleCapture::STARTPARAM_NUMCHANNELS] = Param::Int(1);
    start[SampleCapture::STARTPARAM_RECORDINGCALLBACK] = Param::Pointer(reinterpret_cast<void*>(+record));
    start[SampleCapture::STARTPARAM_USERDATA] = Param::Pointer(&captured);
    capture->Event1(SampleCapture::EVENT_START, start);
    mpSystem->Unlock();
    Mix(12);
    ASSERT_GE(captured.size(), size_t(11 * K_MIX_FRAMES));
    const size_t first = K_MIX_FRAMES + 300;
    for (size_t i = 0; i < captured.size(); ++i) {
        const int16_t want = i >= first && i < first + 8 * K_MIX_FRAMES ? int16_t(0.5f * 32767.0f) : 0;
        ASSERT_EQ(captured[i], want) << i;
    }
    ASSERT_TRUE(mpVoice->Release()); // no capture reaches `captured` once the test is over
    Mix(1);
}

// A second voice that comes and goes leaves the engine holding what the first left (its voice
// array and timer nodes grow once): the ring goes back with the voice.
TEST_F(DelayTest, ReleaseGivesBackEveryBlock)
{
    int live[2];
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(BuildDelay(2.0f, {Noise(1000, 1)}, 8, 2), nullptr);
        SetAttribute(Delay::ATTRIBUTE_SETDELAYTIME, 3.0f);
        Mix(2);
        EXPECT_GE(Plug()->mLine.mCapacity, 66150) << "grown";
        ASSERT_TRUE(mpVoice->Release());
        Mix(2);
        live[round] = mEngine.mMemory.miLive.load();
    }
    EXPECT_EQ(live[1], live[0]);
}

} // namespace
