/*
 * Flies one missile from a truck to a target along a spline and sets off its blast there.
 * Construct takes the object slot and the launch position and direction, FlyTowardsTarget builds
 * the path and starts the sound and trail, and Update moves the missile by distance until
 * CheckForImpact finds that the path is used up. The impact creates a static body, an explosion
 * and debris, after which mbIsFlying stays true so that Update keeps these effects running. The
 * calls must come in that order, and Unload clears the state for another flight.
 */
#include "ZarvoLibFeatures/Missile.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Matrix.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/Debris.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/ScreenSprite.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/PhysicsLock.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr float KF_MISSILE_TWO_PI = 6.2831855f;
// Added to the truck's angle before the modulo, so that a negative angle lands in [0, 2 pi).
constexpr float KF_ANGLE_BIAS = 6283.1855f;
// The launch tangent is the launch direction times twice the first span.
constexpr float KF_LAUNCH_TANGENT_SCALE = 2.0f;
// A loop point's tangent is its span times this.
constexpr float KF_LOOP_TANGENT_SCALE = 1.25f;
// Shorter vectors count as no direction (normalising them would give non-finite values).
constexpr float KF_MIN_DIRECTION = 0.001f;
// The flame frames: prefix, digits and numbers; drawn at an eighth of their pixel size in metres.
constexpr int KI_FLAME_DIGITS = 2;
constexpr int KI_FLAME_FIRST = 1;
constexpr int KI_FLAME_LAST = 5;
constexpr float KF_FLAME_PIXELS_PER_METRE = 8.0f;
// Draw depths of the flame, of the trail's puffs and of the impact's explosion and debris.
constexpr float KF_FLAME_DEPTH = 0.074f;
constexpr float KF_MISSILE_TRAIL_DEPTH = 0.073f;
constexpr float KF_MISSILE_TRAIL_INTERVAL = 0.02f;
constexpr float KF_MISSILE_TRAIL_SIZE = 64.0f;
constexpr float KF_IMPACT_DEPTH = 0.068f;
// The impact's debris: spread at the start and its growth (metres).
constexpr float KF_MISSILE_DEBRIS_SPREAD_START = 0.0f;
constexpr float KF_MISSILE_DEBRIS_SPREAD_GROWTH = 15.0f;
// The static body: friction and damping; the object's size values are its half extents over 8.
constexpr float KF_BODY_FRICTION = 0.2f;
constexpr float KF_BODY_DAMPING = 15.0f;
constexpr float KF_SIZE_DIVISOR = 8.0f;
// The blast's level, handed to every vehicle it pushes.
constexpr int KI_BLAST_LEVEL = 1;

// The unit vector along v; zero for a vector too short to have a direction.
Vector3 Direction(Vector3 v)
{
    const float length = v.Length();
    return length > KF_MIN_DIRECTION ? v / length : Vector3::mZero;
}

float PathLength(const vystl::vector<SplineHelper::SplineHelperPoint>& samples)
{
    float length = 0.0f;
    // With fewer than two samples the loop doesn't run and the length is 0.
    for (size_t i = 1; i < samples.size(); ++i)
        length += Vector3::Distance(samples[i].mPosition, samples[i - 1].mPosition);
    return length;
}

} // namespace

// The missile takes its slot in the object table only when Construct loads it: a slot (and a
// serial) taken at construction would shift those of every object made after the features.
Missile::Missile() = default;

Missile::~Missile()
{
    AudioMixer::DestroyInstance(mpFlightSound);
}

