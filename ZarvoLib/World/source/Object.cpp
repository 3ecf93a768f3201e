// The object table, the object's life cycle, position and motion, and the per-step base update.
#include "ZarvoLibWorld/Object.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/PhysicsLock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;

// The table holds pointers it does not own: TakeSlot enters an object, ReleaseSlot clears the
// entry, and neither creates or deletes one.
Object* Object::maObjects[KI_NUM_OBJECTS] = {};
Object::FreeIndexStack Object::maFreeObjectIndices;
bool Object::mbFreeObjectIndicesInitialised = false;
// Each successful Initialise takes the next serial, which tells apart two objects that held the
// same slot one after the other.
int32_t Object::mNextId = 1;
RandomAudio Object::saRandomAudios[KI_NUM_IMPACT_SIZES];
const vystl::wstring Object::K_POLYGON_SINK_STRING = u"_sink";
const vystl::wstring Object::K_POLYGON_SUNK_STRING = u"_sunk";
const vystl::wstring Object::K_QUAKE_POLY_NAME = u"hole_sink";
int Object::mMonitorPage = -1;
int Object::smiStepKey = 0;
int Object::smiMotionChanges = 0;
int Object::smiHandedStep = -1;
int Object::mUpdateFallingOutMon = -1;
int Object::mUpdateFeaturesMon = -1;
int Object::mUpdateEffectsMon = -1;

namespace {

// Set while the table is full and a refusal has been logged; cleared when a slot is freed.
bool gbTableFullLogged = false;

} // namespace

// Works from an id, not a pointer, so an object that has gone is simply not found: the result is
// false and position stays as it was.
bool Object::FindSoundPosition(const ObjectId* id, Vector3& position)
{
    Object* object = Find(id);
    if (object == nullptr || !object->getIsPhysical())
        return false;
    position = object->getPosition();
    return true;
}

void Object::Construct()
{
    for (Object*& slot : maObjects)
        slot = nullptr;
}

// An id kept after its object was unloaded stops matching: if slot 5 held serial 12 and now holds
// serial 40, the old id has the right index but the wrong serial, and the result is null.
Object* Object::Find(const ObjectId* id)
{
    if (id == nullptr || !mbFreeObjectIndicesInitialised || id->miIndex < 0 || id->miIndex >= KI_NUM_OBJECTS)
        return nullptr;
    Object* object = maObjects[id->miIndex];
    if (object == nullptr || object->mId.miSerial != id->miSerial)
        return nullptr;
    return object;
}

Object* Object::Find(const b2Body* body)
{
    if (!mbFreeObjectIndicesInitialised)
        return nullptr;
    const CollisionUserData* data = CollisionUserData::FromBody(body);
    // Ground bodies carry CollisionUserData too, so the kind has to be tested before mpObject is
    // used.
    if (data == nullptr || data->miKind != CollisionUserData::E_KIND_OBJECT)
        return nullptr;
    return data->mpObject;
}

float Object::Rand(float a, float b)
{
    return a + static_cast<float>(GameRandom::Get().NextDouble()) * (b - a);
}

// Falls off in a straight line from the full force at the centre to 0 at the radius: distance 2 in
// radius 8 with force 100 gives k = 0.75, so 75.
float Object::GetOutwardsForceAmount(float distance, float radius, float force)
{
    if (!(distance < radius))
        return 0.0f;
    float k = (radius - distance) / radius;
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    return force * k;
}

// Not in the table until Initialise.
Object::Object() = default;

// Frees only the models and twinkles. The slot, body, effects and sounds are let go by Unload,
// which has to run before the object is deleted, or the table would keep a dangling pointer.
Object::~Object()
{
    delete[] mpModels;
    delete mpTwinkles;
}

// Pops an index from the free stack, filling the stack on first use. A full table is logged once,
// not for each refused object, until ReleaseSlot clears the flag.
bool Object::TakeSlot()
{
    if (!mbFreeObjectIndicesInitialised) {
        FillFreeIndices();
        mbFreeObjectIndicesInitialised = true;
    }
    if (maFreeObjectIndices.miCount == 0) {
        if (!gbTableFullLogged)
            std::fprintf(stderr,
                         "World objects: all %d slots are taken; new objects get none until one is freed\n",
                         KI_NUM_OBJECTS);
        gbTableFullLogged = true;
        return false;
    }
    const int index = maFreeObjectIndices.maiIndices[--maFreeObjectIndices.miCount];
    assert(index >= 0 && index < KI_NUM_OBJECTS && maObjects[index] == nullptr &&
           "a free slot holds no object");
    maObjects[index] = this;
    mId.miIndex = index;
    return true;
}

