#pragma once
// Values that pulse with the game clock (total game seconds, as the clock given to SetClock
// answers: the view gives its game time, through PulseUpCalls). The pulse shape of x rises smoothly
// from 0 to 1 over the first seventh of each whole cycle and eases back to 0 over the remaining six
// sevenths. Static; main thread only.

#include "XnaGraphics/Color.h"

namespace ZarvoLib {

class Pulse {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    // The game clock: total game seconds.
    using Clock = double (*)();

    // The clock every pulse beats with; without one (null) the time stands at 0. Returns the one
    // it replaces.
    static Clock SetClock(Clock clock)
    {
        const Clock replaced = mClock;
        mClock = clock;
        return replaced;
    }

    // The shape at x = rate x (phase + t).
    static float GetPulseAmount(float rate, float phase);
    // from + shape x (to - from), with x = rate x t.
    static float PulseTime(float rate, float from, float to);
    // Each channel the integer part of from + shape x (to - from), x = rate x (phase + t).
    static Color PulseColour(float rate, Color from, Color to, float phase);
    static Color PulseColour(float rate, Color from, Color to) { return PulseColour(rate, from, to, 0.0f); }

    // The shape itself (0 to 1) at x cycles.
    static float Shape(float x);

private:
    static inline Clock mClock = nullptr;

    static double TotalGameSeconds() { return mClock != nullptr ? mClock() : 0.0; }
};

// Named debug event marks around timed stretches; they do nothing on this platform.
class PixHelper {
public:
    static void BeginEvent(unsigned /*colour*/, const char16_t* /*name*/) { }
    static void EndEvent() { }
};

} // namespace ZarvoLib
