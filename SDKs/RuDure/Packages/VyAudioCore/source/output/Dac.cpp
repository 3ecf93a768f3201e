/*
 * Runs the output device: mixes become 16-bit samples in a staging buffer, move from there into a
 * ring, and are pulled out of the ring by the platform's output callback. A separate thread paces
 * the mixing, either by driving each mix itself or as a watchdog that schedules mixing jobs when
 * the ring runs low. Control events are mostly queued as commands and take effect when the system
 * executes them between mixes. The processing mode, the active flag and the lock requests live in
 * a thread context that outlives the device, and the ring's fill count links producer and
 * consumer.
 */
#include "VyAudioCore/output/Dac.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Platform/TimeBase.h"
#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "dsp/BiquadDesigns.h"
#include "VyAudioCore/dsp/Interpolation.h"
#include "dsp/ResampleHQ.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "output/ChannelConversion.h"
#include "output/SampleFormat.h"
#include "VyThread/Futex.h"
#include "VyThread/Semaphore.h"
#include "VyThread/Thread.h"
#include "job_manager/JobScheduler.h"

namespace Vy::Audio::Core {

// What the Dac's thread uses. It outlives the Dac (the system frees it after joining the thread),
// so the thread can always look at mbActive; it touches the Dac only while it is active and it
// holds the lock that the Dac's release also holds (the system lock, the execution lock or the
// callback lock).
struct DacThreadContext : RetiredThread {
    Thread::Thread mThread;
    // Posted by each pull of the output and by the release steps, so the thread wakes early
    // instead of sleeping out its deadline.
    Thread::Semaphore mHardwareSignal;
    // Guards the ring's read side: the callback, the virtual drop and the reset at a start all
    // take it.
    Thread::Futex mCallbackLock;
    std::atomic<bool> mbActive{true};
    // The processing mode is kept here and not in the Dac, so the thread can read it without
    // touching the Dac.
    std::atomic<int32_t> mMode{PROCESSINGMODE_STOPPED};
    // Kept by the watchdog only; the driving thread tracks its hold on the lock in a local
    // variable.
    std::atomic<bool> mbExecLockHeld{false};
    // These two requests are set by ServiceProcessingModeChange and consumed by the watchdog,
    // since the thread that took the execution lock must be the one to release it.
    std::atomic<bool> mbLockExecRequested{false};
    std::atomic<bool> mbUnlockExecRequested{false};
    std::atomic<bool> mbSystemReleasing{false}; // schedule nothing more; give the execution lock up
    Dac* mpDac = nullptr;
    System* mpSystem = nullptr;
    bool mbSystemJobsMode = false;
    bool mbStarted = false;
    float mHardwareRate = 44100.0f;
    // The time base's ticks at the output's last pull. On a stepped clock the output pulls on
    // the clock's time, not the wall clock's, so its silence is measured on that time too.
    std::atomic<uint64_t> muLastPullTicks{0};

    // Must run while the system still exists, because the allocator comes from it. The join comes
    // first, as the thread reads the context until it ends; a context whose thread never started
    // is freed without waiting.
    static void JoinAndFree(RetiredThread* retired)
    {
        DacThreadContext* context = static_cast<DacThreadContext*>(retired);
        if (context->mbStarted)
            context->mThread.WaitForEnd();
        // Fetched before the destructor runs, since the context that leads to it is gone
        // afterwards.
        Allocator::ICoreAllocator* allocator = context->mpSystem->mpAllocator;
        context->~DacThreadContext();
        allocator->Free(context, 0);
    }
};

namespace {

// Lower limit for the filter's normalised corner frequency in SetResamplingParameters.
constexpr float K_MIN_OMEGA = 0.0031415929f;
// Added to the history length in the reported decay when the IIR filter is on.
constexpr float K_DAC_FILTER_DECAY = 450.0f;
// The resampler's step has 16 fractional bits, so this caps it at 4 input frames per output frame.
constexpr uint32_t K_MAX_STEP = 262144;
constexpr size_t K_MIN_THREAD_STACK = 256 * 1024;

// Halves go away from zero, so 2.5 becomes 3.
uint32_t RoundAway(double value)
{
    return FloatToUnsignedSaturated(std::round(value));
}

// Rounds up to a multiple of alignment, which must be a power of two for the mask to work: 4100
// with alignment 8 becomes 4104.
size_t Align(size_t bytes, size_t alignment)
{
    return (bytes + alignment - 1) & ~(alignment - 1);
}

const ChannelMap kDacChannelMaps[] = {{-3, 0}, {-1, -1}};

const EnumMemberDesc kDacModeMembers[] = {
    {"MODE_MONO", "Mono", nullptr, 0},   {"MODE_STEREO", "Stereo", nullptr, 1},
    {"MODE_QUAD", "Quad", nullptr, 2},   {"MODE_5POINT1", "5.1", nullptr, 3},
    {"MODE_7POINT1", "7.1", nullptr, 4}, {"MODE_PROLOGIC2", "ProLogic2", nullptr, 5},
};
const EnumDesc kDacModeEnum = {"Mode", nullptr, 6, kDacModeMembers};
const EnumMemberDesc kOutputMembers[] = {{"OUTPUT_SPEAKERS", "Speakers", nullptr, 0},
                                         {"OUTPUT_HDMI", "HDMI", nullptr, 1}};
const EnumDesc kOutputEnum = {"Output", nullptr, 2, kOutputMembers};
const EnumMemberDesc kDacMethodMembers[] = {
    {"RESAMPLEMETHOD_LINEAR_INTERPOLATION", "Linear Interpolation", nullptr, 0},
    {"RESAMPLEMETHOD_CUBIC_INTERPOLATION", "Cubic Interpolation", nullptr, 1}};
const EnumDesc kDacMethodEnum = {"ResampleMethod", nullptr, 2, kDacMethodMembers};
const EnumMemberDesc kDacFilterMembers[] = {{"RESAMPLEFILTER_NONE", "No Filter", nullptr, 0},
                                            {"RESAMPLEFILTER_IIR2", "IIR 2 Filter", nullptr, 1}};
const EnumDesc kDacFilterEnum = {"ResampleLPF", nullptr, 2, kDacFilterMembers};
const EnumMemberDesc kStartModeMembers[] = {{"STARTMODE_REALTIME", "Realtime", nullptr, 0},
                                            {"STARTMODE_OFFLINE", "Offline", nullptr, 1}};
const EnumDesc kStartModeEnum = {"StartMode", nullptr, 2, kStartModeMembers};

constexpr uint32_t kDacEnum = ParamFlags(PARAMTYPE_ENUM);
constexpr uint32_t kEnumOut = ParamFlags(PARAMTYPE_ENUM, PARAMUNIT_NONE, true);

// The first five rows are the attributes; the other nine are the event parameters in event order,
// 3 + 1 + 3 + 1 + 0 + 0 + 1 as counted in sDacEvents. Rows must stay in step with
// kDacParameterToolSide and with the counts 5 and 7 given to MakePlugInDesc.
ParameterDescRunTime sDacParameters[] = {
    {kEnumOut, Param::Double(3.0), 0.0, 5.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ, true), Param::Double(48000.0), 11025.0, 192000.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_BOOL), Param::Double(1.0), 0.0, 1.0, nullptr},
    {kEnumOut, Param::Double(0.0), 0.0, 1.0, nullptr},
    {kDacEnum, Param::Double(3.0), 0.0, 5.0, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_STRING, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 0.0, nullptr},
    {kDacEnum, Param::Double(3.0), 0.0, 5.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(48000.0), 11025.0, 192000.0, nullptr},
    {kDacEnum, Param::Double(0.0), 0.0, 1.0, nullptr},
    {kDacEnum, Param::Double(0.0), 0.0, 1.0, nullptr},
    {kDacEnum, Param::Double(0.0), 0.0, 1.0, nullptr},
    {kDacEnum, Param::Double(0.0), 0.0, 1.0, nullptr},
};

