#pragma once
// Dynamics processors: each measures the mean magnitude of every channel, turns it into a gain
// above a threshold, smooths the gain (a falling gain with the attack time, a rising one with the
// release time) and multiplies the signal by it.
//   Compressor1 ("Co10")  above the threshold, out - threshold = (in - threshold) / ratio (dB)
//   Expander    ("Exp0")  above the threshold, out - threshold = ratio x (in - threshold)
//   Limiter1    ("Li10")  a fixed 10:1 compression with a fixed 50 ms attack
// A threshold of 20 dB or more (or, for the first two, a ratio of 1 or less) switches a
// processor off: the signal passes and the mixer's buffers are not exchanged; switching off
// clears the magnitudes but keeps the gains, so switching on again starts from the last gains.
// In grouped mode (the default) every channel gets one gain (the smallest channel gain for the
// compressor and the limiter, the largest for the expander); in independent mode each channel
// its own. Each processor owns a side-chain bus: when a Send or Route feeds it, the gains are
// measured on that signal instead (ducking); the processor empties the bus every mix, also while
// it is switched off, so that nothing piles up in it. Times are in seconds, the threshold in
// decibels. A processor serves at most eight channels: a voice that gives it more is refused at
// creation.

#include "dsp/EffectPlugInType.h"

namespace Vy::Audio::Core {

// The gain engine the three processors share.
struct CompressorLimiter1 {
    static constexpr unsigned K_MAX_CHANNELS = 8;
    enum CombineMode { COMBINE_SMALLEST = 0, COMBINE_LARGEST = 1 };

    // e^exponent, from e as a single-precision constant, computed in double and rounded.
    static float Exp(double exponent);

    // Derives the frame counts and the detector's smoothing from the times (clamped already) at
    // the rate fs; the attack is at least one frame unless `attackMayBeZero`.
    void ConfigureTimes(float attack, float release, float fs, bool attackMayBeZero);
    // Measures, smooths and applies the gains for one block of `channels` channels and exchanges
    // the mixer's buffers.
    void Process(Mixer* mixer, int channels, Signal* sideChain, System* system, int combineMode);
    // The unsmoothed gain of every sample of one channel: written into `gains`, or, in grouped
    // mode (`group` not null), into `group` for channel 0 and combined with it for the others.
    void CalcGainsUnVectorized(const float* detectorInput, float* gains, float* group, float* detectorState,
                               int channel, int combineMode);
    // Whether a sender feeds the side chain (so its bus holds this mix's detector input).
    static bool SideChainInUse(const Signal* sideChain);
    // Empties the side chain's bus for the next mix, keeping a pending de-click.
    static void ResetSideChain(Signal* sideChain);

    float mDetectorCoefficient = 0.0f;
    float mDetectorStates[K_MAX_CHANNELS] = {};
    float mGainStates[K_MAX_CHANNELS] = {};
    float mThreshold = 0.0f; // linear amplitude
    float mExponent = 0.0f;
    int32_t mAttackFrames = 1;
    int32_t mReleaseFrames = 1;
    uint8_t mGrouped = 0;
};

// What the three processors share: the side chain, the engine and the configuration cache.
class DynamicsProcessor : public PlugIn {
public:
    // The attribute layout of Compressor1 and Expander (Limiter1 has its own).
    enum Attribute {
        ATTRIBUTE_SETTHRESHOLD = 0,
        ATTRIBUTE_SETRATIO,
        ATTRIBUTE_SETATTACKTIME,
        ATTRIBUTE_SETRELEASETIME,
        ATTRIBUTE_SETCHANNELMODE
    };
    enum ChannelMode { CHANNELMODE_INDEPENDENT = 0, CHANNELMODE_GROUPED = 1 };
    enum Event { EVENT_GETSUBMIXCONNECTOR = 0 };
    enum SignalIndex { SIGNAL_SIDECHAIN = 0 };
    static constexpr float K_OFF_THRESHOLD = 20.0f;
    static const EnumDesc sChannelModeEnumDesc;

    // 0 writes the side-chain connector into parameter 0.
    void EventEvent(unsigned index, Param* params) override;

    // Configures the engine of a processor with a ratio (Compressor1, Expander) for the exponent
    // of its gain law; a threshold below -500 dB is raised to -500 in the attribute itself.
    void ConfigureWithRatio(float sampleRate, float exponent);

    // The attribute values a configuration depends on.
    struct Values {
        float mThreshold = 0.0f;
        float mRatio = 0.0f;
        float mAttack = 0.0f;
        float mRelease = 0.0f;
        int32_t mChannelMode = 0;
        float mSampleRate = 0.0f;
        bool operator==(const Values&) const = default;
    };

    Param mAttributes[5];
    Signal mSideChain;
    CompressorLimiter1 mEngine;
    Values mLast; // the values in force at the last configuration (rate 0 at creation)
    uint32_t mProcessing = 0;
};

class Compressor1 : public DynamicsProcessor {
public:
    static constexpr bool K_HAS_RATIO = true;
    static constexpr int K_COMBINE_MODE = CompressorLimiter1::COMBINE_SMALLEST;
    VY_AUDIO_EFFECT_TYPE_MEMBERS
    void Configure(float sampleRate);
};

class Expander : public DynamicsProcessor {
public:
    static constexpr bool K_HAS_RATIO = true;
    static constexpr int K_COMBINE_MODE = CompressorLimiter1::COMBINE_LARGEST;
    VY_AUDIO_EFFECT_TYPE_MEMBERS
    void Configure(float sampleRate);
};

class Limiter1 : public DynamicsProcessor {
public:
    // The limiter's own attribute layout: no ratio and no attack time.
    enum Attribute { ATTRIBUTE_SETTHRESHOLD = 0, ATTRIBUTE_SETRELEASETIME, ATTRIBUTE_SETCHANNELMODE };
    static constexpr bool K_HAS_RATIO = false;
    static constexpr int K_COMBINE_MODE = CompressorLimiter1::COMBINE_SMALLEST;
    VY_AUDIO_EFFECT_TYPE_MEMBERS
    void Configure(float sampleRate);
};

} // namespace Vy::Audio::Core
