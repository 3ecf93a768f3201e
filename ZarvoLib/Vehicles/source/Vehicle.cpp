// The vehicle's set-up, reset, unload, per-step update and its plain queries.
#include "ZarvoLibVehicles/Vehicle.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>

#include "XnaFramework/MathHelper.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/FireGroup.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibWorld/CollisionTest.h"
#include "ZarvoLibWorld/PhysicsLock.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/VehicleCalls.h"
#include "Lanes.h"
#include "VehicleWorldCalls.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;

const vystl::wstring Vehicle::ksGasFeatureName = u"gas";
int Vehicle::mMonitorPage = -1;
int Vehicle::mUpdateWheelsMon = -1;
int Vehicle::mSmashbreakerMon = -1;
int Vehicle::mSlidingMon = -1;
int Vehicle::mBaseObjectUpdateMon = -1;

namespace {

// The world asks its vehicles through the vehicles' answers, from the program's start.
[[maybe_unused]] const bool kbVehicleCallsGiven = (VehicleCalls::SetHandler(&VehicleWorldCalls()), true);

// The body-roll spring's mass, stiffness and damping, and how far it may lean per axis.
constexpr float KF_ROLL_SPRING_MASS = 20.0f;
constexpr float KF_ROLL_SPRING_STIFFNESS = 200.0f;
constexpr float KF_ROLL_SPRING_DAMPING = 75.0f;
constexpr float KF_ROLL_LIMIT = 0.023333333f;
// The player's front axle turns by this share of the angle to the drive-in target.
constexpr float KF_DRIVE_IN_STEER = 0.6f;
// The engine loop follows its object with this proximity type.
constexpr auto KE_ENGINE_PROXIMITY = static_cast<MixerInstance::EProximityType>(4);
// The engine loop fades from 20 m to 85 m from the camera's look-at point.
constexpr float KF_ENGINE_FADE_START = 20.0f;
constexpr float KF_ENGINE_FADE_LENGTH = 65.0f;
// Below this speed (m/s) a vehicle counts as still for punt tracking.
constexpr float KF_PUNT_STILL_SPEED = 0.5f;
// Health drain: a loss every tenth of a second, five for the bulldozer and one otherwise.
constexpr float KF_DRAIN_TICK = 0.1f;
constexpr int KI_BULLDOZER_DRAIN = 5;
constexpr int KI_DRAIN = 1;
// The tornado hits a vehicle between 4 and 8 s after it starts.
constexpr float KF_TORNADO_TIMER_MIN = 4.0f;
constexpr float KF_TORNADO_TIMER_MAX = 8.0f;
// Scorch-mark radius: 10 m up to 2500 kg, growing by 25 m up to 5000 kg.
constexpr float KF_SCORCH_RADIUS = 10.0f;
constexpr float KF_SCORCH_GROWTH = 25.0f;
constexpr float KF_SCORCH_MASS = 2500.0f;

// The vector turned by the product a × b as Vector2::TransformNormal turns it: only the product's
// upper-left 2 × 2 block is read, so only that block is worked out, each element by the same four
// terms in the same order as the full product (the same bits).
Vector2 TransformNormalByProduct(const Vector2& v, const Matrix& a, const Matrix& b)
{
    Matrix corner;
    corner.M11 = a.M11 * b.M11 + a.M12 * b.M21 + a.M13 * b.M31 + a.M14 * b.M41;
    corner.M12 = a.M11 * b.M12 + a.M12 * b.M22 + a.M13 * b.M32 + a.M14 * b.M42;
    corner.M21 = a.M21 * b.M11 + a.M22 * b.M21 + a.M23 * b.M31 + a.M24 * b.M41;
    corner.M22 = a.M21 * b.M12 + a.M22 * b.M22 + a.M23 * b.M32 + a.M24 * b.M42;
    return Vector2::TransformNormal(v, corner);
}

} // namespace

