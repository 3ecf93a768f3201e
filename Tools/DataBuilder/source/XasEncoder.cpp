/*
 * Encodes float samples into fixed-size blocks of four sub-blocks, 32 samples each. The first two
 * samples of a sub-block go into its header and the other 30 become 4-bit residuals against a
 * prediction from the two samples before. Every filter and shift is tried, and the pair with the
 * least squared error is packed. Predictions run on the reconstructed samples, not the input, so
 * that rounding errors are corrected as they arise instead of piling up.
 */
#include "DataBuilder/XasEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace DataBuilder {
namespace {

constexpr int K_SUBBLOCKS = 4;
constexpr int K_SUB = 32;
constexpr int K_SHIFTS = 13; // 13 to 15 silence the residuals: shift 12 with zero residuals does the same

// The decoder's prediction pairs and residual scales.
constexpr float kFilters[4][2] = {
    {0.0f, 0.0f}, {60.0f / 64.0f, 0.0f}, {115.0f / 64.0f, -52.0f / 64.0f}, {98.0f / 64.0f, -55.0f / 64.0f}};

// Residuals sit in the top four bits of a 32-bit integer, so one unit is 2^28 * 2^-(31 + shift) =
// 2^-(3 + shift): 0.125 at shift 0, where -8 stands for -1.0.
float ShiftScale(int shift)
{
    return std::ldexp(1.0f, -(31 + shift));
}

// A starting sample: 16 bits with the low nibble clear.
int16_t QuantiseHeaderSample(float x)
{
    // Steps of 1/2048: 0.5 gives 1024, stored as 16384. An input of 1.0 is clamped to 2047, stored
    // as 32752. The clear nibble leaves room for the filter or shift in the header.
    const long q = std::clamp(std::lround(double(x) * 2048.0), -2048L, 2047L);
    return static_cast<int16_t>(q * 16);
}

// Entries 0 and 1 of both arrays stay zero, as the header carries those samples. The trial fills
// the arrays; its caller sets the filter and shift.
struct SubBlockCode {
    int filter = 0;
    int shift = 0;
    int8_t residuals[K_SUB] = {};
    float output[K_SUB] = {};
};

// Encodes samples 2 to 31 with one filter and shift, predicting from the reconstruction; returns
// the squared error, or stops early once it passes `limit`.
double TrySubBlock(const float* x, int filter, int shift, float s0, float s1, double limit,
                   SubBlockCode* code)
{
    const float c0 = kFilters[filter][0];
    const float c1 = kFilters[filter][1];
    const float scale = ShiftScale(shift);
    const double step = std::ldexp(1.0, -(3 + shift));
    float older = s0;
    float previous = s1;
    double error = 0.0;
    for (int n = 2; n < K_SUB; ++n) {
        const double prediction = double(c0) * double(previous) + double(c1) * double(older);
        const long r = std::clamp(std::lround((double(x[n]) - prediction) / step), -8L, 7L);
        // The nibble lands on the sign bit, which restores negative values: -3 becomes 0xD0000000,
        // or -0.375 at shift 0.
        const float placed = float(static_cast<int32_t>(uint32_t(r & 0xF) << 28));
        float value = placed * scale;
        value = value + c0 * previous;
        value = value + c1 * older;
        code->residuals[n] = static_cast<int8_t>(r);
        code->output[n] = value;
        const double e = double(x[n]) - double(value);
        error += e * e;
        // After an early return the code is only partly written, so the caller may use it only
        // when the error is below the limit. A tie counts as a loss, which keeps the earlier
        // filter and shift.
        if (error >= limit)
            return error;
        older = previous;
        previous = value;
    }
    return error;
}

} // namespace

void EncodeXasBlock(const float* samples, uint8_t* block, float* reconstructed)
{
    std::memset(block, 0, K_XAS_BYTES);
    for (int k = 0; k < K_SUBBLOCKS; ++k) {
        const float* x = samples + K_SUB * k;
        const int16_t q0 = QuantiseHeaderSample(x[0]);
        const int16_t q1 = QuantiseHeaderSample(x[1]);
        const float s0 = float(q0) / 32768.0f;
        const float s1 = float(q1) / 32768.0f;
        SubBlockCode best;
        SubBlockCode trial;
        double bestError = std::numeric_limits<double>::infinity();
        for (int filter = 0; filter < 4; ++filter)
            for (int shift = 0; shift < K_SHIFTS; ++shift) {
                const double error = TrySubBlock(x, filter, shift, s0, s1, bestError, &trial);
                if (error < bestError) {
                    bestError = error;
                    best = trial;
                    best.filter = filter;
                    best.shift = shift;
                }
            }
        uint8_t* header = block + 4 * k;
        const uint16_t u0 = uint16_t(q0);
        const uint16_t u1 = uint16_t(q1);
        header[0] = uint8_t((u0 & 0xF0) | best.filter);
        header[1] = uint8_t(u0 >> 8);
        header[2] = uint8_t((u1 & 0xF0) | best.shift);
        header[3] = uint8_t(u1 >> 8);
        // Residual bytes follow the 16 header bytes, interleaved by sub-block: samples 4 and 5 of
        // sub-block 1 (j = 1) share byte 16 + 4 + 1 = 21, the earlier one in the high nibble.
        for (int j = 0; j < 15; ++j) {
            const uint8_t high = uint8_t(best.residuals[2 * j + 2] & 0xF);
            const uint8_t low = uint8_t(best.residuals[2 * j + 3] & 0xF);
            block[16 + 4 * j + k] = uint8_t((high << 4) | low);
        }
        if (reconstructed) {
            reconstructed[K_SUB * k] = s0;
            reconstructed[K_SUB * k + 1] = s1;
            for (int n = 2; n < K_SUB; ++n)
                reconstructed[K_SUB * k + n] = best.output[n];
        }
    }
}

// Blocks are ordered by frame, then by channel. Every channel must hold at least first + count
// samples.
std::vector<uint8_t> EncodeXas(const std::vector<std::vector<float>>& channels, size_t first, size_t count,
                               std::vector<std::vector<float>>* reconstructed)
{
    const size_t frames = (count + K_XAS_SAMPLES - 1) / K_XAS_SAMPLES;
    std::vector<uint8_t> bytes(frames * channels.size() * K_XAS_BYTES);
    if (reconstructed)
        reconstructed->assign(channels.size(), std::vector<float>(count));
    float input[K_XAS_SAMPLES];
    float output[K_XAS_SAMPLES];
    for (size_t frame = 0; frame < frames; ++frame)
        for (size_t c = 0; c < channels.size(); ++c) {
            const size_t start = frame * K_XAS_SAMPLES;
            // The frame count is rounded up from `count`, so `start` stays below it. A short last
            // frame is padded with silence, and the padding is kept out of the reconstruction.
            const size_t valid = std::min<size_t>(K_XAS_SAMPLES, count - start);
            for (size_t i = 0; i < K_XAS_SAMPLES; ++i)
                input[i] = i < valid ? channels[c][first + start + i] : 0.0f;
            EncodeXasBlock(input, &bytes[(frame * channels.size() + c) * K_XAS_BYTES], output);
            if (reconstructed)
                std::copy(output, output + valid, (*reconstructed)[c].begin() + ptrdiff_t(start));
        }
    return bytes;
}

} // namespace DataBuilder
