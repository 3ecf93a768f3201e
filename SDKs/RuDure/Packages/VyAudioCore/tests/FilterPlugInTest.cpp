// The IIR, FIR and Butterworth filter plug-ins, the dynamics processors' and the clip's off
// states, in voices at 48 kHz: bypass rules, responses against the same designs evaluated in
// double precision, the denormal guard, and what happens to state and coefficients when a filter
// leaves bypass or changes its order.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "EffectHarness.h"
#include "dsp/BiquadDesigns.h"
#include "dsp/ButterworthFilters.h"
#include "dsp/DistortionClip.h"
#include "dsp/Dynamics.h"
#include "dsp/FirFilters.h"
#include "dsp/IirFilters.h"

namespace {

using namespace AudioTest;

// A signal with energy all over the spectrum and different on each channel.
float Busy(unsigned channel, long frame)
{
    const double t = double(frame) + 17.0 * channel;
    return float(0.5 * std::sin(t * 0.031) + 0.3 * std::sin(t * 1.7) + 0.15 * std::sin(t * 2.9));
}

struct Setting {
    int miIndex;
    float mValue;
};

class FilterPlugInTest : public EffectFixture {
protected:
    // Builds the chain, applies the settings, mixes `blocks` blocks of `function`.
    void Run(EffectChain& chain, const char* id, std::initializer_list<Setting> settings, uint32_t blocks,
             std::function<float(unsigned, long)> function = Busy, unsigned channels = 2)
    {
        ASSERT_TRUE(Build(chain, id, channels)) << id;
        chain.mScript.mFunction = std::move(function);
        for (const Setting& setting : settings)
            Set(chain.Effect(), setting.miIndex, setting.mValue);
        Mix(blocks);
        ASSERT_EQ(chain.mAfter.maBuffers.size(), blocks) << id;
    }
    // The steady-state gain in dB of a tone at `hertz` through the effect.
    double MeasuredDb(const char* id, std::initializer_list<Setting> settings, double hertz)
    {
        EffectChain& chain = NewChain();
        Run(chain, id, settings, 40, Sine(hertz), 1);
        const size_t count = 4800; // whole periods of every tone on a 10 Hz grid
        const size_t first = chain.Out().size() - count;
        Release(chain);
        return Decibels(ToneAmplitude(chain.Out(), first, count, hertz) /
                        ToneAmplitude(chain.In(), first, count, hertz));
    }
};

TEST_F(FilterPlugInTest, SettingsThatPassEverythingLeaveTheSignalAndTheBuffersAlone)
{
    const struct {
        const char* mpId;
        std::initializer_list<Setting> mSettings;
        const char* mpWhy;
    } rows[] = {
        {"LI20", {}, "low-pass at its default 96000 Hz"},
        {"LI20", {{0, 23990.0f}}, "low-pass above 0.999 x the Nyquist rate"},
        {"HI20", {}, "high-pass at its default 0 Hz"},
        {"BI20", {}, "band-pass defaults: 0 Hz wide 192000 Hz"},
        {"BI20", {{0, 6000.0f}, {1, 40000.0f}}, "band reaching past the Nyquist rate"},
        {"LS20", {{0, 1000.0f}}, "low shelf at gain 1"},
        {"LS20", {{0, 0.0f}, {1, 0.5f}}, "low shelf at 0 Hz"},
        {"HS20", {{0, 1000.0f}}, "high shelf at gain 1"},
        {"PI20", {{0, 1000.0f}, {2, 0.7f}}, "peaking at gain 1"},
        {"LF60", {}, "FIR low-pass at its default"},
        {"HF60", {}, "FIR high-pass at its default"},
        {"BF60", {}, "FIR band-pass defaults"},
        {"LPB0", {}, "Butterworth low-pass at its default"},
        {"LPB0", {{0, 23800.0f}}, "Butterworth low-pass above 23760 Hz"},
        {"HPB0", {}, "Butterworth high-pass at its default"},
        {"HPB0", {{0, 239.0f}}, "Butterworth high-pass below 240 Hz"},
        {"Co10", {}, "new compressor"},
        {"Co10", {{0, -30.0f}}, "compressor at ratio 1"},
        {"Exp0", {}, "new expander"},
        {"Li10", {}, "new limiter"},
        {"DCl0", {}, "clip level 100"},
    };
    for (const auto& row : rows) {
        EffectChain& chain = NewChain();
        Run(chain, row.mpId, row.mSettings, 3);
        for (unsigned c = 0; c < 2; ++c)
            EXPECT_EQ(chain.Out(c), chain.In(c)) << row.mpWhy << ", channel " << c;
        EXPECT_EQ(chain.mAfter.maBuffers, chain.mBefore.maBuffers) << row.mpWhy;
        Release(chain);
    }
}

TEST_F(FilterPlugInTest, FiltersThatWorkExchangeTheBuffers)
{
    const struct {
        const char* mpId;
        std::initializer_list<Setting> mSettings;
    } rows[] = {{"LI20", {{0, 0.0f}}},   {"BI20", {{0, 1000.0f}, {1, 1.0f}}},
                {"PI20", {{1, 2.0f}}},   {"LF60", {{0, 0.0f}}},
                {"HPB0", {{0, 240.0f}}}, {"DCl0", {{0, 5.0f}}}};
    for (const auto& row : rows) {
        EffectChain& chain = NewChain();
        Run(chain, row.mpId, row.mSettings, 2);
        for (size_t block = 0; block < 2; ++block)
            EXPECT_NE(chain.mAfter.maBuffers[block], chain.mBefore.maBuffers[block]) << row.mpId;
        Release(chain);
    }
}

TEST_F(FilterPlugInTest, ButterworthCutOffsStayOnePercentOfTheNyquistRateFromEitherEnd)
{
    const struct {
        const char* mpId;
        float mFrequency;
        float mDesigned;
        Butterworth::FilterType meType;
    } rows[] = {
        {"LPB0", 100.0f, 240.0f, Butterworth::FILTERTYPE_LOWPASS},
        {"LPB0", 1000.0f, 1000.0f, Butterworth::FILTERTYPE_LOWPASS},
        {"LPB0", 23760.0f, 23760.0f, Butterworth::FILTERTYPE_LOWPASS},
        {"HPB0", 240.0f, 240.0f, Butterworth::FILTERTYPE_HIGHPASS},
        {"HPB0", 30000.0f, 23760.0f, Butterworth::FILTERTYPE_HIGHPASS},
    };
    for (const auto& row : rows) {
        EffectChain& chain = NewChain();
        Run(chain, row.mpId, {{0, row.mFrequency}}, 1);
        Butterworth* record = static_cast<ButterworthFilterPlugIn*>(chain.Effect())->Record();
        Butterworth expected{};
        expected.CalculateFilterCoefficients(row.mDesigned, 4, K_EFFECT_RATE, row.meType);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(record->a[i], expected.a[i]) << row.mpId << " at " << row.mFrequency << " a" << i;
            EXPECT_EQ(record->b[i], expected.b[i]) << row.mpId << " at " << row.mFrequency << " b" << i;
        }
        EXPECT_NE(chain.mAfter.maBuffers[0], chain.mBefore.maBuffers[0]);
        Release(chain);
    }
}

