#pragma once
// Rate conversion with a 16.16 read position: an integer index into the input plus a 16-bit
// fraction (in 1/65536 of a sample); the step per output sample is the rate ratio in 16.16
// (65536 = ratio 1.0). Used by the resampler plug-ins, the output device's rate conversion and
// the sample capture.

namespace Vy::Audio::Core {

// The weight of a fraction: a little less than 1/65536, so the largest fraction (65535) weighs
// 0.99993.
inline constexpr float K_FRACTION_SCALE = 0.000015258f;

// Each takes `count` output samples from `in` starting at *index with the fraction held in the
// upper 16 bits of *fraction, advances by `step` per sample, and writes the final index and
// fraction back. Linear reads x[i] and x[i+1]; cubic (Catmull-Rom) x[i-1] to x[i+2].
void LinearInterpolate(unsigned count, const float* in, float* out, unsigned* index, unsigned* fraction,
                       unsigned step);
void CubicInterpolate(unsigned count, const float* in, float* out, unsigned* index, unsigned* fraction,
                      unsigned step);

// Resamples one channel of a multi-channel block. The channel's carried history (historyCount
// samples at history + channel x historyStride) and its `inputCount` new samples are laid out in
// `scratch` (room for historyStride + inputCount floats); `outputCount` samples are interpolated
// from scratch + inputOffset with the shared fraction; the samples from the final index on are
// kept as the channel's history. The last channel (channel = channels - 1) then updates the
// shared history count and fraction. A history longer than the stride (a source that gave more
// than it was asked for) keeps only its first historyStride samples.
void ResampleChannel(const float* in, float* out, float* scratch, float* history, unsigned channel,
                     unsigned channels, unsigned inputCount, unsigned outputCount, unsigned historyStride,
                     unsigned char* historyCount, unsigned char inputOffset, unsigned step,
                     unsigned* fraction, bool linear);

} // namespace Vy::Audio::Core
