#include "Platform/AudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/TimeBase.h"

namespace Platform {
namespace {

std::mutex& SettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

AudioOutput::Settings& SettingsStore()
{
    static AudioOutput::Settings settings;
    return settings;
}

void Put16(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
}

void Put32(uint8_t* out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out + 2, value >> 16);
}

// What a WAV file written by this process holds: its audio bytes and format.
struct WrittenWav {
    uint32_t mDataBytes = 0;
    uint32_t mChannels = 0;
    uint32_t mRate = 0;
};

// The WAV files outputs of this process have written, by path. An output started again on the
// same path (the game's output stops and starts with the application) continues the file, so a
// run's file holds everything the run played; a file of an earlier process is written afresh.
std::mutex& WrittenWavsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, WrittenWav>& WrittenWavs()
{
    static std::map<std::string, WrittenWav> written;
    return written;
}

// The first WAV write of the process that failed, as "cannot write '<path>': <reason>"; guarded
// by WrittenWavsMutex.
std::string& WavFailure()
{
    static std::string failure;
    return failure;
}

// A 16-bit PCM WAV file written as it goes; Finish writes the sizes into its header.
class WavFile {
public:
    bool Open(const std::string& path, uint32_t channels, uint32_t rate)
    {
        mPath = path;
        mChannels = channels;
        mRate = rate;
        mDataBytes = 0;
        WrittenWav earlier;
        {
            std::lock_guard<std::mutex> lock(WrittenWavsMutex());
            const auto found = WrittenWavs().find(path);
            if (found != WrittenWavs().end())
                earlier = found->second;
        }
        if (earlier.mChannels == channels && earlier.mRate == rate) {
            mpFile = std::fopen(path.c_str(), "r+b");
            if (mpFile && std::fseek(mpFile, long(K_HEADER_BYTES + earlier.mDataBytes), SEEK_SET) == 0) {
                mDataBytes = earlier.mDataBytes;
                return true;
            }
            if (mpFile)
                std::fclose(mpFile);
        }
        mpFile = std::fopen(path.c_str(), "wb");
        if (!mpFile) {
            Fail();
            return false;
        }
        // A file that cannot take even the header fails now; the output still runs.
        if (!WriteHeader())
            Abandon();
        return true;
    }
    void Write(const int16_t* samples, uint32_t frames)
    {
        if (!mpFile || frames == 0)
            return;
        // The buffer only grows, so a steady run writes without allocating.
        mBytes.resize(std::max(mBytes.size(), size_t(frames) * mChannels * 2));
        for (size_t k = 0; k < size_t(frames) * mChannels; ++k)
            Put16(&mBytes[k * 2], uint16_t(samples[k]));
        const size_t bytes = size_t(frames) * mChannels * 2;
        const size_t written = std::fwrite(mBytes.data(), 1, bytes, mpFile);
        mDataBytes += uint32_t(written);
        // A file that cannot take the mix (a full disk) is given up: the failure is kept for the
        // caller, and nothing more is written to it.
        if (written != bytes || std::fflush(mpFile) != 0)
            Abandon();
    }
    void Finish()
    {
        if (!mpFile)
            return;
        const bool written = std::fseek(mpFile, 0, SEEK_SET) == 0 && WriteHeader();
        const int error = errno;
        const bool closed = std::fclose(mpFile) == 0;
        mpFile = nullptr;
        if (!written || !closed) {
            errno = written ? errno : error;
            Fail();
        }
        std::lock_guard<std::mutex> lock(WrittenWavsMutex());
        WrittenWavs()[mPath] = WrittenWav{mDataBytes, mChannels, mRate};
    }
    ~WavFile() { Finish(); }

private:
    static constexpr uint32_t K_HEADER_BYTES = 44;

    // Keeps the first failure of the process, with errno's reason.
    void Fail()
    {
        const std::string failure = "cannot write '" + mPath + "': " + std::strerror(errno);
        std::lock_guard<std::mutex> lock(WrittenWavsMutex());
        if (WavFailure().empty())
            WavFailure() = failure;
    }
    void Abandon()
    {
        Fail();
        std::fclose(mpFile);
        mpFile = nullptr;
    }