bool Missile::Construct(const ObjectId* truck)
{
    if (mbIsLoaded)
        Unload();
    ClearFlight();
    mDirection = Vector3::mZero;
    mfAngle = 0.0f;
    // Without an object slot the missile stays unloaded, and FlyTowardsTarget and Unload then
    // return at once.
    if (!Initialise(E_TYPE_MISSILE))
        return false;
    mbIsLoaded = true;
    mpModel3D = ModelDictionary::GetModel(ModelDictionary::E_MODEL_MISSILE);
    mFlameFrames.Initialize(u"Effects/jet_flame/jet_flame", KI_FLAME_DIGITS, KI_FLAME_FIRST, KI_FLAME_LAST);
    mBlast = Smashbreaker(this);
    mBlast.LoadContent();

    Object* launcher = Object::Find(truck);
    if (launcher != nullptr && launcher->getBody() != nullptr) {
        mPosition = launcher->getPosition();
        const float angle = launcher->getBody()->GetAngle();
        // An angle of -1 becomes 6282.1855, whose remainder is about 5.28, the same heading as a
        // positive angle. The fmod alone would keep the minus sign.
        mfAngle = std::fmod(angle + KF_ANGLE_BIAS, KF_MISSILE_TWO_PI);
        const b2Vec2& at = launcher->getBody()->GetPosition();
        // At angle 0 the matrix row gives the direction (0, -1), and in general (sin a, -cos a),
        // which is the convention Update reverses with atan2.
        const Matrix facing = Matrix::CreateRotationZ(angle) * Matrix::CreateTranslation(at.x, at.y, 0.0f);
        // The matrix's "down" row: where the truck's nose points.
        mDirection = Vector3(-facing.M21, -facing.M22, 0.0f);
    }
    mAnimator.ClearAllTimelines();
    // The timeline stays without keys until the flight path is known, as its times depend on the
    // path's length.
    mAnimator.CreateTimeline(miHeightTimeline);
    return true;
}

void Missile::ClearFlight()
{
    mfFinishCountdown = -1.0f;
    mfDistance = 0.0f;
    mfFlameTimer = 0.0f;
    mfFlightLength = 0.0f;
    mbIsFlying = false;
    mbHasImpacted = false;
}

void Missile::FlyTowardsTarget(Vector3 target)
{
    if (!mbIsLoaded)
        return;
    mbIsFlying = true;
    // The target must be stored before the spline is built, since the path and GetTangent read it
    // from mTarget.
    mTarget = target;
    CreateFlightPathSpline();
    AudioMixer::CreateInstance(mpFlightSound, AudioDictionary::E_MISSILE, nullptr,
                               MixerInstance::E_PROXIMITY_VEHICLES);
    mpFlightSound->Play();
    mTrail.Construct(KF_MISSILE_TRAIL_DEPTH, KF_MISSILE_TRAIL_INTERVAL, KF_MISSILE_TRAIL_SIZE);
}

Missile::Vector3 Missile::GetTangent(Vector3 p, float f, int turn) const
{
    // Turns the line from the target to p by a quarter to get the direction of travel round the
    // loop; turn sets which way. With turn 0 the vector is zero, isn't normalised, and the tangent
    // stays zero.
    const Vector3 v = (p - mTarget) * static_cast<float>(turn);
    Vector3 t(-v.Y, v.X, 0.0f);
    if (t.Length() > KF_MIN_DIRECTION)
        t.Normalize();
    return t * f * KF_LOOP_TANGENT_SCALE;
}

void Missile::CreateFlightPathSpline()
{
    const Vector3 start = mPosition;
    const Vector3 u = Direction(mTarget - start);
    const Vector3 d = Direction(mDirection);
    const Vector3 side(d.Y, -d.X, 0.0f);
    const float dot = Vector3::Dot(side, u);
    // Picks the side to circle on so that the loop carries on the missile's own turn. Heading (0,
    // -1) gives side (-1, 0); a target towards +x gives a dot of -1 and a turn of 1. A target dead
    // ahead or behind gives 0, and the loop points then fall together.
    const int turn = dot > 0.0f ? -1 : (dot < 0.0f ? 1 : 0);

    maControlPoints.clear();
    maControlPoints.push_back(start);
    maControlPoints.push_back(mTarget + u * KF_OVERSHOOT);
    // The angle whose point on the loop circle lies along u, beyond the target. Each k adds a
    // quarter turn: for u = (1, 0) and turn 1 the first loop point is at angle pi, KF_LOOP_RADIUS
    // further along +y than the target.
    const float theta0 = std::atan2(u.X, -u.Y);
    for (int k = 1; k <= KI_LOOP_POINTS; ++k) {
        const float theta = theta0 + static_cast<float>(k * turn) * MathHelper::Pi * 0.5f;
        maControlPoints.push_back(Vector3(mTarget.X + KF_LOOP_RADIUS * std::sin(theta),
                                          mTarget.Y - KF_LOOP_RADIUS * std::cos(theta), 0.0f));
    }
    maControlPoints.push_back(mTarget);

    maTangents.clear();
    maTangents.push_back(d * Vector3::Distance(maControlPoints[1], maControlPoints[0]) *
                         KF_LAUNCH_TANGENT_SCALE);
    // One tangent is needed for each control point, and the first and last are set apart; those in
    // between scale with the distance to the next point.
    for (size_t i = 1; i + 1 < maControlPoints.size(); ++i)
        maTangents.push_back(GetTangent(maControlPoints[i],
                                        Vector3::Distance(maControlPoints[i + 1], maControlPoints[i]), turn));
    maTangents.push_back(maTangents.back() * -2.0f);

    mSpline.CreateSpline(maControlPoints, maTangents, KF_SPLINE_RESOLUTION);
    mfFlightLength = PathLength(mSpline.maSamples);

    // The height keys are spread over the time the path takes at KF_SPEED, so the missile peaks
    // halfway and is back at the end height on arrival: a path six times KF_SPEED long peaks at 3
    // and ends at 6.
    const float flightTime = mfFlightLength / KF_SPEED;
    mAnimator.ClearKeyframesSafe(miHeightTimeline);
    mAnimator.AddKey(miHeightTimeline, 0.0f, KF_END_HEIGHT);
    mAnimator.AddKey(miHeightTimeline, flightTime * 0.5f, KF_PEAK_HEIGHT);
    mAnimator.AddKey(miHeightTimeline, flightTime, KF_END_HEIGHT);
    mAnimator.Play(miHeightTimeline);
}

