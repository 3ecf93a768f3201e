// The tornado, UFO and plane finales on their own: their timelines on the clock they follow, what
// they hit, where the tornado carries each object, and what they leave behind.

#include <cstring>
#include <string>

#include "FeatureFixture.h"
#include "ZarvoLibFeatures/Plane.h"
#include "ZarvoLibFeatures/Tornado.h"
#include "ZarvoLibFeatures/UFO.h"
#include "ZarvoLibRendering/PointLights.h"
#include "ZarvoLibWorld/FeatureQuery.h"

namespace FeatureTest {
namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

AudioDictionary::Range NoLine()
{
    return AudioDictionary::Range(AudioDictionary::E_AUDIO_COUNT);
}

// The hardware string for the duration of a test: low-performance hardware, or the default.
class Hardware {
public:
    explicit Hardware(const char* model)
    {
        std::memcpy(mSaved, View::mIOSPlatformString, sizeof mSaved);
        std::strncpy(View::mIOSPlatformString, model, sizeof mSaved - 1);
    }
    ~Hardware() { std::memcpy(View::mIOSPlatformString, mSaved, sizeof mSaved); }
    Hardware(const Hardware&) = delete;
    Hardware& operator=(const Hardware&) = delete;

private:
    char mSaved[sizeof View::mIOSPlatformString];
};

class FinaleTest : public FeatureFixture {
protected:
    // The times the next updates are handed: one frame of the game's clock with the simulation
    // running at speed (0 is paused).
    void Step(float speed = 1.0f) { mStep = StepTime{KF_STEP * speed, KF_STEP}; }

