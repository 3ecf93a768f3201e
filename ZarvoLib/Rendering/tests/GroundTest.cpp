// The ground of the test junction: its static bodies and the floor states the weather and the
// quake switch.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "TestSupport/JunctionScene.h"
#include "VySTL/allocator.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibRendering/SceneryStages.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibWorld/CollisionUserData.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::FeatureManager;
using ZarvoLib::GroundResources;
using ZarvoLib::WorldScreen;

constexpr float K_STEP = 1.0f / 60.0f;

float ShapeArea(const b2PolygonShape& shape)
{
    float twice = 0.0f;
    for (int i = 0; i < shape.m_count; ++i) {
        const b2Vec2& a = shape.m_vertices[i];
        const b2Vec2& b = shape.m_vertices[(i + 1) % shape.m_count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0f;
}

class GroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mScene.IsReady()) << Platform::GLContext::GetError();
        ZarvoLib::View::SetGameTimestep(K_STEP);
        ASSERT_TRUE(Floor().Is3D());
    }

    void TearDown() override
    {
        FeatureManager::SetFeatureActive(u"rain", false);
        FeatureManager::SetFeatureActive(u"ice", false);
        FeatureManager::SetFeatureActive(u"hole", false);
        ZarvoLib::SuperFeatureManager::ResetStandIn();
    }

    static ZarvoLib::Ground& Floor() { return WorldScreen::mGround; }
    static GroundResources& Layers() { return Floor().getResources(); }

    // One drawn frame of the floor (the floor state is chosen while drawing), then its update.
    void Frame()
    {
        mScene.DrawFrame(JunctionScene::Scene::Passes::FLOOR);
        Floor().Update();
    }

    JunctionScene::Scene mScene{64, 64};
};

// Every piece of the stage's ground polygons becomes a static body of its own, whose one fixture
// carries kind-1 user data naming its polygon; the pieces cover the polygons exactly.
TEST_F(GroundTest, EachConvexPieceOfTheGroundPolygonsIsAStaticBodyNamingItsPolygon)
{
    const ZarvoLib::Stage& stage = mScene.GetStage();
    ASSERT_GT(stage.mCollisionLevels.size(), static_cast<size_t>(ZarvoLib::Stage::KI_GROUND_COLLISION_LEVEL));
    float polygonArea = 0.0f;
    for (const ZarvoLib::Polygon& polygon :
         stage.mCollisionLevels[ZarvoLib::Stage::KI_GROUND_COLLISION_LEVEL].mPolygons) {
        float twice = 0.0f;
        const size_t count = polygon.mPoints.size();
        for (size_t i = 0; i < count; ++i) {
            const auto& a = polygon.mPoints[i];
            const auto& b = polygon.mPoints[(i + 1) % count];
            twice += a.X * b.Y - b.X * a.Y;
        }
        polygonArea +=
            std::fabs(twice) / 2.0f / (ZarvoLib::Ground::KF_GROUND_SCALE * ZarvoLib::Ground::KF_GROUND_SCALE);
    }
    ASSERT_GT(polygonArea, 0.0f) << "the test junction has ground polygons";

    const auto& bodies = Floor().getPhysicsBodies();
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(mScene.GetWorld().GetBodyCount(), static_cast<int>(bodies.size()));
    float pieceArea = 0.0f;
    for (b2Body* body : bodies) {
        EXPECT_EQ(body->GetType(), b2_staticBody);
        const b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr) << "one piece per body";
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
        pieceArea += ShapeArea(*static_cast<const b2PolygonShape*>(fixture->GetShape()));
        const ZarvoLib::CollisionUserData* data = ZarvoLib::CollisionUserData::FromBody(body);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->miKind, ZarvoLib::CollisionUserData::E_KIND_GROUND_POLYGON);
    }
    EXPECT_NEAR(pieceArea, polygonArea, polygonArea * 0.01f);

    Floor().RemovePhysics();
    EXPECT_EQ(mScene.GetWorld().GetBodyCount(), 0);
    EXPECT_TRUE(Floor().getPhysicsBodies().empty());
}

