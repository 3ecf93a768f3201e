/*
 * Runs one meteor from its fall to its fade-out on a set of keyed timelines. Construct loads
 * models, textures and sounds, writes the keys and starts the fall; Update advances the animator
 * first and then acts on the named keys it has reached. The "impact" key leads to TriggerImpact,
 * which shakes the camera, starts the smoke, creates the crater's static body and fires the blast.
 * HandleContact deals with what that body strikes, and the draw methods read the same timelines
 * for size and alpha. After the "finished" key the owner is expected to call Unload and delete the
 * meteor.
 */
#include "ZarvoLibFeatures/Meteor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/ScreenSprite.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/PhysicsShapes.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr float KF_TWO_PI = 6.2831855f;
// The rocks lean 25 degrees about y and x.
constexpr float KF_TILT_DEGREES = 25.0f;
// The fall comes in at 30 degrees from straight down the screen.
constexpr float KF_FALL_DEGREES = 30.0f;
// The models' draw scales, and the scorch mark's alpha over the crater's.
constexpr float KF_ROCK_SCALE = 0.3f;
constexpr float KF_SCORCH_SCALE = 0.25f;
constexpr float KF_SCORCH_ALPHA = 0.7f;
// The camera shake at the impact: magnitude (metres) for this long.
constexpr float KF_IMPACT_SHAKE_MAGNITUDE = 0.3f;
constexpr float KF_IMPACT_SHAKE_TIME = 1.0f;
// The effects' draw depths, sizes and the smoke trail's puff interval.
constexpr float KF_FIRE_DEPTH = 0.794f;
constexpr float KF_FIRE_ROTATION = 30.0f;
constexpr float KF_FIRE_DRAW_SIZE = 1.5f;
constexpr float KF_SMOKE_DEPTH = 0.793f;
constexpr float KF_TRAIL_DEPTH = 0.791f;
constexpr float KF_TRAIL_INTERVAL = 0.03f;
constexpr float KF_TRAIL_SIZE = 128.0f;
// The crater body's fixture.
constexpr float KF_CRATER_FRICTION = 0.2f;
constexpr float KF_CRATER_POLYGON_RADIUS = 0.01f;
constexpr float KF_CRATER_SIZE = 8.0f;
// The blast's centre lies this far from the meteor's position.
constexpr float KF_BLAST_OFFSET = 5.0f;
// An explosion over the player's vehicle lies just in front of it.
constexpr float KF_EXPLOSION_DEPTH_OFFSET = -0.006f;

// White at an animated alpha of 0 to 255.
Color Alpha(float alpha)
{
    return Color(255, 255, 255, static_cast<int>(alpha));
}

} // namespace

// Outline in crater pixels, on a square of about 256 a side with its origin at a corner. Eight
// points is also Box2D's default limit for one polygon, so a finer outline would need more than
// one shape.
const Meteor::Vector2 Meteor::KA_CRATER_OUTLINE[KI_NUM_CRATER_POINTS] = {
    {130.0f, 2.0f},   {217.0f, 44.0f}, {256.0f, 119.0f}, {221.0f, 216.0f},
    {140.0f, 255.0f}, {43.0f, 221.0f}, {5.0f, 122.0f},   {42.0f, 38.0f}};

Meteor::Meteor() = default;

Meteor::~Meteor()
{
    AudioMixer::DestroyInstance(mpWhooshSound);
    AudioMixer::DestroyInstance(mpImpactSoundInstance);
}

