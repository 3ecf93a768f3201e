// A set of sounds: rows handed out in turn, the one instance it plays, and copies that take the
// rows but never the instance.
#include <gtest/gtest.h>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/RandomAudio.h"

namespace {

using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::MixerInstance;
using ZarvoLib::RandomAudio;

int Live()
{
    return AudioMixer::GetCounters().miLiveInstances;
}

TEST(RandomAudioTest, PlayMakesOneInstanceOfTheNextRowAndUpdateLetsItGoOnceStopped)
{
    const int live = Live();
    {
        RandomAudio set(AudioDictionary::E_AUDIO_SHATTER_01, AudioDictionary::E_AUDIO_SHATTER_02);
        set.Play();
        ASSERT_NE(set.getInstance(), nullptr);
        EXPECT_EQ(set.getInstance()->getAudio(), AudioDictionary::E_AUDIO_SHATTER_01);
        EXPECT_EQ(set.getInstance()->getState(), MixerInstance::E_STATE_PLAYING);
        set.Play();
        EXPECT_EQ(set.getInstance()->getAudio(), AudioDictionary::E_AUDIO_SHATTER_02);
        EXPECT_EQ(Live(), live + 1) << "the previous instance was destroyed";
        set.Update();
        EXPECT_NE(set.getInstance(), nullptr) << "still playing";
        set.getInstance()->Stop();
        set.Update();
        EXPECT_EQ(set.getInstance(), nullptr);
        EXPECT_EQ(Live(), live);
        set.Play();
    }
    EXPECT_EQ(Live(), live) << "the set destroys its instance with itself";
    RandomAudio empty;
    empty.Play();
    EXPECT_EQ(empty.getInstance(), nullptr);
}

TEST(RandomAudioTest, CopiesTakeTheRowsButNeverTheInstance)
{
    const int live = Live();
    RandomAudio set(AudioDictionary::E_AUDIO_SHATTER_01, AudioDictionary::E_AUDIO_SHATTER_02);
    set.Play();
    RandomAudio copy(set);
    EXPECT_EQ(copy.getInstance(), nullptr);
    EXPECT_EQ(copy.getNext(), AudioDictionary::E_AUDIO_SHATTER_02);
    RandomAudio other(AudioDictionary::E_AUDIO_SMALL_IMPACT_FIRST,
                      AudioDictionary::E_AUDIO_SMALL_IMPACT_LAST);
    other.Play();
    EXPECT_EQ(Live(), live + 2);
    other = set;
    EXPECT_EQ(other.getInstance(), nullptr) << "assigning over a playing set destroys its instance";
    EXPECT_EQ(Live(), live + 1);
    EXPECT_NE(set.getInstance(), nullptr);
    const RandomAudio& same = set;
    set = same;
    EXPECT_NE(set.getInstance(), nullptr) << "self-assignment keeps it";
}

} // namespace
