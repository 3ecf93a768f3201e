#pragma once
// Designs of the 65-tap linear-phase FIR run by Fir64: Hamming-windowed ideal (sinc) responses,
// written as the 33 coefficients h[0..32] of the symmetric response (h[32] the centre tap).
// Angular frequencies are in radians per sample, 0 to pi. There is no normalisation after the
// window, so the pass band sits a fraction of a decibel off 0 dB; the stop band is about 50 dB
// down.

namespace Vy::Audio::Core {

inline constexpr unsigned K_FIR64_COEFFICIENTS = 33;

// Passes 0 to w.
void DesignLowPassFir64(float w, float* h);
// Passes w to pi.
void DesignHighPassFir64(float w, float* h);
// Passes wLow to wHigh (wLow <= wHigh); equal edges give every tap 0.
void DesignBandPassFir64(float wLow, float wHigh, float* h);

} // namespace Vy::Audio::Core
