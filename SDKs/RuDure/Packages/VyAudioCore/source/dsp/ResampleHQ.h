#pragma once
// "Rsh0": the resampler with a choice of linear or cubic (Catmull-Rom) interpolation and an
// optional second-order low-pass (before the interpolation when downsampling, after it when
// upsampling) whose cut-off follows the rates and is capped by an attribute.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/dsp/FilterKernels.h"
#include "VyAudioCore/dsp/Resample.h"

namespace Vy::Audio::Core {

class ResampleHQ : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_RESAMPLEMETHOD = 0, CONSTRUCTORPARAM_RESAMPLEFILTER = 1 };
    enum Attribute { ATTRIBUTE_SETPITCH = 0, ATTRIBUTE_SETLPFCUTOFFFREQUENCY = 1 };
    enum ResampleMethod { RESAMPLEMETHOD_LINEAR_INTERPOLATION = 0, RESAMPLEMETHOD_CUBIC_INTERPOLATION = 1 };
    enum ResampleLPF { RESAMPLEFILTER_NONE = 0, RESAMPLEFILTER_IIR2 = 1 };
    static constexpr unsigned K_MAX_CHANNELS = 8;
    static constexpr unsigned K_MAX_HISTORY = 8;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails for more than 8 output channels (one filter state each).
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    // The method and filter of instances created without constructor parameters.
    static void SetDefaultResampleMethod(uint32_t method) { sDefaultResampleMethod = method; }
    static void SetDefaultResampleLPF(uint32_t filter) { sDefaultResampleLPF = filter; }
    static uint32_t sDefaultResampleMethod;
    static uint32_t sDefaultResampleLPF;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    float* History() { return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(this) + mHistoryOffset); }

    Iir2 mFilters[K_MAX_CHANNELS];
    Iir2::FilterCoefficients mCoefficients = {0, 0, 0, 0, 0};
    Param mAttributes[2];
    float mLastOmega = 0.0f;
    ResampleRate mRate;
    float mInputRate = 0.0f;
    uint32_t mFraction = 0;
    uint32_t mMethod = RESAMPLEMETHOD_LINEAR_INTERPOLATION;
    uint32_t mFilter = RESAMPLEFILTER_NONE;
    uint16_t mHistoryOffset = 0;
    uint16_t mWantedFrames = 0;
    uint8_t mHistoryCount = 0;
    uint8_t mLookAhead = 2;
    uint8_t mInputOffset = 0;
    uint8_t mHistoryLength = 6;
};

} // namespace Vy::Audio::Core
