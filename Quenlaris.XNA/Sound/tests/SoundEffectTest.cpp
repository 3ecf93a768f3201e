/*
 * Runs sounds and their instances against fake hooks that record loads, frees, updates, state
 * queries and disposals, so the tests check which calls reach the platform. One test takes a table
 * of names through path choice, loading and freeing; the others follow instances from creation to
 * disposal. Each test gets its own fake hooks and starts at sound frame 0, since Frame is static
 * and would carry over. The fake's slot shows what an instance sent, and a test can also change it
 * to play the platform's part.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport/FakeSoundHooks.h"
#include "XnaSound/SoundEffect.h"
#include "XnaSound/SoundEffectInstance.h"

namespace {

using Microsoft::Xna::Framework::Audio::SoundEffect;
using Microsoft::Xna::Framework::Audio::SoundEffectInstance;
using State = Microsoft::Xna::Framework::Audio::SoundState::ESoundState;
using TestSupport::FakeSounds;

class SoundEffectTest : public testing::Test {
protected:
    SoundEffectTest() { SoundEffectInstance::Frame = 0; }
    // Four slots; the last test fills them all and then asks for a fifth.
    TestSupport::FakeSoundHooks mHooks{4};
};

TEST_F(SoundEffectTest, NamesPickThePathAndWhetherTheSoundIsStreamed)
{
    struct Case {
        const char16_t* name;
        const char16_t* path;
        bool streamed;
    };
    const Case cases[] = {
        // Music is streamed from the data root's "Audio/Music/" folder.
        {u"../ContentMusic/Audio/Music/Aftermath/Zudav Over sfx_01",
         u"Audio/Music/Aftermath/Zudav Over sfx_01", true},
        {u"../ContentMusic/Other/tune", u"Other/tune", false},
        // The same path without the prefix is loaded whole.
        {u"Audio/Music/Aftermath/Zudav Over sfx_01", u"Audio/Music/Aftermath/Zudav Over sfx_01", false},
        // Speech is streamed, except two short party lines.
        {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_2", u"Audio/VO 2/Prompts/Prompt_RADUV_110307_2", true},
        {u"Audio/VO 2/FR/Prompts/Prompt_RADUV_110307_2", u"Audio/VO 2/FR/Prompts/Prompt_RADUV_110307_2",
         true},
        {u"Audio/VO 2/Exclamations/PARTY_B_ROLL_109", u"Audio/VO 2/Exclamations/PARTY_B_ROLL_109", false},
        {u"Audio/VO 2/Exclamations/PARTY_B_ROLL_110", u"Audio/VO 2/Exclamations/PARTY_B_ROLL_110", false},
        {u"Audio/VO 2/Exclamations/PARTY_B_ROLL_108", u"Audio/VO 2/Exclamations/PARTY_B_ROLL_108", true},
        {u"Audio/vo 2/Prompts/x", u"Audio/vo 2/Prompts/x", false}, // the search keeps case
        {u"VO 2/", u"VO 2/", true},
        {u"O 2/", u"O 2/", false},
        {u"Audio/Engine/police_siren", u"Audio/Engine/police_siren", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a GetResourcePath that left the flag
        // unwritten would fail.
        bool streamed = !c.streamed;
        EXPECT_EQ(SoundEffect::GetResourcePath(c.name, &streamed), vystl::wstring(c.path));
        EXPECT_EQ(streamed, c.streamed)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));

        // Taken before the load because the fake numbers its handles in load order: the first
        // sound gets 0, the second 1.
        const size_t loads = FakeSounds().maLoads.size();
        SoundEffect sound(c.name);
        // An ASSERT, since back() below needs at least one recorded load.
        ASSERT_EQ(FakeSounds().maLoads.size(), loads + 1);
        EXPECT_EQ(FakeSounds().maLoads.back(), std::u16string(c.path));
        EXPECT_EQ(FakeSounds().maStreamed.back(), c.streamed);
        EXPECT_EQ(sound.getResourceHandle(), static_cast<int>(loads));
        EXPECT_EQ(sound.getDuration().getTicks(), 0);
    }
    // Each sound is destroyed at the end of its loop pass, so the 12 cases give 12 frees.
    EXPECT_EQ(FakeSounds().maFreed.size(), std::size(cases)) << "each sound frees its resource";
}

TEST_F(SoundEffectTest, AnInstanceSendsItsValuesWithEveryStateAndEveryChange)
{
    SoundEffect sound(u"Audio/Engine/police_siren");
    std::unique_ptr<SoundEffectInstance> instance(sound.CreateInstance());
    ASSERT_FALSE(instance->getIsDisposed());
    // The slot belongs to the fake, not to the instance, which is why it can still be read after
    // the instance is gone.
    TestSupport::FakeSoundSlot& slot = TestSupport::FakeSoundHooks::Slot(instance->getPlatformHandle());
    EXPECT_EQ(slot.miSound, sound.getResourceHandle());
    EXPECT_EQ(instance->getVolume(), 1.0f);
    EXPECT_EQ(instance->getPan(), 0.0f);
    EXPECT_EQ(instance->getPitch(), 1.0f);
    EXPECT_EQ(FakeSounds().miUpdates, 0) << "a new instance sends nothing";

    // Nothing has been sent yet, so the setter first fetches the state, gets Stopped and sends the
    // flag with it.
    instance->setIsLooped(true);
    EXPECT_TRUE(slot.mbLooped);
    EXPECT_EQ(slot.meState, State::Stopped) << "the loop flag goes with the current state";
    instance->Play();
    EXPECT_EQ(slot.meState, State::Playing);
    instance->setVolume(0.5f);
    instance->setVolume(0.5f);
    // The three updates are the loop flag, Play and the first setVolume; the second returns before
    // sending.
    EXPECT_EQ(FakeSounds().miUpdates, 3) << "the same volume again sends nothing";
    EXPECT_EQ(slot.mfVolume, 0.5f);
    EXPECT_EQ(slot.meState, State::Playing);
    instance->setPan(-0.25f);
    EXPECT_EQ(slot.mfPan, -0.25f);
    instance->setPanOption(Microsoft::Xna::Framework::Audio::PanOption::EPanOption(2));
    EXPECT_EQ(slot.miPanOption, 2);
    instance->Pause();
    EXPECT_EQ(slot.meState, State::Paused);
    // Pause has just recorded Paused for this frame, so Resume goes on to Play.
    instance->Resume();
    EXPECT_EQ(slot.meState, State::Playing);

    // From here the instance is playing: the first Resume sends nothing, Stop sends one update,
    // and the Resume after it sends nothing, which makes updates + 1.
    const int updates = FakeSounds().miUpdates;
    instance->Resume();
    instance->Stop();
    instance->Resume();
    EXPECT_EQ(FakeSounds().miUpdates, updates + 1) << "resume acts on a paused instance only";
    EXPECT_EQ(slot.meState, State::Stopped);

    instance.reset();
    EXPECT_FALSE(slot.mbInUse) << "the slot goes back with the instance";
    EXPECT_EQ(FakeSounds().miDisposed, 1);
}

TEST_F(SoundEffectTest, TheStateIsFetchedAtMostOncePerSoundFrame)
{
    SoundEffect sound(u"Audio/Alerts/crashover");
    std::unique_ptr<SoundEffectInstance> instance(sound.CreateInstance());
    TestSupport::FakeSoundSlot& slot = TestSupport::FakeSoundHooks::Slot(instance->getPlatformHandle());
    instance->Play();
    // Changed behind the instance's back, so only a query could notice it.
    slot.meState = State::Stopped; // the platform ends the sound
    EXPECT_EQ(instance->getState(), State::Playing) << "what Play sent holds for this frame";
    EXPECT_EQ(FakeSounds().miStateQueries, 0);

    // The record is from frame 0 and Frame is now 1, so the first getState asks the platform and
    // the second reuses its answer.
    ++SoundEffectInstance::Frame;
    EXPECT_EQ(instance->getState(), State::Stopped);
    EXPECT_EQ(instance->getState(), State::Stopped);
    EXPECT_EQ(FakeSounds().miStateQueries, 1);

    // Both calls refresh the record within frame 1, so the query count stays at 1.
    instance->Play();
    instance->Stop();
    EXPECT_EQ(instance->getState(), State::Stopped);
    EXPECT_EQ(FakeSounds().miStateQueries, 1) << "a stop answers for the rest of the frame";
    ++SoundEffectInstance::Frame;
    EXPECT_EQ(instance->getState(), State::Stopped);
    EXPECT_EQ(FakeSounds().miStateQueries, 2) << "the next frame asks again";
}

TEST_F(SoundEffectTest, WithoutAFreeSlotOrAResourceTheInstanceIsDisposedAndInert)
{
    SoundEffect sound(u"Audio/Alerts/crashover");
    std::vector<std::unique_ptr<SoundEffectInstance>> held;
    for (int i = 0; i < 4; ++i)
        held.emplace_back(sound.CreateInstance());
    // The four held instances use up every slot, so this one is built on a negative handle.
    std::unique_ptr<SoundEffectInstance> extra(sound.CreateInstance());
    EXPECT_TRUE(extra->getIsDisposed());
    // Counted before the calls on the disposed instance, so a single update from any of them would
    // show.
    const int updates = FakeSounds().miUpdates;
    extra->setIsLooped(true);
    extra->setVolume(0.2f);
    extra->Play();
    extra->setPanOption(Microsoft::Xna::Framework::Audio::PanOption::EPanOption(1));
    EXPECT_EQ(extra->getState(), State::Stopped);
    EXPECT_EQ(FakeSounds().miUpdates, updates);
    EXPECT_EQ(FakeSounds().miStateQueries, 0);
    extra.reset();
    // The four held instances are still alive here, so a count above 0 could come only from the
    // extra one.
    EXPECT_EQ(FakeSounds().miDisposed, 0) << "a disposed instance has no slot to give back";

    // A sound whose load gave no resource makes disposed instances without asking the platform.
    Microsoft::Xna::Framework::HardwareInterface::SoundLoadFunction = [](const vystl::wstring&, bool) {
        return -1;
    };
    // Gives the four slots back first, so that the next instance is disposed for want of a
    // resource and not of a slot, and the final count of live slots can reach 0.
    held.clear();
    SoundEffect none(u"Audio/missing");
    std::unique_ptr<SoundEffectInstance> silent(none.CreateInstance());
    EXPECT_TRUE(silent->getIsDisposed());
    EXPECT_EQ(FakeSounds().LiveSlots(), 0);
}

} // namespace
