// Damage: impacts, crashing, ignition, the traffic's explosion queue, the explosion's own blast
// one level higher pushing what stands in its ring's band, shattering, and the rule that no body
// changes inside the physics step.
#include <box2d/b2_contact.h>

#include <algorithm>
#include <set>

#include "VehicleTestScene.h"
#include "ZarvoLibRendering/FireGroup.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace VehicleTest {
namespace {

using DamageTest = Scene;

// The velocity handed to the impacts in these tests; its length is 5.
const Vector2 K_VELOCITY(3.0f, 4.0f);

// A 100-damage collision crashes a vehicle of 70 health and ignites it for 2.4 s; the traffic's
// queue explodes it once the countdown runs out, and its own blast (level 2) grows at 40 m/s and
// pushes a vehicle while its outline lies in the 5 m band inside the ring's edge; a vehicle beyond
// the blast's reach is never pushed.
TEST_F(DamageTest, AnIgnitedVehicleExplodesFromTheQueueAndItsLevelTwoBlastPushesOnlyWhatIsInItsBand)
{
    TypeSettings weak;
    weak.miHealth = 70;
    // Reaches the vehicle 20 m away and not the one 40 m away.
    weak.mfBlastRadius = 30.0f;
    weak.mfBlastForce = 20000.0f;
    VehicleType burning = MakeType(weak);
    TypeSettings sturdy;
    sturdy.miHealth = 500;
    // Heavy enough that the pushes of the band's steps (about 3 m/s each) stay well below the
    // physics world's speed limit of 2 m a step.
    sturdy.mfMass = 5000.0f;
    VehicleType bystander = MakeType(sturdy);
    Vehicle* car = Add(&burning, Vector3(50.0f, 100.0f, 0.0f));
    Vehicle* near = AddTraffic(&bystander, Vector3(50.0f, 80.0f, 0.0f));
    Vehicle* far = AddTraffic(&bystander, Vector3(50.0f, 140.0f, 0.0f));

    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 100, car->getPosition(), 1,
                       Vehicle::KF_TIME_TO_EXPLODE, nullptr, false, true, K_VELOCITY);
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_BURNING);
    // 70 less 100 would be -30; the health stops at 0.
    EXPECT_EQ(car->getHealth(), 0);
    EXPECT_FLOAT_EQ(car->getTimeToExplode(), 2.4f);
    // Asserted, not just expected: the lines after it index the list and must not run on an empty
    // one. The same holds for the other size checks in these tests.
    ASSERT_EQ(WorldScreen::maCrashReports.size(), 1u);
    EXPECT_EQ(WorldScreen::maCrashReports[0].mpVehicle, car);
    EXPECT_TRUE(WorldScreen::maCrashReports[0].mbReport);
    ASSERT_EQ(WorldScreen::mTrafficManager.getVehiclesAboutToExplode().size(), 1u);
    ASSERT_NE(car->getFireGroup(), nullptr);
    EXPECT_EQ(car->getFireGroup()->maFires.size(), 1u);
    ASSERT_EQ(WorldScreen::maImpactEffects.size(), 1u);
    EXPECT_EQ(WorldScreen::maImpactEffects[0].mfSize, 5.0f);

    // 2.4 s of burning: 72 steps take the countdown to about 0; it explodes in the next one.
    int steps = 0;
    // The limit of 100 steps turns a vehicle that never explodes into a failed test, not an
    // endless loop.
    while (car->getCurrentState() == Vehicle::E_VEHICLE_STATE_BURNING && steps < 100) {
        Step();
        ++steps;
    }
    // A step is 1/30 s, so 2.4 s are 72 steps; the range leaves room for what rounding leaves of
    // the countdown.
    EXPECT_GE(steps, 72);
    EXPECT_LE(steps, 74);
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_EXPLODED);
    EXPECT_TRUE(WorldScreen::mTrafficManager.getVehiclesAboutToExplode().empty());
    ASSERT_EQ(WorldScreen::maExplosionReports.size(), 1u);
    // The report carries the level the vehicle was ignited with; only the ring it sends out is one
    // level higher.
    EXPECT_EQ(WorldScreen::maExplosionReports[0].miLevel, 1);
    EXPECT_EQ(WorldScreen::maExplosionReports[0].miScore, 5000);
    EXPECT_EQ(WorldScreen::maExplosionReports[0].meBonus, E_BONUS_NONE);
    const Smashbreaker* blast = car->getSmashbreaker();
    ASSERT_TRUE(blast->getSmashbreakerTriggered());
    EXPECT_EQ(blast->getLevel(), 2);
    EXPECT_FLOAT_EQ(blast->getMaximumRadius(), 30.0f);
    ASSERT_NE(car->getExplosionEffect(), nullptr);
    ASSERT_EQ(WorldScreen::maScorchMarks.size(), 1u);
    EXPECT_EQ(WorldScreen::maScorchMarks[0].meImage, ImageDictionary::E_IMAGE_SCORCHMARK);
    // The light wave shake of a locked camera: 0.4 s.
    EXPECT_TRUE(WorldScreen::mCamera.getIsShaking());
    EXPECT_EQ(WorldScreen::mCamera.mShake.mfDuration, 0.4f);

    // The ring grows; each step the pushes reach the band (radius - 5, radius) of this step. The
    // near vehicle is pushed in every step its outline lies in the band (a push moves it along
    // with the ring), and damaged once: blast impacts count once per 0.2 s.
    const Vector3 centre = car->getPosition();
    // Measured to the outline, not to the middle: the nearest part of the far vehicle has to be
    // outside the ring at its largest.
    ASSERT_GT(far->VectorToVehicle(centre).Length(), 30.0f);
    int pushes = 0;
    while (blast->getSmashbreakerTriggered()) {
        // Outline and velocities are read before the step and the radius after it, because the
        // pushes of a step meet the vehicle where it stood and the ring as it has just grown. At
        // 40 m/s the ring grows by 1.33 m a step, so the 5 m band passes over a vehicle that
        // stands still in about four steps.
        const float nearOutline = near->VectorToVehicle(centre).Length();
        const Vector3 before = near->getVelocity();
        const Vector3 farBefore = far->getVelocity();
        Step();
        const float radius = blast->getRadius();
        const bool inBand = nearOutline > radius - 5.0f && nearOutline < radius;
        // 1 m/s lies well below a push of about 3 m/s and above what the ground takes off in a
        // step, so the two can be told apart.
        const bool pushed = (near->getVelocity() - before).Length() > 1.0f;
        EXPECT_EQ(pushed, inBand) << "outline " << nearOutline << ", radius " << radius;
        pushes += pushed ? 1 : 0;
        EXPECT_LT((far->getVelocity() - farBefore).Length(), 1e-4f) << "radius " << radius;
    }
    EXPECT_GE(pushes, 1);
    EXPECT_GT(near->getVelocity().Length(), 1.0f);
    // The vehicle stands at Y = 80 and the blast at Y = 100, so away from the centre is towards
    // lower Y.
    EXPECT_LT(near->getVelocity().Y, 0.0f) << "pushed away from the centre";
    // Not by the player: damage 72 x intensity x 0.67; its health drops.
    EXPECT_LT(near->getHealth(), 500);
    // 72 x 0.67 is 48.24, so with an intensity of at most 1 a single hit costs less than 49.
    EXPECT_GT(near->getHealth(), 500 - 49);
    EXPECT_EQ(far->getHealth(), 500);
}

