// The arcade escapes gauge: slots built from the level's allowed and used escapes, the red mark
// flying into the next empty slot, the ambulance emptying the last red slot, the give-back, the
// warning pulse, the final clock that ends the level, the marks flying out to the power bar, and
// the gauge's silence outside the arcade mode. Stepped at 1/32 s of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AudioTestScope.h"
#include "HUDTestSupport.h"
#include "XnaSystem/TimeSpan.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;

class ArcadeEscapesTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mCells.Add(u"EscapeCounter/escapecounter_lit", 40, 40);
        mCells.Add(u"EscapeCounter/escapecounter_unlit", 40, 40);
        mCells.Add(u"EscapeCounter/escapecounter_ambulance", 40, 40);
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
        mGauge.Construct(&mParent);
        mGauge.LoadContent();
    }
    void TearDown() override
    {
        mGauge.Hide();
        mGauge.OnRemoveFromTree();
        WorldScreen::miMaxNumOfEscapingVehicles = WorldScreen::KI_MAX_ESCAPED_VEHICLES;
        WorldScreen::mTrafficManager.setNumEscaped(0);
        View::mGameTime = View::GameTime();
        HUDFixture::TearDown();
    }
    static void Level(int allowed, int escaped)
    {
        WorldScreen::miMaxNumOfEscapingVehicles = allowed;
        WorldScreen::mTrafficManager.setNumEscaped(escaped);
    }
    // n frames of the gauge, the game clock moving with them.
    void Step(int n)
    {
        for (int i = 0; i < n; ++i) {
            View::mGameTime.setTotalGameTime(View::mGameTime.getTotalGameTime().Add(
                System::TimeSpan(static_cast<int64_t>(KF_STEP * 1.0e7f))));
            mGauge.UpdateAnimation(KF_STEP);
        }
    }
    ArcadeEscapedSegment& Slot(size_t i) { return *mGauge.getSegments().at(i); }
    static bool ShowsLit(const ArcadeEscapedSegment& slot)
    {
        return slot.mIconImage.getVisible() && !slot.mSlotImage.getVisible() &&
               slot.mIconImage.getImageTexture() ==
                   ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_LIT);
    }
    static bool ShowsEmpty(const ArcadeEscapedSegment& slot)
    {
        return !slot.mIconImage.getVisible() && slot.mSlotImage.getVisible() &&
               slot.mSlotImage.getImageTexture() ==
                   ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_UNLIT);
    }

    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    ArcadeEscapes mGauge;
};

TEST_F(ArcadeEscapesTest, OneSlotPerAllowedEscapeWithTheUsedOnesMarked)
{
    struct Case {
        int allowed, escaped;
        float width;
    };
    const Case cases[] = {{5, 2, 225.0f}, {0, 0, 0.0f}, {3, 5, 135.0f}, {1, 0, 45.0f}};
    for (const Case& c : cases) {
        Level(c.allowed, c.escaped);
        mGauge.SetEscapes();
        const auto& segments = mGauge.getSegments();
        ASSERT_EQ(segments.size(), static_cast<size_t>(c.allowed));
        EXPECT_EQ(mGauge.getChildren().size(), segments.size());
        for (int i = 0; i < c.allowed; ++i) {
            const ArcadeEscapedSegment* segment = segments[static_cast<size_t>(i)];
            // The slot's frame stays at the gauge's origin; its pictures are placed.
            EXPECT_EQ(segment->getPosition().X, 0.0f);
            for (const CGt2dObjectImage* image :
                 {&segment->mSlotImage, &segment->mIconImage, &segment->mEchoImage}) {
                EXPECT_EQ(image->getPosition().X, 45.0f * static_cast<float>(i));
                EXPECT_EQ(image->getPosition().Y, 0.0f);
                EXPECT_EQ(image->getHandle().X, 0.5f);
                EXPECT_FLOAT_EQ(image->getScale().X, 0.7f);
            }
            EXPECT_TRUE(segment->mSlotImage.getVisible());
            EXPECT_FALSE(segment->mIconImage.getVisible());
            EXPECT_EQ(segment->getParentFrame(), &mGauge);
            EXPECT_EQ(segment->getLayer(), 7);
            EXPECT_EQ(segment->mbEscaped, i < c.escaped);
        }
        EXPECT_EQ(mGauge.getInnerSize().X, c.width);
        EXPECT_EQ(mGauge.getInnerSize().Y, 50.0f);
        EXPECT_EQ(mGauge.getOriginalSize().X, c.width);
    }
}

