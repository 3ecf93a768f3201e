#pragma once
// The one timer of a plug-in (the delay-based effects, the hardware player, the remote speaker):
// registered after the frame's commands, visible, with the plug-in (as a PlugIn*) for its user
// data, and made the plug-in's timer list, so that the voice's profiling sees it.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {

// False (nothing registered) when the timer manager has no node for it.
bool AddPlugInTimer(PlugIn* plugIn, TimerHandle* timer, TimerCallback callback, const char* name,
                    bool* added);
// Clears the plug-in's timer list and removes the timer; nothing when it was never added.
void RemovePlugInTimer(PlugIn* plugIn, TimerHandle* timer, bool* added);
// Clock ticks the timer's last callback spent on the plug-in itself.
uint32_t PlugInTimerTicks(const TimerHandle& timer);

} // namespace Vy::Audio::Core
