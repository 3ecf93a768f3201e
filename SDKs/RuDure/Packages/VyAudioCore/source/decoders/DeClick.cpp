/*
 * Adds a fading copy of each channel's last value: 0.17 adds 0.16, 0.15 and so on down to 0.01,
 * then nothing.
 */
#include "decoders/DeClick.h"

#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {

void DeClick(SampleBuffer* buffer, float* lastValues, unsigned channels, unsigned)
{
    constexpr int K_FADE = 16;
    for (unsigned c = 0; c < channels; ++c) {
        const float value = lastValues[c];
        float* samples = buffer->Channel(c);
        for (int i = 0; i < K_FADE; ++i)
            samples[i] += value * float(K_FADE - i) / float(K_FADE + 1);
        lastValues[c] = 0.0f;
    }
}

} // namespace Vy::Audio::Core
