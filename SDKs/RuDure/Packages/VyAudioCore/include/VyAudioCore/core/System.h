#pragma once
// The root object of the audio engine, one per process (System::spInstance).
//
// The engine runs on two sides that meet here. The caller side (the game thread, always holding
// the system lock) creates voices, sends events and sets attributes; none of these touch the mix:
// they append records to the command buffer. The mixer side (the pre-mix job of each mix, or the
// output thread) calls ExecuteCommands once per mix frame: stage-0 timers, the expelling check,
// the pause updates, every queued command in queue order, then stage-1 timers. So every change
// the caller made before a frame applies, in order, before that frame is mixed.
//
// The command buffer has a fixed capacity. A record that does not fit is refused (QueueCommand
// answers null and mCommandBufferRefusals counts it) rather than written past the buffer; each
// caller-side operation says what a refusal means for it.

#include <cstdint>

#include "VyAudioCore/core/Command.h"
#include "VyAudioCore/core/Timer.h"
#include "VyThread/Futex.h"
#include "job_manager/EntryPoint.h"

namespace Vy::Allocator {
class ICoreAllocator;
}
namespace Vy::Jobs {
class JobScheduler;
class JobInstanceHandle;
} // namespace Vy::Jobs

namespace Vy::Audio::Core {

class PlugIn;
class PlugInRegistry;
class DecoderRegistry;
class Voice;
class OutputDevice;
struct VoiceListNode;

// A thread of a released object that may still be running (it touches nothing of its object
// once told to end). The system joins and frees it in Release, outside every lock.
struct RetiredThread {
    RetiredThread* mpNextRetired = nullptr;
    void (*mpJoinAndFree)(RetiredThread* thread) = nullptr;
};

// Called for each object-id registry entry when the system is released.
using ObjectReleaseFunction = void (*)(class System* system, void* data, uint32_t id);

class System {
public:
    static constexpr int K_OBJECT_ID_SLOTS = 16;

    // Creates the system over the allocator with a command buffer of the given size in bytes,
    // stores it in spInstance and returns it; null when an allocation fails.
    static System* CreateInstance(Allocator::ICoreAllocator* allocator, int32_t commandBufferSize);
    static System* spInstance;

    // Drains and destroys the system: every voice is released, commands and deferred releases
    // are executed until none remain, then everything the system owns is freed. Called without
    // the lock, after the caller released its own voices and stream pools.
    void Release();

    // The recursive system lock; every other call expects the caller to hold it unless it says
    // otherwise.
    void Lock() { mpLock->Lock(); }
    void Unlock() { mpLock->Unlock(); }

    // Reserves a record of `bytes` bytes (rounded up to a multiple of 8) at the end of the
    // command buffer and returns it, or null when it does not fit; the caller writes it at once.
    void* QueueCommand(uint32_t bytes);
    template <class Record>
    Record* QueueCommand()
    {
        void* memory = QueueCommand(static_cast<uint32_t>(sizeof(Record)));
        return memory ? new (memory) Record() : nullptr;
    }

    // Queues a string record for the handler with the object and a copy of the text; null
    // when it does not fit.
    StringCommand* QueueStringCommand(CommandHandler handler, void* object, const char* text);

    // The mixer side's per-frame step; takes the lock itself in each phase.
    void ExecuteCommands();

    // 256-frame mixes the caller should schedule now (the output device must exist), and the
    // scheduling of up to that many mixes, waiting for `handle` when it is valid.
    uint32_t GetFramesToMix();
    void ScheduleJobs(uint32_t maxMixes, Jobs::JobInstanceHandle* handle);
    // Returns once every job scheduled so far has run; called without the system's lock.
    void WaitForScheduledJobs();
    // Schedules a job that runs the queued commands without mixing; the caller holds the lock.
    void ScheduleCommands();

    void SetMixerJobScheduler(Jobs::JobScheduler* scheduler) { mpMixerJobScheduler = scheduler; }
    void SetSystemJobScheduler(Jobs::JobScheduler* scheduler) { mpSystemJobScheduler = scheduler; }
    void SetMixerJobEntryPointTemplate(const Jobs::EntryPoint* entryPoint);
    void SetSystemJobEntryPointTemplate(const Jobs::EntryPoint* entryPoint);

    void SetMasteringSubMix(PlugIn* subMix) { mpMasteringSubMix = subMix; }
    PlugIn* GetMasteringSubMix() const { return mpMasteringSubMix; }

    // Takes the lock, creates the plug-in registry (null in mpPlugInRegistry when the
    // allocation failed) and releases the lock. Call only while there is none.
    void CreatePlugInRegistry();
    // Creates the plug-in registry when there is none, registers the standard run-time plug-in
    // types and the XAS decoder descriptor (once).
    void RegisterStandardRunTime();
    // The decoder registry, created on first use; null when it cannot be allocated (the next
    // call tries again).
    DecoderRegistry* GetDecoderRegistry();

