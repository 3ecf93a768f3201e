/*
 * Ties a plug-in's single timer to the system's timer manager and undoes it again; the caller's
 * flag, set only once registration has succeeded, lets removal run after a failed creation or a
 * second time without touching the manager or the plug-in's list.
 */
#include "PlugInTimer.h"

#include "VyAudioCore/core/System.h"

namespace Vy::Audio::Core {

bool AddPlugInTimer(PlugIn* plugIn, TimerHandle* timer, TimerCallback callback, const char* name, bool* added)
{
    if (plugIn->mpSystem->mTimerManager.AddTimer(timer, callback, plugIn, name, TIMERSTAGE_AFTER_COMMANDS,
                                                 TIMERVISIBILITY_VISIBLE) != 0)
        return false;
    *added = true;
    plugIn->mpTimer = timer;
    plugIn->mNumTimers = 1;
    return true;
}

void RemovePlugInTimer(PlugIn* plugIn, TimerHandle* timer, bool* added)
{
    if (!*added)
        return;
    plugIn->mpTimer = nullptr;
    plugIn->mNumTimers = 0;
    plugIn->mpSystem->mTimerManager.RemoveTimer(timer);
    *added = false;
}

uint32_t PlugInTimerTicks(const TimerHandle& timer)
{
    return uint32_t(timer.mTicks - timer.mAttributedTicks);
}

} // namespace Vy::Audio::Core
