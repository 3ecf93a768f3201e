#include "CSSound/CSSoundManager.h"

#include <new>

#include "Platform/LogText.h"
#include "Platform/MissingFiles.h"
#include "Platform/TimeBase.h"
#include "VyThread/ThreadTime.h"
#include "VyAudioCore/core/Param.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistry.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/DecoderRegistry.h"
#include "VyAudioCore/decoders/VyLayer31Dec.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyAudioCore/output/Dac.h"
#include "VyAudioCore/players/StreamPool.h"
#include "job_manager/EntryPoint.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/Manager.h"

namespace CSSound {

namespace {

using Vy::Audio::Core::Dac;
using Vy::Audio::Core::FourCC;
using Vy::Audio::Core::Param;
using Vy::Audio::Core::PlugInConfig1;
using Vy::Audio::Core::StreamPool;
using Vy::Audio::Core::System;
using Vy::Audio::Core::Voice;

constexpr unsigned K_MASTER_STAGE = 255;
constexpr uint8_t K_MASTER_CHANNELS = 2;
constexpr uint32_t K_STREAM_POOL_ID = FourCC("Musi");
// Each stream of the pool takes this many file requests beyond its three.
constexpr int K_STREAM_EXTRA_REQUESTS = 2;
constexpr unsigned K_MAX_DAC_PARAMS = 4;
constexpr long K_RELEASE_RETRY_NANOSECONDS = 1000000;

enum EMasterPlugIn : unsigned { E_MASTER_SUBMIX = 0, E_MASTER_DAC = 1 };

// The streamed sounds' file system tells its errors here: a sound file that is not there is named
// once in the log and in the missing-files list, as every other layer does; the answer (retry a
// failed read) stays the file system's own.
int ReportStreamedFileError(int errorCode, int operation, qm::core::filesys::DeviceDriver* driver,
                            const char* path)
{
    if (operation == qm::core::filesys::kErrorOpen && path != nullptr &&
        Platform::ReportIfMissing(path, errorCode))
        Platform::Log("Sound: '%s' is missing; it plays as silence", path);
    return qm::core::filesys::Manager::DefaultErrorHandler(errorCode, operation, driver, path);
}

} // namespace

void CSSoundManager::Construct()
{
    mbPrepared = false;
    for (SoundEffectInstance& slot : maSlots)
        slot.Construct();
    mVoiceManager.Construct();
    mpSystem = nullptr;
    mpMasterVoice = nullptr;
    mpStreamPool = nullptr;
    mpFileSystemOptions = nullptr;
    mpAllocator = nullptr;
    mbUserMusicPlaying = false;
    mbDacRunning = false;
    mbOwnsFileSystem = false;
}

bool CSSoundManager::Prepare(Vy::Allocator::ICoreAllocator* allocator, Vy::Jobs::JobScheduler* scheduler)
{
    if (mbPrepared || mpSystem)
        return true;
    mpAllocator = allocator;
    if (!CreateEngine(allocator, scheduler)) {
        Platform::LogOnce("Sound: the audio engine could not be started; the game goes on without sound");
        ReleaseVoicesAndPool();
        ReleaseSystem();
    }
    mbUserMusicPlaying = false;
    return true;
}

bool CSSoundManager::CreateEngine(Vy::Allocator::ICoreAllocator* allocator, Vy::Jobs::JobScheduler* scheduler)
{
    if (!allocator || !scheduler)
        return false;
    // The file system serves the streamed sounds. Every sound path is built from the data root,
    // so the process's working directory is left where the run started it.
    if (!mpFileSystemOptions) {
        void* memory = allocator->Alloc(sizeof(qm::core::filesys::Options), "CSSound::FileSystemOptions", 0,
                                        alignof(qm::core::filesys::Options));
        if (!memory)
            return false;
        mpFileSystemOptions = new (memory) qm::core::filesys::Options(allocator);
        mpFileSystemOptions->mbChangeWorkingDirectory = false;
    }
    if (!qm::core::filesys::Manager::GetInstance()) {
        qm::core::filesys::Manager* fileSystem =
            qm::core::filesys::Manager::CreateInstance(*mpFileSystemOptions);
        mbOwnsFileSystem = fileSystem != nullptr;
        if (fileSystem)
            fileSystem->SetErrorHandler(&ReportStreamedFileError);
        else
            Platform::LogOnce("Sound: the file system could not be started; streamed sounds stay silent");
    }

    mpSystem = System::CreateInstance(allocator, K_COMMAND_BUFFER_BYTES);
    if (!mpSystem)
        return false;
    mpSystem->Lock();
    mpSystem->mMaxCpuPercent = 100.0f;
    mpSystem->mCpuTimingDisableMask = 0xFFFFFFFFu;
    mpSystem->mbUserScheduledMixing = true;
    mpSystem->mbStartOutputThread = true;
    mpSystem->SetMixerJobScheduler(scheduler);
    mpSystem->SetSystemJobScheduler(scheduler);
    const Vy::Jobs::EntryPoint entryPoint;
    mpSystem->SetMixerJobEntryPointTemplate(&entryPoint);
    mpSystem->SetSystemJobEntryPointTemplate(&entryPoint);
    if (!mpSystem->mpPlugInRegistry)
        mpSystem->CreatePlugInRegistry();
    if (!mpSystem->mpPlugInRegistry) {
        mpSystem->Unlock();
        return false;
    }
    mpSystem->mpPlugInRegistry->RegisterAllPlugIns();
    // The standard run time includes the XAS decoder, the codec of the game's sounds; the
    // layer-3 decoder, the music's codec, is the game's to register.
    mpSystem->RegisterStandardRunTime();
    if (Vy::Audio::Core::DecoderRegistry* decoders = mpSystem->GetDecoderRegistry())
        decoders->RegisterDecoder(Vy::Audio::Core::VyLayer31Dec::GetDecoderDesc());

    const PlugInConfig1 master[2] = {
        {nullptr, mpSystem->mpPlugInRegistry->GetPlugInHandle(FourCC("Sub0")), K_MASTER_CHANNELS},
        {nullptr, mpSystem->mpPlugInRegistry->GetPlugInHandle(FourCC("Dac0")), K_MASTER_CHANNELS}};
    mpMasterVoice = master[0].mpDesc && master[1].mpDesc
                        ? Voice::CreateInstance(mpSystem, K_MASTER_STAGE, 2, master)
                        : nullptr;
    if (!mpMasterVoice) {
        mpSystem->Unlock();
        return false;
    }
    mpMasterVoice->mpName = "Master";
    mbPrepared = true;
    StartDac(false);

    mpStreamPool = StreamPool::CreateInstance(K_STREAM_POOL_ID, K_STREAMS, K_STREAM_BUFFER_BYTES,
                                              K_STREAM_EXTRA_REQUESTS, mpSystem, mpSystem->mpAllocator, 0);
    if (!mpStreamPool)
        Platform::LogOnce("Sound: the stream pool could not be made; streamed sounds stay silent");
    mVoiceManager.Prepare(mpSystem);
    mpSystem->Unlock();
    SettleOnSteppedClock(true);
    return true;
}

void CSSoundManager::SendDacEvent(unsigned event, float sampleRate)
{
    Vy::Audio::Core::PlugIn* dac = mpMasterVoice->GetPlugIn(E_MASTER_DAC);
    Param params[K_MAX_DAC_PARAMS];
    Vy::Audio::Core::InitEventParams(mpSystem, dac->mpDesc, event, params);
    if (event == Dac::EVENT_SETSAMPLERATE)
        params[Dac::SETSAMPLERATEPARAM_SAMPLERATE] = Param::Float(sampleRate);
    dac->Event1(event, params);
}

void CSSoundManager::StartDac(bool lock)
{
    if (!mbPrepared)
        return;
    if (lock)
        mpSystem->Lock();
    mpSystem->SetMasteringSubMix(mpMasterVoice->GetPlugIn(E_MASTER_SUBMIX));
    SendDacEvent(Dac::EVENT_START2, 0.0f);
    SendDacEvent(Dac::EVENT_SETSAMPLERATE, KF_MIX_SAMPLE_RATE);
    mbDacRunning = true;
    if (lock) {
        mpSystem->Unlock();
        SettleOnSteppedClock(true);
    }
}

void CSSoundManager::StopDac(bool lock)
{
    if (!mbPrepared)
        return;
    if (lock)
        mpSystem->Lock();
    SendDacEvent(Dac::EVENT_STOP, 0.0f);
    mbDacRunning = false;
    if (lock) {
        mpSystem->Unlock();
        SettleOnSteppedClock(true);
    }
}

void CSSoundManager::Update()
{
    if (!mbPrepared)
        return;
    mpSystem->Lock();
    mpSystem->ScheduleJobs(mpSystem->GetFramesToMix(), nullptr);
    UpdateSlots();
    mpSystem->Unlock();
    SettleOnSteppedClock(false);
}

void CSSoundManager::SettleOnSteppedClock(bool schedule)
{
    if (!Platform::TimeBase::HasOverride())
        return;
    if (schedule) {
        mpSystem->Lock();
        mpSystem->ScheduleCommands();
        mpSystem->Unlock();
    }
    mpSystem->WaitForScheduledJobs();
}

void CSSoundManager::SettleCommands()
{
    if (!mbPrepared)
        return;
    mpSystem->Lock();
    mpSystem->ScheduleCommands();
    mpSystem->Unlock();
    mpSystem->WaitForScheduledJobs();
}

bool CSSoundManager::UpdateSlots()
{
    if (!mbPrepared || mpSystem->mCommandBufferUsed >= K_SLOT_UPDATE_LIMIT)
        return false;
    for (SoundEffectInstance& slot : maSlots)
        slot.Update(&mVoiceManager);
    return true;
}

bool CSSoundManager::ReleaseVoicesAndPool()
{
    if (!mpSystem)
        return true;
    mpSystem->Lock();
    mVoiceManager.Release();
    for (SoundEffectInstance& slot : maSlots)
        slot.DropVoice();
    // A refused release leaves the pool in the engine: it must go before the system does, so
    // the caller asks again once the engine has run its commands.
    if (mpStreamPool && mpStreamPool->Release())
        mpStreamPool = nullptr;
    mpSystem->Unlock();
    return mpStreamPool == nullptr;
}

void CSSoundManager::ReleaseSystem()
{
    if (mpSystem)
        mpSystem->Release();
    mpSystem = nullptr;
    mpMasterVoice = nullptr;
    mpStreamPool = nullptr;
    mbPrepared = false;
    mbDacRunning = false;
    // The file system made here lives on the caller's allocator and runs threads of its own: it
    // goes with the engine, so that nothing of it outlives the allocator or runs at exit.
    if (mbOwnsFileSystem) {
        qm::core::filesys::Manager::DestroyInstance();
        mbOwnsFileSystem = false;
    }
    if (mpFileSystemOptions) {
        mpFileSystemOptions->~Options();
        mpAllocator->Free(mpFileSystemOptions, sizeof(qm::core::filesys::Options));
        mpFileSystemOptions = nullptr;
    }
}

bool CSSoundManager::ReleasePreVySharp()
{
    if (!ReleaseVoicesAndPool())
        return false;
    ReleaseSystem();
    return true;
}

bool CSSoundManager::Release()
{
    mbUserMusicPlaying = false;
    return true;
}

void CSSoundManager::Destruct()
{
    // An engine still running is released first: nothing may be left running on the slots, the
    // voices or the caller's job scheduler. Its output thread runs the commands that make room
    // for the pool's release.
    while (!ReleasePreVySharp())
        Vy::Thread::ThreadSleep(Vy::Thread::ThreadTime(0, K_RELEASE_RETRY_NANOSECONDS));
    for (SoundEffectInstance& slot : maSlots)
        slot.Destruct();
    mVoiceManager.Destruct();
    mpSystem = nullptr;
    mpMasterVoice = nullptr;
    mpStreamPool = nullptr;
    mbPrepared = false;
    mbDacRunning = false;
}

SoundEffectInstance* CSSoundManager::GetFreeSoundEffectInstance(int* index)
{
    for (int i = 0; i < K_NUM_SLOTS; ++i) {
        if (maSlots[i].IsFree()) {
            if (index)
                *index = i;
            return &maSlots[i];
        }
    }
    return nullptr;
}

SoundEffectInstance* CSSoundManager::GetSoundEffectInstance(int index)
{
    return index >= 0 && index < K_NUM_SLOTS ? &maSlots[index] : nullptr;
}

} // namespace CSSound
