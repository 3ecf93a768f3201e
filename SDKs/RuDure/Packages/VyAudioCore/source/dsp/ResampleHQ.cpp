/*
 * Resamples a voice with a selectable interpolator and, if chosen, a low-pass whose cut-off is
 * worked out anew from the rates and pitch in each converting pass. CreateInstance fixes the
 * method, and with it the look-ahead, input offset and history length that the frame counts and
 * ResampleChannel depend on. PreProcess must run before Process, which reads the step and wanted
 * frames from the instance. In Process every stage reads the current buffer, writes the spare one
 * and swaps, so the next stage finds its input in the current buffer.
 */
#include "dsp/ResampleHQ.h"

#include <algorithm>
#include <cmath>

#include "VyAudioCore/core/System.h"
#include "dsp/BiquadDesigns.h"
#include "VyAudioCore/dsp/Interpolation.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

// Frames added to the decay tail when the low-pass is on, so linear reports 6 + 450 = 456 and
// cubic 8 + 450 = 458.
constexpr float K_RESAMPLE_HQ_FILTER_DECAY = 450.0f;

constexpr uint16_t ResampleHQHistoryOffset()
{
    return uint16_t((sizeof(ResampleHQ) + 7) & ~size_t(7));
}

const ChannelMap kResampleHQChannelMaps[] = {{-2, -4}, {-1, -1}};

const EnumMemberDesc kResampleHQMethodMembers[] = {
    {"RESAMPLEMETHOD_LINEAR_INTERPOLATION", "Linear Interpolation", nullptr, 0},
    {"RESAMPLEMETHOD_CUBIC_INTERPOLATION", "Cubic Interpolation", nullptr, 1},
};
const EnumDesc kResampleHQMethodEnum = {"Resample Method", nullptr, 2, kResampleHQMethodMembers};
const EnumMemberDesc kResampleHQFilterMembers[] = {
    {"RESAMPLEFILTER_NONE", "No Filter", nullptr, 0},
    {"RESAMPLEFILTER_IIR2", "IIR 2 Filter", nullptr, 1},
};
const EnumDesc kResampleHQFilterEnum = {"Resample Filter", nullptr, 2, kResampleHQFilterMembers};

ParameterDescRunTime sResampleHQParameters[] = {
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_PITCH), Param::Double(1.0), 0.0, 32.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(96000.0), 0.0, 96000.0, nullptr},
};

const ParameterDescToolSide kResampleHQParameterToolSide[] = {
    {"CONSTRUCTORPARAM_RESAMPLEMETHOD", "Resample Method", nullptr, 0.0, 1.0, &kResampleHQMethodEnum, 1},
    {"CONSTRUCTORPARAM_RESAMPLEFILTER", "Resample Filter", nullptr, 0.0, 1.0, &kResampleHQFilterEnum, 1},
    {"ATTRIBUTE_SETPITCH", "Pitch", nullptr, 0.0, 2.0, nullptr, 1},
    {"ATTRIBUTE_SETLPFCUTOFFFREQUENCY", "Frequency", "Upper limit of the filter's cut-off.", 0.0, 24000.0,
     nullptr, 1},
};

const PlugInDescToolSide kResampleHQToolSide = {
    "Resample (High Quality)", "Resamples with linear or cubic interpolation and an optional low-pass."};

const PlugInModule kResampleHQModule = {nullptr, &ResampleHQ::PreProcess, &ResampleHQ::Process, nullptr};

} // namespace

// Read at creation only, so changing a default leaves existing instances as they are.
uint32_t ResampleHQ::sDefaultResampleMethod = RESAMPLEMETHOD_LINEAR_INTERPOLATION;
uint32_t ResampleHQ::sDefaultResampleLPF = RESAMPLEFILTER_NONE;

PlugInDescRunTime ResampleHQ::sPlugInDescRunTime =
    MakePlugInDesc("ResampleHQ", &ResampleHQ::GetSize, &ResampleHQ::CreateInstance, &kResampleHQModule,
                   kResampleHQChannelMaps, sResampleHQParameters, nullptr, nullptr, "Rsh0",
                   PLUGINTYPE_INPUT_RESAMPLE, 2, 2, 0, 0);

const PlugInRegistration ResampleHQ::sRegistration = {
    &sPlugInDescRunTime, &kResampleHQToolSide, kResampleHQParameterToolSide, nullptr, nullptr, true, false};

// Reserves K_MAX_HISTORY samples per channel for either method; linear then uses a stride of 6
// within that room.
uint32_t ResampleHQ::GetSize(const PlugInConfig1* config)
{
    return ResampleHQHistoryOffset() + uint32_t(sizeof(float)) * K_MAX_HISTORY * config->mNumChannels;
}

bool ResampleHQ::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    if (instance->mNumOutputChannels > K_MAX_CHANNELS)
        return false;
    ResampleHQ* resample = Initialize<ResampleHQ>(instance);
    resample->InitializeAttributes(resample->mAttributes);
    resample->mMethod = constructorParams ? constructorParams[CONSTRUCTORPARAM_RESAMPLEMETHOD].mUnsigned
                                          : sDefaultResampleMethod;
    resample->mFilter = constructorParams ? constructorParams[CONSTRUCTORPARAM_RESAMPLEFILTER].mUnsigned
                                          : sDefaultResampleLPF;
    const bool linear = resample->mMethod == RESAMPLEMETHOD_LINEAR_INTERPOLATION;
    // The look-ahead counts the samples one output touches: i and i + 1 for linear, i - 1 to i + 2
    // for cubic. The offset of 1 gives cubic its sample before the read position.
    resample->mLookAhead = linear ? 2 : 4;
    resample->mInputOffset = linear ? 0 : 1;
    // Look-ahead plus 4, the highest ratio. When a pass produces all it can, at most look-ahead +
    // 3 samples stay unread (5 for linear, 7 for cubic), so the tail fits.
    resample->mHistoryLength = linear ? 6 : 8;
    resample->mHistoryCount = resample->mInputOffset; // cubic starts with one zero before the input
    resample->mInputRate = resample->mpSystem->mSampleRate;
    resample->mHistoryOffset = ResampleHQHistoryOffset();
    std::fill_n(resample->History(), K_MAX_HISTORY * resample->mNumOutputChannels, 0.0f);
    const float decay = float(resample->mHistoryLength) +
                        (resample->mFilter != RESAMPLEFILTER_NONE ? K_RESAMPLE_HQ_FILTER_DECAY : 0.0f);
    resample->SetDecayContribution(decay);
    resample->mLatencyFrames = float(resample->mHistoryLength);
    return true;
}