void Meteor::Construct(Vector3 target, float craterScale, float unused1, float unused2, float unused3,
                       float shadowScale)
{
    Initialise(E_TYPE_METEOR);
    mpRockModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_METEOR_01_SMALL);
    mpEmbeddedModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_METEOR_02_SMALL);
    mpCraterModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_CRATER_SMALL);
    mpScorchModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_CRATER_SCORCHMARK);
    for (Model3D* model : {mpCraterModel, mpScorchModel})
        if (model != nullptr)
            model->mbAlphaBlendEnable = true;
    mTiltMatrix = Matrix::CreateRotationY(MathHelper::ToRadians(-KF_TILT_DEGREES)) *
                  Matrix::CreateRotationX(MathHelper::ToRadians(KF_TILT_DEGREES));
    mGroundMatrix =
        Matrix::CreateRotationZ(std::fmod(static_cast<float>(GameRandom::Get().NextDouble()), KF_TWO_PI));
    mpShadowTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_UFO_SHADOW);
    mpDustRingTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_TORNADO01);
    const int whoosh = GameRandom::Get().Next(0, 2);
    AudioMixer::CreateInstance(mpWhooshSound, whoosh == 0 ? AudioDictionary::E_METEOR_WHOOSH_1
                                                          : AudioDictionary::E_METEOR_WHOOSH_2);
    const int impact = GameRandom::Get().Next(0, 2);
    AudioMixer::CreateInstance(mpImpactSoundInstance, impact == 0 ? AudioDictionary::E_METEOR_IMPACT_1
                                                                  : AudioDictionary::E_METEOR_IMPACT_2);
    mfCraterScale = craterScale;
    mfUnused1 = unused1;
    mfUnused2 = unused2;
    mfUnused3 = unused3;
    mfShadowScale = shadowScale;
    // The lifted target is the meteor's resting point: the fall offset, shadow, ring and crater
    // are placed from it.
    mTarget = target + Vector3(0.0f, 0.0f, KF_TARGET_LIFT);
    mPosition3D = mTarget;
    mBlast = Smashbreaker(this);
    mBlast.LoadContent();
    mFire.Construct(Vector2(), 0, 1.0f, KF_FIRE_DEPTH, KF_FIRE_ROTATION,
                    AudioDictionary::E_MIXER_EXPLOSION_LARGE, nullptr, MixerInstance::E_PROXIMITY_NONE,
                    false);
    mSmokeTrail.Construct(KF_TRAIL_DEPTH, KF_TRAIL_INTERVAL, KF_TRAIL_SIZE);
    const float fall = MathHelper::ToRadians(KF_FALL_DEGREES);
    // A unit vector from the target back towards the start of the fall: (sin 30, -cos 30) is about
    // (0.5, -0.87). Update multiplies it by the remaining height, so with 10 left the meteor is
    // off its target by 5 in x and -8.7 in y.
    mFallDirection = Vector2(std::sin(fall), -std::cos(fall));

    mAnimator.ClearAllTimelines();
    // Key times count from Construct, as this timeline is started at its end. The shadow's alpha
    // grows during the fall, stays full until 4 and is gone at 5.
    mAnimator.CreateTimeline(miShadowAlphaTimeline);
    mAnimator.AddKey(miShadowAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miShadowAlphaTimeline, 0.005f, 0.0f, "play_audio");
    mAnimator.AddKey(miShadowAlphaTimeline, KF_FALL_TIME, 255.0f);
    mAnimator.AddKey(miShadowAlphaTimeline, 4.0f, 255.0f);
    mAnimator.AddKey(miShadowAlphaTimeline, 5.0f, 0.0f);
    mAnimator.CreateTimeline(miFallTimeline);
    mAnimator.AddKey(miFallTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFallTimeline, KF_FALL_TIME, 1.0f);
    // Runs from the full fall distance down to 0. Its "impact" key is the one signal for the
    // landing that Update, HandleContact and the drawing ask for, so it must stay on the key where
    // the height is 0.
    mAnimator.CreateTimeline(miHeightTimeline);
    mAnimator.AddKey(miHeightTimeline, 0.0f, KF_FALL_DISTANCE);
    mAnimator.AddKey(miHeightTimeline, KF_FALL_TIME, 0.0f, "impact");
    // The crater's alpha stays 0 through the fall, rises to 1 by 2.05 and fades between 4 and 5.
    // KF_FALL_TIME must lie below 2.05 to keep the keys in order.
    mAnimator.CreateTimeline(miCraterTimeline);
    mAnimator.AddKey(miCraterTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miCraterTimeline, KF_FALL_TIME, 0.0f);
    mAnimator.AddKey(miCraterTimeline, 2.05f, 1.0f);
    mAnimator.AddKey(miCraterTimeline, 4.0f, 1.0f);
    mAnimator.AddKey(miCraterTimeline, 5.0f, 0.0f);
    // The two ring timelines are only keyed here and start at the impact, so their times count
    // from the landing and not from Construct.
    mAnimator.CreateTimeline(miRingAlphaTimeline);
    mAnimator.AddKey(miRingAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miRingAlphaTimeline, 0.34f, 255.0f);
    mAnimator.AddKey(miRingAlphaTimeline, 3.0f, 0.0f);
    mAnimator.CreateTimeline(miRingScaleTimeline);
    mAnimator.AddKey(miRingScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miRingScaleTimeline, 0.34f, 1.0f);
    mAnimator.AddKey(miRingScaleTimeline, 1.5f, 2.0f);
    // Blends the fallen rock into the embedded one: 1 shows the first, 0 the second. The crater's
    // body is switched off at 4.5, which is 0.5 before the crater itself has faded.
    mAnimator.CreateTimeline(miRockTimeline);
    mAnimator.AddKey(miRockTimeline, 2.5f, 1.0f);
    mAnimator.AddKey(miRockTimeline, 4.5f, 0.0f, "stop_physics");
    mAnimator.CreateTimeline(miEndTimeline);
    mAnimator.AddKey(miEndTimeline, 4.0f, 255.0f);
    mAnimator.AddKey(miEndTimeline, 5.0f, 0.0f, "finished");
    for (int timeline : {miShadowAlphaTimeline, miFallTimeline, miHeightTimeline, miCraterTimeline,
                         miRockTimeline, miEndTimeline})
        mAnimator.Play(timeline);
    mbSmoking = false;
    mbOnFire = true;
}