const ParameterDescToolSide kDacParameterToolSide[] = {
    {"ATTRIBUTE_GETMODE", "Mode", "Output mode in force.", 0.0, 5.0, &kDacModeEnum, 1},
    {"ATTRIBUTE_GETSAMPLERATE", "Sample Rate", "Mix sample rate.", 11025.0, 192000.0, nullptr, 1},
    {"ATTRIBUTE_GETLATENCY", "Latency", "Buffered output in seconds.", 0.0, 1.0, nullptr, 1},
    {"ATTRIBUTE_SETENABLECLIPPING", "Clipping", "Clamp the mix to +-1 before conversion.", 0.0, 1.0, nullptr,
     1},
    {"ATTRIBUTE_GETOUTPUT", "Output", nullptr, 0.0, 1.0, &kOutputEnum, 1},
    {"ENUMERATEMODEPARAM_MODE", "Mode", nullptr, 0.0, 5.0, &kDacModeEnum, 1},
    {"ENUMERATEMODEPARAM_ISSUPPORTED", "Supported", nullptr, 0.0, 1.0, nullptr, 1},
    {"ENUMERATEMODEPARAM_MODENAME", "Mode Name", nullptr, 0.0, 0.0, nullptr, 1},
    {"SETMODEPARAM_MODE", "Mode", nullptr, 0.0, 5.0, &kDacModeEnum, 1},
    {"SETSAMPLERATEPARAM_SAMPLERATE", "Sample Rate", nullptr, 11025.0, 192000.0, nullptr, 1},
    {"SETSAMPLERATEPARAM_RESAMPLEMETHOD", "Resample Method", nullptr, 0.0, 1.0, &kDacMethodEnum, 1},
    {"SETSAMPLERATEPARAM_RESAMPLEFILTER", "Resample Filter", nullptr, 0.0, 1.0, &kDacFilterEnum, 1},
    {"START2PARAM_STARTMODE", "Start Mode", nullptr, 0.0, 1.0, &kStartModeEnum, 1},
    {"SETOUTPUTPARAM_OUTPUT", "Output", nullptr, 0.0, 1.0, &kOutputEnum, 1},
};

EventDescRunTime sDacEvents[] = {{3, nullptr}, {1, nullptr}, {3, nullptr}, {1, nullptr},
                                 {0, nullptr}, {0, nullptr}, {1, nullptr}};
const EventDescToolSide kDacEventToolSide[] = {
    {"EVENT_ENUMERATEMODE", "EnumerateModeParam", "Enumerate Mode", nullptr, 1},
    {"EVENT_SETMODE", "SetModeParam", "Set Mode", nullptr, 1},
    {"EVENT_SETSAMPLERATE", "SetSampleRateParam", "Set Sample Rate", nullptr, 1},
    {"EVENT_START2", "Start2Param", "Start", nullptr, 1},
    {"EVENT_STOP", nullptr, "Stop", nullptr, 1},
    {"EVENT_OFFLINEMIXFRAME", nullptr, "Offline Mix Frame", nullptr, 1},
    {"EVENT_SETOUTPUT", "SetOutputParam", "Set Output", nullptr, 1},
};

const PlugInDescToolSide kDacToolSide = {"Dac", "The output device."};
const PlugInModule kDacModule = {nullptr, nullptr, &Dac::Process, nullptr};

void WaitForHardwareSignal(DacThreadContext* context);
intptr_t ThreadFunc(void* argument);

// Drops 1536 frames when the hardware stopped pulling, so the mix keeps its pace without output.
uint32_t SubmitSamplesVirtualMode(DacThreadContext* context)
{
    uint32_t dropped = 0;
    // The lock keeps ReleaseEvent from clearing mbActive, and so from freeing the ring, between
    // the check and the last access to the Dac. It also keeps a late callback from moving the read
    // position at the same time.
    context->mCallbackLock.Lock();
    if (context->mbActive.load()) {
        Dac* dac = context->mpDac;
        // Drops a whole block or nothing, so the fill never goes below zero.
        if (dac->mRingFill.load() >= int32_t(Dac::K_VIRTUAL_FRAMES)) {
            dac->mRingFill.fetch_sub(int32_t(Dac::K_VIRTUAL_FRAMES));
            dac->mRingRead = (dac->mRingRead + Dac::K_VIRTUAL_FRAMES) % dac->mRingFrames;
            dropped = Dac::K_VIRTUAL_FRAMES;
        }
    }
    context->mCallbackLock.Unlock();
    return dropped;
}

// Blocks until a pull or another post, or until the deadline. The deadline lets both thread loops
// go round and see a cleared mbActive even when no device ever pulls.
void WaitForHardwareSignal(DacThreadContext* context)
{
    // The time of 1536 hardware frames (34 ms at 44100 Hz).
    const long milliseconds = long(1.536e6 / context->mHardwareRate);
    const Thread::ThreadTime deadline =
        Thread::GetThreadTime() + Thread::ThreadTime(milliseconds / 1000, (milliseconds % 1000) * 1000000L);
    // -2 is the timeout; with any other result the thread simply goes on to its work.
    if (context->mHardwareSignal.Wait(deadline) != -2)
        return;
    // The device has stopped pulling only when the time base, too, has moved on by those frames:
    // on the real clock that is the wait just ended; on a stepped clock whose frames take longer
    // than the wait, the output pulls the clock's frames at each step and nothing is dropped.
    const uint64_t silentTicks = Platform::TimeBase::GetTicks() - context->muLastPullTicks.load();
    // muLastPullTicks starts at zero, so an output that has never pulled counts as silent once the
    // time base has run this long. That is how the mix keeps going when no output could be
    // started.
    if (silentTicks >= uint64_t(milliseconds) * (Platform::TimeBase::K_TICKS_PER_SECOND / 1000))
        SubmitSamplesVirtualMode(context);
}

// The execution lock changes hands between the watchdog and offline use on request.
void ServiceExecLockHandOver(DacThreadContext* context)
{
    System* system = context->mpSystem;
    if (context->mbExecLockHeld && context->mbUnlockExecRequested.exchange(false)) {
        // An older lock request is dropped with the unlock; otherwise the next round would take
        // the lock straight back.
        context->mbLockExecRequested = false;
        context->mbExecLockHeld = false;
        system->mpExecCommandsLock->Unlock();
    } else if (!context->mbExecLockHeld && context->mbLockExecRequested.exchange(false)) {
        system->mpExecCommandsLock->Lock();
        context->mbExecLockHeld = true;
    }
}

