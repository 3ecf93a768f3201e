#pragma once
// "Scp0": passes the signal on untouched and hands a copy of each mix frame, converted to a
// chosen rate, channel count and 16-bit little-endian interleaved format, to a client callback
// (once per mix frame, from a timer after the commands; a frame in which the plug-in did not run
// delivers a block of silence). A start is refused (not recording) when its buffer cannot be
// allocated, or when its rate is not above 0 and at most 192000 Hz, its channel count is not 1
// to 8, or one converted block would not fit the mixer's scratch memory.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {

class SampleCapture : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_ISRECORDING = 0 };
    enum Event { EVENT_START = 0, EVENT_STOP = 1 };
    enum StartParam {
        STARTPARAM_SAMPLERATE = 0,
        STARTPARAM_NUMCHANNELS,
        STARTPARAM_FORMAT,
        STARTPARAM_RECORDINGCALLBACK,
        STARTPARAM_USERDATA
    };
    enum Format { FORMAT_16BIT_INT_LE = 0 };
    static constexpr unsigned K_MAX_CHANNELS = 8;
    static constexpr unsigned K_HISTORY = 6;

    // Receives each block: the data, its size in bytes and the user data.
    using RecordingCallback = void (*)(const void* data, uint32_t bytes, void* userData);

    struct StartCommand : Command {
        SampleCapture* mpCapture;
        Param mParams[5];
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails for more than 8 output channels.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static uint32_t StartHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static void TimerCallback(void* userData, float secondsPerFrame);

    void EventEvent(unsigned index, Param* params) override;
    void ReleaseEvent() override;
    uint32_t GetSystemCpuTicksEvent() const override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    bool IsRecording() const { return mpCallback != nullptr; }
    void Stop();

    TimerHandle mTimer;
    Param mAttributes[1];
    float mSampleRate = 0.0f;
    int32_t mChannels = 0;
    int32_t mFormat = 0;
    RecordingCallback mpCallback = nullptr;
    void* mpUserData = nullptr;
    float mLastRatio = -1.0f;
    uint32_t mFramesPerBlock = 0;
    uint32_t mStep = 0;
    uint32_t mFraction = 0;
    uint32_t mBlockBytes = 0;
    uint32_t mBytesFilled = 0;
    uint32_t mCapacity = 0;
    uint16_t mBytesPerSample = 2;
    uint8_t* mpBuf = nullptr;
    uint8_t mHistoryCount = 0;
    uint8_t mLookAhead = 2;
    uint8_t mbTimerRegistered = 0;
    uint8_t mInputOffset = 0;
    uint8_t mHistoryLength = K_HISTORY;
    float mHistory[K_MAX_CHANNELS * K_HISTORY] = {};
};

} // namespace Vy::Audio::Core
