// Channel fold-downs, interpolators and the per-channel resampler, and the filter kernels.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VyAudioCore/dsp/FilterKernels.h"
#include "VyAudioCore/dsp/Interpolation.h"
#include "output/ChannelConversion.h"

namespace {

using namespace Vy::Audio::Core;

// Channels of `frames` samples; channel c holds the constant values[c].
struct Block {
    // maPointers points into the rows of maData, so the rows must not be resized, and a copy of a
    // Block would still point at the original's samples.
    Block(unsigned channels, unsigned frames) : maData(channels, std::vector<float>(frames, 0.0f))
    {
        for (auto& row : maData)
            maPointers.push_back(row.data());
    }
    // Values beyond the channel count are ignored, and channels without a value keep what they
    // held.
    void Fill(std::initializer_list<float> values)
    {
        unsigned c = 0;
        for (float value : values)
            if (c < maData.size())
                std::fill(maData[c].begin(), maData[c].end(), value), ++c;
    }
    std::vector<std::vector<float>> maData;
    std::vector<float*> maPointers;
    const float* const* In() const { return maPointers.data(); }
    float* const* Out() { return maPointers.data(); }
};

TEST(ChannelConversion, FoldDownsGiveTheTablesSums)
{
    // Several inputs are powers of two, so a sum shows which channels went into it. In 5.1 to
    // stereo the left output is 2 x 0.707 + 1 + 8 = 10.414, and the 32 of the last channel appears
    // in neither output.
    const struct {
        unsigned in, out;
        bool speaker;
        std::initializer_list<float> input;
        std::vector<float> expected;
        const char* why;
    } rows[] = {
        {2, 1, false, {0.25f, 0.5f}, {0.75f}, "general 2 -> 1 sums without attenuation"},
        {2, 1, true, {0.25f, 0.5f}, {0.75f * 0.707f}, "speaker 2 -> 1 takes each at 0.707"},
        {6, 2, true, {0, 0, 0, 0, 0, 1}, {0, 0}, "an LFE-only 5.1 signal folds to silence"},
        {1, 8, false, {1}, {0, 1, 0, 0, 0, 0, 0, 0}, "mono into 7.1 is the centre alone"},
        {1, 2, false, {1}, {0.707f, 0.707f}, "mono into stereo is 3 dB lower on both sides"},
        {6, 2, false, {1, 2, 4, 8, 16, 32}, {2 * 0.707f + 1 + 8, 2 * 0.707f + 4 + 16}, "5.1 to stereo"},
        {8, 6, false, {1, 2, 4, 8, 16, 32, 64, 128}, {1, 2, 4, 8 + 32, 16 + 64, 128}, "7.1 to 5.1"},
        {3, 2, false, {1, 2, 3}, {1, 2}, "3 channels have no group: the first two are copied"},
        {2, 3, false, {1, 2}, {1, 2, 0}, "into 3 channels: copied and the third zeroed"},
    };
    for (const auto& row : rows) {
        Block in(row.in, 8);
        in.Fill(row.input);
        Block out(row.out, 8);
        out.Fill({9, 9, 9, 9, 9, 9, 9, 9}); // whatever was there is replaced
        // The speaker tables are indexed by channel count minus one and passed explicitly; the
        // general path finds its own group, or copies when the pair has none.
        if (row.speaker)
            FoldDownMapper::Fold(out.Out(), in.In(), 1.0f, row.out, 8,
                                 FoldDownMapper::sFoldDownGroupsSpeaker[row.in - 1][row.out - 1],
                                 FoldDownMapper::sFoldDownMapsSpeaker);
        else
            ReChannelGainWrite(out.Out(), in.In(), 1.0f, row.out, row.in, 8);
        // Looks at the last of the 8 frames, so a kernel that stops early fails.
        for (unsigned c = 0; c < row.out; ++c)
            EXPECT_NEAR(out.maData[c][7], row.expected[c], 1e-5f) << row.why << ", output " << c;
    }
}

TEST(ChannelConversion, TheMixRampMovesOver64FramesThenHolds)
{
    Block in(2, 256);
    in.Fill({1, 1});
    Block out(2, 256);
    // The first gain is the one reached and the second the one started from: frame 0 is at 0,
    // frame 63 at 63/64 and frame 64 on at 1.
    ReChannelGainMixRamp(out.Out(), in.In(), 1.0f, 0.0f, 2, 2, 256);
    EXPECT_EQ(out.maData[0][0], 0.0f);
    EXPECT_FLOAT_EQ(out.maData[0][63], 63.0f / 64.0f);
    EXPECT_FLOAT_EQ(out.maData[1][64], 1.0f);
    EXPECT_FLOAT_EQ(out.maData[1][255], 1.0f);
    // It adds: a second pass at constant gain doubles.
    ReChannelGainMix(out.Out(), in.In(), 1.0f, 2, 2, 256);
    EXPECT_FLOAT_EQ(out.maData[0][200], 2.0f);
    // A count without a group adds channel to channel rather than reading a missing group.
    Block three(3, 256);
    three.Fill({1, 2, 3});
    Block sum(2, 256);
    // Outputs 0 and 1 get 1 x 0.5 and 2 x 0.5; the third input has no output to go to and is
    // dropped.
    ReChannelGainMix(sum.Out(), three.In(), 0.5f, 2, 3, 256);
    EXPECT_FLOAT_EQ(sum.maData[0][10], 0.5f);
    EXPECT_FLOAT_EQ(sum.maData[1][10], 1.0f);
}

TEST(Interpolation, AHalfFractionWeighsALittleLessThanAHalf)
{
    const float x[] = {0.0f, 1.0f, 2.0f};
    float out[2];
    unsigned index = 0;
    // The fraction lives in the upper 16 bits, so 32768 << 16 is half a sample, while a step of
    // 65536 is one whole sample.
    unsigned fraction = 32768u << 16;
    LinearInterpolate(2, x, out, &index, &fraction, 65536);
    EXPECT_FLOAT_EQ(out[0], 32768.0f * K_FRACTION_SCALE); // 0.49997, not 0.5
    EXPECT_NEAR(out[0], 0.49997f, 1e-5f);
    // Index and fraction are handed back for the next call: two unit steps move the index by 2 and
    // leave the fraction alone.
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(fraction >> 16, 32768u);

    // Cubic through a straight line stays on it.
    const float line[] = {0, 1, 2, 3, 4, 5};
    float cubic[3];
    // Starts at 1 because cubic interpolation also reads the sample before the position. Steps of
    // 32768 visit 1, 1.5 and 2.
    index = 1;
    fraction = 0;
    CubicInterpolate(3, line, cubic, &index, &fraction, 32768);
    EXPECT_FLOAT_EQ(cubic[0], 1.0f);
    EXPECT_NEAR(cubic[1], 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(cubic[2], 2.0f);
}

TEST(Interpolation, AtUnitStepTheOutputIsTheInputAcrossBlocks)
{
    std::vector<float> input(1024);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(i + 1);
    float history[6] = {};
    float scratch[256 + 6];
    unsigned char count = 0;
    unsigned fraction = 0;
    std::vector<float> output;
    for (size_t block = 0; block < 4; ++block) {
        const unsigned available = 256 + count;
        // Counts the output positions that still have their two look-ahead samples, rounded up.
        // The first block gives 256 - 2 = 254 frames, later ones 258 - 2 = 256, together 254 + 3 x
        // 256 = 1022.
        const unsigned frames = ((available - 2) * 65536u + 65535u - fraction) / 65536u;
        std::vector<float> out(frames);
        ResampleChannel(&input[block * 256], out.data(), scratch, history, 0, 1, 256, frames, 6, &count, 0,
                        65536, &fraction, true);
        output.insert(output.end(), out.begin(), out.end());
        EXPECT_EQ(count, 2); // the two look-ahead samples carry over
    }
    ASSERT_EQ(output.size(), 1022u);
    // Exact equality is fair here: at fraction 0 the next sample has no weight.
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ(output[i], input[i]) << i;
}

TEST(Interpolation, StepZeroHoldsTheFrozenPosition)
{
    const float x[] = {1.0f, 3.0f, 5.0f};
    float out[8];
    unsigned index = 0;
    // 16384 is a quarter of a sample, so all eight outputs lie just under 1 + 2 x 0.25 = 1.5.
    unsigned fraction = 16384u << 16;
    LinearInterpolate(8, x, out, &index, &fraction, 0);
    for (float value : out)
        EXPECT_FLOAT_EQ(value, 1.0f + 2.0f * 16384.0f * K_FRACTION_SCALE);
    EXPECT_EQ(index, 0u);
}

TEST(FilterKernels, Iir2CountsAndBlocksAgree)
{
    const Iir2::FilterCoefficients k = {-0.5f, 0.25f, 0.3f, 0.2f, 0.1f};
    std::vector<float> in(256);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = std::sin(float(i) * 0.3f);
    Iir2 a, b;
    std::vector<float> outA(256), outB(256);
    a.Filter(outA.data(), in.data(), &k, 256);
    // One sample fewer than the first run, so a kernel that handles full blocks and leftover
    // samples differently would show a mismatch.
    b.Filter(outB.data(), in.data(), &k, 255);
    for (size_t i = 0; i < 255; ++i)
        ASSERT_EQ(outA[i], outB[i]) << i;
    const Iir2 before = b;
    // A count of zero must leave the filter's history untouched.
    b.Filter(outB.data(), in.data(), &k, 0);
    EXPECT_EQ(b.x1, before.x1);
    EXPECT_EQ(b.y2, before.y2);

    // Silence settles at a tiny constant, never in denormals.
    Iir2 silent;
    std::vector<float> zeros(256, 0.0f), out(256);
    for (int block = 0; block < 40; ++block)
        silent.Filter(out.data(), zeros.data(), &k, 256);
    EXPECT_GT(std::fabs(out[255]), 1e-19f);
    EXPECT_EQ(std::fpclassify(out[255]), FP_NORMAL);
}

TEST(FilterKernels, Fir64IsSymmetricAndDelaysBy32)
{
    // 33 values describe 65 symmetric taps: tap n is h[n] up to 32 and h[64 - n] after it. The
    // rising values 1 to 33 make a shifted tap visible and put the peak at 32.
    float h[33];
    for (int m = 0; m <= 32; ++m)
        h[m] = float(m + 1);
    std::vector<float> in(64 + 100, 0.0f);
    in[64] = 1.0f; // 64 samples of history before the impulse
    std::vector<float> out(100);
    // The input pointer starts at the impulse, so output n is tap n; the kernel also reads the 64
    // samples before the pointer, which must exist.
    Fir64::AccumulateUnOptimized(out.data(), in.data() + 64, h, 100, 64);
    for (int n = 0; n <= 64; ++n)
        EXPECT_EQ(out[size_t(n)], n <= 32 ? h[n] : h[64 - n]) << n;
    EXPECT_EQ(out[65], 0.0f);
    EXPECT_EQ(std::max_element(out.begin(), out.end()) - out.begin(), 32);
}

TEST(FilterKernels, ButterworthDesignsHaveUnityGainInTheirPassband)
{
    Butterworth low{};
    // A cutoff at a quarter of the sample rate gives K = tan(pi / 4) = 1, which keeps the expected
    // section simple: b[0] is about 0.2929 and a[2] about 0.1716.
    low.CalculateFilterCoefficients(11025.0f, 2, 44100.0f, Butterworth::FILTERTYPE_LOWPASS);
    // K = 1: the standard section b = (1, 2, 1) / (2 + sqrt 2), a = (1, 0, (2 - sqrt 2) / (2 + sqrt 2)).
    EXPECT_NEAR(low.b[0], 1.0f / (2.0f + std::sqrt(2.0f)), 1e-5f);
    EXPECT_NEAR(low.a[1], 0.0f, 1e-6f);
    EXPECT_NEAR(low.a[2], (2.0f - std::sqrt(2.0f)) / (2.0f + std::sqrt(2.0f)), 1e-5f);
    // At 0 Hz each delay term is 1, so the gain is sum b / sum a: here 4 / 3.4142 = 1.1716 for
    // both sums.
    float sumB = 0, sumA = 0;
    for (int i = 0; i < 5; ++i)
        sumB += low.b[i], sumA += low.a[i];
    EXPECT_NEAR(sumB / sumA, 1.0f, 1e-6f); // gain at 0 Hz

    Butterworth high{};
    high.CalculateFilterCoefficients(11025.0f, 2, 44100.0f, Butterworth::FILTERTYPE_HIGHPASS);
    float altB = 0, altA = 0;
    // At half the sample rate each delay flips the sign, so the odd coefficients count negatively.
    for (int i = 0; i < 5; ++i)
        altB += (i & 1 ? -1.0f : 1.0f) * high.b[i], altA += (i & 1 ? -1.0f : 1.0f) * high.a[i];
    EXPECT_NEAR(altB / altA, 1.0f, 1e-6f); // gain at half the sample rate

    Butterworth first{};
    first.CalculateFilterCoefficients(1000.0f, 1, 44100.0f, Butterworth::FILTERTYPE_LOWPASS);
    // A first-order design uses two of the five slots; the others must be zero, or the filter
    // would pick up extra delay terms.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(first.b[i], 0.0f);
        EXPECT_EQ(first.a[i], 0.0f);
    }
}

} // namespace