    bool WriteHeader()
    {
        uint8_t header[K_HEADER_BYTES];
        std::memcpy(header, "RIFF", 4);
        Put32(header + 4, 36 + mDataBytes);
        std::memcpy(header + 8, "WAVEfmt ", 8);
        Put32(header + 16, 16);
        Put16(header + 20, 1); // PCM
        Put16(header + 22, mChannels);
        Put32(header + 24, mRate);
        Put32(header + 28, mRate * mChannels * 2);
        Put16(header + 32, mChannels * 2);
        Put16(header + 34, 16);
        std::memcpy(header + 36, "data", 4);
        Put32(header + 40, mDataBytes);
        return std::fwrite(header, 1, sizeof(header), mpFile) == sizeof(header) && std::fflush(mpFile) == 0;
    }

    std::FILE* mpFile = nullptr;
    std::string mPath;
    std::vector<uint8_t> mBytes;
    uint32_t mChannels = 2;
    uint32_t mRate = 44100;
    uint32_t mDataBytes = 0;
};

class ManualOutput : public AudioOutput {
public:
    ManualOutput(uint32_t channels, double rate, AudioRenderCallback callback, void* context)
        : AudioOutput(Backend::Manual, channels, rate, callback, context)
    {
    }
    bool Start() override
    {
        mbRunning = true;
        return true;
    }
    void Stop() override { mbRunning = false; }
};

class PacedOutput;

// The outputs keeping the stepped clock's pace, and what each has written up to. One lock and one
// condition for all: the clock's owner wakes the outputs when the clock moves, and they wake it
// when they have caught up.
struct ClockPace {
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<PacedOutput*> mOutputs;
};

ClockPace& GetClockPace()
{
    static ClockPace pace;
    return pace;
}

// How long an output on the stepped clock waits for its source to deliver a buffer before it
// writes the missing part as silence, and how long the clock's owner waits for the outputs.
constexpr std::chrono::milliseconds K_SOURCE_PATIENCE{250};
constexpr std::chrono::milliseconds K_CLOCK_PATIENCE{2000};

class PacedOutput : public AudioOutput {
public:
    PacedOutput(uint32_t channels, double rate, AudioRenderCallback callback, void* context,
                const Settings& settings)
        : AudioOutput(Backend::PacedThread, channels, rate, callback, context),
          mBufferFrames(std::max<uint32_t>(settings.mBufferFrames, 1)), mWavPath(settings.mWavPath)
    {
    }
    ~PacedOutput() override { Stop(); }

    bool Start() override
    {
        if (mbRunning)
            return true;
        if (!mWavPath.empty() && !mWav.Open(mWavPath, mChannels, uint32_t(mRate)))
            return false;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mbStop = false;
        }
        // Made here, before the thread: the thread itself makes no heap call, however late it is
        // first scheduled (the heap-call tests count every thread's).
        maBuffer.assign(size_t(mBufferFrames) * mChannels, 0);
        mbRunning = true;
        if (TimeBase::HasOverride()) {
            mbStopOnClock = false;
            mbSourceDry = false;
            muStartTicks = muCaughtUpTicks = TimeBase::GetTicks();
            {
                ClockPace& pace = GetClockPace();
                std::lock_guard<std::mutex> lock(pace.mMutex);
                pace.mOutputs.push_back(this);
            }
            mThread = std::thread(&PacedOutput::RunOnClock, this);
        } else {
            mThread = std::thread(&PacedOutput::Run, this);
        }
        return true;
    }

