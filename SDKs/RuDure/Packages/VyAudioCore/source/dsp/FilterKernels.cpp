/*
 * Sample loops that keep filter state from one block to the next: a second-order recursive
 * section, a 65-tap symmetric convolution and a Butterworth filter of order 1 to 4. The last two
 * are headers whose per-channel histories lie behind them in the same memory, found through byte
 * offsets that InitHeader must write first. InitHeader does not clear those histories. Both read
 * the mixer's current buffer, write the spare one and swap them once, after the last channel.
 */
#include "VyAudioCore/dsp/FilterKernels.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

constexpr uint32_t FilterKernelsAlignUp8(uint32_t bytes)
{
    return (bytes + 7u) & ~7u;
}

constexpr unsigned K_BLOCK = K_MIX_FRAMES;

} // namespace

// Keeps the last two inputs and outputs, with the coefficients already divided by a0. Each input
// is read before its output is written, so out and in may be the same array. The guard constant
// enters the feedback, so on silence a stable filter settles near a small constant instead of
// decaying through denormals.
void Iir2::Filter(float* out, const float* in, const FilterCoefficients* c, unsigned count)
{
    float sx1 = x1, sx2 = x2, sy1 = y1, sy2 = y2;
    for (unsigned i = 0; i < count; ++i) {
        const float x = in[i];
        const float y =
            (c->b0 * x + c->b1 * sx1) + c->b2 * sx2 + K_DENORMAL_GUARD - c->a1 * sy1 - c->a2 * sy2;
        out[i] = y;
        sx2 = sx1;
        sx1 = x;
        sy2 = sy1;
        sy1 = y;
    }
    x1 = sx1;
    x2 = sx2;
    y1 = sy1;
    y2 = sy2;
}

void Fir64::InitHeader(uint8_t channels)
{
    // The histories start 8 bytes into the record, so the header fields have to fit in those 8
    // bytes.
    mHistoryOffset = 8;
    mHistoryBytes = K_HISTORY * sizeof(float);
    mHistorySamples = K_HISTORY;
    mNumChannels = channels;
}

float* Fir64::History(unsigned channel)
{
    return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(this) + mHistoryOffset +
                                    channel * mHistoryBytes);
}

// Only 33 of the 65 taps are stored. Tap m above 32 uses its mirror h[historyLength - m]: with a
// length of 64, tap 33 reads h[31] and tap 64 reads h[0]. The 64 samples before `in` must be
// readable, and `out` must not overlap them, because later outputs still need earlier inputs.
void Fir64::AccumulateUnOptimized(float* out, const float* in, const float* h, unsigned count,
                                  unsigned historyLength)
{
    for (unsigned n = 0; n < count; ++n) {
        float sum = 0.0f;
        for (unsigned m = 0; m <= 32; ++m)
            sum += h[m] * in[std::ptrdiff_t(n) - std::ptrdiff_t(m)];
        for (unsigned m = 33; m <= 64; ++m)
            sum += h[historyLength - m] * in[std::ptrdiff_t(n) - std::ptrdiff_t(m)];
        out[n] = sum;
    }
}

void Fir64::Filter(Mixer* mixer, const float* h)
{
    SampleBuffer* spare = mixer->mpSpareBuffer;
    SampleBuffer* current = mixer->mpCurrentBuffer;
    for (unsigned c = 0; c < mNumChannels; ++c) {
        // Puts the old history directly before the first 64 inputs, so that the convolution can
        // reach back across the block boundary in one contiguous row.
        std::memcpy(spare->Channel(c), History(c), sizeof(float) * K_HISTORY);
        std::memcpy(spare->Channel(c) + K_HISTORY, current->Channel(c), sizeof(float) * K_HISTORY);
    }
    // Outputs 0-63 from the history and the first inputs, written over the copy once read.
    for (unsigned c = 0; c < mNumChannels; ++c) {
        float* row = spare->Channel(c);
        float first[K_HISTORY];
        AccumulateUnOptimized(first, row + K_HISTORY, h, K_HISTORY, K_HISTORY);
        std::memcpy(row, first, sizeof(first));
    }
    // From frame 64 on, every earlier input needed lies in the current buffer. The outputs may
    // therefore overwrite the inputs copied into the spare row. The last 64 inputs, not outputs,
    // become the next block's history.
    for (unsigned c = 0; c < mNumChannels; ++c) {
        AccumulateUnOptimized(spare->Channel(c) + K_HISTORY, current->Channel(c) + K_HISTORY, h,
                              K_BLOCK - K_HISTORY, K_HISTORY);
        std::memcpy(History(c), current->Channel(c) + K_BLOCK - K_HISTORY, sizeof(float) * K_HISTORY);
    }
    mixer->SwapBuffers();
}

