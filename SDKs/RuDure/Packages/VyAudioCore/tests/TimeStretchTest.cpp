// The time stretcher at the top of a voice: [signal source, stretcher, tap] at 48 kHz.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectHarness.h"
#include "dsp/TimeStretch.h"

namespace {

using namespace Vy::Audio::Core;
using AudioTest::TapRecord;

class TimeStretchTest : public AudioTest::EffectFixture {
protected:
    struct Chain {
        AudioTest::SignalScript mScript;
        TapRecord mOut;
        Param maSource[1], maTap[1], maCtor[3];
        Voice* mpVoice = nullptr;
        TimeStretch* Stretch() const { return static_cast<TimeStretch*>(mpVoice->GetPlugIn(1)); }
    };

    Chain& Stretcher(unsigned channels, int mode = TimeStretch::MULTICHANNELMODE_INDEPENDENT_CHANNELS,
                     float windowMs = 9.0f)
    {
        Chain& chain = maStretchChains.emplace_back();
        chain.maSource[0] = Param::Pointer(&chain.mScript);
        chain.maTap[0] = Param::Pointer(&chain.mOut);
        chain.maCtor[0] = Param::Float(windowMs);
        chain.maCtor[1] = Param::Int(mode);
        chain.maCtor[2] = Param::Int(16);
        // A speech-like signal: a 180 Hz tone with harmonics, slowly changing in level.
        chain.mScript.mFunction = [](unsigned channel, long frame) {
            const double t = double(frame) / AudioTest::K_EFFECT_RATE;
            const double f = 180.0 + 10.0 * double(channel);
            return float((0.5 + 0.3 * std::sin(2.0 * M_PI * 3.0 * t)) *
                         (std::sin(2.0 * M_PI * f * t) + 0.5 * std::sin(4.0 * M_PI * f * t)));
        };
        const uint8_t n = uint8_t(channels);
        chain.mpVoice = mEngine.CreateVoice(0, {{chain.maSource, mEngine.Type("TSg0"), n},
                                                {chain.maCtor, mEngine.Type("TSt0"), n},
                                                {chain.maTap, mEngine.Type("TTp0"), n}});
        EXPECT_NE(chain.mpVoice, nullptr);
        return chain;
    }

    // Output frames over input frames taken from the source after `blocks` mixes at `ratio`.
    double MeasuredRatio(Chain& chain, float ratio, uint32_t blocks)
    {
        Set(chain.Stretch(), TimeStretch::ATTRIBUTE_STRETCHRATIO, ratio);
        Mix(8);
        const long inputBefore = chain.mScript.miFrame;
        const size_t outputBefore = chain.mOut.maChannels[0].size();
        Mix(blocks);
        return double(chain.mOut.maChannels[0].size() - outputBefore) /
               double(chain.mScript.miFrame - inputBefore);
    }

    std::deque<Chain> maStretchChains;
};

TEST_F(TimeStretchTest, WindowLengthRoundsToEights)
{
    EXPECT_EQ(TimeStretch::WindowLength(9.0f, 44100.0f), 392);
    EXPECT_EQ(TimeStretch::WindowLength(10.0f, 48000.0f), 480);
    EXPECT_EQ(TimeStretch::WindowLength(9.0f, 48000.0f), 432);
    EXPECT_EQ(TimeStretch::WindowLength(1.2f, 10000.0f), 8); // 12: a remainder of 4 rounds down
    EXPECT_EQ(TimeStretch::WindowLength(1.3f, 10000.0f), 16); // 13: a remainder of 5 rounds up
}

TEST_F(TimeStretchTest, RatioOneLeavesTheSignalUntouched)
{
    Chain& chain = Stretcher(1);
    Mix(10);
    ASSERT_EQ(chain.mOut.maChannels[0].size(), 10u * K_MIX_FRAMES);
    for (size_t i = 0; i < chain.mOut.maChannels[0].size(); ++i)
        ASSERT_EQ(chain.mOut.maChannels[0][i], chain.mScript.mFunction(0, long(i))) << i;
    EXPECT_EQ(chain.Stretch()->mMode, TimeStretch::MODE_PASS_THROUGH);
}

TEST_F(TimeStretchTest, OutputLengthFollowsTheRatio)
{
    for (float ratio : {0.75f, 1.25f, 1.5f}) {
        Chain& chain = Stretcher(1);
        EXPECT_NEAR(MeasuredRatio(chain, ratio, 400), ratio, 0.02) << ratio;
    }
}

// A repeat is one period found between half a window and a window, so a ratio of 2 needs a period
// of nearly a window: 430 samples (112 Hz) in a 432-sample window.
TEST_F(TimeStretchTest, IndependentChannelsAreHeldToOneAndAHalfCombinedOnesAreNot)
{
    const auto tone = [](unsigned, long frame) {
        return float(std::sin(2.0 * M_PI * double(frame) / 430.0));
    };
    Chain& independent = Stretcher(2);
    independent.mScript.mFunction = tone;
    EXPECT_NEAR(MeasuredRatio(independent, 2.0f, 400), 1.5, 0.03);
    EXPECT_EQ(independent.Stretch()->mAppliedRatio, 1.5f);
    Chain& combined = Stretcher(2, TimeStretch::MULTICHANNELMODE_COMBINED_CHANNELS);
    combined.mScript.mFunction = tone;
    EXPECT_NEAR(MeasuredRatio(combined, 2.0f, 400), 2.0, 0.05);
    EXPECT_EQ(combined.Stretch()->mAppliedRatio, 2.0f);
    // Combined channels are cut at the same points: both keep the same length.
    EXPECT_EQ(combined.mOut.maChannels[0].size(), combined.mOut.maChannels[1].size());
}

TEST_F(TimeStretchTest, ReturningToOneDrainsThenPassesThrough)
{
    Chain& chain = Stretcher(1);
    MeasuredRatio(chain, 1.2f, 50);
    Set(chain.Stretch(), TimeStretch::ATTRIBUTE_STRETCHRATIO, 1.0f);
    Mix(20);
    EXPECT_EQ(chain.Stretch()->mMode, TimeStretch::MODE_PASS_THROUGH);
    // Once through, the output is the source again, block for block.
    const long at = chain.mScript.miFrame;
    const size_t outAt = chain.mOut.maChannels[0].size();
    Mix(2);
    for (size_t i = 0; i < 2 * K_MIX_FRAMES; ++i)
        ASSERT_EQ(chain.mOut.maChannels[0][outAt + i], chain.mScript.mFunction(0, at + long(i))) << i;
    for (float v : chain.mOut.maChannels[0])
        ASSERT_LT(std::fabs(v), 1.5f);
}

TEST_F(TimeStretchTest, CorrelationPeakOfAPeriodicSignalIsItsPeriod)
{
    Chain& chain = Stretcher(1);
    TimeStretch* stretch = chain.Stretch();
    const int32_t n = stretch->mWindow; // 432 at 48 kHz
    std::vector<float> x(size_t(2 * n));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(2.0f * float(M_PI) * float(i) / 300.0f);
    // The energy normalisation moves the peak by at most a sample or so.
    EXPECT_NEAR(stretch->FindCorrPeak(x.data(), x.data() + n), 300, 2);
}

} // namespace