// A pushed vehicle that ignites takes the blast's level; its own explosion climbs one higher.
TEST_F(DamageTest, ABlastIgnitesAtItsLevelAndTheNextExplosionClimbsOneHigherUpToNine)
{
    TypeSettings weak;
    // So little health that the blast alone is enough to ignite the second vehicle.
    weak.miHealth = 10;
    VehicleType type = MakeType(weak);
    Vehicle* car = Add(&type, Vector3(50.0f, 100.0f, 0.0f));
    Vehicle* victim = AddTraffic(&type, Vector3(50.0f, 90.0f, 0.0f));
    // Level 8 is chosen so that the chain meets the limit: the first ring is 9, the victim ignites
    // at 9, and its own ring would be 10 but stays at 9.
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 100, car->getPosition(), 8, 0.5f, nullptr, false,
                       false, K_VELOCITY);
    EXPECT_EQ(car->getExplosionLevel(), 8);
    // Ends as soon as the victim has exploded; 150 steps are 5 s, and the assertion below fails if
    // that was not enough.
    for (int i = 0; i < 150 && victim->getCurrentState() != Vehicle::E_VEHICLE_STATE_EXPLODED; ++i)
        Step();
    EXPECT_EQ(car->getSmashbreaker()->getLevel(), 9);
    EXPECT_EQ(victim->getExplosionLevel(), 9);
    ASSERT_EQ(victim->getCurrentState(), Vehicle::E_VEHICLE_STATE_EXPLODED);
    EXPECT_EQ(victim->getSmashbreaker()->getLevel(), 9) << "never above 9";
    // The first report is the car's at level 8, the second the victim's at level 9.
    ASSERT_EQ(WorldScreen::maExplosionReports.size(), 2u);
    EXPECT_EQ(WorldScreen::maExplosionReports[1].miLevel, 9);
}

