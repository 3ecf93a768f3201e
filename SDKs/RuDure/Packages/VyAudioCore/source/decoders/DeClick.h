#pragma once
// Click removal at a cut: the last value of each channel fades out over the first 16 samples of
// the buffer (added with weights 16/17, 15/17, ... 1/17) instead of dropping to zero at once.

namespace Vy::Audio::Core {

struct SampleBuffer;

// Adds the fade of lastValues[c] into channel c of the buffer for c below `channels`, then
// clears each last value. The fourth argument has no effect.
void DeClick(SampleBuffer* buffer, float* lastValues, unsigned channels, unsigned unused = 0);

} // namespace Vy::Audio::Core