// Used when mixing runs as system jobs. After each wake-up it tops the output up to the low mark
// mMinAhead, one mix at a time, and then serves the requests to hand over the execution lock. It
// holds that lock from the start until a request, a system release or its own end.
void WatchDogThread(DacThreadContext* context)
{
    System* system = context->mpSystem;
    system->mpExecCommandsLock->Lock();
    context->mbExecLockHeld = true;
    while (context->mbActive.load()) {
        WaitForHardwareSignal(context);
        if (context->mbSystemReleasing.load()) {
            if (context->mbExecLockHeld.exchange(false))
                system->mpExecCommandsLock->Unlock();
            // Schedules nothing more, but keeps looping until ReleaseEvent clears mbActive.
            continue;
        }
        if (context->mMode.load() != PROCESSINGMODE_OFFLINE) {
            uint32_t limit = 0;
            for (uint32_t k = 0;; ++k) {
                // The system lock is taken anew for each mix so that others get a turn in between.
                // Because the Dac may be released in such a gap, mbActive is checked again under
                // the lock before mpDac is used.
                system->Lock();
                if (!context->mbActive.load()) {
                    system->Unlock();
                    break;
                }
                Dac* dac = context->mpDac;
                if (dac->GetProcessingMode() == PROCESSINGMODE_STOPPED) {
                    dac->ScheduleJobs(0, nullptr); // runs the commands only
                    system->Unlock();
                    break;
                }
                // The low mark in hardware frames. GetFramesToMix aims at the higher mMaxAhead, so
                // the watchdog steps in only when the ring has fallen further behind.
                const uint32_t low = RoundAway(double(dac->mMinAhead) * dac->mHardwareRate);
                const uint32_t count = dac->MixesToReach(low);
                if (k == 0)
                    limit = count;
                if (count == 0) {
                    system->Unlock();
                    break;
                }
                dac->ScheduleJobs(1, nullptr);
                system->Unlock();
                // Bounds the loop to twice the count first asked for, so a first count of 3 allows
                // at most 6 mixes before the thread waits again, even if the output drains the
                // ring meanwhile.
                if (k + 1 >= 2 * limit)
                    break;
            }
        }
        ServiceExecLockHandOver(context);
    }
    if (context->mbExecLockHeld.exchange(false))
        system->mpExecCommandsLock->Unlock();
    context->mbLockExecRequested = false;
    context->mbUnlockExecRequested = false;
}

// Used when the Dac drives its own mixes. It holds the execution lock while stopped or in real
// time and gives it up in offline mode, where OfflineModeMixFrame takes it on the caller's thread.
// The Dac is touched only while the lock is held, and mbActive is checked again after every step
// that can run a release.
void DrivingThread(DacThreadContext* context)
{
    System* system = context->mpSystem;
    bool holding = context->mMode.load() != PROCESSINGMODE_OFFLINE;
    if (holding)
        system->mpExecCommandsLock->Lock();
    int32_t oldMode = context->mMode.load();
    while (context->mbActive.load()) {
        WaitForHardwareSignal(context);
        if (context->mbSystemReleasing.load()) {
            if (holding && context->mbActive.load()) {
                // The mix in flight is finished before the lock changes hands, so the next holder
                // does not run alongside it.
                context->mpDac->WaitForOutstandingMix();
                system->mpExecCommandsLock->Unlock();
                holding = false;
            }
            continue;
        }
        if (!holding) {
            if (context->mMode.load() == PROCESSINGMODE_OFFLINE)
                continue;
            // Taking the lock can block for as long as an offline mix runs, so the loop starts
            // over afterwards and looks at the flags afresh instead of trusting what it read
            // before.
            system->mpExecCommandsLock->Lock();
            holding = true;
            oldMode = context->mMode.load();
            continue;
        }
        if (!context->mbActive.load())
            break;
        Dac* dac = context->mpDac;
        int32_t free = int32_t(dac->mRingFrames) - dac->mRingFill.load();
        if (context->mMode.load() == PROCESSINGMODE_OFFLINE || free < 0)
            free = 0;
        bool ended = false;
        // The body runs at least once even with no room in the ring, because a stopped device
        // still has to execute commands, among them the one that starts it.
        do {
            dac->DriveOnePass(&free, &ended);
            if (ended || !context->mbActive.load()) {
                ended = true;
                break;
            }
            const int32_t mode = context->mMode.load();
            if (mode != oldMode) {
                // Offline mode has just been entered by a command. The lock must go now, or the
                // caller of OfflineModeMixFrame would wait forever.
                if (mode == PROCESSINGMODE_OFFLINE) {
                    system->mpExecCommandsLock->Unlock();
                    holding = false;
                }
                oldMode = mode;
            }
        } while (free > 0 && context->mMode.load() == PROCESSINGMODE_REALTIME);
        if (ended)
            break;
    }
    if (holding)
        system->mpExecCommandsLock->Unlock();
}

intptr_t ThreadFunc(void* argument)
{
    DacThreadContext* context = static_cast<DacThreadContext*>(argument);
    if (context->mbSystemJobsMode)
        WatchDogThread(context);
    else
        DrivingThread(context);
    return 0;
}

} // namespace

const char* const Dac::sModeNames[6] = {"Mono", "Stereo", "Quad", "5.1", "7.1", "Dolby Pro Logic II"};
// Indexed by mode like sModeNames; Pro Logic II is carried on two channels.
const uint8_t Dac::sDacModeToChannelMap[6] = {1, 2, 4, 6, 8, 2};
// Must stay in ascending order: ChooseSampleRate takes the first rate that is high enough, and
// CreateInstance uses the first and last as lowest and highest.
const float Dac::sPossibleSampleRates[5] = {11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f};

PlugInDescRunTime Dac::sPlugInDescRunTime =
    MakePlugInDesc("Dac", &Dac::GetSize, &Dac::CreateInstance, &kDacModule, kDacChannelMaps, sDacParameters,
                   sDacEvents, nullptr, "Dac0", PLUGINTYPE_STANDARD, 0, 5, 7, 0);
const PlugInRegistration Dac::sRegistration = {
    &sPlugInDescRunTime, &kDacToolSide, kDacParameterToolSide, kDacEventToolSide, nullptr, true, true};

uint32_t Dac::GetSize(const PlugInConfig1*)
{
    return sizeof(Dac);
}

// Picks the lowest rate not below the request, or the last one if all are too low: 30000 gives
// 32000 and 96000 gives 48000. The count must be at least 1.
float Dac::ChooseSampleRate(const float* rates, int count, float requested)
{
    for (int i = 0; i < count; ++i)
        if (rates[i] >= requested)
            return rates[i];
    return rates[count - 1];
}

// Makes one block for the rings and one for the staging buffers and cuts each into equal channel
// slices. On failure it frees nothing; ReleaseEvent does that.
bool Dac::Allocate()
{
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    // Two bytes per sample, with room behind each ring for K_MIRROR_FRAMES more samples, the same
    // limit that SubmitSamplesCallback puts on one pull.
    const size_t ringBytes = Align(size_t(mRingFrames) * 2 + 2 * K_MIRROR_FRAMES, 8);
    mpRingMemory = static_cast<uint8_t*>(
        allocator->Alloc(ringBytes * K_MAX_OUTPUT_CHANNELS, "Vy::Audio::Core::Dac::mpOutputBuffers", 0, 32));
    const size_t stagingBytes = Align(size_t(mMaxOutFrames) * 2, 8);
    mpStagingMemory = static_cast<uint8_t*>(allocator->Alloc(
        stagingBytes * K_MAX_OUTPUT_CHANNELS, "Vy::Audio::Core::Dac::mpDacProcessOutputBuffer", 0, 32));
    if (!mpRingMemory || !mpStagingMemory)
        return false;
    std::memset(mpRingMemory, 0, ringBytes * K_MAX_OUTPUT_CHANNELS);
    std::memset(mpStagingMemory, 0, stagingBytes * K_MAX_OUTPUT_CHANNELS);
    // All possible channels get memory, because SetModeHandler changes mChannels later without
    // allocating again.
    for (unsigned c = 0; c < K_MAX_OUTPUT_CHANNELS; ++c) {
        mpRing[c] = reinterpret_cast<int16_t*>(mpRingMemory + ringBytes * c);
        mpStaging[c] = reinterpret_cast<int16_t*>(mpStagingMemory + stagingBytes * c);
    }
    return true;
}

