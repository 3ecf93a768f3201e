#pragma once
// "Dac0": the output device at the end of the mastering voice (a SubMix then the Dac, stage 255).
// Its Process turns the final float mix into 16-bit samples at the hardware rate: silence ramps
// when the mastering voice is muted, channel conversion to the output count (1 or 2), rate
// conversion (linear or cubic, with an optional second-order low-pass), clipping and conversion
// (NaN becomes 0, everything saturates). The converted block is staged; the post-mix job (or the
// driving thread) copies it into a ring of 16-bit samples that the platform output's render
// callback drains.
//
// In system-jobs mode (the game's) the game thread asks GetFramesToMix and schedules that many
// mixes each update; the Dac's thread, when started, is a watchdog that schedules a mix only when
// the ring falls below its low-water mark. Otherwise the thread drives the mix itself whenever
// the ring has room. In offline mode only EVENT_OFFLINEMIXFRAME advances the mix and nothing is
// output (capture plug-ins earlier in the chain see it).
//
// EVENT_SETOUTPUT chooses the speakers or HDMI: the output plays there (see Platform's
// AudioOutput for what each back end can do), a running one restarting on the new destination;
// ATTRIBUTE_GETOUTPUT reads the choice. Values other than the two are ignored.
//
// One Dac per system: a second creation while an output device is registered fails. Its thread
// touches nothing of the Dac once the Dac is released; the system joins it in System::Release.

#include <atomic>

#include "Platform/AudioOutput.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/dsp/FilterKernels.h"
#include "VyAudioCore/mixer/MixJobs.h"
#include "VyAudioCore/mixer/OutputDevice.h"

namespace Vy::Audio::Core {

struct DacThreadContext;

class Dac : public PlugIn, public OutputDevice {
public:
    enum Attribute {
        ATTRIBUTE_GETMODE = 0,
        ATTRIBUTE_GETSAMPLERATE,
        ATTRIBUTE_GETLATENCY,
        ATTRIBUTE_SETENABLECLIPPING,
        ATTRIBUTE_GETOUTPUT
    };
    enum Event {
        EVENT_ENUMERATEMODE = 0,
        EVENT_SETMODE,
        EVENT_SETSAMPLERATE,
        EVENT_START2,
        EVENT_STOP,
        EVENT_OFFLINEMIXFRAME,
        EVENT_SETOUTPUT
    };
    enum EnumerateModeParam {
        ENUMERATEMODEPARAM_MODE = 0,
        ENUMERATEMODEPARAM_ISSUPPORTED,
        ENUMERATEMODEPARAM_MODENAME
    };
    enum SetSampleRateParam {
        SETSAMPLERATEPARAM_SAMPLERATE = 0,
        SETSAMPLERATEPARAM_RESAMPLEMETHOD,
        SETSAMPLERATEPARAM_RESAMPLEFILTER
    };
    enum Mode { MODE_MONO = 0, MODE_STEREO, MODE_QUAD, MODE_5POINT1, MODE_7POINT1, MODE_PROLOGIC2 };
    enum Output { OUTPUT_SPEAKERS = 0, OUTPUT_HDMI = 1 };
    enum ResampleMethod { RESAMPLEMETHOD_LINEAR_INTERPOLATION = 0, RESAMPLEMETHOD_CUBIC_INTERPOLATION = 1 };
    enum ResampleLPF { RESAMPLEFILTER_NONE = 0, RESAMPLEFILTER_IIR2 = 1 };
    enum StartMode { STARTMODE_REALTIME = 0, STARTMODE_OFFLINE = 1 };
    enum SilencedState {
        SILENCEDSTATE_SILENT = 0,
        SILENCEDSTATE_FADING_OUT = 1,
        SILENCEDSTATE_FADING_IN = 3
    };

    static constexpr uint32_t K_MIRROR_FRAMES = 1024; // the most one render call is given
    static constexpr uint32_t K_HARDWARE_BUFFER_FRAMES = 1024;
    static constexpr uint32_t K_VIRTUAL_FRAMES = 1536;
    static constexpr unsigned K_MAX_OUTPUT_CHANNELS = 2;
    static constexpr unsigned K_HISTORY_FLOATS = 64; // 256 bytes

    static const char* const sModeNames[6];
    static const uint8_t sDacModeToChannelMap[6];
    static const float sPossibleSampleRates[5];

    struct DacCommand : Command {
        Dac* mpDac;
        Param mParams[3];
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    void EventEvent(unsigned index, Param* params) override;
    void ReleaseEvent() override;

