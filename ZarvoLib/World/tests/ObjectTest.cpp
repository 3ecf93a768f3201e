/*
 * Makes world objects and checks them from outside: the table of slots behind their ids, sinking,
 * impacts and fades, and the values derived from a Box2D body. The slot table, the serial counter,
 * the step and the count of motion changes are static, so tests share them; the fixture resets the
 * table before each of its tests, and the checks on serials and motion changes start from the
 * current count. Tests that need a body declare a physics world first and unload the object
 * themselves before that world goes. Cached matrices and corners are compared byte for byte with
 * freshly computed ones.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <cmath>
#include <memory>
#include <string>

#include "AudioTestScope.h"
#include "WorldScene.h"

namespace {

using WorldScene::BoxObject;
using ZarvoLib::Object;
using ZarvoLib::ObjectId;
using Vector3 = Object::Vector3;

// One frame of the stepped clock at full speed.
constexpr ZarvoLib::StepTime K_OBJECT_FRAME = ZarvoLib::StepTime::AtFullSpeed(1.0f / 30.0f);

// Owns the objects a test makes, since the table holds plain pointers to them. Objects that a test
// declares itself are unknown to the fixture and must be unloaded in the test.
class ObjectTest : public testing::Test {
protected:
    void SetUp() override { WorldScene::ResetTable(); }
    void TearDown() override
    {
        // A test may have unloaded some of these already; a second Unload releases no slot, so the
        // loop needs no check.
        for (auto& object : mObjects)
            object->Unload();
    }

    // Initialises an object, which takes a slot, and hands out a pointer that stays good while the
    // vector grows, because the vector holds unique_ptrs. The check is an EXPECT because a gtest
    // ASSERT cannot be used in a function that returns a value.
    BoxObject* Make(Object::EType type = Object::E_TYPE_PROP)
    {
        mObjects.push_back(std::make_unique<BoxObject>());
        EXPECT_TRUE(mObjects.back()->Initialise(type));
        return mObjects.back().get();
    }

    // Declared before mObjects, so it is destroyed after the objects are.
    TestSupport::DefaultHooks mHooks;
    // Kept in the order of making. In a fresh table the index here is also the slot's index, until
    // a freed slot is taken again.
    vystl::vector<std::unique_ptr<BoxObject>> mObjects;
};

TEST_F(ObjectTest, SlotsCountUpAndAFreedSlotIsReusedWithANewSerial)
{
    // Read rather than assumed to be 0, because the counter is static and earlier tests may have
    // advanced it.
    const int32_t first = Object::mNextId;
    for (int i = 0; i < 8; ++i) {
        const BoxObject* object = Make();
        EXPECT_EQ(object->getId()->miIndex, i);
        EXPECT_EQ(object->getId()->miSerial, first + i);
    }
    // Copied by value, so the lookups after Unload use the id as it was while the object was
    // loaded.
    const ObjectId old = *mObjects[5]->getId();
    EXPECT_EQ(Object::Find(&old), mObjects[5].get());
    mObjects[5]->Unload();
    EXPECT_EQ(Object::Find(&old), nullptr);

    BoxObject* reused = Make();
    EXPECT_EQ(reused->getId()->miIndex, 5);
    // The first eight objects took the serials first to first + 7, so the ninth gets first + 8.
    // Its index is 5 again, and the serial is what tells it from the old holder: the old id
    // carries first + 5 and must not find the new object.
    EXPECT_EQ(reused->getId()->miSerial, first + 8);
    EXPECT_EQ(Object::Find(&old), nullptr);
    EXPECT_EQ(Object::Find(reused->getId()), reused);
}

TEST_F(ObjectTest, InvalidIdsAndLookupsBeforeAnyObjectFindNothing)
{
    BoxObject outsider;
    // A pointer is planted by hand so that a lookup which read the table too early would have
    // something to return; in an empty slot the check would pass for the wrong reason.
    Object::maObjects[0] = &outsider;
    ObjectId zero(0);
    EXPECT_EQ(Object::Find(&zero), nullptr); // the table is not initialised yet
    Object::maObjects[0] = nullptr;

    Make();
    const ObjectId none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(Object::Find(&none), nullptr);
    // The cast picks the overload, as Find also takes a body and a bare nullptr would not say
    // which is meant.
    EXPECT_EQ(Object::Find(static_cast<const ObjectId*>(nullptr)), nullptr);
    ObjectId outOfRange = *mObjects[0]->getId();
    // Past the end of the table of 1024 slots, while the serial is still that of a loaded object,
    // so the index is what has to stop the lookup.
    outOfRange.miIndex = 5000;
    EXPECT_EQ(Object::Find(&outOfRange), nullptr);
}

TEST_F(ObjectTest, UnloadingTwiceReleasesTheSlotOnce)
{
    BoxObject* a = Make();
    Make();
    const int freeBefore = Object::maFreeObjectIndices.miCount;
    a->Unload();
    a->Unload();
    EXPECT_EQ(Object::maFreeObjectIndices.miCount, freeBefore + 1);
    EXPECT_EQ(Make()->getId()->miIndex, 0);
    // Slot 0 released twice would be handed out twice; the second new object gets 2 because slot 1
    // is still taken.
    EXPECT_EQ(Make()->getId()->miIndex, 2);
}

// A level's objects leave in the order their managers unload them; once the last has gone, the
// next level's objects take slots 0, 1, 2, ... as the first level's did, not the freed order.
TEST_F(ObjectTest, OnceTheTableIsEmptySlotsCountFromZeroAgain)
{
    for (int i = 0; i < 3; ++i)
        Make();
    // Freed in the order 0, 1, 2: taking the last freed first would give 2, 1, 0 to the next three
    // objects.
    for (int i = 0; i < 3; ++i)
        mObjects[static_cast<size_t>(i)]->Unload();
    EXPECT_EQ(Object::maFreeObjectIndices.miCount, Object::KI_NUM_OBJECTS);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Make()->getId()->miIndex, i);
    // With an object still in the table, the last freed slot is still the next one taken.
    mObjects[3]->Unload();
    // These two objects hold slots 0 and 1, and the one in slot 2 stays, so the table is not empty
    // and slot 1, freed last, comes first.
    mObjects[4]->Unload();
    EXPECT_EQ(Make()->getId()->miIndex, 1);
}

TEST_F(ObjectTest, FullTableRefusesTheNextObjectWithOneLogLine)
{
    for (int i = 0; i < Object::KI_NUM_OBJECTS; ++i)
        Make();
    BoxObject refused, again;
    // A refused object must not use up a serial; the counter is compared with this after both
    // refusals.
    const int32_t nextSerial = Object::mNextId;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(refused.Initialise(Object::E_TYPE_PROP));
    EXPECT_FALSE(again.Initialise(Object::E_TYPE_PROP));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("all 1024 slots are taken"), std::string::npos);
    // Searches for a second "slots" after the first one; finding none means that two refusals
    // wrote one line.
    EXPECT_EQ(log.find("slots", log.find("slots") + 1), std::string::npos) << "logged once: " << log;
    EXPECT_FALSE(refused.getId()->IsValid());
    EXPECT_TRUE(refused.getIsUnloaded());
    EXPECT_EQ(Object::Find(refused.getId()), nullptr);
    EXPECT_EQ(Object::mNextId, nextSerial);
    // Unloading a refused object frees nobody's slot.
    refused.Unload();
    EXPECT_EQ(Object::maFreeObjectIndices.miCount, 0);

    // A refusal is not final: once a slot is free, the same object can be initialised and takes
    // that slot.
    mObjects[100]->Unload();
    EXPECT_TRUE(refused.Initialise(Object::E_TYPE_PROP));
    EXPECT_EQ(refused.getId()->miIndex, 100);
    EXPECT_EQ(Object::Find(refused.getId()), &refused);
    // This object is a local that TearDown does not know, so it has to leave the table before it
    // goes out of scope.
    refused.Unload();
}

TEST_F(ObjectTest, TypeBitsDecideWhatCanSink)
{
    struct Case {
        int type;
        bool player, nonPlayer, canSink;
    };
    // In these rows the three vehicles share the bit 0x200 and the player's adds 0x40, while the
    // prop and the meteor have neither. What can sink is in each row what is a vehicle of either
    // kind.
    const Case cases[] = {
        {0xE00, false, true, true}, // splined traffic car
        {0x620, false, true, true}, // parked vehicle
        {0x240, true, false, true}, // the player's vehicle
        {0x100, false, false, false}, // prop
        {0x8, false, false, false}, // meteor
    };
    for (const Case& c : cases) {
        BoxObject* object = Make(static_cast<Object::EType>(c.type));
        EXPECT_EQ(object->getIsPlayerVehicle(), c.player) << std::hex << c.type;
        EXPECT_EQ(object->getIsNonPlayerVehicle(), c.nonPlayer) << std::hex << c.type;
        EXPECT_EQ(object->getCanBeSunk(), c.canSink) << std::hex << c.type;
    }
}

TEST_F(ObjectTest, HeightIsClampedAndSetsTheLayerDepth)
{
    BoxObject* object = Make();
    EXPECT_FLOAT_EQ(object->getLayerDepth(), 0.9f);
    object->setVerticalHeight(60.0f);
    // The height is clamped in Update. The depth runs opposite to the height: 0.9 on the ground
    // and 0.1 at the limit of 50.
    object->Update(K_OBJECT_FRAME);
    EXPECT_FLOAT_EQ(object->getVerticalHeight(), 50.0f);
    EXPECT_FLOAT_EQ(object->getLayerDepth(), 0.1f);
    object->setVerticalHeight(0.0f);
    // The velocity is cleared along with the height, so that no motion left from the frame before
    // can lift the object off 0 again.
    object->setVerticalVelocity(0.0f);
    object->Update(K_OBJECT_FRAME);
    EXPECT_FLOAT_EQ(object->getVerticalHeight(), 0.0f);
    EXPECT_FLOAT_EQ(object->getLayerDepth(), 0.9f);
}

TEST_F(ObjectTest, HoleSinkingFallsOutAndUnloadsAfterTwoSeconds)
{
    struct Case {
        const char16_t* name;
        bool fallsOut;
    };
    // The first two names differ by a suffix and both fall out, so a hole may carry a name of its
    // own. The water name sinks without falling.
    for (const Case& c :
         {Case{u"hole_sunk", true}, Case{u"hole_sunk_east", true}, Case{u"water_sunk", false}}) {
        BoxObject* object = Make(Object::E_TYPE_VEHICLE);
        object->Sink(c.name);
        EXPECT_TRUE(object->getIsSunk());
        EXPECT_EQ(object->getIsFallingOut(), c.fallsOut);
        if (!c.fallsOut)
            continue;
        EXPECT_FLOAT_EQ(object->getVerticalVelocity(), -9.81f);
        // 59 frames of 1/30 s are about 1.97 s, just short of the two seconds. Two more frames
        // follow instead of one, because the summed floats may stay a hair below 2 at the 60th.
        for (int i = 0; i < 59; ++i)
            object->Update(K_OBJECT_FRAME);
        EXPECT_FALSE(object->getIsUnloaded());
        object->Update(K_OBJECT_FRAME);
        object->Update(K_OBJECT_FRAME);
        EXPECT_TRUE(object->getIsUnloaded());
    }
}

TEST_F(ObjectTest, WaterSinkingSplashesAndPlaysTheSplashOnce)
{
    AudioTest::AudioTestScope sounds({ZarvoLib::AudioDictionary::E_SPLOSH});
    BoxObject* object = Make(Object::E_TYPE_VEHICLE);
    object->Sink(u"water_sunk_pool2");
    // The splash is there as soon as Sink returns, while its sound is looked for after the first
    // Update. The second Update must keep the same instance rather than start another.
    EXPECT_NE(object->getSplash(), nullptr);
    object->Update(K_OBJECT_FRAME);
    ZarvoLib::MixerInstance* sound = object->getSplashSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getState(), 0);
    object->Update(K_OBJECT_FRAME);
    EXPECT_EQ(object->getSplashSound(), sound);
    object->Unsink();
    EXPECT_FALSE(object->getIsSunk());
    // Unloaded here and not left to TearDown, because the sound scope is a local and ends before
    // TearDown runs.
    object->Unload();
}

TEST_F(ObjectTest, ImpactsOfAPairCountAgainOnlyAfterTheInterval)
{
    BoxObject* object = Make();
    BoxObject* other = Make();
    const float dt = 0.05f;
    const ZarvoLib::StepTime step = ZarvoLib::StepTime::AtFullSpeed(dt);
    // The question also records the impact: the first call answers false and starts the interval,
    // and a call within it answers true and renews it.
    EXPECT_FALSE(object->ImpactedRecently(other->getId(), false));
    object->UpdateRecentImpacts(step);
    EXPECT_TRUE(object->ImpactedRecently(other->getId(), false)); // 0.05 s later: renewed
    // The smashbreaker's impact of the same pair is its own entry.
    EXPECT_FALSE(object->ImpactedRecently(other->getId(), true));
    // Four steps of 0.05 s make 0.2 s since the renewal, which is past the interval, whereas one
    // step of 0.05 s was within it.
    for (int i = 0; i < 4; ++i) // 0.2 s without touching
        object->UpdateRecentImpacts(step);
    EXPECT_FALSE(object->ImpactedRecently(other->getId(), false));
    // Both the pair's entry and the smashbreaker's have run out by now, so the one left is what
    // the call just above recorded. Entries that run out are removed, or there would be two.
    EXPECT_EQ(object->getRecentImpacts().size(), 1u);

    // Impacts with the world take no id. No step passes between the two calls, so the second falls
    // within the interval of the first.
    EXPECT_FALSE(object->ImpactedWithWorldRecently());
    EXPECT_TRUE(object->ImpactedWithWorldRecently());
}

TEST_F(ObjectTest, ImpactSoundStillPlayingIsKept)
{
    using ZarvoLib::AudioDictionary;
    AudioTest::AudioTestScope sounds({AudioDictionary::E_IMPACT_MEDIUM1, AudioDictionary::E_IMPACT_MEDIUM2,
                                      AudioDictionary::E_IMPACT_MEDIUM3, AudioDictionary::E_IMPACT_HUGE1});
    Object::LoadLevel();
    BoxObject* object = Make();
    object->PlayRandomImpactSound(ZarvoLib::Audio::E_IMPACT_MEDIUM, 0.5f, AudioDictionary::E_MIXER_IMPACT,
                                  ZarvoLib::MixerInstance::E_PROXIMITY_VEHICLE_IMPACTS);
    ZarvoLib::MixerInstance* first = object->getImpactSound();
    ASSERT_NE(first, nullptr);
    // The sound is picked at random, so the test accepts the whole range from the first medium
    // sound to the third, which relies on their enumerators being in a row.
    const AudioDictionary::EAudio id = first->getAudio();
    EXPECT_GE(id, AudioDictionary::E_IMPACT_MEDIUM1);
    EXPECT_LE(id, AudioDictionary::E_IMPACT_MEDIUM3);
    EXPECT_FLOAT_EQ(first->getVolume(), 0.5f);
    EXPECT_EQ(first->getState(), ZarvoLib::MixerInstance::E_STATE_PLAYING);
    // The second request asks for another kind of sound, so a replacement would show in the
    // instance or in its audio id.
    object->PlayRandomImpactSound(ZarvoLib::Audio::E_IMPACT_HUGE, 1.0f, AudioDictionary::E_MIXER_IMPACT,
                                  ZarvoLib::MixerInstance::E_PROXIMITY_VEHICLE_IMPACTS);
    EXPECT_EQ(object->getImpactSound(), first);
    EXPECT_EQ(first->getAudio(), id);
    object->Unload();
}

TEST_F(ObjectTest, FadesLastOneSecond)
{
    BoxObject* object = Make();
    EXPECT_FLOAT_EQ(object->GetFadeAmount(), 1.0f);
    // No step runs in this test, so these are the amounts at the very start of a fade: 0 when
    // fading in, 1 when fading out. Starting one fade ends the other, even at its first moment.
    object->StartFadeIn();
    EXPECT_TRUE(object->getIsFadingIn());
    EXPECT_FLOAT_EQ(object->GetFadeAmount(), 0.0f);
    object->StartFadeOut();
    EXPECT_FALSE(object->getIsFadingIn());
    EXPECT_FLOAT_EQ(object->GetFadeAmount(), 1.0f);
    EXPECT_FALSE(object->getIsFadedOut());
}

TEST_F(ObjectTest, BodyPositionRotationAndFootprint)
{
    // Declared before the object, so it is destroyed after it, and the body's world still exists
    // when the object is unloaded.
    WorldScene::World world;
    auto object = std::make_unique<BoxObject>();
    ASSERT_TRUE(object->Create(world.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 4.0f));
    EXPECT_EQ(Object::Find(object->getBody()), object.get());

    object->setRotation(-1.5707964f);
    // The rotation is read back as a positive angle: -1.5708 plus a full turn of 6.2832 is 4.7124,
    // three quarter turns.
    EXPECT_NEAR(object->getRotation(), 3.0f * 1.5707964f, 1e-4f);
    object->setPosition({5.0f, 6.0f, 0.0f});
    // Setting the position also turns the body back to 0, undoing the rotation above. The corners
    // below depend on that heading.
    EXPECT_EQ(object->getBody()->GetAngle(), 0.0f);
    EXPECT_EQ(object->getPosition().X, 5.0f);

    // Heading 0 faces -y: front right is (+x, -y).
    Vector3 a, b, c, d;
    // The box is 2 wide and 4 long around (5, 6), so the front right corner is (5 + 1, 6 - 2) =
    // (6, 4), the left side is at x = 4 and the rear at y = 8.
    object->GetCorners(a, b, c, d);
    EXPECT_NEAR(a.X, 6.0f, 1e-5f);
    EXPECT_NEAR(a.Y, 4.0f, 1e-5f);
    EXPECT_NEAR(b.X, 4.0f, 1e-5f);
    EXPECT_NEAR(c.Y, 8.0f, 1e-5f);
    EXPECT_NEAR(d.X, 6.0f, 1e-5f);

    object->setVelocity({3.0f, 4.0f, 0.0f});
    EXPECT_TRUE(object->IsMovingFasterThan(4.9f));
    // The speed of (3, 4) is exactly 5, and the comparison is strict.
    EXPECT_FALSE(object->IsMovingFasterThan(5.0f));
    const float mass = object->getBody()->GetMass();
    // An impulse equal to the mass changes the velocity by 1, so x goes from 3 to 4.
    object->ApplyImpulseAndVerticalVelocity({mass, 0.0f, 0.0f}, 2.0f);
    EXPECT_NEAR(object->getVelocity().X, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(object->getVerticalVelocity(), 2.0f);

    object->Reset();
    EXPECT_EQ(object->getVelocity().X, 0.0f);
    EXPECT_EQ(object->getPosition().X, 0.0f);
    object->Unload();
    EXPECT_EQ(object->getBody(), nullptr);
    // Unload destroys the body in the world as well as dropping the object's pointer to it.
    EXPECT_EQ(world.mWorld.GetBodyCount(), 0);
}

// The traffic's collision prediction reads other vehicles' matrices in place through
// TryGetStepMatrix: it must give exactly what getMatrix would, and nothing when getMatrix would take
// the matrix afresh (not yet taken this step, or the traffic pre-rolls).
TEST_F(ObjectTest, TheStepMatrixIsReadInPlaceOnlyOnceTakenThisStep)
{
    WorldScene::World world;
    auto object = std::make_unique<BoxObject>();
    ASSERT_TRUE(object->Create(world.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 4.0f));
    // Starts a new step, so a matrix that may have been taken while the object was made no longer
    // counts.
    Object::AdvanceStep();
    EXPECT_EQ(object->TryGetStepMatrix(false), nullptr) << "not taken this step";

    const Object::Matrix& taken = object->getMatrix();
    EXPECT_EQ(object->TryGetStepMatrix(false), &taken);
    EXPECT_EQ(object->TryGetStepMatrix(true), nullptr) << "the pre-roll takes it at every call";

    // Moved within the step, the object keeps the step's matrix for both.
    object->setPosition({5.0f, 6.0f, 0.0f});
    EXPECT_EQ(&object->getMatrix(), object->TryGetStepMatrix(false));
    // The object already stands at x = 5, but what was taken before the move, x = 3, holds until
    // the next step.
    EXPECT_EQ(object->TryGetStepMatrix(false)->getTranslation().X, 3.0f);

    Object::AdvanceStep();
    EXPECT_EQ(object->TryGetStepMatrix(false), nullptr) << "a new step";
    EXPECT_EQ(object->getMatrix().getTranslation().X, 5.0f);
    EXPECT_EQ(object->TryGetStepMatrix(false)->getTranslation().Y, 6.0f);
    object->Unload();
}

// What the traffic keeps of every vehicle for a pass of their updates holds while the count of
// motion changes stays the same: every change an object makes to its body's motion, its body or
// its being loaded must advance it, and reading the object must not.
TEST_F(ObjectTest, EveryChangeToTheBodysMotionIsCounted)
{
    WorldScene::World world;
    auto object = std::make_unique<BoxObject>();
    int count = Object::smiMotionChanges;
    // Tells whether the count moved since the last call and then takes the new count as its base,
    // so each check covers just the calls between it and the one before.
    auto counted = [&count] {
        const bool advanced = Object::smiMotionChanges != count;
        count = Object::smiMotionChanges;
        return advanced;
    };
    ASSERT_TRUE(object->Create(world.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 4.0f));
    EXPECT_TRUE(counted()) << "made, with a body";
    object->getPosition();
    object->getVelocity();
    object->getMatrix();
    EXPECT_FALSE(counted()) << "read";
    object->setVelocity({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(counted()) << "setVelocity";
    object->ApplyImpulseAndVerticalVelocity({10.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_TRUE(counted()) << "ApplyImpulseAndVerticalVelocity";
    object->setPosition({5.0f, 6.0f, 0.0f});
    EXPECT_TRUE(counted()) << "setPosition";
    object->setRotation(0.5f);
    EXPECT_TRUE(counted()) << "setRotation";
    object->Reset();
    EXPECT_TRUE(counted()) << "Reset";
    object->RemovePhysics();
    EXPECT_TRUE(counted()) << "RemovePhysics";
    // The body is already gone here, so this advance comes from the object no longer being loaded.
    object->Unload();
    EXPECT_TRUE(counted()) << "Unload";
}

// The body's matrix is kept while the transform stays the same and made again as soon as any of
// its four floats changes, even by a sign of zero (atan2 tells -0 from 0); it never returns a
// step's stale matrix. A move that keeps the turn keeps the rotation's terms, so the moves come
// turned and not, and a turn by a sign of zero alone comes between two moves.
TEST_F(ObjectTest, TheBodyMatrixFollowsEveryChangeOfTheTransform)
{
    WorldScene::World world;
    auto object = std::make_unique<BoxObject>();
    ASSERT_TRUE(object->Create(world.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 4.0f));
    b2Body* body = object->getBody();
    // Builds the matrix from the body's current transform and compares the bytes, since == would
    // take 0 and -0 for equal and let a stale sign through.
    auto expectFresh = [&](const char* what) {
        const Object::Matrix fresh(body->GetTransform());
        const Object::Matrix& kept = object->getBodyMatrix();
        EXPECT_EQ(std::memcmp(&kept, &fresh, sizeof(fresh)), 0) << what;
    };
    expectFresh("first");
    const Object::Matrix* first = &object->getBodyMatrix();
    EXPECT_EQ(&object->getBodyMatrix(), first) << "kept in place";

    Object::AdvanceStep();
    const Object::Matrix& step = object->getMatrix();
    body->SetTransform(b2Vec2(3.0f, 4.5f), 0.0f);
    expectFresh("moved");
    EXPECT_EQ(step.getTranslation().Y, 4.0f) << "the step's matrix stays the step's";
    body->SetTransform(b2Vec2(3.0f, 4.5f), 0.7f);
    expectFresh("turned");
    body->SetTransform(b2Vec2(3.0f, 4.5f), 0.0f);
    expectFresh("turned back");
    // The sine of -0 is -0 and the cosine stays 1, so the new rotation equals the old one under ==
    // and differs in a single sign bit.
    body->SetTransform(b2Vec2(3.0f, 4.5f), -0.0f);
    expectFresh("minus zero");
    // If the sign change above had been missed, the kept rotation terms would still be those of
    // +0, and this move would carry them along.
    body->SetTransform(b2Vec2(-2.0f, 4.5f), -0.0f);
    expectFresh("moved at minus zero");
    body->SetTransform(b2Vec2(-2.0f, 4.5f), 2.5f);
    expectFresh("turned again");
    body->SetTransform(b2Vec2(-2.0f, -0.0f), 2.5f);
    expectFresh("moved while turned");
    body->SetTransform(b2Vec2(7.0f, 1.0f), 2.5f);
    expectFresh("moved again while turned");
    // 2.5 and -2.5 have the same cosine and the position does not change, so the sign of the sine
    // is all there is to notice.
    body->SetTransform(b2Vec2(7.0f, 1.0f), -2.5f);
    expectFresh("turned the other way in place");
    EXPECT_EQ(object->getRight().X, object->getBodyMatrix().M11);
    EXPECT_EQ(object->getAt().Y, -object->getBodyMatrix().M22);
    object->Unload();
}

// The plane block of the step matrix's inverse is kept for the rotation the matrix was made from:
// moved anywhere within the reach, turned or not, at signed zeros and far out, it is the block
// made afresh bit for bit; beyond the reach (where the position's products overflow) it is made
// afresh too.
TEST_F(ObjectTest, TheStepMatrixsPlaneInverseIsTheFreshOneWhereverTheBodyMoves)
{
    WorldScene::World world;
    auto object = std::make_unique<BoxObject>();
    ASSERT_TRUE(object->Create(world.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 4.0f));
    b2Body* body = object->getBody();
    const float angles[] = {0.0f, -0.0f, 0.7f, 1.5707964f, 3.14159265f, -2.9f};
    // The largest values come close to the top of a float, about 3.4e38. At an angle of 0.7, 3e38
    // * (cos 0.7 + sin 0.7) is about 4.2e38, which overflows.
    const b2Vec2 positions[] = {{3.0f, 4.0f},    {-0.0f, 0.0f},   {0.0f, -0.0f},
                                {-1e29f, 1e29f}, {1e30f, -1e30f}, {2e30f, 5.0f},
                                {3e38f, 3e38f},  {-3e38f, 3e38f}, {12.5f, -7.25f}};
    auto expectFresh = [&](const std::string& what) {
        // The step must advance first: getMatrix keeps the matrix of the current step, so without
        // this the second SetTransform of a pair would go unseen.
        Object::AdvanceStep();
        const Object::Matrix fresh = Object::Matrix::InvertForPlaneNormals(object->getMatrix());
        const Object::Matrix& kept = object->getMatrixPlaneInverse();
        EXPECT_EQ(std::memcmp(&kept, &fresh, sizeof(fresh)), 0) << what;
    };
    for (float angle : angles) {
        for (const b2Vec2& from : positions) {
            // Each pair keeps the angle and changes the position. The first check leaves a block
            // made at one place, and the second asks for it at the other, over every ordered pair
            // of positions.
            for (const b2Vec2& to : positions) {
                const std::string what = "turned " + std::to_string(angle) + " from (" +
                                         std::to_string(from.x) + ", " + std::to_string(from.y) + ") to (" +
                                         std::to_string(to.x) + ", " + std::to_string(to.y) + ")";
                body->SetTransform(from, angle);
                expectFresh(what + ", before");
                body->SetTransform(to, angle);
                expectFresh(what);
            }
        }
    }
    // Here the position is fixed and the angle changes, so a block kept for the old rotation would
    // be wrong. The pairs include 0 to -0 and back.
    for (float from : angles) {
        for (float to : angles) {
            body->SetTransform(b2Vec2(5.0f, 6.0f), from);
            expectFresh("turned " + std::to_string(from));
            body->SetTransform(b2Vec2(5.0f, 6.0f), to);
            expectFresh("turned " + std::to_string(from) + " then " + std::to_string(to));
        }
    }
    object->Unload();
}

// The corners' x and y alone are GetCorners's bit for bit: turned or not, at a signed zero, far
// from the origin, with the handle at the centre or off it.
TEST_F(ObjectTest, TheCornersXAndYAreTheCornersOwn)
{
    WorldScene::World world;
    auto object = std::make_unique<BoxObject>();
    ASSERT_TRUE(object->Create(world.mWorld, Object::E_TYPE_VEHICLE, 3.0f, 4.0f, 2.0f, 4.0f));
    struct Case {
        float x, y, angle;
        Object::Vector2 handle;
    };
    const Case cases[] = {
        {3.0f, 4.0f, 0.0f, {0.5f, 0.5f}},           {-0.0f, 2.5f, 0.7f, {0.5f, 0.5f}},
        {1e4f, -3e3f, -2.9f, {0.5f, 0.5f}},         {0.1f, 0.2f, 1.5707964f, {0.5f, 0.5f}},
        {-7.0f, 11.0f, 3.14159265f, {0.25f, 0.8f}}, {0.0f, -0.0f, -0.0f, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        object->getBody()->SetTransform(b2Vec2(c.x, c.y), c.angle);
        // The handle decides where in the box the body's position lies, so moving it off the
        // centre shifts all four corners against the body.
        object->SetHandle(c.handle);
        Vector3 corners[4];
        object->GetCorners(corners[0], corners[1], corners[2], corners[3]);
        float x[4];
        float y[4];
        // Fills both arrays in the order in which GetCorners gives its corners, so index i means
        // the same corner in both.
        object->GetCornersXY(x, y);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::memcmp(&x[i], &corners[i].X, sizeof(float)), 0)
                << "corner " << i << " at (" << c.x << ", " << c.y << ") turned " << c.angle;
            EXPECT_EQ(std::memcmp(&y[i], &corners[i].Y, sizeof(float)), 0)
                << "corner " << i << " at (" << c.x << ", " << c.y << ") turned " << c.angle;
        }
    }
    object->Unload();
}

TEST(ObjectIdTest, ComparesBySerialAlone)
{
    ObjectId a(7), b(3);
    b.miIndex = 9;
    // The serials differ by 7 - 3 = 4, and the index 9 set on one side does not count. An id made
    // without a serial compares as 0, so INT32_MAX comes back unchanged.
    EXPECT_EQ(a.CompareTo(b), 4);
    EXPECT_EQ(b.CompareTo(a), -4);
    EXPECT_EQ(ObjectId(INT32_MAX).CompareTo(ObjectId()), INT32_MAX);
    EXPECT_EQ(a.getDEBUGValue(), 7);
}

TEST(ObjectStaticsTest, OutwardsForceAndRoleNames)
{
    // The force falls off with distance: at 15 of 30 it is 120000 * (1 - 15 / 30) = 60000, and at
    // the full radius it is 0.
    EXPECT_FLOAT_EQ(Object::GetOutwardsForceAmount(15.0f, 30.0f, 120000.0f), 60000.0f);
    EXPECT_FLOAT_EQ(Object::GetOutwardsForceAmount(30.0f, 30.0f, 120000.0f), 0.0f);
    EXPECT_TRUE(Object::IsSinkPolygon(u"water_sink"));
    EXPECT_FALSE(Object::IsSinkPolygon(u"water_sunk"));
    EXPECT_FALSE(Object::IsPolygonActive(u"hole_sink"));
    // One more character makes the polygon active, so starting with "hole_sink" is not enough to
    // switch it off.
    EXPECT_TRUE(Object::IsPolygonActive(u"hole_sink2"));
    const float r = Object::Rand(2.0f, 4.0f);
    EXPECT_TRUE(r >= 2.0f && r < 4.0f);
}

TEST(CollisionUserDataTest, RolesAreReadFromTheNameOnce)
{
    struct Case {
        const char16_t* name;
        bool sink, sunk, water, quake;
    };
    // "sink" counts in the middle of a name too, as in the pond. "water" at the end of the
    // barrier's name does not make it water, and an empty name has no role.
    const Case cases[] = {
        {u"water_sink", true, false, true, false},
        {u"water_sunk", false, true, true, false},
        {u"hole_sink", true, false, false, true},
        {u"hole_sunk", false, true, false, false},
        {u"pond_sink_east", true, false, false, false},
        {u"barrier_water", false, false, false, false},
        {u"", false, false, false, false},
    };
    for (const Case& c : cases) {
        const vystl::wstring name = c.name;
        const ZarvoLib::CollisionUserData data(&name);
        EXPECT_EQ(data.miKind, ZarvoLib::CollisionUserData::E_KIND_GROUND_POLYGON);
        EXPECT_EQ(data.mbIsSinkArea, c.sink);
        EXPECT_EQ(data.mbIsSunkWall, c.sunk);
        EXPECT_EQ(data.mbIsWater, c.water);
        EXPECT_EQ(data.mbIsQuakeHole, c.quake);
        // The data refers to the caller's string rather than a copy, so the string must outlive
        // it.
        EXPECT_EQ(&data.getName(), &name);
    }
    // A null name reads as an empty string, so callers of getName need no check for null.
    const ZarvoLib::CollisionUserData unnamed(static_cast<const vystl::wstring*>(nullptr));
    EXPECT_TRUE(unnamed.getName().empty());
}

} // namespace