bool Dac::CreateInstance(PlugIn* instance, const Param*)
{
    System* system = instance->mpSystem;
    if (system->mpDac || !system->mpMixerJobScheduler)
        return false; // one output device per system, and it mixes through the job scheduler
    Dac* dac = Initialize<Dac>(instance);
    dac->InitializeAttributes(dac->mAttributes);
    dac->mAttributes[ATTRIBUTE_GETMODE] = Param::Int(MODE_STEREO);
    dac->mbSystemJobsMode = system->mbUserScheduledMixing;
    dac->mbUseThread = system->mbStartOutputThread;

    void* contextMemory =
        system->mpAllocator->Alloc(sizeof(DacThreadContext), "Vy::Audio::Core::Dac Thread", 0, 16);
    if (!contextMemory)
        return false;
    DacThreadContext* context = new (contextMemory) DacThreadContext();
    context->mpJoinAndFree = &DacThreadContext::JoinAndFree;
    context->mpDac = dac;
    context->mpSystem = system;
    context->mbSystemJobsMode = dac->mbSystemJobsMode;
    // Stored before the steps that can still fail, since ReleaseEvent returns at once without a
    // context and would then leave the buffers behind.
    dac->mpThread = context;

    double rate = 44100.0;
    if (!Platform::AudioOutput::GetHardwareSampleRate(&rate))
        rate = 44100.0;
    dac->mHardwareRate = float(rate);
    context->mHardwareRate = dac->mHardwareRate;
    dac->mChannels = 2;
    dac->mAttributes[ATTRIBUTE_GETSAMPLERATE].SetFloat(dac->mHardwareRate);
    dac->mSecondsPerMix = float(K_MIX_FRAMES) / dac->mHardwareRate;
    dac->mCapModes[dac->mCapNumModes++] = MODE_STEREO;
    for (float possible : sPossibleSampleRates)
        dac->mCapSampleRates[dac->mCapNumSampleRates++] = possible;

    // The most frames one mix can turn into, reached at the lowest mix rate. At 44100 Hz hardware,
    // 44100 / 11025 gives 4 mixes' worth plus 8 spare frames; at 48000 Hz the ratio of 4.35 is
    // rounded up to 5.
    dac->mMaxOutFrames =
        uint32_t(std::ceil(dac->mHardwareRate / sPossibleSampleRates[0])) * uint32_t(K_MIX_FRAMES) + 8;
    // The sample rate, the mix duration and the timer's frame duration belong together;
    // SetSampleRateHandler updates the same three.
    system->mSampleRate = dac->mHardwareRate;
    system->mMixFrameSeconds = float(K_MIX_FRAMES) / dac->mHardwareRate;
    system->mTimerManager.mSecondsPerFrame = system->mMixFrameSeconds;
    // Mix rate and hardware rate are equal at this point, so this turns resampling off whatever
    // method is passed.
    dac->SetResamplingParameters(RESAMPLEMETHOD_LINEAR_INTERPOLATION, RESAMPLEFILTER_NONE);

    dac->mHardwareBufferTime = float(K_HARDWARE_BUFFER_FRAMES) / dac->mHardwareRate;
    // The latency limits cover the whole path, so the hardware's own buffer is taken off to get
    // how far the ring itself must be filled.
    dac->mMaxAhead = system->mTargetLatency - dac->mHardwareBufferTime;
    dac->mMinAhead = system->mMinimumLatency - dac->mHardwareBufferTime;
    // The ring must stay at least one hardware buffer ahead. With a 10 ms buffer and a minimum
    // latency of 15 ms, mMinAhead would be 5 ms; it is raised to 10 ms and the minimum latency to
    // 20 ms. The upper limit is adjusted after this because it may not fall below the lower one.
    if (dac->mMinAhead < dac->mHardwareBufferTime) {
        dac->mMinAhead = dac->mHardwareBufferTime;
        system->mMinimumLatency = 2.0f * dac->mHardwareBufferTime;
    }
    if (dac->mMaxAhead < dac->mMinAhead) {
        system->mTargetLatency = system->mMinimumLatency;
        dac->mMaxAhead = dac->mMinAhead;
    }
    if (!dac->mbSystemJobsMode) {
        dac->mRingFrames = 2048;
    } else {
        // Room for the highest fill aimed at plus one mix of the largest size, then rounded up to
        // a multiple of 32 frames.
        const uint32_t frames = dac->mMaxOutFrames + RoundAway(double(dac->mMaxAhead) * dac->mHardwareRate);
        const float highest = sPossibleSampleRates[4];
        if (uint32_t(std::ceil(highest / dac->mHardwareRate)) * (frames / K_MIX_FRAMES) > 63)
            system->mTargetLatency = dac->mHardwareBufferTime + 16128.0f / highest;
        dac->mRingFrames = (frames + 31u) & ~31u;
    }
    if (!dac->Allocate() || !dac->mJobs.Create(system, dac))
        return false; // ReleaseEvent frees what was allocated
    // Registered only once everything has been allocated, so a failed creation leaves the system
    // without an output device.
    system->mpDac = dac;
    dac->mAttributes[ATTRIBUTE_GETMODE] = Param::Int(dac->mChannels == 1 ? MODE_MONO : MODE_STEREO);

    // The thread starts last, since it may use the rate, the ring and the jobs right away. In job
    // mode it can be left out altogether.
    if (!dac->mbSystemJobsMode || dac->mbUseThread) {
        Thread::ThreadParameters parameters;
        parameters.mnStackSize =
            std::max<size_t>(size_t(std::max(system->mOutputThreadStackSize, 0)), K_MIN_THREAD_STACK);
        parameters.miPriority = system->mOutputThreadPriority;
        parameters.miProcessor = system->mOutputThreadProcessor;
        parameters.mpName = "VyAudioCore Dac";
        const Thread::ThreadId id = context->mThread.Begin(&ThreadFunc, context, &parameters);
        // If the thread could not start, creation still succeeds, and this flag keeps JoinAndFree
        // from waiting for it.
        context->mbStarted = id != Thread::kThreadIdInvalid;
        *system->mpOutputThreadId = id;
    }
    return true;
}

// Ends the device in a fixed order: the thread is shut out first, then the output and the jobs
// end, and only then are the buffers they use freed. The thread is not joined here, as it may be
// waiting for a lock held by the caller; the context goes to the system, which joins and frees it
// later.
void Dac::ReleaseEvent()
{
    DacThreadContext* context = mpThread;
    if (!context)
        return;
    // From here the thread touches nothing of the Dac; it may be waiting for the system lock
    // this release runs under, or for the callback lock taken here.
    context->mCallbackLock.Lock();
    context->mbActive = false;
    context->mCallbackLock.Unlock();
    StopImmediate();
    mJobs.Release();
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    if (mpStagingMemory)
        allocator->Free(mpStagingMemory, 0);
    if (mpRingMemory)
        allocator->Free(mpRingMemory, 0);
    mpStagingMemory = mpRingMemory = nullptr;
    context->mHardwareSignal.Post(2);
    // An instance whose creation failed was never registered, and must not clear another one's
    // entry.
    if (mpSystem->mpDac == this) {
        mpSystem->mpDac = nullptr;
        *mpSystem->mpOutputThreadId = Thread::kThreadIdInvalid;
    }
    mpSystem->RetireThread(context);
    mpThread = nullptr;
}