Vehicle::Vehicle() = default;

Vehicle::~Vehicle()
{
    WorldScreenObjects::mTrafficManager.RemoveVehicleFromAboutToExplodeList(this);
    // The models are the vehicle's own storage, not the object's to free.
    if (mpModels == maModelsByState)
        mpModels = nullptr;
    delete mpFireGroup;
    AudioMixer::DestroyInstance(mpEngineSound);
}

void Vehicle::Construct(VehicleType* type, bool report, EType kind)
{
    Initialise(static_cast<EType>(kind | E_TYPE_VEHICLE));
    mBodyRollLowerLimit = Vector2(-KF_ROLL_LIMIT, -KF_ROLL_LIMIT);
    mBodyRollUpperLimit = Vector2(KF_ROLL_LIMIT, KF_ROLL_LIMIT);
    if (mMonitorPage == -1) {
        mMonitorPage = HardwareInterface::AddPerformanceMonitorPage("Vehicle Update (TRAF)");
        mUpdateWheelsMon = HardwareInterface::AddPerformanceMonitor("Update Wheels", mMonitorPage, 50.0f);
        mSmashbreakerMon =
            HardwareInterface::AddPerformanceMonitor("Smashbreaker Update", mMonitorPage, 50.0f);
        mSlidingMon = HardwareInterface::AddPerformanceMonitor("Sliding Update", mMonitorPage, 50.0f);
        mBaseObjectUpdateMon =
            HardwareInterface::AddPerformanceMonitor("Base Object Update", mMonitorPage, 50.0f);
    }
    mbZudavReport = report;
    mbJustCrashed = false;
    mfTimeInState = 0.0f;
    mpType = type;

    mpSmashbreaker = &mSmashbreaker.emplace(this);
    mpSmashbreaker->LoadContent();

    miHealth = type->miHealth;
    mfTimeToExplode = 0.0f;
    miExplosionLevel = 1;
    mbPreviousImpactByPlayerSmashbreaker = mbAllowedEscape = mbPuntTracking = mbQuickExplode = mbSliding =
        mbTreatLikeProp = mbDangerZoneHandled = false;
    mbCanZudavOnImpact = true;

    mfTornadoTimer = Rand(KF_TORNADO_TIMER_MIN, KF_TORNADO_TIMER_MAX);
    mfVanishTimer = 0.0f;
    mfDriveGain = 2.0f * TrafficManager::MPHToMPS(100.0f) * type->mfDriveForceScale / 50.0f;
    mfMaxSteeringAngle = KF_MAX_STEERING_ANGLE;
    mpWheelSpinSmoke.reset();
    mfFrozenTime = mfShatterTime = mfThawTime = -1.0f;
    mfDrainTick = KF_DRAIN_TICK;
    mfManholeTimer = 0.0f;
    mbHealthDrain = false;

    mBodyRollSpring = Spring2d(KF_ROLL_SPRING_MASS, KF_ROLL_SPRING_STIFFNESS, KF_ROLL_SPRING_DAMPING,
                               mBodyRollLowerLimit, mBodyRollUpperLimit);

    mbSkidsActive = false;
    AudioMixer::DestroyInstance(mpEngineSound);
    meStateBeforeFreezing = E_VEHICLE_STATE_NONE;
    mfThrottle = mfBrake = mfStopBrake = mfSteer = 0.0f;
    meState = E_VEHICLE_STATE_DRIVING;
    for (int i = 0; i < KI_NUM_WHEELS; ++i)
        maTyreSkids[i] = maSnowSkids[i] = nullptr;

    UseOwnModels();

    mShatterSound = RandomAudio(AudioDictionary::E_SHATTER_01, AudioDictionary::E_SHATTER_02);
    mpTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ICEBLOCK);
}

Model3D* Vehicle::GetVehicleModel(int kind, int variant) const
{
    const vystl::wstring& name = mpType->GetModelName(static_cast<VehicleType::EVehicleModel>(kind), variant);
    return name.empty() ? nullptr : TrafficManager::GetModel(name);
}

