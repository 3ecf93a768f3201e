// The wheel's disc: where its slices sit, the back each feature's kind gets, the enlargement of the
// slice under the pointer and of the chosen one, and the disc's voice-overs.
#include <gtest/gtest.h>

#include <cmath>

#include "HUDTestSupport.h"
#include "VySTL/allocator.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibHUD/WheelOfFortunePizza.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using ZarvoLib::AudioDictionary;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::FeatureDefinition;
using ZarvoLib::VoiceOverQueue;
using ZarvoLib::WheelOfFortunePizza;
using ZarvoLib::WheelOfFortuneSegment;

testing::AssertionResult Same(Vector2 a, Vector2 b)
{
    if (std::fabs(a.X - b.X) <= 0.01f && std::fabs(a.Y - b.Y) <= 0.01f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.X << ", " << a.Y << ") vs (" << b.X << ", " << b.Y << ")";
}

FeatureDefinition MakeDefinition(FeatureDefinition::EType type, float wheelIconScale)
{
    const AudioDictionary::Range none;
    return FeatureDefinition(u"test", type, ZarvoLib::ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
                             wheelIconScale, 10.0f, static_cast<ZarvoLib::EBonusScoreType>(0),
                             AudioDictionary::E_AUDIO_NONE, false, 1.0f, none, none, 0.0f, false,
                             AudioDictionary::E_AUDIO_NONE, 1.0f, 1.0f, false);
}

class WheelOfFortunePizzaTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // The three backs, told apart by their sizes.
        mCells.Add(u"wheel_fortune/icon_back_green", 70, 70);
        mCells.Add(u"wheel_fortune/icon_back_red", 80, 80);
        mCells.Add(u"wheel_fortune/icon_back_gold", 90, 90);
        mCells.Add(u"HUDMessage/Feature_driveinagain", 100, 100);
        mPizza.MeasureSizes();
        mPizza.AddSegments();
    }

    HUDTest::FakeCells mCells;
    WheelOfFortunePizza mPizza;
};

TEST_F(WheelOfFortunePizzaTest, SlicesRunClockwiseFromTheTopOnTheRim)
{
    mPizza.FillSegments({});
    struct Case {
        int miIndex;
        Vector2 mPosition;
        float mfRotation;
    };
    const Case cases[] = {{0, Vector2(242.0f, 0.0f), 0.0f},
                          {1, Vector2(242.0f + 121.0f, 242.0f - 209.58f), -30.0f},
                          {3, Vector2(484.0f, 242.0f), -90.0f},
                          {6, Vector2(242.0f, 484.0f), -180.0f},
                          {9, Vector2(0.0f, 242.0f), -270.0f}};
    ASSERT_EQ(mPizza.maSegments.size(), 12u);
    for (const Case& c : cases) {
        const WheelOfFortuneSegment& slice = *mPizza.maSegments[static_cast<size_t>(c.miIndex)];
        EXPECT_NEAR(slice.getPosition().X, c.mPosition.X, 0.01f) << c.miIndex;
        EXPECT_NEAR(slice.getPosition().Y, c.mPosition.Y, 0.01f) << c.miIndex;
        // The toolkit keeps rotations in [−180, 180) or so; compare them as turns.
        EXPECT_NEAR(std::remainder(slice.getRotation() - c.mfRotation, 360.0f), 0.0f, 0.01f) << c.miIndex;
        EXPECT_TRUE(Same(slice.getHandle(), Vector2(0.5f, 0.5f)));
    }
}

// The slices are made with room for their features: the first wheel of a play fills them with no
// heap call for the list, a feature (or none) a slice.
TEST_F(WheelOfFortunePizzaTest, TheFirstFillingOfTheSlicesMakesNoHeapCall)
{
    // Another wheel filled first, so that the slices' pictures have been looked up once.
    WheelOfFortunePizza other;
    other.MeasureSizes();
    other.AddSegments();
    other.FillSegments({});
    const size_t before = vystl::AllocationCount();
    mPizza.FillSegments({});
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(mPizza.maFeatures.size(), static_cast<size_t>(WheelOfFortunePizza::KI_NUM_SEGMENTS));
}

TEST_F(WheelOfFortunePizzaTest, AFeaturesKindPicksItsBackAndItsIconIsScaled)
{
    struct Case {
        FeatureDefinition::EType meType;
        float mfBackSize;
    };
    const Case cases[] = {{FeatureDefinition::E_GOLD, 90.0f},
                          {FeatureDefinition::E_BAD, 80.0f},
                          {FeatureDefinition::E_GOOD, 70.0f},
                          {static_cast<FeatureDefinition::EType>(7), 70.0f}};
    for (const Case& c : cases) {
        FeatureDefinition definition = MakeDefinition(c.meType, 1.0f);
        WheelOfFortuneSegment slice;
        slice.SetFeature(&definition);
        EXPECT_TRUE(Same(slice.getInnerSize(), Vector2(c.mfBackSize, c.mfBackSize))) << c.meType;
        EXPECT_FLOAT_EQ(slice.mfIconScale, 0.6f);
        // Both images sit at the offset from the slice's middle, the icon leaning with its slice.
        const Vector2 place = Vector2(c.mfBackSize, c.mfBackSize) * 0.5f + Vector2(46.0f, 68.0f);
        EXPECT_TRUE(Same(slice.mBackImage.getPosition(), place));
        EXPECT_TRUE(Same(slice.mSegmentIconImage.getPosition(), place));
        EXPECT_NEAR(slice.mSegmentIconImage.getRotation(), -15.0f, 0.001f);
    }
}