bool Dac::IsActive() const
{
    return mpThread && mpThread->mbActive.load();
}

ProcessingMode Dac::GetProcessingMode() const
{
    return mpThread ? ProcessingMode(mpThread->mMode.load()) : PROCESSINGMODE_STOPPED;
}

void Dac::ScheduleJobs(uint32_t maxMixes, Jobs::JobInstanceHandle* handle)
{
    mJobs.ScheduleJobs(maxMixes, handle);
}

// Returns how many more mixes are needed to bring the ring to target hardware frames, and updates
// the latency attribute on the way. With target 4096, fill 1024, hardware at 44100 Hz and a mix
// rate of 22050 Hz, the deficit of 3072 is 1536 mix frames, which takes 6 mixes; with 2
// outstanding the result is 4.
uint32_t Dac::MixesToReach(uint32_t target)
{
    const int32_t fill = mRingFill.load(std::memory_order_acquire);
    const uint32_t deficit = target > uint32_t(std::max(fill, 0)) ? target - uint32_t(std::max(fill, 0)) : 0;
    mAttributes[ATTRIBUTE_GETLATENCY].SetFloat(float(fill) / mHardwareRate);
    const float mixRate = mAttributes[ATTRIBUTE_GETSAMPLERATE].GetFloat();
    const uint32_t mixFrames = uint32_t(float(deficit) * (mixRate / mHardwareRate));
    // Rounds up to whole mixes of 256 frames and caps the count at 63.
    const uint32_t mixes = mixFrames + 255 >= 16384 ? 63 : (mixFrames + 255) / 256;
    const uint32_t outstanding = mJobs.mMixesOutstanding;
    return mixes > outstanding ? mixes - outstanding : 0;
}

// The result counts mixes, not frames. A stopped device asks for none.
uint32_t Dac::GetFramesToMix()
{
    const uint32_t target = RoundAway(double(mMaxAhead) * mHardwareRate);
    if (GetProcessingMode() == PROCESSINGMODE_STOPPED)
        return 0;
    return MixesToReach(target);
}

// Compares the mode seen earlier with the present one, asks the watchdog to pass the execution
// lock where needed, and returns 0 if the caller's view still holds. Going from stopped to real
// time, for example, requests the lock and returns 1, while an earlier offline mode returns 0 at
// once whatever the mode is now.
int Dac::ServiceProcessingModeChange(ProcessingMode oldMode)
{
    const ProcessingMode mode = GetProcessingMode();
    const bool active = IsActive();
    int result = 0;
    if (oldMode == PROCESSINGMODE_REALTIME) {
        if (mode == PROCESSINGMODE_REALTIME && active)
            return 0;
        result = 1;
        if (mode == PROCESSINGMODE_STOPPED || !active) {
            if (mpThread)
                mpThread->mbUnlockExecRequested = true;
        }
    } else if (oldMode == PROCESSINGMODE_OFFLINE) {
        return 0;
    } else {
        result = 1;
        if (active && mode == PROCESSINGMODE_OFFLINE)
            mpThread->mbUnlockExecRequested = true;
        else if (active && mode == PROCESSINGMODE_REALTIME)
            mpThread->mbLockExecRequested = true;
    }
    // Skipped for a released device, whose jobs are gone.
    if (active)
        mJobs.mBalancer.AddOverheadSinceStamp();
    return result;
}

void Dac::PrepareForRelease()
{
    if (!mpThread)
        return;
    // Set before the post, so that the thread finds the flag when it wakes.
    mpThread->mbSystemReleasing = true;
    mpThread->mHardwareSignal.Post(1);
    if (!mbSystemJobsMode)
        return; // the driving thread waits for its own mix before it gives the lock up
    WaitForScheduledJobs();
}

// Takes a copy of the last job's handle under the system lock but sleeps without it; the watchdog
// needs that lock on every pass and would be stuck for the whole wait.
void Dac::WaitForScheduledJobs()
{
    mpSystem->Lock();
    Jobs::JobInstanceHandle last = mJobs.mLastJob;
    mpSystem->Unlock();
    if (last.Valid() && !last.IsDone())
        last.SleepOn();
}

// Moves what fits and leaves the rest staged for a later call.
void Dac::CopyMixToOutput()
{
    const uint32_t free = mRingFrames - uint32_t(std::max(mRingFill.load(std::memory_order_acquire), 0));
    CopySamplesToOutputBuf(std::min(free, mStagedFrames));
}

// Appends staged samples to the ring in up to two pieces. With a ring of 2048 and the write
// position at 1920, 256 frames become 128 at the end and 128 at the start, and the position ends
// at 128. The caller must not pass more than the staged frames or the free space.
void Dac::CopySamplesToOutputBuf(uint32_t frames)
{
    if (frames == 0)
        return;
    const uint32_t first = std::min(frames, mRingFrames - mRingWrite);
    for (unsigned c = 0; c < mChannels; ++c) {
        std::memcpy(mpRing[c] + mRingWrite, mpStaging[c] + mStagingOffset, sizeof(int16_t) * first);
        std::memcpy(mpRing[c], mpStaging[c] + mStagingOffset + first, sizeof(int16_t) * (frames - first));
    }
    mRingWrite = (mRingWrite + frames) % mRingFrames;
    mStagingOffset += frames;
    mStagedFrames -= frames;
    if (mStagedFrames == 0)
        mStagingOffset = 0;
    // Raised only after the samples are in place. The release pairs with the callback's acquire
    // load, so the callback never counts frames it cannot read yet.
    mRingFill.fetch_add(int32_t(frames), std::memory_order_release);
}

// Runs when the output wants samples. It gives out what the ring holds, up to the request and
// K_MIRROR_FRAMES, as one 16-bit buffer per channel; an empty ring yields null data with zero
// bytes.
int Dac::SubmitSamplesCallback(void* context, uint32_t frames, Platform::AudioRenderBufferList* buffers)
{
    Dac* dac = static_cast<Dac*>(context);
    DacThreadContext* thread = dac->mpThread;
    buffers->mNumBuffers = dac->mChannels;
    thread->mCallbackLock.Lock();
    const uint32_t n = std::min<uint32_t>(
        {frames, uint32_t(std::max(dac->mRingFill.load(std::memory_order_acquire), 0)), K_MIRROR_FRAMES});
    for (unsigned c = 0; c < dac->mChannels; ++c) {
        Platform::AudioRenderBuffer& buffer = buffers->maBuffers[c];
        buffer.mChannels = 1;
        buffer.mBytes = n * 2;
        buffer.mpData = n ? dac->HandOver(c) : nullptr;
        if (n == 0)
            continue;
        // The ring may wrap inside the range, yet the output gets a single pointer per channel, so
        // both pieces are joined in the hand-over area. With a ring of 2048, read position 1900
        // and 512 frames, they are 148 and 364 frames long.
        const uint32_t first = std::min(n, dac->mRingFrames - dac->mRingRead);
        std::memcpy(dac->HandOver(c), dac->mpRing[c] + dac->mRingRead, sizeof(int16_t) * first);
        std::memcpy(dac->HandOver(c) + first, dac->mpRing[c], sizeof(int16_t) * (n - first));
    }
    if (n) {
        dac->mRingRead = (dac->mRingRead + n) % dac->mRingFrames;
        dac->mRingFill.fetch_sub(int32_t(n), std::memory_order_release);
    }
    thread->mCallbackLock.Unlock();
    // Noted even when nothing was handed over, so an empty ring is not mistaken for a device that
    // has stopped pulling.
    thread->muLastPullTicks.store(Platform::TimeBase::GetTicks());
    thread->mHardwareSignal.Post(1);
    return 0;
}