void Vehicle::UseOwnModels()
{
    if (mpModels != maModelsByState) {
        delete[] mpModels;
        mpModels = maModelsByState;
    }
    std::fill(std::begin(maModelsByState), std::end(maModelsByState), nullptr);
}

void Vehicle::SetVehicleModels()
{
    const int variants = mpType->GetModelVariantCount();
    const int variant = variants > 0 ? GameRandom::Get().Next(0, variants) : 0;
    UseOwnModels();
    // By state: undamaged; the first damage model while crashed and burning; the second once
    // exploded (states 3 to 6). Frozen shows the state before freezing; shattering shows none.
    Model3D* undamaged = GetVehicleModel(VehicleType::E_UNDAMAGED, variant);
    Model3D* damaged1 = GetVehicleModel(VehicleType::E_DAMAGE_1, variant);
    Model3D* damaged2 = GetVehicleModel(VehicleType::E_DAMAGE_2, variant);
    mpModels[E_VEHICLE_STATE_DRIVING] = undamaged;
    mpModels[E_VEHICLE_STATE_CRASHED] = damaged1;
    mpModels[E_VEHICLE_STATE_BURNING] = damaged1;
    for (int state = E_VEHICLE_STATE_EXPLODED; state <= E_VEHICLE_STATE_VANISHED; ++state)
        mpModels[state] = damaged2;
}

Model3D* Vehicle::ModelOfState() const
{
    const int state = meState == E_VEHICLE_STATE_FROZEN ? meStateBeforeFreezing : meState;
    if (mpModels == nullptr || state < 0 || state >= KI_NUM_MODELS)
        return nullptr;
    return mpModels[state];
}

void Vehicle::Load(const vystl::wstring& /*name*/, float mass)
{
    SetVehicleModels();
    mfWidth = static_cast<float>(mpType->miWidth) / Ground::getGroundScale();
    mfLength = static_cast<float>(mpType->miLength) / Ground::getGroundScale();
    mfHeight = static_cast<float>(mpType->miHeight) / Ground::getGroundScale();
    CountMotionChange();

    b2World* world = WorldScreenObjects::mPhysicsWorld;
    AssertPhysicsUnlocked(world);
    if (world != nullptr) {
        DestroyBody();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0.0f, 0.0f);
        def.allowSleep = true;
        def.awake = true;
        def.fixedRotation = false;
        def.bullet = false;
        def.enabled = true;
        def.gravityScale = 1.0f;
        def.linearDamping = 0.0f;
        def.angularDamping = 0.0f;
        b2PolygonShape box;
        box.SetAsBox(mfWidth / 2.0f, mfLength / 2.0f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.0f;
        fixture.restitution = 0.0f;
        fixture.density = 1.0f;
        fixture.isSensor = false;
        fixture.filter.categoryBits = 1;
        fixture.filter.maskBits = 0xFFFF;
        fixture.filter.groupIndex = 0;
        b2Body* body = world->CreateBody(&def);
        body->CreateFixture(&fixture);
        SetBody(body);
        b2MassData massData;
        massData.mass = mass;
        massData.center.SetZero();
        massData.I = mass * (mfWidth * mfWidth + mfLength * mfLength) / 12.0f;
        body->SetMassData(&massData);
    }
    SetModel(ModelOfState());
    SetAlphaMultiplier(GetBaseAlphaMultiplier());
}