    void Stop() override
    {
        if (!mThread.joinable())
            return;
        ClockPace& pace = GetClockPace();
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mbStop = true;
        }
        {
            std::lock_guard<std::mutex> lock(pace.mMutex);
            mbStopOnClock = true;
        }
        mWake.notify_all();
        pace.mChanged.notify_all();
        mThread.join();
        {
            std::lock_guard<std::mutex> lock(pace.mMutex);
            pace.mOutputs.erase(std::remove(pace.mOutputs.begin(), pace.mOutputs.end(), this),
                                pace.mOutputs.end());
        }
        pace.mChanged.notify_all();
        mbRunning = false;
        mWav.Finish();
    }

    // Under the clock pace's lock: written up to the clock's time, or on the way out.
    bool CaughtUpWith(uint64_t ticks) const { return mbStopOnClock || muCaughtUpTicks >= ticks; }

private:
    void Run()
    {
        using Clock = std::chrono::steady_clock;
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(mBufferFrames / mRate));
        int16_t* const buffer = maBuffer.data();
        auto next = Clock::now();
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mbStop) {
            lock.unlock();
            const uint32_t delivered = Pull(buffer, mBufferFrames);
            mWav.Write(buffer, delivered);
            lock.lock();
            next += period;
            const auto now = Clock::now();
            if (now - next > std::chrono::seconds(1))
                next = now; // far behind (a stopped process): start the pace again from now
            mWake.wait_until(lock, next, [this] { return mbStop; });
        }
    }

    // The frames of the clock's time since the start, rounded down.
    uint64_t FramesDueAt(uint64_t ticks) const
    {
        return (ticks - muStartTicks) * uint64_t(mRate) / TimeBase::K_TICKS_PER_SECOND;
    }

    // The stepped clock's pace: each time the clock moves, the frames of the new time are pulled
    // (waiting for the source as long as it delivers within its patience) and written, then the
    // clock's owner is told.
    void RunOnClock()
    {
        ClockPace& pace = GetClockPace();
        int16_t* const buffer = maBuffer.data();
        uint64_t written = 0;
        std::unique_lock<std::mutex> lock(pace.mMutex);
        while (!mbStopOnClock) {
            // The clock's owner wakes the output when it moves the clock; the timeout also catches
            // a clock moved by someone else.
            pace.mChanged.wait_for(lock, std::chrono::milliseconds(20), [this] {
                return mbStopOnClock || TimeBase::GetTicks() > muCaughtUpTicks;
            });
            if (!mbStopOnClock && TimeBase::GetTicks() <= muCaughtUpTicks)
                continue;
            if (mbStopOnClock)
                break;
            const uint64_t now = TimeBase::GetTicks();
            lock.unlock();
            for (uint64_t due = FramesDueAt(now); written < due && !StopAsked();) {
                const uint32_t frames = uint32_t(std::min<uint64_t>(mBufferFrames, due - written));
                const uint32_t delivered = PullPatiently(buffer, frames);
                Count(delivered, frames - delivered);
                mWav.Write(buffer, frames);
                written += frames;
            }
            lock.lock();
            muCaughtUpTicks = now;
            pace.mChanged.notify_all();
        }
    }

    // Pulls until `frames` frames came or the source has delivered nothing new for its patience;
    // what is still missing stays silence. A source found dry is not waited for again until it
    // delivers, so a source that has stopped costs the run its patience once, not every buffer.
    // Returns the frames delivered.
    uint32_t PullPatiently(int16_t* out, uint32_t frames)
    {
        using Clock = std::chrono::steady_clock;
        uint32_t delivered = 0;
        auto deadline = Clock::now() + K_SOURCE_PATIENCE;
        for (;;) {
            const uint32_t got = Render(out + size_t(delivered) * mChannels, frames - delivered);
            delivered += got;
            if (got > 0)
                mbSourceDry = false;
            if (delivered == frames || mbSourceDry || StopAsked())
                return delivered;
            const auto now = Clock::now();
            if (got > 0) {
                deadline = now + K_SOURCE_PATIENCE;
            } else if (now >= deadline) {
                mbSourceDry = true;
                return delivered;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool StopAsked()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mbStop;
    }

    uint32_t mBufferFrames;
    // One buffer of frames, which the thread pulls into and writes from.
    std::vector<int16_t> maBuffer;
    std::string mWavPath;
    WavFile mWav;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mbStop = false;
    // The stepped clock's pace, under the clock pace's lock: the clock's time the output started
    // at and has written up to, and the stop request.
    uint64_t muStartTicks = 0;
    uint64_t muCaughtUpTicks = 0;
    bool mbStopOnClock = false;
    // The output thread's own: the source delivered nothing for its whole patience.
    bool mbSourceDry = false;
};

// ALSA's error handler that says nothing.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) { }

// ALSA's library prints every failed probe of a device (a machine without a sound card gets a
// screenful) to the standard error; SDL's ALSA driver loads the same library, so its messages are
// silenced here before SDL probes. The caller's own line says once that there is no device. The
// library stays loaded: SDL keeps using it.
void SilenceAlsaMessages()
{
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa)
            return;
        using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(ErrorHandler);
        auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
        if (set)
            set(&IgnoreAlsaMessage);
    });
}