// The test that the entry still points to this object makes a second call harmless, so an index is
// not pushed twice. The freed index goes on top of the stack and is reused first, unless the stack
// is refilled.
void Object::ReleaseSlot()
{
    const int index = mId.miIndex;
    if (index >= 0 && index < KI_NUM_OBJECTS && maObjects[index] == this) {
        assert(maFreeObjectIndices.miCount < KI_NUM_OBJECTS && "no slot is freed twice");
        maObjects[index] = nullptr;
        maFreeObjectIndices.maiIndices[maFreeObjectIndices.miCount++] = index;
        gbTableFullLogged = false;
        // The last object gone: the order its level freed them in is forgotten.
        if (maFreeObjectIndices.miCount == KI_NUM_OBJECTS)
            FillFreeIndices();
    }
}

// Pushes from the highest index down, so that index 0 ends on top: a fresh table hands out 0, 1, 2
// and so on.
void Object::FillFreeIndices()
{
    maFreeObjectIndices.miCount = 0;
    for (int i = KI_NUM_OBJECTS - 1; i >= 0; --i)
        maFreeObjectIndices.maiIndices[maFreeObjectIndices.miCount++] = i;
}

// Maps height to depth in reverse: 0.9 on the ground, 0.5 at half of KF_MAX_HEIGHT, 0.1 at the
// top. The clamp matters for an object falling out, whose height may go below 0 and would give
// more than 0.9.
float Object::LayerDepthForHeight() const
{
    const float depth = 0.9f - 0.8f * mPosition.Z / KF_MAX_HEIGHT;
    return depth < 0.1f ? 0.1f : (depth > 0.9f ? 0.9f : depth);
}

// Puts the fields in their starting state and takes a table slot last. Pointers are set to null
// without being deleted, so this must not run on an object that still owns what they point to.
// False means the table was full.
bool Object::Initialise(EType type)
{
    meType = type;
    static const char16_t* const kSuffixes[KI_NUM_MODEL_SUFFIXES] = {u"",     u"_dam", u"", u"_exp",
                                                                     u"_brk", u"",     u""};
    for (int i = 0; i < KI_NUM_MODEL_SUFFIXES; ++i)
        maModelSuffixes[i] = kSuffixes[i];
    mSunkPolygonName.clear();
    mpContactPolygon = nullptr;

    if (mMonitorPage == -1) {
        mMonitorPage = HardwareInterface::AddPerformanceMonitorPage("Object Update");
        mUpdateFallingOutMon =
            HardwareInterface::AddPerformanceMonitor("Update Falling Out", mMonitorPage, 50.0f);
        mUpdateFeaturesMon = HardwareInterface::AddPerformanceMonitor("Update Features", mMonitorPage, 50.0f);
        mUpdateEffectsMon = HardwareInterface::AddPerformanceMonitor("Update Effects", mMonitorPage, 50.0f);
    }

    mfLayerDepth = LayerDepthForHeight();
    mPosition = Vector3::mZero;
    mpExplosion = nullptr;
    mpFires = nullptr;
    mpSmoke = nullptr;
    mpSplash = nullptr;
    mpLandingSmoke = nullptr;
    mpDebris = nullptr;
    mfSmashbreakerImpactCountdown = 0.0f;
    mfTimeSinceExploded = 0.0f;
    mfLandingSmokeAge = 0.0f;
    mfLandingSmokeLifetime = KF_LANDING_SMOKE_LIFETIME;
    miSinkCornerCount = 0;
    miGroundKind = KI_GROUND_NONE;
    mbHighlight = mbHitBySuperFeature = mbDunked = mbDoesTwinkle = mbSploshPlayed = false;
    mbDestroyedByGasTanker = mbDestroyedByDetonator = mbDestroyedByMissile = false;
    mbDestroyedByManholePoweredUpPlayer = mbHitByManhole = mbDestroyedByMeteor = mbDestroyedByLastHurrah =
        false;
    mbHasCollision = true;
    miCollisionLayer = KI_LAYER_GROUND;
    mBodyOffset = Vector2::mZero;
    mRollAxis = Vector3::mUnitZ;
    mfRollAngle = 0.0f;
    mfAlphaMultiplier = 1.0f;
    mfModelScale = 1.0f;
    mHandle = Vector2(0.5f, 0.5f);
    mfVerticalVelocity = 0.0f;
    mfBurningTime = 0.0f;
    mfTimeSinceSpawned = 0.0f;
    // A negative time means the timer is not running; 0 cannot serve, as a fall or fade that has
    // just begun stands at 0.
    mfFallingOutTime = mfFadeOutTime = mfFadeInTime = mfWorldImpactTime = -1.0f;
    // The step key is not negative, so -1 cannot be mistaken for a matrix cached in some step.
    miMatrixFrame = -1;
    mpBody = nullptr;
    mpBodyPosition = mpBodyVelocity = nullptr;
    mpModels = nullptr;
    mpTwinkles = nullptr;
    maRecentImpacts.clear();

    CountMotionChange();
    if (!TakeSlot()) {
        // With no slot the id goes back to its default and the object counts as unloaded, so a
        // later Unload does not release a slot it never had.
        mId = ObjectId();
        mbUnloaded = true;
        return false;
    }
    mId.miSerial = mNextId++;
    mbUnloaded = false;
    return true;
}

