#pragma once
// The times of the frame being played, as the view's clock gives them: the simulation timestep (the
// frame's time scaled by the simulation speed, 0 while the simulation is paused), the game timestep
// (the frame's time, running on while the simulation is paused), the simulation's total time, the
// real time since the program started and the game's total time. The drawing effects, the sounds,
// the fonts and the HUD, which sit below the view, read them here; the view gives its clock once,
// when the program starts (SetClock, through PulseUpCalls). Without a clock every time is 0. Main
// thread only.

#include "XnaSystem/TimeSpan.h"

namespace ZarvoLib {

class FrameClock {
public:
    struct Clock {
        float (*mSimTimestep)();
        float (*mGameTimestep)();
        float (*mSimTime)();
        System::TimeSpan (*mRealElapsedTime)();
        float (*mGameTime)();
    };

    // The clock every reader below the view reads from now on; returns the one it replaces.
    static Clock SetClock(const Clock& clock)
    {
        const Clock replaced = mClock;
        mClock = clock;
        return replaced;
    }

    static float GetTimestep() { return Read(mClock.mSimTimestep); }
    static float GetGameTimestep() { return Read(mClock.mGameTimestep); }
    static float GetTime() { return Read(mClock.mSimTime); }
    // Seconds of game time since the game started (running on while the simulation is paused).
    static float GetGameTime() { return Read(mClock.mGameTime); }
    static bool getIsPaused() { return GetTimestep() == 0.0f; }
    static System::TimeSpan GetRealElapsedTime()
    {
        return mClock.mRealElapsedTime != nullptr ? mClock.mRealElapsedTime() : System::TimeSpan();
    }

private:
    static inline Clock mClock{};

    static float Read(float (*seconds)()) { return seconds != nullptr ? seconds() : 0.0f; }
};

} // namespace ZarvoLib