int ResampleHQ::PreProcess(PlugIn* plugIn, Mixer* mixer, bool, int frames)
{
    return ResamplePreProcess(*static_cast<ResampleHQ*>(plugIn), *mixer, frames);
}

int ResampleHQ::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    ResampleHQ* resample = static_cast<ResampleHQ*>(plugIn);
    const float mixRate = mixer->mpParams->mSampleRate;
    if (mixer->mContentSampleRate != resample->mInputRate) {
        resample->mInputRate = mixer->mContentSampleRate;
        mixer->mContentSampleRate = mixRate;
        return 1;
    }
    const uint32_t frames = uint32_t(std::max(mixer->mFrames, 0));
    const uint32_t out =
        std::min<uint32_t>(ResampleOutputFrames(frames + resample->mHistoryCount, resample->mLookAhead,
                                                resample->mRate.mStep, resample->mFraction),
                           resample->mWantedFrames);
    if (out == 0) {
        mixer->mContentSampleRate = mixRate;
        mixer->mFrames = 0;
        return 1;
    }
    const unsigned channels = std::min<unsigned>(mixer->mChannels, resample->mNumOutputChannels);

    const bool filtered = resample->mFilter != RESAMPLEFILTER_NONE;
    const float pitch = resample->mAttributes[ATTRIBUTE_SETPITCH].GetFloat();
    const float inputRate = mixer->mContentSampleRate * pitch;
    // Pitch 0 or below counts as upsampling, which keeps the division by pitch in the next block
    // away from zero.
    const bool upsampling = inputRate < mixRate;
    if (filtered) {
        // Both cases cut at a third of the lower rate, expressed at the rate the filter runs at.
        // Content at 24000 Hz, pitch 1 and a 48000 Hz mix give 24000 / 2 / 1.5 = 8000 Hz. Content
        // at 48000 Hz with pitch 2 gives 48000 / 4 / 1.5 = 8000 Hz at the source rate, which the
        // pitch then moves to 16000 Hz.
        const float automatic = upsampling ? inputRate / 2.0f / 1.5f : mixRate / (2.0f * pitch) / 1.5f;
        const float cutoff =
            std::min(automatic, resample->mAttributes[ATTRIBUTE_SETLPFCUTOFFFREQUENCY].GetFloat());
        const float filterRate = upsampling ? mixRate : mixer->mContentSampleRate;
        // The lower bound keeps a cut-off of 0, from pitch 0 or a zero attribute, from reaching
        // the design.
        const float w = std::max(K_MIN_BIQUAD_OMEGA, K_TWO_PI * cutoff / filterRate);
        if (w != resample->mLastOmega) {
            resample->mLastOmega = w;
            resample->mCoefficients = LowPassQ1(w);
        }
    }
    // When reading faster than the mix rate, high content has to be weakened before the
    // interpolation, which would otherwise fold it back into the audible band. This runs on the
    // input frame count.
    if (filtered && !upsampling) {
        for (unsigned c = 0; c < channels; ++c)
            resample->mFilters[c].Filter(mixer->mpSpareBuffer->Channel(c), mixer->mpCurrentBuffer->Channel(c),
                                         &resample->mCoefficients, frames);
        mixer->SwapBuffers();
    }

    void* scratchTop = mixer->mpScratchTop;
    float* scratch = static_cast<float*>(
        mixer->TakeScratch(uint32_t(sizeof(float)) * (frames + resample->mHistoryLength)));
    for (unsigned c = 0; c < channels; ++c)
        ResampleChannel(mixer->mpCurrentBuffer->Channel(c), mixer->mpSpareBuffer->Channel(c), scratch,
                        resample->History(), c, channels, frames, out, resample->mHistoryLength,
                        &resample->mHistoryCount, resample->mInputOffset, resample->mRate.mStep,
                        &resample->mFraction, resample->mMethod == RESAMPLEMETHOD_LINEAR_INTERPOLATION);
    mixer->SwapBuffers();

    // When upsampling, the interpolation itself leaves images above the source's band, so the
    // filter follows it and runs on the output frame count. The same per-channel states serve both
    // positions.
    if (filtered && upsampling) {
        for (unsigned c = 0; c < channels; ++c)
            resample->mFilters[c].Filter(mixer->mpSpareBuffer->Channel(c), mixer->mpCurrentBuffer->Channel(c),
                                         &resample->mCoefficients, out);
        mixer->SwapBuffers();
    }
    mixer->mChannels = uint8_t(channels);
    mixer->mFrames = int(out);
    // Changed last, because the cut-off and filter rate above are computed from the source rate.
    mixer->mContentSampleRate = mixRate;
    mixer->GiveBackScratch(scratchTop);
    return 1;
}

} // namespace Vy::Audio::Core