void Object::CountMotionChange()
{
    smiMotionChanges = smiMotionChanges == std::numeric_limits<int>::max() ? 0 : smiMotionChanges + 1;
}

// getPosition and getVelocity read a body's b2Vec2 through its place as two floats.
static_assert(sizeof(b2Vec2) == 2 * sizeof(float), "a b2Vec2 is two floats");

// Keeps pointers to the position and velocity inside the body, so they are good only while the
// body lives; DestroyBody clears them. The body's user data is created here and deleted there.
void Object::SetBody(b2Body* body)
{
    CountMotionChange();
    mpBody = body;
    mpBodyPosition = body != nullptr ? &body->GetPosition() : nullptr;
    mpBodyVelocity = body != nullptr ? &body->GetLinearVelocity() : nullptr;
    if (body != nullptr)
        CollisionUserData::SetOnBody(body, new CollisionUserData(this));
}

void Object::DestroyBody()
{
    if (mpBody == nullptr)
        return;
    // Box2D does not allow a body to be destroyed while its world is stepping, so this must not be
    // reached from a contact callback.
    AssertPhysicsUnlocked(WorldScreenObjects::mPhysicsWorld);
    CountMotionChange();
    delete CollisionUserData::FromBody(mpBody);
    CollisionUserData::SetOnBody(mpBody, nullptr);
    if (WorldScreenObjects::mPhysicsWorld != nullptr)
        WorldScreenObjects::mPhysicsWorld->DestroyBody(mpBody);
    mpBody = nullptr;
    mpBodyPosition = mpBodyVelocity = nullptr;
}

void Object::RemovePhysics()
{
    DestroyBody();
}

void Object::DeleteFires()
{
    if (mpFires == nullptr)
        return;
    for (Fire* fire : *mpFires) {
        fire->StopAndDestroyAudio();
        delete fire;
    }
    delete mpFires;
    mpFires = nullptr;
}

void Object::DeleteEffects()
{
    delete mpExplosion;
    mpExplosion = nullptr;
    DeleteFires();
    delete mpSmoke;
    mpSmoke = nullptr;
    delete mpSplash;
    mpSplash = nullptr;
    delete mpDebris;
    mpDebris = nullptr;
    delete mpLandingSmoke;
    mpLandingSmoke = nullptr;
}

void Object::StopAudio()
{
    AudioMixer::DestroyInstance(mpSplashSound);
    AudioMixer::DestroyInstance(mpImpactSound);
}

// Lets go of effects, sounds, body and slot but not of the object itself, nor of its models and
// twinkles, which wait for the destructor.
bool Object::Unload()
{
    CountMotionChange();
    mfSmashbreakerImpactCountdown = 0.0f;
    mfTimeSinceExploded = 0.0f;
    DeleteEffects();
    mfWidth = mfLength = mfHeight = 0.0f;
    mbHighlight = false;
    AudioMixer::DestroyInstance(mpSplashSound);
    AudioMixer::DestroyInstance(mpImpactSound);
    mbSploshPlayed = false;
    DestroyBody();
    mpContactPolygon = nullptr;
    // A second Unload, or one after a failed Initialise, has no slot to give back.
    if (!mbUnloaded)
        ReleaseSlot();
    mbUnloaded = true;
    return true;
}

