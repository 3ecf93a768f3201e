#pragma once
// "AiW0": passes the signal on untouched and writes it to an AIFF file: 16-bit big-endian
// interleaved, one block of 256 frames per mix frame from the start on (silence for a frame in
// which it did not run), written from a timer before the commands. While writing, the 82-byte
// header holds a placeholder; stop (or release) writes the real header and closes the file. The
// file serves the plug-in's input channels, up to 8 and at most its output count (creation fails
// otherwise, or when its block buffer cannot be allocated).

#include <cstdio>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {

class AiffWriter : public PlugIn {
public:
    enum Event { EVENT_START = 0, EVENT_STOP = 1 };
    enum StartParam { STARTPARAM_FILENAME = 0 };
    static constexpr unsigned K_HEADER_BYTES = 82;
    static constexpr unsigned K_MAX_CHANNELS = 8;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static uint32_t StartHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static void TimerCallback(void* userData, float secondsPerFrame);

    // The 82-byte header for a file of `frames` frames.
    static void WriteHeader(uint8_t* header, unsigned channels, uint32_t frames, uint32_t sampleRate);
    // The 80-bit extended float of an integer rate, big-endian.
    static void EncodeRate(uint8_t* out, uint32_t sampleRate);

    void EventEvent(unsigned index, Param* params) override;
    void ReleaseEvent() override;
    uint32_t GetSystemCpuTicksEvent() const override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    void Stop();

    TimerHandle mTimer;
    std::FILE* mpFile = nullptr;
    uint8_t* mpBuf = nullptr;
    uint32_t mFramesWritten = 0;
    uint32_t mSampleRate = 0;
    uint8_t mbBlockReady = 0;
    uint8_t mbTimerRegistered = 0;
};

} // namespace Vy::Audio::Core