// Twice leaves what once does: the old slots are out of the tree and freed (the sanitizer build
// reports any left behind).
TEST_F(ArcadeEscapesTest, RebuildingReplacesTheSlots)
{
    Level(5, 2);
    mGauge.SetEscapes();
    mGauge.SetEscapes();
    ASSERT_EQ(mGauge.getSegments().size(), 5u);
    ASSERT_EQ(mGauge.getChildren().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(mGauge.getChildren()[i], mGauge.getSegments()[i]);
    EXPECT_TRUE(mGauge.getSegments()[1]->mbEscaped);
    EXPECT_FALSE(mGauge.getSegments()[2]->mbEscaped);
}

// The list holds room for the most slots a level allows from construction: rebuilding it as the
// HUD arrives keeps the same storage.
TEST_F(ArcadeEscapesTest, TheSlotListKeepsItsRoomFromConstruction)
{
    Level(WorldScreen::KI_MAX_ESCAPED_VEHICLES, 0);
    const ArcadeEscapedSegment* const* storage = mGauge.getSegments().data();
    EXPECT_GE(mGauge.getSegments().capacity(), static_cast<size_t>(WorldScreen::KI_MAX_ESCAPED_VEHICLES));
    mGauge.SetEscapes();
    mGauge.SetEscapes();
    EXPECT_EQ(mGauge.getSegments().size(), static_cast<size_t>(WorldScreen::KI_MAX_ESCAPED_VEHICLES));
    EXPECT_EQ(mGauge.getSegments().data(), storage);
}

TEST_F(ArcadeEscapesTest, ShowingBuildsTheSlotsScaledAndPlacedAndHidingFreesThem)
{
    Level(4, 1);
    mGauge.Show();
    EXPECT_EQ(mGauge.getSegments().size(), 4u);
    EXPECT_FLOAT_EQ(mGauge.getScale().X, 0.85f);
    EXPECT_EQ(mGauge.getPosition().X, 84.0f);
    EXPECT_EQ(mGauge.getPosition().Y, 132.0f);
    // The slot pictures' own frames are children of the slot.
    EXPECT_EQ(Slot(0).mSlotImage.getParentFrame(), &Slot(0));
    EXPECT_EQ(Slot(0).mEchoImage.getLayer(), 3);
    mGauge.Hide();
    EXPECT_TRUE(mGauge.getSegments().empty());
    EXPECT_TRUE(mGauge.getChildren().empty());
    // The escapes used since show up at the next show.
    Level(4, 3);
    mGauge.Show();
    EXPECT_TRUE(mGauge.getSegments()[2]->mbEscaped);
}

TEST_F(ArcadeEscapesTest, DestroyingTheGaugeLeavesItsSlotsAlive)
{
    Level(3, 0);
    std::vector<ArcadeEscapedSegment*> slots;
    {
        auto gauge = std::make_unique<ArcadeEscapes>();
        gauge->Construct(&mParent);
        gauge->SetEscapes();
        slots.assign(gauge->getSegments().begin(), gauge->getSegments().end());
        for (ArcadeEscapedSegment* slot : slots)
            slot->RemoveFromTree();
    }
    // Still ours to use and to free.
    for (ArcadeEscapedSegment* slot : slots) {
        slot->mbEscaped = true;
        delete slot;
    }
}

TEST_F(ArcadeEscapesTest, AnEscapeFliesARedMarkIntoTheNextEmptySlotAndLightsItAt1Point2Seconds)
{
    Level(5, 1);
    mGauge.Show();
    const Vector2 from(600.0f, 300.0f);
    mGauge.SetEscapedIncreased(from);
    ArcadeEscapedSegment& slot = Slot(1);
    EXPECT_TRUE(slot.mbEscaped);
    EXPECT_TRUE(slot.mbArriving);
    Step(1);
    EXPECT_TRUE(slot.mIconImage.getVisible());
    EXPECT_EQ(slot.mIconImage.getPosition().X, from.X) << "the mark shows at the escape point";
    // 0.40625 s: grown and settled; the move runs from the next frame.
    Step(12);
    EXPECT_FLOAT_EQ(slot.mIconImage.getScale().X, 0.7f);
    EXPECT_EQ(slot.mIconImage.getPosition().X, from.X);
    Step(1);
    EXPECT_LT(slot.mIconImage.getPosition().X, from.X);
    EXPECT_FALSE(slot.mEchoImage.getVisible());
    // 0.90625 s: landed at home, the echo bursts.
    Step(15);
    EXPECT_EQ(slot.mIconImage.getPosition().X, 45.0f);
    EXPECT_TRUE(slot.mEchoImage.getVisible());
    EXPECT_TRUE(slot.mSlotImage.getVisible());
    // 1.1875 s: the echo still grows; 1.21875 s: the slot is lit.
    Step(9);
    EXPECT_TRUE(slot.mbArriving);
    Step(1);
    EXPECT_FALSE(slot.mbArriving);
    EXPECT_TRUE(ShowsLit(slot));
    EXPECT_FALSE(slot.mEchoImage.getVisible());
    EXPECT_TRUE(ShowsEmpty(Slot(2)));

    // Every slot escaped: nothing more happens.
    Level(2, 2);
    mGauge.SetEscapes();
    mGauge.SetEscapedIncreased(from);
    EXPECT_FALSE(Slot(0).mbArriving);
    EXPECT_FALSE(Slot(1).mbArriving);
}

TEST_F(ArcadeEscapesTest, AnAmbulanceEmptiesTheLastRedSlotWhenItsGreenMarkLands)
{
    Level(5, 3);
    mGauge.Show();
    mGauge.SetEscapedDecreased(Vector2(100.0f, 500.0f));
    ArcadeEscapedSegment& slot = Slot(2);
    EXPECT_FALSE(slot.mbEscaped);
    EXPECT_TRUE(slot.mbAmbulance);
    Step(1);
    EXPECT_FLOAT_EQ(slot.mIconImage.getRotation(), 45.0f);
    EXPECT_EQ(slot.mIconImage.getImageTexture(),
              ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_AMBULANCE));
    EXPECT_EQ(slot.mSlotImage.getImageTexture(),
              ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_LIT))
        << "the slot shows red under the flying mark";
    Step(28); // 0.90625 s: landed, the slot under it empty
    EXPECT_EQ(slot.mSlotImage.getImageTexture(),
              ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_UNLIT));
    EXPECT_NEAR(slot.mIconImage.getRotation(), 0.0f, 1.0e-4f);
    Step(10);
    EXPECT_FALSE(slot.mbAmbulance);
    EXPECT_TRUE(ShowsEmpty(slot));
    EXPECT_TRUE(Slot(1).mbEscaped);

    // No red slot: nothing happens.
    Level(3, 0);
    mGauge.SetEscapes();
    mGauge.SetEscapedDecreased(Vector2());
    for (ArcadeEscapedSegment* segment : mGauge.getSegments())
        EXPECT_FALSE(segment->mbAmbulance);
}

