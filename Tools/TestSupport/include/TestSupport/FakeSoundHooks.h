#pragma once
// Binds the sound hooks of the hook table to an in-memory stand-in of the platform's sound manager
// for one test, and the stand-ins of DefaultHooks.h to every other hook nothing is bound to; puts
// the table back after. Loaded sounds are numbered in load order and remember
// their name; instances take the lowest free slot of the sound's platform (-1 when every one of
// the slots is taken or the sound has no resource). A test reads and writes the slots (for example
// it ends a sound by setting its state to stopped) and counts the calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/DefaultHooks.h"
#include "XnaHardware/HardwareInterface.h"

namespace TestSupport {

struct FakeSoundSlot {
    bool mbInUse = false;
    int miSound = -1;
    Microsoft::Xna::Framework::Audio::SoundState::ESoundState meState =
        Microsoft::Xna::Framework::Audio::SoundState::Stopped;
    float mfVolume = 1.0f;
    float mfPitch = 1.0f;
    float mfPan = 0.0f;
    bool mbLooped = false;
    int miPanOption = 0;
};

struct FakeSoundPlatform {
    // Every sound loaded, in order (the handle is the position), with its streamed flag.
    std::vector<std::u16string> maLoads;
    std::vector<bool> maStreamed;
    std::vector<int> maFreed;
    std::vector<FakeSoundSlot> maSlots = std::vector<FakeSoundSlot>(64);
    int miUpdates = 0;
    int miStateQueries = 0;
    int miDisposed = 0;

    int LiveSlots() const
    {
        int live = 0;
        for (const FakeSoundSlot& slot : maSlots)
            live += slot.mbInUse ? 1 : 0;
        return live;
    }
};

inline FakeSoundPlatform& FakeSounds()
{
    static FakeSoundPlatform sPlatform;
    return sPlatform;
}

class FakeSoundHooks {
public:
    // slotCount: how many instances the platform can hold at once.
    explicit FakeSoundHooks(int slotCount = 64)
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        using State = Microsoft::Xna::Framework::Audio::SoundState::ESoundState;
        FakeSounds() = FakeSoundPlatform();
        FakeSounds().maSlots.assign(static_cast<size_t>(slotCount), FakeSoundSlot());
        HI::SoundLoadFunction = [](const vystl::wstring& name, bool streamed) {
            FakeSounds().maLoads.emplace_back(name.begin(), name.end());
            FakeSounds().maStreamed.push_back(streamed);
            return static_cast<int>(FakeSounds().maLoads.size()) - 1;
        };
        HI::SoundFreeFunction = [](int sound) { FakeSounds().maFreed.push_back(sound); };
        HI::CreateSoundEffectInstanceFunction = [](int sound) {
            std::vector<FakeSoundSlot>& slots = FakeSounds().maSlots;
            for (size_t i = 0; i < slots.size(); ++i) {
                if (!slots[i].mbInUse) {
                    slots[i] = FakeSoundSlot();
                    slots[i].mbInUse = true;
                    slots[i].miSound = sound;
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        HI::DisposeSoundEffectInstanceFunction = [](int instance) {
            ++FakeSounds().miDisposed;
            Slot(instance).mbInUse = false;
        };
        HI::GetSoundEffectInstanceStateFunction = [](int instance) {
            ++FakeSounds().miStateQueries;
            return Slot(instance).meState;
        };
        HI::UpdateSoundEffectInstanceFunction = [](int instance, State state, float volume, float pitch,
                                                   float pan, bool loop) {
            ++FakeSounds().miUpdates;
            FakeSoundSlot& slot = Slot(instance);
            slot.meState = state;
            slot.mfVolume = volume;
            slot.mfPitch = pitch;
            slot.mfPan = pan;
            slot.mbLooped = loop;
        };
        HI::GetSoundEffectInstancePanOption = [](int instance) {
            return Microsoft::Xna::Framework::Audio::PanOption::EPanOption(Slot(instance).miPanOption);
        };
        HI::SetSoundEffectInstancePanOption =
            [](int instance, Microsoft::Xna::Framework::Audio::PanOption::EPanOption option) {
                Slot(instance).miPanOption = option;
            };
        BindDefaultHooksWhereUnbound();
    }
    FakeSoundHooks(const FakeSoundHooks&) = delete;
    FakeSoundHooks& operator=(const FakeSoundHooks&) = delete;

    // The slot of a platform handle; a test's bad handle fails the test rather than corrupting memory.
    static FakeSoundSlot& Slot(int instance)
    {
        std::vector<FakeSoundSlot>& slots = FakeSounds().maSlots;
        if (instance < 0 || static_cast<size_t>(instance) >= slots.size()) {
            ADD_FAILURE() << "the platform was handed the sound instance " << instance;
            static FakeSoundSlot sSpare;
            return sSpare;
        }
        return slots[static_cast<size_t>(instance)];
    }

private:
    SavedHooks mSaved;
};

} // namespace TestSupport
