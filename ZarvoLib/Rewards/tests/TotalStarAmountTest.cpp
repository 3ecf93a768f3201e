#include "ZarvoLibRewards/TotalStarAmount.h"

#include <gtest/gtest.h>

#include "AudioTestScope.h"
#include "VyText/StringHelpers.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibView/View.h"

using namespace ZarvoLib;

namespace {

constexpr float K_DT = 1.0f / 60.0f;

int Shown(const TotalStarAmount& counter)
{
    return Vy::Text::AtoI32(counter.getCountText().getText().c_str());
}

struct Count {
    int shown = 0;
    int tallies = 0;
    int pulses = 0;
    float firstStarAt = -1.0f;
    float doneAt = -1.0f;
};

// Runs a started counter until it is done (or 20 s pass), counting the steps of the number, the
// tally sounds made and the pulses restarted with each step.
Count RunToDone(TotalStarAmount& counter)
{
    Count count;
    int lastShown = Shown(counter);
    for (int frame = 1; frame <= 1200 && counter.miState != TotalStarAmount::E_STATE_DONE; ++frame) {
        counter.Update();
        const int shown = Shown(counter);
        if (shown != lastShown) {
            EXPECT_EQ(shown, lastShown + 1) << "one star a step";
            if (count.firstStarAt < 0.0f)
                count.firstStarAt = static_cast<float>(frame) * K_DT;
            const MixerInstance* tally = counter.getTallySound();
            if (tally && tally->getAudio() == TotalStarAmount::KI_TALLY_SOUND)
                ++count.tallies;
            if (counter.getPulseTime() == 0.0f)
                ++count.pulses;
        }
        lastShown = shown;
        if (counter.miState == TotalStarAmount::E_STATE_DONE)
            count.doneAt = static_cast<float>(frame) * K_DT;
    }
    count.shown = lastShown;
    return count;
}

class TotalStarAmountTest : public testing::Test {
protected:
    void SetUp() override { View::SetGameTimestep(K_DT); }
    AudioTest::AudioTestScope mAudio{TotalStarAmount::KI_TALLY_SOUND};
};

} // namespace

// n stars from s end at s + n with one tally and one pulse each; the first comes after the start
// delay, the counter is done the end delay after the last, and the number is back at rest.
TEST_F(TotalStarAmountTest, ACountAddsEachStarWithATallyAndAPulse)
{
    struct Case {
        int start;
        int stars;
    };
    for (const Case c : {Case{10, 2}, Case{0, 1}, Case{265, 5}}) {
        SCOPED_TRACE(c.stars);
        TotalStarAmount counter;
        const float startDelay = 1.4f * static_cast<float>(c.stars);
        counter.Construct(c.start, c.stars, 0.4f, startDelay, 0.5f);
        EXPECT_EQ(counter.miState, TotalStarAmount::E_STATE_DONE) << "built done";
        for (int i = 0; i < 10; ++i)
            counter.Update();
        EXPECT_EQ(Shown(counter), c.start) << "no count before it is started";
        counter.miState = TotalStarAmount::E_STATE_START_DELAY;
        const Count count = RunToDone(counter);
        EXPECT_EQ(count.shown, c.start + c.stars);
        EXPECT_EQ(count.tallies, c.stars);
        EXPECT_EQ(count.pulses, c.stars);
        EXPECT_NEAR(count.firstStarAt, startDelay, 2.0f * K_DT);
        EXPECT_NEAR(count.doneAt, startDelay + 0.4f * static_cast<float>(c.stars - 1) + 0.5f,
                    static_cast<float>(c.stars + 2) * K_DT);
        EXPECT_FLOAT_EQ(counter.getCountText().getPosition().Y, TotalStarAmount::KF_COUNT_BOTTOM);
        counter.Destruct();
    }
}

// A tally still playing when the next star comes is replaced, not left running.
TEST_F(TotalStarAmountTest, ATallyStillPlayingIsReplacedByTheNext)
{
    TotalStarAmount counter;
    counter.Construct(0, 2, 0.4f, 0.0f, 0.5f);
    counter.miState = TotalStarAmount::E_STATE_START_DELAY;
    counter.Update();
    ASSERT_NE(counter.getTallySound(), nullptr);
    const int live = static_cast<int>(AudioTest::LiveInstances().size());
    for (int i = 0; i < 30; ++i)
        counter.Update();
    EXPECT_EQ(counter.getCountText().getText(), vystl::wstring(u"2"));
    AudioMixer::UpdateRemoveOldInstances();
    EXPECT_EQ(static_cast<int>(AudioTest::LiveInstances().size()), live) << "one tally at a time";
    counter.Destruct();
    EXPECT_EQ(counter.getTallySound(), nullptr);
}
