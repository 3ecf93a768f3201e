#pragma once
// The filter kernels several plug-ins share. They hold no parameters: the owning plug-in keeps
// coefficients and state in its own instance and recomputes coefficients when its parameters
// change. Recursive filters add 1e-18 to every output sample so that a decaying signal never
// reaches denormal arithmetic.

#include <cstdint>

namespace Vy::Audio::Core {

class Mixer;

// One channel of a second-order recursive section (biquad): y = b0 x + b1 x1 + b2 x2 - a1 y1 -
// a2 y2. All four state values at zero is a silent past.
struct Iir2 {
    struct FilterCoefficients {
        float a1, a2, b0, b1, b2; // normalised so that a0 = 1
    };

    // Filters `count` samples (in and out may be the same memory); count 0 leaves the state.
    void Filter(float* out, const float* in, const FilterCoefficients* coefficients, unsigned count);

    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

// A 65-tap symmetric FIR over whole mix blocks of every channel. The record sits in the owner's
// instance at an 8-byte boundary, its 64-sample history per channel directly behind the header;
// the owner fills the header (InitHeader) and zeroes the history at creation. Coefficients are 33
// floats h[0..32]: tap m weighs h[m] for m <= 32 and h[64 - m] above, so the delay is 32 samples.
struct Fir64 {
    static constexpr uint16_t K_HISTORY = 64;

    void InitHeader(uint8_t channels);
    float* History(unsigned channel);
    // Filters the mixer's current buffer into its spare buffer and exchanges them.
    void Filter(Mixer* mixer, const float* h);
    // out[n] = sum over m of h(m) in[n - m] for n below count, reading up to 64 samples before
    // in[0]; the second half of the taps mirrors the first through `historyLength` (64).
    static void AccumulateUnOptimized(float* out, const float* in, const float* h, unsigned count,
                                      unsigned historyLength);

    uint16_t mHistoryOffset; // bytes from the record to its first history sample (8)
    uint16_t mHistoryBytes; // per channel (256)
    uint16_t mHistorySamples; // per channel (64)
    uint8_t mNumChannels;
};

// A Butterworth low-pass or high-pass of order 1 to 4 run as one fourth-order recursion (the
// coefficients beyond the order are zero). The record sits in the owner's instance at an 8-byte
// boundary, followed by the input then the output history (five floats per channel each, newest
// first), each at the next 8-byte boundary.
struct Butterworth {
    enum FilterType { FILTERTYPE_LOWPASS = 0, FILTERTYPE_HIGHPASS = 1 };

    static const float sCoefficientsB[5][5];
    static const float sButterworthPolynomials[5][5];
    static const float sCoefficientAMultipliers[5][5][5];

    // Bytes the record and its histories take for the channel count.
    static uint32_t GetSize(uint32_t channels);
    void InitHeader(uint32_t channels);
    float* InputHistory(unsigned channel);
    float* OutputHistory(unsigned channel);
    // Designs the filter for a cut-off in hertz, an order of 1 to 4 and a sample rate in hertz.
    void CalculateFilterCoefficients(float cutoff, int order, float sampleRate, FilterType type);
    // Filters the mixer's current buffer into its spare buffer and exchanges them.
    void Filter(Mixer* mixer);

    float b[5];
    float a[5];
    uint32_t mNumChannels;
    uint16_t mInputHistoryOffset;
    uint16_t mOutputHistoryOffset;
};

// The constant every recursive filter adds to its output.
inline constexpr float K_DENORMAL_GUARD = 1e-18f;

} // namespace Vy::Audio::Core
