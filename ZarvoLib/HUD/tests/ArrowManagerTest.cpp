// The traffic arrows: arrow ids, the lanes a stage gives, which arrows show by mode and time,
// their image, length and blink, the stack at the screen edge, their order, finishing with their
// vehicles and reopening when the traffic cycles back. The camera is the identity, so the world's
// origin is the screen's centre (640, 360) of the 1280 x 720 layout.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

#include "HUDTestSupport.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/TrafficSpline.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

class ArrowManagerTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        for (const char16_t* name :
             {u"Arrows/arrow", u"Arrows/arrow_amber", u"Arrows/arrow_far", u"Arrows/arrow_far_amber"})
            mCells.Add(name, 32, 32);
        mParent.Construct();
        mManager.Construct(&mParent);
        mManager.LoadContent();
        // Lanes are kept by reference while more are added.
        mManager.getLanes().reserve(8);
        WorldScreen::mTrafficManager.setCurrentLoopedWave(0);
    }
    void TearDown() override
    {
        mManager.Hide();
        mManager.UnloadContent();
        WorldScreen::mTrafficManager.setCurrentLoopedWave(0);
        Progression::setCurrentStage(nullptr);
        Ground::mTrafficSplines.clear();
        HUDFixture::TearDown();
    }

    // A lane of the given type at the edge, with no spline (its point is the world's origin).
    ArrowLane& AddLane(int type, int edge)
    {
        ArrowLane lane;
        lane.miLaneNumber = static_cast<int>(mManager.getLanes().size());
        lane.miSplineIndex = -1;
        lane.miEdge = edge;
        lane.miLaneType = type;
        mManager.getLanes().push_back(lane);
        return mManager.getLanes().back();
    }
    static CGtTexture* Texture(ImageDictionary::EImage image) { return ImageDictionary::GetTexture(image); }
    // An arrow of the lane at the time (its own time is set, as the world would give it).
    static Arrow& AddArrow(ArrowLane& lane, int number, float time, bool special = false,
                           bool tracked = false)
    {
        lane.Add(ArrowId(number, special), Texture(ImageDictionary::E_IMAGE_ARROW),
                 Texture(ImageDictionary::E_IMAGE_ARROW_FAR), 0, time, special, tracked);
        Arrow& arrow = *lane.maArrows.back();
        arrow.mfTime = time;
        return arrow;
    }
    // The arrow laid out alone at the start of its stack.
    void Lay(ArrowLane& lane, Arrow& arrow)
    {
        float offset = 0.0f;
        mManager.UpdateArrow(lane, arrow, offset);
    }

    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    ArrowManager& mManager = HUDOverlay::mArrowManager;
};

TEST_F(ArrowManagerTest, IdsCountFromTwoAfterConstructionAndCompareByNumberOnly)
{
    const ArrowId first = ArrowManager::GetNextArrowId(false);
    const ArrowId second = ArrowManager::GetNextArrowId(true);
    EXPECT_EQ(first.getDEBUGValue(), 2);
    EXPECT_EQ(second.getDEBUGValue(), 3);
    EXPECT_TRUE(second.getIsSpecialVehicle());
    EXPECT_EQ(ArrowId(7, true).CompareTo(ArrowId(7, false)), 0);
    EXPECT_EQ(ArrowId(3, false).CompareTo(ArrowId(7, false)), -4);
    EXPECT_EQ(ArrowId().getDEBUGValue(), 0);
}

TEST_F(ArrowManagerTest, WaveArrowsShowInTheArcadeAndEndlessModesOnlyInTheirVehiclesLastFiveSeconds)
{
    ArrowLane& lane = AddLane(Lane::E_START, E_EDGE_RIGHT);
    const struct {
        Progression::EGameMode mode;
        float time;
        bool shown;
    } cases[] = {
        {Progression::E_GAME_MODE_ARCADE, 5.0f, false},  {Progression::E_GAME_MODE_ARCADE, 4.99f, true},
        {Progression::E_GAME_MODE_ENDLESS, 5.0f, false}, {Progression::E_GAME_MODE_ENDLESS, 4.99f, true},
        {Progression::E_GAME_MODE_CLASSIC, 7.0f, true},  {Progression::E_GAME_MODE_CLASSIC, FLT_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " at " << c.time);
        Progression::SetCurrentGameMode(c.mode);
        Arrow& arrow = AddArrow(lane, 10, c.time);
        Lay(lane, arrow);
        EXPECT_EQ(arrow.mImage.getVisible(), c.shown);
    }
    // A special arrow shows whatever its time; a finished one never.
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    Arrow& special = AddArrow(lane, 11, 9.0f, true);
    Lay(lane, special);
    EXPECT_TRUE(special.mImage.getVisible());
    special.mbFinished = true;
    Lay(lane, special);
    EXPECT_FALSE(special.mImage.getVisible());
}

