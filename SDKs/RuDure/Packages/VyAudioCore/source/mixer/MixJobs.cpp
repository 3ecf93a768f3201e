/*
 * Runs each mix as a chain of scheduler jobs: a pre-mix job, the mix jobs themselves and a
 * post-mix job. ScheduleJobs queues the pre and post pairs ahead of time in two rings; the pre-mix
 * job executes commands, balances the load and inserts the tree of mix jobs between itself and its
 * post-mix job, which sends the result to the output. mLastJob links each scheduled chain to the
 * one before. Queued jobs carry a serial and a start generation, so those left from a released
 * object or an earlier start skip their work.
 */
#include "VyAudioCore/mixer/MixJobs.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyStdC/Stopwatch.h"
#include "job_manager/JobScheduler.h"

namespace Vy::Audio::Core {
namespace {

using Jobs::Event;
using Jobs::JobInstanceHandle;

constexpr uint32_t K_SAMPLE_BLOCK_BYTES = sizeof(float) * K_MIX_FRAMES * K_MAX_CHANNELS;

// The alignment must be a power of two: 100 bytes at 32 become 131 & ~31 = 128.
constexpr size_t MixJobsAlignUp(size_t bytes, size_t alignment)
{
    return (bytes + alignment - 1) & ~(alignment - 1);
}

// The live MixJobs object's serial. Jobs compare it before they touch their object, so a job
// left queued when its device was released does nothing, even after the memory was reused.
std::atomic<uintptr_t> sLiveSerial{0};
// Starts at 1 because serial 0 means "no live object" and is refused by IsLive.
std::atomic<uintptr_t> sNextSerial{1};

// `after` waits for `before` to finish.
void Chain(const JobInstanceHandle& before, JobInstanceHandle& after)
{
    JobInstanceHandle(before).AddEvent(after.AddBarrier(), Event::kWhenFinished);
}

} // namespace

int32_t* MixJobs::GetTickSlot(uint32_t job) const
{
    return reinterpret_cast<int32_t*>(mpTickSlots + size_t(job) * K_TICK_SLOT_BYTES);
}

bool MixJobs::IsLive(uintptr_t serial) const
{
    // The serial is compared with a static before mpDevice is read, so a job whose object is gone
    // touches none of its members.
    return serial != 0 && sLiveSerial.load(std::memory_order_acquire) == serial && mpDevice->IsActive();
}

// Starts with Release, so it can be called on an object already in use. The serial is published
// last; after a failure it stays 0, and ScheduleJobs and ScheduleCommands then do nothing.
bool MixJobs::Create(System* system, OutputDevice* device)
{
    Release();
    if (!system->mpMixerJobScheduler)
        return false;
    mpSystem = system;
    mpDevice = device;
    mbMultiJob = system->mbMixJobTree;
    mVoicesPerJob = uint32_t(std::max<int32_t>(system->mMinVoicesPerMixJob, 1));
    // At least one mixer is needed because the job layout divides by this count.
    mNumMixers = uint32_t(std::clamp<int32_t>(system->mNumMixers, 1, 64));

    mBalancer.Reset(system);
    system->mCpuFrequency = float(StdC::Stopwatch::GetCPUFrequency());

    mSampleAreaBytes =
        uint32_t(MixJobsAlignUp(3 * size_t(K_SAMPLE_BLOCK_BYTES) + 3 * sizeof(SampleBuffer), 32));
    const size_t mixerBytes = size_t(Mixer::K_SIZE) * mNumMixers;
    // One block holds all the mixers, followed by one sample area for each, so Release frees only
    // mpMixerMemory.
    void* memory = system->mpAllocator->Alloc(mixerBytes + size_t(mSampleAreaBytes) * mNumMixers,
                                              "Vy::Audio::Core::mixer::Mixer and SampleBuffer Memory", 0,
                                              Mixer::K_SCRATCH_ALIGNMENT);
    if (!memory)
        return false;
    std::memset(memory, 0, mixerBytes + size_t(mSampleAreaBytes) * mNumMixers);
    mpMixerMemory = static_cast<uint8_t*>(memory);
    mpSampleMemory = mpMixerMemory + mixerBytes;

    mNullJobEntryPoint = Jobs::EntryPoint();
    RefreshEntryPoints();
    // An empty job gives the first Start something to wait for.
    mLastJob = system->mpMixerJobScheduler->Add(mNullJobEntryPoint);
    mNextPreSlot = mNextPostSlot = 0;
    mMixesOutstanding = mCompletedMixes = 0;
    mStartGeneration = 0;
    mOldProcessingMode = device->GetProcessingMode();
    mbLayoutStale = true;
    mSerial = sNextSerial.fetch_add(1, std::memory_order_relaxed);
    sLiveSerial.store(mSerial, std::memory_order_release);
    return true;
}

void MixJobs::Release()
{
    if (mSerial != 0) {
        uintptr_t expected = mSerial;
        // Clears the live serial only if it is still this object's, so a late Release leaves a
        // newer object's jobs running. This comes before the memory is freed.
        sLiveSerial.compare_exchange_strong(expected, 0, std::memory_order_acq_rel);
        mSerial = 0;
    }
    if (mpSystem && mpJobMemory)
        mpSystem->mpAllocator->Free(mpJobMemory, 0);
    if (mpSystem && mpMixerMemory)
        mpSystem->mpAllocator->Free(mpMixerMemory, 0);
    mpJobMemory = nullptr;
    mpJobParams = nullptr;
    mpTickSlots = nullptr;
    mJobRecords = mStageCapacity = mNumJobs = 0;
    mpMixerMemory = mpSampleMemory = nullptr;
    mLastJob = JobInstanceHandle();
    mPreMixJobs.fill(JobInstanceHandle());
    mPostMixJobs.fill(JobInstanceHandle());
}

void MixJobs::NewStartGeneration()
{
    // Jobs already queued hold the old number: their pre-mix work and output copy are skipped, but
    // a post-mix job still advances its ring slot.
    ++mStartGeneration;
    mCompletedMixes = 0;
}

void MixJobs::RefreshEntryPoints()
{
    System* system = mpSystem;
    // The template is copied first and the name and code are set afterwards, since the copy
    // replaces the whole entry point. Refreshing before jobs are added lets a changed template
    // take effect.
    mMixJobEntryPoint =
        system->mbMixerJobEntryPointTemplateSet ? *system->mpMixerJobEntryPointTemplate : Jobs::EntryPoint();
    if (!system->mbMixerJobEntryPointTemplateSet)
        mMixJobEntryPoint.muAffinity = uint32_t(system->mMixJobAffinity);
    mMixJobEntryPoint.SetName("AudCorMixJob");
    mMixJobEntryPoint.SetCode(Jobs::kJobEnvironmentLocal, reinterpret_cast<const void*>(&VyAudioCoreMixJob),
                              0);

    for (Jobs::EntryPoint* entry : {&mPreMixJobEntryPoint, &mPostMixJobEntryPoint}) {
        if (system->mbSystemJobEntryPointTemplateSet) {
            *entry = *system->mpSystemJobEntryPointTemplate;
        } else {
            *entry = Jobs::EntryPoint();
            entry->miPriority = 0;
            entry->muAffinity = 63;
        }
    }
    mPreMixJobEntryPoint.SetName("AudCorPreMixJob");
    mPreMixJobEntryPoint.SetCode(Jobs::kJobEnvironmentLocal,
                                 reinterpret_cast<const void*>(&VyAudioCorePreMixJob), 0);
    mPostMixJobEntryPoint.SetName("AudCorPostMixJob");
    mPostMixJobEntryPoint.SetCode(Jobs::kJobEnvironmentLocal,
                                  reinterpret_cast<const void*>(&VyAudioCorePostMixJob), 0);
}

// Queues up to maxMixes mixes behind `wait` and all earlier work. The count is also held to the
// free places in the rings; the inner minimum there keeps the unsigned subtraction from going
// below zero. A stopped device gets a commands-only job, and modes other than these two queue
// nothing.
void MixJobs::ScheduleJobs(uint32_t maxMixes, JobInstanceHandle* wait)
{
    if (!IsLive(mSerial))
        return;
    uint32_t count = std::min(mpDevice->GetFramesToMix(), maxMixes);
    // The rings hold the jobs of every mix not yet handed to the output.
    count = std::min(count, K_MAX_OUTSTANDING - std::min(mMixesOutstanding, K_MAX_OUTSTANDING));
    Jobs::JobScheduler* scheduler = mpSystem->mpMixerJobScheduler;
    JobInstanceHandle first;
    JobInstanceHandle last;
    switch (mpDevice->GetProcessingMode()) {
    case PROCESSINGMODE_REALTIME:
        // With nothing to mix, an empty job still carries the dependency on `wait` into the chain.
        if (count == 0)
            first = last = scheduler->AddNotReady(mNullJobEntryPoint);
        else
            SetupNonMixJobs(count, &first, &last);
        break;
    case PROCESSINGMODE_STOPPED:
        first = last = AddCommandsJob();
        break;
    default:
        return;
    }
    Start(first, last, wait);
}

void MixJobs::ScheduleCommands()
{
    if (!IsLive(mSerial) || mpDevice->GetProcessingMode() == PROCESSINGMODE_OFFLINE)
        return;
    const JobInstanceHandle job = AddCommandsJob();
    Start(job, job, nullptr);
}

JobInstanceHandle MixJobs::AddCommandsJob()
{
    RefreshEntryPoints();
    // The 0 after the object is the mix flag: the job executes commands but builds no mix tree.
    // The post-mix job takes its arguments in another order, with the serial second.
    return mpSystem->mpMixerJobScheduler->AddNotReady(mPreMixJobEntryPoint, reinterpret_cast<uintptr_t>(this),
                                                      0, mSerial, mStartGeneration);
}

void MixJobs::Start(JobInstanceHandle first, JobInstanceHandle last, JobInstanceHandle* wait)
{
    // This barrier holds the first job back until both dependencies are attached; without it the
    // job could run before the earlier chain had finished. Run at the end lifts it.
    const Event start = first.AddBarrier();
    if (wait && wait->Valid())
        Chain(*wait, first);
    Chain(mLastJob, first);
    mLastJob = last;
    start.Run();
}

// Makes count pairs linked as pre, post, next pre, next post, so mixes never overlap. The count
// must be at least 1, or `first` is left unset. The handles stay in the rings because the pre-mix
// job needs them later to attach the mix tree.
void MixJobs::SetupNonMixJobs(uint32_t count, JobInstanceHandle* first, JobInstanceHandle* last)
{
    RefreshEntryPoints();
    Jobs::JobScheduler* scheduler = mpSystem->mpMixerJobScheduler;
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    uint32_t slot = mNextPreSlot;
    for (uint32_t mix = 0; mix < count; ++mix) {
        slot = mNextPreSlot;
        JobInstanceHandle pre =
            scheduler->AddNotReady(mPreMixJobEntryPoint, self, 1, mSerial, mStartGeneration);
        JobInstanceHandle post =
            scheduler->AddNotReady(mPostMixJobEntryPoint, self, mSerial, 0, mStartGeneration);
        mPreMixJobs[slot] = pre;
        mPostMixJobs[slot] = post;
        Chain(pre, post);
        // The first pair is tied to earlier work by Start. For the others, adding K_RING_SLOTS - 1
        // before the modulo steps one slot back, so slot 0 finds the last slot.
        if (mix == 0)
            *first = pre;
        else
            Chain(mPostMixJobs[(slot + K_RING_SLOTS - 1) % K_RING_SLOTS], mPreMixJobs[slot]);
        mNextPreSlot = (slot + 1) % K_RING_SLOTS;
        ++mMixesOutstanding;
    }
    *last = mPostMixJobs[slot];
}

bool MixJobs::SetupJobsMemory(uint32_t stages)
{
    // Four spare stages let the voice layout grow a little without a new allocation: 2 mixers and
    // 3 stages give 14 records and a capacity of 7 stages. A stage run never needs more than one
    // record per mixer.
    const uint32_t records = mbMultiJob ? mNumMixers * (stages + 4) : 1;
    const size_t paramsBytes = MixJobsAlignUp(sizeof(MixerExecuteParams) * records, 16);
    void* memory = mpSystem->mpAllocator->Alloc(paramsBytes + size_t(K_TICK_SLOT_BYTES) * records,
                                                "Vy::Audio::Core::Dac - MixJob-related Memory", 0, 128);
    if (!memory)
        return false; // the old block stays in use, for no more jobs than it holds
    if (mpJobMemory)
        mpSystem->mpAllocator->Free(mpJobMemory, 0);
    std::memset(memory, 0, paramsBytes + size_t(K_TICK_SLOT_BYTES) * records);
    mpJobMemory = static_cast<uint8_t*>(memory);
    mpJobParams = reinterpret_cast<MixerExecuteParams*>(mpJobMemory);
    mpTickSlots = mpJobMemory + paramsBytes;
    mJobRecords = records;
    mStageCapacity = mbMultiJob ? stages + 4 : 1;
    // The new records are blank, so the caller must lay the jobs out again before using them.
    mNumJobs = 0;
    return true;
}

void MixJobs::FillJob(uint32_t job, uint32_t firstVoice, uint32_t numVoices, uint32_t stage)
{
    MixerExecuteParams& params = mpJobParams[job];
    // Jobs split from one stage have consecutive indices, at most one per mixer, so jobs running
    // in parallel never share mixer memory. With 4 mixers, jobs 5 to 8 use mixers 1, 2, 3 and 0.
    const uint32_t mixer = job % mNumMixers;
    params.mpVoiceList = mpSystem->mpVoiceListNodes;
    params.mpTicks = GetTickSlot(job);
    params.mpMixerMemory = mpMixerMemory + size_t(Mixer::K_SIZE) * mixer;
    params.mpSampleMemory = mpSampleMemory + size_t(mSampleAreaBytes) * mixer;
    params.mSampleBlockBytes = K_SAMPLE_BLOCK_BYTES;
    params.mSampleBufferBytes = sizeof(SampleBuffer);
    params.mMaxChannels = uint32_t(mpSystem->mMaxChannels);
    // Voice positions, counts and stages are stored in 16 bits and must stay below 65536.
    params.mFirstVoice = uint16_t(firstVoice);
    params.mNumVoices = uint16_t(numVoices);
    params.mStage = uint16_t(stage);
}

void MixJobs::BuildSingleJobTree(uint32_t numVoices, bool changed, Jobs::JobScheduler* scheduler,
                                 JobInstanceHandle* first, JobInstanceHandle* last)
{
    // When the voice list is unchanged the parameters of the last mix are kept; only the job
    // handles are made anew.
    if (changed) {
        FillJob(0, 0, numVoices, 0);
        mNumJobs = 1;
    }
    JobInstanceHandle head = scheduler->AddNotReady(mNullJobEntryPoint);
    JobInstanceHandle job = scheduler->AddNotReady(mMixJobEntryPoint, reinterpret_cast<uintptr_t>(mpSystem),
                                                   reinterpret_cast<uintptr_t>(&mpJobParams[0]), 64);
    JobInstanceHandle tail = scheduler->AddNotReady(mNullJobEntryPoint);
    Chain(head, job);
    Chain(job, tail);
    *first = head;
    *last = tail;
}

// Groups neighbouring voices of equal stage into runs. Short runs are joined into one job under
// the stage of the first; a run of mVoicesPerJob or more is split over the mixers. With 4 voices
// per job and 3 mixers, runs of 2, 1 and 7 voices give one job of 3, then jobs of 3, 2 and 2. The
// layout is redone only when `changed`, but the jobs and barriers are created for every mix.
void MixJobs::BuildMixJobTree(uint32_t numVoices, bool changed, Jobs::JobScheduler* scheduler,
                              JobInstanceHandle* first, JobInstanceHandle* last)
{
    JobInstanceHandle head = scheduler->AddNotReady(mNullJobEntryPoint);
    *first = head;
    if (changed) {
        const VoiceListNode* voices = mpSystem->mpVoiceListNodes;
        uint32_t jobs = 0;
        uint32_t pendingFirst = 0;
        uint32_t pendingCount = 0;
        uint32_t pendingStage = 0;
        const auto emitPending = [&] {
            if (pendingCount && jobs < mJobRecords)
                FillJob(jobs++, pendingFirst, pendingCount, pendingStage);
            pendingCount = 0;
        };
        for (uint32_t i = 0; i < numVoices;) {
            const uint32_t stage = voices[i].mpVoice->mStage;
            uint32_t n = 0;
            while (i + n < numVoices && voices[i + n].mpVoice->mStage == stage)
                ++n;
            if (n < mVoicesPerJob) {
                if (pendingCount == 0) {
                    pendingFirst = i;
                    pendingStage = stage;
                }
                pendingCount += n;
            } else {
                // The joined short runs come earlier in the voice list, so their job must be
                // emitted before this run's.
                emitPending();
                uint32_t voice = i;
                for (uint32_t mixer = 0; mixer < mNumMixers; ++mixer) {
                    // The remainder goes to the first mixers: 7 voices over 3 give 3, 2 and 2.
                    // With fewer voices than mixers the last shares are 0 and make no job.
                    const uint32_t share = n / mNumMixers + (mixer < n % mNumMixers ? 1 : 0);
                    if (share == 0 || jobs >= mJobRecords)
                        continue;
                    FillJob(jobs++, voice, share, stage);
                    voice += share;
                }
            }
            i += n;
        }
        emitPending();
        mNumJobs = jobs;
    }

    // Jobs of one stage run in parallel between two barriers.
    JobInstanceHandle previousBarrier = head;
    JobInstanceHandle barrier;
    bool haveBarrier = false;
    for (uint32_t job = 0; job < mNumJobs; ++job) {
        // A new stage opens a new barrier, and the previous one becomes what its jobs wait for.
        // Job stages 0, 2, 2, 2 give head, job 0, barrier, jobs 1 to 3 in parallel, barrier. The
        // first stage waits for the head; with no jobs the head is also the end.
        if (job == 0 || mpJobParams[job].mStage != mpJobParams[job - 1].mStage) {
            if (haveBarrier)
                previousBarrier = barrier;
            barrier = scheduler->AddNotReady(mNullJobEntryPoint);
            haveBarrier = true;
        }
        JobInstanceHandle mix =
            scheduler->AddNotReady(mMixJobEntryPoint, reinterpret_cast<uintptr_t>(mpSystem),
                                   reinterpret_cast<uintptr_t>(&mpJobParams[job]), 64);
        Chain(previousBarrier, mix);
        Chain(mix, barrier);
    }
    *last = haveBarrier ? barrier : head;
}

// Must follow the layout, which sets mNumJobs, and must run for every mix, because the stream time
// moves on even when the layout is kept. One soloed voice sets the solo flag in every job.
void MixJobs::FillPerMixFields()
{
    System* system = mpSystem;
    bool solo = false;
    for (unsigned i = 0; i < system->mNumActiveVoices && !solo; ++i)
        solo = system->mpVoiceListNodes[i].mpVoice->mSolo != 0;
    for (uint32_t job = 0; job < mNumJobs; ++job) {
        MixerExecuteParams& params = mpJobParams[job];
        params.mJobIndex = uint16_t(job);
        params.mStreamTime = system->mMixTime;
        params.mSampleRate = system->mSampleRate;
        params.mbSolo = solo ? 1 : 0;
    }
}

// Builds the tree of this mix's jobs into first and last; false when there is no parameter
// memory at all (then nothing is mixed).
static bool BuildTree(MixJobs& jobs, JobInstanceHandle* first, JobInstanceHandle* last)
{
    System* system = jobs.mpSystem;
    const bool changed = system->mbActiveVoicesChanged || jobs.mbLayoutStale;
    bool multiJob = jobs.mbMultiJob;
    if (changed) {
        uint32_t stages = 1;
        if (multiJob) {
            // Counts runs, not distinct stages, as the layout loop does: stages 0, 0, 1, 0 count
            // as 3. With no voices the count is 0, so no memory is requested.
            stages = 0;
            for (unsigned i = 0; i < system->mNumActiveVoices; ++i)
                if (i == 0 || system->mpVoiceListNodes[i].mpVoice->mStage !=
                                  system->mpVoiceListNodes[i - 1].mpVoice->mStage)
                    ++stages;
        }
        // Memory is requested only when the runs exceed the capacity, which is 0 before the first
        // allocation.
        if (stages > jobs.mStageCapacity && !jobs.SetupJobsMemory(stages))
            multiJob = false; // the old block serves one job: mix everything in it
        system->mbActiveVoicesChanged = 0;
        // A layout made without the memory it wanted is made again at the next mix.
        jobs.mbLayoutStale = multiJob != jobs.mbMultiJob || jobs.mJobRecords == 0;
    }
    if (jobs.mJobRecords == 0)
        return false;
    if (multiJob)
        jobs.BuildMixJobTree(system->mNumActiveVoices, changed, system->mpMixerJobScheduler, first, last);
    else
        jobs.BuildSingleJobTree(system->mNumActiveVoices, changed, system->mpMixerJobScheduler, first, last);
    return true;
}

// Called by the running pre-mix job. mNextPostSlot names the pair of the current mix, since the
// next pre-mix job waits for this post-mix job to advance it. The tail must be chained to the
// post-mix job before the pre-mix job ends, or the output would be copied before the mix was done.
// Without a tree the post-mix job simply follows the pre-mix job.
void MixJobs::SetupMixJobsUserSched()
{
    RefreshEntryPoints();
    JobInstanceHandle head;
    JobInstanceHandle tail;
    if (!BuildTree(*this, &head, &tail))
        return;
    FillPerMixFields();
    JobInstanceHandle& pre = mPreMixJobs[mNextPostSlot];
    JobInstanceHandle& post = mPostMixJobs[mNextPostSlot];
    Chain(pre, head);
    Chain(tail, post);
    head.AddBarrier().Run();
}

void MixJobs::SetupMix()
{
    RefreshEntryPoints();
    JobInstanceHandle head;
    JobInstanceHandle tail;
    if (!BuildTree(*this, &head, &tail))
        return;
    FillPerMixFields();
    // No pre- or post-mix job surrounds this tree; its tail becomes mLastJob, so the next chain
    // started waits for it.
    mLastJob = tail;
    head.Enable();
}

void VyAudioCorePreMixJob(uintptr_t mixJobs, uintptr_t mixFlag, uintptr_t serial, uintptr_t generation)
{
    MixJobs* jobs = reinterpret_cast<MixJobs*>(mixJobs);
    if (!jobs->IsLive(serial))
        return;
    System* system = jobs->mpSystem;
    system->Lock();
    OutputDevice* device = jobs->mpDevice;
    // Checked under the lock: a job from an earlier start, or one that finds the last recorded
    // mode offline, leaves before executing commands.
    if (generation != jobs->mStartGeneration || jobs->mOldProcessingMode == PROCESSINGMODE_OFFLINE) {
        system->Unlock();
        return;
    }
    ProcessingMode oldMode = device->GetProcessingMode();
    jobs->mOldProcessingMode = oldMode;
    // Commands executed while stopped may change the mode. If ServiceProcessingModeChange reports
    // true the job ends here; otherwise the mode is read again for the second check below.
    if (oldMode == PROCESSINGMODE_STOPPED) {
        system->ExecuteCommands();
        // The commands may have released the device, and this object with it.
        if (!jobs->IsLive(serial) || device->ServiceProcessingModeChange(oldMode)) {
            if (jobs->IsLive(serial))
                jobs->mOldProcessingMode = device->GetProcessingMode();
            system->Unlock();
            return;
        }
        oldMode = device->GetProcessingMode();
    }
    jobs->mBalancer.Stamp();
    system->ExecuteCommands();
    // The system pointer was copied to a local, so the lock can be released even when the commands
    // have released this object.
    if (!jobs->IsLive(serial)) {
        system->Unlock();
        return;
    }
    if (device->ServiceProcessingModeChange(oldMode)) {
        jobs->mOldProcessingMode = device->GetProcessingMode();
        system->Unlock();
        return;
    }
    jobs->mBalancer.Balance();
    // Restarting the stamp keeps Balance's own time out of the overhead; that time is kept in
    // mBalanceTicks.
    jobs->mBalancer.Stamp();
    if (mixFlag)
        jobs->SetupMixJobsUserSched();
    jobs->mBalancer.AddOverheadSinceStamp();
    jobs->mOldProcessingMode = device->GetProcessingMode();
    system->Unlock();
}

void VyAudioCorePostMixJob(uintptr_t mixJobs, uintptr_t serial, uintptr_t, uintptr_t generation)
{
    MixJobs* jobs = reinterpret_cast<MixJobs*>(mixJobs);
    if (!jobs->IsLive(serial))
        return;
    System* system = jobs->mpSystem;
    system->Lock();
    if (generation == jobs->mStartGeneration &&
        jobs->mpDevice->GetProcessingMode() == PROCESSINGMODE_REALTIME) {
        // The mix jobs have finished by now, so their tick slots can be summed without further
        // waiting.
        uint32_t ticks = 0;
        for (uint32_t job = 0; job < jobs->mNumJobs; ++job)
            ticks += uint32_t(*jobs->GetTickSlot(job));
        system->mFrameTicks = ticks;
        jobs->mBalancer.Stamp();
        jobs->mpDevice->CopyMixToOutput();
        jobs->mBalancer.AddOverheadSinceStamp();
        // Advanced after the copy and before the next pre-mix job can run, so the next mix's
        // parameters get the new time.
        system->mMixTime += system->mMixFrameSeconds;
        ++jobs->mCompletedMixes;
    }
    // Done even when the copy was skipped: each post-mix job of a live object frees its place in
    // the rings, which ScheduleJobs counts on, and moves to the next pair.
    if (jobs->mMixesOutstanding > 0)
        --jobs->mMixesOutstanding;
    jobs->mNextPostSlot = (jobs->mNextPostSlot + 1) % MixJobs::K_RING_SLOTS;
    system->Unlock();
}

} // namespace Vy::Audio::Core

// Builds the mixer in the memory assigned by FillJob, so nothing is allocated for it here.
// `params` points into the shared job records, which must not be refilled or freed until this job
// ends; the next pre-mix job, which may do either, waits for the post-mix job.
void VyAudioCoreMixJob(uintptr_t system, uintptr_t params, uintptr_t, uintptr_t)
{
    using namespace Vy::Audio::Core;
    MixerExecuteParams* executeParams = reinterpret_cast<MixerExecuteParams*>(params);
    Mixer* mixer = Mixer::Construct(reinterpret_cast<System*>(system), executeParams->mpMixerMemory,
                                    executeParams->mpSampleMemory, executeParams->mSampleBlockBytes);
    mixer->Execute(executeParams);
}