TEST_F(FilterPlugInTest, AnImpulseThroughTheFirLowPassAtAQuarterOfTheRateIsSymmetricAroundSample32)
{
    EffectChain& chain = NewChain();
    Run(
        chain, "LF60", {{0, 12000.0f}}, 2, [](unsigned, long frame) { return frame == 0 ? 1.0f : 0.0f; }, 1);
    const std::vector<float>& out = chain.Out();
    EXPECT_NEAR(out[32], 0.5f, 1e-7f);
    for (int k = 1; k <= 32; ++k) {
        EXPECT_EQ(out[size_t(32 - k)], out[size_t(32 + k)]) << k;
        EXPECT_LT(std::fabs(out[size_t(32 + k)]), 0.5f) << k;
    }
    for (size_t n = 65; n < out.size(); ++n)
        ASSERT_EQ(out[n], 0.0f) << n;
}

TEST_F(FilterPlugInTest, FirDesignsAtTheEndsOfTheirRange)
{
    float h[K_FIR64_COEFFICIENTS];
    DesignLowPassFir64(0.0f, h);
    for (float tap : h)
        EXPECT_EQ(tap, 0.0f); // silence
    DesignHighPassFir64(K_PI, h);
    for (float tap : h)
        EXPECT_NEAR(tap, 0.0f, 1e-7f); // only the rounding of pi q is left
    // 1000 Hz wide 3000 Hz at 48 kHz: the lower edge clamps to 0 Hz, a low-pass at 2500 Hz.
    EffectChain& chain = NewChain();
    Run(chain, "BF60", {{0, 1000.0f}, {1, 3000.0f}}, 1);
    float lowPass[K_FIR64_COEFFICIENTS];
    DesignLowPassFir64(AngularFrequency(2500.0f, K_EFFECT_RATE), lowPass);
    const float* designed = static_cast<Fir64FilterPlugIn*>(chain.Effect())->mCoefficients;
    for (unsigned k = 0; k < K_FIR64_COEFFICIENTS; ++k)
        EXPECT_NEAR(designed[k], lowPass[k], 2e-7f) << k;
}

