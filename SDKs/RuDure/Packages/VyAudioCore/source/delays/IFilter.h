#pragma once
// The kernels a DelayLine runs: a record without a virtual table whose first fields are the
// apply and reset functions, the number of consecutive delayed samples the kernel reads per
// output sample (its tap span), then the kernel's own coefficients and state.
//   DelayFilter     feedback delay; during a cross-fade the old tap is faded out and fed back
//                   with the gain that was in force before the change;
//   CombFilter      comb with a one-pole low-pass in its feedback loop (tap span 2);
//   AllPassFilter   Schroeder all-pass.
// Every kernel gives the result of strict sample order, also when the delay is shorter than the
// run and the late tap samples are the ones the kernel itself writes in the same call.
// The owner sets the two function pointers before every use.

#include <cstdint>

namespace Vy::Audio::Core {

struct IFilter {
    enum FilterOutputMode : int32_t {
        FILTEROUTPUT_WRITE = 0,
        FILTEROUTPUT_ADD = 1,
    };

    // Planar float runs of at least one call's sample count.
    struct LocationParams {
        float* mpInput;
        // Sample i of the call is the line's content i samples after the tap's start; with a tap
        // span of 2 the kernel also reads element i + 1.
        float* mpTap;
        float* mpOldTap; // the previous tap while a cross-fade runs, otherwise null
        float* mpRamp; // the old tap's weight per sample while a cross-fade runs, otherwise null
        float* mpWrite; // what enters the delay line
        float* mpOutput;
    };

    using ApplyFunction = void (*)(IFilter* filter, int32_t count, FilterOutputMode mode, int32_t channel,
                                   LocationParams* params);
    using ResetFunction = void (*)(IFilter* filter);

    ApplyFunction mpApply = nullptr;
    ResetFunction mpReset = nullptr;
    int32_t mTapSpan = 1;
    int32_t mUnused = 0;
};

struct DelayFilter : IFilter {
    DelayFilter() { mTapSpan = 1; }

    // Ignores the mode: the output is always written.
    static void DelayFilterApplyFunc(IFilter* filter, int32_t count, FilterOutputMode mode, int32_t channel,
                                     LocationParams* params);
    static void DelayFilterResetFunc(IFilter* filter);

    float mFeedback = 0.0f;
    float mPreviousFeedback = 0.0f; // in force before the last change
};

struct CombFilter : IFilter {
    CombFilter()
    {
        mTapSpan = 2;
        mUnused = 1;
    }

    // Silence for a run that has an old tap.
    static void CombFilterApplyFunc(IFilter* filter, int32_t count, FilterOutputMode mode, int32_t channel,
                                    LocationParams* params);
    static void CombFilterResetFunc(IFilter* filter);

    float mB = 0.0f;
    float mC = 0.0f;
    float mD = 0.0f;
    float mE = 0.0f;
    float mW1 = 0.0f; // the last value written into the line
};

struct AllPassFilter : IFilter {
    AllPassFilter()
    {
        mTapSpan = 1;
        mUnused = 1;
    }

    // Silence for a run that has an old tap.
    static void AllPassFilterApplyFunc(IFilter* filter, int32_t count, FilterOutputMode mode, int32_t channel,
                                       LocationParams* params);
    static void AllPassFilterResetFunc(IFilter* filter);

    float mG = 0.0f;
    float mGain = 1.0f;
};

// The kernels' loops, sample by sample in order.
void AllPassFilterFunc(int count, float g, float gain, float* input, float* tap, float* write, float* output,
                       IFilter::FilterOutputMode mode);
void DelayFilterCrossFadeFunc(int count, float gain, float previousGain, float* input, float* tap,
                              float* oldTap, float* ramp, float* write, float* output);

} // namespace Vy::Audio::Core
