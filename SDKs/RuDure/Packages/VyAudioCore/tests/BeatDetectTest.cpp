// The beat detector in a voice: [source, tap, detector, tap] at 48 kHz.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectHarness.h"
#include "analysis/BeatDetect.h"
#include "VyAudioCore/core/System.h"

namespace {

using namespace Vy::Audio::Core;
using AudioTest::EffectChain;

// The click spacing, the length of a run and the expected constants below all assume that the
// chain mixes at this rate.
constexpr long K_BEAT_RATE = 48000;

// A click every 60/bpm seconds (a 10 ms decaying 2 kHz burst) over quiet noise, so that no
// stretch is digital silence.
float ClickTrack(double bpm, long frame)
{
    // The period is rounded to whole frames: 100 BPM gives 60 x 48000 / 100 = 28800 frames, or 0.6
    // s.
    const long period = long(std::lround(60.0 * double(K_BEAT_RATE) / bpm));
    const long into = frame % period;
    // The 32-bit product wraps on purpose, so the noise depends on the frame number alone and
    // repeats from run to run. The shift leaves 24 bits, which the division and the offset bring
    // into -0.5 to 0.5; after the factor 0.002 below, the noise stays within 0.001.
    const float noise = float((uint32_t(frame) * 2654435761u) >> 8) / float(1u << 24) - 0.5f;
    float click = 0.0f;
    // The burst covers the first 480 frames of each period, 20 cycles of 24 frames, and has
    // decayed to e^-4 (about 2 %) at its end, so cutting it off there makes no second click.
    if (into < K_BEAT_RATE / 100)
        click = 0.8f * std::exp(-float(into) / 120.0f) *
                std::sin(2.0f * float(M_PI) * 2000.0f * float(into) / K_BEAT_RATE);
    return click + 0.002f * noise;
}

class BeatDetectTest : public AudioTest::EffectFixture {
protected:
    // Each call makes a new chain, so one test can hold several detectors; maCtor is overwritten
    // by the next call.
    EffectChain& Detector(int frameSize = BeatDetect::BEATDETECTFRAMESIZE_512,
                          int causality = BeatDetect::CAUSALITY_CAUSAL, int maxBpm = 400)
    {
        maCtor[0] = Param::Int(frameSize);
        maCtor[1] = Param::Int(causality);
        maCtor[2] = Param::Int(maxBpm);
        EffectChain& chain = NewChain();
        EXPECT_TRUE(Build(chain, "Bea0", 1, maCtor));
        return chain;
    }
    // The cast is unchecked and holds because the chains here are built with the detector as their
    // effect.
    static BeatDetect* Of(EffectChain& chain) { return static_cast<BeatDetect*>(chain.Effect()); }
    static float Read(EffectChain& chain, int attribute)
    {
        return Of(chain)->mAttributes[attribute].GetFloat();
    }
    // Truncates to whole mix frames of 256 samples: one second is 187.5 of them, so 30 s is
    // exactly 5625 but 3 s becomes 562.
    void Seconds(double seconds) { Mix(uint32_t(seconds * double(K_BEAT_RATE) / double(K_MIX_FRAMES))); }