// |H(e^jw)| of a second-order section given by its unnormalised cookbook coefficients.
double BiquadMagnitude(const double (&b)[3], const double (&a)[3], double w)
{
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = std::polar(1.0, -2.0 * w);
    return std::abs((b[0] + b[1] * z1 + b[2] * z2) / (a[0] + a[1] * z1 + a[2] * z2));
}

TEST_F(FilterPlugInTest, BiquadResponsesMatchTheirFormulasInDoublePrecision)
{
    constexpr double fs = K_EFFECT_RATE;
    const auto w = [](double f) { return 2.0 * M_PI * f / fs; };
    // Each row: the plug-in, its settings, and the response computed in double.
    const struct {
        const char* mpId;
        std::initializer_list<Setting> mSettings;
        std::function<double(double)> mReference;
    } rows[] = {
        {"LI20",
         {{0, 2000.0f}},
         [&](double x) {
             const double c = std::cos(w(2000)), al = std::sin(w(2000)) / 2;
             return BiquadMagnitude({(1 - c) / 2, 1 - c, (1 - c) / 2}, {1 + al, -2 * c, 1 - al}, w(x));
         }},
        {"HI20",
         {{0, 2000.0f}},
         [&](double x) {
             const double c = std::cos(w(2000)), al = std::sin(w(2000)) / 2;
             return BiquadMagnitude({(1 + c) / 2, -(1 + c), (1 + c) / 2}, {1 + al, -2 * c, 1 - al}, w(x));
         }},
        {"BI20",
         {{0, 3000.0f}, {1, 1000.0f}},
         [&](double x) {
             const double al = std::sin(w(3000)) / (2 * 3.0);
             return BiquadMagnitude({al, 0, -al}, {1 + al, -2 * std::cos(w(3000)), 1 - al}, w(x));
         }},
        {"BI20",
         {{0, 1000.0f}, {1, 1.0f}},
         [&](double x) {
             const double al = std::sin(w(1000)) / (2 * 20.0); // Q limited to 20
             return BiquadMagnitude({al, 0, -al}, {1 + al, -2 * std::cos(w(1000)), 1 - al}, w(x));
         }},
        {"LS20",
         {{0, 1000.0f}, {1, 4.0f}},
         [&](double x) {
             const double A = 2.0, c = std::cos(w(1000)),
                          r = 2 * std::sqrt(A) * std::sin(w(1000)) / std::sqrt(2.0);
             return BiquadMagnitude(
                 {A * ((A + 1) - (A - 1) * c + r), 2 * A * ((A - 1) - (A + 1) * c),
                  A * ((A + 1) - (A - 1) * c - r)},
                 {(A + 1) + (A - 1) * c + r, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - r}, w(x));
         }},
        {"HS20",
         {{0, 4000.0f}, {1, 0.25f}},
         [&](double x) {
             const double A = 0.5, c = std::cos(w(4000)),
                          r = 2 * std::sqrt(A) * std::sin(w(4000)) / std::sqrt(2.0);
             return BiquadMagnitude(
                 {A * ((A + 1) + (A - 1) * c + r), -2 * A * ((A - 1) + (A + 1) * c),
                  A * ((A + 1) + (A - 1) * c - r)},
                 {(A + 1) - (A - 1) * c + r, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - r}, w(x));
         }},
        {"PI20",
         {{0, 2500.0f}, {1, 3.0f}, {2, 2.0f}},
         [&](double x) {
             const double A = std::sqrt(3.0), c = std::cos(w(2500)), al = std::sin(w(2500)) / 4;
             return BiquadMagnitude({1 + al * A, -2 * c, 1 - al * A}, {1 + al / A, -2 * c, 1 - al / A}, w(x));
         }},
    };
    for (const auto& row : rows)
        for (double hertz : {100.0, 1000.0, 2500.0, 6000.0, 15000.0})
            EXPECT_NEAR(MeasuredDb(row.mpId, row.mSettings, hertz), Decibels(row.mReference(hertz)), 0.02)
                << row.mpId << " at " << hertz << " Hz";
}

