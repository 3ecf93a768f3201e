#pragma once
// How fast the simulated world runs. Any part of the game asks for a speed under a reason of its
// own (a pop-up pauses the world, the last-vehicle zoom slows it to half speed, a HUD message
// freezes it while it plays); the requests stand side by side and the world runs at the slowest
// of them, never faster than 1. The view turns the effective speed into the simulation timestep
// of every step, so everything that advances with View::GetTimestep slows down or stops together
// while what follows the game timestep (menus, HUD animation, pop-ups) keeps running.
//
// A reason is released by asking for speed 1 under it; requests do not count, so pausing the
// same reason twice and resuming it once resumes it. Static; main thread only.

#include "VySTL/map.h"

namespace ZarvoLib {

class SimSpeedManager {
public:
    // The numbers are fixed: the effective reason is compared by number.
    enum ESimSpeedReason : int {
        E_SIM_SPEED_AFTERMATH = 0,
        E_SIM_SPEED_LAST_HURRAH = 1,
        E_SIM_SPEED_TRY_AGAIN = 2,
        E_SIM_SPEED_SLOW_MOTION = 3,
        E_SIM_SPEED_DRIVE_IN_AGAIN = 4,
        E_SIM_SPEED_FEATURE_THRESHOLD = 5,
        E_SIM_SPEED_FEATURE_MESSAGE = 6,
        E_SIM_SPEED_ZUDAV_OVER = 7,
        E_SIM_SPEED_SPARE_8 = 8,
        E_SIM_SPEED_SPARE_9 = 9,
        E_SIM_SPEED_WHEEL_OF_FORTUNE = 10,
        E_SIM_SPEED_BANK_VAN_ZOOM = 11,
        E_SIM_SPEED_SPARE_12 = 12,
        E_SIM_SPEED_POP_UP = 13,
        // While it is the effective reason with a speed below 1, the game timestep is 0 too.
        E_SIM_SPEED_FREEZE_ALL = 14,
        E_SIM_SPEED_LEVEL_PAUSE = 15,
        // The effective reason when no request is below 1.
        E_SIM_SPEED_NONE = 16,
    };

    // Records the request (speed: 0 pauses, 1 releases) and recomputes the effective speed: the
    // lowest request, at most 1; on equal speeds the lowest-numbered reason; reason 16 when no
    // request is below 1.
    static void SetSimulationSpeed(ESimSpeedReason reason, float speed);
    // Pause (speed 0) and resume (speed 1) of a reason, which also pause and resume the
    // simulation's sounds (the in-game screen's PauseSimulation and ResumeSimulation are these).
    static void PauseSimulation(ESimSpeedReason reason);
    static void ResumeSimulation(ESimSpeedReason reason);
    static float GetSimulationSpeed() { return mfSimulationScale; }
    static ESimSpeedReason GetSimulationSpeedReason() { return meSimulationSpeedReason; }

    // Every request forgotten, speed 1, reason 16, clocks 0 (tests that start the game again).
    static void Reset();

    // The speed last requested under each reason; an entry stays once made.
    static vystl::map<ESimSpeedReason, float> maSimSpeedRequests;
    static float mfSimulationScale;
    static ESimSpeedReason meSimulationSpeedReason;
    // The simulation timestep of the current step and the accumulated simulation time, seconds.
    static float mfSimTimestep;
    static float mfSimTime;
};

} // namespace ZarvoLib
