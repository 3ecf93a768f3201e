#include "players/SampleCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/dsp/Interpolation.h"
#include "VyAudioCore/dsp/Resample.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "output/ChannelConversion.h"
#include "output/SampleFormat.h"

namespace Vy::Audio::Core {
namespace {

// What a converted block may take of a mixer's scratch area (its size less the alignment slack).
constexpr uint32_t K_SCRATCH_BUDGET = Mixer::K_SIZE - 4 * Mixer::K_SCRATCH_ALIGNMENT;

constexpr uint32_t Round128(uint32_t bytes)
{
    return (bytes + 127u) & ~127u;
}

uint32_t ScratchNeeded(uint32_t channels, uint32_t framesPerBlock)
{
    return Round128(channels * K_MIX_FRAMES * 4u) + Round128((K_MIX_FRAMES + SampleCapture::K_HISTORY) * 4u) +
           Round128(channels * (framesPerBlock + 8u) * 4u);
}

const ChannelMap kSampleCaptureChannelMaps[] = {{-3, -4}, {-1, -1}};

const EnumMemberDesc kSampleCaptureFormatMembers[] = {
    {"FORMAT_16BIT_INT_LE", "16 Bit Little Endian Interleaved", nullptr, 0}};
const EnumDesc kFormatEnum = {"Format", nullptr, 1, kSampleCaptureFormatMembers};

ParameterDescRunTime sSampleCaptureParameters[] = {
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(48000.0), 4000.0, 192000.0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(1.0), 0.0, 8.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
};

const ParameterDescToolSide kSampleCaptureParameterToolSide[] = {
    {"ATTRIBUTE_ISRECORDING", "Is Recording", nullptr, 0.0, 1.0, nullptr, 1},
    {"STARTPARAM_SAMPLERATE", "Sample Rate", nullptr, 22050.0, 192000.0, nullptr, 1},
    {"STARTPARAM_NUMCHANNELS", "Channels", nullptr, 1.0, 8.0, nullptr, 1},
    {"STARTPARAM_FORMAT", "Sample Format", nullptr, 0.0, 0.0, &kFormatEnum, 1},
    {"STARTPARAM_RECORDINGCALLBACK", "Recording Callback", nullptr, 0.0, 0.0, nullptr, 1},
    {"STARTPARAM_USERDATA", "User Data", nullptr, 0.0, 0.0, nullptr, 1},
};

EventDescRunTime sSampleCaptureEvents[] = {{5, nullptr}, {0, nullptr}};
const EventDescToolSide kSampleCaptureEventToolSide[] = {
    {"EVENT_START", "StartParam", "Start", nullptr, 1},
    {"EVENT_STOP", nullptr, "Stop", nullptr, 1},
};

const PlugInDescToolSide kSampleCaptureToolSide = {"Sample Capture",
                                                   "Hands a converted copy of the signal to a callback."};

const PlugInModule kSampleCaptureModule = {nullptr, nullptr, &SampleCapture::Process, nullptr};

} // namespace

PlugInDescRunTime SampleCapture::sPlugInDescRunTime =
    MakePlugInDesc("SampleCapture", &SampleCapture::GetSize, &SampleCapture::CreateInstance,
                   &kSampleCaptureModule, kSampleCaptureChannelMaps, sSampleCaptureParameters,
                   sSampleCaptureEvents, nullptr, "Scp0", PLUGINTYPE_STANDARD, 0, 1, 2, 0);
const PlugInRegistration SampleCapture::sRegistration = {&sPlugInDescRunTime,
                                                         &kSampleCaptureToolSide,
                                                         kSampleCaptureParameterToolSide,
                                                         kSampleCaptureEventToolSide,
                                                         nullptr,
                                                         true,
                                                         false};

uint32_t SampleCapture::GetSize(const PlugInConfig1*)
{
    return sizeof(SampleCapture);
}

bool SampleCapture::CreateInstance(PlugIn* instance, const Param*)
{
    if (instance->mNumOutputChannels > K_MAX_CHANNELS)
        return false;
    SampleCapture* capture = Initialize<SampleCapture>(instance);
    capture->InitializeAttributes(capture->mAttributes);
    return true;
}

void SampleCapture::EventEvent(unsigned index, Param* params)
{
    if (index == EVENT_START) {
        if (!params)
            return;
        StartCommand* record = mpSystem->QueueCommand<StartCommand>();
        if (!record)
            return;
        record->mpHandler = &SampleCapture::StartHandler;
        record->mpCapture = this;
        std::copy(params, params + 5, record->mParams);
        return;
    }
    ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
    if (!record)
        return;
    record->mpHandler = &SampleCapture::StopHandler;
    record->mpObject = this;
}

uint32_t SampleCapture::StartHandler(const Command* command)
{
    const StartCommand* record = static_cast<const StartCommand*>(command);
    SampleCapture* capture = record->mpCapture;
    if (capture->IsRecording())
        return sizeof(StartCommand);
    System* system = capture->mpSystem;
    const float rate = record->mParams[STARTPARAM_SAMPLERATE].GetFloat();
    const int32_t channels = record->mParams[STARTPARAM_NUMCHANNELS].mInt;
    if (!(rate > 0.0f && rate <= 192000.0f) || channels < 1 || channels > int32_t(K_MAX_CHANNELS) ||
        !(system->mSampleRate > 0.0f))
        return sizeof(StartCommand);
    const uint32_t framesPerBlock = uint32_t(std::ceil(double(rate) * K_MIX_FRAMES / system->mSampleRate));
    if (ScratchNeeded(uint32_t(channels), framesPerBlock) > K_SCRATCH_BUDGET)
        return sizeof(StartCommand);
    const uint32_t blockBytes = (framesPerBlock * uint32_t(channels) * 2u + 15u) & ~15u;
    if (capture->mCapacity < blockBytes) {
        if (capture->mpBuf)
            system->mpAllocator->Free(capture->mpBuf, 0);
        capture->mpBuf = static_cast<uint8_t*>(
            system->mpAllocator->Alloc(blockBytes, "Vy::Audio::Core::SampleCapture::mpBuf", 0, 16));
        capture->mCapacity = capture->mpBuf ? blockBytes : 0;
        if (!capture->mpBuf)
            return sizeof(StartCommand); // refused; a later start tries again
    }
    capture->mSampleRate = rate;
    capture->mChannels = channels;
    capture->mFormat = record->mParams[STARTPARAM_FORMAT].mInt;
    capture->mpCallback =
        reinterpret_cast<RecordingCallback>(record->mParams[STARTPARAM_RECORDINGCALLBACK].mpPointer);
    capture->mpUserData = record->mParams[STARTPARAM_USERDATA].mpPointer;
    capture->mBytesPerSample = 2;
    capture->mFramesPerBlock = framesPerBlock;
    capture->mBlockBytes = blockBytes;
    capture->mBytesFilled = 0;
    capture->mLastRatio = -1.0f;
    capture->mStep = 0;
    capture->mFraction = 0;
    capture->mHistoryCount = capture->mInputOffset;
    capture->mLookAhead = 2;
    if (system->mTimerManager.AddTimer(&capture->mTimer, &SampleCapture::TimerCallback, capture,
                                       "SampleCapture", TIMERSTAGE_AFTER_COMMANDS,
                                       TIMERVISIBILITY_VISIBLE) == 0) {
        capture->mbTimerRegistered = 1;
        capture->mpTimer = &capture->mTimer;
        capture->mNumTimers = 1;
        capture->mAttributes[ATTRIBUTE_ISRECORDING] = Param::Bool(true);
    }
    return sizeof(StartCommand);
}

void SampleCapture::Stop()
{
    if (!IsRecording())
        return;
    mpCallback = nullptr;
    if (mbTimerRegistered) {
        mpSystem->mTimerManager.RemoveTimer(&mTimer);
        mbTimerRegistered = 0;
        mpTimer = nullptr;
        mNumTimers = 0;
    }
    mAttributes[ATTRIBUTE_ISRECORDING] = Param::Bool(false);
}

uint32_t SampleCapture::StopHandler(const Command* command)
{
    static_cast<SampleCapture*>(static_cast<const ObjectCommand*>(command)->mpObject)->Stop();
    return sizeof(ObjectCommand);
}

void SampleCapture::ReleaseEvent()
{
    Stop();
    if (mpBuf)
        mpSystem->mpAllocator->Free(mpBuf, 0);
    mpBuf = nullptr;
    mCapacity = 0;
}

uint32_t SampleCapture::GetSystemCpuTicksEvent() const
{
    return uint32_t(mTimer.mTicks - mTimer.mAttributedTicks);
}

void SampleCapture::TimerCallback(void* userData, float)
{
    SampleCapture* capture = static_cast<SampleCapture*>(userData);
    if (!capture->mpCallback)
        return;
    uint32_t bytes = capture->mBytesFilled;
    if (bytes == 0) {
        std::memset(capture->mpBuf, 0, capture->mBlockBytes);
        bytes = capture->mBlockBytes;
    }
    capture->mpCallback(capture->mpBuf, bytes, capture->mpUserData);
    capture->mBytesFilled = 0;
}

int SampleCapture::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    SampleCapture* capture = static_cast<SampleCapture*>(plugIn);
    if (!capture->IsRecording())
        return 1;
    void* scratchTop = mixer->mpScratchTop;
    const unsigned channels = unsigned(capture->mChannels);
    const unsigned outputs = capture->mNumOutputChannels;
    const float* source[K_MAX_CHANNELS];
    if (channels != outputs) {
        float* converted = static_cast<float*>(mixer->TakeScratch(channels * K_MIX_FRAMES * 4u));
        const float* in[K_MAX_CHANNELS];
        float* out[K_MAX_CHANNELS];
        for (unsigned c = 0; c < outputs; ++c)
            in[c] = mixer->mpCurrentBuffer->Channel(c);
        for (unsigned c = 0; c < channels; ++c)
            source[c] = out[c] = converted + size_t(c) * K_MIX_FRAMES;
        ReChannelGainWrite(out, in, 1.0f, channels, outputs, K_MIX_FRAMES);
    } else {
        for (unsigned c = 0; c < channels; ++c)
            source[c] = mixer->mpCurrentBuffer->Channel(c);
    }