TEST_F(FilterPlugInTest, AShelfAtHalfGainCutsItsRegionBySixDecibelsAndLeavesTheOtherEnd)
{
    EXPECT_NEAR(MeasuredDb("LS20", {{0, 1000.0f}, {1, 0.5f}}, 30.0), -6.02, 0.1);
    EXPECT_NEAR(MeasuredDb("LS20", {{0, 1000.0f}, {1, 0.5f}}, 20000.0), 0.0, 0.1);
    EXPECT_NEAR(MeasuredDb("HS20", {{0, 1000.0f}, {1, 0.5f}}, 20000.0), -6.02, 0.1);
    EXPECT_NEAR(MeasuredDb("HS20", {{0, 1000.0f}, {1, 0.5f}}, 30.0), 0.0, 0.1);
}

// The magnitude of a bilinear-transform Butterworth design of order n with cut-off fc: what a
// standard digital design tool (butter) gives.
double ButterworthMagnitude(bool highPass, int order, double fc, double f)
{
    const double ratio = std::tan(M_PI * f / K_EFFECT_RATE) / std::tan(M_PI * fc / K_EFFECT_RATE);
    return 1.0 / std::sqrt(1.0 + std::pow(highPass ? 1.0 / ratio : ratio, 2.0 * order));
}

TEST_F(FilterPlugInTest, ButterworthOrdersOneToFourMatchTheStandardDesign)
{
    for (const char* id : {"LPB0", "HPB0"})
        for (int order = 1; order <= 4; ++order)
            for (double hertz : {200.0, 1000.0, 2000.0, 4000.0, 12000.0}) {
                const double reference = Decibels(ButterworthMagnitude(id[0] == 'H', order, 2000.0, hertz));
                // Within 0.02 dB (the design's polynomial constants have six digits); deep in the
                // stop band the float recursion's rounding dominates, so only the depth counts.
                const double measured = MeasuredDb(id, {{0, 2000.0f}, {1, float(order)}}, hertz);
                if (reference > -60.0)
                    EXPECT_NEAR(measured, reference, 0.02)
                        << id << " order " << order << " at " << hertz << " Hz";
                else
                    EXPECT_LT(measured, -60.0) << id << " order " << order << " at " << hertz << " Hz";
            }
}

// The 65-tap Hamming-windowed sinc low-pass, designed and evaluated in double precision.
double FirLowPassMagnitude(double fc, double f)
{
    const double wc = 2.0 * M_PI * fc / K_EFFECT_RATE, w = 2.0 * M_PI * f / K_EFFECT_RATE;
    std::complex<double> sum = 0.0;
    for (int m = 0; m <= 64; ++m) {
        const int q = m - 32;
        const double ideal = q == 0 ? wc / M_PI : std::sin(wc * q) / (M_PI * q);
        const double window = 0.54 - 0.46 * std::cos(2.0 * M_PI * m / 64.0);
        sum += ideal * window * std::polar(1.0, -w * m);
    }
    return std::abs(sum);
}

TEST_F(FilterPlugInTest, TheFirLowPassMatchesTheWindowedSincDesign)
{
    for (double hertz : {100.0, 1000.0, 3000.0, 4000.0, 5000.0, 8000.0, 16000.0}) {
        const double reference = Decibels(FirLowPassMagnitude(4000.0, hertz));
        EXPECT_NEAR(MeasuredDb("LF60", {{0, 4000.0f}}, hertz), reference, reference > -40.0 ? 0.01 : 0.5)
            << hertz << " Hz";
    }
    // The stop band of a Hamming window lies about 50 dB down.
    EXPECT_LT(MeasuredDb("LF60", {{0, 4000.0f}}, 8000.0), -45.0);
}

TEST_F(FilterPlugInTest, SilenceThroughARecursiveFilterSettlesAtATinyConstantNotAtZero)
{
    for (const char* id : {"LI20", "LPB0"}) {
        EffectChain& chain = NewChain();
        Run(
            chain, id, {{0, 1000.0f}}, 4, [](unsigned, long) { return 0.0f; }, 1);
        const std::vector<float>& out = chain.Out();
        // The guard's level is 1e-18 times the filter's gain at 0 Hz.
        const float settled = out.back();
        EXPECT_GT(std::fabs(settled), 1e-20f) << id;
        EXPECT_LT(std::fabs(settled), 1e-13f) << id;
        for (size_t n = out.size() - K_MIX_FRAMES; n < out.size(); ++n) {
            ASSERT_EQ(std::fpclassify(out[n]), FP_NORMAL) << id << " frame " << n;
            ASSERT_NEAR(out[n], settled, 1e-3f * std::fabs(settled)) << id << " frame " << n;
        }
        Release(chain);
    }
}