class DeviceOutput : public AudioOutput {
public:
    DeviceOutput(uint32_t channels, double rate, AudioRenderCallback callback, void* context)
        : AudioOutput(Backend::Device, channels, rate, callback, context)
    {
    }
    ~DeviceOutput() override { Close(); }

    // Opens the device of the destination (the default device when none is named for it);
    // false when SDL has no audio or no device.
    bool Open(uint32_t bufferFrames, Destination destination)
    {
        SilenceAlsaMessages();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        mbInitialised = true;
        std::vector<std::string> names;
        for (int i = 0; i < SDL_GetNumAudioDevices(0); ++i) {
            const char* name = SDL_GetAudioDeviceName(i, 0);
            names.push_back(name ? name : "");
        }
        const int chosen = ChooseDevice(names, destination);
        if (destination == Destination::Hdmi && chosen < 0) {
            static std::atomic<bool> sLogged{false};
            if (!sLogged.exchange(true))
                std::fprintf(stderr,
                             "AudioOutput: no HDMI sound device; playing through the default device\n");
        }
        meDestination = chosen < 0 ? Destination::Speakers : destination;
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = int(mRate);
        want.format = AUDIO_S16SYS;
        want.channels = uint8_t(mChannels);
        want.samples = uint16_t(std::min<uint32_t>(bufferFrames, 32768));
        want.callback = &DeviceOutput::Callback;
        want.userdata = this;
        SDL_AudioSpec have;
        // SDL converts to the device.
        mDevice =
            SDL_OpenAudioDevice(chosen < 0 ? nullptr : names[size_t(chosen)].c_str(), 0, &want, &have, 0);
        if (mDevice == 0) {
            Close();
            return false;
        }
        return true;
    }

    bool Start() override
    {
        SDL_PauseAudioDevice(mDevice, 0);
        mbRunning = true;
        return true;
    }

    void Stop() override
    {
        if (!mbRunning)
            return;
        SDL_PauseAudioDevice(mDevice, 1);
        // Waits for a callback under way; none runs after it.
        SDL_LockAudioDevice(mDevice);
        mbRunning = false;
        SDL_UnlockAudioDevice(mDevice);
    }

private:
    void Close()
    {
        if (mDevice != 0)
            SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
        if (mbInitialised)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mbInitialised = false;
    }

    static void Callback(void* userData, Uint8* stream, int length)
    {
        DeviceOutput* output = static_cast<DeviceOutput*>(userData);
        const uint32_t frames = uint32_t(length) / (2u * output->mChannels);
        if (!output->mbRunning) {
            std::memset(stream, 0, size_t(length));
            return;
        }
        output->Pull(reinterpret_cast<int16_t*>(stream), frames);
    }

    SDL_AudioDeviceID mDevice = 0;
    bool mbInitialised = false;
};

} // namespace

AudioOutput::AudioOutput(Backend backend, uint32_t channels, double rate, AudioRenderCallback callback,
                         void* context)
    : meBackend(backend), mChannels(channels), mRate(rate), mpCallback(callback), mpContext(context)
{
}

