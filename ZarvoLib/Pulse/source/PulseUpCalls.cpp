/*
 * Installs a whole set of hooks, one setter after another, and gathers what the setters return
 * into a set of the same type, which can itself be passed to Bind.
 */
#include "ZarvoLibPulse/PulseUpCalls.h"

#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

PulseUpCalls PulseUpCalls::Bind(const PulseUpCalls& calls)
{
    PulseUpCalls replaced;
    replaced.mpPulseClock = Pulse::SetClock(calls.mpPulseClock);
    replaced.mFrameClock = FrameClock::SetClock(calls.mFrameClock);
    replaced.mpRandom = GameRandom::SetGenerator(calls.mpRandom);
    replaced.mScreen = HostScreen::SetScreen(calls.mScreen);
    replaced.mGraphics = HostGraphics::SetGraphics(calls.mGraphics);
    replaced.mpSyncPulseReset = SyncPulse::SetReset(calls.mpSyncPulseReset);
    return replaced;
}

} // namespace ZarvoLib