TEST_F(FilterPlugInTest, AFilterBackFromBypassStartsFromSilenceWithFreshCoefficients)
{
    EffectChain& chain = NewChain();
    Run(chain, "LI20", {{0, 1000.0f}}, 2, Busy, 1);
    auto* filter = static_cast<LowPassIir2*>(chain.Effect());
    EXPECT_NE(filter->mStates[0].y1, 0.0f);
    Set(filter, 0, 96000.0f);
    Mix(1);
    EXPECT_EQ(filter->mStates[0].y1, 0.0f);
    EXPECT_EQ(filter->mStates[0].x1, 0.0f);
    filter->mCoefficients = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}; // a stale design must not survive
    Set(filter, 0, 1000.0f);
    Mix(1);
    const size_t first = 3 * K_MIX_FRAMES;
    std::vector<float> expected(K_MIX_FRAMES);
    Iir2 fresh;
    const Iir2::FilterCoefficients coefficients = LowPassQ1(AngularFrequency(1000.0f, K_EFFECT_RATE));
    fresh.Filter(expected.data(), chain.In().data() + first, &coefficients, K_MIX_FRAMES);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), chain.Out().begin() + long(first)));
}

TEST_F(FilterPlugInTest, AShelfBackFromBypassAtTheSameFrequencyRecomputesItsCoefficients)
{
    EffectChain& chain = NewChain();
    Run(chain, "LS20", {{0, 1000.0f}, {1, 2.0f}}, 1, Busy, 1);
    auto* filter = static_cast<LowShelfIir2*>(chain.Effect());
    EXPECT_EQ(filter->mFiltering, 1u);
    Set(filter, 1, 1.0f);
    Mix(1);
    EXPECT_EQ(filter->mFiltering, 0u);
    EXPECT_EQ(filter->mStates[0].y1, 0.0f);
    filter->mCoefficients = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    Set(filter, 1, 2.0f);
    Mix(1);
    const Iir2::FilterCoefficients expected = LowShelf(AngularFrequency(1000.0f, K_EFFECT_RATE), 2.0f);
    EXPECT_EQ(filter->mCoefficients.b0, expected.b0);
    EXPECT_EQ(filter->mCoefficients.a1, expected.a1);
}

TEST_F(FilterPlugInTest, AFirBackFromBypassFiltersAsIfSilenceHadPrecededIt)
{
    EffectChain& chain = NewChain();
    Run(chain, "LF60", {{0, 3000.0f}}, 2, Busy, 1);
    Set(chain.Effect(), 0, 96000.0f);
    Mix(1);
    Set(chain.Effect(), 0, 3000.0f);
    Mix(1);
    float h[K_FIR64_COEFFICIENTS];
    DesignLowPassFir64(AngularFrequency(3000.0f, K_EFFECT_RATE), h);
    const size_t first = 3 * K_MIX_FRAMES;
    for (size_t n = 0; n < 64; ++n) {
        double sum = 0.0;
        for (size_t m = 0; m <= n; ++m)
            sum += double(h[m <= 32 ? m : 64 - m]) * double(chain.In()[first + n - m]);
        ASSERT_NEAR(chain.Out()[first + n], sum, 1e-6) << n;
    }
}

TEST_F(FilterPlugInTest, ChangingOnlyAButterworthsOrderRedesignsItAtTheNextProcess)
{
    EffectChain& chain = NewChain();
    Run(chain, "LPB0", {{0, 3000.0f}}, 1, Busy, 1);
    Butterworth* record = static_cast<ButterworthFilterPlugIn*>(chain.Effect())->Record();
    EXPECT_NE(record->a[4], 0.0f);
    SetInt(chain.Effect(), ButterworthFilterPlugIn::ATTRIBUTE_SETORDER, 2);
    Mix(1);
    Butterworth expected{};
    expected.CalculateFilterCoefficients(3000.0f, 2, K_EFFECT_RATE, Butterworth::FILTERTYPE_LOWPASS);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(record->a[i], expected.a[i]) << i;
        EXPECT_EQ(record->b[i], expected.b[i]) << i;
    }
}

TEST_F(FilterPlugInTest, EightChannelsAreFilteredAndANinthIsRefused)
{
    EffectChain& eight = NewChain();
    Run(eight, "HI20", {{0, 5000.0f}}, 4, Sine(100.0), 8);
    for (unsigned c = 0; c < 8; ++c)
        EXPECT_LT(ToneAmplitude(eight.Out(c), 3 * K_MIX_FRAMES - 480, 480, 100.0), 0.01) << c;
    for (const char* id : {"LI20", "PI20", "Co10", "Li10"}) {
        EffectChain& nine = NewChain();
        EXPECT_FALSE(Build(nine, id, 9)) << id;
    }
}

} // namespace
