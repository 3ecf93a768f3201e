/*
 * Tests the mixer and its instances against a fake sound platform whose slots show the volume, pan
 * and state that reached it. A test creates instances through a handle, plays them, runs
 * AudioMixer::Update as one mixer step and then reads the slots. Category volumes are worked out
 * in that step, and a sound that starts takes those of the last step, so the order of Play and
 * Update decides what is heard. The mixer's state is static and shared by all tests, so the
 * fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "AudioTestScope.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibView/View.h"

namespace {

using AudioTest::AudioTestScope;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Audio::SoundEffect;
using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::MixerInstance;
using ZarvoLib::View;
using State = Microsoft::Xna::Framework::Audio::SoundState::ESoundState;
using TestSupport::FakeSounds;

// Lets the tests count through categories as plain integers, and also pass a number that is no
// category.
AudioDictionary::EMixerType Category(int c)
{
    return static_cast<AudioDictionary::EMixerType>(c);
}

class AudioMixerTest : public testing::Test {
protected:
    // The slots parameter is the number of sounds the fake platform can hold at a time. A derived
    // fixture can ask for another number.
    explicit AudioMixerTest(int slots = 64) : mSounds({}, slots), mEffect(u"Audio/test_tone")
    {
        // The order matters. Reset leaves the category percentages at 0, and tests that set none
        // of their own count on the 50 % they have once Construct has run.
        AudioMixer::Reset();
        AudioMixer::Construct();
        View::SetGameTimestep(1.0f / 30.0f);
        View::mfSimTimestep = 1.0f / 30.0f;
    }
    ~AudioMixerTest() override
    {
        // Runs before the members are destroyed, so the mixer is cleared while the effect and the
        // fake platform still exist. The timesteps and the super feature flag lie outside the
        // mixer and are put back by hand.
        AudioMixer::Reset();
        AudioMixer::Construct();
        ZarvoLib::SuperFeatureManager::mbIsPlayingSuperFeature = false;
        View::SetGameTimestep(0.0f);
        View::mfSimTimestep = 0.0f;
    }

    // A new instance of the test sound in the category, not tracked by a sound-table row (id 748).
    MixerInstance* Make(int category,
                        MixerInstance::EProximityType proximity = MixerInstance::E_PROXIMITY_NONE)
    {
        // Starts as null, so CreateInstance finds no held instance to replace. The caller gets the
        // only handle and gives it back through DestroyInstance.
        MixerInstance* instance = nullptr;
        AudioMixer::CreateInstance(instance, AudioDictionary::E_AUDIO_COUNT, Category(category),
                                   mEffect.CreateInstance(), nullptr, proximity);
        return instance;
    }
    // A new sound frame, as the view starts every update with one.
    static void NextFrame() { ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame; }

    // Declared before mEffect, so the fake platform is there when the effect is built and goes
    // after it.
    AudioTestScope mSounds;
    SoundEffect mEffect;
};

// A reset puts back what a mix file, the player's settings, the statuses and the ducking rules
// changed, so the next test starts as the program does.
TEST_F(AudioMixerTest, ResetPutsBackTheStartValues)
{
    // Each value differs from its start value, or the checks after Reset would hold without a
    // reset.
    AudioMixer::mfThreshold = 7.0f;
    AudioMixer::mfPropsRadius = 3.0f;
    AudioMixer::mfVehicleFallOff = 90.0f;
    AudioMixer::mfMasterFader = 10.0f;
    AudioMixer::mfVoVolume = 0.2f;
    AudioMixer::maeStatus[3] = AudioMixer::E_STATUS_SOLO;
    AudioMixer::mafCategoryVolumePercentage[4] = 80.0f;
    AudioMixer::mfHUDMessageTimeout = 2.0f;
    AudioMixer::mbFadingHUDOut = true;
    AudioMixer::Update();
    // Shows that the counter had moved, so that the 0 expected after Reset means something.
    ASSERT_GT(AudioMixer::GetCounters().miUpdate, 0);

    AudioMixer::Reset();
    EXPECT_EQ(AudioMixer::mfThreshold, 1000.0f);
    EXPECT_EQ(AudioMixer::mfPropsRadius, 20.0f);
    EXPECT_EQ(AudioMixer::mfVehicleFallOff, 25.0f);
    EXPECT_EQ(AudioMixer::mfMasterFader, 100.0f);
    EXPECT_EQ(AudioMixer::mfVoVolume, 1.0f);
    EXPECT_EQ(AudioMixer::maeStatus[3], 0);
    EXPECT_EQ(AudioMixer::mafCategoryVolumePercentage[4], 0.0f);
    EXPECT_EQ(AudioMixer::mafTempCategoryVolume[4], 0.0f);
    EXPECT_EQ(AudioMixer::mfHUDMessageTimeout, 0.0f);
    EXPECT_FALSE(AudioMixer::mbFadingHUDOut);
    EXPECT_EQ(AudioMixer::GetCounters().miUpdate, 0);
}

TEST_F(AudioMixerTest, PositionedSoundsFadeWithDistanceAsTheMixFileSays)
{
    struct Case {
        MixerInstance::EProximityType type;
        float distance;
        float volume;
    };
    // A value that names none of the proximity types. It is expected to fade like
    // E_PROXIMITY_NONE.
    const auto unknown = static_cast<MixerInstance::EProximityType>(9);
    // Buildings have a radius of 160 and a fall-off of 25 %: full volume up to 80, 0.25 at 160,
    // and 0.25 * (160 / 240)² = 1/9 at 240. Props have a radius of 20, so at 30 they give 0.25 *
    // (20 / 30)² = 1/9.
    const Case cases[] = {
        // Half the radius at full volume, the fall-off at the radius, then the inverse square.
        {MixerInstance::E_PROXIMITY_BUILDINGS, 0.0f, 1.0f},
        {MixerInstance::E_PROXIMITY_BUILDINGS, 80.0f, 1.0f},
        {MixerInstance::E_PROXIMITY_BUILDINGS, 160.0f, 0.25f},
        {MixerInstance::E_PROXIMITY_BUILDINGS, 240.0f, 1.0f / 9.0f},
        {MixerInstance::E_PROXIMITY_VEHICLE_EXPLOSIONS, 80.0f, 0.25f},
        {MixerInstance::E_PROXIMITY_VEHICLE_IMPACTS, 40.0f, 1.0f},
        {MixerInstance::E_PROXIMITY_VEHICLES, 80.0f, 0.25f},
        {MixerInstance::E_PROXIMITY_PROPS, 10.0f, 1.0f},
        {MixerInstance::E_PROXIMITY_PROPS, 30.0f, 1.0f / 9.0f},
        // No proximity: a radius of 100 and a fall-off of 5 %.
        {MixerInstance::E_PROXIMITY_NONE, 50.0f, 1.0f},
        {MixerInstance::E_PROXIMITY_NONE, 100.0f, 0.05f},
        {unknown, 100.0f, 0.05f},
    };
    for (const Case& c : cases) {
        MixerInstance* instance = Make(AudioDictionary::E_MIXER_IMPACT, c.type);
        const Vector3 position(0.0f, c.distance, 0.0f);
        instance->SetFixedObjectPosition(&position);
        // The listener is at the origin. Update works out the distance that GetProximityVolume
        // then uses, so it has to come first.
        instance->Update(Vector3());
        EXPECT_FLOAT_EQ(instance->getDistance(), c.distance);
        EXPECT_NEAR(instance->GetProximityVolume(), c.volume, 1e-5f) << c.type << " at " << c.distance;
        AudioMixer::DestroyInstance(instance);
    }

    MixerInstance* building = Make(AudioDictionary::E_MIXER_IMPACT, MixerInstance::E_PROXIMITY_BUILDINGS);
    // At 240 the volume would be 1/9, so the 1.0 expected next can come from the flag alone.
    const Vector3 far(240.0f, 0.0f, 0.0f);
    building->SetFixedObjectPosition(&far);
    building->Update(Vector3());
    // The super feature's end sequence lifts every attenuation.
    ZarvoLib::SuperFeatureManager::mbIsPlayingSuperFeature = true;
    // There is no Update in between: the flag is looked at when the volume is asked for.
    EXPECT_EQ(building->GetProximityVolume(), 1.0f);
    // Has to be cleared first, because the flag would also lift the silence that the small radius
    // is to show.
    ZarvoLib::SuperFeatureManager::mbIsPlayingSuperFeature = false;
    // A radius below 2 silences the type even at the listener's place.
    AudioMixer::mfBuildingsRadius = 1.9f;
    // Distance 0 gives full volume at a normal radius, so the 0 found here is due to the radius.
    const Vector3 here;
    building->SetFixedObjectPosition(&here);
    building->Update(Vector3());
    EXPECT_EQ(building->GetProximityVolume(), 0.0f);
    AudioMixer::DestroyInstance(building);
}

TEST_F(AudioMixerTest, APositionedSoundPansByItsSidewaysOffset)
{
    struct Case {
        float offset;
        float stereo;
        float pan;
    };
    // The figures follow offset * stereo / 4000, held between -1 and 1: 40 * 50 / 4000 is 0.5 and
    // -20 * 25 / 4000 is -0.125, while -100 * 50 / 4000 is -1.25 and becomes -1.
    const Case cases[] = {
        {40.0f, 50.0f, 0.5f},  {-100.0f, 50.0f, -1.0f},  {80.0f, 50.0f, 1.0f}, {200.0f, 50.0f, 1.0f},
        {40.0f, 100.0f, 1.0f}, {-20.0f, 25.0f, -0.125f}, {0.0f, 50.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AudioMixer::mfStereo = c.stereo;
        MixerInstance* instance = Make(AudioDictionary::E_MIXER_ENGINE);
        // The listener is at x 10; the sound at x 10 + offset and 30 units ahead.
        const Vector3 position(10.0f + c.offset, 30.0f, 0.0f);
        instance->SetFixedObjectPosition(&position);
        instance->Update(Vector3(10.0f, 0.0f, 0.0f));
        // The offset is the sound's x less the listener's x. The 30 units ahead take no part in it
        // or in the pan.
        EXPECT_FLOAT_EQ(instance->getSidewaysOffset(), c.offset);
        EXPECT_NEAR(AudioTestScope::Slot(instance).mfPan, c.pan, 1e-6f)
            << c.offset << " at stereo " << c.stereo;
        // The instance was never played. The time grows by 1/30 s for the one Update it was given.
        EXPECT_NEAR(instance->getTimeSincePlayed(), 1.0f / 30.0f, 1e-6f)
            << "each update adds the game timestep";
        AudioMixer::DestroyInstance(instance);
    }
}

TEST_F(AudioMixerTest, TheMasterFaderScalesEveryPlayingSoundFromTheNextStep)
{
    struct Case {
        float master;
        float volume;
    };
    // The fader is a percentage held between 0 and 100: 150 is heard like 100, and -10 like 0.
    const Case cases[] = {{150.0f, 1.0f}, {100.0f, 1.0f}, {50.0f, 0.5f}, {0.0f, 0.0f}, {-10.0f, 0.0f}};
    // With the category at 100 % the slot's volume is the fader's share and nothing else.
    AudioMixer::mafCategoryVolumePercentage[AudioDictionary::E_MIXER_INTERFACE] = 100.0f;
    MixerInstance* instance = Make(AudioDictionary::E_MIXER_INTERFACE);
    instance->Play();
    // Nothing played in the category at the last step: the sound starts silent, and is heard from
    // the next step on.
    EXPECT_EQ(AudioTestScope::Slot(instance).mfVolume, 0.0f);
    for (const Case& c : cases) {
        AudioMixer::mfMasterFader = c.master;
        NextFrame();
        AudioMixer::Update();
        EXPECT_FLOAT_EQ(AudioTestScope::Slot(instance).mfVolume, c.volume) << c.master;
    }
    // Play leaves the master fader out; the next step puts it in.
    AudioMixer::mfMasterFader = 50.0f;
    // The last case left the slot at 0. Play sets it to 1.0, the category's volume without the
    // fader's 50 %.
    instance->Play();
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(instance).mfVolume, 1.0f);
    NextFrame();
    AudioMixer::Update();
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(instance).mfVolume, 0.5f);
    AudioMixer::DestroyInstance(instance);
}

TEST_F(AudioMixerTest, APlayedSoundIsTheCategoryTimesItsRowItsProximityAndItsOwnVolume)
{
    AudioTestScope::Load(AudioDictionary::E_MENU_SELECT); // a row at volume 0.35
    AudioMixer::mafCategoryVolumePercentage[AudioDictionary::E_MIXER_INTERFACE] = 80.0f;
    // A category without a playing sound has volume 0 after a step. This second sound plays
    // through the step so that the one under test finds 0.8 when it starts.
    MixerInstance* other = Make(AudioDictionary::E_MIXER_INTERFACE);
    other->Play();
    AudioMixer::Update();
    MixerInstance* instance = nullptr;
    // No category is given here, so the instance takes the one of its row, along with the row's
    // volume.
    AudioMixer::CreateInstance(instance, AudioDictionary::E_MENU_SELECT);
    EXPECT_EQ(instance->mMixerType, AudioDictionary::E_MIXER_INTERFACE) << "the row's category";
    EXPECT_FLOAT_EQ(instance->getDictionaryVolume(), 0.35f);
    EXPECT_EQ(AudioTestScope::Slot(instance).mfVolume, 0.0f) << "silent until played";
    instance->setVolume(0.5f);
    instance->Play();
    // 0.8 for the category, 0.35 for the row and 0.5 for the instance make 0.14. It has no place,
    // so its proximity takes nothing away.
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(instance).mfVolume, 0.8f * 0.35f * 0.5f);
    // The setter alone does not reach the slot. The step below brings it from 0.14 to 0.28.
    instance->setVolume(1.0f);
    NextFrame();
    AudioMixer::Update();
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(instance).mfVolume, 0.8f * 0.35f)
        << "an own volume is heard at the next step";
}

// The one-shot form: the row's sound, playing at once; a handle that held an instance has it
// stopped and freed, and an id without a loaded row still leaves an instance in the handle.
TEST_F(AudioMixerTest, CreateAndPlayReplacesTheHeldInstanceAndPlaysTheRowsSound)
{
    AudioTestScope::Load(AudioDictionary::E_MENU_SELECT);
    MixerInstance* handle = Make(AudioDictionary::E_MIXER_INTERFACE);
    handle->Play();
    // Kept as a number, because the handle points to another instance after the next call.
    const int first = handle->getSound()->getPlatformHandle();
    AudioMixer::CreateAndPlay(handle, AudioDictionary::E_MENU_SELECT);
    // Replacing frees the old sound within the call, without a mixer step, unlike a hand-back
    // through DestroyInstance.
    EXPECT_FALSE(FakeSounds().maSlots[static_cast<size_t>(first)].mbInUse) << "the held one is freed";
    ASSERT_NE(handle->getSound(), nullptr);
    EXPECT_EQ(handle->getState(), MixerInstance::E_STATE_PLAYING);
    EXPECT_EQ(AudioTestScope::Slot(handle).meState, State::Playing);
    EXPECT_FLOAT_EQ(handle->getDictionaryVolume(), 0.35f);
    // A count of 1 shows that the old instance left the list and the new one entered it.
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 1);
    AudioMixer::DestroyInstance(handle);

    // This row was not loaded in the test, so there is no sound to play. The handle must still be
    // filled, since callers go on to use it.
    MixerInstance* silent = nullptr;
    AudioMixer::CreateAndPlay(silent, AudioDictionary::E_COPS_SIREN);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getSound(), nullptr);
    AudioMixer::DestroyInstance(silent);
}

// A mixer built again forgets the categories' volumes of the last mixer's last step: a sound
// played before its first step is silent, as in a new process.
TEST_F(AudioMixerTest, AMixerBuiltAgainStartsWithTheCategoriesSilent)
{
    AudioMixer::mafCategoryVolumePercentage[AudioDictionary::E_MIXER_INTERFACE] = 80.0f;
    MixerInstance* other = Make(AudioDictionary::E_MIXER_INTERFACE);
    other->Play();
    // This step stores 0.8 as the category's volume, because a sound is playing in it.
    AudioMixer::Update();
    MixerInstance* before = Make(AudioDictionary::E_MIXER_INTERFACE);
    before->Play();
    // Proves that there is a stored volume to forget; otherwise the silence after Construct would
    // show nothing.
    ASSERT_FLOAT_EQ(AudioTestScope::Slot(before).mfVolume, 0.8f) << "the category's volume of the last step";

    AudioMixer::Construct();
    MixerInstance* after = Make(AudioDictionary::E_MIXER_INTERFACE);
    after->Play();
    EXPECT_EQ(AudioTestScope::Slot(after).mfVolume, 0.0f);
}

TEST_F(AudioMixerTest, WithEveryCategoryAtFullTheThresholdCutsEveryCategoryFromTen)
{
    std::vector<MixerInstance*> instances;
    // One playing sound in each category, all at 100 %, so that each adds 100 to the sum the
    // threshold is compared with.
    for (int c = 0; c < AudioMixer::KI_NUM_CATEGORIES; ++c) {
        AudioMixer::mafCategoryVolumePercentage[c] = 100.0f;
        instances.push_back(Make(c));
        instances.back()->Play();
    }
    AudioMixer::Update();
    for (int c = 0; c < AudioMixer::KI_NUM_CATEGORIES; ++c) {
        EXPECT_EQ(AudioMixer::GetNumberOfSounds(Category(c)), 1) << c;
        // The categories are taken in the order of their numbers, and one is silent once those
        // before it add up to the threshold. At 1000 the categories 0 to 9 reach it, so 10 is the
        // first to be cut.
        EXPECT_EQ(AudioTestScope::Slot(instances[static_cast<size_t>(c)]).mfVolume, c < 10 ? 1.0f : 0.0f)
            << c;
    }
    // A lower threshold cuts sooner; the category that carries the sum over it keeps its volume.
    AudioMixer::mfThreshold = 250.0f;
    NextFrame();
    // Works out the category volumes without a full step, so they are read from the mixer and not
    // from the slots. At 250, category 2 follows a sum of 200 and stays; category 3 follows 300
    // and is cut.
    AudioMixer::UpdateCategoryVolumes();
    for (int c = 0; c < AudioMixer::KI_NUM_CATEGORIES; ++c)
        EXPECT_EQ(AudioMixer::mafTempCategoryVolume[c], c < 3 ? 1.0f : 0.0f) << c;
    // The loop takes references, so DestroyInstance clears the pointers in the vector itself and
    // not copies of them.
    for (MixerInstance*& instance : instances)
        AudioMixer::DestroyInstance(instance);
}

TEST_F(AudioMixerTest, TheUserVolumesScaleTheirCategoriesAndOnlyPlayingCategoriesHaveAVolume)
{
    AudioMixer::setVoVolume(0.5f);
    AudioMixer::setEffectsVolume(0.25f);
    struct Case {
        int category;
        float volume;
    };
    // At 50 %: speech by the voice-over volume, music by neither, the rest by the effects volume.
    const Case cases[] = {{AudioDictionary::E_MIXER_VOICE_OVER, 0.25f},
                          {AudioDictionary::E_MIXER_HUD_STINGER, 0.125f},
                          {AudioDictionary::E_MIXER_PLAYLIST_MUSIC, 0.5f},
                          {AudioDictionary::E_MIXER_DYNAMIC_MUSIC, 0.5f},
                          {AudioDictionary::E_MIXER_AMBIENCE, 0.125f}};
    std::vector<MixerInstance*> instances;
    // All five categories play at the same time. Together they stay far below the threshold of
    // 1000, so the volumes found come from the player's settings and not from the cut.
    for (const Case& c : cases) {
        instances.push_back(Make(c.category));
        instances.back()->Play();
    }
    // Played and then paused, to show that a paused sound neither counts nor gives its category a
    // volume.
    MixerInstance* paused = Make(AudioDictionary::E_MIXER_ENGINE);
    paused->Play();
    paused->Pause();
    AudioMixer::Update();
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AudioMixer::mafTempCategoryVolume[c.category], c.volume) << c.category;
    EXPECT_EQ(AudioMixer::mafTempCategoryVolume[AudioDictionary::E_MIXER_ENGINE], 0.0f)
        << "paused: not playing";
    EXPECT_EQ(AudioMixer::GetNumberOfSounds(AudioDictionary::E_MIXER_ENGINE), 0);
    // A category number out of range is answered with 0.
    EXPECT_EQ(AudioMixer::GetNumberOfSounds(Category(27)), 0) << "no such category";
}

TEST_F(AudioMixerTest, ASoloCategoryMutesEveryOtherOneForGood)
{
    MixerInstance* solo = Make(AudioDictionary::E_MIXER_FEATURE_LOOP);
    MixerInstance* other = Make(AudioDictionary::E_MIXER_INTERFACE);
    solo->Play();
    other->Play();
    // The status is set on one category. It is the next Update that writes E_STATUS_MUTED into all
    // the others.
    AudioMixer::maeStatus[AudioDictionary::E_MIXER_FEATURE_LOOP] = AudioMixer::E_STATUS_SOLO;
    AudioMixer::Update();
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(solo).mfVolume, 0.5f);
    EXPECT_EQ(AudioTestScope::Slot(other).mfVolume, 0.0f);
    for (int c = 0; c < AudioMixer::KI_NUM_CATEGORIES; ++c)
        EXPECT_EQ(AudioMixer::maeStatus[c], c == AudioDictionary::E_MIXER_FEATURE_LOOP
                                                ? AudioMixer::E_STATUS_SOLO
                                                : AudioMixer::E_STATUS_MUTED);
    // Taking the solo away does not bring the others back, because their own statuses were
    // overwritten. They stay silent until each is set to normal or the mixer is reset.
    AudioMixer::maeStatus[AudioDictionary::E_MIXER_FEATURE_LOOP] = AudioMixer::E_STATUS_NORMAL;
    NextFrame();
    AudioMixer::Update();
    EXPECT_EQ(AudioTestScope::Slot(other).mfVolume, 0.0f) << "the mutes stay";
}

TEST_F(AudioMixerTest, HandedBackInstancesWaitStoppedForTheNextStepAndReplacedOnesGoAtOnce)
{
    // Handing back an empty handle does nothing and puts nothing on the remove list.
    MixerInstance* none = nullptr;
    AudioMixer::DestroyInstance(none);
    AudioMixer::UpdatePlayOnceThenDestroy(none);
    EXPECT_EQ(AudioMixer::maRemoveList.miCount, 0);

    MixerInstance* handle = Make(AudioDictionary::E_MIXER_REWARD);
    handle->Play();
    // Meant to be called again and again on a handle: it leaves the instance alone until its sound
    // has stopped, and hands it back then.
    AudioMixer::UpdatePlayOnceThenDestroy(handle);
    EXPECT_NE(handle, nullptr) << "a playing sound is kept";
    handle->Pause();
    AudioMixer::UpdatePlayOnceThenDestroy(handle);
    EXPECT_NE(handle, nullptr) << "so is a paused one";
    handle->Resume();
    AudioMixer::Update();
    // The count was taken by the Update above, which is why the sound was resumed before it.
    EXPECT_EQ(AudioMixer::GetNumberOfSounds(AudioDictionary::E_MIXER_REWARD), 1);

    // Lets the platform end the sound on its own, as when it has played to its end. The mixer has
    // not been told.
    AudioTestScope::EndEverySound();
    MixerInstance* kept = handle;
    // The slot number is read now, because the next Update frees the instance and kept may not be
    // used after that.
    const int slot = kept->getSound()->getPlatformHandle();
    AudioMixer::UpdatePlayOnceThenDestroy(handle);
    EXPECT_EQ(handle, nullptr) << "the handle is cleared at once";
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 1) << "still listed, stopped, until the next step";
    EXPECT_TRUE(FakeSounds().maSlots[static_cast<size_t>(slot)].mbInUse);
    // The step empties the remove list, and with that the instance leaves mixer and platform.
    AudioMixer::Update();
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 0);
    EXPECT_FALSE(FakeSounds().maSlots[static_cast<size_t>(slot)].mbInUse);
    EXPECT_EQ(AudioMixer::GetNumberOfSounds(AudioDictionary::E_MIXER_REWARD), 0);

    // Creating into a handle that holds an instance stops and frees it in the same call.
    MixerInstance* replaced = Make(AudioDictionary::E_MIXER_REWARD);
    replaced->Play();
    const int first = replaced->getSound()->getPlatformHandle();
    AudioMixer::CreateInstance(replaced, AudioDictionary::E_AUDIO_COUNT, AudioDictionary::E_MIXER_REWARD,
                               mEffect.CreateInstance());
    EXPECT_FALSE(FakeSounds().maSlots[static_cast<size_t>(first)].mbInUse);
    EXPECT_EQ(FakeSounds().maSlots[static_cast<size_t>(first)].meState, State::Stopped);
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 1);
    // The replaced instance did not wait on the remove list. It was stopped, freed and taken off
    // the list of instances within the call.
    EXPECT_EQ(AudioMixer::maRemoveList.miCount, 0);
    AudioMixer::DestroyInstance(replaced);
}

TEST_F(AudioMixerTest, ASoundWithoutAPlaceIsNeverMovedNorPanned)
{
    MixerInstance* instance = Make(AudioDictionary::E_MIXER_INTERFACE);
    instance->Play();
    // Three steps with no object or fixed position. Time since played, distance and pan stay at 0,
    // as they are updated for a sound with a place.
    for (int i = 0; i < 3; ++i) {
        NextFrame();
        AudioMixer::Update();
    }
    EXPECT_EQ(instance->getTimeSincePlayed(), 0.0f);
    EXPECT_EQ(instance->getDistance(), 0.0f);
    EXPECT_EQ(AudioTestScope::Slot(instance).mfPan, 0.0f);
    EXPECT_FALSE(instance->getHasObjectId());
    const ZarvoLib::ObjectId object(42);
    instance->SetObject(&object);
    EXPECT_TRUE(instance->getHasObjectId());
    const Vector3 position(1.0f, 2.0f, 3.0f);
    instance->SetFixedObjectPosition(&position);
    EXPECT_TRUE(instance->getHasFixedPosition());
    // The object and the fixed position exclude each other: whichever is set last decides where
    // the sound is.
    instance->SetObject(&object);
    EXPECT_FALSE(instance->getHasFixedPosition()) << "following an object again";
    AudioMixer::DestroyInstance(instance);
}

TEST_F(AudioMixerTest, AnInstanceOfARowNotLoadedOrOfNoRowIsSilentAndGoesAtOnce)
{
    // A row that exists but is not loaded, the first id past the table, a negative id and one far
    // beyond the table.
    for (int id : {static_cast<int>(AudioDictionary::E_COPS_SIREN),
                   static_cast<int>(AudioDictionary::E_AUDIO_COUNT), -1, 5000}) {
        MixerInstance* instance = nullptr;
        AudioMixer::CreateInstance(instance, static_cast<AudioDictionary::EAudio>(id));
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->getSound(), nullptr);
        // Without a loaded row to take a volume from, the factor is 1.0.
        EXPECT_EQ(instance->getDictionaryVolume(), 1.0f);
        // These calls must do no harm without a sound. The state remains stopped throughout, so
        // the hand-back below takes the instance at the first try.
        instance->setIsLooped(true);
        instance->Play();
        instance->Pause();
        EXPECT_EQ(instance->getState(), MixerInstance::E_STATE_STOPPED);
        AudioMixer::Update();
        EXPECT_EQ(AudioMixer::mafTempCategoryVolume[instance->mMixerType], 0.0f)
            << "it never counts as playing";
        AudioMixer::UpdatePlayOnceThenDestroy(instance);
        EXPECT_EQ(instance, nullptr) << id;
    }
    EXPECT_EQ(FakeSounds().miUpdates, 0) << "the platform never heard of them";
    // Each step in the loop freed the instance handed back the round before. The last one is still
    // waiting and goes here.
    AudioMixer::Update();
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 0);
}

TEST_F(AudioMixerTest, PauseAllAudioPausesThePlayingAndResumeAllResumesThePaused)
{
    MixerInstance* playing = Make(AudioDictionary::E_MIXER_ENGINE);
    MixerInstance* paused = Make(AudioDictionary::E_MIXER_SKID);
    MixerInstance* stopped = Make(AudioDictionary::E_MIXER_HORN);
    MixerInstance* silent = nullptr;
    AudioMixer::CreateInstance(silent, AudioDictionary::E_COPS_SIREN);
    playing->Play();
    paused->Play();
    // Paused on its own, before everything is paused, so that the two kinds of pause can be told
    // apart after resuming.
    AudioMixer::PauseSound(paused);
    EXPECT_EQ(paused->getState(), MixerInstance::E_STATE_PAUSED);
    AudioMixer::PauseAllAudio();
    EXPECT_EQ(playing->getState(), MixerInstance::E_STATE_PAUSED);
    EXPECT_EQ(stopped->getState(), MixerInstance::E_STATE_STOPPED);
    // Resuming does not remember who paused a sound, so the one paused by hand plays again as
    // well. A caller that wants it to stay silent must pause it again.
    AudioMixer::ResumeAllAudio();
    EXPECT_EQ(playing->getState(), MixerInstance::E_STATE_PLAYING);
    EXPECT_EQ(paused->getState(), MixerInstance::E_STATE_PLAYING);
    EXPECT_EQ(stopped->getState(), MixerInstance::E_STATE_STOPPED) << "a stopped sound is not started";
    // Neither an empty handle nor an instance without a sound may upset the two calls below.
    MixerInstance* none = nullptr;
    AudioMixer::PauseSound(none);
    AudioMixer::ResumeSound(silent);

    SoundEffect* track = new SoundEffect(u"Audio/Music/track");
    // Takes over the effect made with new: it frees it and clears the pointer. That makes the
    // second call below one on null, which does nothing.
    AudioMixer::DisposeSoundEffect(track);
    EXPECT_EQ(track, nullptr);
    EXPECT_EQ(FakeSounds().maFreed.size(), 1u);
    AudioMixer::DisposeSoundEffect(track);
}

class FullAudioMixerTest : public AudioMixerTest {
protected:
    // Asks for as many platform slots as the mixer has places, so that each place can be filled by
    // an instance with a sound.
    FullAudioMixerTest() : AudioMixerTest(AudioMixer::KI_MAX_SOUNDS) { }
};

TEST_F(FullAudioMixerTest, WithEveryPlaceTakenANewInstanceIsSilentAndAHandBackIsFreedAtOnce)
{
    std::vector<MixerInstance*> tracked(AudioMixer::KI_MAX_SOUNDS, nullptr);
    for (MixerInstance*& instance : tracked)
        instance = Make(AudioDictionary::E_MIXER_IMPACT);
    // The rest of the test depends on a full list, so it stops here if a place is left.
    ASSERT_EQ(AudioMixer::maInstances.getFreeCount(), 0);
    EXPECT_EQ(FakeSounds().LiveSlots(), AudioMixer::KI_MAX_SOUNDS);

    // No place left in the list: the new instances hold no sound, so they never play unheard of.
    std::vector<MixerInstance*> extra(AudioMixer::KI_MAX_SOUNDS, nullptr);
    for (MixerInstance*& instance : extra) {
        instance = Make(AudioDictionary::E_MIXER_IMPACT);
        ASSERT_NE(instance, nullptr);
        // An instance outside the list would get no steps and could not be faded or paused with
        // the rest, so it is made without a sound.
        EXPECT_EQ(instance->getSound(), nullptr);
    }
    EXPECT_EQ(AudioMixer::maInstances.getCount(), AudioMixer::KI_MAX_SOUNDS);
    EXPECT_EQ(FakeSounds().LiveSlots(), AudioMixer::KI_MAX_SOUNDS) << "their sounds went at once";

    // They fill the remove list; a further hand-back cannot wait there and is freed at once.
    for (MixerInstance*& instance : extra)
        AudioMixer::DestroyInstance(instance);
    // Hand-backs wait on this list for the next step. With it full, the one below has to take the
    // other way.
    ASSERT_EQ(AudioMixer::maRemoveList.miCount, AudioMixer::maRemoveList.miCapacity);
    const int slot = tracked[0]->getSound()->getPlatformHandle();
    AudioMixer::DestroyInstance(tracked[0]);
    EXPECT_EQ(tracked[0], nullptr);
    // The place is free again before any step has run, which shows that the instance did not wait.
    EXPECT_EQ(AudioMixer::maInstances.getCount(), AudioMixer::KI_MAX_SOUNDS - 1);
    EXPECT_FALSE(FakeSounds().maSlots[static_cast<size_t>(slot)].mbInUse);
    // Empties the remove list, so the remaining tracked instances can be handed back in the usual
    // way.
    AudioMixer::Update();
    EXPECT_EQ(AudioMixer::maRemoveList.miCount, 0);
    for (MixerInstance*& instance : tracked)
        AudioMixer::DestroyInstance(instance);
    AudioMixer::Update();
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 0);
    EXPECT_EQ(AudioMixer::maInstances.getFreeCount(), AudioMixer::KI_MAX_SOUNDS);
    EXPECT_EQ(FakeSounds().LiveSlots(), 0);
}

// Random creations, replacements, hand-backs, plays and platform stops, with a mixer step now and
// then: every hand-back clears its handle, the mixer lists exactly the instances the handles and
// the remove list hold, and at the end nothing is left (the sanitizer build sees every block).
TEST_F(AudioMixerTest, TenThousandRandomOperationsLoseNothingAndAlwaysClearTheHandle)
{
    // Three of the five ids used below have a loaded sound. The siren is a row without one and
    // E_AUDIO_COUNT is no row, so silent instances are mixed in.
    for (int id : {AudioDictionary::E_MENU_SELECT, AudioDictionary::E_IMPACT_SMALL1, AudioDictionary::E_FIRE})
        AudioTestScope::Load(id);
    // A fixed seed gives the same operations on each run, so a failure can be repeated.
    std::mt19937 random(52);
    // 48 handles, and at most ten hand-backs waiting between two steps, stay below the fixture's
    // 64 slots.
    std::vector<MixerInstance*> handles(48, nullptr);
    const AudioDictionary::EAudio ids[] = {AudioDictionary::E_MENU_SELECT, AudioDictionary::E_IMPACT_SMALL1,
                                           AudioDictionary::E_FIRE, AudioDictionary::E_COPS_SIREN,
                                           AudioDictionary::E_AUDIO_COUNT};
    for (int op = 0; op < 10000; ++op) {
        // A reference into the vector, so what the mixer writes to the handle is kept for later
        // operations.
        MixerInstance*& handle = handles[random() % handles.size()];
        switch (random() % 7) {
        case 0:
        case 1:
            AudioMixer::CreateInstance(handle, ids[random() % std::size(ids)]);
            break;
        case 2:
            // About one in four of these instances is made without a sound.
            AudioMixer::CreateInstance(handle, AudioDictionary::E_AUDIO_COUNT,
                                       AudioDictionary::E_MIXER_DYNAMIC_MUSIC,
                                       random() % 4 ? mEffect.CreateInstance() : nullptr);
            break;
        case 3:
            AudioMixer::DestroyInstance(handle);
            ASSERT_EQ(handle, nullptr);
            break;
        case 4: {
            // Has to be read before the call, which clears the handle of a stopped instance. A
            // playing or paused one keeps it, and an empty handle has nothing to check.
            const bool stopped = handle && handle->getState() == MixerInstance::E_STATE_STOPPED;
            AudioMixer::UpdatePlayOnceThenDestroy(handle);
            if (stopped) {
                ASSERT_EQ(handle, nullptr);
            }
            break;
        }
        case 5:
            if (handle)
                handle->Play();
            break;
        default:
            // The platform ends a sound now and then.
            AudioTestScope::EndEverySound();
            break;
        }
        // The totals are compared right after a step, when the remove list is empty. Between steps
        // the mixer also lists stopped instances that no handle holds any more.
        if (op % 10 == 9) {
            NextFrame();
            AudioMixer::Update();
            int held = 0;
            for (MixerInstance* h : handles)
                held += h ? 1 : 0;
            ASSERT_EQ(AudioMixer::maInstances.getCount(), held);
            // Places in use and free places must always add up to the whole, or one was lost or
            // given back twice.
            ASSERT_EQ(AudioMixer::maInstances.getCount() + AudioMixer::maInstances.getFreeCount(),
                      AudioMixer::KI_MAX_SOUNDS);
        }
    }
    for (MixerInstance*& handle : handles)
        AudioMixer::DestroyInstance(handle);
    // The instances handed back above are still listed until this step frees them.
    AudioMixer::Update();
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 0);
    EXPECT_EQ(FakeSounds().LiveSlots(), 0);
}

} // namespace
