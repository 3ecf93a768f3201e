/*
 * Pauses and resumes a voice by moving its pause state one step per timer tick, without touching
 * samples itself. Setting the attribute runs AttributeCallback, which wakes the timer;
 * TimerCallback then takes the voice through a requested state to the final one and suspends the
 * timer once mLastPauseState shows the goal was reached. The timer therefore runs only around a
 * change. It is registered in CreateInstance and must be removed through ReleaseEvent, because it
 * holds a pointer to the plug-in.
 */
#include "core/Pause.h"

#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kPauseChannelMaps[] = {{-2, -4}, {-1, -1}};

ParameterDescRunTime sPauseParameters[] = {
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
};

const EnumMemberDesc kPauseControlMembers[] = {
    {"PAUSECONTROL_UNPAUSED", "Unpaused", "Let the audio play.", 0},
    {"PAUSECONTROL_PAUSED", "Paused", "Pause the playback.", 1},
};
const EnumDesc kPauseControlEnum = {"PauseControl", "Whether the voice plays or is paused.", 2,
                                    kPauseControlMembers};

const ParameterDescToolSide kPauseParameterToolSide[] = {
    {"ATTRIBUTE_SETPAUSECONTROL", "Pause Control", "The state the voice should be in.", 0.0, 1.0,
     &kPauseControlEnum, 1},
};

const PlugInDescToolSide kPauseToolSide = {"Pause", "Takes the voice out of the mix while it is paused."};

const PlugInModule kPauseModule = {nullptr, &Pause::PreProcess, &Pause::Process, nullptr};

} // namespace

PlugInDescRunTime Pause::sPlugInDescRunTime = {"Pause",
                                               &Pause::GetSize,
                                               &Pause::CreateInstance,
                                               &kPauseModule,
                                               kPauseChannelMaps,
                                               sPauseParameters,
                                               nullptr,
                                               nullptr,
                                               nullptr,
                                               nullptr,
                                               FourCC("Pau0"),
                                               PLUGINTYPE_INPUT_PROCESS,
                                               0,
                                               1,
                                               0,
                                               0,
                                               {0, 0},
                                               0,
                                               0};

const PlugInRegistration Pause::sRegistration = {
    &sPlugInDescRunTime, &kPauseToolSide, kPauseParameterToolSide, nullptr, nullptr, true, false};

uint32_t Pause::GetSize(const PlugInConfig1*)
{
    return sizeof(Pause);
}

// The state that TimerCallback reads is set before the timer is added. If adding fails,
// mbTimerRegistered is still false, so a later ReleaseEvent does nothing.
bool Pause::CreateInstance(PlugIn* instance, const Param*)
{
    Pause* pause = Initialize<Pause>(instance);
    pause->InitializeAttributes(pause->mAttributes);
    pause->mLastPauseState = PAUSESTATE_RUNNING;
    pause->mbTimerRegistered = false;
    pause->mAttributeCallback = &Pause::AttributeCallback;
    if (pause->mpSystem->mTimerManager.AddTimer(&pause->mTimer, &Pause::TimerCallback, pause, "Pause",
                                                TIMERSTAGE_BEFORE_COMMANDS, TIMERVISIBILITY_VISIBLE) != 0)
        return false;
    pause->mbTimerRegistered = true;
    // Published only once registration has succeeded; ReleaseEvent withdraws both fields again.
    pause->mpTimer = &pause->mTimer;
    pause->mNumTimers = 1;
    return true;
}

// Asks for as many input frames as it has to deliver, since it does not change the rate.
int Pause::PreProcess(PlugIn*, Mixer*, bool, int frames)
{
    return frames;
}

int Pause::Process(PlugIn*, Mixer*, bool)
{
    return 1;
}

// Drives the voice towards the attribute's value. For a pause, the first tick turns
// PAUSE_REQUESTED into PAUSED and the second finds the goal reached and suspends the timer. For an
// unpause, the first tick sets UNPAUSE_REQUESTED, the second RUNNING, and the third suspends. If
// the attribute flips midway, the next tick simply heads the other way.
void Pause::TimerCallback(void* userData, float)
{
    Pause* pause = static_cast<Pause*>(userData);
    Voice* voice = pause->mpVoice;
    if (voice->IsExpelled())
        return;
    TimerManager& timers = pause->mpSystem->mTimerManager;
    if (pause->mAttributes[ATTRIBUTE_SETPAUSECONTROL].mInt == PAUSECONTROL_PAUSED) {
        if (pause->mLastPauseState == PAUSESTATE_PAUSED) {
            timers.SuspendTimer(&pause->mTimer);
            // GetSystemCpuTicksEvent reads this count, so it is cleared when the timer goes to
            // sleep.
            pause->mTimer.mTicks = 0;
            return;
        }
        // Any state other than PAUSE_REQUESTED gets the request first, so PAUSED is never entered
        // directly from RUNNING.
        voice->SetPauseState(voice->mPauseState == PAUSESTATE_PAUSE_REQUESTED ? PAUSESTATE_PAUSED
                                                                              : PAUSESTATE_PAUSE_REQUESTED);
    } else {
        if (pause->mLastPauseState == PAUSESTATE_RUNNING) {
            timers.SuspendTimer(&pause->mTimer);
            pause->mTimer.mTicks = 0;
            return;
        }
        voice->SetPauseState(voice->mPauseState == PAUSESTATE_UNPAUSE_REQUESTED
                                 ? PAUSESTATE_RUNNING
                                 : PAUSESTATE_UNPAUSE_REQUESTED);
    }
    // Read back from the voice, so the next tick tests the state the voice really holds.
    pause->mLastPauseState = voice->mPauseState;
}

// A pause request reaches the voice at once, while an unpause is left entirely to the timer.
// Setting the paused value again on a paused voice puts it back to requested, and the next tick
// settles it.
void Pause::AttributeCallback(PlugIn* plugIn, int index, Param* attribute)
{
    Pause* pause = static_cast<Pause*>(plugIn);
    if (index != ATTRIBUTE_SETPAUSECONTROL)
        return;
    if (attribute->mInt == PAUSECONTROL_PAUSED) {
        pause->mpVoice->SetPauseState(PAUSESTATE_PAUSE_REQUESTED);
        pause->mLastPauseState = pause->mpVoice->mPauseState;
    }
    // Resumes only a suspended timer. The node pointer is tested before its active flag is read.
    if (pause->mTimer.IsRegistered() && pause->mTimer.mpNode && !pause->mTimer.mpNode->mbActive)
        pause->mpSystem->mTimerManager.ResumeTimer(&pause->mTimer);
}

// May be called twice, or after a failed creation: the flag makes the extra call do nothing.
void Pause::ReleaseEvent()
{
    if (!mbTimerRegistered)
        return;
    mpTimer = nullptr;
    mNumTimers = 0;
    mpSystem->mTimerManager.RemoveTimer(&mTimer);
    mbTimerRegistered = false;
}

uint32_t Pause::GetSystemCpuTicksEvent() const
{
    return uint32_t(mTimer.mTicks - mTimer.mAttributedTicks);
}

} // namespace Vy::Audio::Core