// Brings the body back to rest at the origin and ends a fall, while the object keeps its slot, id
// and body, unlike Unload.
void Object::Reset()
{
    CountMotionChange();
    if (mpBody != nullptr) {
        mpBody->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
        if (mpBody->GetType() != b2_staticBody) {
            mpBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            mpBody->SetAngularVelocity(0.0f);
        }
        // Box2D clears a body's force and torque only when it falls asleep: put it to sleep and
        // wake it again (its velocities are zero already).
        if (mpBody->GetType() != b2_staticBody) {
            mpBody->SetAwake(false);
            mpBody->SetAwake(true);
        }
    }
    DeleteEffects();
    mPosition.Z = 0.0f;
    mfVerticalVelocity = 0.0f;
    mbHighlight = false;
    miCollisionLayer = KI_LAYER_GROUND;
    mSunkPolygonName.clear();
    mpContactPolygon = nullptr;
    mRollAxis = Vector3::mUnitZ;
    mfRollAngle = 0.0f;
    mfFallingOutTime = -1.0f;
    AudioMixer::DestroyInstance(mpSplashSound);
    AudioMixer::DestroyInstance(mpImpactSound);
    mbSploshPlayed = false;
}

void Object::StartFadeOut()
{
    mfFadeOutTime = 0.0f;
    mfFadeInTime = -1.0f;
}

void Object::StartFadeIn()
{
    mfFadeInTime = 0.0f;
    mfFadeOutTime = -1.0f;
}

// The two start methods each switch the other timer off, so one fade runs at a time. A fade-in
// time of 0.25 gives 0.25, a fade-out time of 0.25 gives 0.75, and with no fade the result is 1.
float Object::GetFadeAmount() const
{
    if (mfFadeInTime >= 0.0f)
        return mfFadeInTime < 1.0f ? mfFadeInTime : 1.0f;
    if (mfFadeOutTime >= 0.0f)
        return 1.0f - (mfFadeOutTime < 1.0f ? mfFadeOutTime : 1.0f);
    return 1.0f;
}

void Object::OnFellOut()
{
    Unload();
}

// Moves the body too, placing it mBodyOffset away from the object's position. The body's angle
// becomes 0, so a rotation has to be set after the position, not before.
void Object::setPosition(Vector3 position)
{
    CountMotionChange();
    mPosition = position;
    if (mpBody != nullptr)
        mpBody->SetTransform(b2Vec2(position.X + mBodyOffset.X, position.Y + mBodyOffset.Y), 0.0f);
}

void Object::setVelocity(Vector3 velocity)
{
    CountMotionChange();
    if (mpBody == nullptr || mpBody->GetType() == b2_staticBody)
        return;
    // A zero velocity does not wake a sleeping body here. The motion in height is held in
    // mfVerticalVelocity, so velocity.Z is not used.
    if (velocity.X * velocity.X + velocity.Y * velocity.Y > 0.0f)
        mpBody->SetAwake(true);
    mpBody->SetLinearVelocity(b2Vec2(velocity.X, velocity.Y));
}

// Needs a body. The 1000 full turns added first keep the fmod result positive for negative angles:
// -1.5708 becomes 6281.6147, which wraps to about 4.7124.
float Object::getRotation() const
{
    const double angle = static_cast<double>(mpBody->GetAngle());
    return static_cast<float>(std::fmod(angle + 6283.1855, 6.2831855));
}

void Object::setRotation(float angle)
{
    CountMotionChange();
    mpBody->SetTransform(mpBody->GetPosition(), angle);
}

Object::Matrix Object::getModelRotation()
{
    // The model's rotation about the vertical axis by the wrapped body angle.
    return Matrix::CreateRotationZ(getRotation());
}

// Can be called many times with the same step number: the first call with a new number advances
// the key shared by all objects, and repeats do nothing.
void Object::BeginStep(int step)
{
    if (step == smiHandedStep)
        return;
    smiHandedStep = step;
    AdvanceStep();
}

void Object::AdvanceStep()
{
    // Wraps to 0, skipping the -1 that marks a matrix never cached.
    smiStepKey = smiStepKey == std::numeric_limits<int>::max() ? 0 : smiStepKey + 1;
}

