#pragma once
// An engine for tests and benchmarks: a system over a counting allocator, every plug-in type
// registered, and a stand-in output device that mixes as many blocks as it is asked for through
// the real mix jobs, on a job scheduler that runs each job on the thread that makes it ready (so
// a Mix call returns with the mixes done). Test plug-in types live here too: a probe that
// records what reaches it, a scripted source, and a plug-in with a decay tail.

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "QxMalloc/ICoreAllocator.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistry.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/MixJobs.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "players/SinePlayer.h"
#include "job_manager/JobScheduler.h"

namespace AudioTest {

using namespace Vy::Audio::Core;

inline constexpr float K_MIX_RATE = 22050.0f;

// The counting allocator that refuses every allocation from a chosen one on (counted from 1
// after Arm; Arm(0) refuses none).
class FailingAllocator : public TestSupport::CountingAllocator {
public:
    using TestSupport::CountingAllocator::Alloc;
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned alignment, unsigned offset) override
    {
        if (miFailAt > 0 && ++miSeen >= miFailAt)
            return nullptr;
        return TestSupport::CountingAllocator::Alloc(size, name, flags, alignment, offset);
    }
    void Arm(int failAt)
    {
        miFailAt = failAt;
        miSeen = 0;
    }
    int miFailAt = 0;
    int miSeen = 0;
};

// The stand-in output device: always realtime unless told otherwise, asking for as many mixes as
// the test sets.
class TestOutput final : public OutputDevice {
public:
    uint32_t GetFramesToMix() override
    {
        return mMixesWanted > mJobs.mMixesOutstanding ? mMixesWanted - mJobs.mMixesOutstanding : 0;
    }
    void ScheduleJobs(uint32_t maxMixes, Vy::Jobs::JobInstanceHandle* handle) override
    {
        mJobs.ScheduleJobs(maxMixes, handle);
    }
    bool IsActive() const override { return mbActive; }
    ProcessingMode GetProcessingMode() const override { return mMode; }
    int ServiceProcessingModeChange(ProcessingMode oldMode) override
    {
        return oldMode == PROCESSINGMODE_REALTIME && mMode == PROCESSINGMODE_REALTIME ? 0 : 1;
    }
    void CopyMixToOutput() override { miCopies.fetch_add(1); }

    MixJobs mJobs;
    uint32_t mMixesWanted = 0;
    ProcessingMode mMode = PROCESSINGMODE_REALTIME;
    bool mbActive = true;
    std::atomic<int> miCopies{0};
};

// Where a probe writes: per channel, every frame that reached it, and the sequence number of
// each Process call.
struct ProbeSink {
    explicit ProbeSink(size_t blocks = 64, unsigned channels = 2)
        : maChannels(channels, std::vector<float>(blocks * K_MIX_FRAMES)), maSequence(blocks)
    {
    }
    std::vector<std::vector<float>> maChannels;
    std::vector<uint64_t> maSequence;
    std::atomic<int> miBlocks{0};
    std::atomic<int> miSilencedBlocks{0};
};

inline std::atomic<uint64_t> gSequence{0};

// "TPr0": copies the current buffer into its sink (constructor parameter 0) and passes it on.
struct Probe : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(Probe); }
    static bool CreateInstance(PlugIn* instance, const Param* params)
    {
        Probe* probe = Initialize<Probe>(instance);
        probe->mpSink = static_cast<ProbeSink*>(params[0].mpPointer);
        return true;
    }
    static int Process(PlugIn* plugIn, Mixer* mixer, bool)
    {
        Probe* probe = static_cast<Probe*>(plugIn);
        ProbeSink* sink = probe->mpSink;
        const int block = sink->miBlocks.load();
        if (size_t(block) >= sink->maSequence.size())
            return 1;
        sink->maSequence[size_t(block)] = gSequence.fetch_add(1);
        for (size_t c = 0; c < sink->maChannels.size() && c < probe->mNumInputChannels; ++c)
            std::memcpy(&sink->maChannels[c][size_t(block) * K_MIX_FRAMES],
                        mixer->mpCurrentBuffer->Channel(unsigned(c)), sizeof(float) * K_MIX_FRAMES);
        if (probe->mpVoice->mSilenced)
            ++sink->miSilencedBlocks;
        sink->miBlocks = block + 1;
        return 1;
    }
    ProbeSink* mpSink = nullptr;
};

// What a scripted source does: it gives at most miMaxPerPass frames per pass, miTotal frames in
// all (-1: without end), each frame's value its running index; with mbEmpty it answers "go on"
// with no frames at all.
struct SourceScript {
    int miMaxPerPass = K_MIX_FRAMES;
    long miTotal = -1;
    bool mbEmpty = false;
    long miProduced = 0;
    std::vector<int> maRequests; // every PreProcess request
};