// One impact per case on a new vehicle of 100 health. The time to explode stays 0 unless the
// impact ignites the vehicle.
TEST_F(DamageTest, ImpactsFollowTheRulesOfTheirKind)
{
    TypeSettings settings;
    settings.miHealth = 100;
    VehicleType type = MakeType(settings);
    struct Case {
        const char* why;
        bool player;
        int damage;
        bool quick;
        bool lastHurrah;
        Vehicle::EVehicleState state;
        int health;
        size_t crashes;
        float timeToExplode;
    };
    // The player's case works out as 100 - 0.8 x 50 = 60. With 120 damage the health stops at 0
    // and the vehicle ignites; quick explode and the last hurrah both replace the 2.4 s given by
    // 0.1 s.
    const Case cases[] = {
        {"zero damage does nothing to traffic", false, 0, false, false, Vehicle::E_VEHICLE_STATE_DRIVING, 100,
         0, 0.0f},
        {"zero damage still crashes the player's vehicle", true, 0, false, false,
         Vehicle::E_VEHICLE_STATE_CRASHED, 100, 1, 0.0f},
        {"the player's vehicle takes 0.8 of the damage", true, 50, false, false,
         Vehicle::E_VEHICLE_STATE_CRASHED, 60, 1, 0.0f},
        {"traffic takes all of it", false, 50, false, false, Vehicle::E_VEHICLE_STATE_CRASHED, 50, 1, 0.0f},
        {"health below 1 ignites with the time given", false, 120, false, false,
         Vehicle::E_VEHICLE_STATE_BURNING, 0, 1, 2.4f},
        {"quick explode: 0.1 s", false, 120, true, false, Vehicle::E_VEHICLE_STATE_BURNING, 0, 1, 0.1f},
        {"the last hurrah: 0.1 s", false, 120, false, true, Vehicle::E_VEHICLE_STATE_BURNING, 0, 1, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The crash counts in the table are per case, so reports of the case before must be gone.
        WorldScreen::ClearReports();
        Vehicle* car = c.player ? static_cast<Vehicle*>(AddPlayer(&type, Vector3()))
                                : Add(&type, Vector3(), Object::E_TYPE_TRAFFIC_VEHICLE);
        // Both switches are set in each case, on or off, so none carries over from the one before.
        car->setQuickExplode(c.quick);
        LastHurrah::mbInLastHurrah = c.lastHurrah;
        car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, c.damage, car->getPosition(), 3, 2.4f, nullptr,
                           false, false, K_VELOCITY);
        EXPECT_EQ(car->getCurrentState(), c.state);
        EXPECT_EQ(car->getHealth(), c.health);
        EXPECT_EQ(WorldScreen::maCrashReports.size(), c.crashes);
        if (c.crashes > 0) {
            EXPECT_EQ(WorldScreen::maCrashReports[0].mbIsPlayer, c.player);
        }
        EXPECT_FLOAT_EQ(car->getTimeToExplode(), c.timeToExplode);
        if (!c.player)
            car->Unload();
        // The cases put their vehicle at the same spot, so the scene is emptied each time; a
        // vehicle left over would stand inside the next one.
        maVehicles.clear();
        WorldScreen::mPlayer = Player();
        WorldScreen::mTrafficManager.UnloadStage();
    }
}