AudioOutput::~AudioOutput() = default;

void AudioOutput::SetSettings(const Settings& settings)
{
    std::lock_guard<std::mutex> lock(SettingsMutex());
    SettingsStore() = settings;
}

AudioOutput::Settings AudioOutput::GetSettings()
{
    std::lock_guard<std::mutex> lock(SettingsMutex());
    return SettingsStore();
}

std::string AudioOutput::GetWavFailure()
{
    std::lock_guard<std::mutex> lock(WrittenWavsMutex());
    return WavFailure();
}

bool AudioOutput::GetHardwareSampleRate(double* rate)
{
    const double configured = GetSettings().mHardwareRate;
    if (!(configured > 0.0))
        return false;
    *rate = configured;
    return true;
}

int AudioOutput::ChooseDevice(const std::vector<std::string>& deviceNames, Destination destination)
{
    if (destination != Destination::Hdmi)
        return -1;
    for (size_t i = 0; i < deviceNames.size(); ++i) {
        std::string upper = deviceNames[i];
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        if (upper.find("HDMI") != std::string::npos)
            return int(i);
    }
    return -1;
}

AudioOutput* AudioOutput::Create(uint32_t channels, double rate, AudioRenderCallback callback, void* context,
                                 Destination destination)
{
    if (channels < 1 || channels > AudioRenderBufferList::K_MAX_BUFFERS ||
        !(rate >= 1.0 && rate <= 384000.0) || !callback)
        return nullptr;
    const Settings settings = GetSettings();
    Backend backend = settings.meBackend;
    AudioOutput* output = nullptr;
    if (backend == Backend::Manual)
        output = new ManualOutput(channels, rate, callback, context);
    if (!output &&
        (backend == Backend::Device || (backend == Backend::Automatic && settings.mbAllowDevice))) {
        DeviceOutput* device = new DeviceOutput(channels, rate, callback, context);
        if (device->Open(settings.mBufferFrames, destination))
            return device;
        delete device;
        static std::atomic<bool> sLogged{false};
        if (!sLogged.exchange(true))
            std::fprintf(stderr, "AudioOutput: no sound device (%s); output is paced without one\n",
                         SDL_GetError());
    }
    if (!output)
        output = new PacedOutput(channels, rate, callback, context, settings);
    output->meDestination = destination; // no devices: any destination is taken as asked
    return output;
}

void AudioOutput::KeepPaceWithClock()
{
    ClockPace& pace = GetClockPace();
    std::unique_lock<std::mutex> lock(pace.mMutex);
    if (pace.mOutputs.empty())
        return;
    const uint64_t now = TimeBase::GetTicks();
    pace.mChanged.notify_all();
    pace.mChanged.wait_for(lock, K_CLOCK_PATIENCE, [&pace, now] {
        return std::all_of(pace.mOutputs.begin(), pace.mOutputs.end(),
                           [now](const PacedOutput* output) { return output->CaughtUpWith(now); });
    });
}

uint32_t AudioOutput::Pull(int16_t* out, uint32_t frames)
{
    const uint32_t delivered = Render(out, frames);
    Count(delivered, frames - delivered);
    return delivered;
}

uint32_t AudioOutput::Render(int16_t* out, uint32_t frames)
{
    AudioRenderBufferList list;
    list.mNumBuffers = mChannels;
    mpCallback(mpContext, frames, &list);
    uint32_t delivered = frames;
    for (uint32_t c = 0; c < mChannels; ++c)
        delivered = std::min(
            delivered, c < list.mNumBuffers && list.maBuffers[c].mpData ? list.maBuffers[c].mBytes / 2u : 0u);
    for (uint32_t f = 0; f < delivered; ++f)
        for (uint32_t c = 0; c < mChannels; ++c)
            out[size_t(f) * mChannels + c] = list.maBuffers[c].mpData[f];
    std::memset(out + size_t(delivered) * mChannels, 0,
                sizeof(int16_t) * size_t(frames - delivered) * mChannels);
    return delivered;
}

} // namespace Platform
