#pragma once
// "Pn30": the 3D panner. Renders one mono source into 2, 4, 6 or 8 output channels as a set of
// sound paths, one direct path and up to 32 indirect ones (reflections, diffractions). A 3D audio
// library outside the engine describes the paths in a DSPSettings record at its own update rate;
// for each path the panner reads a tap from one shared delay line (interpolated while the delay
// moves, which gives the Doppler shift), low-passes it, gives the direct path a low-shelf boost,
// and pans it with the pan law of Pan2DKernel. Each record's changes are spread over its update
// interval; a path that starts or ends fades over FADE_IN_OUT_SAMPLES frames.
//
// The panner is silent until two records have arrived, so that it always has the next record at
// hand when the current interval runs out; when records stop coming it holds the last state.
// Everything it needs is one block taken from the system allocator at creation: nothing is
// allocated while mixing.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/dsp/FilterKernels.h"
#include "VyAudioCore/routing/Pan2DKernel.h"

namespace Vy::Audio::Core {

// Frames over which a path that starts or ends fades in or out.
inline constexpr int FADE_IN_OUT_SAMPLES = 64;

class Pan3D : public PlugIn {
public:
    enum ConstructorParam {
        CONSTRUCTORPARAM_MAXDELAY = 0,
        CONSTRUCTORPARAM_MAXINDIRECTPATHS,
        CONSTRUCTORPARAM_FRONTANGLE,
        CONSTRUCTORPARAM_REARANGLE,
        CONSTRUCTORPARAM_FARREARANGLE
    };
    enum Attribute { ATTRIBUTE_SETMASTERLEVEL = 0 };
    enum Event { EVENT_APPLYDSPSETTINGS = 0, EVENT_STOP = 1 };
    enum ApplyDspSettingsParam { APPLYDSPSETTINGSPARAM_DSPSETTINGS = 0 };
    // Render states: no record yet, one, two (rendering starts), running, starved (the next
    // record was not there in time), one and two records after starving.
    enum RenderState {
        STATE_EMPTY = 0,
        STATE_ONE,
        STATE_TWO,
        STATE_RUNNING,
        STATE_STARVED,
        STATE_STARVED_ONE,
        STATE_STARVED_TWO
    };
    enum PathFlags : uint32_t { PATHFLAG_RESET = 1, PATHFLAG_PRESENT = 2, PATHFLAGS_CONTINUE = 2 };

    static constexpr int K_MAX_PATHS = 32;
    static constexpr int K_MAX_PANNED = 7;
    static constexpr int K_MIN_DELAY_SAMPLES = 256;
    static constexpr float K_MAX_DELAY_STEP = 0.99f;
    static constexpr float sDefaultConstructorFrontAngle = 30.0f;
    static constexpr float sDefaultConstructorRearAngle = 110.0f;
    static constexpr float sDefaultConstructorFarRearAngle = 150.0f;

    // One sound path as the 3D library describes it (28 bytes).
    struct Path {
        float mAzimuth; // degrees clockwise from straight ahead
        float mDistance; // speaker circle radii; indirect paths: read from version 4 on
        float mGain; // linear
        float mCutOff; // low-pass cut-off in hertz; 0 mutes the path
        float mDelay; // seconds
        float mDelayRate; // samples of delay change per output sample, used on a reset
        uint32_t mFlags; // PathFlags
    };
    // The record EVENT_APPLYDSPSETTINGS passes by address (940 bytes); the panner copies it.
    struct DSPSettings {
        uint16_t mVersion; // 4 or more: the indirect paths carry a distance
        uint16_t mReserved;
        float mUpdateInterval; // seconds the changes take; the next record is due then
        float mCentreLevel;
        Path mDirect;
        float mShelfGain; // linear low-shelf gain of the direct path; below 1.001 no shelf
        Path maIndirect[K_MAX_PATHS];
    };

