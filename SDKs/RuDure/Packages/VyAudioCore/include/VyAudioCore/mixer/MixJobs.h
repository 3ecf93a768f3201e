#pragma once
// Every 256-frame mix runs as jobs on the system's mixer job scheduler:
//   pre-mix  (system lock held): the queued commands, CPU balancing, and the set-up of this
//            mix's mix jobs;
//   mix jobs (no system lock): the active voices stage by stage, in a tree of barriers so that
//            no job of a later stage starts before every job of an earlier stage ended (every
//            send has added into its sub-mix before the sub-mix's voice runs);
//   post-mix (system lock held): the mix handed to the output, the mix time advanced.
// Consecutive mixes are strictly serial: each pre-mix job waits for the previous post-mix job,
// and each scheduled batch waits for the previous batch.
//
// MixJobs belongs to the output device at the end of the mastering voice, which creates it,
// answers its questions through OutputDevice and forwards System::ScheduleJobs to it. It also
// owns the memory of every Mixer, allocated once, so that mixing allocates nothing.

#include <array>
#include <cstdint>

#include "VyAudioCore/mixer/CpuLoadBalancer.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/OutputDevice.h"
#include "job_manager/EntryPoint.h"
#include "job_manager/JobInstanceHandle.h"

namespace Vy::Jobs {
class JobScheduler;
}

namespace Vy::Audio::Core {

class System;

class MixJobs {
public:
    static constexpr uint32_t K_RING_SLOTS = 64;
    // At most this many mixes may be scheduled and not yet handed to the output.
    static constexpr uint32_t K_MAX_OUTSTANDING = 63;
    static constexpr uint32_t K_TICK_SLOT_BYTES = 16;

    MixJobs() = default;
    ~MixJobs() { Release(); }
    MixJobs(const MixJobs&) = delete;
    MixJobs& operator=(const MixJobs&) = delete;

    // Takes the system's mixing options, allocates the mixers' memory and prepares the entry
    // points and the balancer; false when memory is short. The system's scheduler must be set.
    bool Create(System* system, OutputDevice* device);
    // Turns every job still queued into a no-op and frees the memory. Jobs of this object must
    // not be running (the device is released from a pre-mix job's commands, or with none
    // scheduled).
    void Release();

    // Schedules up to maxMixes mixes (fewer when the device asks for fewer), after `wait` when
    // it is valid and after everything scheduled before. While the device is stopped it
    // schedules one pre-mix job that only runs the commands; in offline mode nothing.
    void ScheduleJobs(uint32_t maxMixes, Jobs::JobInstanceHandle* wait);
    // Schedules a job that runs the queued commands and mixes nothing, after every job scheduled
    // so far (not in offline mode, where the caller runs them).
    void ScheduleCommands();
    // Builds the mix jobs of one mix and starts them at once (for a device that drives the mix
    // itself); the last-job handle then names the mix's last job.
    void SetupMix();

    // The pre-mix and post-mix pairs of `count` mixes, chained mix after mix.
    void SetupNonMixJobs(uint32_t count, Jobs::JobInstanceHandle* first, Jobs::JobInstanceHandle* last);
    // Inside a running pre-mix job: builds this mix's jobs between it and its post-mix job.
    void SetupMixJobsUserSched();
    void BuildSingleJobTree(uint32_t numVoices, bool changed, Jobs::JobScheduler* scheduler,
                            Jobs::JobInstanceHandle* first, Jobs::JobInstanceHandle* last);
    void BuildMixJobTree(uint32_t numVoices, bool changed, Jobs::JobScheduler* scheduler,
                         Jobs::JobInstanceHandle* first, Jobs::JobInstanceHandle* last);
    // Parameter memory for a tree of `stages` stages; the old block is kept when the new one
    // cannot be allocated (then false).
    bool SetupJobsMemory(uint32_t stages);

    // A start of the device in system-jobs mode: jobs scheduled before become no-ops.
    void NewStartGeneration();

    bool IsLive(uintptr_t serial) const;
    MixerExecuteParams* GetParams(uint32_t job) const { return mpJobParams + job; }
    int32_t* GetTickSlot(uint32_t job) const;

    System* mpSystem = nullptr;
    OutputDevice* mpDevice = nullptr;
    CpuLoadBalancer mBalancer;

    // Options copied from the system at creation.
    bool mbMultiJob = false;
    uint32_t mVoicesPerJob = 1;
    uint32_t mNumMixers = 1;

    // Mixer memory: mNumMixers mixers, then each mixer's sample area.
    uint8_t* mpMixerMemory = nullptr;
    uint8_t* mpSampleMemory = nullptr;
    uint32_t mSampleAreaBytes = 0;

    // Job parameters and tick slots.
    uint8_t* mpJobMemory = nullptr;
    MixerExecuteParams* mpJobParams = nullptr;
    uint8_t* mpTickSlots = nullptr;
    uint32_t mJobRecords = 0; // records the block holds
    uint32_t mStageCapacity = 0; // stages the block serves (1 for the single-job tree)
    uint32_t mNumJobs = 0;
    bool mbLayoutStale = true; // the job layout must be computed again

    // Scheduling state.
    std::array<Jobs::JobInstanceHandle, K_RING_SLOTS> mPreMixJobs;
    std::array<Jobs::JobInstanceHandle, K_RING_SLOTS> mPostMixJobs;
    Jobs::JobInstanceHandle mLastJob;
    uint32_t mNextPreSlot = 0;
    uint32_t mNextPostSlot = 0;
    uint32_t mMixesOutstanding = 0;
    uint32_t mCompletedMixes = 0;
    uint32_t mStartGeneration = 0;
    ProcessingMode mOldProcessingMode = PROCESSINGMODE_STOPPED;
    // Names this object to its jobs; 0 once released.
    uintptr_t mSerial = 0;

    Jobs::EntryPoint mMixJobEntryPoint;
    Jobs::EntryPoint mPreMixJobEntryPoint;
    Jobs::EntryPoint mPostMixJobEntryPoint;
    Jobs::EntryPoint mNullJobEntryPoint;

private:
    void RefreshEntryPoints();
    // A pre-mix job that only runs the commands, not started.
    Jobs::JobInstanceHandle AddCommandsJob();
    // Starts the jobs from first to last after `wait` (when valid) and everything scheduled before.
    void Start(Jobs::JobInstanceHandle first, Jobs::JobInstanceHandle last, Jobs::JobInstanceHandle* wait);
    void FillJob(uint32_t job, uint32_t firstVoice, uint32_t numVoices, uint32_t stage);
    void FillPerMixFields();
};

// The job functions. Pre-mix: (MixJobs*, mix flag, serial, generation); mix: (System*,
// MixerExecuteParams*, 64, unused); post-mix: (MixJobs*, serial, unused, generation).
void VyAudioCorePreMixJob(uintptr_t mixJobs, uintptr_t mixFlag, uintptr_t serial, uintptr_t generation);
void VyAudioCorePostMixJob(uintptr_t mixJobs, uintptr_t serial, uintptr_t unused, uintptr_t generation);

} // namespace Vy::Audio::Core

void VyAudioCoreMixJob(uintptr_t system, uintptr_t params, uintptr_t maxChannels, uintptr_t unused);
