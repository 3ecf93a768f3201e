#pragma once
// "Pn21": the software panner. Spreads 1 to 8 input channels over 2, 4, 6 or 8 output channels
// by a level matrix from the pan law (Pan2DKernel). Levels are computed on a voice's first block
// and whenever an attribute changes; a change is heard as a 64-frame ramp from the
// old levels, the first block jumps to its levels. Every game voice has one, created without
// constructor parameters (front 30, rear 110, far rear 150 degrees, mode 2), whose pan angle
// (attribute 0, degrees clockwise) and distance (attribute 1, circle radii) the game writes.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/routing/Pan2DKernel.h"

namespace Vy::Audio::Core {

class Pan2D1 : public PlugIn {
public:
    enum ConstructorParam {
        CONSTRUCTORPARAM_FRONTANGLE = 0,
        CONSTRUCTORPARAM_REARANGLE = 1,
        CONSTRUCTORPARAM_NORMALIZATIONMODE = 2,
        CONSTRUCTORPARAM_FARREARANGLE = 3
    };
    enum Attribute {
        ATTRIBUTE_SETPANANGLE = 0,
        ATTRIBUTE_SETPANDISTANCE,
        ATTRIBUTE_SETPANSIZE,
        ATTRIBUTE_SETPANTWIST,
        ATTRIBUTE_SETCENTERLEVEL,
        ATTRIBUTE_SETMAINLEVEL,
        ATTRIBUTE_SETLFELEVEL,
        ATTRIBUTE_SETSOURCEFRONTANGLE,
        ATTRIBUTE_SETSOURCEREARANGLE,
        ATTRIBUTE_SETSOURCEFARREARANGLE,
        ATTRIBUTE_SETLFEPASSTHROUGHLEVEL,
        K_NUM_ATTRIBUTES
    };
    enum NormalizationMode {
        NORMALIZATIONMODE_UNIT = 0,
        NORMALIZATIONMODE_NUM_INPUT_CHANNELS = 1,
        NORMALIZATIONMODE_SQRT_NUM_INPUT_CHANNELS = 2
    };
    static constexpr float sDefaultConstructorFrontAngle = 30.0f;
    static constexpr float sDefaultConstructorRearAngle = 110.0f;
    static constexpr float sDefaultConstructorFarRearAngle = 150.0f;
    static constexpr int sDefaultConstructorNormMode = 2;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails for output counts other than 2, 4, 6 and 8 and inputs above 8.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    // The scaling of the sum over N input channels (less the LFE of a 6- or 8-channel source);
    // modes outside 0 to 2 scale by 1 like mode 0.
    static float NormalizationFactor(int mode, int inputs);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    void PanOutput(Mixer* mixer) const;
    void RampPanOutput(Mixer* mixer, const Pan2DKernel::Levels& previous) const;

    Param mAttributes[K_NUM_ATTRIBUTES];
    Pan2DKernel mKernel;
    Pan2DKernel::Emitter mEmitters[8];
    Pan2DKernel::Levels mLevels = {};
    float mValuesInUse[K_NUM_ATTRIBUTES] = {};
    float mNormalization = 1.0f;
    int mInputs = 0;
    int mOutputs = 0;

private:
    void ComputeLevels(const float* values);
};

// "HP20": the pan parameters and speaker layout of a hardware voice. On this platform it keeps
// them and leaves the audio untouched.
class HwPan2D : public PlugIn {
public:
    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[6];
    Pan2DKernel mKernel;
    float mPanAngle = 0.0f, mPanDistance = 1.0f, mPanSize = 1.0f, mPanTwist = 0.0f;
    float mFrontAngle = 45.0f, mRearAngle = 135.0f;
    int mNormalizationMode = 2;
    uint32_t mReserved = 0;
};

} // namespace Vy::Audio::Core