// Smoke starts when the health falls from 21 or more to 20 or less, once; never for a vehicle
// that starts at 20 or less.
TEST_F(DamageTest, SmokeStartsOnceWhenTheHealthFallsTo20)
{
    TypeSettings settings;
    settings.miHealth = 25;
    VehicleType healthy = MakeType(settings);
    settings.miHealth = 20;
    VehicleType weak = MakeType(settings);
    Vehicle* car = Add(&healthy, Vector3());
    Vehicle* already = Add(&weak, Vector3(20.0f, 0.0f, 0.0f));
    // 25 less 4 leaves 21, one above the limit; the next impact of 1 makes the step from 21 to 20.
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 4, car->getPosition(), 1, 2.4f, nullptr, false,
                       false, K_VELOCITY);
    EXPECT_EQ(car->getSmokeEffect(), nullptr) << "21 left";
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 1, car->getPosition(), 1, 2.4f, nullptr, false,
                       false, K_VELOCITY);
    const Smoke* smoke = car->getSmokeEffect();
    ASSERT_NE(smoke, nullptr) << "20 left";
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 1, car->getPosition(), 1, 2.4f, nullptr, false,
                       false, K_VELOCITY);
    // At 19 the pointer is still the same, so no second smoke was made in place of the first.
    EXPECT_EQ(car->getSmokeEffect(), smoke) << "the same smoke";
    // From 20 to 15 the health never crosses from 21 to 20, so no smoke starts however low it
    // falls.
    already->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 5, already->getPosition(), 1, 2.4f, nullptr,
                           false, false, K_VELOCITY);
    EXPECT_EQ(already->getSmokeEffect(), nullptr);
}

// Classic mode keeps the wreck; the other modes disable the body (outside the step), fade it out
// over 0.5 s and take it from play after 2.5 s; the player's current vehicle stays vanishing.
TEST_F(DamageTest, AnExplodedVehicleStaysAsAWreckInClassicModeAndVanishesInTheOthers)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* wreck = Add(&type, Vector3(0.0f, 0.0f, 0.0f));
    // No mode has been set yet: the scene starts in one that keeps the wreck, with its body still
    // enabled.
    wreck->Explode();
    EXPECT_EQ(wreck->getCurrentState(), Vehicle::E_VEHICLE_STATE_EXPLODED);
    EXPECT_TRUE(wreck->getBody()->IsEnabled());

    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    Vehicle* traffic = Add(&type, Vector3(40.0f, 0.0f, 0.0f));
    Vehicle* player = AddPlayer(&type, Vector3(80.0f, 0.0f, 0.0f));
    traffic->Explode();
    player->Explode();
    // Checked before any step: the state and the body change within Explode itself, which is
    // allowed here because the physics step is not running.
    for (Vehicle* car : {traffic, player}) {
        EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_VANISHING);
        EXPECT_FALSE(car->getBody()->IsEnabled());
        EXPECT_FALSE(car->getIsCollidableWithEnvironment());
    }
    // 15 steps are 0.5 s, the length of the fade.
    Step(15);
    EXPECT_EQ(traffic->GetDrawColour(Object::Color::getWhite()).A, 0) << "faded out after 0.5 s";
    // 75 steps in total are exactly 2.5 s and not yet enough; the next one takes the vehicle from
    // play.
    Step(60);
    EXPECT_EQ(traffic->getCurrentState(), Vehicle::E_VEHICLE_STATE_VANISHING) << "not yet after 2.5 s";
    Step(1);
    EXPECT_EQ(traffic->getCurrentState(), Vehicle::E_VEHICLE_STATE_VANISHED);
    EXPECT_EQ(player->getCurrentState(), Vehicle::E_VEHICLE_STATE_VANISHING);
}

// The health drain ignites exactly once, in the step in which the health crosses below 1.
TEST_F(DamageTest, TheHealthDrainIgnitesExactlyOnce)
{
    TypeSettings settings;
    settings.miHealth = 3;
    VehicleType type = MakeType(settings);
    Vehicle* car = Add(&type, Vector3());
    // The switch alone does nothing; the drain also needs a vehicle that is no longer driving, as
    // the first ten steps show.
    car->mbHealthDrain = true;
    Step(10);
    EXPECT_EQ(car->getHealth(), 3) << "no drain while driving";
    car->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    int ignitions = 0;
    for (int i = 0; i < 30; ++i) {
        // Read before the step, so that only the change into burning is counted and not each step
        // spent burning.
        const bool burning = car->getCurrentState() == Vehicle::E_VEHICLE_STATE_BURNING;
        Step();
        if (!burning && car->getCurrentState() == Vehicle::E_VEHICLE_STATE_BURNING)
            ++ignitions;
        // Puts the vehicle back to crashed with its health already below 1. A drain that looked
        // only at the low health, and not at the crossing, would ignite it again and be counted
        // twice.
        if (ignitions == 1 && i < 29)
            car->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    }
    EXPECT_EQ(ignitions, 1);
    EXPECT_LT(car->getHealth(), 1);
}

