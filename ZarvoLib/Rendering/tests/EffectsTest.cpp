/*
 * Steps the visual effects by hand and checks the counts, positions, colours and frame numbers
 * they hold after a known number of updates. Time comes from two static timesteps in View, which
 * the fixture sets before each test and restores afterwards, so a number of updates converts
 * directly to seconds. A test that needs paused or finer time calls Step again before its next
 * update. The spray test also draws, and reads its quad back from the sprite batch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/Debris.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "ZarvoLibRendering/Particles.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibRendering/WheelSpinSmoke.h"
#include "ZarvoLibView/View.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using namespace ZarvoLib;

// Fifteen updates at this step make half a second. The update counts in the tests are worked out
// from it, so changing it means recounting them.
constexpr float KF_STEP = 1.0f / 30.0f;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before Step overwrites them; the other way round, TearDown would restore the
        // test's own step and leak it into later tests.
        mfSim = View::mfSimTimestep;
        mfGame = View::mfGameTimestep;
        Step(KF_STEP);
        WorldScreen::m3DImpactManager.Clear();
    }
    void TearDown() override
    {
        View::mfSimTimestep = mfSim;
        View::mfGameTimestep = mfGame;
        WorldScreen::m3DImpactManager.Clear();
    }
    static void Step(float dt)
    {
        View::mfSimTimestep = dt;
        View::mfGameTimestep = dt;
    }
    float mfSim = 0.0f;
    float mfGame = 0.0f;
};

TEST_F(EffectsTest, AHitThrowsSparksByItsSpeed)
{
    // The counts fit a straight line from 3 at speed 10 to 30 at speed 30, cut to a whole number:
    // speed 20 gives 3 + 27 * 0.5 = 16.5, so 16, and speed 25 gives 23.25, so 23. Slower hits stay
    // at 3 and faster ones at 30.
    const struct {
        Vector2 velocity;
        int sparks;
    } cases[] = {{{9.9f, 0.0f}, 3},   {{10.0f, 0.0f}, 3},   {{0.0f, 20.0f}, 16}, {{25.0f, 0.0f}, 23},
                 {{30.0f, 0.0f}, 30}, {{40.0f, 40.0f}, 30}, {{0.0f, 0.0f}, 3}};
    for (const auto& c : cases) {
        Impact3D impact(Vector3(1.0f, 2.0f, 3.0f), c.velocity);
        EXPECT_EQ(impact.miCount, c.sparks) << c.velocity.X << "," << c.velocity.Y;
        EXPECT_EQ(impact.mPosition.Z, 7.0f);
        for (int i = 0; i < impact.miCount; ++i) {
            const Effects::Spark& spark = impact.mpSparks[i];
            EXPECT_EQ(spark.mPosition.Z, 3.0f) << "sparks start at the hit itself";
            EXPECT_GE(spark.mfLife, 0.5f);
            EXPECT_LT(spark.mfLife, 1.2f);
            EXPECT_EQ(spark.mfRemainingLife, spark.mfLife);
        }
    }
    // With no velocity there is no sideways direction to throw along, so X must be exactly 0. The
    // loop cannot pass by being empty, as the table's last row pins this count at 3.
    Impact3D still{Vector3(), Vector2()};
    for (int i = 0; i < still.miCount; ++i) {
        EXPECT_GE(still.mpSparks[i].mVelocity.Z, 5.0f) << "a still hit throws straight up";
        EXPECT_LT(still.mpSparks[i].mVelocity.Z, 50.0f);
        EXPECT_EQ(still.mpSparks[i].mVelocity.X, 0.0f);
    }
}

TEST_F(EffectsTest, ANewHitWithTwelveAliveDropsTheOldestAndBurntOutBurstsGo)
{
    ImpactManager3D manager;
    for (int i = 0; i < 12; ++i)
        manager.AddNewImpact(Vector3(static_cast<float>(i), 0.0f, 1.0f), Vector2(30.0f, 0.0f));
    manager.AddNewImpact(Vector3(99.0f, 0.0f, 1.0f), Vector2(30.0f, 0.0f));
    ASSERT_EQ(manager.maImpacts.size(), 12u);
    EXPECT_EQ(manager.maImpacts.front()->mPosition.X, 1.0f) << "the first burst went";
    EXPECT_EQ(manager.maImpacts.back()->mPosition.X, 99.0f);

    // All but one spark of the first burst expire: it stays until that one has.
    Impact3D* first = manager.maImpacts.front();
    for (int i = 1; i < first->miCount; ++i)
        first->mpSparks[i].mfRemainingLife = 0.0f;
    // 0.01 s is less than one step of about 0.033 s, so this spark runs out in the single update
    // below, while the other bursts, given 5 s, live on.
    first->mpSparks[0].mfRemainingLife = 0.01f;
    for (int i = 1; i < 12; ++i)
        for (int s = 0; s < manager.maImpacts[static_cast<size_t>(i)]->miCount; ++s)
            manager.maImpacts[static_cast<size_t>(i)]->mpSparks[s].mfRemainingLife = 5.0f;
    manager.Update();
    EXPECT_EQ(manager.maImpacts.size(), 11u) << "gone in the update its last spark expired";
    // Burst 0 was dropped by the limit of twelve and burst 1 burnt out, so burst 2 now leads.
    EXPECT_EQ(manager.maImpacts.front()->mPosition.X, 2.0f);
}

TEST_F(EffectsTest, ASparkBouncesChangesColourAndFades)
{
    Effects::Spark spark;
    // One step takes the spark to 0.00001 - 5 * 0.0001 = -0.00049, below the ground, so the update
    // has to put it back at 0.0001 and turn its velocity upwards.
    spark.mPosition = Vector3(0.0f, 0.0f, 0.00001f);
    spark.mVelocity = Vector3(0.0f, 0.0f, -5.0f);
    spark.mfLife = spark.mfRemainingLife = 10.0f;
    Step(0.0001f);
    spark.Update();
    EXPECT_FLOAT_EQ(spark.mPosition.Z, 0.0001f);
    EXPECT_GT(spark.mVelocity.Z, 0.0f) << "bounces without loss";
    const auto white = Effects::Spark::ColourAt(0.25f);
    EXPECT_EQ(white.R, 255);
    EXPECT_EQ(white.B, 229);
    const auto yellow = Effects::Spark::ColourAt(0.6f);
    EXPECT_EQ(yellow.B, 0);
    EXPECT_EQ(yellow.G, 255);
    EXPECT_NEAR(Effects::Spark::ColourAt(0.8f).A, 153, 1) << "alpha 0.6 at p = 0.8";
    EXPECT_EQ(Effects::Spark::ColourAt(1.0f).A, 0);
}

TEST_F(EffectsTest, AStyleZeroExplosionShowsItsLastFrameJustBeforeThirtyTwoStepsAndItsSmokeEndsNearTwoSeconds)
{
    Explosion explosion;
    Explosion::AudioParams audio(Explosion::E_AUDIO_SIZE_SMALL);
    ASSERT_TRUE(explosion.Construct(0.5f, Explosion::E_STYLE_DEFAULT, Vector3(1, 2, 0), &audio));
    // 32 steps for 32 frames means one frame per update: 0 at the start, 31 after 31 updates, and
    // -1, meaning nothing to show, after the next.
    EXPECT_FLOAT_EQ(explosion.getDuration(), 32.0f * KF_STEP);
    EXPECT_EQ(explosion.GetFrame(), 0);
    for (int i = 0; i < 31; ++i)
        explosion.Update();
    EXPECT_EQ(explosion.GetFrame(), 31);
    explosion.Update();
    EXPECT_EQ(explosion.GetFrame(), -1) << "the fireball is over at 32 steps";
    // The smoke starts after 0.429 s and lasts 1.5 s: its last aging step is near 1.93 s.
    int steps = 32;
    // Ends up as the time of the last update that changed the puff's age. 0.429 + 1.5 = 1.929 s
    // falls at about 57.9 steps, and the loop's end at 100 steps, about 3.3 s, leaves time to see
    // that the age has stopped moving.
    float lastAged = 0.0f;
    float age = explosion.getSmoke().maItems[0]->mfAge;
    while (steps < 100) {
        explosion.Update();
        ++steps;
        if (explosion.getSmoke().maItems[0]->mfAge != age) {
            age = explosion.getSmoke().maItems[0]->mfAge;
            lastAged = static_cast<float>(steps) * KF_STEP;
        }
    }
    EXPECT_NEAR(lastAged, 1.93f, 2.0f * KF_STEP);
}

TEST_F(EffectsTest, AnExplosionRefusesANullSoundRequestAndNeverLastsNoTime)
{
    Explosion refused;
    EXPECT_FALSE(refused.Construct(0.5f, Explosion::E_STYLE_DEFAULT, Vector3(), nullptr));
    EXPECT_EQ(refused.getStyle(), Explosion::E_STYLE_NONE);
    EXPECT_EQ(refused.GetFrame(), -1);
    Explosion::AudioParams audio(Explosion::E_AUDIO_SIZE_LARGE);
    EXPECT_FALSE(refused.Construct(0.5f, static_cast<Explosion::EStyle>(3), Vector3(), &audio));

    // At a zero step a duration counted in steps would come out as 0. It has to be 51 / 30 = 1.7 s
    // instead, and the explosion still starts at frame 0.
    Step(0.0f);
    Explosion frozen;
    ASSERT_TRUE(frozen.Construct(0.5f, Explosion::E_STYLE_GAS_TANKER, Vector3(), &audio));
    EXPECT_FLOAT_EQ(frozen.getDuration(), 51.0f / 30.0f);
    EXPECT_EQ(frozen.GetFrame(), 0);
}

TEST_F(EffectsTest, AFireShowsItsOffsetFrameFirstAndLoopsOverNinetyOneFrames)
{
    Fire fire;
    fire.Construct(Vector2(), 10, 1.0f, 0.5f, 0.0f, AudioDictionary::EMixerType{}, nullptr,
                   MixerInstance::EProximityType{}, true);
    EXPECT_EQ(fire.GetFrame(), 10);
    // The fire starts at frame 10, so 81 updates bring it to 91, which wraps to 0.
    for (int i = 0; i < 81; ++i)
        fire.Update();
    EXPECT_EQ(fire.GetFrame(), 0) << "after 81 frames' time";
    for (int i = 0; i < 6; ++i)
        fire.Update();
    fire.StopAndDestroyAudio();
    EXPECT_EQ(fire.getElapsed(), 0.0f) << "the flame starts over";
    // Once stopped, the flame no longer loops: it plays through once more and is finished after
    // these updates, with no frame to show.
    for (int i = 0; i < 91; ++i)
        fire.Update();
    EXPECT_TRUE(fire.getIsFinished());
    EXPECT_EQ(fire.GetFrame(), -1);
}

TEST_F(EffectsTest, ADebrisBurstThrowsEightToElevenPiecesAndAnUnknownTypeNone)
{
    // Next leaves out its upper bound, so this is 8 to 11. The check relies on a
    // default-constructed generator giving the same number as the burst draws for its count.
    System::Random reference;
    const int expected = reference.Next(8, 12);
    Debris burst(1, Vector3(), Vector2(5.0f, 0.0f), 1.0f, 2.0f, 0.5f, EDebrisColourType::E_GREEN,
                 EDebrisType::E_TREE);
    EXPECT_EQ(static_cast<int>(burst.maParticles.size()), expected);
    for (const Debris::DebrisParticle* p : burst.maParticles) {
        // The burst flies along +X and the fan opens 30 degrees to either side, so X is at least
        // cos 30 = 0.866 and Y stays within sin 30 = 0.5.
        EXPECT_GE(p->mOffset.X, 0.866f - 1e-4f) << "within the 60-degree fan";
        EXPECT_LE(p->mOffset.Y, 0.5f + 1e-4f);
        EXPECT_GE(p->mOffset.Y, -0.5f - 1e-4f);
        EXPECT_EQ(p->mColour.G, 133);
    }
    Debris puffs(2, Vector3(), 1.0f, 2.0f, 0.5f, 7, EDebrisType::E_DOLLAR_BILLS);
    ASSERT_FALSE(puffs.maParticles.empty());
    EXPECT_EQ(puffs.maParticles[0]->mColour.A, 64) << "white puffs at alpha 64";
    EXPECT_EQ(DebrisColourList::GetColour(7).R, 255) << "an unknown colour is white";

    for (int type : {-1, 4, 100}) {
        Debris none(1, Vector3(), 1.0f, 2.0f, 0.5f, 0, type);
        EXPECT_TRUE(none.IsEmpty()) << type;
        none.Update();
    }
    // The burst is empty after half a second of real time.
    for (int i = 0; i < 16; ++i)
        burst.Update();
    EXPECT_TRUE(burst.IsEmpty());
}

TEST_F(EffectsTest, WheelSpinPuffsComeAtTheIntervalAndGoOnceFaded)
{
    WheelSpinSmoke smoke(Vector3(), 0.5f, 0.1f);
    // The interval runs whether or not the wheel spins: three idle updates use up its 0.1 s
    // without a puff, so the first spinning update can emit at once.
    smoke.Update(Vector3(), false);
    smoke.Update(Vector3(), false);
    smoke.Update(Vector3(), false);
    EXPECT_TRUE(smoke.maItems.empty());
    smoke.Update(Vector3(), true);
    EXPECT_EQ(smoke.maItems.size(), 1u) << "the first spinning update after the interval";
    smoke.Update(Vector3(), true);
    EXPECT_EQ(smoke.maItems.size(), 1u);
    for (int i = 0; i < 200; ++i)
        smoke.Update(Vector3(), false);
    EXPECT_TRUE(smoke.maItems.empty()) << "faded puffs are let go";
}

TEST_F(EffectsTest, AMeteorTrailEmitsOnePuffPerIntervalAndKeepsTheIntervalZeroRule)
{
    MeteorSmokeTrail trail;
    trail.Construct(0.79f, 0.0f, 128.0f);
    // With time standing still no puff can age, and both puffs come from the zero interval alone.
    Step(0.0f);
    trail.Update(Vector3(), true);
    trail.Update(Vector3(), true);
    EXPECT_EQ(trail.maItems.size(), 2u) << "interval 0 emits on paused updates too";
    trail.setTimeBetweenParticles(0.1f);
    Step(KF_STEP);
    trail.Update(Vector3(), true);
    EXPECT_EQ(trail.maItems.size(), 2u);
    // 50 updates are about 1.67 s, longer than a puff lives, and passing false keeps new ones from
    // appearing.
    for (int i = 0; i < 50; ++i)
        trail.Update(Vector3(), false);
    EXPECT_TRUE(trail.maItems.empty()) << "puffs go after their 1.5 s";
}

TEST_F(EffectsTest, AnEmptySystemOfOneHundredAndTwentySpawnsHalfTheFreePlacesEachTime)
{
    Particles system;
    system.miMaxCount = 120;
    system.mDirection = Vector3(0.0f, 1.0f, 0.0f);
    system.mfSizeScale = 1.0f;
    // Each call fills half of what is still free: 120 / 2 = 60, then 60 / 2 = 30 more, then 30 / 2
    // = 15 more.
    system.Spawn(1.0f, 1.0f);
    EXPECT_EQ(system.maParticles.size(), 60u);
    system.Spawn(1.0f, 1.0f);
    EXPECT_EQ(system.maParticles.size(), 90u);
    system.Spawn(1.0f, 1.0f);
    EXPECT_EQ(system.maParticles.size(), 105u);

    Particles idle;
    idle.miMaxCount = 120;
    Camera camera;
    idle.Update(camera, false);
    EXPECT_TRUE(idle.maParticles.empty());
}

TEST_F(EffectsTest, ASplashPlaysThirtyFramesOverItsDuration)
{
    Splash splash(0.85f);
    EXPECT_EQ(splash.GetFrame(), 0);
    // 12 updates are 0.4 s, and 0.4 / 0.85 * 30 = 14.1 gives frame 14. After 25 updates, 0.833 s
    // gives 29.4, the last frame; the 26th passes 0.85 s.
    for (int i = 0; i < 12; ++i)
        splash.Update();
    EXPECT_EQ(splash.GetFrame(), 14);
    for (int i = 0; i < 13; ++i)
        splash.Update();
    EXPECT_EQ(splash.GetFrame(), 29);
    splash.Update();
    EXPECT_EQ(splash.GetFrame(), -1);
}

TEST_F(EffectsTest, AParticleTurnedAwayFromTheCameraFlipsAndDrawsANewSpin)
{
    Camera camera;
    const auto view = camera.getViewMatrix();
    const Vector3 forward = Vector3::Normalize(Vector3(-view.M31, -view.M32, -view.M33));
    // This is static and shared between particles, so it is zeroed to keep a direction set
    // elsewhere out of the result.
    Particle::mVelocityDirection = Vector3();

    Particle away(1.0f, 1.0f, 0.001f, 0.002f, false, nullptr);
    away.mQuad.mNormal = -forward;
    away.mQuad.mSide = Vector3::Normalize(Vector3::Cross(away.mQuad.mNormal, away.mQuad.mUp));
    const Vector3 spin = away.mSpin;
    const Vector3 side = away.mQuad.mSide;
    // A half turn reverses both the normal and the side, which is why the side's dot product with
    // its old value is near -1. The 0.99 limits leave room for a small turn.
    away.Update(0.0f, camera);
    EXPECT_GT(Vector3::Dot(away.mQuad.mNormal, forward), 0.99f) << "turned to face the camera";
    EXPECT_LT(Vector3::Dot(away.mQuad.mSide, side), -0.99f) << "its side turned with it";
    EXPECT_NE(away.mSpin.X, spin.X) << "a new spin";
    EXPECT_GE(away.mSpin.X, 0.001f);
    EXPECT_LT(away.mSpin.X, 0.002f);

    Particle facing(1.0f, 1.0f, 0.001f, 0.002f, false, nullptr);
    facing.mQuad.mNormal = forward;
    facing.mQuad.mSide = Vector3::Normalize(Vector3::Cross(facing.mQuad.mNormal, facing.mQuad.mUp));
    const Vector3 kept = facing.mSpin;
    facing.Update(0.0f, camera);
    EXPECT_GT(Vector3::Dot(facing.mQuad.mNormal, forward), 0.99f);
    EXPECT_EQ(facing.mSpin.X, kept.X) << "a particle facing the camera keeps its spin";
}

// Colours equal within a unit in every channel (the angle's float rounding).
bool Near(const Color& a, const Color& b)
{
    return std::abs(a.R - b.R) <= 1 && std::abs(a.G - b.G) <= 1 && std::abs(a.B - b.B) <= 1 &&
           std::abs(a.A - b.A) <= 1;
}

TEST_F(EffectsTest, AParticlesColourGoesFromItsPairsFirstToItsSecondAsItTurnsEdgeOn)
{
    Particle particle(1.0f, 1.0f, 0.0f, 0.0f, true, nullptr);
    ASSERT_EQ(particle.miColourCount, 5);
    ASSERT_GE(particle.miChosenPair, 0);
    ASSERT_LT(particle.miChosenPair, 5);
    const float r = 1.0f / std::sqrt(2.0f);
    for (int pair = 0; pair < 5; ++pair) {
        SCOPED_TRACE(pair);
        particle.miChosenPair = pair;
        const Color first = particle.maColours[pair][0];
        const Color second = particle.maColours[pair][1];
        ASSERT_FALSE(Near(first, second));
        // (1, -1, 1) is the reference: square on to it (or folded back past 90 degrees) the first
        // colour, at right angles to it the second.
        const struct {
            Vector3 normal;
            const Color* colour;
        } cases[] = {{{0.0f, 0.0f, 1.0f}, &first},
                     {{0.0f, 0.0f, -1.0f}, &first},
                     {{r, r, 0.0f}, &second},
                     {{0.0f, r, r}, &second}};
        // The expected colours follow from dot products with the reference left at its full
        // length: 1, -1, 0 and 0 for the four normals. As angles these are 0, 180, 90 and 90
        // degrees, and 180 folds back to 0.
        for (const auto& c : cases) {
            particle.mQuad.mNormal = c.normal;
            particle.CheckColours();
            EXPECT_TRUE(Near(particle.mQuad.mColour, *c.colour))
                << c.normal.X << "," << c.normal.Y << "," << c.normal.Z;
        }
        // Between: neither colour, and the same either way round.
        particle.mQuad.mNormal = Vector3::Normalize(Vector3(1.0f, 0.5f, 0.0f));
        // The normal is about (0.894, 0.447, 0), so the dot product is 0.447 and the angle about
        // 63 degrees. Reversed, it is about 117 degrees, which folds back to 63.
        particle.CheckColours();
        const Color between = particle.mQuad.mColour;
        EXPECT_FALSE(Near(between, first));
        EXPECT_FALSE(Near(between, second));
        particle.mQuad.mNormal = -particle.mQuad.mNormal;
        particle.CheckColours();
        EXPECT_EQ(particle.mQuad.mColour.getPackedValue(), between.getPackedValue());
    }

    Particle plain(1.0f, 1.0f, 0.0f, 0.0f, false, nullptr);
    EXPECT_EQ(plain.miColourCount, 1);
    plain.mQuad.mNormal = Vector3(r, r, 0.0f);
    plain.CheckColours();
    EXPECT_EQ(plain.mQuad.mColour.getPackedValue(), Color::getWhite().getPackedValue());
}

TEST_F(EffectsTest, ASprayParticleWaitsOutItsDelayThenFadesInTravelsAndFinishesOnce)
{
    WorldScreen::mSpriteManager3d.LoadLevel();
    SpriteManager3d::Batch& spray = WorldScreen::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_SPRAY, 0);
    const Vector3 start(4.0f, 5.0f, 0.0f);
    // As the checks below show, the travel (2, -1) is scaled by 3 to (6, -3), and the delay of 0.5
    // s plus a life of 1 s ends at 1.5 s.
    SprayParticle particle(90.0f, start, Vector2(2.0f, -1.0f), 1.0f, 3.0f, 0.25f, 0.5f, 1.0f, 0);
    int finished = 0;
    for (int step = 1; step <= 60; ++step) {
        particle.Update();
        finished += particle.HasJustFinished();
        WorldScreen::mSpriteManager3d.Clear();
        particle.Draw();
        // The particle draws its quad at each step, even while it waits and after it has finished;
        // an alpha of 0 hides it then.
        ASSERT_EQ(spray.miQuadCount, 1) << step;
        const float alpha = spray.mpVertices[0].Color.W;
        if (step < 15) {
            EXPECT_EQ(alpha, 0.0f) << step;
            EXPECT_EQ(particle.mPosition.X, start.X) << "still at its start";
        }
        if (step == 18) {
            EXPECT_NEAR(particle.GetAlpha(), 255.0f, 1.0f) << "faded in over a tenth of its life";
        }
        if (step == 30) {
            EXPECT_GT(alpha, 0.99f);
            EXPECT_GT(particle.mPosition.X, start.X);
            EXPECT_LT(particle.mPosition.Y, start.Y) << "travelling";
            // The quad lies flat at its height above the ground.
            for (int v = 0; v < 4; ++v)
                EXPECT_FLOAT_EQ(spray.mpVertices[v].Position.Z, 0.25f);
        }
        // Step 45 falls on 1.5 s itself, so the check waits one more. The loop runs on to 60 so
        // that a second finish would be counted.
        if (step == 46) {
            EXPECT_EQ(finished, 1) << "its life ends 1.5 s after it was made";
            EXPECT_NEAR(particle.mPosition.X, start.X + 6.0f, 1e-3f) << "the whole travel, scaled";
            EXPECT_NEAR(particle.mPosition.Y, start.Y - 3.0f, 1e-3f);
            EXPECT_EQ(alpha, 0.0f);
        }
    }
    EXPECT_EQ(finished, 1) << "and only once";
    WorldScreen::mSpriteManager3d.UnloadLevel();
}

TEST_F(EffectsTest, TheBarrierFlashTurnsByTheFieldsDirectionAndSwellsOverHalfASecond)
{
    BarrierImpact flash;
    flash.Construct();
    const struct {
        Vector2 direction;
        float angle;
    } cases[] = {{{1.0f, 0.0f}, 90.0f}, {{-1.0f, 0.0f}, 270.0f}, {{0.0f, 1.0f}, 180.0f},
                 {{0.0f, -1.0f}, 0.0f}, {{0.6f, 0.8f}, 0.0f},    {{0.0f, 0.0f}, 0.0f}};
    const Vector3 at(3.0f, 4.0f, 0.0f);
    for (const auto& c : cases) {
        flash.StartImpact(&at, &c.direction);
        EXPECT_EQ(flash.mfAngle, c.angle) << c.direction.X << "," << c.direction.Y;
    }
    EXPECT_EQ(flash.mPosition.Y, 4.0f);

    // 0 at the hit, full at 0.25 s, gone at 0.5 s and held there; a new hit starts it over.
    const Vector2 right(1.0f, 0.0f);
    // The second round starts after the flash has ended and been held, so it shows that a hit
    // revives a finished flash.
    for (int again = 0; again < 2; ++again) {
        flash.StartImpact(&at, &right);
        EXPECT_EQ(flash.GetFlash(), 0.0f);
        for (int i = 0; i < 15; ++i) {
            flash.Update();
            // This is the seventh update, at 7 / 30 = 0.233 s; with full strength at 0.25 s the
            // flash has reached 0.233 / 0.25, or 7 / 7.5.
            if (i == 6) {
                EXPECT_NEAR(flash.GetFlash(), 7.0f / 7.5f, 0.01f) << "swelling";
            }
        }
        EXPECT_NEAR(flash.GetFlash(), 0.0f, 0.01f) << "over at 0.5 s";
        if (again == 0) {
            for (int i = 0; i < 7; ++i)
                flash.Update();
            EXPECT_NEAR(flash.GetFlash(), 0.0f, 1e-6f) << "held at nothing";
        }
    }
}

TEST_F(EffectsTest, SmokePuffsRepeatFromWhereTheOwnerIsUntilStoppingFadesThemOut)
{
    for (const char* hardware : {"", "iPhone4"}) {
        View::SetIOSHardwareString(hardware);
        Smoke smoke;
        smoke.Construct(Vector2(1.0f, 1.0f), false, 0.5f);
        // The count is tied to what IsLowPerformanceHardware answers, so the test compares 2 puffs
        // with 3 without assuming which hardware counts as slow.
        EXPECT_EQ(smoke.maItems.size(), View::IsLowPerformanceHardware() ? 2u : 3u) << hardware;
    }
    View::SetIOSHardwareString("");

    const auto alpha = [](Smoke& smoke) {
        Smoke::SmokeItem* first = smoke.maItems[0];
        return first->mAnimator.GetFloat(first->miAlphaTimeline);
    };
    Smoke going;
    Smoke stopping;
    going.Construct(Vector2(), false, 0.5f);
    stopping.Construct(Vector2(), false, 0.5f);
    // The first puff's cycle: in over 0.3 s, full to 0.9 s, out by 1.5 s.
    for (int i = 0; i < 9; ++i) {
        going.Update(Vector2(), false);
        stopping.Update(Vector2(), true);
    }
    EXPECT_NEAR(alpha(going), 1.0f, 1e-4f);
    EXPECT_NEAR(alpha(stopping), 1.0f, 1e-4f) << "a puff under way plays out";
    // The owner moves on: the next cycle starts where it now is.
    const Vector2 moved(20.0f, 30.0f);
    // With the 9 updates above this makes 60, or 2.0 s: 0.5 s into the second cycle, where the
    // repeating puff is at full alpha again. The stopping one ended at 1.5 s and began no other.
    for (int i = 0; i < 51; ++i) {
        going.Update(moved, false);
        stopping.Update(moved, true);
    }
    EXPECT_GT(alpha(going), 0.5f) << "the puff repeats";
    EXPECT_EQ(alpha(stopping), 0.0f) << "a stopping puff stays out";
    EXPECT_NEAR(going.maItems[0]->mPosition.X, 20.0f, 2.0f);
    EXPECT_NEAR(going.maItems[0]->mPosition.Y, 30.0f, 2.0f);
}

} // namespace