bool Meteor::IsFinished() const
{
    return mAnimator.HasReachedKey(miEndTimeline, "finished");
}

bool Meteor::getHasJustImpacted() const
{
    return mAnimator.HasJustReachedKey(miHeightTimeline, "impact");
}

bool Meteor::Unload()
{
    Object::Unload();
    AudioMixer::DestroyInstance(mpWhooshSound);
    AudioMixer::DestroyInstance(mpImpactSoundInstance);
    mFire.StopAndDestroyAudio();
    mExplosion.Destruct();
    return true;
}

void Meteor::Update(StepTime step)
{
    mAnimator.Update(step.mfSimTimestep);
    if (mAnimator.HasJustReachedKey(miHeightTimeline, "impact")) {
        TriggerImpact();
        mAnimator.Play(miRingAlphaTimeline);
        mAnimator.Play(miRingScaleTimeline);
    }
    if (IsFinished())
        mbSmoking = false;
    // Box2D doesn't let a body be enabled or disabled while its world is stepping, so Update has
    // to run outside the physics step.
    if (mAnimator.HasJustReachedKey(miRockTimeline, "stop_physics") && mpBody != nullptr)
        mpBody->SetEnabled(false);
    mBlast.Update(this, false, step);
    const float height = mAnimator.GetFloat(miHeightTimeline);
    mPosition3D = mTarget + Vector3(mFallDirection.X, mFallDirection.Y, 0.0f) * height;
    if (mbSmoking)
        mSmoke.Update(Vector2(mTarget.X, mTarget.Y), false);
    mSmokeTrail.Update(mPosition3D, !mAnimator.HasReachedKey(miHeightTimeline, "impact"));
    mFire.Update();
    mExplosion.Update();
    if (mAnimator.HasJustReachedKey(miShadowAlphaTimeline, "play_audio") && mpWhooshSound != nullptr)
        mpWhooshSound->Play();
}

void Meteor::TriggerImpact()
{
    WorldScreenCamera::mCamera.StartShaking(KF_IMPACT_SHAKE_TIME, KF_IMPACT_SHAKE_MAGNITUDE);
    mbSmoking = true;
    mbOnFire = false;
    mSmoke.Construct(Vector2(mTarget.X, mTarget.Y), false, KF_SMOKE_DEPTH);
    SetupPhysicsBody();
    mBlast.Trigger(this, KF_BLAST_RADIUS, KF_BLAST_FORCE, 1, true);
    // SetupPhysicsBody has already moved mPosition, so the centre is taken from the crater's
    // place. It is set after Trigger, so that this offset centre is the one that stands.
    mBlast.setCentre(getPosition() + Vector3(KF_BLAST_OFFSET, KF_BLAST_OFFSET, 0.0f));
    if (mpImpactSoundInstance != nullptr)
        mpImpactSoundInstance->Play();
}

void Meteor::SetupPhysicsBody()
{
    // The body's origin is the corner of the outline, not its middle, which is why the position is
    // moved off the target. Position and size are set even when no body can be made.
    mPosition = mTarget + K_PHYSICS_BODY_OFFSET;
    mfWidth = mfLength = KF_CRATER_SIZE;
    b2World* world = WorldScreenObjects::mPhysicsWorld;
    if (world == nullptr || mpBody != nullptr)
        return;
    b2Vec2 points[KI_NUM_CRATER_POINTS];
    // Pixels become metres: with a crater scale of 0.25 the x of 256 counts as 64 ground pixels,
    // which are then divided by KF_GROUND_SCALE.
    for (int i = 0; i < KI_NUM_CRATER_POINTS; ++i)
        points[i].Set(KA_CRATER_OUTLINE[i].X * mfCraterScale / Ground::KF_GROUND_SCALE,
                      KA_CRATER_OUTLINE[i].Y * mfCraterScale / Ground::KF_GROUND_SCALE);
    b2PolygonShape shape;
    shape.Set(points, KI_NUM_CRATER_POINTS);
    shape.m_radius = KF_CRATER_POLYGON_RADIUS;
    SetBody(PhysicsShapes::CreateStaticBody(*world, shape, KF_CRATER_FRICTION,
                                            Vector2(mPosition.X, mPosition.Y)));
}