void Vehicle::Reset()
{
    Object::Reset();
    mbDangerZoneHandled = false;
    mpWheelSpinSmoke.reset();
    delete mpFireGroup;
    mpFireGroup = nullptr;

    meState = E_VEHICLE_STATE_DRIVING;
    if (mpSmashbreaker != nullptr)
        mpSmashbreaker->Reset();
    miHealth = mpType->miHealth;
    mbJustCrashed = false;
    mfTimeInState = 0.0f;
    mfTimeToExplode = 0.0f;
    miExplosionLevel = 1;
    miGroundKind = KI_GROUND_NONE;
    mbPreviousImpactByPlayerSmashbreaker = mbPuntTracking = mbSliding = false;
    mPreviousLocalVelocity = mLocalVelocity = mLocalAcceleration = Vector2::mZero;
    mBodyRollSpring.Reset();

    if (mpType->mbHasEngineAudio && getAllowedPlayAudio()) {
        const int first = mpType->mEngineAudio.getFirst();
        const int last = mpType->mEngineAudio.getLast();
        const int row = last >= first ? first + GameRandom::Get().Next(last + 1 - first) : first;
        AudioMixer::CreateInstance(mpEngineSound, static_cast<AudioDictionary::EAudio>(row), &mId,
                                   KE_ENGINE_PROXIMITY);
        mpEngineSound->setVolume(mpType->mfEngineVolume);
        mpEngineSound->setIsLooped(true);
        mpEngineSound->Play();
    }
}

bool Vehicle::Unload()
{
    AssertPhysicsUnlocked(WorldScreenObjects::mPhysicsWorld);
    RemovePhysics();
    AudioMixer::DestroyInstance(mpEngineSound);
    mShatterSound.DestroyInstance();
    if (mpModels != nullptr) {
        for (int i = 0; i < KI_NUM_MODELS; ++i)
            mpModels[i] = nullptr;
    }
    delete mpFireGroup;
    mpFireGroup = nullptr;
    return Object::Unload();
}

void Vehicle::StopAudio()
{
    Object::StopAudio();
    AudioMixer::DestroyInstance(mpEngineSound);
    mShatterSound.DestroyInstance();
}

void Vehicle::StartMonitor(int monitor) const
{
    if (mbMonitorsEnabled && monitor >= 0)
        HardwareInterface::StartPerformanceMonitor(monitor);
}

void Vehicle::StopMonitor(int monitor) const
{
    if (mbMonitorsEnabled && monitor >= 0)
        HardwareInterface::StopPerformanceMonitor(monitor);
}

const Vehicle::FrontAxle& Vehicle::FrontAxleTurnedBy(float angle)
{
    // Both are functions of the angle alone, compared as bits (-0 and 0, and NaNs, kept apart).
    if (!mFrontAxle.mbKnown || std::memcmp(&mFrontAxle.mfAngle, &angle, sizeof(float)) != 0) {
        Matrix::CreateRotationZ(angle, mFrontAxle.mRotation);
        mFrontAxle.mInverse = Matrix::InvertRotationZForPlaneNormals(mFrontAxle.mRotation);
        mFrontAxle.mfAngle = angle;
        mFrontAxle.mbKnown = true;
    }
    return mFrontAxle;
}

