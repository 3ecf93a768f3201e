/*
 * Scales the channels by a linear gain without clicks when it changes. Process spreads a change
 * over the first 64 frames of a block through ApplyGainRamp, writes to the spare buffer and swaps
 * it in; mPreviousGain carries the gain reached into the next block.
 */
#include "dsp/Gain.h"

#include <cstring>

#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kGainChannelMaps[] = {{-3, -4}, {-1, -1}};

ParameterDescRunTime sGainParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), -100000.0, 100000.0, nullptr},
};

const ParameterDescToolSide kGainParameterToolSide[] = {
    {"ATTRIBUTE_SETGAIN", "Gain", "Linear gain; 0 silences, negative values invert the phase.", 0.0, 4.0,
     nullptr, 1},
};

const PlugInDescToolSide kGainToolSide = {"Gain", "Scales the signal, gliding over 64 samples on a change."};

const PlugInModule kGainModule = {nullptr, nullptr, &Gain::Process, nullptr};

} // namespace

PlugInDescRunTime Gain::sPlugInDescRunTime =
    MakePlugInDesc("Gain", &Gain::GetSize, &Gain::CreateInstance, &kGainModule, kGainChannelMaps,
                   sGainParameters, nullptr, nullptr, "Gai0", PLUGINTYPE_STANDARD, 0, 1, 0, 0);

const PlugInRegistration Gain::sRegistration = {
    &sPlugInDescRunTime, &kGainToolSide, kGainParameterToolSide, nullptr, nullptr, true, true};

void ApplyGainRamp(float* out, const float* in, float start, float step)
{
    float g = start;
    int i = 0;
    // From 0 to 1 the step is 0.015625: frame 0 gets 0, frame 63 gets 0.984375 and the rest 1.
    // With step 0 the ramp is skipped and i stays 0, so the code below covers the whole block.
    if (step != 0.0f)
        for (; i < 64; ++i, g += step)
            out[i] = in[i] * g;
    if (g == 1.0f) {
        // memmove, unlike memcpy, allows out and in to be the same buffer.
        std::memmove(out + i, in + i, sizeof(float) * size_t(K_MIX_FRAMES - i));
        return;
    }
    for (; i < K_MIX_FRAMES; ++i)
        out[i] = in[i] * g;
}

// Added steps can round to slightly off the target, so the tail here uses target itself rather
// than the summed gain.
void ApplyGainRampTo(float* out, const float* in, float start, float target)
{
    const float step = (target - start) * 0.015625f;
    if (step == 0.0f) {
        ApplyGainRamp(out, in, start, 0.0f);
        return;
    }
    float g = start;
    for (int i = 0; i < 64; ++i, g += step)
        out[i] = in[i] * g;
    if (target == 1.0f) {
        std::memmove(out + 64, in + 64, sizeof(float) * size_t(K_MIX_FRAMES - 64));
        return;
    }
    for (int i = 64; i < K_MIX_FRAMES; ++i)
        out[i] = in[i] * target;
}

uint32_t Gain::GetSize(const PlugInConfig1*)
{
    return sizeof(Gain);
}

bool Gain::CreateInstance(PlugIn* instance, const Param*)
{
    Gain* gain = Initialize<Gain>(instance);
    gain->InitializeAttributes(gain->mAttributes);
    gain->mPreviousGain = gain->mAttributes[ATTRIBUTE_SETGAIN].GetFloat();
    return true;
}

int Gain::Process(PlugIn* plugIn, Mixer* mixer, bool firstCall)
{
    Gain* gain = static_cast<Gain*>(plugIn);
    const float target = gain->mAttributes[ATTRIBUTE_SETGAIN].GetFloat();
    if (firstCall)
        gain->mPreviousGain = target;
    const float step = (target - gain->mPreviousGain) * 0.015625f;
    for (unsigned c = 0; c < gain->mNumOutputChannels; ++c)
        ApplyGainRamp(mixer->mpSpareBuffer->Channel(c), mixer->mpCurrentBuffer->Channel(c),
                      gain->mPreviousGain, step);
    mixer->SwapBuffers();
    // Stored after the loop, which reads the old value for each channel; storing the target, not
    // the summed gain, keeps rounding from building up across blocks.
    gain->mPreviousGain = target;
    return 1;
}

} // namespace Vy::Audio::Core