bool Meteor::HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact)
{
    // The base class decides whether the contact counts, and its answer is returned on every path;
    // the code below just adds the meteor's effects. They apply only in the step of the impact, so
    // an object that touches the rock later is not destroyed here.
    const bool counts = Object::HandleContact(own, other, contact);
    if (!counts || !getHasJustImpacted() || !mbFreeObjectIndicesInitialised)
        return counts;
    const CollisionUserData* data = CollisionUserData::FromBody(other->GetBody());
    if (data == nullptr || data->miKind != CollisionUserData::E_KIND_OBJECT || data->mpObject == nullptr)
        return counts;
    Object* struck = data->mpObject;
    // Other objects are marked before Destroy, so that the mark is already set while Destroy runs.
    // The player's vehicle isn't destroyed here: it gets the drive-in-again event and an
    // explosion.
    if (!struck->getIsPlayerVehicle()) {
        struck->setDestroyedByMeteor(true);
        struck->Destroy();
        return counts;
    }
    PlayEvents::Get().TriggerDriveInAgain(false);
    const Explosion::AudioParams audio(Explosion::E_AUDIO_SIZE_MEDIUM,
                                       MixerInstance::E_PROXIMITY_VEHICLE_EXPLOSIONS, getId());
    mExplosion.Construct(struck->getLayerDepth() + KF_EXPLOSION_DEPTH_OFFSET, Explosion::E_STYLE_DEFAULT,
                         mPosition3D, &audio);
    mPlayerHitPosition = struck->getPosition();
    return counts;
}

void Meteor::DrawShadow()
{
    if (mpShadowTexture == nullptr)
        return;
    // The fall timeline runs from 0 to 1, so the shadow grows from nothing to full size as the
    // meteor nears the ground.
    const Vector3 size = Vector3(mpShadowTexture->getSize().X, mpShadowTexture->getSize().Y, 0.0f) *
                         mfShadowScale * mAnimator.GetFloat(miFallTimeline) / Ground::KF_GROUND_SCALE;
    DrawGroundSprite(mpShadowTexture, mTarget, size, Alpha(mAnimator.GetFloat(miShadowAlphaTimeline)), 0.0f,
                     Vector2(0.5f, 0.5f), KF_SHADOW_DEPTH);
}

void Meteor::DrawDustRing()
{
    if (mpDustRingTexture == nullptr || !mAnimator.HasReachedKey(miHeightTimeline, "impact"))
        return;
    const Vector3 size = Vector3(mpDustRingTexture->getSize().X, mpDustRingTexture->getSize().Y, 0.0f) *
                         mAnimator.GetFloat(miRingScaleTimeline) / Ground::KF_GROUND_SCALE;
    DrawGroundSprite(mpDustRingTexture, mTarget, size, Alpha(mAnimator.GetFloat(miRingAlphaTimeline)), 0.0f,
                     Vector2(0.5f, 0.5f), KF_DUST_RING_DEPTH);
}

void Meteor::DrawMeteor3D(Camera& camera)
{
    // Sets scale, rotation, place and alpha anew for each draw, because the models come from the
    // dictionary by pointer and may be in use by several meteors at once. UpdateWorldMatrix has to
    // follow the three setters to take in their values.
    const auto draw = [&camera](Model3D* model, float scale, const Matrix& rotation, Vector3 at,
                                float alpha) {
        if (model == nullptr)
            return;
        model->meSourceBlend = Microsoft::Xna::Framework::Graphics::Blend::One;
        model->SetScaleFloat(scale);
        model->SetRotationMatrix(rotation);
        model->SetPosition(at);
        model->UpdateWorldMatrix();
        model->setAlpha(alpha);
        model->Draw(camera);
    };
    if (mAnimator.HasReachedKey(miHeightTimeline, "impact")) {
        const float crater = mAnimator.GetFloat(miCraterTimeline);
        // Once the blend has run out, the embedded rock is held at full strength and fades with
        // the crater alone. When the blend stands at 0.25, it is drawn at 0.75 of the crater's
        // alpha.
        const float rock =
            mAnimator.IsPlaying(miRockTimeline) ? 1.0f - mAnimator.GetFloat(miRockTimeline) : 1.0f;
        draw(mpScorchModel, KF_SCORCH_SCALE, mGroundMatrix, mTarget, KF_SCORCH_ALPHA * crater);
        draw(mpCraterModel, KF_ROCK_SCALE, mGroundMatrix, mTarget, crater);
        draw(mpEmbeddedModel, KF_ROCK_SCALE, mTiltMatrix, mTarget, crater * rock);
    }
    if (!mAnimator.IsFinished(miRockTimeline))
        draw(mpRockModel, KF_ROCK_SCALE, mTiltMatrix, mPosition3D, mAnimator.GetFloat(miRockTimeline));
}

} // namespace ZarvoLib
