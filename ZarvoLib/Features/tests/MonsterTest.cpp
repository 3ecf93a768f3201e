// The monster finale: the band its body hits as it walks, the footprints and pushes of its feet on
// game time, the level feet, and how long it plays on simulation time.

#include <algorithm>
#include <cmath>

#include "FeatureFixture.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibFeatures/Monster.h"
#include "ZarvoLibRendering/Camera.h"

namespace FeatureTest {
namespace {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;

class MonsterTest : public FeatureFixture {
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        Lobster().LoadLevel();
    }
    void TearDown() override
    {
        Lobster().UnloadLevel();
        FeatureFixture::TearDown();
    }

    static Monster& Lobster() { return *SuperFeatureManager::mMonster; }
    static MonsterInstance& Body() { return *Lobster().mpInstance; }
    // One frame of the game's clock with the simulation at the speed (0 is paused).
    static void Step(float speed = 1.0f) { Lobster().Update(StepTime{KF_STEP * speed, KF_STEP}); }
};

// Within 5 m of the body's x, whatever the y, the monster hits; the body's x walks from 191.839 m
// (200 - 8.161) towards 160.299 m (200 - 39.701) in each cycle and is back at the start when the
// cycle restarts.
TEST_F(MonsterTest, ItHitsABandAroundItsBodyThatFollowsTheWalkCycle)
{
    Lobster().Trigger();
    float lowest = 1000.0f;
    float highest = -1000.0f;
    int restarts = 0;
    for (int frame = 0; frame < 3 * 49; ++frame) {
        Step();
        const float x = Body().GetBodyPosition().X;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        if (Body().mAnimator.GetTime(Body().mPartTimelines[EBodyPart::E_BODY]) == 0.0f) {
            ++restarts;
            EXPECT_NEAR(x, 191.839f, 1e-3f) << "a new cycle starts at the first key: " << frame;
        }
        for (float y : {0.0f, 87.0f, 500.0f}) {
            for (float side : {-1.0f, 1.0f}) {
                ASSERT_TRUE(Lobster().HasHitPosition(Vector3(x + side * 4.9f, y, 0.0f))) << frame;
                ASSERT_FALSE(Lobster().HasHitPosition(Vector3(x + side * 5.0f, y, 0.0f))) << frame;
            }
        }
    }
    EXPECT_GE(restarts, 2);
    EXPECT_LE(highest, 191.839f + 1e-3f);
    EXPECT_GE(lowest, 160.299f - 1e-2f);
    EXPECT_LT(lowest, 161.5f) << "near the last key's 160.299 just before the restart";
    // The manager asks it for the playing monster only, within the play area's band.
    EXPECT_FALSE(SuperFeatureManager::HasHitPosition(Vector3(Body().GetBodyPosition().X, 80.0f, 0.0f),
                                                     ESuperFeature::E_MONSTER))
        << "beyond the play area";
}

// The camera the finale asks for (its look-at, elevation and the usual distance, on a 3:2 screen)
// sees every joint of the body, from the antennae and claws ahead of it to the tail's end and the
// feet, through two walk cycles; looking at the junction's middle instead, the body's joint is
// off the right edge of the screen all the time.
TEST_F(MonsterTest, TheFinaleCameraSeesEveryPartOfTheBodyThroughItsWalk)
{
    auto lookingAt = [](Vector3 lookAt) {
        Camera camera;
        camera.mPosition.mLookAtPosition = lookAt;
        camera.mPosition.mfDistance = Lobster().GetDesiredCameraDistance();
        camera.mPosition.mfElevation = Lobster().GetDesiredCameraElevation();
        camera.mPosition.UpdateOffset();
        camera.mPosition.SetCameraMatrixFromLookAt();
        camera.mfFieldOfView = Camera::KF_FIELD_OF_VIEW_3_2;
        camera.mfAspectRatio = 1.5f;
        camera.UpdateRenderProperties();
        return camera.getViewProjectionMatrix();
    };
    EXPECT_EQ(Lobster().GetDesiredCameraDistance(), 185.0f);
    EXPECT_EQ(Lobster().GetDesiredCameraElevation(), 65.0f);
    const Matrix finale = lookingAt(Lobster().GetDesiredCameraLookAtPosition());
    const Matrix middle = lookingAt(Vector3(80.0f, 80.0f, 0.0f));
    // Where a world point (x already mirrored, as in the parts' matrices) lands: -1..1 across.
    auto onScreen = [](const Matrix& viewProjection, Vector3 world) {
        const Vector4 clip = Vector4::Transform(Vector4(world.X, world.Y, world.Z, 1.0f), viewProjection);
        return Vector2(clip.X / clip.W, clip.Y / clip.W);
    };
    Lobster().Trigger();
    for (int frame = 0; frame < 2 * 49; ++frame) {
        Step();
        for (int part = 0; part < EBodyPart::E_COUNT; ++part) {
            const Vector2 p =
                onScreen(finale, Body().maPartStates[static_cast<size_t>(part)].mWorld.getTranslation());
            ASSERT_LT(std::fabs(p.X), 0.9f) << "part " << part << ", frame " << frame;
            ASSERT_LT(std::fabs(p.Y), 0.9f) << "part " << part << ", frame " << frame;
        }
        const Vector2 body = onScreen(middle, Body().maPartStates[EBodyPart::E_BODY].mWorld.getTranslation());
        ASSERT_GT(body.X, 1.0f) << frame;
    }
}

// The left foot lands at the first update after the trigger, the right one half a cycle later,
// then one of each every cycle; each landing leaves a footprint 0.85 to 1.15 of the model's size
// under the landing foot.
TEST_F(MonsterTest, TheFeetLandLeftThenRightHalfACycleApart)
{
    Lobster().Trigger();
    struct Landing {
        float time;
        bool left;
    };
    vystl::vector<Landing> landings;
    for (int frame = 1; frame <= 5 * 32; ++frame) {
        Step();
        if (Body().maFootprints.size() > landings.size()) {
            ASSERT_EQ(Body().maFootprints.size(), landings.size() + 1) << "one at a time";
            const Footprint& print = Body().maFootprints.back();
            landings.push_back({frame * KF_STEP, print.mbLeft});
            EXPECT_GE(print.mfScale, 0.85f);
            EXPECT_LE(print.mfScale, 1.15f);
            const Vector3 foot =
                Body().GetFootPosition(print.mbLeft ? EBodyPart::E_FOOT_L : EBodyPart::E_FOOT_R, 0.0f, 0.0f);
            EXPECT_EQ(Vector3::Distance(print.mPosition, foot), 0.0f);
            EXPECT_EQ(Vector3::Distance(Body().mFootSmashbreaker.mPosition, foot), 0.0f);
        }
    }
    ASSERT_GE(landings.size(), 6u);
    EXPECT_TRUE(landings[0].left);
    EXPECT_EQ(landings[0].time, KF_STEP) << "at the first update";
    for (size_t i = 1; i < landings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(landings[i].left, landings[i - 1].left) << "left and right in turn";
        EXPECT_NEAR(landings[i].time - landings[i - 1].time, 0.76f, KF_STEP);
        if (i >= 2) {
            EXPECT_NEAR(landings[i].time - landings[i - 2].time, 1.52f, KF_STEP);
        }
    }
}

// The push of a landing foot: away from the point, 500,000 at the point at the landing, falling
// linearly to nothing at 30 m and over 0.5 s (a negative time counts as 0); a point within 0.001
// of the landing keeps its tiny offset instead of a direction.
TEST_F(MonsterTest, AFootPushesAwayFromItsLandingForHalfASecond)
{
    MonsterFootSmashbreaker foot;
    EXPECT_EQ(foot.GetForce(Vector3(1.0f, 0.0f, 0.0f)).X, 0.0f) << "inactive";
    foot.mbActive = true;
    foot.mPosition = Vector3(100.0f, 50.0f, 0.0f);
    struct Case {
        const char* why;
        Vector3 offset;
        float time;
        Vector2 force;
    };
    const Case cases[] = {
        {"15 m after 0.25 s", {15.0f, 0.0f, 0.0f}, 0.25f, {125000.0f, 0.0f}},
        {"15 m down y after 0.25 s", {0.0f, -15.0f, 0.0f}, 0.25f, {0.0f, -125000.0f}},
        {"at landing, 3-4-5",
         {3.0f, 4.0f, 0.0f},
         0.0f,
         {300000.0f * 25.0f / 30.0f, 400000.0f * 25.0f / 30.0f}},
        {"30 m", {30.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
        {"40 m", {0.0f, 40.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
        {"0.5 s after", {1.0f, 0.0f, 0.0f}, 0.5f, {0.0f, 0.0f}},
        {"a negative time counts as the landing", {15.0f, 0.0f, 0.0f}, -1.0f, {250000.0f, 0.0f}},
        {"within 0.001: not a direction",
         {0.0005f, 0.0f, 0.0f},
         0.0f,
         {0.0005f * (30.0f - 0.0005f) / 30.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        foot.mfTime = c.time;
        const Vector2 force = foot.GetForce(foot.mPosition + c.offset);
        const float tolerance = std::max(std::fabs(c.force.X) + std::fabs(c.force.Y), 1.0f) * 1e-5f;
        EXPECT_NEAR(force.X, c.force.X, tolerance) << c.why;
        EXPECT_NEAR(force.Y, c.force.Y, tolerance) << c.why;
    }
}

// Through the manager, from a real landing: 125,000 at 15 m a quarter second on, nothing after
// half a second; nothing before the first landing and after a clear.
TEST_F(MonsterTest, TheManagerAnswersTheLastLandingsPush)
{
    EXPECT_EQ(SuperFeatureManager::GetMonsterFootForce(Vector3(200.0f, 87.0f, 0.0f)).X, 0.0f);
    Lobster().Trigger();
    EXPECT_EQ(SuperFeatureManager::GetMonsterFootForce(Vector3(200.0f, 87.0f, 0.0f)).X, 0.0f)
        << "before the first landing";
    Step();
    ASSERT_TRUE(Body().mFootSmashbreaker.mbActive);
    const Vector3 landing = Body().mFootSmashbreaker.mPosition;
    for (int i = 0; i < 8; ++i)
        Step();
    Vector2 force = SuperFeatureManager::GetMonsterFootForce(landing + Vector3(0.0f, 15.0f, 0.0f));
    EXPECT_NEAR(force.X, 0.0f, 1e-2f);
    EXPECT_NEAR(force.Y, 125000.0f, 1.0f);
    for (int i = 0; i < 8; ++i)
        Step();
    force = SuperFeatureManager::GetMonsterFootForce(landing + Vector3(0.0f, 15.0f, 0.0f));
    EXPECT_EQ(force.Y, 0.0f) << "0.5 s after";
    Lobster().Clear();
    EXPECT_FALSE(Body().mFootSmashbreaker.mbActive);
}

// Each foot undoes its leg's two x turns, so it keeps the body's orientation whatever the pose.
TEST_F(MonsterTest, TheFeetStayLevel)
{
    Lobster().Trigger();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const auto& parts = Body().maPartStates;
        const float legL =
            parts[EBodyPart::E_LEG_TOP_L].mRotation.X + parts[EBodyPart::E_LEG_BOTTOM_L].mRotation.X;
        const float legR =
            parts[EBodyPart::E_LEG_TOP_R].mRotation.X + parts[EBodyPart::E_LEG_BOTTOM_R].mRotation.X;
        EXPECT_EQ(parts[EBodyPart::E_FOOT_L].mRotation.X, -legL) << frame;
        EXPECT_EQ(parts[EBodyPart::E_FOOT_R].mRotation.X, -legR) << frame;
        ASSERT_NE(legL, 0.0f) << "the legs move";
        const Matrix body = parts[EBodyPart::E_BODY].mWorld;
        for (EBodyPart::EBodyPart foot : {EBodyPart::E_FOOT_L, EBodyPart::E_FOOT_R}) {
            const Matrix m = parts[foot].mWorld;
            for (const auto& [a, b] :
                 {std::pair{m.getRight(), body.getRight()}, std::pair{m.getUp(), body.getUp()}})
                EXPECT_LT(Vector3::Distance(a, b), 1e-4f) << frame << " " << foot;
        }
    }
}

// 13 s of simulation time: at half speed it plays 26 s of the game's clock while the walk keeps
// its pace on the game's clock; a frozen game holds the walk. Afterwards the footprints stay until
// the next clear or the ground's clear of them.
TEST_F(MonsterTest, ItPlaysThirteenSecondsOfSimulationTimeAndLeavesItsFootprints)
{
    struct Case {
        float speed;
        float realSeconds;
    };
    for (const Case& c : {Case{1.0f, 13.0f}, Case{0.5f, 26.0f}}) {
        SCOPED_TRACE(c.speed);
        Lobster().Trigger();
        int frames = 0;
        while (Lobster().getIsPlaying() && frames < 40 * 32) {
            Step(c.speed);
            ++frames;
        }
        EXPECT_NEAR(frames * KF_STEP, c.realSeconds, KF_STEP);
        // Two landings a cycle of 49 frames.
        const int expected = 2 * ((frames - 1) / 49) + ((frames - 1) % 49 >= 24 ? 2 : 1);
        EXPECT_EQ(static_cast<int>(Body().maFootprints.size()), expected);
    }
    const size_t prints = Body().maFootprints.size();
    const float bodyX = Body().GetBodyPosition().X;
    for (int i = 0; i < 32; ++i)
        Step();
    EXPECT_EQ(Body().maFootprints.size(), prints) << "no walking once over";
    EXPECT_EQ(Body().GetBodyPosition().X, bodyX);
    EXPECT_TRUE(Lobster().HasHitPosition(Vector3(bodyX, 0.0f, 0.0f))) << "from its last pose";
    SuperFeatureManager::ClearMonsterFootprints();
    EXPECT_TRUE(Body().maFootprints.empty());
    EXPECT_EQ(Body().mfFootprintAlpha, 1.0f);

    Lobster().Trigger();
    for (int i = 0; i < 10; ++i)
        Step();
    const float walking = Body().mAnimator.GetTime(Body().mPartTimelines[EBodyPart::E_BODY]);
    for (int i = 0; i < 10; ++i)
        Lobster().Update(StepTime{});
    EXPECT_EQ(Body().mAnimator.GetTime(Body().mPartTimelines[EBodyPart::E_BODY]), walking) << "frozen";
    Lobster().Clear();
    EXPECT_TRUE(Body().maFootprints.empty());
}

} // namespace
} // namespace FeatureTest