TEST_F(ArrowManagerTest, ATrackedArrowShowsFarThenNearAtHalfLengthGrowsToFullAndBlinksInItsLastSecondAndAHalf)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    ArrowLane& lane = AddLane(Lane::E_START, E_EDGE_RIGHT);
    CGtTexture* near = Texture(ImageDictionary::E_IMAGE_ARROW);
    CGtTexture* far = Texture(ImageDictionary::E_IMAGE_ARROW_FAR);
    const struct {
        float time;
        CGtTexture* texture;
        float length;
        // The distance of the arrow's centre from the edge point.
        float distance;
        float alpha;
    } cases[] = {
        {7.0f, far, 1.0f, 6.0f + 8.0f, 1.0f},    {5.0f, far, 1.0f, 14.0f, 1.0f},
        {4.0f, near, 0.5f, 7.0f + 8.0f, 1.0f},   {3.0f, near, 0.5f, 15.0f, 1.0f},
        {2.5f, near, 0.75f, 10.5f + 8.0f, 1.0f}, {2.0f, near, 1.0f, 14.0f + 8.0f, 1.0f},
        {1.5f, near, 1.0f, 22.0f, 1.0f},         {1.45f, near, 1.0f, 22.0f, 1.0f},
        {1.4f, near, 1.0f, 22.0f, 0.66f},        {0.5f, near, 1.0f, 22.0f, 1.0f},
        {0.4f, near, 1.0f, 22.0f, 0.66f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        Arrow& arrow = AddArrow(lane, 20, c.time);
        Lay(lane, arrow);
        EXPECT_EQ(arrow.mImage.getImageTexture(), c.texture);
        EXPECT_FLOAT_EQ(arrow.mImage.getScale().X, 1.0f);
        EXPECT_FLOAT_EQ(arrow.mImage.getScale().Y, c.length);
        // Right edge, the lane's heading 0: the stack runs up from (1192, 360), whole pixels.
        EXPECT_FLOAT_EQ(arrow.mImage.getPosition().X, 1192.0f);
        EXPECT_FLOAT_EQ(arrow.mImage.getPosition().Y, std::trunc(360.0f - c.distance));
        EXPECT_NEAR(arrow.mImage.getColour().A / 255.0f, c.alpha, 0.01f);
    }
}

TEST_F(ArrowManagerTest, ArrowsStackInwardFromTheEdgeEachTakingTwiceItsHalfLengthAndExitLanesTurnToTheirEdge)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    ArrowLane& entry = AddLane(Lane::E_START, E_EDGE_RIGHT);
    AddArrow(entry, 30, 1.0f);
    AddArrow(entry, 31, 8.0f);
    AddArrow(entry, 32, 2.0f);
    ArrowLane& exit = AddLane(Lane::E_END, E_EDGE_LEFT);
    Arrow& untracked = AddArrow(exit, 33, FLT_MAX);
    ArrowLane& nowhere = AddLane(Lane::E_START, E_EDGE_NONE);
    AddArrow(nowhere, 34, 1.0f);
    entry.maArrows[0]->mfTime = 1.0f;
    entry.maArrows[1]->mfTime = 8.0f;
    entry.maArrows[2]->mfTime = 2.0f;
    std::sort(entry.maArrows.begin(), entry.maArrows.end(), ArrowManager::Compare);
    for (ArrowLane& lane : mManager.getLanes()) {
        float offset = 0.0f;
        for (Arrow* arrow : lane.maArrows)
            mManager.UpdateArrow(lane, *arrow, offset);
    }
    // Soonest nearest the edge: 1 s at 8 + 14, 2 s at 8 + 28 + 14, the far one at 8 + 56 + 6.
    EXPECT_FLOAT_EQ(entry.maArrows[0]->mImage.getPosition().Y, 360.0f - 22.0f);
    EXPECT_FLOAT_EQ(entry.maArrows[1]->mImage.getPosition().Y, 360.0f - 50.0f);
    EXPECT_FLOAT_EQ(entry.maArrows[2]->mImage.getPosition().Y, 360.0f - 70.0f);
    EXPECT_FLOAT_EQ(entry.maArrows[2]->mfTime, 8.0f);
    // An exit lane's arrow on the left edge points at it (270 degrees), full length, white,
    // 20 + 14 in from x = 88.
    EXPECT_FLOAT_EQ(untracked.mImage.getRotation(), 270.0f);
    EXPECT_FLOAT_EQ(untracked.mImage.getPosition().X, 88.0f + 34.0f);
    EXPECT_FLOAT_EQ(untracked.mImage.getPosition().Y, 360.0f);
    EXPECT_EQ(untracked.mImage.getImageTexture(), Texture(ImageDictionary::E_IMAGE_ARROW));
    EXPECT_EQ(untracked.mImage.getColour(), Color::getWhite());
    // A lane at no edge puts its arrows nowhere, at scale 0.
    const CGt2dObjectImage& lost = nowhere.maArrows[0]->mImage;
    EXPECT_FLOAT_EQ(lost.getScale().X, 0.0f);
    EXPECT_FLOAT_EQ(lost.getPosition().X, 0.0f);
}

