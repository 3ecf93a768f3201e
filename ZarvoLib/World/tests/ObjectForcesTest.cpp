// The base object's world events: the landing UFO's push, the tornado's swirl, pull and lift,
// the finale features' hits (never on the player's vehicle), twinkles, the effects' per-step
// updates, the explosion and the colour the model is drawn with.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>

#include "WorldScene.h"
#include "WorldScreenTestAccess.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::Object;
using ZarvoLib::SuperFeatureManager;
using ZarvoLib::UnbuiltSuperFeature;
using ZarvoLib::View;
using ZarvoLib::WorldScreen;
namespace ESuperFeature = ZarvoLib::ESuperFeature;

constexpr float KF_STEP = 1.0f / 30.0f;
// Heavy, so that the features' forces of some 100000 move it a little in one step.
constexpr float KF_MASS = 100000.0f;

// A box that may be destroyed by the finale features, with its effects open to the test.
class Target : public WorldScene::BoxObject {
public:
    bool getIsCurrentlyExplodable() override { return true; }
    using Object::mfAlphaMultiplier;
    using Object::mfBurningTime;
    using Object::mfFallingOutTime;
    using Object::mfLandingSmokeAge;
    using Object::mpFires;
    using Object::mpLandingSmoke;
    using Object::mpSmoke;
};

// One frame of the test's clock at full speed.
constexpr ZarvoLib::StepTime K_FRAME = ZarvoLib::StepTime::AtFullSpeed(KF_STEP);

class ObjectForcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorldScene::ResetTable();
        SuperFeatureManager::ResetStandIn();
        WorldScreen::ClearReports();
        WorldScreen::mCamera = ZarvoLib::Camera();
        WorldScreen::mCamera.setLockingState(ZarvoLib::Camera::E_LOCKED);
        ZarvoLib::WorldScreenTestAccess::DrawingShadow() = false;
        // The objects are handed K_FRAME; the effects they run read the view's clock.
        View::mfSimTimestep = KF_STEP;
    }
    void TearDown() override
    {
        for (Target* target : {&mTarget, &mPlayer})
            target->Unload();
        SuperFeatureManager::ResetStandIn();
    }

    // Makes the playing finale of the type hit the point: the super meteor's blast reaches
    // everything, the tidal wave's front line crosses the point on screen and the monster's body
    // stands over it.
    static void AimAt(ESuperFeature::ESuperFeature type, Vector3 point)
    {
        if (type == ESuperFeature::E_METEOR)
            SuperFeatureManager::mMeteor->mfHitRadius = 1.0e6f;
        if (type == ESuperFeature::E_TIDAL_WAVE) {
            ZarvoLib::TidalWave& wave = *SuperFeatureManager::mTidalWave;
            wave.Trigger();
            wave.Update(ZarvoLib::StepTime::AtFullSpeed(0.2f));
            // The line leans 20 degrees right of straight down the screen from its top end.
            const Vector2 screen = ZarvoLib::WorldScreenCamera::WorldToScreenPosition(point, true);
            wave.mFrontScreenPosition.X = screen.X - ZarvoLib::TidalWave::KF_LINE_OFFSET -
                                          screen.Y * std::tan(20.0f * 3.14159265f / 180.0f);
        }
        if (type == ESuperFeature::E_MONSTER) {
            // The body's band moved over the point.
            ZarvoLib::Monster& monster = *SuperFeatureManager::mMonster;
            monster.LoadLevel();
            monster.Trigger();
            ZarvoLib::MonsterInstance& body = *monster.mpInstance;
            body.Flatten();
            body.mPosition.X += point.X - body.GetBodyPosition().X;
            body.Flatten();
        }
    }

    Target& Place(Target& target, float x, float y, Object::EType type = Object::E_TYPE_PROP)
    {
        EXPECT_TRUE(target.Create(mWorld.mWorld, type, x, y, 2.0f, 4.0f));
        b2MassData mass;
        mass.mass = KF_MASS;
        mass.center.SetZero();
        mass.I = KF_MASS * 100.0f;
        target.getBody()->SetMassData(&mass);
        return target;
    }

    // The force that acted on the body in one physics step.
    Vector2 StepForce(Target& target)
    {
        const b2Vec2 before = target.getBody()->GetLinearVelocity();
        mWorld.mWorld.Step(KF_STEP, 1, 1);
        const b2Vec2 after = target.getBody()->GetLinearVelocity();
        return Vector2(after.x - before.x, after.y - before.y) * (KF_MASS / KF_STEP);
    }

    WorldScene::World mWorld;
    Target mTarget;
    Target mPlayer;
};