    // The object-id registry: 16 slots, filled from the first, never emptied before Release.
    // AddObject answers false when all slots are taken; FindObject null when the id is absent.
    bool AddObject(uint32_t id, void* data, ObjectReleaseFunction release);
    void* FindObject(uint32_t id) const;

    // The pause state machine's per-frame updates (see Voice).
    void UpdatePausingVoices();
    void UpdateUnpausingVoices();

    static uint32_t ReleaseHandler(const Command* command);

    // Hands a thread over to be joined in Release (see RetiredThread).
    void RetireThread(RetiredThread* thread);
    RetiredThread* mpRetiredThreads = nullptr;

    // Seconds of audio mixed so far; advanced by the output device after each mix frame.
    double mMixTime = 0.0;

    // The five voice lists (see Voice).
    Voice* mpExpelledVoices = nullptr;
    Voice* mpExpellingVoices = nullptr;
    Voice* mpPausedVoices = nullptr;
    Voice* mpPausingVoices = nullptr;
    Voice* mpUnpausingVoices = nullptr;

    Allocator::ICoreAllocator* mpAllocator = nullptr;
    uint8_t* mpCommandBuffer = nullptr;
    PlugIn* mpMasteringSubMix = nullptr;
    PlugInRegistry* mpPlugInRegistry = nullptr;
    DecoderRegistry* mpDecoderRegistry = nullptr;
    // The output device that drives the mix; it stores itself here and clears the field when
    // it is released.
    OutputDevice* mpDac = nullptr;
    Jobs::JobScheduler* mpMixerJobScheduler = nullptr;
    Jobs::JobScheduler* mpSystemJobScheduler = nullptr;
    Jobs::EntryPoint* mpMixerJobEntryPointTemplate = nullptr;
    Jobs::EntryPoint* mpSystemJobEntryPointTemplate = nullptr;
    bool mbMixerJobEntryPointTemplateSet = false;
    bool mbSystemJobEntryPointTemplateSet = false;

    // Settings, read by the output device when it is created (see the defaults).
    float mTargetLatency = 0.098f; // seconds of output kept buffered ahead of the hardware
    float mMinimumLatency = 0.048f; // the watchdog's lower bound, seconds
    int32_t mNumMixers = 1; // mixer contexts (mix scratch areas)
    int32_t mMixJobAffinity = 63;

    Thread::Futex* mpExecCommandsLock = nullptr; // taken before the system lock, never after
    Thread::Futex* mpLock = nullptr;
    Thread::ThreadId* mpOutputThreadId = nullptr;

    VoiceListNode* mpVoiceListNodes = nullptr; // the active voices, sorted by stage
    TimerManager mTimerManager;
    uint32_t* mpObjectIdRegistry = nullptr; // ids, then data pointers, then release functions

    int32_t mCommandBufferSize = 0;
    int32_t mCommandBufferUsed = 0;
    uint32_t mCommandBufferPeak = 0; // largest fill seen at an execution; only grows
    uint32_t mCommandBufferRefusals = 0; // records refused because they did not fit
    float mMixFrameSeconds = 0.0f; // set by the output device
    float mSampleRate = 0.0f; // the mix rate in hertz, set by the output device
    float mCpuFrequency = 1.0f; // ticks per second of the timing clock
    float mMaxCpuPercent = 100.0f; // below 100 the CPU load balancer expels voices
    uint32_t mFrameTicks = 0;
    uint32_t mCommandTicks = 0;
    uint32_t mTimerTicks = 0;
    uint32_t mVoiceUpdateTicks = 0;
    int32_t mMaxChannels = 64;
    uint32_t mMixCount = 1; // command executions so far, from 1
    int32_t mPendingReleaseCount = 0; // deferred releases still under way
    int32_t mOutputThreadPriority = 16;
    int32_t mOutputThreadStackSize = 32768;
    uint32_t mPeakActiveVoices = 0;
    int32_t mInitialActiveVoiceCapacity = 32;
    uint16_t mNumActiveVoices = 0;
    uint16_t mbActiveVoicesChanged = 0;
    uint16_t mActiveVoiceCapacity = 0;
    uint32_t mCpuTimingDisableMask = 0xFFFFFFFFu; // a set bit switches a timing class off
    bool mbMixJobTree = false;
    bool mbUserScheduledMixing = false;
    bool mbStartOutputThread = true;
    int32_t mMinVoicesPerMixJob = 1;
    uint8_t mOutputThreadProcessor = 0;

private:
    explicit System(Allocator::ICoreAllocator* allocator);
    ~System() = default;
    void FreeOwnedBlocks();

    uint32_t* ObjectIds() const { return mpObjectIdRegistry; }
    void** ObjectData() const;
    ObjectReleaseFunction* ObjectReleaseFunctions() const;

    Thread::Futex mExecCommandsLockStorage;
    Thread::Futex mLockStorage;
    Jobs::EntryPoint mMixerJobEntryPointStorage;
    Jobs::EntryPoint mSystemJobEntryPointStorage;
    Thread::ThreadId mOutputThreadIdStorage = Thread::kThreadIdInvalid;
};

} // namespace Vy::Audio::Core
