/*
 * Exercises RandomAudio from both sides: the ids it deals out of a range, and the mixer instance
 * it owns while a sound plays. The id tests watch View::mRNG, the generator a picker draws from,
 * which is shared state and so is seeded and put back. The playing tests open an AudioTestScope
 * first, so that it outlives the pickers made after it, and then follow an instance from Play
 * through Update or DestroyInstance to the mixer's own update, which drops instances that were
 * handed back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AudioTestScope.h"
#include "ZarvoLibAudio/RandomAudio.h"
#include "ZarvoLibView/View.h"

namespace {

using AudioTest::AudioTestScope;
using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::MixerInstance;
using ZarvoLib::RandomAudio;
using ZarvoLib::View;

AudioDictionary::EAudio Id(int id)
{
    return static_cast<AudioDictionary::EAudio>(id);
}

TEST(RandomAudio, EightIdsOfAFourIdRangeRepeatTheFirstFoursOrder)
{
    for (int seed = 0; seed < 20; ++seed) {
        View::mRNG = System::Random(seed);
        // The copy must be taken before the picker is built, because it replays the draws the
        // shuffle makes.
        System::Random before = View::mRNG;
        RandomAudio picker(AudioDictionary::E_IMPACT_SMALL1, AudioDictionary::E_IMPACT_SMALL4);
        std::vector<int> ids;
        for (int i = 0; i < 8; ++i)
            ids.push_back(picker.getNext());
        std::vector<int> first(ids.begin(), ids.begin() + 4);
        EXPECT_TRUE(
            std::is_permutation(first.begin(), first.end(), std::vector<int>{196, 197, 198, 199}.begin()))
            << seed;
        EXPECT_TRUE(std::equal(first.begin(), first.end(), ids.begin() + 4)) << seed;
        // The shuffle drew from the game's generator once per id.
        for (int i = 0; i < 4; ++i)
            before.Next(i, 4);
        // Equal next values mean both generators stand at the same point. The replay made Next(0,
        // 4), Next(1, 4), Next(2, 4) and Next(3, 4); the last can only return 3 but still counts
        // as a draw.
        EXPECT_EQ(before.Next(1000000), View::mRNG.Next(1000000)) << seed;
    }
    // The generator is static and would otherwise carry the sequence of seed 19 into later tests.
    View::mRNG = System::Random();
}

TEST(RandomAudio, OneIdAlwaysGivesItAndPickersWithoutARowGiveNoSound)
{
    RandomAudio one(AudioDictionary::E_IMPACT_HUGE1, AudioDictionary::E_IMPACT_HUGE1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(one.getNext(), AudioDictionary::E_IMPACT_HUGE1);

    // The default picker holds the no-sound id and draws nothing; an empty range holds nothing.
    System::Random before = View::mRNG;
    RandomAudio none;
    ASSERT_EQ(none.getList().size(), 1u);
    EXPECT_EQ(none.getList()[0], AudioDictionary::E_AUDIO_COUNT);
    // This comparison moves both generators on by one, so they agree only if building the picker
    // drew nothing.
    EXPECT_EQ(before.Next(1000000), View::mRNG.Next(1000000));
    EXPECT_EQ(none.getNext(), AudioDictionary::E_AUDIO_COUNT);
    // The last id lies below the first, so the range covers no id.
    RandomAudio empty(Id(10), Id(9));
    EXPECT_TRUE(empty.getList().empty());
    EXPECT_EQ(empty.getNext(), AudioDictionary::E_AUDIO_COUNT);
}

TEST(RandomAudio, APickerHoldingNoRowPlaysNothing)
{
    AudioTestScope sounds;
    RandomAudio none;
    RandomAudio empty(Id(10), Id(9));
    // Update and DestroyInstance run here with no instance held, so both must cope with a null
    // one.
    for (RandomAudio* picker : {&none, &empty}) {
        picker->Play();
        EXPECT_EQ(picker->getInstance(), nullptr);
        picker->Update();
        picker->DestroyInstance();
    }
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 0);
}

TEST(RandomAudio, OneVariantPlaysAtATimeAndIsHandedBackOnceItStops)
{
    AudioTestScope sounds({AudioDictionary::E_SHATTER_01, AudioDictionary::E_SHATTER_02});
    RandomAudio picker(AudioDictionary::E_SHATTER_01, AudioDictionary::E_SHATTER_02);
    picker.Play();
    MixerInstance* first = picker.getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getState(), MixerInstance::E_STATE_PLAYING);
    EXPECT_EQ(first->mMixerType, AudioDictionary::E_MIXER_FEATURE_EFFECT) << "the row's category";
    EXPECT_FALSE(first->getHasObjectId());
    // Slot and id are copied out now because the second Play gives up this instance, and the
    // pointer must not be read after that.
    const int firstSlot = first->getSound()->getPlatformHandle();
    const AudioDictionary::EAudio firstId = first->getAudio();
    picker.Update();
    EXPECT_EQ(picker.getInstance(), first) << "still playing";

    // Playing again cuts the first variant off.
    picker.Play();
    EXPECT_FALSE(TestSupport::FakeSounds().maSlots[static_cast<size_t>(firstSlot)].mbInUse);
    ASSERT_NE(picker.getInstance(), nullptr);
    // A shuffled pair has no repeat within one pass, so the second pick must be the id not yet
    // used.
    EXPECT_NE(picker.getInstance()->getAudio(), firstId) << "the other variant of the two";
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 1);

    AudioTestScope::EndEverySound();
    picker.Update();
    EXPECT_EQ(picker.getInstance(), nullptr);
    picker.DestroyInstance();
    AudioMixer::Update();
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 0);
}

TEST(RandomAudio, CopiesTakeTheIdsButNeverTheInstanceAndAPickerFreesItsOwn)
{
    AudioTestScope sounds({AudioDictionary::E_SHATTER_01, AudioDictionary::E_SHATTER_02});
    RandomAudio picker(AudioDictionary::E_SHATTER_01, AudioDictionary::E_SHATTER_02);
    picker.Play();
    ASSERT_NE(picker.getInstance(), nullptr);
    {
        RandomAudio copy(picker);
        EXPECT_EQ(copy.getInstance(), nullptr);
        EXPECT_TRUE(std::ranges::equal(copy.getList(), picker.getList()));
        // Each call advances its own picker. One id went to Play, so both give the second of the
        // pair here.
        EXPECT_EQ(copy.getNext(), picker.getNext()) << "the copy goes on from the same position";

        RandomAudio other(AudioDictionary::E_SHATTER_01, AudioDictionary::E_SHATTER_02);
        other.Play();
        other = picker;
        EXPECT_EQ(other.getInstance(), nullptr) << "assigning over a playing picker hands its instance back";
        const RandomAudio& same = picker;
        picker = same;
        EXPECT_NE(picker.getInstance(), nullptr) << "self-assignment keeps it";

        RandomAudio scoped(AudioDictionary::E_SHATTER_01, AudioDictionary::E_SHATTER_02);
        scoped.Play();
        // Removes the instance that the assignment made other give up. Those of picker and scoped
        // remain, hence 2.
        AudioMixer::UpdateRemoveOldInstances();
        EXPECT_EQ(AudioMixer::maInstances.getCount(), 2);
    }
    // The block's end destroyed scoped, and this pass takes its instance off the list.
    AudioMixer::UpdateRemoveOldInstances();
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 1) << "a picker hands its instance back with itself";
    EXPECT_EQ(AudioMixer::maInstances.getHead()->mItem, picker.getInstance());
}

} // namespace