const float Butterworth::sCoefficientsB[5][5] = {
    {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

const float Butterworth::sButterworthPolynomials[5][5] = {{0, 0, 0, 0, 0},
                                                          {1, 1, 0, 0, 0},
                                                          {1, 1.414214f, 1, 0, 0},
                                                          {1, 2, 2, 1, 0},
                                                          {1, 2.613126f, 3.414214f, 2.613126f, 1}};

// Entry [n][i][j] is the coefficient of z^-i in (1 - z^-1)^j (1 + z^-1)^(n - j), the bilinear
// transform of s^j over a common denominator. For n = 2 and j = 1 that is 1, 0, -1, the middle
// column.
const float Butterworth::sCoefficientAMultipliers[5][5][5] = {
    {},
    {{1, 1}, {1, -1}},
    {{1, 1, 1}, {2, 0, -2}, {1, -1, 1}},
    {{1, 1, 1, 1}, {3, 1, -1, -3}, {3, -1, -1, 3}, {1, -1, 1, -1}},
    {{1, 1, 1, 1, 1}, {4, 2, 0, -2, -4}, {6, 0, -2, 0, 6}, {4, -2, 0, 2, -4}, {1, -1, 1, -1, 1}},
};

// Must describe the same layout as InitHeader. Three channels take 60 bytes of input history,
// padded to 64 before the output history begins. Filter uses four of the five floats reserved per
// channel.
uint32_t Butterworth::GetSize(uint32_t channels)
{
    const uint32_t input = FilterKernelsAlignUp8(sizeof(Butterworth));
    const uint32_t output = FilterKernelsAlignUp8(input + channels * 5u * sizeof(float));
    return output + channels * 5u * sizeof(float);
}

void Butterworth::InitHeader(uint32_t channels)
{
    mNumChannels = channels;
    mInputHistoryOffset = uint16_t(FilterKernelsAlignUp8(sizeof(Butterworth)));
    mOutputHistoryOffset =
        uint16_t(FilterKernelsAlignUp8(mInputHistoryOffset + channels * 5u * sizeof(float)));
}

float* Butterworth::InputHistory(unsigned channel)
{
    return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(this) + mInputHistoryOffset) + channel * 5u;
}

float* Butterworth::OutputHistory(unsigned channel)
{
    return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(this) + mOutputHistoryOffset) + channel * 5u;
}

void Butterworth::CalculateFilterCoefficients(float cutoff, int order, float sampleRate, FilterType type)
{
    for (int i = 0; i < 5; ++i)
        b[i] = a[i] = 0.0f;
    if (order < 1 || order > 4)
        return; // callers keep the order within 1 to 4
    const float theta = ((cutoff * 6.2831855f) / sampleRate) * 0.5f;
    const bool highPass = type == FILTERTYPE_HIGHPASS;
    // The cutoff is expected strictly between 0 and half the sample rate, where the tangent is
    // finite and not zero. The high-pass is designed as the low-pass mirrored about a quarter of
    // the rate, hence tan in place of its reciprocal; negating the odd coefficients below mirrors
    // it back.
    const float k = highPass ? std::tan(theta) : float(1.0 / std::tan(double(theta)));
    const float p[5] = {1.0f, k, k * k, float(std::pow(double(k), 3.0)), float(std::pow(double(k), 4.0))};
    for (int i = 0; i <= order; ++i) {
        b[i] = sCoefficientsB[order][i];
        float sum = 0.0f;
        for (int j = 0; j <= order; ++j)
            sum += sCoefficientAMultipliers[order][i][j] * sButterworthPolynomials[order][j] * p[j];
        a[i] = sum;
        if (highPass && (i & 1)) {
            b[i] = -b[i];
            a[i] = -a[i];
        }
    }
    const float a0 = a[0];
    for (int i = 0; i <= order; ++i) {
        b[i] /= a0;
        a[i] /= a0;
    }
    float sumA = 0.0f, sumB = 0.0f;
    for (int i = 0; i <= order; ++i) {
        const float sign = highPass && (i & 1) ? -1.0f : 1.0f;
        sumA += sign * a[i];
        sumB += sign * b[i];
    }
    // Sets the gain to exactly one at 0 Hz, or at half the rate for a high-pass, where the
    // alternating signs evaluate the sums. Both sums are 2^order / a0 in exact arithmetic, so this
    // only removes rounding error.
    const float scale = sumA / sumB;
    for (int i = 0; i <= order; ++i)
        b[i] *= scale;
}

void Butterworth::Filter(Mixer* mixer)
{
    for (unsigned c = 0; c < mNumChannels; ++c) {
        const float* in = mixer->mpCurrentBuffer->Channel(c);
        float* out = mixer->mpSpareBuffer->Channel(c);
        float* x = InputHistory(c);
        float* yh = OutputHistory(c);
        for (unsigned n = 0; n < K_BLOCK; ++n) {
            const float xn = in[n];
            const float y = (b[0] * xn + b[1] * x[0] + b[2] * x[1] + b[3] * x[2] + b[4] * x[3]) -
                            (a[1] * yh[0] + a[2] * yh[1] + a[3] * yh[2] + a[4] * yh[3]) + K_DENORMAL_GUARD;
            out[n] = y;
            for (int k = 3; k > 0; --k) {
                x[k] = x[k - 1];
                yh[k] = yh[k - 1];
            }
            x[0] = xn;
            yh[0] = y;
        }
    }
    mixer->SwapBuffers();
}

} // namespace Vy::Audio::Core
