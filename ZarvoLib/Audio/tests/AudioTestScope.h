#pragma once
// For tests that play game sounds: the sound hooks bound to the fake platform sound manager, the
// given rows of the sound table loaded through it, and, when the scope ends, every mixer instance
// still alive freed (so none outlives the hooks; their static holders let go of them first) and
// the rows unloaded again.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "TestSupport/FakeSoundHooks.h"
#include "XnaSound/SoundEffect.h"
#include "XnaSound/SoundEffectInstance.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibView/View.h"

namespace AudioTest {

using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::MixerInstance;

// The instances the mixer lists now.
inline std::vector<MixerInstance*> LiveInstances()
{
    std::vector<MixerInstance*> live;
    for (auto* node = AudioMixer::maInstances.getHead(); node; node = node->mpNext)
        live.push_back(node->mItem);
    return live;
}

// The view's one-shot menu sounds (a button's tap makes one), handed back to the mixer and their
// slots emptied: the slots are statics that the next game's view would otherwise free again.
inline void FreeMenuSounds()
{
    for (MixerInstance** slot : {&ZarvoLib::View::mMenuNavigate, &ZarvoLib::View::mMenuMove,
                                 &ZarvoLib::View::mMenuPaint, &ZarvoLib::View::mMenuTransition})
        AudioMixer::DestroyInstance(*slot);
}

// Every instance the mixer still lists or waits to free, freed. The view's menu sounds, the world
// screen and its HUD overlay (whose components last as long as the process) hand theirs back
// first, as at the world screen's end, so that none of them keeps a freed instance for a later
// test.
inline void FreeEveryInstance()
{
    FreeMenuSounds();
    ZarvoLib::WorldScreen::DestroySounds();
    ZarvoLib::WorldScreen::mHUDOverlay.DestroySounds();
    // The level music's players give back their instances and sounds too.
    ZarvoLib::MusicManager::mDynamicMusicPlayer.Release();
    AudioMixer::UpdateRemoveOldInstances();
    for (MixerInstance* instance : LiveInstances())
        AudioMixer::DestroyInstance(instance);
    AudioMixer::UpdateRemoveOldInstances();
}

class AudioTestScope {
public:
    // keepEarlier: the instances alive when the scope starts belong to objects that outlive the
    // test (the HUD's static components), so only the instances made since are freed at the end,
    // and only the rows loaded here are unloaded.
    explicit AudioTestScope(std::initializer_list<int> loadedRows = {}, int slots = 64,
                            bool keepEarlier = false)
        : mHooks(slots), mbKeepEarlier(keepEarlier)
    {
        Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame = 0;
        if (keepEarlier)
            maEarlier = LiveInstances();
        for (int id : loadedRows) {
            if (!AudioDictionary::maAudioData[static_cast<size_t>(id)].mpSoundEffect)
                maLoadedRows.push_back(id);
            Load(id);
        }
    }
    ~AudioTestScope()
    {
        if (!mbKeepEarlier) {
            FreeEveryInstance();
            AudioDictionary::UnloadContent();
            return;
        }
        // The view's menu sounds are one-shots a test makes (a button's tap): never earlier.
        FreeMenuSounds();
        AudioMixer::UpdateRemoveOldInstances();
        for (MixerInstance* instance : LiveInstances())
            if (std::find(maEarlier.begin(), maEarlier.end(), instance) == maEarlier.end())
                AudioMixer::DestroyInstance(instance);
        AudioMixer::UpdateRemoveOldInstances();
        for (int id : maLoadedRows) {
            AudioDictionary::AudioData& row = AudioDictionary::maAudioData[static_cast<size_t>(id)];
            delete row.mpSoundEffect;
            row.mpSoundEffect = nullptr;
        }
    }
    AudioTestScope(const AudioTestScope&) = delete;
    AudioTestScope& operator=(const AudioTestScope&) = delete;

    // Loads the row's sound through the fake platform, as the load stages do.
    static void Load(int id)
    {
        AudioDictionary::AudioData& row = AudioDictionary::maAudioData[static_cast<size_t>(id)];
        if (!row.mpSoundEffect)
            row.mpSoundEffect = new Microsoft::Xna::Framework::Audio::SoundEffect(row.mPath);
    }
    // The fake platform's slot of an instance's sound.
    static TestSupport::FakeSoundSlot& Slot(const MixerInstance* instance)
    {
        return TestSupport::FakeSoundHooks::Slot(instance->getSound()->getPlatformHandle());
    }
    // The platform ends every sound that plays, seen from the next sound frame.
    static void EndEverySound()
    {
        for (TestSupport::FakeSoundSlot& slot : TestSupport::FakeSounds().maSlots)
            if (slot.mbInUse)
                slot.meState = Microsoft::Xna::Framework::Audio::SoundState::Stopped;
        ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
    }

private:
    TestSupport::FakeSoundHooks mHooks;
    bool mbKeepEarlier;
    std::vector<int> maLoadedRows;
    std::vector<MixerInstance*> maEarlier;
};

} // namespace AudioTest