TEST_F(WheelOfFortunePizzaTest, ASliceWithoutAFeatureShowsTheGreenBackAlone)
{
    WheelOfFortuneSegment slice;
    slice.SetFeature(nullptr);
    EXPECT_TRUE(Same(slice.getInnerSize(), Vector2(70.0f, 70.0f)));
    EXPECT_FALSE(slice.mSegmentIconImage.getVisible());
}

// The slice under the pointer and the chosen one show enlarged; the chosen one keeps it while the
// highlight moves on, and no other slice can become chosen by the disc's own update.
TEST_F(WheelOfFortunePizzaTest, TheChosenSliceKeepsItsEnlargementAsTheHighlightMovesOn)
{
    FeatureDefinition definition = MakeDefinition(FeatureDefinition::E_GOOD, 1.0f);
    for (WheelOfFortuneSegment* slice : mPizza.maSegments)
        slice->SetFeature(&definition);
    CGt2dFrame root;
    root.AddChild(&mPizza, 0);
    mPizza.Play();
    mPizza.miHighlightedSegment = 4;
    mPizza.UpdateAnimation(0.0f);
    EXPECT_EQ(mPizza.maSegments[4]->miState, WheelOfFortuneSegment::E_HIGHLIGHTED);
    EXPECT_FLOAT_EQ(mPizza.maSegments[4]->mSegmentIconImage.getScale().X, 0.78f);
    EXPECT_FLOAT_EQ(mPizza.maSegments[4]->mBackImage.getScale().X, 1.3f);

    mPizza.miChosenSegment = 4;
    mPizza.maSegments[4]->miState = WheelOfFortuneSegment::E_CHOSEN;
    mPizza.miHighlightedSegment = 5;
    mPizza.UpdateAnimation(0.0f);
    for (int i = 0; i < WheelOfFortunePizza::KI_NUM_SEGMENTS; ++i) {
        const int expected = i == 4   ? WheelOfFortuneSegment::E_CHOSEN
                             : i == 5 ? WheelOfFortuneSegment::E_HIGHLIGHTED
                                      : WheelOfFortuneSegment::E_NORMAL;
        EXPECT_EQ(mPizza.maSegments[static_cast<size_t>(i)]->miState, expected) << i;
        const float scale = expected == WheelOfFortuneSegment::E_NORMAL ? 0.6f : 0.78f;
        EXPECT_FLOAT_EQ(mPizza.maSegments[static_cast<size_t>(i)]->mSegmentIconImage.getScale().X, scale)
            << i;
    }
    // The next Play makes every slice normal again.
    mPizza.Play();
    EXPECT_EQ(mPizza.miChosenSegment, -1);
    EXPECT_EQ(mPizza.maSegments[4]->miState, WheelOfFortuneSegment::E_NORMAL);
    mPizza.RemoveFromTree();
}

int CountVoiceOvers(AudioDictionary::EAudio first)
{
    int count = 0;
    for (const ZarvoLib::VoiceOverRequest& request : VoiceOverQueue::getRequested())
        count += request.mRange.getFirst() == first ? 1 : 0;
    return count;
}

// The title line at Play, the second line once, 2.25 s later; none when the pending line is
// called off first (a stage load, the disc's Destruct).
TEST_F(WheelOfFortunePizzaTest, TheSecondVoiceOverComesOnce225SecondsAfterPlay)
{
    enum class CallOff { E_NONE, E_STAGE_LOAD, E_DESTRUCT };
    for (const CallOff callOff : {CallOff::E_NONE, CallOff::E_STAGE_LOAD, CallOff::E_DESTRUCT}) {
        VoiceOverQueue::ClearRequested();
        mPizza.AddSegments();
        mPizza.Play();
        EXPECT_EQ(CountVoiceOvers(AudioDictionary::E_VO_TITLE_PIZZA_OF_FORTUNE), 1);
        for (int i = 0; i < 70; ++i)
            mPizza.UpdateAnimation(0.0f);
        EXPECT_EQ(CountVoiceOvers(AudioDictionary::E_VO_PIZZA_OF_FORTUNE1), 0) << "2.1875 s";
        if (callOff == CallOff::E_STAGE_LOAD)
            mPizza.mfVoiceOverDelay = -1.0f;
        else if (callOff == CallOff::E_DESTRUCT)
            mPizza.Destruct();
        for (int i = 0; i < 200; ++i)
            mPizza.UpdateAnimation(0.0f);
        EXPECT_EQ(CountVoiceOvers(AudioDictionary::E_VO_PIZZA_OF_FORTUNE1),
                  callOff == CallOff::E_NONE ? 1 : 0)
            << static_cast<int>(callOff);
    }
}

} // namespace
