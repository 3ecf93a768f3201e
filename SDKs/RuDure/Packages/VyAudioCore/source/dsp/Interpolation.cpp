/*
 * Reads a channel at fractional positions to change its rate, by linear or cubic interpolation,
 * and carries unread input from one pass to the next. A position is a whole index plus a 16-bit
 * fraction, and steps are 16.16, so 0x18000 advances 1.5 samples. ResampleChannel joins history
 * and input in scratch, interpolates, then saves the tail. Channels must be passed in order,
 * because the last one commits the count and fraction that all of them start from.
 */
#include "VyAudioCore/dsp/Interpolation.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Vy::Audio::Core {

// The fraction word keeps its 16 bits in the upper half. in[i + 1] is read even at fraction 0, so
// one sample past the read position must exist.
void LinearInterpolate(unsigned count, const float* in, float* out, unsigned* index, unsigned* fraction,
                       unsigned step)
{
    unsigned i = *index;
    unsigned f = *fraction >> 16;
    for (unsigned n = 0; n < count; ++n) {
        const float x0 = in[i];
        out[n] = x0 + (in[i + 1] - x0) * (float(f) * K_FRACTION_SCALE);
        f += step;
        i += f >> 16;
        f &= 0xFFFFu;
    }
    *index = i;
    *fraction = f << 16;
}

void CubicInterpolate(unsigned count, const float* in, float* out, unsigned* index, unsigned* fraction,
                      unsigned step)
{
    unsigned i = *index;
    unsigned f = *fraction >> 16;
    for (unsigned n = 0; n < count; ++n) {
        const float t = float(f) * K_FRACTION_SCALE;
        // i - 1 wraps for i = 0; the caller keeps a sample before the read position.
        const float p0 = in[std::ptrdiff_t(i) - 1];
        const float p1 = in[i];
        const float p2 = in[i + 1];
        const float p3 = in[i + 2];
        // Catmull-Rom: t = 0 gives p1 and t towards 1 approaches p2, so neighbouring segments
        // join.
        out[n] = p1 + t * (0.5f * (p2 - p0) + t * (0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
                                                   t * 0.5f * (p3 + 3.0f * (p1 - p2) - p0)));
        f += step;
        i += f >> 16;
        f &= 0xFFFFu;
    }
    *index = i;
    *fraction = f << 16;
}

void ResampleChannel(const float* in, float* out, float* scratch, float* history, unsigned channel,
                     unsigned channels, unsigned inputCount, unsigned outputCount, unsigned historyStride,
                     unsigned char* historyCount, unsigned char inputOffset, unsigned step,
                     unsigned* fraction, bool linear)
{
    const unsigned carried = *historyCount;
    float* channelHistory = history + size_t(channel) * historyStride;
    std::memcpy(scratch, channelHistory, sizeof(float) * carried);
    std::memcpy(scratch + carried, in, sizeof(float) * inputCount);

    unsigned index = 0;
    unsigned fractionWord = *fraction << 16;
    if (linear)
        LinearInterpolate(outputCount, scratch + inputOffset, out, &index, &fractionWord, step);
    else
        CubicInterpolate(outputCount, scratch + inputOffset, out, &index, &fractionWord, step);

    const unsigned total = carried + inputCount;
    // index counts from inputOffset, so copying from scratch + index also keeps the inputOffset
    // samples before the read position.
    const unsigned start = std::min(index, total);
    const unsigned kept = std::min(total - start, historyStride);
    std::memmove(channelHistory, scratch + start, sizeof(float) * kept);
    if (channel + 1 == channels) {
        *historyCount = static_cast<unsigned char>(kept);
        *fraction = fractionWord >> 16;
    }
}

} // namespace Vy::Audio::Core