    StepTime mStep = StepTime::AtFullSpeed(KF_STEP);
};

TEST_F(FinaleTest, TheTornadosLayersWidenUpTheFunnelAndFewerOnLowPerformanceHardware)
{
    struct Case {
        const char* model;
        int layers;
        float baseRadius;
        float radiusStep;
    };
    const Case cases[] = {{"iPhone", 8, 75.0f, 21.25f}, {"iPad3", 12, 50.0f, 20.125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Hardware hardware(c.model);
        Tornado tornado(ESuperFeature::E_TORNADO, E_BONUS_TORNADO, NoLine(), NoLine());
        tornado.Initialize();
        ASSERT_EQ(tornado.miNumLayers, c.layers);
        ASSERT_EQ(static_cast<int>(tornado.maLayers.size()), c.layers);
        for (int i = 0; i < c.layers; ++i) {
            const Tornado::Layer& layer = *tornado.maLayers[i];
            EXPECT_NEAR(layer.mfRadius, c.baseRadius + c.radiusStep * i, 1e-3f) << i;
            EXPECT_EQ(layer.miIndex, i);
            EXPECT_LE(layer.mfSpeed, 400.0f);
        }
        EXPECT_EQ(tornado.maLayers.front()->mfSpeed, 400.0f) << "the ground layer orbits fastest";
        EXPECT_GT(tornado.maLayers.front()->mfDepth, tornado.maLayers.back()->mfDepth)
            << "the top is in front";
    }
}

// An object's layer is 3 x its serial modulo the layer count; the layer's radius and height follow.
TEST_F(FinaleTest, TheTornadoCarriesEachObjectOnTheLayerItsSerialNames)
{
    Tornado& tornado = *SuperFeatureManager::mTornado;
    ASSERT_EQ(tornado.miNumLayers, 12);
    tornado.mPosition = Vector3(20.0f, 30.0f, 0.0f);
    struct Case {
        int serial;
        int layer;
    };
    const Case cases[] = {{0, 0}, {1, 3}, {3, 9}, {4, 0}, {5, 3}, {7, 9}, {1001, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        const ObjectId id(c.serial);
        EXPECT_EQ(tornado.GetObjectLayer(&id), c.layer);
        EXPECT_NEAR(SuperFeatureManager::GetTornadoLayerRadius(&id),
                    (c.layer * 241.5f / 12.0f + 50.0f) / 8.0f, 1e-4f);
        const Vector3 layer = SuperFeatureManager::GetTornadoLayerPosition(&id);
        EXPECT_EQ(layer.Z, c.layer + 1.0f);
        EXPECT_NEAR(layer.X, 20.0f + c.layer * (460.0f / 12.0f) / 8.0f, 1e-4f);
        EXPECT_NEAR(layer.Y, 30.0f + c.layer * (-750.0f / 12.0f) / 8.0f, 1e-4f);
    }
}

TEST_F(FinaleTest, TheTornadosCentreAtAHeightIsTheLayerBelowIt)
{
    struct Case {
        float height;
        float z;
    };
    const Case cases[] = {{-5.0f, 1.0f}, {0.0f, 1.0f},   {1.99f, 1.0f},  {2.0f, 2.0f},   {2.5f, 2.0f},
                          {3.0f, 3.0f},  {11.9f, 11.0f}, {12.0f, 12.0f}, {500.0f, 12.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(SuperFeatureManager::GetTornadoPosition(c.height).Z, c.z) << c.height;
}

// The funnel sweeps from right to left in 14 s of simulation time: it stands still while the
// simulation is paused (its score timer runs on), hits only what it has passed, and its wipe's
// edges never move right.
TEST_F(FinaleTest, TheTornadoSweepsOnSimulationTimeAndHitsWhatItHasPassed)
{
    Tornado& tornado = *SuperFeatureManager::mTornado;
    EXPECT_FALSE(SuperFeatureManager::getIsPlayingAny());
    EXPECT_FALSE(FeatureQuery::Get().getIsPlayingAnyFinale());
    tornado.Trigger();
    EXPECT_TRUE(SuperFeatureManager::getIsPlayingTornado());
    EXPECT_TRUE(FeatureQuery::Get().getIsPlayingAnyFinale()) << "the objects ask the six";
    EXPECT_NEAR(tornado.mPosition.X, 6.25f + 400.0f, 1e-3f);
    EXPECT_FALSE(tornado.HasHitPosition(Vector3(160.0f, 80.0f, 0.0f)));

    Step(0.0f);
    for (int i = 0; i < 32; ++i)
        tornado.Update(mStep);
    EXPECT_NEAR(tornado.mPosition.X, 6.25f + 400.0f, 1e-3f) << "paused: the funnel stands";
    EXPECT_NEAR(tornado.mfFeatureScoreTime, 13.0f, 1e-3f) << "the score's time is game time";

    float bottom = tornado.mfWipeBottomX;
    float top = tornado.mfWipeTopX;
    int frames = 0;
    Step();
    while (tornado.getIsPlaying() && frames < 20 * 32) {
        tornado.Update(mStep);
        ++frames;
        EXPECT_LE(tornado.mfWipeBottomX, bottom);
        EXPECT_LE(tornado.mfWipeTopX, top);
        bottom = tornado.mfWipeBottomX;
        top = tornado.mfWipeTopX;
        if (frames == 8 * 32) {
            const float x = tornado.mPosition.X;
            EXPECT_FALSE(tornado.HasHitPosition(Vector3(x, 80.0f, 0.0f))) << "level with the funnel";
            EXPECT_TRUE(tornado.HasHitPosition(Vector3(x + 0.001f, 80.0f, 0.0f))) << "just right of it";
            EXPECT_FALSE(tornado.HasHitPosition(Vector3(x - 1.0f, 80.0f, 0.0f)));
        }
    }
    EXPECT_EQ(frames, 14 * 32) << "14 s of simulation time";
    EXPECT_FALSE(SuperFeatureManager::getIsPlayingTornado());
    EXPECT_FALSE(FeatureQuery::Get().getIsPlayingAnyFinale()) << "over: none plays";
    EXPECT_FALSE(tornado.HasHitPosition(Vector3(1000.0f, 80.0f, 0.0f))) << "over: nothing is hit";
    for (const Tornado::Layer* layer : tornado.maLayers)
        EXPECT_EQ(layer->mfSpeed, 400.0f) << "every layer sped up";
}

// Right of the funnel the screen is black: the world screen's wipe starts, as a shape, on the
// first update that brings an edge left of the screen's right edge, follows the edges, stays
// once the funnel has gone, and stops when the tornado is cleared (a stage load, try-again or
// restart).
TEST_F(FinaleTest, TheTornadoWipesTheScreenRightOfItsFunnelUntilCleared)
{
    Tornado& tornado = *SuperFeatureManager::mTornado;
    WipeManager& wipe = WorldScreen::mWipeManager;
    const float width = static_cast<float>(View::getConsoleWidth());
    const float height = static_cast<float>(View::getConsoleHeight());
    tornado.Trigger();
    EXPECT_FALSE(wipe.getIsActive());
    int frames = 0;
    while (tornado.getIsPlaying() && frames < 20 * 32) {
        tornado.Update(mStep);
        ++frames;
        const bool onScreen = tornado.mfWipeBottomX < width || tornado.mfWipeTopX < width;
        ASSERT_EQ(wipe.getIsActive(), onScreen) << "frame " << frames;
        if (!onScreen)
            continue;
        ASSERT_EQ(wipe.getWipeType(), WipeManager::E_WIPE_SHAPE);
        ASSERT_EQ(wipe.getVertexCount(), 4);
        EXPECT_EQ(wipe.getWipeVertex(0).X, tornado.mfWipeTopX);
        EXPECT_EQ(wipe.getWipeVertex(0).Y, 0.0f);
        EXPECT_EQ(wipe.getWipeVertex(1).X, width);
        EXPECT_EQ(wipe.getWipeVertex(2).Y, height);
        EXPECT_EQ(wipe.getWipeVertex(3).X, tornado.mfWipeBottomX);
        EXPECT_EQ(wipe.getWipeVertex(3).Y, height);
    }
    EXPECT_EQ(frames, 14 * 32);
    EXPECT_LT(tornado.mfWipeTopX, width / 2.0f) << "the wipe has crossed the screen";
    EXPECT_TRUE(wipe.getIsActive()) << "the black stays once the funnel has gone";
    tornado.Clear();
    EXPECT_FALSE(wipe.getIsActive());
}

// The UFO's clock: landing from 4 s to 5.5 s, the ray (and its hits) from 7 s to 11 s, gone at
// 13.9 s; game time, so a paused simulation does not slow it.
TEST_F(FinaleTest, TheUFOLandsRaysAndLeavesOnGameTime)
{
    UFO& ufo = *SuperFeatureManager::mUFO;
    ufo.Trigger();
    float landingFrom = -1.0f, landingTo = -1.0f, rayFrom = -1.0f, rayTo = -1.0f;
    int frame = 0;
    Step(0.0f);
    while (ufo.getIsPlaying() && frame < 20 * 32) {
        ufo.Update(mStep);
        ++frame;
        const float t = frame * KF_STEP;
        if (SuperFeatureManager::getIsUFOLanding() && landingFrom < 0.0f)
            landingFrom = t;
        if (!SuperFeatureManager::getIsUFOLanding() && landingFrom >= 0.0f && landingTo < 0.0f)
            landingTo = t;
        if (ufo.mbRayOn && rayFrom < 0.0f)
            rayFrom = t;
        if (!ufo.mbRayOn && rayFrom >= 0.0f && rayTo < 0.0f)
            rayTo = t;
        if (ufo.mbRayOn) {
            const Vector3 far = ufo.mCircle.getCurrentFarVertex();
            EXPECT_TRUE(SuperFeatureManager::HasHitPosition(far, ESuperFeature::E_UFO)) << t;
            EXPECT_TRUE(ufo.HasHitPosition(far + Vector3(0.0f, 0.0f, 19.0f))) << "within 20 m of the ray";
        }
        if (t > 1.0f && t < 6.9f) {
            EXPECT_FALSE(ufo.HasHitPosition(Vector3(79.0f, 10.0f, 0.0f))) << "no ray yet at " << t;
        }
    }
    // The other timelines start a frame after the master one.
    EXPECT_NEAR(landingFrom, 4.0f, 2.5f * KF_STEP);
    EXPECT_NEAR(landingTo, 5.5f, 2.5f * KF_STEP);
    EXPECT_NEAR(rayFrom, 7.0f, 2.5f * KF_STEP);
    EXPECT_NEAR(rayTo, 11.0f, 2.5f * KF_STEP);
    EXPECT_NEAR(frame * KF_STEP, 13.9f, 1.5f * KF_STEP) << "13.9 s of game time with the simulation paused";
    EXPECT_FALSE(ufo.HasHitPosition(ufo.mCircle.getCurrentFarVertex())) << "the ray is off";
    EXPECT_FALSE(SuperFeatureManager::getIsPlayingUFO()) << "gone: no longer drawn";
    EXPECT_NEAR(ufo.mCircle.getCurrentFarVertex().X, 80.0f, 1e-3f) << "one full turn of the ring";
}

TEST_F(FinaleTest, TheUFOsLightsFollowTheRayAndTheSaucerExceptOnLowPerformanceHardware)
{
    struct Case {
        const char* model;
        bool lights;
    };
    const Case cases[] = {{"iPad3", true}, {"iPhone4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Hardware hardware(c.model);
        UFO ufo(ESuperFeature::E_UFO, E_BONUS_UFO, NoLine(), NoLine());
        ufo.Initialize();
        ufo.Trigger();
        bool ray = false;
        bool saucer = false;
        Step();
        for (int i = 0; i < 14 * 32; ++i) {
            ufo.Update(mStep);
            ray = ray || PointLights::mLight1.getShow();
            saucer = saucer || PointLights::mLight2.getShow();
            if (c.lights && ufo.mbRayOn) {
                EXPECT_TRUE(PointLights::mLight1.getShow());
            }
        }
        EXPECT_EQ(ray, c.lights);
        EXPECT_EQ(saucer, c.lights);
        ufo.Clear();
        EXPECT_FALSE(PointLights::mLight1.getShow());
        EXPECT_FALSE(PointLights::mLight2.getShow());
    }
}

// The wedge at the plane's nose (screen pixels): its point 260 behind the nose, its ends 50 behind
// and 400 above and below; a point counts with a circle of 20 around it.
TEST_F(FinaleTest, ThePlanesWedgeHitsWhatItsFrontTouchesOnScreen)
{
    struct Case {
        const char* why;
        Vector2 nose;
        Vector2 point;
        bool hit;
    };
    const Case cases[] = {
        {"before 3 s: the wedge is off the 1280-pixel layout", {1800.0f, 300.0f}, {1279.0f, 300.0f}, false},
        {"the wedge's point", {800.0f, 360.0f}, {540.0f, 360.0f}, true},
        {"20 pixels short of its point", {800.0f, 360.0f}, {519.0f, 360.0f}, false},
        {"an end of the wedge", {800.0f, 360.0f}, {750.0f, 760.0f}, true},
        {"ahead of the nose", {800.0f, 360.0f}, {830.0f, 360.0f}, false},
        {"inside the wedge, away from its edges", {800.0f, 360.0f}, {700.0f, 360.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plane::WedgeHits(c.nose, c.point), c.hit) << c.why;
}

TEST_F(FinaleTest, ThePlanesTrenchStartsAtTheTileOfItsPosition)
{
    struct Case {
        float planeX;
        float firstTile;
    };
    const Case cases[] = {{100.0f, 107.78f}, {-60.0f, -40.68f}, {-5.0f, 5.0f}, {6.42f, 16.42f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Plane::FirstTileX(c.planeX), c.firstTile, 1e-3f) << c.planeX;
    // Eight tiles from 107.78 m to the junction's right edge.
    int tiles = 0;
    float last = 0.0f;
    for (float t = Plane::FirstTileX(100.0f); t < Plane::KF_TRENCH_END; t += Plane::KF_TILE_STEP, ++tiles)
        last = t;
    EXPECT_EQ(tiles, 8);
    EXPECT_NEAR(last, 187.72f, 1e-3f);
}

// The plane lands at 4.5 s of game time (its dust burst from then on), plays 14 s and leaves its
// trench until the next clear.
TEST_F(FinaleTest, ThePlaneLandsAtFourAndAHalfSecondsAndLeavesItsTrench)
{
    Plane& plane = *SuperFeatureManager::mPlane;
    plane.Trigger();
    float landedAt = -1.0f;
    int frame = 0;
    Step(0.0f);
    while (plane.getIsPlaying() && frame < 20 * 32) {
        plane.Update(mStep);
        ++frame;
        EXPECT_TRUE(plane.mbShowTrench || !plane.getIsPlaying());
        if (plane.mbLanded && landedAt < 0.0f)
            landedAt = frame * KF_STEP;
    }
    EXPECT_NEAR(landedAt, 4.5f, 1.5f * KF_STEP);
    EXPECT_NEAR(frame * KF_STEP, 14.0f, 1.5f * KF_STEP);
    EXPECT_TRUE(plane.mbShowTrench) << "the trench stays";
    plane.Clear();
    EXPECT_FALSE(plane.mbShowTrench);
    EXPECT_FALSE(plane.mbLanded);
}

} // namespace
} // namespace FeatureTest
