#pragma once
// Every up-call of the base layer (AudioRows, Geometry, Input, Interfaces, JunctionLayouts,
// Network, Pulse): what the areas above read of the view's clocks, generator, screen and graphics,
// each through a handler of its own, all listed here and given together through
// PulseUpCalls::Bind by the view's binding (View::PulseAnswers, in ViewStatics.cpp) when the
// program starts, so every program that holds the view's statics (the game, the benchmarks and the
// fuzz targets that link no level) holds every answer:
// - Pulse::Clock (Pulse::SetClock): the view's total game seconds;
// - FrameClock::Clock (FrameClock::SetClock): the view's timesteps and times;
// - GameRandom (GameRandom::SetGenerator): the view's seeded generator;
// - HostScreen::Screen (HostScreen::SetScreen): the view's console and screen sizes and device;
// - HostGraphics::Graphics (HostGraphics::SetGraphics): where the view keeps its device, effects,
//   sprite batch and drawing;
// - SyncPulse::Reset (SyncPulse::SetReset): the view's forwarding to the in-game screen
//   (View::ResetSyncPulse), which restarts the world screen's pulse colours while one is given.

#include "XnaSystem/Random.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibPulse/SyncPulse.h"

namespace ZarvoLib {

// The handlers; a null one (or a null question of a clock, screen or graphics) gives none, so
// that up-call answers as its own header says.
struct PulseUpCalls {
    Pulse::Clock mpPulseClock = nullptr;
    FrameClock::Clock mFrameClock{};
    System::Random* mpRandom = nullptr;
    HostScreen::Screen mScreen{};
    HostGraphics::Graphics mGraphics{};
    SyncPulse::Reset mpSyncPulseReset = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static PulseUpCalls Bind(const PulseUpCalls& calls);
};

} // namespace ZarvoLib
