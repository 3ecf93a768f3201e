#pragma once
// The platform's audio output unit, standing in for the phone's: it pulls 16-bit signed
// non-interleaved frames at the hardware rate through a render callback, as the phone's
// converter pulls its input.
//
// Back ends:
//   Device       SDL2's audio output (a window run with a sound device); a shortfall of the
//                callback plays as silence.
//   PacedThread  a real thread pulls one buffer (1024 frames by default) every buffer time, at
//                the device's pace, and writes what the callback delivers to a WAV file (when a
//                path is set) or discards it. No sound device is needed. An output started
//                again on a path an earlier output of this process wrote continues that file,
//                so it holds everything the process played there. An output started while the
//                time base runs on a stepped clock (TimeBase's override) keeps the pace of that
//                clock instead: it writes exactly the frames of the clock's time since it started,
//                waiting for the callback to deliver them (silence for what it still lacks after
//                a quarter of a second, and no more waiting until the callback delivers again),
//                so a run's file lasts as long as the run's game time whatever the machine's
//                speed. KeepPaceWithClock holds the clock's owner
//                until such outputs have caught up.
//   Manual       nothing pulls until the caller calls Pull (tests).
//   Automatic    Device when the settings allow a device and SDL opens one, else PacedThread.
// The default is 44100 Hz stereo 16-bit, the paced thread, discarding.
//
// Destination: an output plays to the speakers (the default device) or to HDMI. The device back
// end opens the first device whose name says HDMI, and the default device, said once, when
// there is none; the other back ends have no devices and take either destination as asked.
//
// The callback runs on the back end's thread (or the Pull caller's); Start and Stop are called
// from one thread at a time. Stop returns once no callback runs and none will.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct AudioRenderBuffer {
    uint32_t mChannels = 1;
    uint32_t mBytes = 0; // 2 x frames delivered
    const int16_t* mpData = nullptr;
};

// The callback sets one buffer per channel; fewer bytes than asked is a shortfall.
struct AudioRenderBufferList {
    static constexpr uint32_t K_MAX_BUFFERS = 8;
    uint32_t mNumBuffers = 0;
    AudioRenderBuffer maBuffers[K_MAX_BUFFERS];
};

// Asked for `frames` frames; returns 0 (no error).
using AudioRenderCallback = int (*)(void* context, uint32_t frames, AudioRenderBufferList* buffers);

class AudioOutput {
public:
    enum class Backend { Automatic, Device, PacedThread, Manual };
    enum class Destination { Speakers, Hdmi };

    struct Settings {
        Backend meBackend = Backend::Automatic;
        bool mbAllowDevice = false; // set by a run that shows a window and wants sound
        std::string mWavPath; // PacedThread: the WAV file written; empty discards
        double mHardwareRate = 44100.0; // hertz; 0 or less makes the rate query fail
        uint32_t mBufferFrames = 1024;
    };

    // Process-wide settings read by Create and GetHardwareSampleRate.
    static void SetSettings(const Settings& settings);
    static Settings GetSettings();

    // The first failed write of a WAV file in this process, "cannot write '<path>': <reason>", or
    // empty. The output stops writing a file once a write to it failed (a full disk) and goes on
    // pulling without it.
    static std::string GetWavFailure();

    // The hardware sample rate in hertz; false when it cannot be had (callers then use 44100).
    static bool GetHardwareSampleRate(double* rate);

    // Called by the stepped clock's owner each time it moves the clock on: returns once every
    // running output that keeps the stepped clock's pace has written up to the clock's time (or
    // after two seconds, so that an output whose source is stuck cannot hang the run).
    static void KeepPaceWithClock();

    // An output of 1 to 8 channels at `rate` hertz pulling from the callback, playing to the
    // destination; null when the arguments cannot be served. Not started.
    static AudioOutput* Create(uint32_t channels, double rate, AudioRenderCallback callback, void* context,
                               Destination destination = Destination::Speakers);

    // Of a device list, the one to open for the destination: the first whose name holds "HDMI"
    // (in any case) for HDMI; -1 for the default device (the speakers, or HDMI when no name says
    // it).
    static int ChooseDevice(const std::vector<std::string>& deviceNames, Destination destination);
    virtual ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False when the back end could not start.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    bool IsRunning() const { return mbRunning.load(); }
    Backend GetBackend() const { return meBackend; }

    // Calls the callback for `frames` frames and interleaves what it delivered into `out`
    // (channels x frames samples; the rest is zeroed). Returns the frames delivered.
    uint32_t Pull(int16_t* out, uint32_t frames);

    // Where the output plays.
    Destination GetDestination() const { return meDestination; }
    uint32_t GetChannels() const { return mChannels; }
    double GetRate() const { return mRate; }
    uint64_t GetFramesDelivered() const { return mFramesDelivered.load(); }
    uint64_t GetFramesShort() const { return mFramesShort.load(); } // asked for, not delivered

protected:
    AudioOutput(Backend backend, uint32_t channels, double rate, AudioRenderCallback callback, void* context);

    // Pull without the counts: calls the callback and interleaves into `out`, zeroing the rest.
    uint32_t Render(int16_t* out, uint32_t frames);
    void Count(uint64_t delivered, uint64_t shortfall)
    {
        mFramesDelivered += delivered;
        mFramesShort += shortfall;
    }

    Backend meBackend;
    Destination meDestination = Destination::Speakers;
    uint32_t mChannels;
    double mRate;
    AudioRenderCallback mpCallback;
    void* mpContext;
    std::atomic<bool> mbRunning{false};
    std::atomic<uint64_t> mFramesDelivered{0};
    std::atomic<uint64_t> mFramesShort{0};
};

} // namespace Platform