    uint32_t frames = K_MIX_FRAMES;
    const float mixRate = mixer->mpParams->mSampleRate;
    if (capture->mSampleRate != mixRate) {
        const float ratio = mixRate / capture->mSampleRate;
        if (ratio != capture->mLastRatio) {
            capture->mLastRatio = ratio;
            capture->mStep = std::min(FloatToUnsignedSaturated(std::round(double(ratio) * 65536.0)),
                                      ResampleRate::K_MAX_STEP);
        }
        frames = ResampleOutputFrames(K_MIX_FRAMES + capture->mHistoryCount, capture->mLookAhead,
                                      capture->mStep, capture->mFraction);
        frames = std::min(frames, capture->mFramesPerBlock + 8u);
        float* work = static_cast<float*>(mixer->TakeScratch((K_MIX_FRAMES + K_HISTORY) * 4u));
        float* resampled = static_cast<float*>(mixer->TakeScratch(channels * frames * 4u));
        for (unsigned c = 0; c < channels; ++c) {
            float* out = resampled + size_t(c) * frames;
            ResampleChannel(source[c], out, work, capture->mHistory, c, channels, K_MIX_FRAMES, frames,
                            K_HISTORY, &capture->mHistoryCount, 0, capture->mStep, &capture->mFraction, true);
            source[c] = out;
        }
    }

    const uint32_t kept = std::min(frames, capture->mBlockBytes / (channels * 2u));
    uint8_t* out = capture->mpBuf;
    for (uint32_t f = 0; f < kept; ++f)
        for (unsigned c = 0; c < channels; ++c) {
            const uint16_t sample = uint16_t(FloatToSample16(std::clamp(source[c][f], -1.0f, 1.0f)));
            *out++ = uint8_t(sample & 0xFF);
            *out++ = uint8_t(sample >> 8);
        }
    capture->mBytesFilled = kept * channels * 2u;
    mixer->GiveBackScratch(scratchTop);
    return 1;
}

} // namespace Vy::Audio::Core
