#pragma once
// What the players share in the mix: the fade a stop starts, and the stream player's wait for a
// request's start time.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {

// Writes `frames` frames of a linear fade to 0 into the first `channels` channels of `out`. A
// channel below `fadedChannels` steps down from values[c] by values[c] / framesLeft a frame, so
// that it reaches 0 after framesLeft frames; values[c] keeps where it stands. Further channels are
// silent. With `mixIn` the fade is added to what the buffer holds (and further channels are left
// as they are).
inline void WriteFade(SampleBuffer* out, unsigned channels, float* values, unsigned fadedChannels,
                      int framesLeft, int frames, bool mixIn = false)
{
    for (unsigned c = 0; c < channels; ++c) {
        float* channel = out->Channel(c);
        if (c >= fadedChannels) {
            if (!mixIn)
                std::memset(channel, 0, sizeof(float) * size_t(frames));
            continue;
        }
        float& value = values[c];
        const float step = value / float(framesLeft);
        for (int i = 0; i < frames; ++i) {
            value -= step;
            channel[i] = mixIn ? channel[i] + value : value;
        }
    }
}

// A fade that plays alone, in one pass: up to `wanted` of its `*framesLeft` frames (WriteFade)
// into the spare buffer, the buffers exchanged and the frames reported to the mixer with
// `channels` and `rate`. Returns the frames played; *framesLeft counts them off.
inline int PlayFade(Mixer* mixer, unsigned channels, float* values, unsigned fadedChannels,
                    uint8_t* framesLeft, int wanted, float rate)
{
    const int frames = std::min<int>(*framesLeft, wanted);
    WriteFade(mixer->mpSpareBuffer, channels, values, fadedChannels, *framesLeft, frames);
    *framesLeft = uint8_t(*framesLeft - frames);
    mixer->SwapBuffers();
    mixer->mChannels = uint8_t(channels);
    mixer->mContentSampleRate = rate;
    mixer->mFrames = frames;
    return frames;
}

enum class StartWait { kStarted, kSilence, kNotThisPass };

// A request that may not sound before `*startTime` (absolute mixer time; 0: at once), in one pass
// of the mix: kNotThisPass while its start is a block or more away; kSilence when it lies inside
// this pass: the frames up to it (at most `wanted`) are silent, written to the spare buffer and
// reported to the mixer with `channels` and `rate`, so that the next pass starts it exactly on
// time; kStarted (with the start time cleared) when it has come.
inline StartWait WaitForStart(double* startTime, Mixer* mixer, unsigned channels, float rate, int wanted)
{
    if (*startTime == 0.0)
        return StartWait::kStarted;
    const double delay = *startTime - mixer->mTime;
    if (delay > 0.0) {
        const float d = float(delay * double(mixer->mpParams->mSampleRate));
        if (d >= float(K_MIX_FRAMES))
            return StartWait::kNotThisPass;
        int n = int(mixer->mPitch * d);
        if (n >= 1) {
            n = std::min(n, wanted);
            for (unsigned c = 0; c < channels; ++c)
                std::memset(mixer->mpSpareBuffer->Channel(c), 0, sizeof(float) * size_t(n));
            mixer->SwapBuffers();
            mixer->mFrames = n;
            mixer->mChannels = uint8_t(channels);
            mixer->mContentSampleRate = rate;
            return StartWait::kSilence;
        }
    }
    *startTime = 0.0;
    return StartWait::kStarted;
}

} // namespace Vy::Audio::Core