[[gnu::flatten]] void Vehicle::UpdateWheels()
{
    const float mass = mpBody->GetMass();
    // Both stay as they are until the physics steps (getMatrixPlaneInverse takes the step's
    // matrix, which is this one).
    const Matrix& matrix = getMatrix();
    // Only turns velocities into the body's frame: the plane block of the inverse is enough.
    const Matrix& inverse = getMatrixPlaneInverse();
    const float steerAngle = MathHelper::ToRadians(mfSteer * mfMaxSteeringAngle);
    const WheelGround ground = GetWheelGround();
    const bool inAir = ground.mbInAir;
    const bool driving = meState == E_VEHICLE_STATE_DRIVING;
    const float grip = mpType->mfDriveForceScale;
    const float ramp = std::min(1.0f, mfTimeInState);
    const bool fallingOut = !inAir && getIsFallingOut();
    // The pull into a sink hole, applied at the body's position after each axle's force: the
    // forces move nothing until the physics steps, so both are the same. A pull of zero adds
    // nothing and is not applied: the axle's force just before it woke the body, and the body's
    // force and torque, cleared to +0 and only ever added to, never hold the -0 that adding a
    // zero's +0 (or its arm's product with one) would turn into +0.
    const Vector2 sinking = GetWorldSinkingForce();
    const bool pulling = sinking.X != 0.0f || sinking.Y != 0.0f;
    const Vector3 position = getPosition();

    for (int axle = 0; axle < 2; ++axle) {
        const b2Vec2 localPoint(0.0f, axle == 0 ? 0.45f * mfLength : -0.45f * mfLength);
        const b2Vec2 worldPoint = mpBody->GetWorldPoint(localPoint);
        const b2Vec2 pointVelocity = mpBody->GetLinearVelocityFromWorldPoint(worldPoint);
        Vector2 velocity = Vector2::TransformNormal(Vector2(pointVelocity.x, pointVelocity.y), inverse);

        float drive = 0.0f;
        const Matrix* axleRotation = &Matrix::_identity;
        if (axle == 0) {
            if (mfStopBrake <= 0.0f)
                drive = (mfThrottle - mfBrake) * mfDriveGain;
        } else {
            float angle = -steerAngle;
            if (ground.mbPlayer && driving) {
                // The player's car turns toward the held point: the front axle turns by 0.6 of the
                // angle from the heading to the target, the same way round (in the world's axes, y
                // down the screen, a positive turn about z swings the nose toward +x, as the angle
                // grows toward +x). Turned the other way the car would run from the finger.
                const float relative = WorldScreenObjects::mPlayer.mDriveInTouchSplineManager
                                           .GetDirectionAngleRelativeToPlayer();
                angle = MathHelper::ToRadians(relative * KF_DRIVE_IN_STEER);
            }
            const FrontAxle& front = FrontAxleTurnedBy(angle);
            axleRotation = &front.mRotation;
            velocity = Vector2::TransformNormal(velocity, front.mInverse);
        }

        const Vector2 driveForce(0.0f, drive * mass * -50.0f);
        Vector2 waterBrake;
        if (!inAir && miGroundKind == KI_GROUND_WATER && axle == 0)
            waterBrake = velocity * (-2.0f * mass);
        Vector2 rollingDrag;
        if (!inAir && !(!driving && (axle == 1 || mfStopBrake > 0.0f)))
            rollingDrag = Vector2(0.0f, -grip * velocity.Y * mass);
        Vector2 drag;
        if (inAir)
            drag = velocity * (-0.2f * mass);
        else if (fallingOut)
            drag = velocity * (-2.0f * mass);
        const Vector2 friction = GetLocalGroundFriction(velocity, ramp, axle, ground);

        const Vector2 total = friction + driveForce + rollingDrag + waterBrake + drag;
        // The front axle never turns: its product is with the identity's constants, which the
        // compiler folds where that keeps every bit.
        const Vector2 world = axle == 0 ? TransformNormalByProduct(total, Matrix::_identity, matrix)
                                        : TransformNormalByProduct(total, *axleRotation, matrix);
        mpBody->ApplyForce(b2Vec2(world.X, world.Y), worldPoint, true);
        if (pulling)
            mpBody->ApplyForce(b2Vec2(sinking.X, sinking.Y), b2Vec2(position.X, position.Y), true);
    }
}

