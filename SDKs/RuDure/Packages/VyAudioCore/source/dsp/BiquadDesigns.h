#pragma once
// Second-order section designs, and the angular-frequency constants every filter shares. The
// designs are after the widely published audio-EQ cookbook forms, with this
// engine's constants and precisions. Angular frequencies are in radians per sample (2 pi f / fs);
// gains are linear amplitude ratios. Every design is normalised so that a0 = 1 and returned in
// Iir2's coefficient order.

#include "VyAudioCore/dsp/FilterKernels.h"

namespace Vy::Audio::Core {

// Single-precision constants the designs and their callers share.
inline constexpr float K_TWO_PI = 6.2831855f;
inline constexpr float K_PI = 3.1415927f;
inline constexpr float K_HALF_PI = 1.5707964f;
inline constexpr float K_MIN_BIQUAD_OMEGA = 0.003141593f; // 0.001 pi
inline constexpr float K_MAX_BIQUAD_OMEGA = 3.1384511f; // 0.999 pi

// 2 pi f / fs in radians per sample, in single precision.
inline float AngularFrequency(float hertz, float sampleRate)
{
    return K_TWO_PI * hertz / sampleRate;
}

// Whether a band of width wb around w0 (0 to pi) reaches past 0 or past pi on the side nearer to
// w0, so that it covers the whole spectrum and a band-pass filter would pass everything.
bool BandCoversSpectrum(float w0, float wb);

// Low-pass and high-pass with Q = 1.
Iir2::FilterCoefficients LowPassQ1(float w);
Iir2::FilterCoefficients HighPassQ1(float w);
// Band-pass with a 0 dB peak at w0 and Q = w0 / wb, Q limited to 20.
Iir2::FilterCoefficients BandPassConstantPeak(float w0, float wb);
// Shelves of slope 1 that scale their region by `gain` and leave the other end at 0 dB; the
// corner terms are evaluated in double precision.
Iir2::FilterCoefficients LowShelf(float w, float gain);
Iir2::FilterCoefficients HighShelf(float w, float gain);
// A bell of `gain` at w with the given Q (clamped to 0.2 .. 20).
Iir2::FilterCoefficients Peaking(float w, float gain, float q);

} // namespace Vy::Audio::Core