void Missile::Update(StepTime step)
{
    if (!mbIsFlying)
        return;
    const float dt = step.mfSimTimestep;
    mAnimator.Update(dt);
    // After the impact the missile stays where it struck (the distance starts over from 0 there,
    // which would put it back at the launch point).
    if (!mbHasImpacted) {
        if (!mSpline.maSamples.empty())
            mPosition = mSpline.GetPointOnSpline(mfDistance, mDirection);
        mPosition.Z += mAnimator.GetFloat(miHeightTimeline);
        mfDistance += dt * KF_SPEED;
        mfAngle = std::atan2(mDirection.X, -mDirection.Y);
        mTrailPosition = Vector3(mPosition.X, mPosition.Y, mPosition.Z / Model3D::KF_HEIGHT_SCALE) -
                         mDirection * KF_TRAIL_OFFSET;
    }
    mBlast.Update(this, false, step);
    mTrail.Update(mTrailPosition, !mbHasImpacted);
    if (mpExplosion != nullptr)
        mpExplosion->Update();
    if (mpDebris != nullptr)
        mpDebris->Update();
    CheckForImpact();
    mfFlameTimer += dt;
    if (mfFlameTimer > KF_FLAME_CYCLE)
        mfFlameTimer = 0.0f;
    if (mfFinishCountdown > 0.0f)
        mfFinishCountdown -= dt;
}

void Missile::CheckForImpact()
{
    if (mbHasImpacted)
        return;
    // The sound is handed the address of mPosition, so it has to be destroyed before the missile
    // goes; the impact, Unload and the destructor each do so.
    if (mpFlightSound != nullptr)
        mpFlightSound->SetFixedObjectPosition(&mPosition);
    // Update adds to the distance before this test, so a path of length 0 strikes on the first
    // step that takes any time.
    if (!(mfDistance > mfFlightLength))
        return;
    mfDistance = 0.0f;
    mbHasImpacted = true;
    mfFinishCountdown = KF_FINISH_TIME;
    AudioMixer::DestroyInstance(mpFlightSound);
    SetupPhysicsBody();
    Impact();
}

void Missile::SetupPhysicsBody()
{
    b2World* world = WorldScreenObjects::mPhysicsWorld;
    // Box2D refuses to create a body while the world is stepping, and CreateBody would then give
    // no body to attach the fixture to.
    AssertPhysicsUnlocked(world);
    mfWidth = KF_BODY_HALF_WIDTH / KF_SIZE_DIVISOR;
    mfLength = KF_BODY_HALF_LENGTH / KF_SIZE_DIVISOR;
    if (world == nullptr || mpBody != nullptr)
        return;
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(mPosition.X, mPosition.Y);
    definition.angle = mfAngle;
    definition.linearDamping = KF_BODY_DAMPING;
    definition.angularDamping = KF_BODY_DAMPING;
    b2PolygonShape box;
    box.SetAsBox(KF_BODY_HALF_WIDTH, KF_BODY_HALF_LENGTH);
    // CreateFixture clones the shape, so the box can live on the stack.
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = KF_BODY_FRICTION;
    fixture.restitution = 0.0f;
    fixture.density = 0.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    b2Body* body = world->CreateBody(&definition);
    body->CreateFixture(&fixture);
    SetBody(body);
}