[[gnu::flatten]] void Vehicle::Update(StepTime step)
{
    const float dt = step.mfSimTimestep;
    if (meState != E_VEHICLE_STATE_DRIVING)
        mfTimeInState += dt;
    const bool isPlayer = getIsPlayer();

    // A named ground polygon touched in the last physics step crashes a driving vehicle.
    if (miGroundKind != KI_GROUND_NONE && meState == E_VEHICLE_STATE_DRIVING && !isPlayer)
        StartCrashing(getPosition(), nullptr);

    StartMonitor(mUpdateWheelsMon);
    if (mpBody != nullptr)
        UpdateWheels();
    StopMonitor(mUpdateWheelsMon);

    StartMonitor(mSmashbreakerMon);
    mpSmashbreaker->Update(this, isPlayer, step);
    StopMonitor(mSmashbreakerMon);

    if (meState == E_VEHICLE_STATE_BURNING && mfFrozenTime <= 0.0f)
        mfTimeToExplode -= dt;
    UpdateShattering(step);

    if (mpEngineSound != nullptr) {
        if (meState == E_VEHICLE_STATE_DRIVING) {
            const Vector3 lookAt = WorldScreenCamera::mCamera.getLookAtPosition();
            const Vector3 position = getPosition();
            const float dx = position.X - lookAt.X;
            const float dy = position.Y - lookAt.Y;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float fade = std::clamp((d - KF_ENGINE_FADE_START) / KF_ENGINE_FADE_LENGTH, 0.0f, 1.0f);
            mpEngineSound->setVolume(mpType->mfEngineVolume * (1.0f - fade));
        } else {
            AudioMixer::DestroyInstance(mpEngineSound);
        }
    }
    mbJustCrashed = false;

    const float speed = getVelocity().Length();
    if (speed < KF_PUNT_STILL_SPEED || meState == E_VEHICLE_STATE_DRIVING) {
        mPuntStart = getPosition();
        mbPuntTracking = false;
    } else if (!mbPuntTracking && mbPreviousImpactByPlayerSmashbreaker) {
        mPuntStart = getPosition();
        mbPuntTracking = true;
    }

    StartMonitor(mSlidingMon);
    UpdateSliding();
    StopMonitor(mSlidingMon);

    if (meState == E_VEHICLE_STATE_VANISHING) {
        mfVanishTimer += dt;
        if (mfVanishTimer > KF_VANISH_TIME && !isPlayer)
            meState = E_VEHICLE_STATE_VANISHED;
    }

    if (mpBody != nullptr)
        UpdateIsInPlayArea();
    UpdateWheelSpin();

    if (mbHealthDrain && (meState != E_VEHICLE_STATE_DRIVING || (meType & E_TYPE_BULLDOZER) != 0)) {
        const int before = miHealth;
        if (mfDrainTick >= 0.0f) {
            mfDrainTick -= dt;
            if (mfDrainTick < 0.0f) {
                mfDrainTick = KF_DRAIN_TICK;
                miHealth -= (meType & E_TYPE_BULLDOZER) != 0 ? KI_BULLDOZER_DRAIN : KI_DRAIN;
            }
        }
        if (before > 0 && miHealth < 1)
            Ignite(KF_TIME_TO_EXPLODE);
    }

    StartMonitor(mBaseObjectUpdateMon);
    UpdateBodyRoll(step);
    Object::Update(step);
    StopMonitor(mBaseObjectUpdateMon);
    if (mpFireGroup != nullptr)
        mpFireGroup->Update();

    SetModel(ModelOfState());
    float alpha = GetBaseAlphaMultiplier();
    if (meState == E_VEHICLE_STATE_VANISHING)
        alpha *= 2.0f * (0.5f - mfVanishTimer);
    SetAlphaMultiplier(std::clamp(alpha, 0.0f, 1.0f));
    mShatterSound.Update();
}