TEST_F(ArrowManagerTest, ArrowsSortByWholeSecondsThenWaveThenNumber)
{
    auto make = [](float time, int wave, int number) {
        auto arrow = std::make_unique<Arrow>();
        arrow->mfTime = time;
        arrow->miWave = wave;
        arrow->mId = ArrowId(number, false);
        return arrow;
    };
    const struct {
        float timeA;
        int waveA, numberA;
        float timeB;
        int waveB, numberB;
        bool aFirst;
        bool bFirst;
    } cases[] = {
        {2.0f, 1, 9, 3.5f, 0, 1, true, false}, // a second sooner
        {3.0f, 1, 1, 3.9f, 0, 9, false, true}, // within a second: the lower wave
        {3.0f, 0, 5, 3.2f, 0, 4, false, true}, // same wave: the lower number
        {3.0f, 0, 5, 3.0f, 0, 5, false, false}, // the same arrow
        {FLT_MAX, 0, 1, 1.0f, 2, 9, false, true}, // no estimate goes last
        {FLT_MAX, 1, 1, FLT_MAX, 0, 9, false, true}, // neither has an estimate: the wave
    };
    for (const auto& c : cases) {
        const auto a = make(c.timeA, c.waveA, c.numberA);
        const auto b = make(c.timeB, c.waveB, c.numberB);
        EXPECT_EQ(ArrowManager::Compare(a.get(), b.get()), c.aFirst) << c.timeA << " " << c.timeB;
        EXPECT_EQ(ArrowManager::Compare(b.get(), a.get()), c.bFirst) << c.timeA << " " << c.timeB;
    }
}

TEST_F(ArrowManagerTest, TrackedArrowsFinishWithTheirVehiclesAndACycleBackReopensThatWaveAndLaterOnes)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    ArrowLane& entry = AddLane(Lane::E_START, E_EDGE_RIGHT);
    ArrowLane& exit = AddLane(Lane::E_END, E_EDGE_TOP);
    // Without planned traffic every wave vehicle counts as gone (crashed or escaped), while a
    // special vehicle still to come does not.
    Arrow& wave0 = AddArrow(entry, 40, FLT_MAX);
    Arrow& wave1 = AddArrow(entry, 41, FLT_MAX);
    wave1.miWave = 1;
    Arrow& wave2 = AddArrow(entry, 42, FLT_MAX);
    wave2.miWave = 2;
    Arrow& special = AddArrow(entry, 43, 6.0f, true, true);
    Arrow& untracked = AddArrow(exit, 44, FLT_MAX);
    EXPECT_EQ(mManager.getNumIncoming(), 4) << "the exit lane's arrow does not count";

    WorldScreen::mTrafficManager.setCurrentLoopedWave(2);
    mManager.Update();
    EXPECT_TRUE(wave0.mbFinished);
    EXPECT_TRUE(wave1.mbFinished);
    EXPECT_TRUE(wave2.mbFinished);
    EXPECT_FALSE(special.mbFinished);
    EXPECT_FALSE(untracked.mbFinished) << "an untracked arrow never finishes";
    EXPECT_EQ(mManager.getNumIncoming(), 1);
    EXPECT_FALSE(wave0.mImage.getVisible());
    EXPECT_FLOAT_EQ(special.mfTime, 6.0f - KF_STEP) << "a special arrow counts its own time down";

    // The traffic starts again from wave 1: the arrows of waves 1 and later come again (the wave
    // arrows, still without vehicles, finish again in the same pass), wave 0's stay finished.
    Arrow& early = AddArrow(entry, 45, 3.0f, true, true);
    Arrow& late = AddArrow(entry, 46, 3.0f, true, true);
    late.miWave = 1;
    early.mbFinished = late.mbFinished = true;
    WorldScreen::mTrafficManager.setCurrentLoopedWave(1);
    mManager.UpdateArrowsFinishedForThisWave();
    EXPECT_TRUE(early.mbFinished);
    EXPECT_FALSE(late.mbFinished);
    EXPECT_TRUE(wave1.mbFinished);
    EXPECT_EQ(mManager.getLastLoopedWave(), 1);
    // Going forward reopens nothing.
    early.mbFinished = late.mbFinished = true;
    WorldScreen::mTrafficManager.setCurrentLoopedWave(2);
    mManager.UpdateArrowsFinishedForThisWave();
    EXPECT_TRUE(late.mbFinished);
}