// "TSr0": the scripted source (constructor parameter 0: its SourceScript).
struct ScriptedSource : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(ScriptedSource); }
    static bool CreateInstance(PlugIn* instance, const Param* params)
    {
        ScriptedSource* source = Initialize<ScriptedSource>(instance);
        source->mpScript = static_cast<SourceScript*>(params[0].mpPointer);
        return true;
    }
    static int PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
    {
        ScriptedSource* source = static_cast<ScriptedSource*>(plugIn);
        if (source->mpScript->maRequests.size() < source->mpScript->maRequests.capacity())
            source->mpScript->maRequests.push_back(frames);
        source->miWanted = frames;
        return 0;
    }
    static int Process(PlugIn* plugIn, Mixer* mixer, bool)
    {
        ScriptedSource* source = static_cast<ScriptedSource*>(plugIn);
        SourceScript* script = source->mpScript;
        mixer->mChannels = source->mNumOutputChannels;
        mixer->mContentSampleRate = K_MIX_RATE;
        if (script->mbEmpty) {
            mixer->mFrames = 0;
            return 1;
        }
        long frames = std::min(source->miWanted, script->miMaxPerPass);
        if (script->miTotal >= 0)
            frames = std::min(frames, script->miTotal - script->miProduced);
        if (frames <= 0) {
            mixer->mFrames = 0;
            return 0;
        }
        for (unsigned c = 0; c < source->mNumOutputChannels; ++c)
            for (long i = 0; i < frames; ++i)
                mixer->mpSpareBuffer->Channel(c)[i] = float(script->miProduced + i + 1);
        script->miProduced += frames;
        mixer->mFrames = int(frames);
        mixer->SwapBuffers();
        return 1;
    }
    SourceScript* mpScript = nullptr;
    int miWanted = 0;
};

// "TDc0": passes the signal on and needs constructor parameter 0 (float) frames to ring out.
struct DecayTail : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(DecayTail); }
    static bool CreateInstance(PlugIn* instance, const Param* params)
    {
        DecayTail* tail = Initialize<DecayTail>(instance);
        tail->SetDecayContribution(params[0].mFloat);
        return true;
    }
    static int Process(PlugIn*, Mixer*, bool) { return 1; }
};

// Descriptor of a test type with one pointer (or float) constructor parameter.
struct TestType {
    TestType(const char* name, const char* id, uint8_t type, GetSizeFunction getSize,
             CreateInstanceFunction create, PreProcessFunction preProcess, ProcessFunction process,
             ParamType paramType)
        : mModule{nullptr, preProcess, process, nullptr}, mParam{ParamFlags(paramType), Param::Double(0.0),
                                                                 0.0, 0.0, nullptr},
          mDesc{name,       getSize, create, &mModule, nullptr, &mParam, nullptr, nullptr, nullptr, nullptr,
                FourCC(id), type,    1,      0,        0,       0,       {0, 0},  0,       0}
    {
    }
    PlugInModule mModule;
    ParameterDescRunTime mParam;
    PlugInDescRunTime mDesc;
};

inline TestType gProbeType{
    "Probe", "TPr0",          PLUGINTYPE_STANDARD, &Probe::GetSize, &Probe::CreateInstance,
    nullptr, &Probe::Process, PARAMTYPE_POINTER};
inline TestType gSourceType{"ScriptedSource",
                            "TSr0",
                            PLUGINTYPE_INPUT_SOURCE,
                            &ScriptedSource::GetSize,
                            &ScriptedSource::CreateInstance,
                            &ScriptedSource::PreProcess,
                            &ScriptedSource::Process,
                            PARAMTYPE_POINTER};
inline TestType gDecayType{"DecayTail",
                           "TDc0",
                           PLUGINTYPE_STANDARD,
                           &DecayTail::GetSize,
                           &DecayTail::CreateInstance,
                           nullptr,
                           &DecayTail::Process,
                           PARAMTYPE_FLOAT};

struct EngineOptions {
    bool mbImmediate = true; // jobs run on the thread that makes them ready
    bool mbMixJobTree = false;
    int32_t miMixers = 1;
    int32_t miVoicesPerJob = 1;
    int32_t miCommandBufferSize = 131072;
    bool mbStandInOutput = true; // false: no output device until a test creates the Dac
    bool mbOutputThread = false; // the Dac's thread (watchdog) when a Dac is created
};

// A whole engine. Start it, build voices, Mix; Stop releases everything.
class Engine {
public:
    using Options = EngineOptions;