    // OutputDevice.
    uint32_t GetFramesToMix() override;
    void ScheduleJobs(uint32_t maxMixes, Jobs::JobInstanceHandle* handle) override;
    bool IsActive() const override;
    ProcessingMode GetProcessingMode() const override;
    int ServiceProcessingModeChange(ProcessingMode oldMode) override;
    void CopyMixToOutput() override;
    void PrepareForRelease() override;
    void WaitForScheduledJobs() override;
    void ScheduleCommands() override { mJobs.ScheduleCommands(); }

    static uint32_t SetModeHandler(const Command* command);
    static uint32_t SetSampleRateHandler(const Command* command);
    static uint32_t Start2Handler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static uint32_t SetOutputHandler(const Command* command);

    void StartImmediate(StartMode mode);
    void StopImmediate();
    void OfflineModeMixFrame();
    void SilencedProcessing(SilencedState state, Mixer* mixer);
    void CopySamplesToOutputBuf(uint32_t frames);
    // The render callback (context: the Dac): hands over at most K_MIRROR_FRAMES frames of what
    // the ring holds, copied into the hand-over area so the writer may reuse the ring at once.
    static int SubmitSamplesCallback(void* context, uint32_t frames,
                                     Platform::AudioRenderBufferList* buffers);

    // Output conversion.
    void ReChannel(Mixer* mixer, unsigned inputs, unsigned outputs);
    // Fills outputs[c] for each output channel with n frames at the hardware rate; returns n.
    uint32_t Resample(Mixer* mixer, float** outputs);
    void SetResamplingParameters(ResampleMethod method, ResampleLPF filter);

    // A rate of sPossibleSampleRates the request maps to: the first at least as high, else the
    // highest.
    static float ChooseSampleRate(const float* rates, int count, float requested);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[5];
    MixJobs mJobs;
    DacThreadContext* mpThread = nullptr; // owns the semaphore, locks and flags the thread uses
    Platform::AudioOutput* mpOutput = nullptr;

    bool mbSystemJobsMode = false;
    bool mbUseThread = true;
    float mHardwareRate = 44100.0f;
    uint8_t mChannels = 2;
    float mCapSampleRates[5] = {};
    int mCapNumSampleRates = 0;
    int mCapModes[6] = {};
    int mCapNumModes = 0;

    // Rate conversion.
    bool mbResampling = false;
    bool mbFilterAfter = false;
    bool mbLinear = true;
    uint32_t mStep = 65536;
    uint32_t mPhase = 0;
    float mRatio = 1.0f;
    uint32_t mMethod = RESAMPLEMETHOD_LINEAR_INTERPOLATION;
    uint32_t mFilter = RESAMPLEFILTER_NONE;
    float mLastOmega = 0.0f;
    uint8_t mHistoryLength = 6;
    uint8_t mLookAhead = 2;
    uint8_t mHistoryCount = 0;
    uint8_t mInputOffset = 0;
    float mHistory[K_HISTORY_FLOATS] = {};
    Iir2::FilterCoefficients mFilterCoefficients = {0, 0, 0, 0, 0};
    Iir2 mFilterStates[K_MAX_OUTPUT_CHANNELS];

    bool mbWasSilenced = false;
    float mSecondsPerMix = 0.0f;
    float mMaxAhead = 0.0f;
    float mMinAhead = 0.0f;
    float mHardwareBufferTime = 0.0f;

    // Staging and the ring.
    int16_t* mpStaging[K_MAX_OUTPUT_CHANNELS] = {};
    int16_t* mpRing[K_MAX_OUTPUT_CHANNELS] = {};
    uint8_t* mpStagingMemory = nullptr;
    uint8_t* mpRingMemory = nullptr;
    uint32_t mRingFrames = 0;
    uint32_t mStagingOffset = 0;
    uint32_t mStagedFrames = 0;
    uint32_t mMaxOutFrames = 0;
    std::atomic<int32_t> mRingFill{0};
    uint32_t mRingRead = 0;
    uint32_t mRingWrite = 0;
    bool mbJobOutstanding = false; // a mix of the driving thread or offline use not yet waited for

    // Mixes the ring's deficit below `frames` of fill asks for, less those scheduled and not
    // yet handed over (and updates the latency attribute).
    uint32_t MixesToReach(uint32_t frames);
    // One pass of the driving thread (which holds the execution lock): copies staged frames
    // into `free` frames of the ring or runs the commands and starts the next mix. Sets *ended
    // when the Dac was released by the commands (it must not be touched then).
    void DriveOnePass(int32_t* free, bool* ended);
    // Waits for the mix the driving thread or offline use started, and records its ticks.
    void WaitForOutstandingMix();

private:
    bool Allocate();
    int16_t* HandOver(unsigned channel) const { return mpRing[channel] + mRingFrames; }
};

} // namespace Vy::Audio::Core
