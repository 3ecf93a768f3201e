// The single-sideband frequency shifter: a tone moves by the shift, nothing moves at 0 Hz, only
// channel 0 is shifted, and a shift past the Nyquist rate gives silence rather than folded sound.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectHarness.h"
#include "dsp/FrequencyShiftSsb.h"

namespace {

using namespace AudioTest;

class FrequencyShiftTest : public EffectFixture {
protected:
    // Shifts a 1 kHz tone by `shift` Hz (with or without the band-limiting filter) for 40 blocks.
    EffectChain& Shift(float shift, bool filter, unsigned channels = 1)
    {
        mFilterParam[0] = Param::Int(filter ? FrequencyShiftSsb::FREQUENCYSHIFTSSBFILTER_FIR64
                                            : FrequencyShiftSsb::FREQUENCYSHIFTSSBFILTER_NONE);
        EffectChain& chain = NewChain();
        EXPECT_TRUE(Build(chain, "FSS0", channels, mFilterParam));
        chain.mScript.mFunction = Sine(1000.0, 0.5);
        Set(chain.Effect(), FrequencyShiftSsb::ATTRIBUTE_SETFREQUENCY, shift);
        Mix(40);
        return chain;
    }
    // The level in dB of a tone in the last 4800 frames of channel c's output.
    static double LevelDb(const EffectChain& chain, double hertz, unsigned c = 0)
    {
        const std::vector<float>& out = chain.Out(c);
        return Decibels(ToneAmplitude(out, out.size() - 4800, 4800, hertz));
    }

    Param mFilterParam[1];
};

TEST_F(FrequencyShiftTest, AToneMovesByTheShiftAndLeavesLittleBehind)
{
    const struct {
        float mShift;
        double mExpected;
    } rows[] = {{100.0f, 1100.0}, {-100.0f, 900.0}, {2500.0f, 3500.0}, {0.0f, 1000.0}};
    for (bool filter : {true, false})
        for (const auto& row : rows) {
            const EffectChain& chain = Shift(row.mShift, filter);
            const double peak = LevelDb(chain, row.mExpected);
            // 1 kHz lies in the 65-tap filter's transition band for a downward shift: -0.25 dB.
            EXPECT_NEAR(peak, Decibels(0.5), filter ? 0.3 : 0.1) << row.mShift << " filter " << filter;
            for (double other :
                 {row.mExpected - 2.0 * row.mShift, 1000.0 - 3.0 * row.mShift, 1000.0 + 5000.0})
                if (other != row.mExpected && other > 0.0) {
                    EXPECT_LT(LevelDb(chain, other), peak - 30.0)
                        << row.mShift << " filter " << filter << " at " << other << " Hz";
                }
        }
}

TEST_F(FrequencyShiftTest, OnlyChannelZeroIsShifted)
{
    const EffectChain& chain = Shift(100.0f, false, 2);
    EXPECT_GT(LevelDb(chain, 1100.0, 0), LevelDb(chain, 1000.0, 0) + 30.0);
    EXPECT_EQ(chain.Out(1), chain.In(1));
}

TEST_F(FrequencyShiftTest, AShiftPastTheNyquistRateGivesSilenceWithTheFilter)
{
    for (float shift : {30000.0f, -30000.0f}) {
        const EffectChain& chain = Shift(shift, true);
        const std::vector<float>& out = chain.Out();
        for (size_t n = out.size() - K_MIX_FRAMES; n < out.size(); ++n)
            ASSERT_LT(std::fabs(out[n]), 1e-6f) << shift << " frame " << n;
    }
}

TEST_F(FrequencyShiftTest, TheFilterIsDesignedOncePerShift)
{
    EffectChain& chain = Shift(100.0f, true);
    auto* shifter = static_cast<FrequencyShiftSsb*>(chain.Effect());
    EXPECT_EQ(shifter->mDesignFrequency, 100.0f);
    EXPECT_EQ(shifter->mLatencyFrames, 32.0f);
    float taps[K_FIR64_COEFFICIENTS];
    std::copy(std::begin(shifter->mCoefficients), std::end(shifter->mCoefficients), taps);
    shifter->mCoefficients[32] = 0.0f; // kept as it is while the shift does not change
    Mix(1);
    EXPECT_EQ(shifter->mCoefficients[32], 0.0f);
    Set(shifter, FrequencyShiftSsb::ATTRIBUTE_SETFREQUENCY, 200.0f);
    Mix(1);
    EXPECT_EQ(shifter->mDesignFrequency, 200.0f);
    EXPECT_GT(shifter->mCoefficients[32], 0.9f);
    EXPECT_NE(shifter->mCoefficients[32], taps[32]);
}

} // namespace