    Engine() { maProbeParams.reserve(1024); }
    ~Engine() { Stop(); }

    bool Start(const Options& options = Options(), Vy::Allocator::ICoreAllocator* allocator = nullptr)
    {
        Vy::Jobs::JobScheduler::Parameters parameters;
        parameters.mpAllocator = &mSchedulerMemory;
        parameters.SetCallingThreadMayRunJobsImmediate(options.mbImmediate);
        if (!mScheduler.Initialize(parameters))
            return false;
        mpSystem = System::CreateInstance(allocator ? allocator : &mMemory, options.miCommandBufferSize);
        if (!mpSystem)
            return false;
        mpSystem->Lock();
        mpSystem->mbUserScheduledMixing = true;
        mpSystem->mbStartOutputThread = options.mbOutputThread;
        mpSystem->mbMixJobTree = options.mbMixJobTree;
        mpSystem->mNumMixers = options.miMixers;
        mpSystem->mMinVoicesPerMixJob = options.miVoicesPerJob;
        mpSystem->SetMixerJobScheduler(&mScheduler);
        mpSystem->SetSystemJobScheduler(&mScheduler);
        mpSystem->CreatePlugInRegistry();
        mpSystem->mpPlugInRegistry->RegisterAllPlugIns();
        for (TestType* type : {&gProbeType, &gSourceType, &gDecayType})
            mpSystem->mpPlugInRegistry->RegisterPlugInRunTime(&type->mDesc);
        mpSystem->mSampleRate = K_MIX_RATE;
        mpSystem->mMixFrameSeconds = float(K_MIX_FRAMES) / K_MIX_RATE;
        mpSystem->mTimerManager.mSecondsPerFrame = mpSystem->mMixFrameSeconds;
        bool created = true;
        if (options.mbStandInOutput) {
            created = mOutput.mJobs.Create(mpSystem, &mOutput);
            mpSystem->mpDac = &mOutput;
        }
        mpSystem->Unlock();
        return created;
    }

    // Schedules `mixes` mixes the way the game thread does, under the lock.
    void Mix(uint32_t mixes = 1)
    {
        mpSystem->Lock();
        mOutput.mMixesWanted = mixes;
        mpSystem->ScheduleJobs(mpSystem->GetFramesToMix(), nullptr);
        mOutput.mMixesWanted = 0;
        mpSystem->Unlock();
    }

    const PlugInDescRunTime* Type(const char* id) const
    {
        return mpSystem->mpPlugInRegistry->GetPlugInHandle(FourCC(id));
    }

    // A voice under the lock; configs as {type id, channels, params}.
    Voice* CreateVoice(unsigned stage, std::initializer_list<PlugInConfig1> configs)
    {
        mpSystem->Lock();
        Voice* voice = Voice::CreateInstance(mpSystem, stage, unsigned(configs.size()), configs.begin());
        mpSystem->Unlock();
        return voice;
    }

    // A playing sine voice [SinePlayer -> probe] of `channels` channels.
    Voice* CreateSineVoice(unsigned stage, ProbeSink* sink, float frequency, unsigned channels = 2,
                           double startTime = 0.0)
    {
        maProbeParams.push_back(Param::Pointer(sink));
        Voice* voice = CreateVoice(stage, {{nullptr, Type("Sin0"), uint8_t(channels)},
                                           {&maProbeParams.back(), Type("TPr0"), uint8_t(channels)}});
        if (!voice)
            return nullptr;
        mpSystem->Lock();
        voice->GetPlugIn(0)->SetAttributeFloat(SinePlayer::ATTRIBUTE_SETFREQUENCY, frequency);
        Param play[1];
        InitEventParams(mpSystem, Type("Sin0"), SinePlayer::EVENT_PLAY, play);
        play[0].mDouble = startTime;
        voice->GetPlugIn(0)->Event1(SinePlayer::EVENT_PLAY, play);
        mpSystem->Unlock();
        return voice;
    }

    void Stop()
    {
        if (!mpSystem)
            return;
        mpSystem->Lock();
        if (mpSystem->mpDac == &mOutput) {
            mOutput.mJobs.Release();
            mpSystem->mpDac = nullptr;
        }
        mpSystem->Unlock();
        mpSystem->Release();
        mpSystem = nullptr;
        mScheduler.Destroy();
    }

    FailingAllocator mMemory;
    TestSupport::CountingAllocator mSchedulerMemory;
    Vy::Jobs::JobScheduler mScheduler;
    System* mpSystem = nullptr;
    TestOutput mOutput;
    // Constructor parameters of the probes, kept as long as their voices.
    std::vector<Param> maProbeParams;
};

} // namespace AudioTest