void Missile::Impact()
{
    // The blast as a smashbreaker's trigger fires it, centred on the missile.
    mBlast.Trigger(this, KF_BLAST_RADIUS, KF_BLAST_FORCE, KI_BLAST_LEVEL, true);
    // An explosion and debris from an earlier flight are freed before they are replaced; deleting
    // null does nothing.
    delete mpExplosion;
    mpExplosion = new Explosion();
    const Explosion::AudioParams audio(Explosion::E_AUDIO_SIZE_LARGE,
                                       MixerInstance::E_PROXIMITY_VEHICLE_EXPLOSIONS, getId());
    mpExplosion->Construct(KF_IMPACT_DEPTH, Explosion::E_STYLE_GAS_TANKER, mPosition, &audio);
    delete mpDebris;
    mpDebris = new Debris(1, mPosition, KF_MISSILE_DEBRIS_SPREAD_START, KF_MISSILE_DEBRIS_SPREAD_GROWTH,
                          KF_IMPACT_DEPTH, 0, 0);
}

bool Missile::Unload()
{
    // A second call finds the flag cleared and does nothing, so Construct and the owner may both
    // call it.
    if (!mbIsLoaded)
        return true;
    mFlameFrames.Destruct();
    Object::Unload();
    mAnimator.ClearAllTimelines();
    miHeightTimeline = -1;
    mTrail.Clear();
    AudioMixer::DestroyInstance(mpFlightSound);
    ClearFlight();
    mbIsLoaded = false;
    return true;
}

void Missile::Draw(Camera& camera)
{
    DrawTrail();
    DrawMissile(camera);
    // The missile itself is also drawn in the shadow pass, but the impact's effects are not.
    if (!mbHasImpacted || WorldScreenCamera::IsDrawingShadow())
        return;
    mBlast.Draw(camera);
    if (mpExplosion != nullptr)
        mpExplosion->Draw(camera, mPosition);
    if (mpDebris != nullptr)
        mpDebris->Draw();
}

void Missile::DrawTrail()
{
    if (!mbIsFlying || mbHasImpacted || WorldScreenCamera::IsDrawingShadow())
        return;
    mTrail.Draw();
    if (mFlameFrames.mpFrames == nullptr || mFlameFrames.miCount <= 0)
        return;
    // With 5 frames, half a cycle gives 2.5 and so frame 2. Update resets the timer only when it
    // is above the cycle, so a timer equal to it would give 5, and the minimum brings that back to
    // 4.
    const int frame =
        std::min(static_cast<int>(static_cast<float>(mFlameFrames.miCount) * mfFlameTimer / KF_FLAME_CYCLE),
                 mFlameFrames.miCount - 1);
    CGtTexture* texture = mFlameFrames.mpFrames[frame];
    if (texture == nullptr)
        return;
    const Vector2 pixels = texture->getSize();
    DrawGroundSprite(
        texture, mTrailPosition,
        Vector3(pixels.X / KF_FLAME_PIXELS_PER_METRE, pixels.Y / KF_FLAME_PIXELS_PER_METRE, 0.0f),
        Color(255, 255, 255, 255), mfAngle, Vector2(0.5f, 0.5f), KF_FLAME_DEPTH);
}

void Missile::DrawMissile(Camera& camera)
{
    if (!mbIsFlying || mbHasImpacted || mpModel3D == nullptr)
        return;
    // The model gets a further half turn, as mfAngle alone would show it back to front.
    mpModel3D->SetRotationMatrix(Model3D::CreateRotationRadians(mfAngle + MathHelper::Pi));
    mpModel3D->SetPosition(mPosition);
    mpModel3D->UpdateWorldMatrix();
    mpModel3D->setAlpha(1.0f);
    mpModel3D->Draw(camera);
}

} // namespace ZarvoLib
