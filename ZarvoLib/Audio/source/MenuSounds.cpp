/*
 * Plays the menu sounds, keeping one mixer instance per slot, so a new sound cuts off the one its
 * slot still holds.
 */
#include "ZarvoLibAudio/MenuSounds.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

namespace {

void PlayOnce(MixerInstance*& slot, AudioDictionary::EAudio audio)
{
    // Frees the slot's old instance and always leaves a new one, so Play needs no null check.
    AudioMixer::CreateInstance(slot, audio);
    slot->Play();
}

} // namespace

void MenuSounds::PlayMenuSelect()
{
    PlayOnce(mMenuNavigate, AudioDictionary::E_AUDIO_BUTTON_PRESS_ACCEPT);
}

void MenuSounds::PlayMenuBack()
{
    // Shares its slot with the select sound, so either one replaces the other.
    PlayOnce(mMenuNavigate, AudioDictionary::E_AUDIO_BUTTON_PRESS_CANCEL);
}

void MenuSounds::PlayMenuMove(bool up)
{
    PlayOnce(mMenuMove, up ? AudioDictionary::E_AUDIO_MENU_UP : AudioDictionary::E_AUDIO_MENU_DOWN);
}

void MenuSounds::PlayMenuPaint()
{
    PlayOnce(mMenuPaint, AudioDictionary::E_AUDIO_SPRAYCAN);
}

void MenuSounds::PlayMenuTransition()
{
    // One of the two traffic transitions, chosen by the game's random generator.
    const int row = AudioDictionary::E_AUDIO_TRANSITION_TRAFFIC + GameRandom::Get().Next(2);
    // Next(2) gives 0 or 1, so the two rows must stay adjacent in the dictionary.
    PlayOnce(mMenuTransition, static_cast<AudioDictionary::EAudio>(row));
}

} // namespace ZarvoLib
