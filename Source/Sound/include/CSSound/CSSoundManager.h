#pragma once
// The platform sound service inside the platform game object. It sets the audio engine up (the
// system with its 131,072-byte command buffer, the master voice [SubMix, Dac] whose output runs
// at a mix rate of 22,050 Hz, the "Musi" pool of 8 streams for music and speech), owns 1024
// playback slots that the facade's sound hooks address by index, and 160 engine voices that the
// slots play on.
//
// Once a frame Update takes the engine lock, schedules the mix the output needs, and, only while
// the command buffer is less than half full, turns every slot's wanted state into commands for a
// voice; with the buffer fuller the slots keep their wanted states for a later frame. Everything
// here runs on the main thread; the engine's output thread and mix jobs meet it only under the
// engine lock.
//
// Prepare and ReleasePreVySharp are safe to repeat: the platform game object calls them until
// they report done.

#include <cstdint>

#include "CSSound/SoundEffectInstance.h"
#include "CSSound/VoiceManager.h"
#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace Jobs {
class JobScheduler;
}
namespace Audio::Core {
class System;
class Voice;
class StreamPool;
} // namespace Audio::Core
} // namespace Vy

namespace qm::core::filesys {
struct Options;
}

namespace CSSound {

class CSSoundManager {
public:
    static constexpr int K_NUM_SLOTS = 1024;
    static constexpr int32_t K_COMMAND_BUFFER_BYTES = 131072;
    // Slots are updated only while fewer bytes than this are queued.
    static constexpr int32_t K_SLOT_UPDATE_LIMIT = K_COMMAND_BUFFER_BYTES / 2;
    static constexpr float KF_MIX_SAMPLE_RATE = 22050.0f;
    static constexpr int K_STREAMS = 8;
    static constexpr int K_STREAM_BUFFER_BYTES = 131072;

    void Construct();
    // Sets the engine up over the allocator, mixing on the scheduler, and starts the output. When
    // the engine cannot be made the game goes on without sound (logged once). Returns true.
    bool Prepare(Vy::Allocator::ICoreAllocator* allocator, Vy::Jobs::JobScheduler* scheduler);
    void Update();
    // The slot step of Update (the caller holds the engine lock): every slot in index order,
    // unless the command buffer holds K_SLOT_UPDATE_LIMIT bytes or more. True when they ran.
    bool UpdateSlots();
    void RenderDebug() { }
    // Releases the voices and the stream pool, then the engine; the slots keep their sounds and
    // let their voices go. False while the engine cannot take the pool's release yet (its command
    // buffer is full): call again.
    bool ReleasePreVySharp();
    // Clears the user-music flag; true.
    bool Release();
    void Destruct();

    // Start or stop the engine's output (the application became active or resigned, or an
    // audio interruption ended or began); with lock the engine lock is taken around it. The
    // engine applies it with its next commands. Nothing before Prepare.
    void StartDac(bool lock);
    void StopDac(bool lock);
    // Whether the output was last started rather than stopped.
    bool getDacRunning() const { return mbDacRunning; }
    // Runs the commands queued so far (an output's start among them) and returns once their jobs
    // are done, on any clock: a test that counts what its frames do keeps the engine's own start,
    // which makes the output on the mixing thread, out of them.
    void SettleCommands();

    // The lowest-numbered free slot (its index in *index when given), or null when all are taken.
    SoundEffectInstance* GetFreeSoundEffectInstance(int* index);
    // The slot with that index; null outside 0 .. K_NUM_SLOTS - 1.
    SoundEffectInstance* GetSoundEffectInstance(int index);

    // Whether the user's own music plays, so the game's music yields to it.
    bool getUserMusicPlaying() const { return mbUserMusicPlaying; }
    void setUserMusicPlaying(bool playing) { mbUserMusicPlaying = playing; }
    void SetSystemBackgroundMusicOverride(bool) { }

    bool IsPrepared() const { return mbPrepared; }
    Vy::Audio::Core::System* GetSystem() const { return mpSystem; }
    Vy::Audio::Core::Voice* GetMasterVoice() const { return mpMasterVoice; }
    VoiceManager& GetVoiceManager() { return mVoiceManager; }

private:
    bool CreateEngine(Vy::Allocator::ICoreAllocator* allocator, Vy::Jobs::JobScheduler* scheduler);
    void SendDacEvent(unsigned event, float sampleRate);
    // On the stepped clock, returns once the commands and mixes scheduled so far have run (after
    // scheduling the queued commands to run when `schedule`), so that they take effect at the
    // clock's time:
    // otherwise the mix jobs and the engine's output thread would take them up at moments of
    // their own, and a sound would start at another place in the mix on a loaded machine.
    void SettleOnSteppedClock(bool schedule);
    // Releases the voices, then the pool; false when the pool's release was refused.
    bool ReleaseVoicesAndPool();
    void ReleaseSystem();

    bool mbPrepared = false;
    SoundEffectInstance maSlots[K_NUM_SLOTS];
    VoiceManager mVoiceManager;
    Vy::Audio::Core::System* mpSystem = nullptr;
    Vy::Audio::Core::Voice* mpMasterVoice = nullptr;
    Vy::Audio::Core::StreamPool* mpStreamPool = nullptr;
    qm::core::filesys::Options* mpFileSystemOptions = nullptr;
    Vy::Allocator::ICoreAllocator* mpAllocator = nullptr;
    bool mbUserMusicPlaying = false;
    bool mbOwnsFileSystem = false; // the file-system manager was made by Prepare
    bool mbDacRunning = false;
};

} // namespace CSSound
