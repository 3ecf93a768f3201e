// The super meteor finale: its fall and strike on simulation time, the blast radius it hits with,
// and the traces it leaves until the next clear.

#include "FeatureFixture.h"
#include "ZarvoLibFeatures/SuperMeteor.h"

namespace FeatureTest {
namespace {

using Microsoft::Xna::Framework::Vector3;

class SuperMeteorTest : public FeatureFixture {
protected:
    // One frame of the game's clock with the simulation at the speed (0 is paused).
    static void Step(SuperMeteor& meteor, float speed = 1.0f)
    {
        meteor.Update(StepTime{KF_STEP * speed, KF_STEP});
    }
};

// A point first counts as hit once the radius (0 until 3.74 s, 5 m at the impact at 3.85 s, then
// growing to 100 m at 6.05 s) has passed its distance from the impact point; the radius stays at
// 100 m, so a point exactly 100 m away is never hit, before or after the end.
TEST_F(SuperMeteorTest, TheBlastHitsWhatItsGrowingRadiusHasPassed)
{
    struct Case {
        float distance;
        float firstHit; // seconds after the trigger; negative: never
    };
    const Case cases[] = {
        {0.5f, 3.74f + 0.011f},
        {5.0f, 3.85f},
        {50.0f, 3.85f + 2.2f * 45.0f / 95.0f},
        {99.9f, 6.05f - 2.2f * 0.1f / 95.0f},
        {100.0f, -1.0f},
        {150.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SuperMeteor& meteor = *SuperFeatureManager::mMeteor;
        meteor.Trigger();
        // Along a slant, so all three axes count.
        const Vector3 offset = Vector3::Normalize(Vector3(3.0f, -4.0f, 1.0f)) * c.distance;
        const Vector3 point = meteor.mImpactPoint + offset;
        float hitAt = -1.0f;
        for (int frame = 1; frame <= 14 * 32; ++frame) {
            Step(meteor);
            if (hitAt < 0.0f && meteor.HasHitPosition(point)) {
                hitAt = frame * KF_STEP;
            }
            if (hitAt >= 0.0f) {
                EXPECT_TRUE(meteor.HasHitPosition(point)) << "once hit, always hit: " << frame;
            }
        }
        if (c.firstHit < 0.0f) {
            EXPECT_EQ(hitAt, -1.0f);
        } else {
            EXPECT_GE(hitAt, c.firstHit - 1e-3f);
            EXPECT_LT(hitAt, c.firstHit + KF_STEP + 1e-3f);
        }
    }
}

// The manager answers for the meteor only while it plays, and never beyond the play area's band.
TEST_F(SuperMeteorTest, TheManagersHitTestAsksTheMeteorWithinThePlayArea)
{
    SuperMeteor& meteor = *SuperFeatureManager::mMeteor;
    meteor.Trigger();
    for (int frame = 0; frame < 7 * 32; ++frame)
        Step(meteor);
    EXPECT_TRUE(SuperFeatureManager::HasHitPosition(Vector3(170.0f, 80.0f, 0.0f), ESuperFeature::E_METEOR))
        << "90 m from the impact";
    EXPECT_FALSE(SuperFeatureManager::HasHitPosition(Vector3(80.0f, 145.0f, 0.0f), ESuperFeature::E_METEOR))
        << "65 m away, but outside the play area's band";
    EXPECT_FALSE(
        SuperFeatureManager::HasHitPosition(Vector3(80.0f, 80.0f, 0.0f), ESuperFeature::E_TIDAL_WAVE));
}

// 200 m up its path until 3.3 s, it falls to strike at 3.85 s (the fire goes out, the smoke stops,
// the dust starts), plays until "done" at 11 s, and its traces stay drawn until the next clear.
TEST_F(SuperMeteorTest, ItStrikesAtThreePointEightFiveAndIsDoneAtEleven)
{
    SuperMeteor& meteor = *SuperFeatureManager::mMeteor;
    meteor.Trigger();
    EXPECT_NEAR(Vector3::Distance(meteor.mPosition, meteor.mImpactPoint), 200.0f, 1e-3f);
    EXPECT_NEAR(meteor.mDirection.X, 0.447f, 1e-3f);
    EXPECT_NEAR(meteor.mDirection.Y, -0.775f, 1e-3f);
    EXPECT_NEAR(meteor.mDirection.Z, 0.447f, 1e-3f);
    ASSERT_NE(meteor.mpFire, nullptr);
    ASSERT_NE(meteor.mpSmokeTrail, nullptr);
    float impactAt = -1.0f;
    float doneAt = -1.0f;
    for (int frame = 1; frame <= 12 * 32 && doneAt < 0.0f; ++frame) {
        Step(meteor);
        const float t = frame * KF_STEP;
        if (t < 3.3f) {
            EXPECT_NEAR(Vector3::Distance(meteor.mPosition, meteor.mImpactPoint), 200.0f, 1e-3f) << t;
        }
        if (impactAt < 0.0f && meteor.getHasImpacted()) {
            impactAt = t;
            EXPECT_EQ(meteor.mpFire, nullptr) << "the fire goes at the impact";
            EXPECT_EQ(Vector3::Distance(meteor.mPosition, meteor.mImpactPoint), 0.0f);
        }
        if (!meteor.getIsPlaying())
            doneAt = t;
    }
    EXPECT_NEAR(impactAt, SuperMeteor::KF_IMPACT_TIME, KF_STEP);
    EXPECT_NEAR(doneAt, SuperMeteor::KF_DURATION, KF_STEP);
    EXPECT_TRUE(meteor.mbActive) << "the crater, rock and dust stay drawn";
    EXPECT_EQ(meteor.mfHitRadius, 100.0f);
    meteor.Clear();
    EXPECT_FALSE(meteor.mbActive);
    EXPECT_EQ(meteor.mfHitRadius, 0.0f);
    EXPECT_FALSE(meteor.HasHitPosition(meteor.mImpactPoint));
}

// A paused simulation freezes the fall and the radius; the score's timer runs on game time.
TEST_F(SuperMeteorTest, PausingTheSimulationFreezesTheFallAndTheRadius)
{
    SuperMeteor& meteor = *SuperFeatureManager::mMeteor;
    meteor.Trigger();
    for (int frame = 0; frame < 115; ++frame) // 3.59 s: falling
        Step(meteor);
    const Vector3 position = meteor.mPosition;
    const float radius = meteor.mfHitRadius;
    const float score = meteor.mfFeatureScoreTime;
    for (int frame = 0; frame < 64; ++frame)
        Step(meteor, 0.0f);
    EXPECT_EQ(Vector3::Distance(meteor.mPosition, position), 0.0f);
    EXPECT_EQ(meteor.mfHitRadius, radius);
    EXPECT_FALSE(meteor.getHasImpacted());
    EXPECT_TRUE(meteor.getIsPlaying());
    EXPECT_NEAR(meteor.mfFeatureScoreTime, score - 2.0f, 1e-3f);
}

} // namespace
} // namespace FeatureTest
