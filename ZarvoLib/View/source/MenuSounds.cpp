// The menu sounds: one-shot mixer instances that View::Update destroys once they have finished.
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

void PlayOnce(MixerInstance*& slot, AudioDictionary::EAudio audio)
{
    AudioMixer::CreateInstance(slot, audio);
    slot->Play();
}

} // namespace

void View::PlayMenuSelect()
{
    PlayOnce(mMenuNavigate, AudioDictionary::E_AUDIO_BUTTON_PRESS_ACCEPT);
}

void View::PlayMenuBack()
{
    PlayOnce(mMenuNavigate, AudioDictionary::E_AUDIO_BUTTON_PRESS_CANCEL);
}

void View::PlayMenuMove(bool up)
{
    PlayOnce(mMenuMove, up ? AudioDictionary::E_AUDIO_MENU_UP : AudioDictionary::E_AUDIO_MENU_DOWN);
}

void View::PlayMenuPaint()
{
    PlayOnce(mMenuPaint, AudioDictionary::E_AUDIO_SPRAYCAN);
}

void View::PlayMenuTransition()
{
    // One of the two traffic transitions, chosen by the game's random generator.
    const int row = AudioDictionary::E_AUDIO_TRANSITION_TRAFFIC + mRNG.Next(2);
    PlayOnce(mMenuTransition, static_cast<AudioDictionary::EAudio>(row));
}

} // namespace ZarvoLib
