#pragma once
// The platform sound manager's life cycle inside the platform game object. No sound is mixed or
// played yet: every step succeeds, and the output's running state is only recorded.

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace Jobs {
class JobScheduler;
}
} // namespace Vy

namespace CSSound {

class CSSoundManager {
public:
    void Construct();
    // allocator and scheduler: where the mixer's memory and jobs would come from.
    bool Prepare(Vy::Allocator::ICoreAllocator* allocator, Vy::Jobs::JobScheduler* scheduler);
    void Update() { }
    void RenderDebug() { }
    void ReleasePreVySharp() { }
    bool Release();
    void Destruct() { }

    // Stops or restarts the sound output (the application resigned or became active, or an
    // interruption began or ended).
    void StopDac(bool /*wait*/) { mbDacRunning = false; }
    void StartDac(bool /*wait*/) { mbDacRunning = mbPrepared; }
    bool getDacRunning() const { return mbDacRunning; }

    // Whether the user's own music plays, so the game's music yields to it.
    bool getUserMusicPlaying() const { return mbUserMusicPlaying; }
    void setUserMusicPlaying(bool playing) { mbUserMusicPlaying = playing; }

private:
    bool mbPrepared = false;
    bool mbDacRunning = false;
    bool mbUserMusicPlaying = false;
};

} // namespace CSSound