void Vehicle::UpdateIsInPlayArea()
{
    const Microsoft::Xna::Framework::Vector4 area = WorldScreenObjects::GetPlayAreaRectangle(false);
    // The flags are a function of the corners and the area, and the corners of the body's
    // transform, the body offset, the size and the handle: with all of them the same in every bit
    // (a vehicle standing still) the flags stay as they are. The corners' position is taken all
    // the same, as working them out refreshes the object's kept position.
    static_assert(sizeof(PlayAreaKey) == 14 * sizeof(float), "the key is its floats alone");
    static_assert(sizeof(b2Transform) == sizeof(PlayAreaKey::mafTransform), "a transform is four floats");
    // A moving body's transform differs first: the rest is compared only when it is the same.
    PlayAreaKey& key = mPlayAreaKey;
    const b2Transform& transform = mpBody->GetTransform();
    const bool same = mbPlayAreaKeyKept &&
                      std::memcmp(key.mafTransform, &transform, sizeof(key.mafTransform)) == 0 &&
                      std::memcmp(&key.mBodyOffset, &mBodyOffset, sizeof(mBodyOffset)) == 0 &&
                      std::memcmp(&key.mfWidth, &mfWidth, sizeof(float)) == 0 &&
                      std::memcmp(&key.mfLength, &mfLength, sizeof(float)) == 0 &&
                      std::memcmp(&key.mHandle, &mHandle, sizeof(mHandle)) == 0 &&
                      std::memcmp(&key.mArea, &area, sizeof(area)) == 0;
    if (same) {
        getPosition();
        return;
    }
    std::memcpy(key.mafTransform, &transform, sizeof(key.mafTransform));
    key.mBodyOffset = mBodyOffset;
    key.mfWidth = mfWidth;
    key.mfLength = mfLength;
    key.mHandle = mHandle;
    key.mArea = area;
    mbPlayAreaKeyKept = true;
    float x[4];
    float y[4];
    GetCornersXY(x, y);
    const float width = area.Z - area.X;
    const float height = area.W - area.Y;
    const float innerLeft = area.X + 0.1f * width;
    const float innerRight = area.X + 0.9f * width;
    const float innerTop = area.Y + 0.1f * height;
    const float innerBottom = area.Y + 0.9f * height;
    // The four corners tested at once: in the area when any one is, clear of the edge when all
    // are inside the inner rectangle.
    auto four = [](float value) { return Floats4{value, value, value, value}; };
    const Floats4 cx = LoadFour<Floats4>(x);
    const Floats4 cy = LoadFour<Floats4>(y);
    const Ints4 inside =
        (cx >= four(area.X)) & (cx < four(area.Z)) & (cy >= four(area.Y)) & (cy < four(area.W));
    const Ints4 inner =
        (cx >= four(innerLeft)) & (cx < four(innerRight)) & (cy >= four(innerTop)) & (cy < four(innerBottom));
    mbInPlayArea = (inside[0] | inside[1] | inside[2] | inside[3]) != 0;
    mbNearPlayAreaEdge = (inner[0] & inner[1] & inner[2] & inner[3]) == 0;
}

Vehicle::Vector3 Vehicle::VectorToVehicle(Vector3 point)
{
    const Matrix matrix = getMatrix();
    const Vector3 centre = getPosition();
    const Vector3 up = matrix.getUp() * mfLength;
    const Vector3 right = matrix.getRight() * mfWidth;
    const Vector3 c1 = centre + (up + right) / 2.0f;
    const Vector3 c2 = centre + (up - right) / 2.0f;
    const Vector3 c3 = centre - (up + right) / 2.0f;
    const Vector3 c4 = centre - (up - right) / 2.0f;
    const Vector3 edges[4][2] = {{c1, c2}, {c2, c3}, {c3, c4}, {c4, c1}};
    const Vector2 from(point.X, point.Y);
    const Vector2 to(centre.X, centre.Y);
    for (const auto& edge : edges) {
        Vector2 crossing;
        if (CollisionTest::LineSegmentIntersection(Vector2(edge[0].X, edge[0].Y),
                                                   Vector2(edge[1].X, edge[1].Y), from, to, &crossing))
            return Vector3(crossing.X - point.X, crossing.Y - point.Y, centre.Z);
    }
    return centre - point;
}