// Blast impacts: one per 0.2 s; the gas tanker's and the missile's ignite after 0.5 s and mark
// the cause, which picks the explosion's bonus.
TEST_F(DamageTest, BlastImpactsCountOncePerFifthOfASecondAndSpecialSourcesMarkTheirCause)
{
    TypeSettings settings;
    settings.miHealth = 400;
    VehicleType type = MakeType(settings);
    settings.mpName = u"gas_tanker";
    VehicleType tanker = MakeType(settings);
    // The blast's source is recognised by its type, so the tanker's type has to be known before
    // the impact.
    GasTankManager::mpGasTankerType = &tanker;
    Vehicle* car = Add(&type, Vector3());
    EXPECT_TRUE(car->OnSmashbreakerImpact(10, 2, 2.0f, false, &type, nullptr));
    // Refused as a whole: it returns false and takes no health, so 400 - 10 = 390 remain.
    EXPECT_FALSE(car->OnSmashbreakerImpact(10, 2, 2.0f, false, &type, nullptr)) << "within 0.2 s";
    EXPECT_EQ(car->getHealth(), 390);
    // 7 steps are 0.233 s, just past the 0.2 s; 6 would be right on the limit.
    Step(7);
    EXPECT_TRUE(car->OnSmashbreakerImpact(10, 2, 2.0f, false, &tanker, nullptr));
    EXPECT_TRUE(car->getDestroyedByGasTanker());
    // Only 20 of the 400 health are gone by now: the tanker's blast ignites whatever health is
    // left.
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_BURNING);
    EXPECT_FLOAT_EQ(car->getTimeToExplode(), 0.5f);

    FeatureManager::SetFeatureActive(Vehicle::ksGasFeatureName, true);
    // Called directly, so the test need not wait for the 0.5 s; the mark left by the impact is
    // what picks the bonus.
    car->Explode();
    ASSERT_EQ(WorldScreen::maExplosionReports.size(), 1u);
    EXPECT_EQ(WorldScreen::maExplosionReports[0].meBonus, E_BONUS_GAS_TANKER);

    Vehicle* missileVictim = Add(&type, Vector3(30.0f, 0.0f, 0.0f));
    Vehicle* missile = Add(&type, Vector3(60.0f, 0.0f, 0.0f));
    // The missile is recognised by the id of the vehicle behind the blast, not by a type, so the
    // impact below passes no type.
    MissileTruckManager::mMissileId = *missile->getId();
    FeatureManager::SetFeatureActive(u"rain", true);
    EXPECT_TRUE(missileVictim->OnSmashbreakerImpact(10, 2, 2.0f, false, nullptr, missile->getId()));
    EXPECT_TRUE(missileVictim->getDestroyedByMissile());
    EXPECT_EQ(WorldScreen::mLightningManager.getThunderDelay(), LightningManager::KF_THUNDER_DELAY)
        << "ignited in the rain";
    missileVictim->Explode();
    // Rain is active and the missile's mark is set, so both bonuses could apply; the missile's
    // goes first.
    EXPECT_EQ(WorldScreen::maExplosionReports[1].meBonus, E_BONUS_MISSILE_TRUCK) << "before the rain's bonus";
    // The same rain without a special cause: now the rain's bonus is given.
    Vehicle* rained = Add(&type, Vector3(90.0f, 0.0f, 0.0f));
    rained->Explode();
    EXPECT_EQ(WorldScreen::maExplosionReports[2].meBonus, E_BONUS_RAIN);
}