// Does nothing unless stopped. The ring is emptied before the output is created, so the first pull
// cannot return samples from an earlier run.
void Dac::StartImmediate(StartMode mode)
{
    if (GetProcessingMode() != PROCESSINGMODE_STOPPED)
        return;
    mpThread->mCallbackLock.Lock();
    mRingRead = mRingWrite = 0;
    mRingFill = 0;
    mpThread->mCallbackLock.Unlock();
    const Platform::AudioOutput::Destination destination =
        mAttributes[ATTRIBUTE_GETOUTPUT].mInt == OUTPUT_HDMI ? Platform::AudioOutput::Destination::Hdmi
                                                             : Platform::AudioOutput::Destination::Speakers;
    mpOutput = Platform::AudioOutput::Create(mChannels, mHardwareRate, &Dac::SubmitSamplesCallback, this,
                                             destination);
    // Failing to open or start the output does not stop the start. The mode is still set, and in
    // real time the thread's timeouts drop frames in place of the pulls.
    if (mpOutput && !mpOutput->Start()) {
        delete mpOutput;
        mpOutput = nullptr;
    }
    if (mode == STARTMODE_OFFLINE)
        mpThread->mMode = PROCESSINGMODE_OFFLINE;
    else if (mode == STARTMODE_REALTIME)
        mpThread->mMode = PROCESSINGMODE_REALTIME;
    if (mbSystemJobsMode)
        mJobs.NewStartGeneration();
}

// Can be called repeatedly, and closes the output whatever the mode is. The ring positions stay as
// they are, since StartImmediate resets them.
void Dac::StopImmediate()
{
    if (mpOutput) {
        mpOutput->Stop();
        delete mpOutput;
        mpOutput = nullptr;
    }
    if (GetProcessingMode() == PROCESSINGMODE_STOPPED)
        return;
    mRingFill = 0;
    mpThread->mMode = PROCESSINGMODE_STOPPED;
}

// Returns at once when no mix was set up since the last call. Otherwise it sleeps until the last
// job ends and adds up the time slots of all jobs as the cost of that mix.
void Dac::WaitForOutstandingMix()
{
    if (!mbJobOutstanding)
        return;
    if (!mJobs.mLastJob.IsDone())
        mJobs.mLastJob.SleepOn();
    uint32_t ticks = 0;
    for (uint32_t job = 0; job < mJobs.mNumJobs; ++job)
        ticks += uint32_t(*mJobs.GetTickSlot(job));
    mpSystem->mFrameTicks = ticks;
    mbJobOutstanding = false;
}

// One step of the driving thread: finish the last mix, move its samples to the ring, run commands,
// then set up the next mix. In offline mode it only waits for a mix still in flight.
void Dac::DriveOnePass(int32_t* free, bool* ended)
{
    DacThreadContext* context = mpThread;
    System* system = mpSystem;
    // Comes first because the mix fills the staging buffer read below.
    WaitForOutstandingMix();
    const int32_t mode = context->mMode.load();
    if (mode == PROCESSINGMODE_REALTIME) {
        if (mStagedFrames > 0) {
            const uint32_t n = std::min(uint32_t(std::max(*free, 0)), mStagedFrames);
            CopySamplesToOutputBuf(n);
            *free -= int32_t(n);
            // Samples are still staged because the ring is full. A new mix now would overwrite
            // them: with 256 staged and room for 100, the other 156 wait at offset 100 for the
            // next pass.
            if (mStagedFrames > 0)
                return;
        }
        system->ExecuteCommands();
        // Checked through the local context pointer, because after a release mpThread can no
        // longer be read.
        if (!context->mbActive.load()) {
            *ended = true; // released by the commands: this object is gone
            return;
        }
        // The mode is read again, as the commands may have just stopped the device or put it
        // offline.
        if (context->mMode.load() == PROCESSINGMODE_REALTIME) {
            mJobs.mBalancer.Balance();
            mbJobOutstanding = true;
            mJobs.SetupMix();
            system->mMixTime += system->mMixFrameSeconds;
        }
    } else if (mode == PROCESSINGMODE_STOPPED) {
        system->ExecuteCommands();
        if (!context->mbActive.load())
            *ended = true;
    }
}

// Mixes one frame on the caller's thread. The execution lock makes it wait until the Dac's thread
// has given up driving. Process stages nothing outside real time, so these mixes do not reach the
// ring.
void Dac::OfflineModeMixFrame()
{
    DacThreadContext* context = mpThread;
    System* system = mpSystem;
    system->mpExecCommandsLock->Lock();
    // The device may have been released while this waited for the lock, and again by the commands
    // below, hence the two checks and the local copies of context and system.
    if (context->mbActive.load()) {
        WaitForOutstandingMix();
        system->ExecuteCommands();
        if (context->mbActive.load() && context->mMode.load() != PROCESSINGMODE_STOPPED) {
            mJobs.mBalancer.Balance();
            mbJobOutstanding = true;
            mJobs.SetupMix();
            system->mMixTime += system->mMixFrameSeconds;
        }
    }
    system->mpExecCommandsLock->Unlock();
}

// Queries and offline mixes are handled on the spot. The other events are copied into a command
// record and carried out later, so their effect is not visible on return; if no record is
// available, the event is dropped.
void Dac::EventEvent(unsigned index, Param* params)
{
    switch (index) {
    case EVENT_ENUMERATEMODE: {
        if (!params)
            return;
        const int mode = params[ENUMERATEMODEPARAM_MODE].mInt;
        bool supported = false;
        for (int i = 0; i < mCapNumModes; ++i)
            supported = supported || mCapModes[i] == mode;
        params[ENUMERATEMODEPARAM_ISSUPPORTED] = Param::Bool(supported);
        params[ENUMERATEMODEPARAM_MODENAME] =
            Param::String(mode >= 0 && mode < 6 ? sModeNames[mode] : nullptr);
        return;
    }
    case EVENT_OFFLINEMIXFRAME:
        OfflineModeMixFrame();
        return;
    case EVENT_SETMODE:
    case EVENT_SETSAMPLERATE:
    case EVENT_START2:
    case EVENT_STOP:
    case EVENT_SETOUTPUT: {
        // Indexed by event number; the two null slots belong to the events handled above, which
        // never get here.
        static const CommandHandler kHandlers[] = {nullptr,
                                                   &Dac::SetModeHandler,
                                                   &Dac::SetSampleRateHandler,
                                                   &Dac::Start2Handler,
                                                   &Dac::StopHandler,
                                                   nullptr,
                                                   &Dac::SetOutputHandler};
        DacCommand* record = mpSystem->QueueCommand<DacCommand>();
        if (!record)
            return;
        record->mpHandler = kHandlers[index];
        record->mpDac = this;
        const int count = std::min(sDacEvents[index].mNumParams, 3);
        for (int i = 0; i < count && params; ++i)
            record->mParams[i] = params[i];
        return;
    }
    default:
        return; // indices above 6 are ignored
    }
}