// During its first second a given-back slot still counts as escaped, so an escape then lands to
// its right; the gap it leaves is filled by the next escape.
TEST_F(ArcadeEscapesTest, AGiveBackEmptiesTheLastRedSlotAfterASecondAndTheNextEscapeFillsTheGap)
{
    Level(5, 2);
    mGauge.Show();
    mGauge.GiveEscapeBack();
    ArcadeEscapedSegment& given = Slot(1);
    EXPECT_TRUE(given.mbGivingBack);
    Step(16); // 0.5 s
    EXPECT_TRUE(given.mbEscaped);
    EXPECT_TRUE(ShowsLit(given));
    mGauge.SetEscapedIncreased(Vector2(600.0f, 300.0f));
    EXPECT_TRUE(Slot(2).mbArriving);
    Step(16); // 1.0 s
    EXPECT_FALSE(given.mbEscaped);
    EXPECT_EQ(given.mSlotImage.getImageTexture(),
              ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_LIT));
    Step(16); // 1.5 s: the slot turns empty under the fading green mark
    EXPECT_EQ(given.mSlotImage.getImageTexture(),
              ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ESCAPECOUNTER_UNLIT));
    EXPECT_TRUE(given.mEchoImage.getVisible());
    Step(17); // past 2.0 s: at rest
    EXPECT_TRUE(ShowsEmpty(given));
    EXPECT_TRUE(ShowsLit(Slot(2)));
    mGauge.SetEscapedIncreased(Vector2(600.0f, 300.0f));
    EXPECT_TRUE(given.mbArriving);
    EXPECT_FALSE(Slot(3).mbEscaped);
}

TEST_F(ArcadeEscapesTest, RedMarksPulseAtOneEscapeFromTheEndAndTheFinalClockRunsTwoSecondsAtTheEnd)
{
    Level(5, 4);
    mGauge.Show();
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 64; ++i) {
        Step(1);
        const float scale = Slot(0).mIconImage.getScale().X;
        low = std::min(low, scale);
        high = std::max(high, scale);
    }
    EXPECT_GE(low, 0.7f - 1.0e-5f);
    EXPECT_LE(high, 0.84f + 1.0e-5f);
    EXPECT_GT(high - low, 0.1f) << "the marks pulse over most of their range in two seconds";
    EXPECT_FALSE(Slot(4).mbWarning) << "an empty slot does not pulse";
    EXPECT_LT(mGauge.getFinalTime(), 0.0f);

    WorldScreen::mTrafficManager.setNumEscaped(5);
    Step(64); // 2.0 s of game time
    EXPECT_FLOAT_EQ(mGauge.getFinalTime(), 2.0f);
    EXPECT_FALSE(mGauge.IsFinalEscapedAnimationFinished());
    Step(1);
    EXPECT_TRUE(mGauge.IsFinalEscapedAnimationFinished());
    // The clock starts once a level: a reset stops it until the count is reached again.
    mGauge.Reset();
    EXPECT_FALSE(mGauge.IsFinalEscapedAnimationFinished());
    WorldScreen::mTrafficManager.setNumEscaped(4);
    Step(80);
    EXPECT_FALSE(mGauge.IsFinalEscapedAnimationFinished());
}