    Param maCtor[3];
};

TEST_F(BeatDetectTest, DerivedQuantitiesAt48Kilohertz)
{
    EffectChain& nonCausal = Detector(BeatDetect::BEATDETECTFRAMESIZE_512, BeatDetect::CAUSALITY_NONCAUSAL);
    BeatDetect* detector = Of(nonCausal);
    EXPECT_EQ(detector->mHop, 512);
    EXPECT_EQ(detector->mAnalysisHop, 128);
    // The shortest period follows from the 400 BPM limit: 60 / 400 = 0.15 s is 7200 samples, and
    // 7200 / 512 = 14.06 gives 14.
    EXPECT_EQ(detector->mShortestPeriod, 14);
    EXPECT_EQ(detector->mDelayFrames, 1033);
    // 1033 mix frames of 256 samples are 264448 samples.
    EXPECT_EQ(detector->mLatencyFrames, 264448.0f);
    EXPECT_EQ(detector->mDecayContribution, 264448.0f);
    EffectChain& causal = Detector();
    EXPECT_EQ(Of(causal)->mDelayFrames, 9);
    Mix(1);
    EXPECT_EQ(Of(causal)->mFilterLength, 4);
    // The audio passes through 9 frames late.
    causal.mScript.mFunction = [](unsigned, long frame) { return float(frame % 1000) / 1000.0f; };
    Mix(20);
    // The first nine mix frames have no input to compare with, and starting earlier would wrap the
    // unsigned index.
    for (size_t n = 9 * K_MIX_FRAMES; n < causal.Out().size(); ++n)
        ASSERT_EQ(causal.Out()[n], causal.In()[n - 9 * K_MIX_FRAMES]) << n;
}

TEST_F(BeatDetectTest, HopFollowsTheMixRate)
{
    const struct {
        float mRate;
        int32_t mHop;
    } rows[] = {{48000.0f, 512}, {44100.0f, 512}, {32000.0f, 256},
                {22050.0f, 256}, {11025.0f, 128}, {8000.0f, 64}};
    // In these rows the hop is a power of two that lasts between 8 ms (256 at 32000) and about
    // 11.6 ms (512 at 44100).
    for (const auto& row : rows)
        EXPECT_EQ(BeatDetect::HopFor(row.mRate), row.mHop) << row.mRate;
}

TEST_F(BeatDetectTest, ClickTrackAt100BpmLocksTo100)
{
    EffectChain& chain = Detector();
    chain.mScript.mFunction = [](unsigned, long frame) { return ClickTrack(100.0, frame); };
    Seconds(40.0);
    BeatDetect* detector = Of(chain);
    EXPECT_EQ(detector->mTrackingState, BeatDetect::TRACKING_CONTEXT);
    // Periods are whole ODF values of 512 / 48000 s: 56 of them are 100.4 BPM.
    EXPECT_NEAR(Read(chain, BeatDetect::ATTRIBUTE_GETBEATSPERMINUTE), 100.0f, 1.0f);
    EXPECT_GT(Read(chain, BeatDetect::ATTRIBUTE_GETBEATCONFIDENCE), 0.7f);
    EXPECT_EQ(Read(chain, BeatDetect::ATTRIBUTE_GETMETER), 2.0f);
    const float beatTime = Read(chain, BeatDetect::ATTRIBUTE_GETBEATTIME);
    EXPECT_GT(beatTime, 0.0f);
    // A beat lasts about 0.6 s, so the time read here may not exceed one beat by more than about a
    // hop.
    EXPECT_LE(beatTime, 0.61f);
}

TEST_F(BeatDetectTest, DigitalSilenceDropsTheConfidenceToZero)
{
    EffectChain& chain = Detector();
    // Must stay a constant expression: the lambda below reads it without capturing it.
    const long silenceFrom = 30 * K_BEAT_RATE;
    chain.mScript.mFunction = [](unsigned, long frame) {
        return frame < silenceFrom ? ClickTrack(100.0, frame) : 0.0f;
    };
    // 5625 mix frames end exactly at silenceFrom, so the confidence is checked on clicks alone,
    // and the zero read later is a real drop.
    Seconds(30.0);
    ASSERT_GT(Read(chain, BeatDetect::ATTRIBUTE_GETBEATCONFIDENCE), 0.5f);
    Seconds(4.0);
    EXPECT_EQ(Of(chain)->mZeroRunState, BeatDetect::ZERORUN_SILENT);
    EXPECT_EQ(Read(chain, BeatDetect::ATTRIBUTE_GETBEATCONFIDENCE), 0.0f);
    // The meter filter holds 2.5: Meter 3 after rounding half away from zero, no confidence.
    EXPECT_EQ(Read(chain, BeatDetect::ATTRIBUTE_GETMETER), 3.0f);
    EXPECT_EQ(Read(chain, BeatDetect::ATTRIBUTE_GETMETERCONFIDENCE), 0.0f);
}

TEST_F(BeatDetectTest, ScatteredQuietFramesAreNotARun)
{
    EffectChain& chain = Detector();
    // Four mix frames of signal, then four of digital silence (21 ms, below the 30 ms run).
    chain.mScript.mFunction = [](unsigned, long frame) {
        // The 0.01 offset keeps the noise between clicks, at most 0.001, away from zero in the
        // signal frames.
        return (frame / K_MIX_FRAMES) % 8 < 4 ? ClickTrack(100.0, frame) + 0.01f : 0.0f;
    };
    Seconds(3.0);
    EXPECT_EQ(Of(chain)->mZeroRunState, BeatDetect::ZERORUN_RUNNING);
}

TEST_F(BeatDetectTest, FilterLengthStaysWithinTheFilters)
{
    // Seconds per ODF value at 48 kHz, about 10.7 ms.
    const float t48 = 512.0f / 48000.0f;
    EXPECT_EQ(BeatDetect::FilterLength(4.0f, t48, 128), 4);
    EXPECT_EQ(BeatDetect::FilterLength(0.75f, t48, 128), 1); // 0.87 would leave an empty filter
    EXPECT_EQ(BeatDetect::FilterLength(10.0f, 64.0f / 8000.0f, 64), 25); // 31 would overrun the 25 values
    EXPECT_EQ(BeatDetect::FilterLength(0.0f, t48, 128), 1);

    EffectChain& chain = Detector();
    chain.mScript.mFunction = [](unsigned, long frame) { return ClickTrack(100.0, frame); };
    Set(chain.Effect(), BeatDetect::ATTRIBUTE_SETFILTERSRESPONSETIME, 0.75f);
    Seconds(10.0);
    EXPECT_EQ(Of(chain)->mFilterLength, 1);
    // Relies on the enum placing the attributes to be read before this one. A filter of a single
    // value must still give finite results.
    for (int a = 0; a < BeatDetect::ATTRIBUTE_SETFILTERSRESPONSETIME; ++a)
        EXPECT_TRUE(std::isfinite(Read(chain, a))) << "attribute " << a;
}

} // namespace