const Object::Matrix& Object::getMatrix()
{
    // Computed once a step; the traffic's pre-roll runs many physics steps within one frame, so
    // while it runs the matrix is taken afresh at every call.
    if (const Matrix* cached =
            TryGetStepMatrix(WorldScreenObjects::mTrafficManager.getPreRollRemaining() > 0.0f))
        return *cached;
    // getBodyMatrix has to come first: it brings maBodyMatrixKey up to date, and the rotation
    // copied next is that key's last two floats.
    mWorldMatrix = getBodyMatrix();
    std::memcpy(mafWorldMatrixRotation, &maBodyMatrixKey[2], sizeof(mafWorldMatrixRotation));
    miMatrixFrame = smiStepKey;
    return mWorldMatrix;
}

const Object::Matrix& Object::getMatrixPlaneInverse()
{
    // The step's matrix is Matrix(transform) for the rotation it keeps: its third row and column
    // are those of the identity, its plane block has no -0 (each term ends in a sum with +0) and
    // holds a cosine and sine (or not-a-numbers, from the rotation alone). The inverse's plane
    // block then meets the position only in products with those zeros, finite while the position
    // is within the reach, which add nothing to the rotation's terms: the same bits at any such
    // position.
    const Matrix& matrix = getMatrix();
    // A NaN position fails these comparisons and so counts as out of reach.
    const bool near =
        std::fabs(matrix.M41) <= KF_PLANE_INVERSE_REACH && std::fabs(matrix.M42) <= KF_PLANE_INVERSE_REACH;
    if (!near || !mbPlaneInverseKept ||
        std::memcmp(mafPlaneInverseRotation, mafWorldMatrixRotation, sizeof(mafPlaneInverseRotation)) != 0) {
        mPlaneInverse = Matrix::InvertForPlaneNormals(matrix);
        std::memcpy(mafPlaneInverseRotation, mafWorldMatrixRotation, sizeof(mafPlaneInverseRotation));
        // An inverse worked out for a far position is marked as not kept, so the next call
        // computes it again even if the rotation is unchanged.
        mbPlaneInverseKept = near;
    }
    return mPlaneInverse;
}

const Object::Matrix& Object::getBodyMatrix() const
{
    // The matrix is a function of the transform's four floats alone (an angle from the rotation,
    // then its sine and cosine), so the same bits give the same matrix; compared as bits because
    // -0 and 0 give different angles and a NaN equals nothing.
    const b2Transform& transform = mpBody->GetTransform();
    static_assert(sizeof(b2Transform) == sizeof(maBodyMatrixKey), "a transform is four floats");
    if (!mbBodyMatrixSet || std::memcmp(maBodyMatrixKey, &transform, sizeof(maBodyMatrixKey)) != 0) {
        // The rotation's terms are a function of the rotation's two floats (the key's last two)
        // alone, so a body that moved without turning keeps them.
        static_assert(offsetof(b2Transform, q) == 2 * sizeof(float), "the rotation follows the position");
        if (!mbBodyMatrixSet || std::memcmp(&maBodyMatrixKey[2], &transform.q, sizeof(transform.q)) != 0)
            mBodyRotationTerms = Matrix::RotationOfTransform(transform);
        // Copied only after the rotation test above; sooner, the key would equal the transform and
        // a turn would go unnoticed.
        std::memcpy(maBodyMatrixKey, &transform, sizeof(maBodyMatrixKey));
        mBodyMatrix = Matrix(transform, mBodyRotationTerms);
        mbBodyMatrixSet = true;
    }
    return mBodyMatrix;
}

Object::Vector3 Object::getRight() const
{
    const Matrix& m = getBodyMatrix();
    return {m.M11, m.M12, 0.0f};
}

Object::Vector3 Object::getAt() const
{
    const Matrix& m = getBodyMatrix();
    return {-m.M21, -m.M22, 0.0f};
}