// Each vehicle the last hurrah set off counts once in the scoring record, with no bonus (before
// the rain's); whoever hears the count hears it with that vehicle counted.
TEST_F(DamageTest, EachVehicleTheLastHurrahBlowsUpIsCountedBeforeTheCountIsTold)
{
    // Notes the count it is told and, at that same moment, the count in the record. If the record
    // were raised only after the call, the second list would lag by one and read 0, 1.
    struct CountHeard final : IWorldEventsListener {
        void OnVehiclesBlownUpByLastHurrah(int count) override
        {
            maHeard.push_back(count);
            maRecorded.push_back(Results::miVehiclesBlownUpByLastHurrah);
        }
        std::vector<int> maHeard;
        std::vector<int> maRecorded;
    };
    // Takes the listener off again at the end of the scope, also when an assertion leaves the test
    // early. It is declared after the listener and so destroyed before it, which means no event
    // can reach a listener that is gone.
    struct Listening {
        explicit Listening(IWorldEventsListener* listener) : mpListener(listener)
        {
            WorldEvents::AddListener(listener);
        }
        ~Listening() { WorldEvents::RemoveListener(mpListener); }
        IWorldEventsListener* mpListener;
    };
    CountHeard heard;
    const Listening listening(&heard);
    VehicleType type = MakeType(TypeSettings());
    FeatureManager::SetFeatureActive(u"rain", true);
    for (int i = 0; i < 2; ++i) {
        Vehicle* car = Add(&type, Vector3(30.0f * static_cast<float>(i), 0.0f, 0.0f));
        // The mark is set by hand here; the explosion then counts the vehicle whether or not a
        // last hurrah is running.
        car->setDestroyedByLastHurrah(true);
        car->Explode();
        EXPECT_EQ(Results::miVehiclesBlownUpByLastHurrah, i + 1);
        ASSERT_EQ(WorldScreen::maExplosionReports.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(WorldScreen::maExplosionReports.back().meBonus, E_BONUS_NONE) << "no rain bonus";
    }
    // Not marked, so the record stays at 2, nobody is told, and the rain's bonus comes back.
    Add(&type, Vector3(90.0f, 0.0f, 0.0f))->Explode();
    EXPECT_EQ(Results::miVehiclesBlownUpByLastHurrah, 2) << "another explosion is not the last hurrah's";
    EXPECT_EQ(WorldScreen::maExplosionReports.back().meBonus, E_BONUS_RAIN);
    EXPECT_EQ(heard.maHeard, std::vector<int>({1, 2}));
    EXPECT_EQ(heard.maRecorded, std::vector<int>({1, 2})) << "told after the record counted";
}

TEST_F(DamageTest, AFrozenVehicleShattersOnItsNextImpactAndIsShatteredHalfASecondLater)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3(0.0f, 0.0f, 0.0f));
    FeatureManager::mIceCreamVanManager.mfFreezingTrafficTime = 5.0f;
    FeatureManager::mIceCreamVanManager.mVanPosition = Vector3(50.0f, 0.0f, 0.0f);
    // Freezing is decided in the vehicle's update, so one step has to pass before the state
    // changes.
    Step();
    ASSERT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN);
    ASSERT_EQ(WorldScreen::mIceCubeManager.getIceCubes().size(), 1u);
    EXPECT_TRUE(car->getIsCurrentlyExplodable());
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 50, car->getPosition(), 1, 2.4f, nullptr, false,
                       false, K_VELOCITY);
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_SHATTERING);
    // The impact of 50 leaves the health at 100, because in the frozen state it is turned into
    // shattering.
    EXPECT_EQ(car->getHealth(), 100) << "a frozen vehicle only shatters";
    ASSERT_EQ(WorldScreen::maShatterReports.size(), 1u);
    EXPECT_TRUE(WorldScreen::mIceCubeManager.getIceCubes()[0]->mbIsShattered);
    ASSERT_NE(car->getShatterSound().getInstance(), nullptr);
    // The first variant of the picker's shuffled pair of ice smashes.
    const auto& variants = car->getShatterSound().getList();
    ASSERT_EQ(variants.size(), 2u);
    // The order of the pair is random, so the smaller and the larger are compared; which one plays
    // is then checked against the shuffled list itself.
    EXPECT_EQ(std::min(variants[0], variants[1]), AudioDictionary::E_SHATTER_01);
    EXPECT_EQ(std::max(variants[0], variants[1]), AudioDictionary::E_SHATTER_02);
    EXPECT_EQ(car->getShatterSound().getInstance()->getAudio(), variants[0]);
    // A second impact while already shattering must not make another report.
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 50, car->getPosition(), 1, 2.4f, nullptr, false,
                       false, K_VELOCITY);
    EXPECT_EQ(WorldScreen::maShatterReports.size(), 1u) << "shatters once";
    // 14 steps are 0.467 s, still short of the half second; two more make 0.533 s.
    Step(14);
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_SHATTERING);
    Step(2);
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_SHATTERED);
    EXPECT_TRUE(car->getIsShatteredState());
    EXPECT_TRUE(car->getIsCurrentlyExplodable());
    Vector3 centre;
    Vector3 right;
    Vector3 down;
    Object::Color colour;
    // GetBlobbyShadow turns the shattered state down before it writes to any of its four outputs.
    EXPECT_FALSE(car->GetBlobbyShadow(centre, right, down, colour)) << "no shadow once shattered";
}