// Takes effect only while stopped, because mChannels is used by the output and the mix in
// progress. Of the modes only mono and stereo are accepted. The resampling history is cleared so
// that old samples do not run into the next start.
uint32_t Dac::SetModeHandler(const Command* command)
{
    const DacCommand* record = static_cast<const DacCommand*>(command);
    Dac* dac = record->mpDac;
    if (dac->GetProcessingMode() == PROCESSINGMODE_STOPPED) {
        const int mode = record->mParams[0].mInt;
        if (mode >= 0 && mode < 2) {
            dac->mAttributes[ATTRIBUTE_GETMODE] = Param::Int(mode);
            dac->mChannels = sDacModeToChannelMap[mode];
        }
        std::fill(std::begin(dac->mHistory), std::end(dac->mHistory), 0.0f);
    }
    return sizeof(DacCommand);
}

// Changes the rate of the mix, not of the hardware; the resampler bridges the two. A request for
// 40000 gives 44100.
uint32_t Dac::SetSampleRateHandler(const Command* command)
{
    const DacCommand* record = static_cast<const DacCommand*>(command);
    Dac* dac = record->mpDac;
    if (dac->mCapNumSampleRates == 0)
        return sizeof(DacCommand);
    const float rate =
        ChooseSampleRate(dac->mCapSampleRates, dac->mCapNumSampleRates, record->mParams[0].GetFloat());
    System* system = dac->mpSystem;
    // Has to be set before SetResamplingParameters, which reads the mix rate from this attribute.
    dac->mAttributes[ATTRIBUTE_GETSAMPLERATE].SetFloat(rate);
    system->mSampleRate = rate;
    system->mMixFrameSeconds = float(K_MIX_FRAMES) / rate;
    system->mTimerManager.mSecondsPerFrame = system->mMixFrameSeconds;
    dac->SetResamplingParameters(ResampleMethod(record->mParams[1].mInt),
                                 ResampleLPF(record->mParams[2].mInt));
    // Read before the stop below, which overwrites it; the restart then returns to the same mode
    // with an empty ring.
    const ProcessingMode mode = dac->GetProcessingMode();
    if (mode != PROCESSINGMODE_STOPPED) {
        dac->StopImmediate();
        dac->StartImmediate(mode == PROCESSINGMODE_OFFLINE ? STARTMODE_OFFLINE : STARTMODE_REALTIME);
    }
    dac->mSecondsPerMix = float(K_MIX_FRAMES) / rate;
    return sizeof(DacCommand);
}

uint32_t Dac::Start2Handler(const Command* command)
{
    const DacCommand* record = static_cast<const DacCommand*>(command);
    Dac* dac = record->mpDac;
    if (dac->GetProcessingMode() == PROCESSINGMODE_STOPPED) {
        dac->StartImmediate(StartMode(record->mParams[0].mInt));
        // Clears the overhead figures and takes a new stamp, so the time spent stopped does not
        // count as mixing overhead.
        CpuLoadBalancer& balancer = dac->mJobs.mBalancer;
        balancer.mOverheadTicks = 0;
        balancer.mAverageOverhead = 0.0f;
        balancer.mOverheadHistory[0] = balancer.mOverheadHistory[1] = 0.0f;
        balancer.Stamp();
    }
    return sizeof(DacCommand);
}

uint32_t Dac::StopHandler(const Command* command)
{
    const DacCommand* record = static_cast<const DacCommand*>(command);
    Dac* dac = record->mpDac;
    if (dac->GetProcessingMode() != PROCESSINGMODE_STOPPED) {
        dac->StopImmediate();
        dac->mJobs.mBalancer.Balance();
    }
    return sizeof(DacCommand);
}

uint32_t Dac::SetOutputHandler(const Command* command)
{
    const DacCommand* record = static_cast<const DacCommand*>(command);
    Dac* dac = record->mpDac;
    const int output = record->mParams[0].mInt;
    // Choosing the present output again returns here, which spares a running stream a needless
    // restart.
    if ((output != OUTPUT_SPEAKERS && output != OUTPUT_HDMI) ||
        output == dac->mAttributes[ATTRIBUTE_GETOUTPUT].mInt)
        return sizeof(DacCommand);
    dac->mAttributes[ATTRIBUTE_GETOUTPUT] = Param::Int(output);
    // A running output moves to the new destination as a rate change restarts it; a stopped one
    // takes it at its next start.
    const ProcessingMode mode = dac->GetProcessingMode();
    if (mode != PROCESSINGMODE_STOPPED) {
        dac->StopImmediate();
        dac->StartImmediate(mode == PROCESSINGMODE_OFFLINE ? STARTMODE_OFFLINE : STARTMODE_REALTIME);
    }
    return sizeof(DacCommand);
}

// Derives the resampler's whole state from the mix and hardware rates and starts it from silence.
// Equal rates switch it off, with no latency and no decay.
void Dac::SetResamplingParameters(ResampleMethod method, ResampleLPF filter)
{
    const float mixRate = mAttributes[ATTRIBUTE_GETSAMPLERATE].GetFloat();
    if (mixRate == mHardwareRate) {
        mRatio = 1.0f;
        mbResampling = false;
        SetDecayContribution(0.0f);
        mLatencyFrames = 0.0f;
        return;
    }
    mRatio = mixRate / mHardwareRate;
    // Input frames per output frame, in 1/65536 units: 22050 Hz into 44100 Hz gives 32768, and
    // 48000 Hz into 44100 Hz gives 71332.
    mStep = std::min(RoundAway(double(mRatio) * 65536.0), K_MAX_STEP);
    mPhase = 0;
    mMethod = method;
    mFilter = filter;
    // Any method other than cubic is treated as linear.
    mbLinear = method != RESAMPLEMETHOD_CUBIC_INTERPOLATION;
    mHistoryLength = mbLinear ? 6 : 8;
    mLookAhead = mbLinear ? 2 : 4;
    mInputOffset = mbLinear ? 0 : 1;
    mHistoryCount = mInputOffset;
    std::fill(std::begin(mHistory), std::end(mHistory), 0.0f);
    for (Iir2& state : mFilterStates)
        state = Iir2();
    float decay = float(mHistoryLength);
    if (filter == RESAMPLEFILTER_IIR2) {
        // The filter runs on the side with the higher rate: after resampling when going up, to
        // remove the images it creates, and before it when going down, to remove what the lower
        // rate cannot carry.
        mbFilterAfter = mixRate < mHardwareRate;
        // A third of the lower rate, which is two thirds of its Nyquist frequency. For 22050 Hz
        // into 44100 Hz that is 7350 Hz, or w0 = 1.047 at the filter's rate of 44100 Hz.
        const float corner = std::min(mixRate, mHardwareRate) / 2.0f / 1.5f;
        const float omega = corner >= 192000.0f ? K_TWO_PI * 192000.0f : K_TWO_PI * corner;
        const float filterRate = mbFilterAfter ? mHardwareRate : mixRate;
        const float w0 = std::max(omega / filterRate, K_MIN_OMEGA);
        if (w0 != mLastOmega) {
            mFilterCoefficients = LowPassQ1(w0);
            mLastOmega = w0;
        }
        decay += K_DAC_FILTER_DECAY;
    }
    SetDecayContribution(decay);
    mLatencyFrames = float(mHistoryLength);
    mbResampling = true;
}