float Vehicle::GetDistanceToObject(Object* other)
{
    b2Body* otherBody = other != nullptr ? other->getBody() : nullptr;
    if (mpBody == nullptr || otherBody == nullptr || mpBody->GetFixtureList() == nullptr ||
        otherBody->GetFixtureList() == nullptr)
        return std::sqrt(FLT_MAX);
    const b2Transform& own = mpBody->GetTransform();
    const b2Transform& theirs = otherBody->GetTransform();
    float best = FLT_MAX;
    for (const b2Fixture* a = mpBody->GetFixtureList(); a != nullptr; a = a->GetNext()) {
        if (a->GetType() != b2Shape::e_polygon)
            continue;
        const auto* pa = static_cast<const b2PolygonShape*>(a->GetShape());
        for (const b2Fixture* b = otherBody->GetFixtureList(); b != nullptr; b = b->GetNext()) {
            if (b->GetType() != b2Shape::e_polygon)
                continue;
            const auto* pb = static_cast<const b2PolygonShape*>(b->GetShape());
            for (int i = 0; i < pa->m_count; ++i) {
                const b2Vec2 va = b2Mul(own, pa->m_vertices[i]);
                for (int j = 0; j < pb->m_count; ++j)
                    best = std::min(best, b2DistanceSquared(va, b2Mul(theirs, pb->m_vertices[j])));
            }
        }
    }
    return std::sqrt(best);
}

float Vehicle::GetSmashbreakerRadius()
{
    return std::clamp(mpType->mfSmashbreakerRadius, 1.0f, 100.0f);
}

float Vehicle::GetSmashbreakerForce()
{
    return std::clamp(mpType->mfSmashbreakerForce, 100.0f, 50000.0f);
}

bool Vehicle::getCrashesPlayer()
{
    return mpType->mbCrashesPlayer;
}

bool Vehicle::getInAir()
{
    if (mpSmashbreaker != nullptr && mpSmashbreaker->getSmashbreakerTriggered() &&
        mpSmashbreaker->getSmashbreakerTime() < 0.1f)
        return true;
    return Object::getInAir();
}

Vehicle::Matrix Vehicle::getModelRotation()
{
    return Model3D::CreateRotationRadians(getRotation() + MathHelper::Pi);
}

bool Vehicle::getIsCurrentlyExplodable()
{
    return meState != E_VEHICLE_STATE_BURNING && meState != E_VEHICLE_STATE_EXPLODED &&
           meState != E_VEHICLE_STATE_VANISHING && meState != E_VEHICLE_STATE_VANISHED;
}

float Vehicle::getDistanceMoved()
{
    return mbPuntTracking ? (getPosition() - mPuntStart).Length() : 0.0f;
}

float Vehicle::GetScorchMarkRadius()
{
    const float mass = mpBody != nullptr ? mpBody->GetMass() : 0.0f;
    return KF_SCORCH_RADIUS +
           KF_SCORCH_GROWTH * std::clamp((mass - KF_SCORCH_MASS) / KF_SCORCH_MASS, 0.0f, 1.0f);
}

float Vehicle::GetFrictionFactor(bool snowing)
{
    return snowing ? 0.7f : 1.0f;
}

int Vehicle::getOriginalHealth() const
{
    return mpType->miHealth;
}

bool Vehicle::getIsPlayer() const
{
    const Player& player = WorldScreenObjects::mPlayer;
    return player.getHasAVehicle() && player.getCurrentPlayerVehicle() == this;
}

bool Vehicle::IsGoldCar() const
{
    return mpType->mName == VehicleRows::KS_CAR_CLASSIC;
}

bool Vehicle::IsGasTanker() const
{
    return mpType->mName == VehicleRows::KS_GAS_TANKER;
}

bool Vehicle::IsDumpster() const
{
    return mpType->mName == VehicleRows::KS_DUMPSTER;
}

void Vehicle::PrepareForEndSequence()
{
    mfStopBrake = 1.0f;
    if (meState == E_VEHICLE_STATE_DRIVING)
        StartFadeOut();
}

} // namespace ZarvoLib