// A frozen vehicle keeps its explode countdown paused and thaws back into the state it had.
TEST_F(DamageTest, FreezingPausesTheCountdownAndThawingRestoresTheState)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* car = Add(&type, Vector3());
    // 200 damage against 100 health, so the vehicle is burning with a countdown of 2.4 s before it
    // is frozen.
    car->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 200, car->getPosition(), 1, 2.4f, nullptr, false,
                       false, K_VELOCITY);
    ASSERT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_BURNING);
    FeatureManager::mIceCreamVanManager.mfFreezingTrafficTime = 1.0f;
    FeatureManager::mIceCreamVanManager.mVanPosition = Vector3(59.0f, 0.0f, 0.0f);
    Step();
    ASSERT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN);
    EXPECT_EQ(car->getStateBeforeFreezing(), Vehicle::E_VEHICLE_STATE_BURNING);
    // Switched off at once, or the vehicle could be frozen anew when its time runs out.
    FeatureManager::mIceCreamVanManager.mfFreezingTrafficTime = 0.0f;
    const float countdown = car->getTimeToExplode();
    // 290 steps are about 9.7 s, far more than the 2.4 s of the countdown, so a countdown that ran
    // on would have exploded the vehicle long before. After 12 more steps, about 10.1 s in all, it
    // has thawed.
    Step(290);
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN);
    EXPECT_FLOAT_EQ(car->getTimeToExplode(), countdown);
    EXPECT_FLOAT_EQ(car->mfStopBrake, 1.0f);
    Step(12);
    EXPECT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_BURNING);
    EXPECT_EQ(Ground::mPuddleManager.getPuddleCount(), 1);
    EXPECT_FLOAT_EQ(car->mfStopBrake, 0.0f);
    // Less than at the freeze, so the countdown goes on from where it stopped and does not start
    // over.
    EXPECT_LT(car->getTimeToExplode(), countdown) << "counting again";
}

// Every state of the machine is reached, each by its own road: a crash and the queue's explosion
// (classic mode), vanishing and vanished (another mode), and freezing, shattering and shattered.
TEST_F(DamageTest, EveryStateOfTheMachineIsReached)
{
    VehicleType type = MakeType(TypeSettings());
    Vehicle* classic = Add(&type, Vector3(0.0f, 0.0f, 0.0f));
    Vehicle* arcade = Add(&type, Vector3(100.0f, 0.0f, 0.0f));
    Vehicle* frozen = Add(&type, Vector3(200.0f, 0.0f, 0.0f));
    std::set<int> seen;
    // Called after each impact and each step: some states last only a few steps and would be
    // missed by a look at the end.
    auto look = [&] {
        for (Vehicle* car : {classic, arcade, frozen})
            seen.insert(car->getCurrentState());
    };
    look();
    // 10 damage only crashes the vehicle; the 200 that follow ignite it with 0.2 s to go, which
    // the 20 steps (0.67 s) cover.
    classic->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 10, classic->getPosition(), 1, 2.4f, nullptr,
                           false, false, K_VELOCITY);
    look();
    classic->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 200, classic->getPosition(), 1, 0.2f, nullptr,
                           false, false, K_VELOCITY);
    look();
    for (int i = 0; i < 20; ++i) {
        Step();
        look();
    }
    EXPECT_EQ(classic->getCurrentState(), Vehicle::E_VEHICLE_STATE_EXPLODED);

    // Changed only after the first vehicle has exploded, so that one stays a wreck and the second
    // vanishes.
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
    arcade->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 200, arcade->getPosition(), 1, 0.2f, nullptr,
                          false, false, K_VELOCITY);
    // 100 steps are 3.3 s, enough for 0.2 s of burning and the 2.5 s until the vehicle is taken
    // from play.
    for (int i = 0; i < 100; ++i) {
        Step();
        look();
    }
    EXPECT_EQ(arcade->getCurrentState(), Vehicle::E_VEHICLE_STATE_VANISHED);

    FeatureManager::mIceCreamVanManager.mfFreezingTrafficTime = 1.0f;
    FeatureManager::mIceCreamVanManager.mVanPosition = frozen->getPosition();
    Step();
    look();
    frozen->ImpactVehicle(Vehicle::E_IMPACT_REASON_COLLISION, 10, frozen->getPosition(), 1, 2.4f, nullptr,
                          false, false, K_VELOCITY);
    look();
    for (int i = 0; i < 20; ++i) {
        Step();
        look();
    }
    // The enumerators' own values, nine states in all; 4 is not among them.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
}