// Fills outputs with one pointer per channel and returns the frames in each. Without resampling
// the pointers lead straight into the mixer's current buffer; otherwise they are scratch memory
// that the caller gives back.
uint32_t Dac::Resample(Mixer* mixer, float** outputs)
{
    if (!mbResampling) {
        for (unsigned c = 0; c < mChannels; ++c)
            outputs[c] = mixer->mpCurrentBuffer->Channel(c);
        return K_MIX_FRAMES;
    }
    for (unsigned c = 0; c < mChannels; ++c)
        outputs[c] = static_cast<float*>(mixer->TakeScratch(uint32_t(sizeof(float)) * mMaxOutFrames));
    // Marked after the outputs were taken, so only the work area is returned at the end and the
    // outputs stay valid for Process.
    void* workTop = mixer->mpScratchTop;
    float* work =
        static_cast<float*>(mixer->TakeScratch(uint32_t(sizeof(float)) * (K_MIX_FRAMES + mHistoryLength)));
    // Worked out once, before the loop hands out pointers to the phase and history count, so all
    // channels get the same number of frames.
    const uint32_t n = std::min(ResampleOutputFrames(K_MIX_FRAMES + mHistoryCount, mLookAhead, mStep, mPhase),
                                mMaxOutFrames);
    for (unsigned c = 0; c < mChannels; ++c)
        ResampleChannel(mixer->mpCurrentBuffer->Channel(c), outputs[c], work, mHistory, c, mChannels,
                        K_MIX_FRAMES, n, mHistoryLength, &mHistoryCount, mInputOffset, mStep, &mPhase,
                        mbLinear);
    mixer->GiveBackScratch(workTop);
    return n;
}

// Reads the current buffer, writes the spare one and swaps them. Up-mixes use the general table
// and down-mixes the quieter speaker table, so for 6 to 2 the left output is 0.707 L + 0.5 Ctr +
// 0.5 Ls.
void Dac::ReChannel(Mixer* mixer, unsigned inputs, unsigned outputs)
{
    const float* in[8];
    float* out[8];
    for (unsigned c = 0; c < std::min(inputs, 8u); ++c)
        in[c] = mixer->mpCurrentBuffer->Channel(c);
    for (unsigned c = 0; c < std::min(outputs, 8u); ++c)
        out[c] = mixer->mpSpareBuffer->Channel(c);
    if (inputs < outputs) {
        ReChannelGainWrite(out, in, 1.0f, outputs, inputs, K_MIX_FRAMES);
    } else if ((outputs == 1 || outputs == 2 || outputs == 4 || outputs == 6) &&
               (inputs == 2 || inputs == 4 || inputs == 6 || inputs == 8)) {
        FoldDownMapper::Fold(out, in, 1.0f, outputs, K_MIX_FRAMES,
                             FoldDownMapper::sFoldDownGroupsSpeaker[inputs - 1][outputs - 1],
                             FoldDownMapper::sFoldDownMapsSpeaker);
    } else {
        // No fold-down for this pair: the first channels pass, the rest are silent.
        ReChannelGainWrite(out, in, 1.0f, outputs, std::min(inputs, 8u), K_MIX_FRAMES);
    }
    mixer->SwapBuffers();
}

// Works on the input channels, before they are converted. A fade covers the first 64 frames, so 16
// frames into a fade-in the gain is 0.25; the rest of the block is then copied or zeroed.
void Dac::SilencedProcessing(SilencedState state, Mixer* mixer)
{
    const float start = state == SILENCEDSTATE_FADING_IN ? 0.0f : 1.0f;
    const float end = state == SILENCEDSTATE_FADING_OUT  ? 0.0f
                      : state == SILENCEDSTATE_FADING_IN ? 1.0f
                                                         : 0.0f;
    for (unsigned c = 0; c < mNumInputChannels; ++c) {
        const float* in = mixer->mpCurrentBuffer->Channel(c);
        float* out = mixer->mpSpareBuffer->Channel(c);
        if (state == SILENCEDSTATE_SILENT) {
            std::memset(out, 0, sizeof(float) * K_MIX_FRAMES);
            continue;
        }
        for (int i = 0; i < 64; ++i)
            out[i] = in[i] * (start + float(i) * (end - start) / 64.0f);
        if (end == 1.0f)
            std::memcpy(out + 64, in + 64, sizeof(float) * (K_MIX_FRAMES - 64));
        else
            std::memset(out + 64, 0, sizeof(float) * (K_MIX_FRAMES - 64));
    }
    mixer->SwapBuffers();
}

// Turns the mixer's current buffer into staged 16-bit samples: silencing, channel conversion,
// filter and resampling, then sample conversion. Outside real time it leaves the staging buffer
// alone.
int Dac::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    Dac* dac = static_cast<Dac*>(plugIn);
    if (dac->GetProcessingMode() != PROCESSINGMODE_REALTIME)
        return 1;
    Voice* voice = dac->mpVoice;
    if (voice && voice->mSilenced) {
        // The first silenced mix fades out and later ones are silent; the first mix after that
        // fades in. mbWasSilenced carries this from mix to mix and avoids clicks at either end.
        dac->SilencedProcessing(dac->mbWasSilenced ? SILENCEDSTATE_SILENT : SILENCEDSTATE_FADING_OUT, mixer);
        dac->mbWasSilenced = true;
    } else if (dac->mbWasSilenced) {
        dac->mbWasSilenced = false;
        dac->SilencedProcessing(SILENCEDSTATE_FADING_IN, mixer);
    }
    if (dac->mNumInputChannels != dac->mChannels)
        dac->ReChannel(mixer, dac->mNumInputChannels, dac->mChannels);

    void* scratchTop = mixer->mpScratchTop;
    const bool filtered = dac->mbResampling && dac->mFilter == RESAMPLEFILTER_IIR2;
    // This pass writes to the spare buffer and swaps, while the one after resampling works in
    // place on the outputs.
    if (filtered && !dac->mbFilterAfter) {
        for (unsigned c = 0; c < dac->mChannels; ++c)
            dac->mFilterStates[c].Filter(mixer->mpSpareBuffer->Channel(c), mixer->mpCurrentBuffer->Channel(c),
                                         &dac->mFilterCoefficients, K_MIX_FRAMES);
        mixer->SwapBuffers();
    }
    float* outputs[K_MAX_OUTPUT_CHANNELS];
    const uint32_t n = dac->Resample(mixer, outputs);
    if (filtered && dac->mbFilterAfter)
        for (unsigned c = 0; c < dac->mChannels; ++c)
            dac->mFilterStates[c].Filter(outputs[c], outputs[c], &dac->mFilterCoefficients, n);

    const bool clip = dac->mAttributes[ATTRIBUTE_SETENABLECLIPPING].GetFloat() != 0.0f;
    for (unsigned c = 0; c < dac->mChannels; ++c) {
        const float* in = outputs[c];
        int16_t* out = dac->mpStaging[c];
        for (uint32_t i = 0; i < n; ++i)
            out[i] = FloatToSample16(clip ? std::clamp(in[i], -1.0f, 1.0f) : in[i]);
    }
    // Only now may the scratch go back, as outputs can still point into it up to this line.
    mixer->GiveBackScratch(scratchTop);
    // Replaces any earlier count, so the previous samples must have been copied to the ring before
    // the next mix runs.
    dac->mStagedFrames = n;
    dac->mStagingOffset = 0;
    return 1;
}

} // namespace Vy::Audio::Core
