#include "delays/IFilter.h"

#include <cstring>

namespace Vy::Audio::Core {
namespace {

// Added inside the recursions so that a decaying signal never reaches denormal numbers.
constexpr float K_I_FILTER_DENORMAL_GUARD = 1e-18f;

void Store(float* output, int i, float y, IFilter::FilterOutputMode mode)
{
    if (mode == IFilter::FILTEROUTPUT_ADD)
        output[i] += y;
    else
        output[i] = y;
}

// A kernel handed an old tap gives silence for the run (only the delay kernel fades).
bool SilenceForOldTap(int32_t count, IFilter::LocationParams* params)
{
    if (!params->mpOldTap)
        return false;
    std::memset(params->mpOutput, 0, sizeof(float) * size_t(count > 0 ? count : 0));
    return true;
}

} // namespace

// The late tap samples of a delay shorter than the run are the write samples of this very call,
// so every loop here runs strictly in sample order: each sample is written before a later one
// can read it.
void AllPassFilterFunc(int count, float g, float gain, float* input, float* tap, float* write, float* output,
                       IFilter::FilterOutputMode mode)
{
    for (int i = 0; i < count; ++i) {
        const float t = tap[i];
        const float w = input[i] - (g * t + K_I_FILTER_DENORMAL_GUARD);
        write[i] = w;
        Store(output, i, gain * (g * w + t), mode);
    }
}

void DelayFilterCrossFadeFunc(int count, float gain, float previousGain, float* input, float* tap,
                              float* oldTap, float* ramp, float* write, float* output)
{
    for (int i = 0; i < count; ++i) {
        const float r = ramp[i];
        const float t = tap[i];
        const float old = oldTap[i];
        const float y = (1.0f - r) * t + r * old;
        write[i] = input[i] + (1.0f - r) * gain * t + r * previousGain * old;
        output[i] = y;
    }
}

void DelayFilter::DelayFilterApplyFunc(IFilter* filter, int32_t count, FilterOutputMode, int32_t,
                                       LocationParams* params)
{
    DelayFilter* delay = static_cast<DelayFilter*>(filter);
    if (params->mpOldTap) {
        DelayFilterCrossFadeFunc(count, delay->mFeedback, delay->mPreviousFeedback, params->mpInput,
                                 params->mpTap, params->mpOldTap, params->mpRamp, params->mpWrite,
                                 params->mpOutput);
        return;
    }
    const float f = delay->mFeedback;
    float* input = params->mpInput;
    float* tap = params->mpTap;
    float* write = params->mpWrite;
    float* output = params->mpOutput;
    for (int32_t i = 0; i < count; ++i) {
        const float t = tap[i];
        write[i] = input[i] + f * t;
        output[i] = t;
    }
}

void DelayFilter::DelayFilterResetFunc(IFilter* filter)
{
    DelayFilter* delay = static_cast<DelayFilter*>(filter);
    delay->mFeedback = 0.0f;
    delay->mPreviousFeedback = 0.0f;
}

void CombFilter::CombFilterApplyFunc(IFilter* filter, int32_t count, FilterOutputMode mode, int32_t,
                                     LocationParams* params)
{
    if (SilenceForOldTap(count, params))
        return;
    CombFilter* comb = static_cast<CombFilter*>(filter);
    const float b = comb->mB;
    const float c = comb->mC;
    const float d = comb->mD;
    const float e = comb->mE;
    float w1 = comb->mW1;
    float* input = params->mpInput;
    float* tap = params->mpTap;
    float* write = params->mpWrite;
    float* output = params->mpOutput;
    for (int32_t i = 0; i < count; ++i) {
        const float w = input[i] - b * w1 - c * tap[i + 1] + K_I_FILTER_DENORMAL_GUARD;
        write[i] = w;
        // Formed after the write: with a loop delay of one sample tap[i + 1] is write[i].
        Store(output, i, e * (d * tap[i] + tap[i + 1]), mode);
        w1 = w;
    }
    comb->mW1 = w1;
}

void CombFilter::CombFilterResetFunc(IFilter* filter)
{
    static_cast<CombFilter*>(filter)->mW1 = 0.0f;
}

void AllPassFilter::AllPassFilterApplyFunc(IFilter* filter, int32_t count, FilterOutputMode mode, int32_t,
                                           LocationParams* params)
{
    if (SilenceForOldTap(count, params))
        return;
    AllPassFilter* allPass = static_cast<AllPassFilter*>(filter);
    AllPassFilterFunc(count, allPass->mG, allPass->mGain, params->mpInput, params->mpTap, params->mpWrite,
                      params->mpOutput, mode);
}

void AllPassFilter::AllPassFilterResetFunc(IFilter*) { }

} // namespace Vy::Audio::Core
