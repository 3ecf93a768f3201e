/*
 * Turns a frequency, and where needed a gain or a bandwidth, into the five coefficients of a
 * second-order section. Each design computes its raw terms from the sine and cosine of the angular
 * frequency and hands them to a normalising helper, which divides by a0 and returns a1, a2, b0,
 * b1, b2. Nothing is kept between calls.
 */
#include "dsp/BiquadDesigns.h"

#include <algorithm>
#include <cmath>

namespace Vy::Audio::Core {
namespace {

// Divides every coefficient by a0 in single precision.
Iir2::FilterCoefficients Normalised(float a0, float a1, float a2, float b0, float b1, float b2)
{
    return {a1 / a0, a2 / a0, b0 / a0, b1 / a0, b2 / a0};
}

// The shelves' terms that come in pairs (a0/a2, b0/b2) are double; a0 is rounded to float before
// it divides, as the single-precision terms are divided by the same float.
Iir2::FilterCoefficients NormalisedShelf(double a0, float a1, double a2, double b0, float b1, double b2)
{
    const float a0f = float(a0);
    return {a1 / a0f, float(a2 / double(a0f)), float(b0 / double(a0f)), b1 / a0f, float(b2 / double(a0f))};
}

// mC is widened from a float cosine, so casting it back to float for the middle terms loses
// nothing.
struct ShelfTerms {
    double mAPlus1, mAMinus1, mTwoRootAlpha, mC;
    float mA;
};

ShelfTerms Shelf(float w, float gain)
{
    // The shelf ends at a * a, hence the root: a gain of 4 gives a = 2. The gain must not be
    // negative.
    const float a = std::sqrt(gain);
    const float alpha = std::sin(w) / 1.414214f;
    const double r = std::sqrt(double(a));
    return {double(a) + 1.0, double(a) - 1.0, 2.0 * r * double(alpha), double(std::cos(w)), a};
}

} // namespace

bool BandCoversSpectrum(float w0, float wb)
{
    // Half of wb is held against the distance from w0 to the farther end of 0 to pi, so at w0 = pi
    // / 4 and at 3 pi / 4 alike wb must exceed 1.5 pi.
    return w0 <= K_HALF_PI ? wb > 2.0f * (K_PI - w0) : wb > 2.0f * w0;
}

Iir2::FilterCoefficients LowPassQ1(float w)
{
    const float c = std::cos(w);
    const float alpha = std::sin(w) / 2.0f;
    // At w = pi / 2, c = 0 and alpha = 0.5, so both the a and the b terms sum to 2 before the
    // division: gain 1 at 0 Hz.
    return Normalised(1.0f + alpha, -2.0f * c, 1.0f - alpha, (1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f);
}

Iir2::FilterCoefficients HighPassQ1(float w)
{
    const float c = std::cos(w);
    const float alpha = std::sin(w) / 2.0f;
    // The three b terms sum to 0, which removes a constant input.
    return Normalised(1.0f + alpha, -2.0f * c, 1.0f - alpha, (1.0f + c) / 2.0f, -(1.0f + c),
                      (1.0f + c) / 2.0f);
}

Iir2::FilterCoefficients BandPassConstantPeak(float w0, float wb)
{
    const float q = w0 / wb;
    // 40 is 2 * 20, the limit on Q. A wb of 0 with w0 above 0 also ends here, as q is then
    // infinite.
    const float divisor = q > 20.0f ? 40.0f : 2.0f * q;
    const float alpha = std::sin(w0) / divisor;
    return Normalised(1.0f + alpha, -2.0f * std::cos(w0), 1.0f - alpha, alpha, 0.0f, -alpha);
}

Iir2::FilterCoefficients LowShelf(float w, float gain)
{
    const ShelfTerms t = Shelf(w, gain);
    const float a = t.mA;
    const float c = float(t.mC);
    const double a1 = t.mAPlus1 + t.mAMinus1 * t.mC;
    const double b1 = t.mAPlus1 - t.mAMinus1 * t.mC;
    return NormalisedShelf(a1 + t.mTwoRootAlpha, -2.0f * ((a - 1.0f) + (a + 1.0f) * c), a1 - t.mTwoRootAlpha,
                           double(a) * (b1 + t.mTwoRootAlpha), 2.0f * a * ((a - 1.0f) - (a + 1.0f) * c),
                           double(a) * (b1 - t.mTwoRootAlpha));
}

Iir2::FilterCoefficients HighShelf(float w, float gain)
{
    const ShelfTerms t = Shelf(w, gain);
    const float a = t.mA;
    const float c = float(t.mC);
    // The mAMinus1 * mC products have the opposite signs to LowShelf, which moves the scaled
    // region to the high end.
    const double a1 = t.mAPlus1 - t.mAMinus1 * t.mC;
    const double b1 = t.mAPlus1 + t.mAMinus1 * t.mC;
    return NormalisedShelf(a1 + t.mTwoRootAlpha, 2.0f * ((a - 1.0f) - (a + 1.0f) * c), a1 - t.mTwoRootAlpha,
                           double(a) * (b1 + t.mTwoRootAlpha), -2.0f * a * ((a - 1.0f) + (a + 1.0f) * c),
                           double(a) * (b1 - t.mTwoRootAlpha));
}

Iir2::FilterCoefficients Peaking(float w, float gain, float q)
{
    const float c = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * std::clamp(q, 0.2f, 20.0f));
    const float a = std::sqrt(gain);
    // At w the gain is (alpha * a) / (alpha / a) = a * a. The gain must be above 0 because of the
    // division; at 1 both halves are equal and the input passes.
    return Normalised(1.0f + alpha / a, -2.0f * c, 1.0f - alpha / a, 1.0f + alpha * a, -2.0f * c,
                      1.0f - alpha * a);
}

} // namespace Vy::Audio::Core