// A contact inside the physics step crashes and ignites; the body is disabled only when the
// queue explodes the vehicle, after the step.
class ContactVehicle : public TestVehicle {
public:
    // The contact is first handled as usual and that answer returned unchanged, so the physics
    // goes on as for any vehicle. The impact or explosion is then made while the world may still
    // be locked, which is the situation the two tests below need.
    bool HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact) override
    {
        const bool answer = Vehicle::HandleContact(own, other, contact);
        // b2World is locked while its Step runs, so this counts the contacts that really came from
        // inside it.
        if (WorldScreen::mPhysicsWorld->IsLocked())
            ++miLockedContacts;
        // In a mode without wrecks Explode disables the body at once; an impact only ignites and
        // leaves the explosion to the queue.
        if (mbExplodeInside)
            Explode();
        else
            ImpactVehicle(E_IMPACT_REASON_COLLISION, 1000, getPosition(), 1, 0.2f, nullptr, false, true,
                          Vector2(1.0f, 0.0f));
        return answer;
    }
    int miLockedContacts = 0;
    bool mbExplodeInside = false;
};

TEST_F(DamageTest, AContactIgnitesInsideTheStepAndTheBodyIsDisabledOnlyAfterIt)
{
    // In classic mode the wreck's body stays enabled, so the check on the body at the end needs
    // another mode.
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    VehicleType type = MakeType(TypeSettings());
    ContactVehicle* rammer = Add<ContactVehicle>(&type, Vector3(0.0f, 10.0f, 0.0f));
    Add(&type, Vector3(0.0f, 5.0f, 0.0f));
    // The vehicles start 5 m apart; the throttle drives this one into the other.
    rammer->mfThrottle = 1.0f;
    int steps = 0;
    while (rammer->miLockedContacts == 0 && steps < 60) {
        Step();
        ++steps;
    }
    // If the loop ended at its 60 steps without a contact, the checks that follow would say
    // nothing, so the test stops here.
    ASSERT_GT(rammer->miLockedContacts, 0) << "the impact came from inside the step";
    EXPECT_EQ(rammer->getCurrentState(), Vehicle::E_VEHICLE_STATE_BURNING);
    // Burning already, yet the body is untouched, since nothing may enable or disable it during
    // the step.
    EXPECT_TRUE(rammer->getBody()->IsEnabled());
    // 10 steps are 0.33 s, past the 0.2 s of the countdown, so the queue has exploded the vehicle
    // by then.
    Step(10);
    EXPECT_EQ(rammer->getCurrentState(), Vehicle::E_VEHICLE_STATE_VANISHING);
    EXPECT_FALSE(rammer->getBody()->IsEnabled());
}

TEST_F(DamageTest, DisablingABodyInsideTheStepIsCaught)
{
    // This style runs the test anew in a fresh process up to the statement that dies, which does
    // not depend on other threads surviving a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    VehicleType type = MakeType(TypeSettings());
    ContactVehicle* rammer = Add<ContactVehicle>(&type, Vector3(0.0f, 6.0f, 0.0f));
    Add(&type, Vector3(0.0f, 2.5f, 0.0f));
    rammer->mbExplodeInside = true;
    // The steps run in the child process, so the abort does not end the test run; the child must
    // die and its error output must contain this text. 30 steps give the contact a second to
    // happen.
    EXPECT_DEATH(Step(30), "body changed inside b2World::Step");
}

} // namespace
} // namespace VehicleTest