// While it snows the decals give way to the ice decals over a second, and once the snow holds the
// decals are transparent (so not drawn); when it stops they come back.
TEST_F(GroundTest, WhileSnowingTheDecalsGiveWayToTheIceDecals)
{
    ASSERT_NE(Layers().mpDecals, nullptr);
    ASSERT_NE(Layers().mpIceDecals, nullptr);
    Frame();
    EXPECT_EQ(Layers().mpDecals->getAlpha(), 1.0f);
    FeatureManager::SetFeatureActive(u"ice", true);
    for (int i = 0; i < 90; ++i)
        Frame();
    EXPECT_TRUE(Floor().getIsSnow());
    EXPECT_EQ(Layers().mpDecals->getAlpha(), 0.0f) << "the decals are not drawn while it snows";
    EXPECT_EQ(Layers().mpIceDecals->getAlpha(), 1.0f);
    FeatureManager::SetFeatureActive(u"ice", false);
    for (int i = 0; i < 90; ++i)
        Frame();
    EXPECT_FALSE(Floor().getIsSnow());
    EXPECT_EQ(Layers().mpDecals->getAlpha(), 1.0f);
}

// Over the quake's 0.3 s fade-in the normal ground fades out over the holed ground; the decals
// switch off and the hole decals on at its midpoint, not before.
TEST_F(GroundTest, TheQuakeSwitchesTheDecalsToTheHoleDecalsAtItsFadeInsMidpoint)
{
    ASSERT_NE(Layers().mpHoleDecals, nullptr);
    FeatureManager::SetFeatureActive(u"hole", true);
    mScene.DrawFrame(JunctionScene::Scene::Passes::FLOOR);
    ASSERT_TRUE(Floor().getIsQuake());
    struct Moment {
        float seconds;
        float decals;
        float holeDecals;
    };
    // Times since the quake began; the fade-in is 0.3 s long.
    const Moment moments[] = {{0.05f, 1, 0}, {0.12f, 1, 0}, {0.18f, 0, 1}, {0.29f, 0, 1}, {0.5f, 0, 1}};
    float elapsed = 0.0f;
    float previousNormal = 2.0f;
    for (const Moment& m : moments) {
        while (elapsed + K_STEP / 2.0f < m.seconds) {
            Floor().Update();
            elapsed += K_STEP;
        }
        SCOPED_TRACE(m.seconds);
        EXPECT_EQ(Layers().mpDecals->getAlpha(), m.decals);
        EXPECT_EQ(Layers().mpHoleDecals->getAlpha(), m.holeDecals);
        if (m.seconds < 0.3f) {
            EXPECT_LT(Layers().mpNormal->getAlpha(), previousNormal) << "the normal ground fades out";
        }
        previousNormal = Layers().mpNormal->getAlpha();
    }
    EXPECT_EQ(previousNormal, 0.0f);
}

// A quake's frames draw the effects on the ground with the dust ring round the stage's sinkhole,
// the ring's texture and the stage looked up in what the ground keeps: no heap call of the
// containers' in a steady frame.
TEST_F(GroundTest, AQuakesFramesDrawTheDustRingWithoutAHeapCall)
{
    // The test's image table has no ring: the host's white dot stands in for it.
    ASSERT_NE(ZarvoLib::HostGraphics::getDot(), nullptr);
    CGtTexture ringTexture(ZarvoLib::HostGraphics::getDot(),
                           Microsoft::Xna::Framework::Graphics::Rectangle(0, 0, 1, 1),
                           Microsoft::Xna::Framework::Vector2(64.0f, 64.0f));
    CGtTexture* ring = &ringTexture;
    const int stage = ZarvoLib::SceneryStages::getCurrentStageIndex();
    ASSERT_GE(stage, 0);
    CGtTexture*& kept = Layers().maStageTextures[static_cast<size_t>(stage)][u"dustring"];
    CGtTexture* const before = kept;
    kept = ring;
    // The stage's traffic splines are listed in its scenery as it is read.
    auto& splines = mScene.GetStage().maTrafficSplines;
    const size_t splineCount = splines.size();
    splines.resize(splineCount + 6);
    FeatureManager::SetFeatureActive(u"hole", true);
    for (int i = 0; i < 3; ++i) {
        Frame();
        mScene.DrawFrame(JunctionScene::Scene::Passes::GROUND_EFFECTS);
    }
    ASSERT_TRUE(Floor().getIsQuake());
    const size_t allocations = vystl::AllocationCount();
    for (int i = 0; i < 5; ++i)
        mScene.DrawFrame(JunctionScene::Scene::Passes::GROUND_EFFECTS);
    EXPECT_EQ(vystl::AllocationCount(), allocations);
    kept = before;
    splines.resize(splineCount);
}