// The landing UFO pushes objects out from under it: 120000 at its centre, 60000 at 15 m, none
// from 30 m.
TEST_F(ObjectForcesTest, TheLandingUFOPushesObjectsOutwardsFadingToNothingAt30Metres)
{
    SuperFeatureManager::SetPlaying(ESuperFeature::E_UFO);
    SuperFeatureManager::mUFO->mbLanding = true;
    ASSERT_TRUE(SuperFeatureManager::getIsUFOLanding());
    const Vector3 ufo = SuperFeatureManager::getUFOPosition();
    struct Case {
        float distance;
        float force;
    };
    const Case cases[] = {{15.0f, 60000.0f}, {29.0f, 4000.0f}, {30.0f, 0.0f}, {45.0f, 0.0f}};
    for (const Case& c : cases) {
        Target target;
        Place(target, ufo.X, ufo.Y - c.distance);
        target.UpdateUFO();
        const Vector2 force = StepForce(target);
        EXPECT_NEAR(force.X, 0.0f, 1.0f) << c.distance;
        EXPECT_NEAR(force.Y, -c.force, c.force * 1e-3f + 1.0f) << c.distance;
        target.Unload();
    }
}

// The tornado's foot at the origin; each target sits on the x axis, so the pull acts along x and
// the swirl along y. The layer that carries a target follows its serial; the targets here are
// taken from the layers whose ring lies beyond 25 m.
TEST_F(ObjectForcesTest, TheTornadoSwirlsPullsTowardsTheRingAndLifts)
{
    SuperFeatureManager::SetPlaying(ESuperFeature::E_TORNADO);
    SuperFeatureManager::mTornado->mPosition = Vector3(0.0f, 0.0f, 0.0f);
    struct Case {
        const char* why;
        bool fromRing;
        float offset;
        float pull;
    };
    const Case cases[] = {
        {"on its layer's ring: no pull", true, 0.0f, 0.0f},
        {"20 m outside the ring: 140000 x 0.8 inwards, twice", true, 20.0f, -224000.0f},
        {"20 m inside the ring: 140000 x 0.8 outwards, twice", true, -20.0f, 224000.0f},
        {"120 m away: nothing at all", false, 120.0f, 0.0f},
        {"at the centre: no direction, no force", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Target target;
        Place(target, 0.0f, 0.0f);
        for (int i = 0; i < 4 && SuperFeatureManager::GetTornadoLayerRadius(target.getId()) * 1.2f < 25.0f;
             ++i) {
            target.Unload();
            Place(target, 0.0f, 0.0f);
        }
        const float ring = 1.2f * SuperFeatureManager::GetTornadoLayerRadius(target.getId());
        ASSERT_GE(ring, 25.0f);
        EXPECT_GE(SuperFeatureManager::GetTornadoLayerPosition(target.getId()).Z, 1.0f);
        const float d = c.fromRing ? ring + c.offset : c.offset;
        target.getBody()->SetTransform(b2Vec2(d, 0.0f), 0.0f);
        target.setVerticalVelocity(-1.0f);
        target.UpdateTornadoForces(K_FRAME);
        const Vector2 force = StepForce(target);
        const float swirl = d > 0.0f && d < 50.0f ? 23000.0f * (1.0f - d / 50.0f) : 0.0f;
        const float lift = d < 100.0f ? (1.0f - d / 100.0f) * 600.0f * KF_STEP : -1.0f;
        EXPECT_NEAR(force.X, c.pull, 2.0f);
        EXPECT_NEAR(force.Y, swirl, 2.0f);
        EXPECT_NEAR(target.getVerticalVelocity(), lift, 1e-4f);
        target.Unload();
    }
}

// While a finale feature plays and hits an object's point (in the play area), every object but the
// player's vehicle is hit, once.
TEST_F(ObjectForcesTest, TheFinaleFeaturesHitEveryObjectButThePlayersVehicle)
{
    const int features[] = {ESuperFeature::E_TIDAL_WAVE, ESuperFeature::E_MONSTER, ESuperFeature::E_METEOR};
    for (int feature : features) {
        SCOPED_TRACE(feature);
        Place(mTarget, 10.0f, 40.0f);
        Place(mPlayer, 30.0f, 40.0f,
              static_cast<Object::EType>(Object::E_TYPE_PLAYER_VEHICLE | Object::E_TYPE_VEHICLE));
        SuperFeatureManager::SetPlaying(static_cast<ESuperFeature::ESuperFeature>(feature));
        AimAt(static_cast<ESuperFeature::ESuperFeature>(feature), mTarget.getPosition());
        mTarget.Update(K_FRAME);
        mPlayer.Update(K_FRAME);
        EXPECT_TRUE(mTarget.getHitBySuperFeature());
        EXPECT_FALSE(mPlayer.getHitBySuperFeature());
        mTarget.Unload();
        mPlayer.Unload();
    }
    Place(mTarget, 10.0f, 40.0f);
    SuperFeatureManager::mTidalWave->Clear();
    SuperFeatureManager::SetPlaying(ESuperFeature::E_TIDAL_WAVE);
    UnbuiltSuperFeature::mbHitsEverywhere = false;
    mTarget.Update(K_FRAME);
    EXPECT_FALSE(mTarget.getHitBySuperFeature()) << "a feature that misses the point";
}

// Twinkles follow the object while it is undamaged; a damaged object updates them once more and
// stops, keeping them until twinkling is switched off.
TEST_F(ObjectForcesTest, TwinklesFollowTheObjectAndStopOnceItIsDamaged)
{
    Place(mTarget, 10.0f, 20.0f);
    mTarget.setDoesTwinkle(true);
    ASSERT_NE(mTarget.getTwinkles(), nullptr);
    mTarget.UpdateTwinkles();
    const ZarvoLib::Twinkles* twinkles = mTarget.getTwinkles();
    EXPECT_EQ(twinkles->mPosition.X, 10.0f);
    EXPECT_EQ(twinkles->mDimensions.Z, 4.0f);
    EXPECT_NEAR(twinkles->mForward.Y, -1.0f, 1e-6f) << "forward is -y at heading 0";
    EXPECT_NEAR(twinkles->mRight.X, 1.0f, 1e-6f);
    // A plain object is never undamaged: twinkling stops after this update.
    EXPECT_FALSE(mTarget.getDoesTwinkle());
    mTarget.getBody()->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    mTarget.UpdateTwinkles();
    EXPECT_EQ(twinkles->mPosition.X, 10.0f) << "no longer updated";
    EXPECT_EQ(mTarget.getTwinkles(), twinkles);
    mTarget.setDoesTwinkle(true);
    EXPECT_NE(mTarget.getTwinkles(), nullptr);
    mTarget.setDoesTwinkle(false);
    EXPECT_EQ(mTarget.getTwinkles(), nullptr);
}

// The object's update runs its effects when any one of them runs alone, and leaves an object
// without effects at its body's position.
TEST_F(ObjectForcesTest, TheUpdateRunsAnyOneEffectRunningAlone)
{
    struct Case {
        const char* why;
        bool smoke;
        bool landing;
        bool fire;
    };
    const Case cases[] = {
        {"smoke", true, false, false},
        {"the landing puff", false, true, false},
        {"a fire", false, false, true},
        {"none", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Place(mTarget, 10.0f, 20.0f);
        if (c.smoke)
            mTarget.mpSmoke = new ZarvoLib::Smoke();
        if (c.landing)
            mTarget.PlayLanding();
        if (c.fire)
            mTarget.mpFires = new vystl::vector<ZarvoLib::Fire*>{new ZarvoLib::Fire()};
        mTarget.getBody()->SetTransform(b2Vec2(30.0f, 40.0f), 0.0f);
        mTarget.Update(K_FRAME);
        if (c.smoke) {
            ASSERT_NE(mTarget.mpSmoke, nullptr);
            EXPECT_FLOAT_EQ(mTarget.mpSmoke->mfElapsed, View::GetTimestep());
        }
        if (c.landing) {
            EXPECT_FLOAT_EQ(mTarget.mfLandingSmokeAge, KF_STEP);
        }
        if (c.fire) {
            ASSERT_NE(mTarget.mpFires, nullptr);
            EXPECT_TRUE(mTarget.mpFires->empty()) << "a burnt-out fire leaves the list";
        }
        EXPECT_EQ(mTarget.getPosition().X, 30.0f);
        mTarget.Unload();
    }
}

TEST_F(ObjectForcesTest, AnExplosionReplacesFireAndSmokeAndTheLandingPuffLastsSixTenths)
{
    Place(mTarget, 10.0f, 20.0f);
    mTarget.mpFires = new vystl::vector<ZarvoLib::Fire*>{new ZarvoLib::Fire()};
    mTarget.mpSmoke = new ZarvoLib::Smoke();
    mTarget.PlayLanding();
    ASSERT_NE(mTarget.mpLandingSmoke, nullptr);
    mTarget.UpdateEffects(K_FRAME);
    EXPECT_TRUE(mTarget.mpFires->empty()) << "a burnt-out fire leaves the list";
    ASSERT_NE(mTarget.mpSmoke, nullptr);
    EXPECT_FLOAT_EQ(mTarget.mpSmoke->mfElapsed, ZarvoLib::View::GetTimestep());

    ZarvoLib::Explosion::AudioParams audio(ZarvoLib::Explosion::E_AUDIO_SIZE_LARGE, 2, mTarget.getId());
    mTarget.StartExplosion(12.5f, &audio, ZarvoLib::Explosion::E_STYLE_GAS_TANKER);
    const ZarvoLib::Explosion* explosion = mTarget.getExplosionEffect();
    ASSERT_NE(explosion, nullptr);
    EXPECT_FLOAT_EQ(explosion->getLayerDepth(), mTarget.getLayerDepth() - 0.006f);
    EXPECT_EQ(explosion->getStyle(), ZarvoLib::Explosion::E_STYLE_GAS_TANKER);
    ASSERT_NE(explosion->getAudioInstance(), nullptr);
    EXPECT_EQ(explosion->getAudioInstance()->getProximity(), 2);
    ASSERT_EQ(WorldScreen::maScorchMarks.size(), 1u);
    EXPECT_EQ(WorldScreen::maScorchMarks[0].mfRadius, 12.5f);
    EXPECT_EQ(WorldScreen::maScorchMarks[0].mPosition.Y, 20.0f);
    // The object's own style (0) decides the shake: the light wave of 0.4 s on a locked camera.
    EXPECT_TRUE(WorldScreen::mCamera.getIsShaking());
    EXPECT_EQ(WorldScreen::mCamera.mShake.mfDuration, 0.4f);

    mTarget.mpFires->push_back(new ZarvoLib::Fire());
    mTarget.UpdateEffects(K_FRAME);
    EXPECT_EQ(mTarget.mpFires, nullptr) << "a fire added with an explosion present goes in the same update";
    EXPECT_EQ(mTarget.mpSmoke, nullptr);
    EXPECT_FLOAT_EQ(explosion->getElapsed(), ZarvoLib::View::GetTimestep());

    // The landing puff: two updates so far; it goes once its age passes 0.6 s (18 steps: the
    // 18th, at 0.6 itself, is left out as rounding decides it).
    for (int i = 0; i < 15; ++i)
        mTarget.UpdateEffects(K_FRAME);
    EXPECT_NE(mTarget.mpLandingSmoke, nullptr);
    mTarget.UpdateEffects(K_FRAME);
    mTarget.UpdateEffects(K_FRAME);
    EXPECT_EQ(mTarget.mpLandingSmoke, nullptr);
    EXPECT_EQ(mTarget.mfLandingSmokeAge, 0.0f);

    ZarvoLib::Camera camera;
    mTarget.Draw(camera, Object::Color::getWhite());
    // The smoke follows the point the explosion is drawn with while the fireball is young.
    EXPECT_EQ(explosion->getSmoke().mPosition.X, 10.0f);
    mTarget.getBody()->SetTransform(b2Vec2(30.0f, 20.0f), mTarget.getBody()->GetAngle());
    ZarvoLib::WorldScreenTestAccess::DrawingShadow() = true;
    mTarget.Draw(camera, Object::Color::getWhite());
    EXPECT_EQ(explosion->getSmoke().mPosition.X, 10.0f) << "effects are not drawn in the shadow pass";
    mTarget.Unload();
}

TEST_F(ObjectForcesTest, TheDrawColourDarkensAndFadesWhileFallingOutAndBlackensWhileBurning)
{
    Place(mTarget, 10.0f, 20.0f);
    struct Case {
        const char* why;
        float fallingOut;
        float burning;
        float multiplier;
        Object::Color expected;
    };
    const Object::Color tint(200, 100, 40, 255);
    const Case cases[] = {
        {"untouched", -1.0f, 0.0f, 1.0f, tint},
        {"1 s into the fall: half as bright", 1.0f, 0.0f, 1.0f, Object::Color(100, 50, 20, 255)},
        {"1.75 s: an eighth as bright, half faded", 1.75f, 0.0f, 1.0f, Object::Color(25, 12, 5, 127)},
        {"burning for 1.5 of its 3 s", -1.0f, 1.5f, 1.0f, Object::Color(100, 50, 20, 255)},
        {"half the alpha multiplier", -1.0f, 0.0f, 0.5f, Object::Color(200, 100, 40, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        mTarget.mfFallingOutTime = c.fallingOut;
        mTarget.mfBurningTime = c.burning;
        mTarget.mfAlphaMultiplier = c.multiplier;
        const Object::Color colour = mTarget.GetDrawColour(tint);
        EXPECT_EQ(colour.R, c.expected.R);
        EXPECT_EQ(colour.G, c.expected.G);
        EXPECT_EQ(colour.B, c.expected.B);
        EXPECT_EQ(colour.A, c.expected.A);
    }
}

} // namespace