    // The rendering state of one path.
    struct IIR2Data {
        float x1, x2, y1, y2;
        float a1, a2, b0, b1, b2;
    };
    struct PathInfo {
        IIR2Data mLowPass;
        float maGainStep[K_MAX_PANNED];
        float maGain[K_MAX_PANNED];
        int32_t mGainFramesLeft;
        float mTargetDelay, mDelay, mDelayStep; // samples
        int32_t mDelayFramesLeft;
        uint8_t maRamp[K_MAX_PANNED]; // RAMP_*
        uint8_t mActivity; // ACTIVITY_*
    };
    enum Ramp : uint8_t { RAMP_IDLE = 0, RAMP_TO_TARGET = 1, RAMP_TO_ZERO = 2 };
    enum Activity : uint8_t { ACTIVITY_INACTIVE = 0, ACTIVITY_ACTIVE = 1, ACTIVITY_FADING_OUT = 2 };
    // One slot of the direct path: its state and its low shelf. Two slots let an old and a new
    // direct path cross-fade.
    struct DirSlot {
        PathInfo mPath;
        Iir2 mShelf;
        Iir2::FilterCoefficients mShelfCoefficients;
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails when the output count is not 2, 4, 6 or 8, or the block cannot be had.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    void ReleaseEvent() override;
    void EventEvent(unsigned index, Param* params) override;
    ~Pan3D() override;

    static uint32_t ApplyDSPSettingsHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);

    // The gains of one path on the panned channels.
    static void VbapCoeffCalc(const Pan2DKernel& kernel, float distance, float azimuth, float level,
                              float centreLevel, float* gains);
    // y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 over `count` samples in place.
    static void Iir2Filter(IIR2Data* filter, float* samples, int count);
    // Second-order Butterworth low-pass coefficients.
    static void LowPassCoefficients(IIR2Data* filter, float cutOff, float rate);
    // The direct path's low shelf at 1000 Hz; a gain below 1.001 passes the signal unchanged.
    static void ShelfCoefficients(Iir2::FilterCoefficients* coefficients, float gain, float rate);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    // The current slot of the direct path, and the current PathInfo of indirect path i.
    DirSlot& CurrentDirect() { return mpDirect[mCurrentDirect]; }
    PathInfo& CurrentIndirect(int i) { return mpIndirect[2 * i + mpCurrentIndirect[i]]; }
    int RenderStateNow() const { return mState; }

    Param mAttributes[1];
    Pan2DKernel mKernel;
    float mSampleRate = 0.0f; // the mix rate
    float mConversionRate = 0.0f; // the rate last used for conversions, and its reciprocal
    float mInverseRate = 0.0f;
    float mMaxDelay = 0.0f; // seconds
    int32_t mMaxDelaySamples = 0;
    void* mpBlock = nullptr;
    float* mpWork = nullptr; // 256 floats: one path's delayed, filtered samples
    float* mpDelayLine = nullptr;
    DSPSettings* mpSettings = nullptr; // three storage slots
    DirSlot* mpDirect = nullptr; // two slots
    PathInfo* mpIndirect = nullptr; // two per indirect path
    int8_t* mpCurrentIndirect = nullptr; // one per indirect path, after the fixed part
    uint32_t mDelayLineLength = 0;
    uint32_t mWritePosition = 0;
    int32_t mCountdown = 0; // frames until the next record is applied
    int32_t mMaxPaths = 0;
    int32_t mPannedChannels = 0;
    int32_t mState = STATE_EMPTY;
    int32_t mStateCopy = STATE_EMPTY;
    // The record queue: two positions, each with a storage slot and a ready flag; the renderer
    // reads a position's in-use slot, which differs from its slot only after an overflow.
    uint8_t maQueueSlot[2] = {0, 1};
    uint8_t maQueueReady[2] = {0, 0};
    uint8_t maQueueInUse[2] = {0, 1};
    uint8_t mQueueWrite = 0;
    uint8_t mQueueRead = 0;
    uint8_t mbQueueOverflow = 0;
    uint8_t mCurrentDirect = 0;

private:
    void Reset();
    void ResetQueue();
    void PanOutput(Mixer* mixer, uint32_t base);
    void ApplyChanges();
    void SetupPath(PathInfo& info, const Path& path, float distance, float centreLevel, bool reset,
                   float minimumDelay);
    void SetupDelayParams(PathInfo& info, const Path& path, bool reset);
    void PanPath(PathInfo& info, float* const* outputs, uint32_t base, int frames, DirSlot* shelf,
                 int offset);
    void DelayPath(PathInfo& info, float* out, uint32_t base, int frames, int offset);
    void FadeOut(PathInfo& info);
};

static_assert(sizeof(Pan3D::Path) == 28);
static_assert(sizeof(Pan3D::DSPSettings) == 940);

} // namespace Vy::Audio::Core