TEST_F(ArrowManagerTest, AStageGivesOneLanePerStageLaneWithItsEdgeAndAWaveArrowPerPlannedVehicle)
{
    Stage stage;
    stage.maLanes.push_back(std::make_unique<Lane>(Lane::E_START, 0, 0, 0));
    stage.maLanes.push_back(std::make_unique<Lane>(Lane::E_END, 1, 0, 1));
    stage.maLanes.push_back(std::make_unique<Lane>(Lane::E_START, 2, 0, 5));
    SplineInfo fromEast(u"eastnorth", u"east", u"north", 0, 0);
    SplineInfo toSouth(u"westsouth", u"west", u"south", 0, 0);
    TrafficSpline a;
    a.mpSplineInfo = &fromEast;
    TrafficSpline b;
    b.mpSplineInfo = &toSouth;
    Ground::mTrafficSplines.push_back(&a);
    Ground::mTrafficSplines.push_back(&b);
    Progression::setCurrentStage(&stage);
    mManager.LoadStage();
    ASSERT_EQ(mManager.getLanes().size(), 3u);
    EXPECT_EQ(mManager.getLanes()[0].miEdge, E_EDGE_RIGHT);
    EXPECT_EQ(mManager.getLanes()[1].miEdge, E_EDGE_BOTTOM);
    EXPECT_EQ(mManager.getLanes()[1].miLaneType, Lane::E_END);
    EXPECT_EQ(mManager.getLanes()[2].miEdge, E_EDGE_NONE) << "spline 5 does not exist";
    EXPECT_EQ(mManager.getLastLoopedWave(), -1);

    // A called special vehicle's arrow goes to the lane given, in the traffic's current wave; a
    // lane outside the stage gets none.
    WorldScreen::mTrafficManager.setCurrentLoopedWave(2);
    WorldScreen::mHUDOverlay.OnCallSpecialVehicle(ArrowId(50, true), 6.0f, 1, true);
    WorldScreen::mHUDOverlay.OnCallSpecialVehicle(ArrowId(51, true), 6.0f, 3, true);
    WorldScreen::mHUDOverlay.OnCallSpecialVehicle(ArrowId(52, true), 6.0f, -1, true);
    ASSERT_EQ(mManager.getLanes()[1].maArrows.size(), 1u);
    const Arrow& arrow = *mManager.getLanes()[1].maArrows[0];
    EXPECT_TRUE(arrow.mbSpecial);
    EXPECT_TRUE(arrow.mbTracked);
    EXPECT_EQ(arrow.miWave, 2);
    EXPECT_FLOAT_EQ(arrow.mfTime, 6.0f);
    EXPECT_EQ(arrow.mImage.getImageTexture(), Texture(ImageDictionary::E_IMAGE_ARROW_AMBER));
    EXPECT_EQ(arrow.mpFarTexture, Texture(ImageDictionary::E_IMAGE_ARROW_FAR_AMBER));
    mManager.UnloadStage();
    EXPECT_TRUE(mManager.getLanes().empty());
}

} // namespace
