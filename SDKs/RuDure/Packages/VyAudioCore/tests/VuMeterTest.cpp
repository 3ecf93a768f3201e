// The VU meter in a voice: [source, tap, meter, tap] at 48 kHz unless a test changes the rate.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectHarness.h"
#include "analysis/VuMeter.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"

namespace {

using namespace Vy::Audio::Core;
using AudioTest::EffectChain;

// Fixture for the meter tests. Meter() builds a chain around a "VuM0" effect, a test scripts the
// source through mScript.mFunction and runs blocks with Mix(), and Read() then takes the results
// from the effect's attributes.
class VuMeterTest : public AudioTest::EffectFixture {
protected:
    EffectChain& Meter(unsigned channels, float efficiency = 1.0f, float windowMs = 30.0f)
    {
        maCtor[0] = Param::Float(efficiency);
        maCtor[1] = Param::Float(windowMs);
        EffectChain& chain = NewChain();
        // A fatal assertion needs a function returning void, so a failed build is only recorded
        // here and the chain is still returned.
        EXPECT_TRUE(Build(chain, "VuM0", channels, maCtor));
        return chain;
    }
    // The cast is unchecked, so the chain must be one that Meter() built.
    static VuMeter* Of(EffectChain& chain) { return static_cast<VuMeter*>(chain.Effect()); }
    static float Read(EffectChain& chain, int attribute)
    {
        return Of(chain)->mAttributes[attribute].GetFloat();
    }

    // Rewritten by each Meter() call: a second meter in the same test replaces the values the
    // first was built with.
    Param maCtor[2];
};

TEST_F(VuMeterTest, FullScaleSineInChannelZeroReadsItsRmsAndPeakThere)
{
    EffectChain& chain = Meter(2);
    chain.mScript.mFunction = [](unsigned channel, long frame) {
        return channel == 0 ? float(std::sin(2.0 * M_PI * 1000.0 * double(frame) / 48000.0)) : 0.0f;
    };
    // 20 blocks of 256 frames outlast the 6-block window. Its 1536 frames hold exactly 32 periods
    // of 48 frames, so the RMS has no partial-period error, and frame 12 of each period lands on
    // the crest.
    Mix(20);
    EXPECT_NEAR(Read(chain, VuMeter::ATTRIBUTE_GETRMS_FRONTLEFT), 0.7071f, 1e-3f);
    EXPECT_NEAR(Read(chain, VuMeter::ATTRIBUTE_GETPEAK_FRONTLEFT), 1.0f, 1e-3f);
    EXPECT_NEAR(Read(chain, VuMeter::ATTRIBUTE_GETLARGESTPEAK_FRONTLEFT), 1.0f, 1e-3f);
    EXPECT_EQ(Read(chain, VuMeter::ATTRIBUTE_GETRMS_FRONTRIGHT), 0.0f);
    EXPECT_EQ(Read(chain, VuMeter::ATTRIBUTE_GETPEAK_FRONTRIGHT), 0.0f);
    EXPECT_EQ(Read(chain, VuMeter::ATTRIBUTE_GETRMS_CENTER), 0.0f);
    // The signal passes untouched.
    EXPECT_EQ(chain.In(0), chain.Out(0));
}

TEST_F(VuMeterTest, WindowFollowsTheRateAndSetsTheDecay)
{
    // 30 ms is 1440 frames, or 5.625 blocks of 256, giving 6; at 22050 Hz it is 2.58 blocks,
    // giving 3. A window shorter than a block still gets one.
    EXPECT_EQ(VuMeter::WindowFrames(30.0f, 48000.0f), 6);
    EXPECT_EQ(VuMeter::WindowFrames(30.0f, 22050.0f), 3);
    EXPECT_EQ(VuMeter::WindowFrames(0.1f, 48000.0f), 1);
    EffectChain& chain = Meter(1);
    EXPECT_EQ(Of(chain)->mWindow, 6);
    EXPECT_EQ(Of(chain)->mCapacity, 6);
    // 6 blocks x 256 frames.
    EXPECT_EQ(Of(chain)->mDecayContribution, 1536.0f);
    EffectChain& never = Meter(1, 100.0f);
    EXPECT_EQ(Of(never)->mInterval, VuMeter::K_NEVER);
    EXPECT_EQ(Of(never)->mDecayContribution, 0.0f);
}

TEST_F(VuMeterTest, BurstPeakLeavesTheWindowButStaysTheLargest)
{
    EffectChain& chain = Meter(1);
    chain.mScript.mFunction = [](unsigned, long frame) { return frame < 256 ? 0.8f : 0.1f; };
    Mix(1);
    EXPECT_FLOAT_EQ(Read(chain, VuMeter::ATTRIBUTE_GETPEAK_CENTER), 0.8f);
    Mix(5);
    EXPECT_FLOAT_EQ(Read(chain, VuMeter::ATTRIBUTE_GETPEAK_CENTER), 0.8f)
        << "still inside the 6-frame window";
    // The seventh block pushes block 0, the only one at 0.8, out of the window.
    Mix(1);
    EXPECT_FLOAT_EQ(Read(chain, VuMeter::ATTRIBUTE_GETPEAK_CENTER), 0.1f);
    EXPECT_FLOAT_EQ(Read(chain, VuMeter::ATTRIBUTE_GETLARGESTPEAK_CENTER), 0.8f);
    EXPECT_NEAR(Read(chain, VuMeter::ATTRIBUTE_GETRMS_CENTER), 0.1f, 1e-5f);

    mpSystem->Lock();
    chain.Effect()->Event1(VuMeter::EVENT_RESET, nullptr);
    mpSystem->Unlock();
    Of(chain)->mInterval = 1000; // the next frames pass unmeasured, so the reset shows alone
    Mix(1);
    for (int a = 0; a < VuMeter::K_NUM_ATTRIBUTES; ++a)
        EXPECT_EQ(Read(chain, a), 0.0f) << "attribute " << a;
}

TEST_F(VuMeterTest, EfficiencyMeasuresOneFrameInEvery)
{
    EffectChain& chain = Meter(1, 4.0f);
    long measured = -1;
    // Each block has its own constant level, so a peak names its block: 0.04 gives 4 - 1 = block
    // 3. Levels only rise, so the largest peak belongs to the latest block measured.
    chain.mScript.mFunction = [](unsigned, long frame) { return float(frame / 256 + 1) / 100.0f; };
    // Between measurements the expected block holds: at block 6, 6 - 3 % 4 = 3; at block 7, 7 - 4
    // % 4 = 7.
    for (int block = 0; block < 12; ++block) {
        Mix(1);
        const float peak = Read(chain, VuMeter::ATTRIBUTE_GETLARGESTPEAK_CENTER);
        if (peak > 0.0f)
            measured = std::lround(peak * 100.0f) - 1;
        // The counter starts at 1: frames 3, 7 and 11 are measured.
        EXPECT_EQ(measured, block < 3 ? -1 : block - (block - 3) % 4) << "block " << block;
    }
}

} // namespace
