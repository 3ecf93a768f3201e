// The comb and all-pass reverb in voices [mono signal source -> ReverbModel1 -> probe].

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DelayEffectsFixture.h"
#include "delays/ReverbModel1.h"

namespace {

using namespace AudioTest;

constexpr size_t K_REVERB_FRAMES = K_MIX_FRAMES;

// Trial division stops once d * d passes the value, which is enough because a composite number has
// a factor no larger than its square root. For 2 and 3 the loop body never runs, since 4 is
// already larger, and both count as prime; for 13999 the last divisor tried is 118.
bool IsPrime(int value)
{
    if (value < 2)
        return false;
    for (int d = 2; d * d <= value; ++d)
        if (value % d == 0)
            return false;
    return true;
}

// Each test builds one reverb voice, changes attributes, runs mixes and then reads either the
// recorded output or the plug-in's own fields. Attribute changes need two mixes before the filters
// and lines can be inspected, so the tests pair every SetAttribute with at least a Mix(2).
class ReverbTest : public DelayEffectsFixture {
protected:
    // A reverb of `outputs` channels switched on with `reverbTime`, its new settings in place
    // after two mixes (one to compute them, one for the timer to set the lines).
    ReverbModel1* BuildReverb(unsigned outputs, float reverbTime, Planar signal = {}, size_t blocks = 32,
                              std::vector<Param> params = {})
    {
        // A refused channel count ends here with null, before any attribute is sent to a plug-in
        // that does not exist.
        if (!Build("RM10", 1, outputs, std::move(params), std::move(signal), blocks))
            return nullptr;
        // The two mixes below count against `blocks` and use up the first two blocks of `signal`,
        // so a test that passes 20 blocks has 18 left to run.
        SetAttribute(ReverbModel1::ATTRIBUTE_SETREVERBTIME, reverbTime);
        Mix(2);
        return Plug();
    }
    ReverbModel1* Plug() const { return Effect<ReverbModel1>(); }
    std::vector<int> CombDelays() const
    {
        // Copied into a vector so that a whole row of expected delays can be compared at once, and
        // so that the values outlive the plug-in.
        return std::vector<int>(Plug()->maCombDelays, Plug()->maCombDelays + ReverbModel1::K_COMBS);
    }
};

// The primes are stored as floats, which hold whole numbers of this size exactly, so the cast to
// int loses nothing. The strict comparison of neighbours rules out duplicates as well as disorder.
TEST(ReverbPrimes, ArePrimesBelow14000InOrder)
{
    const auto& primes = ReverbModel1::mPrimesTo14000;
    EXPECT_EQ(primes.front(), 2.0f);
    EXPECT_EQ(primes.back(), 13999.0f);
    for (size_t i = 0; i < primes.size(); ++i) {
        ASSERT_TRUE(IsPrime(int(primes[i]))) << primes[i];
        if (i > 0) {
            ASSERT_LT(primes[i - 1], primes[i]);
        }
    }
}

TEST_F(ReverbTest, CombDelaysArePrimesFromTheSpaceSize)
{
    const struct {
        float mRate;
        std::vector<int> mDelays;
    } rows[] = {
        {44100.0f, {1543, 1693, 1847, 1997, 2153, 2309}},
        {48000.0f, {1693, 1847, 2011, 2179, 2339, 2521}},
        {96000.0f, {3386, 3694, 4022, 4358, 4678, 5042}}, // chosen at 48000 and doubled
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mRate);
        SetRate(row.mRate);
        ASSERT_NE(BuildReverb(2, 1.0f), nullptr);
        EXPECT_EQ(CombDelays(), row.mDelays);
        // The line is one sample longer than the comb's loop, 1544 for a loop of 1543, because the
        // comb also reads the sample just before the loop point: see the m - loop - 1 term in the
        // mono test below.
        for (int k = 0; k < ReverbModel1::K_COMBS; ++k)
            EXPECT_EQ(Plug()->maCombLines[k].mDelay, row.mDelays[size_t(k)] + 1) << k;
        // The path lengths do not depend on the sample rate. They run in five equal steps from the
        // shortest to 1.5 times the shortest: 12 m, then 1.2 m more per comb, up to 18 m. By the
        // formula in the low-pass test below, 12 m belongs to a space size of 15, since 15 / 1.25
        // = 12.
        const float lengths[] = {12.0f, 13.2f, 14.4f, 15.6f, 16.8f, 18.0f};
        for (int k = 0; k < ReverbModel1::K_COMBS; ++k)
            EXPECT_NEAR(Plug()->maPathLengths[k], lengths[k], 1e-4f);
        // The voice is let go and one mix run before the next row changes the rate and builds
        // another.
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
    // Only the 44100 Hz row is tested for primality here; the doubled delays at 96000 Hz are even,
    // so they could not pass.
    for (int delay : {1543, 1693, 1847, 1997, 2153, 2309})
        EXPECT_TRUE(IsPrime(delay)) << delay;
}

// One channel: the six combs summed and the first all-pass, against their recursions run sample
// by sample with the plug-in's own coefficients, from the mix in which the lines were set.
TEST_F(ReverbTest, MonoOutputIsTheCombsThroughTheAllPass)
{
    // Noise fills all 20 blocks: two are mixed by BuildReverb and 18 below, so the reference has
    // input for every output sample.
    const std::vector<float> noise = Noise(20 * K_REVERB_FRAMES, 21);
    ReverbModel1* reverb = BuildReverb(1, 1.5f, {noise}, 20);
    ASSERT_NE(reverb, nullptr);
    Mix(18);
    ASSERT_EQ(reverb->mState, ReverbModel1::STATE_STEADY);

    // These hold what each comb and the all-pass have written since the restart, indexed by m. A
    // read before index 0 gives 0, matching lines that start out empty.
    std::vector<float> w[ReverbModel1::K_COMBS];
    std::vector<float> v;
    const auto at = [](const std::vector<float>& written, long index) {
        return index >= 0 ? written[size_t(index)] : 0.0f;
    };
    const AllPassFilter& allPass = reverb->maAllPassFilters[0];
    const long a = reverb->maAllPassLines[0].mDelay;
    EXPECT_EQ(a, 132); // 22050 x 0.006, rounded
    const std::vector<float> out = Output(0);
    // The first block is skipped because the lines were not yet set in it. n indexes the recording
    // and m the line history, so n = K_REVERB_FRAMES is m = 0.
    for (size_t n = K_REVERB_FRAMES; n < out.size(); ++n) {
        const long m = long(n - K_REVERB_FRAMES); // the lines were restarted at the start of the second mix
        const float x = noise.at(n);
        float sum = 0.0f;
        for (int k = 0; k < ReverbModel1::K_COMBS; ++k) {
            const CombFilter& comb = reverb->maCombFilters[k];
            const long loop = reverb->maCombDelays[k];
            // The result is compared for exact equality, so the order of the float operations here
            // matters: regrouping the terms could change the last bit. The added 1e-18 keeps the
            // recursion from decaying into denormal numbers.
            const float wn = x - comb.mB * at(w[k], m - 1) - comb.mC * at(w[k], m - loop) + 1e-18f;
            w[k].push_back(wn);
            const float y = comb.mE * (comb.mD * at(w[k], m - loop - 1) + at(w[k], m - loop));
            sum = k == 0 ? y : sum + y;
        }
        const float t = at(v, m - a);
        // The all-pass writes its input minus G times the delayed value, and puts out G times the
        // written value plus the delayed one. The bracket around the small constant is part of the
        // exact arithmetic too.
        const float vn = sum - (allPass.mG * t + 1e-18f);
        v.push_back(vn);
        ASSERT_EQ(out[n], allPass.mGain * (allPass.mG * vn + t)) << n;
    }
    EXPECT_EQ(allPass.mGain, 2.0f);
    // Guards against a match between two silent signals.
    EXPECT_NE(out[out.size() - 1], 0.0f);
}

TEST_F(ReverbTest, ReverbTimeZeroIsSilentAndRaisesNoDecay)
{
    // Build is called directly so that no reverb time is ever set. A change of space size alone
    // must not switch the reverb on.
    ASSERT_NE(Build("RM10", 1, 2, {}, {Noise(8 * K_REVERB_FRAMES, 2)}, 8), nullptr);
    SetAttribute(ReverbModel1::ATTRIBUTE_SETSPACESIZE, 30.0f);
    Mix(8);
    ExpectSilent(*mpSink, 2, 0, 8 * K_REVERB_FRAMES, "reverb time 0");
    EXPECT_EQ(mpVoice->GetDecayTime(), 0.0f);
    EXPECT_EQ(Plug()->mState, ReverbModel1::STATE_OFF);
}

// Switched off while its tail rings and on again over silence: nothing of the old tail is heard
// (only the constant that keeps the recursions out of denormal numbers, some 1e-18).
TEST_F(ReverbTest, SwitchingBackOnStartsFromSilence)
{
    // Noise covers six blocks, and the two mixes here plus six below make eight, so the last two
    // blocks hold nothing but the tail.
    ASSERT_NE(BuildReverb(2, 3.0f, {Noise(6 * K_REVERB_FRAMES, 4)}, 16), nullptr);
    Mix(6);
    const std::vector<float> before = Output(0);
    EXPECT_NE(before.back(), 0.0f) << "the tail rings";
    SetAttribute(ReverbModel1::ATTRIBUTE_SETREVERBTIME, 0.0f);
    Mix(2);
    SetAttribute(ReverbModel1::ATTRIBUTE_SETREVERBTIME, 3.0f);
    Mix(6);
    for (unsigned c = 0; c < 2; ++c) {
        const std::vector<float> out = Output(c);
        ASSERT_EQ(out.size(), 16 * K_REVERB_FRAMES);
        // Block 8 is the first one mixed after the switch-off, so the check covers the two blocks
        // while off as well as the six after the restart.
        for (size_t n = 8 * K_REVERB_FRAMES; n < out.size(); ++n)
            ASSERT_LT(std::fabs(out[n]), 1e-12f) << "channel " << c << " sample " << n;
    }
}

TEST_F(ReverbTest, DecayCoversTheTailsAndTwiceTheReverbTime)
{
    ReverbModel1* reverb = BuildReverb(2, 2.0f);
    ASSERT_NE(reverb, nullptr);
    Mix(1);
    const float q0 = reverb->maQ[0];
    // For a factor q below 1 the logarithm is negative, so the bracket is 1 plus the number of
    // passes after which q to that power has fallen to 1e-10. The longest comb delay is used, so
    // the count in samples covers the slower loops.
    const float combTail = float(reverb->maCombDelays[5]) * (1.0f - 10.0f / std::log10(q0));
    // This pairs the larger of the two channels' all-pass coefficients with the longer of their
    // delays, although they sit on different channels. The bracket is about 92.6, which gives some
    // 13600 samples.
    const float allPassTail = 147.0f * (1.0f - 10.0f / std::log10(0.777778f)); // 22050 x 0.00666667
    EXPECT_NEAR(mpVoice->GetDecayTime(), std::max(combTail + allPassTail, 2.0f * 2.0f * K_MIX_RATE), 1.0f);
    EXPECT_GT(mpVoice->GetDecayTime(), 0.0f);
}

TEST_F(ReverbTest, ShortReverbTimesActAsTheShortestLoop)
{
    ReverbModel1* reverb = BuildReverb(1, 0.2f);
    ASSERT_NE(reverb, nullptr);
    for (float q : reverb->maQ)
        EXPECT_EQ(q, 0.0f);
}

TEST_F(ReverbTest, BrightnessDividesTheLowPassCoefficients)
{
    ReverbModel1* reverb = BuildReverb(1, 1.0f);
    ASSERT_NE(reverb, nullptr);
    float bright[ReverbModel1::K_COMBS];
    // The plug-in recomputes maG1 in place, so the values at brightness 1 are copied before the
    // next change.
    std::copy(reverb->maG1, reverb->maG1 + ReverbModel1::K_COMBS, bright);
    for (int k = 1; k < ReverbModel1::K_COMBS; ++k)
        EXPECT_GT(bright[k], bright[k - 1]) << "longer paths lose more treble";

    SetAttribute(ReverbModel1::ATTRIBUTE_SETBRIGHTNESS, 2.0f);
    Mix(2);
    for (int k = 0; k < ReverbModel1::K_COMBS; ++k)
        EXPECT_FLOAT_EQ(reverb->maG1[k], bright[k] / 2.0f) << k;
    // mB is the negated coefficient because the comb subtracts its mB term, which therefore adds
    // g1 times the previous sample.
    EXPECT_EQ(reverb->maCombFilters[0].mB, -reverb->maG1[0]) << "the combs took the new coefficients";

    // A new space size keeps the coefficients divided.
    SetAttribute(ReverbModel1::ATTRIBUTE_SETSPACESIZE, 30.0f);
    Mix(2);
    float wide[ReverbModel1::K_COMBS];
    std::copy(reverb->maG1, reverb->maG1 + ReverbModel1::K_COMBS, wide);
    SetAttribute(ReverbModel1::ATTRIBUTE_SETBRIGHTNESS, 1.0f);
    Mix(2);
    for (int k = 0; k < ReverbModel1::K_COMBS; ++k)
        EXPECT_FLOAT_EQ(wide[k], reverb->maG1[k] / 2.0f) << k;

    // Brightness 0: the largest coefficient stays just below 1.
    SetAttribute(ReverbModel1::ATTRIBUTE_SETBRIGHTNESS, 0.0f);
    Mix(2);
    // The divisor cannot fall below the largest coefficient plus 0.001. With space size 30 at
    // 22050 Hz that coefficient is about 0.255, so the result is 0.255 / 0.256, roughly 0.996.
    const float g15 = reverb->maG1[5];
    EXPECT_LT(g15, 1.0f);
    EXPECT_GT(g15, 0.99f);
}

// The comb low-pass coefficients against the model's table, worked out here on their own: the
// two rows that bracket the sample rate blended, read at each comb's path length between the
// 12.5 m grid points, then divided by the brightness (held just above the largest coefficient).
TEST_F(ReverbTest, LowPassCoefficientsFollowTheTableAtEachPathLength)
{
    // g1 at the path lengths 0, 12.5, ..., 100 m, for sample rates of 10000, 25000 and 50000 Hz.
    const double table[3][9] = {
        {0.0, 0.03, 0.07, 0.11, 0.14, 0.16, 0.18, 0.22, 0.24},
        {0.0, 0.12, 0.23, 0.3, 0.35, 0.4, 0.43, 0.46, 0.5},
        {0.0, 0.31, 0.45, 0.53, 0.57, 0.61, 0.64, 0.67, 0.7},
    };
    const auto expected = [&table](double rate, double spaceSize, double brightness, double* g1) {
        const double x = std::clamp(rate, 10000.0, 50000.0);
        const int low = x <= 25000.0 ? 0 : 1;
        // w is the weight of the lower row: 22050 Hz gives 2950 / 15000, about 0.197 of the 10 kHz
        // row. The clamp above makes w 1 at 8000 Hz and 0 at 96000 Hz, so one row stands alone at
        // either end.
        const double w = low == 0 ? (25000.0 - x) / 15000.0 : (50000.0 - x) / 25000.0;
        // A space size of 60 gives a shortest path of 48 m, a longest of 72 m and a step of 4.8 m.
        const double shortest = std::clamp(spaceSize, 2.0, 83.3) / 1.25;
        const double step = (std::min(100.0, 1.5 * shortest) - shortest) / 5.0;
        for (int k = 0; k < ReverbModel1::K_COMBS; ++k) {
            const double length = shortest + k * step;
            // Rounding up and subtracting 1 puts a length that lies exactly on a grid point into
            // the interval below it. That keeps j + 1 inside the table at 100 m, where j is 7. For
            // 12 m, j is 0 and a is 0.04, so the 12.5 m column carries 0.96 of the weight.
            const int j = std::max(0, int(std::ceil(length / 12.5)) - 1);
            const double a = (12.5 * (j + 1) - length) / 12.5;
            const double y0 = w * table[low][j] + (1.0 - w) * table[low + 1][j];
            const double y1 = w * table[low][j + 1] + (1.0 - w) * table[low + 1][j + 1];
            g1[k] = a * y0 + (1.0 - a) * y1;
        }
        // The last comb has the longest path and so the largest coefficient. In the 48 kHz row
        // with brightness 0.5 it is about 0.674, so the divisor becomes 0.675 instead of 0.5.
        const double divisor = std::max(brightness, g1[ReverbModel1::K_COMBS - 1] + 0.001);
        for (int k = 0; k < ReverbModel1::K_COMBS; ++k)
            g1[k] /= divisor;
    };
    const struct {
        const char* mWhy;
        float mRate;
        float mSpaceSize;
        float mBrightness;
    } rows[] = {
        {"below 10 kHz: the 10 kHz row alone; paths of 12 to 18 m", 8000.0f, 15.0f, 1.0f},
        {"22.05 kHz: the 10 and 25 kHz rows blended", 22050.0f, 15.0f, 1.0f},
        {"44.1 kHz: the 25 and 50 kHz rows blended; paths of 48 to 72 m", 44100.0f, 60.0f, 1.0f},
        {"48 kHz, the largest space: paths up to 96 m, the last grid interval", 48000.0f, 80.0f, 1.0f},
        {"above 50 kHz: the 50 kHz row alone", 96000.0f, 30.0f, 1.0f},
        {"darker: every coefficient halved", 44100.0f, 60.0f, 2.0f},
        {"brighter than the largest coefficient allows: divided by it plus 0.001", 48000.0f, 80.0f, 0.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mWhy);
        SetRate(row.mRate);
        ASSERT_NE(Build("RM10", 1, 1, {}, {}, 4), nullptr);
        // Size and brightness go in before the reverb time, so the first computation already sees
        // all three.
        SetAttribute(ReverbModel1::ATTRIBUTE_SETSPACESIZE, row.mSpaceSize);
        SetAttribute(ReverbModel1::ATTRIBUTE_SETBRIGHTNESS, row.mBrightness);
        SetAttribute(ReverbModel1::ATTRIBUTE_SETREVERBTIME, 1.0f);
        Mix(2);
        const ReverbModel1* reverb = Plug();
        double g1[ReverbModel1::K_COMBS];
        expected(row.mRate, row.mSpaceSize, row.mBrightness, g1);
        for (int k = 0; k < ReverbModel1::K_COMBS; ++k) {
            EXPECT_NEAR(reverb->maG1[k], g1[k], 2e-6) << "comb " << k;
            EXPECT_EQ(reverb->maCombFilters[k].mB, -reverb->maG1[k]) << "comb " << k;
        }
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
}

// Six channels: all-pass 0 on channels 0 and 3, all-pass 1 on channel 1, all-pass 2 on 2 and 4,
// and the low-frequency channel 5 silent.
TEST_F(ReverbTest, ChannelsCarryTheirAllPassesAndTheLowFrequencyChannelIsSilent)
{
    ReverbModel1* reverb = BuildReverb(6, 1.0f, {Noise(10 * K_REVERB_FRAMES, 6)}, 10);
    ASSERT_NE(reverb, nullptr);
    Mix(8);
    EXPECT_EQ(reverb->mGroups, 3);
    EXPECT_EQ(reverb->mAllPassGain, 0.4f);
    std::vector<std::vector<float>> out;
    for (unsigned c = 0; c < 6; ++c)
        out.push_back(Output(c));
    // Channels that share an all-pass get the same comb sum through the same filter, so whole
    // blocks must match bit for bit.
    EXPECT_EQ(out[3], out[0]);
    EXPECT_EQ(out[4], out[2]);
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[0], out[2]);
    EXPECT_NE(out[1], out[2]);
    for (float sample : out[5])
        ASSERT_EQ(sample, 0.0f);
    EXPECT_NE(out[1].back(), 0.0f);
}

TEST_F(ReverbTest, TwoChannelsCarryDifferentColourings)
{
    ReverbModel1* reverb = BuildReverb(2, 1.0f, {Noise(10 * K_REVERB_FRAMES, 7)}, 10);
    ASSERT_NE(reverb, nullptr);
    Mix(8);
    // The channels differ in both coefficient and delay, which makes their outputs differ although
    // the source is mono.
    EXPECT_EQ(reverb->maAllPassG[0], 0.63f);
    EXPECT_EQ(reverb->maAllPassLines[0].mDelay, 147); // 6.67 ms
    EXPECT_EQ(reverb->maAllPassG[1], 0.777778f);
    EXPECT_EQ(reverb->maAllPassLines[1].mDelay, 119); // 5.4 ms
    EXPECT_NE(Output(0), Output(1));
}

TEST_F(ReverbTest, RefusesChannelCountsItCannotSpread)
{
    for (unsigned outputs : {3u, 5u, 7u})
        EXPECT_EQ(Build("RM10", 1, outputs, {}, {}), nullptr) << outputs;
    for (unsigned outputs : {1u, 2u, 4u, 6u, 8u}) {
        ASSERT_NE(Build("RM10", 1, outputs, {}, {}), nullptr) << outputs;
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
}

// With a maximum space size the combs are sized at creation and need no growth later.
TEST_F(ReverbTest, MaximumSpaceSizeSizesTheCombs)
{
    ReverbModel1* reverb = BuildReverb(1, 1.0f, {}, 4, {Param::Float(40.0f)});
    ASSERT_NE(reverb, nullptr);
    for (int k = 0; k < ReverbModel1::K_COMBS; ++k)
        EXPECT_GE(reverb->maCombLines[k].mCapacity, reverb->maCombDelays[k] + 3);
    // The shortest and the longest comb stand for all six. Unchanged pointers after the larger
    // space size show that neither buffer was replaced.
    float* const buffers[] = {reverb->maCombLines[0].mpBuffer, reverb->maCombLines[5].mpBuffer};
    SetAttribute(ReverbModel1::ATTRIBUTE_SETSPACESIZE, 40.0f);
    Mix(2);
    EXPECT_EQ(reverb->maCombLines[0].mpBuffer, buffers[0]);
    EXPECT_EQ(reverb->maCombLines[5].mpBuffer, buffers[1]);
}

} // namespace