TEST_F(ArcadeEscapesTest, OutsideTheArcadeModeTheGaugeIsNeverShownAndDoesNothing)
{
    Level(5, 5);
    mGauge.Show();
    for (auto mode : {Progression::E_GAME_MODE_CLASSIC, Progression::E_GAME_MODE_ENDLESS}) {
        Progression::SetCurrentGameMode(mode);
        EXPECT_FALSE(mGauge.getShowable());
        Step(80);
        EXPECT_LT(mGauge.getFinalTime(), 0.0f);
        // The overlay does not wait for the gauge outside its mode.
        EXPECT_TRUE(WorldScreen::mHUDOverlay.IsFinalEscapedAnimationFinished());
    }
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    EXPECT_TRUE(mGauge.getShowable());
}

// With two of five escapes used when the power bar fills, slots 2, 3 and 4 release their marks
// half a second apart: bells 0.35 s, whooshes 0.5 s after each start, arrivals 1 s after it.
TEST_F(ArcadeEscapesTest, EmptySlotsFlyTheirMarksToThePowerBarInTurn)
{
    AudioTest::AudioTestScope audio(
        {AudioDictionary::E_POWER_BAR_ESCAPE_POP, AudioDictionary::E_POWER_BAR_ESCAPE_MOVE}, 64, true);
    Level(5, 2);
    mGauge.Show();
    for (size_t k = 0; k < 3; ++k)
        Slot(2 + k).StartSuperFeatureAnimation(0.5f * static_cast<float>(k),
                                               Vector2(108.0f + 160.0f * static_cast<float>(k), 212.0f));
    auto playing = [](const MixerInstance* sound) {
        return sound->getState() == MixerInstance::E_STATE_PLAYING;
    };
    // 0.34375 s: no bell yet; 0.375 s: the first bell only.
    Step(11);
    EXPECT_FALSE(playing(Slot(2).mpBellSound));
    Step(1);
    EXPECT_TRUE(playing(Slot(2).mpBellSound));
    EXPECT_FALSE(playing(Slot(3).mpBellSound));
    EXPECT_FALSE(playing(Slot(2).mpWhooshSound));
    Step(4); // 0.5 s
    EXPECT_TRUE(playing(Slot(2).mpWhooshSound));
    Step(12); // 0.875 s
    EXPECT_TRUE(playing(Slot(3).mpBellSound));
    EXPECT_FALSE(playing(Slot(4).mpBellSound));
    // 1.96875 s: the last mark nearly at its target, the first two gone.
    Step(35);
    EXPECT_FLOAT_EQ(Slot(4).mIconImage.getPosition().X, 180.0f + 0.9375f * (428.0f - 180.0f));
    EXPECT_FLOAT_EQ(Slot(4).mIconImage.getPosition().Y, 0.9375f * 212.0f);
    EXPECT_TRUE(Slot(4).mIconImage.getVisible());
    EXPECT_TRUE(playing(Slot(4).mpWhooshSound));
    // The first mark's last frame was 0.96875 s; it has gone since.
    EXPECT_FLOAT_EQ(Slot(2).mIconImage.getPosition().X, 90.0f + 0.9375f * (108.0f - 90.0f));
    EXPECT_FALSE(Slot(2).mIconImage.getVisible());
    // The escaped slots take no part.
    EXPECT_FALSE(playing(Slot(0).mpBellSound));
    EXPECT_TRUE(ShowsLit(Slot(0)));
    mGauge.Hide(); // the slots' sounds go before the test's sound platform
}

TEST_F(ArcadeEscapesTest, TheCollisionBoxSpansTheSlotPictures)
{
    Level(5, 0);
    EXPECT_EQ(mGauge.getCollisionBox().Z, 0.0f) << "no slots, no box";
    mGauge.Show();
    const auto box = mGauge.getCollisionBox();
    const CGt2dObjectImage& first = Slot(0).mSlotImage;
    const CGt2dObjectImage& last = Slot(4).mSlotImage;
    EXPECT_EQ(box.X, first.getTopLeft().X);
    EXPECT_EQ(box.Y, first.getTopLeft().Y);
    EXPECT_EQ(box.Z, last.getTopLeft().X + last.getInnerSize().X);
    EXPECT_EQ(box.W, last.getTopLeft().Y + last.getInnerSize().Y);
}

} // namespace
