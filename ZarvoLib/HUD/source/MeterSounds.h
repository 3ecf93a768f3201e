#pragma once
// The sounds both mode meters play: the drumroll (an intro, then a loop once the intro has ended)
// and its ending.

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"

namespace ZarvoLib {
namespace MeterSounds {

// The drumroll's states.
enum EDrumrollState : int {
    E_DRUMROLL_NONE = 0,
    E_DRUMROLL_INTRO = 1,
    E_DRUMROLL_LOOP = 2,
    // Silenced for the zudav-over: no drumroll starts until a stage or threshold resets it.
    E_DRUMROLL_SILENCED = 3,
};

// One frame of a drumroll that should play: the intro starts from no drumroll, and once the meter's
// update has released the ended intro the loop starts, looped. True in the frame the loop starts.
inline bool StepDrumroll(int& state, MixerInstance*& intro, MixerInstance*& loop)
{
    if (state == E_DRUMROLL_NONE) {
        AudioMixer::CreateInstance(intro, AudioDictionary::E_DRUMROLL_START);
        intro->Play();
        state = E_DRUMROLL_INTRO;
    }
    if (intro == nullptr && state == E_DRUMROLL_INTRO) {
        AudioMixer::CreateInstance(loop, AudioDictionary::E_DRUMROLL_LOOP);
        loop->setIsLooped(true);
        loop->Play();
        state = E_DRUMROLL_LOOP;
        return true;
    }
    return false;
}

// The three sounds destroyed in the order given.
inline void Silence(MixerInstance*& first, MixerInstance*& second, MixerInstance*& third)
{
    AudioMixer::DestroyInstance(first);
    AudioMixer::DestroyInstance(second);
    AudioMixer::DestroyInstance(third);
}

inline void Pause(MixerInstance*& first, MixerInstance*& second, MixerInstance*& third)
{
    AudioMixer::PauseSound(first);
    AudioMixer::PauseSound(second);
    AudioMixer::PauseSound(third);
}

inline void Resume(MixerInstance*& first, MixerInstance*& second, MixerInstance*& third)
{
    AudioMixer::ResumeSound(first);
    AudioMixer::ResumeSound(second);
    AudioMixer::ResumeSound(third);
}

} // namespace MeterSounds
} // namespace ZarvoLib
