#pragma once
// A multi-channel history with up to eight sine-modulated, linearly interpolated read taps,
// optional fixed-delay feedback taps, a dry path and an output gain: the engine of the chorus,
// flanger and vibrato. Process handles one 256-frame block in place of the mixer's current
// buffer (it writes the spare buffer and exchanges the two).
//
// The line has a built-in latency of 512 samples so that every read lies at least one block
// behind the write position: a modulated tap of delay d sounds d + 511 samples late, a feedback
// tap of fixed delay D feeds back D + 512 samples late. The owner allocates and zeroes the
// history, sized by HistoryRingLength for the largest fixed delay and depth it serves, and
// rewrites the taps, gains and tap count whenever its parameters change, resetting the write
// position to 0 then.

#include <cstdint>

namespace Vy::Audio::Core {

class Mixer;
class System;

class InterpDelayLine {
public:
    static constexpr unsigned K_MAX_TAPS = 8;
    static constexpr uint32_t K_WINDOW_SPAN = 2048;
    static constexpr int K_LATENCY = 512;

    struct Tap {
        float mGain = 0.0f; // level of the tap in the output
        float mFeedbackGain = 0.0f; // only a value above 0 enables the feedback path
        uint32_t mFixedDelay = 0; // samples
        float mPhaseIncrement = 0.0f; // radians per sample
        uint32_t mDepth = 0; // samples
        float mStartPhase = 0.0f; // radians
        float mPhase = 0.0f; // radians, the modulator's current phase
    };

    // Samples a history must hold to serve a largest fixed delay and depth (samples); saturates
    // at K_MAX_EXTENT, which no history can be allocated for.
    static uint32_t Extent(uint32_t fixedDelay, uint32_t depth);
    // The ring length for an extent: a multiple of 256 that leaves room for the line's latency.
    static uint32_t HistoryRingLength(uint32_t extent);
    static constexpr uint32_t K_MAX_EXTENT = 0xFFFFF000u - 768u;

    void Process(Mixer* mixer, System* system);

    Tap maTaps[K_MAX_TAPS];
    float* mpDelayLine = nullptr; // channel c starts at c x ring length
    float mDryGain = 1.0f;
    float mSampleRate = 0.0f; // informational
    float mOutputGain = 1.0f;
    uint32_t mNumTaps = 0;
    uint32_t mRingLength = 0;
    uint32_t mBufferBytes = 0;
    uint32_t mWritePosition = 0; // ring index of the block's first sample, a multiple of 256
    uint32_t mNumChannels = 0;
    uint32_t mWindowSpan = K_WINDOW_SPAN;
};

} // namespace Vy::Audio::Core
