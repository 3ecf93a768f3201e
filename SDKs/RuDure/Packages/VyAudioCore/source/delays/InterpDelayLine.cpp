/*
 * Runs one block of a modulated delay: feedback is mixed into the input first, then the dry path
 * is written, then the taps are read through a window copied from the ring and added on top. The
 * input, feedback included, enters the ring last, which works because the reads reach only samples
 * stored by earlier calls. The taps' phases and the write position carry the state from one call
 * to the next.
 */
#include "delays/InterpDelayLine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

constexpr float K_INTERP_DELAY_LINE_TWO_PI = 6.28318530717958647692f;

// Copies `count` samples of a ring of `length` starting at index `from` (any integer), wrapping
// at both ends.
void GatherWrapped(const float* ring, uint32_t length, int64_t from, uint32_t count, float* destination)
{
    // The remainder of a negative index is negative or 0, so adding one length brings it into the
    // ring: -100 in a ring of 768 becomes 668.
    int64_t index = from % int64_t(length);
    if (index < 0)
        index += length;
    // A count above the ring length goes round more than once, as a window of 2065 samples does in
    // a ring of 768.
    while (count > 0) {
        const uint32_t run = std::min(count, uint32_t(length - uint64_t(index)));
        std::memcpy(destination, ring + index, sizeof(float) * run);
        destination += run;
        count -= run;
        index = 0;
    }
}

} // namespace

uint32_t InterpDelayLine::Extent(uint32_t fixedDelay, uint32_t depth)
{
    // The 64-bit sum keeps a huge delay or depth from wrapping to a small extent. A delay and
    // depth of 1440 each give 1440 + 2880 + 1 = 4321.
    const uint64_t extent = uint64_t(fixedDelay) + 2u * uint64_t(depth) + 1u;
    return uint32_t(std::min<uint64_t>(extent, K_MAX_EXTENT));
}

uint32_t InterpDelayLine::HistoryRingLength(uint32_t extent)
{
    extent = std::min(extent, K_MAX_EXTENT);
    // An extent of 4321 needs 4833 samples with the latency, rounded up to 4864, or 19 blocks of
    // 256.
    return (uint32_t(double(extent) + 512.0) + 255u) & ~255u;
}

void InterpDelayLine::Process(Mixer* mixer, System*)
{
    constexpr int N = K_MIX_FRAMES;
    SampleBuffer* in = mixer->mpCurrentBuffer;
    SampleBuffer* out = mixer->mpSpareBuffer;
    uint8_t* const scratchTop = mixer->mpScratchTop;
    float* window = static_cast<float*>(mixer->TakeScratch(sizeof(float) * (mWindowSpan + 17u)));
    float* tapOutput = static_cast<float*>(mixer->TakeScratch(sizeof(float) * N));
    const uint32_t length = mRingLength;
    const int64_t pos = mWritePosition;

    for (uint32_t t = 0; t < mNumTaps; ++t) {
        const Tap& tap = maTaps[t];
        if (!(tap.mFeedbackGain > 0.0f))
            continue;
        for (uint32_t c = 0; c < mNumChannels; ++c) {
            const float* ring = mpDelayLine + size_t(c) * length;
            float* x = in->Channel(c);
            GatherWrapped(ring, length, pos - int64_t(tap.mFixedDelay) - K_LATENCY, N, tapOutput);
            for (int i = 0; i < N; ++i)
                x[i] += tap.mFeedbackGain * tapOutput[i];
        }
    }

    for (uint32_t c = 0; c < mNumChannels; ++c) {
        const float* x = in->Channel(c);
        float* y = out->Channel(c);
        for (int i = 0; i < N; ++i)
            y[i] = mDryGain * x[i];
    }

    for (uint32_t t = 0; t < mNumTaps; ++t) {
        Tap& tap = maTaps[t];
        const bool last = t + 1 == mNumTaps;
        for (uint32_t c = 0; c < mNumChannels; ++c) {
            const float* ring = mpDelayLine + size_t(c) * length;
            float phase = tap.mPhase;
            const float fixed = float(tap.mFixedDelay);
            const float depth = float(tap.mDepth);
            const float first = fixed + depth * (1.0f + std::sin(phase));
            // Rounding up puts the first read at window[1] or just after it: d = 110 gives b = 622
            // and p = 1, the sample 621 behind the write position.
            const int64_t b = int64_t(std::ceil(first + float(K_LATENCY)));
            GatherWrapped(ring, length, pos - b, mWindowSpan + 17u, window);
            for (int i = 0; i < N; ++i) {
                const float d = fixed + depth * (1.0f + std::sin(phase));
                phase += tap.mPhaseIncrement;
                float p = float(i + 1) - (d + float(K_LATENCY) - float(b));
                // The depth limit keeps p well inside the window; the clamp only guards it.
                p = std::clamp(p, 0.0f, float(mWindowSpan + 15u));
                const int k = int(p);
                const float a = p - float(k);
                tapOutput[i] = (1.0f - a) * window[k] + a * window[k + 1];
            }
            float* y = out->Channel(c);
            // The last pass scales the finished sum, so the output gain also covers the dry path
            // and the earlier taps.
            if (last)
                for (int i = 0; i < N; ++i)
                    y[i] = (y[i] + tap.mGain * tapOutput[i]) * mOutputGain;
            else
                for (int i = 0; i < N; ++i)
                    y[i] += tap.mGain * tapOutput[i];
        }
        // Advanced once per block, after the channel loop, so that all channels share the same
        // modulation.
        tap.mPhase += float(N) * tap.mPhaseIncrement;
        if (tap.mPhase / K_INTERP_DELAY_LINE_TWO_PI > 1.0f)
            tap.mPhase -= K_INTERP_DELAY_LINE_TWO_PI * std::trunc(tap.mPhase / K_INTERP_DELAY_LINE_TWO_PI);
    }

    mixer->GiveBackScratch(scratchTop);
    // One unwrapped copy is enough because the ring length and the write position are both
    // multiples of 256.
    for (uint32_t c = 0; c < mNumChannels; ++c)
        std::memcpy(mpDelayLine + size_t(c) * length + pos, in->Channel(c), sizeof(float) * N);
    mWritePosition += N;
    if (mWritePosition >= length)
        mWritePosition -= length;
    mixer->SwapBuffers();
}

} // namespace Vy::Audio::Core