// The impulse changes the plane velocity by impulse / mass, so 10 on a mass of 5 adds 2; a body
// that is not dynamic gets none. The vertical velocity replaces the old one, except that an object
// falling out keeps its own.
void Object::ApplyImpulseAndVerticalVelocity(Vector3 impulse, float verticalVelocity)
{
    CountMotionChange();
    if (mpBody != nullptr && mpBody->GetType() == b2_dynamicBody) {
        mpBody->SetAwake(true);
        const float inverseMass = mpBody->GetMass() > 0.0f ? 1.0f / mpBody->GetMass() : 0.0f;
        const b2Vec2 v = mpBody->GetLinearVelocity();
        mpBody->SetLinearVelocity(b2Vec2(v.x + impulse.X * inverseMass, v.y + impulse.Y * inverseMass));
    }
    if (!getIsFallingOut())
        mfVerticalVelocity = verticalVelocity;
}

void Object::StartMonitor(int monitor) const
{
    if (mbTiming && monitor >= 0)
        HardwareInterface::StartPerformanceMonitor(monitor);
}

void Object::StopMonitor(int monitor) const
{
    if (mbTiming && monitor >= 0)
        HardwareInterface::StopPerformanceMonitor(monitor);
}

// Advances the object by one step in a fixed order: the fall, the features, the timers and
// effects, then height and depth. The contact results of the last physics step are cleared near
// the end, so code that needs them must read them before that.
void Object::Update(StepTime step)
{
    const float dt = step.mfSimTimestep;
    mfTimeSinceSpawned += dt;

    StartMonitor(mUpdateFallingOutMon);
    if (getIsFallingOut()) {
        mfFallingOutTime += dt;
        // Asked again after the time has moved: a change to false means the fall has just ended.
        if (!getIsFallingOut())
            OnFellOut();
    }
    StopMonitor(mUpdateFallingOutMon);
    AudioMixer::UpdatePlayOnceThenDestroy(mpImpactSound);
    // OnFellOut may have unloaded the object, and then its body and effects are gone.
    if (mbUnloaded)
        return;

    UpdateSplosh();

    // The feature query is asked once: nothing the features do during an update replaces it.
    const IFeatureQuery& features = FeatureQuery::Get();
    StartMonitor(mUpdateFeaturesMon);
    if (features.getIsPlayingAnyFinale()) {
        if (features.getIsPlayingTornado()) {
            UpdateTornadoForces(step);
            UpdateTornadoCollision();
        }
        if (features.getIsPlayingUFO())
            UpdateUFO();
        if (features.getIsPlayingPlane())
            UpdatePlane();
        if (features.getIsPlayingMeteor() && mpBody != nullptr && !mbHitBySuperFeature) {
            getPosition();
            if (features.HasHitPosition(mPosition, ESuperFeature::E_METEOR) && !getIsPlayerVehicle())
                HitBySuperFeature();
        }
        if (features.getIsPlayingTidalWave())
            UpdateTidalWave();
        if (features.getIsPlayingMonster())
            UpdateMonster();
    }
    StopMonitor(mUpdateFeaturesMon);

    if (features.getIsManholeActive())
        UpdateManholes(step);
    if (features.getIsMagnetActive())
        UpdateMagnet();
    UpdateTwinkles();
    UpdateRecentImpacts(step);
    UpdateFreezing(step);
    if (mfSmashbreakerImpactCountdown > 0.0f)
        mfSmashbreakerImpactCountdown -= dt;
    if (getHasExploded())
        mfTimeSinceExploded += dt;

    StartMonitor(mUpdateEffectsMon);
    // Most objects run no effect: of UpdateEffects they need only its refresh of the position.
    if (HasEffects())
        UpdateEffects(step);
    else
        getPosition();
    StopMonitor(mUpdateEffectsMon);

    mfVerticalVelocity += dt * KF_GRAVITY;
    mPosition.Z += mfVerticalVelocity * dt;
    // An object falling out is left unclamped, so that it can drop below the ground at 0.
    if (!getIsFallingOut())
        mPosition.Z = mPosition.Z < 0.0f ? 0.0f : (mPosition.Z > KF_MAX_HEIGHT ? KF_MAX_HEIGHT : mPosition.Z);

    // What the next physics step's contacts find.
    miGroundKind = KI_GROUND_NONE;
    miSinkCornerCount = 0;
    mpContactPolygon = nullptr;

    if (mfBurningTime > 0.0f) {
        mfBurningTime -= dt;
        if (mfBurningTime < 0.0f)
            mfBurningTime = 0.0f;
    }
    // Taken last, from the height this step has settled on.
    mfLayerDepth = LayerDepthForHeight();
}

} // namespace ZarvoLib
