#pragma once
// The last hurrah, the finale of the timed mode. When the mode's timer runs out the simulation
// pauses while the last-hurrah HUD message plays; then every player vehicle fires a smashbreaker
// blast at once and the junction is left to burn out. The finale ends once nothing burns or moves
// for a short grace period, or after a safety timeout; the world screen then ends the level
// (IsFinished). Others ask getInLastHurrah to score and react differently meanwhile, and vehicles
// its blasts hit explode after GetExplosionTime. All static; main thread only.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class HUDMessageID;

class LastHurrah {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Quiet time (simulated seconds) that ends the finale after its blasts, and the least quiet
    // time left while the junction is still active.
    static constexpr float KF_GRACE_PERIOD = 0.6f;
    static constexpr float KF_ACTIVE_GRACE_PERIOD = 0.4f;
    // The finale ends at the latest this long (simulated seconds) after it started.
    static constexpr float KF_SAFETY_TIMEOUT = 40.0f;
    // The finale's blast: the radius and force of every player vehicle's smashbreaker.
    static constexpr float KF_SMASHBREAKER_RADIUS = 25.0f;
    static constexpr float KF_SMASHBREAKER_FORCE = 13000.0f;
    // A vehicle moves while its squared planar speed is above this.
    static constexpr float KF_MOVING_SPEED_SQUARED = 0.01f;
    // A vehicle the finale's blasts hit explodes this long after.
    static constexpr float KF_EXPLOSION_TIME = 0.5f;

    // Idle: both flags clear, both countdowns -1, the message handle id 0.
    static void Construct();
    // Each releases the finale's pause of the simulation and returns to idle.
    static void LoadStage() { ResumeAndReset(); }
    static void UnloadStage() { ResumeAndReset(); }
    static void RestartLevel() { ResumeAndReset(); }
    static void OnStageTryAgain() { ResumeAndReset(); }
    // Once a frame of the world screen (the timed mode only): starts the finale once the timer has
    // run out, fires its blasts once its message is over, and ends it when all is quiet.
    static void Update(StepTime step);
    // The timer has run out and the finale is over (or never ran).
    static bool IsFinished();
    static bool getInLastHurrah() { return mbInLastHurrah; }
    static float GetExplosionTime(Vector3 /*from*/, Vector3 /*to*/) { return KF_EXPLOSION_TIME; }

    static inline bool mbInLastHurrah = false;
    // The finale has started in this stage (it starts at most once a stage).
    static inline bool mbInLastActivatedThisStage = false;
    // The finale's HUD message while it is pending; no message once handled.
    static HUDMessageID mHUDMessageID;
    static inline float mfGracePeriodElapsed = -1.0f;
    static inline float mfSafetyTimeout = -1.0f;

private:
    static void ResumeAndReset();
    static void Start();
    static void FireFinale();
    // Something burns or moves in the junction.
    static bool IsJunctionActive();
};

} // namespace ZarvoLib