// A quake's chunks clear the scorch marks round the stage's sinkhole, read into the scenery the
// ground keeps: once that has the stage's room (as the stage loads), starting them makes no heap
// call of the containers', quake after quake.
TEST_F(GroundTest, AQuakesChunksStartWithoutAHeapCall)
{
    auto& splines = mScene.GetStage().maTrafficSplines;
    const size_t splineCount = splines.size();
    splines.resize(splineCount + 6);
    Floor().PlayQuakeChunks();
    const size_t allocations = vystl::AllocationCount();
    for (int i = 0; i < 3; ++i)
        Floor().PlayQuakeChunks();
    EXPECT_EQ(vystl::AllocationCount(), allocations);
    splines.resize(splineCount);
}

// Wet wins: a wet floor stays wet, with nothing of the snow's or the quake's floor, when either
// starts while it is wet.
TEST_F(GroundTest, AWetFloorStaysWetWhenSnowOrAQuakeStarts)
{
    struct Case {
        const char* what;
        void (*set)(bool);
    };
    const Case cases[] = {{"snow", [](bool on) { FeatureManager::SetFeatureActive(u"ice", on); }},
                          {"quake", [](bool on) { FeatureManager::SetFeatureActive(u"hole", on); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeatureManager::SetFeatureActive(u"rain", true);
        for (int i = 0; i < 10; ++i)
            Frame();
        ASSERT_TRUE(Floor().getIsEffectShown());
        c.set(true);
        for (int i = 0; i < 90; ++i)
            Frame();
        EXPECT_TRUE(Floor().getIsEffectShown());
        EXPECT_FALSE(Floor().getIsEffectEnding());
        EXPECT_FALSE(Floor().getIsSnow());
        EXPECT_FALSE(Floor().getIsQuake());
        EXPECT_EQ(Layers().mpDecals->getAlpha(), 1.0f);
        c.set(false);
        FeatureManager::SetFeatureActive(u"rain", false);
        Floor().UnloadStage(true);
        Floor().LoadStage(true);
    }
}

// The quake clears the scorch marks that reach within 7 m of the stage's sinkhole and keeps the
// others.
TEST_F(GroundTest, TheQuakeClearsTheScorchMarksNearItsSinkhole)
{
    mScene.GetStage().SetSinkholePosition(640, 800);
    const Vector3 hole(80.0f, 100.0f, 0.0f);
    struct Mark {
        float distance;
        float size;
        bool kept;
    };
    const Mark marks[] = {{0.0f, 1.0f, false}, {7.5f, 1.0f, false}, {8.5f, 1.0f, true}, {8.9f, 2.0f, false},
                          {9.1f, 2.0f, true},  {9.5f, 3.0f, false}, {30.0f, 2.0f, true}};
    for (const Mark& m : marks)
        Floor().AddScorchMark(hole + Vector3(m.distance, 0.0f, 0.0f), m.size,
                              ZarvoLib::ImageDictionary::E_IMAGE_SCORCHMARK);
    Floor().PlayQuakeChunks();
    const auto& kept = Floor().getScorchMarkManager().getScorchMarks();
    size_t index = 0;
    for (const Mark& m : marks) {
        if (!m.kept)
            continue;
        ASSERT_LT(index, kept.size());
        EXPECT_FLOAT_EQ(kept[index].mPosition.X, hole.X + m.distance);
        ++index;
    }
    EXPECT_EQ(kept.size(), index);
}

} // namespace
