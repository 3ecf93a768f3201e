/*
 * Plays one meteor strike on the junction from keyframe timelines held in a single animator.
 * Initialize must run before Clear, Trigger or Update, because it creates the timelines they
 * address by id. Trigger rewinds everything and starts the fall with its fire and smoke; Update
 * moves the meteor along a fixed line until the "impact" key ends the fire and starts the dust.
 * The distance timeline is the master clock: its end stops play, while Draw goes on showing the
 * crater. HasHitPosition answers from the radius that Update stored.
 */
#include "ZarvoLibFeatures/SuperMeteor.h"

#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "ZarvoLibRendering/ScreenSprite.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr float KF_SUPER_TWO_PI = 6.2831855f;
// The middle of the junction (metres), where the meteor strikes and the camera looks.
constexpr float KF_SUPER_TARGET = 80.0f;
// The path comes in 30 degrees off straight down the screen, rising as steeply as it runs.
constexpr float KF_PATH_DEGREES = 30.0f;
constexpr float KF_PATH_RISE = 0.5f;
constexpr float KF_SUPER_TILT_DEGREES = 25.0f;
// The impact's shake: magnitude (metres) for this long.
constexpr float KF_SUPER_IMPACT_SHAKE_MAGNITUDE = 0.3f;
constexpr float KF_SUPER_IMPACT_SHAKE_TIME = 1.0f;
// The fire while the meteor flies: its rotation (degrees), its drawn size and alpha.
constexpr float KF_SUPER_FIRE_ROTATION = 30.0f;
constexpr float KF_SUPER_FIRE_SIZE = 4.5f;
// The smoke trail: seconds between puffs, puff size.
constexpr float KF_SUPER_TRAIL_INTERVAL = 0.03f;
constexpr float KF_SUPER_TRAIL_SIZE = 256.0f;
constexpr float KF_SUPER_SCORCH_ALPHA = 0.7f;
// The shadow turns into a splat at the impact: its angle (degrees), stretch and pivot.
constexpr float KF_SPLAT_DEGREES = 30.0f;
constexpr float KF_SHADOW_SIZE = 0.5f;
constexpr float KF_DUST_SIZE = 0.8f;

// White at an animated alpha of 0 to 255.
Color SuperMeteorAlpha(float alpha)
{
    // The cast drops the fraction, so 155.9 becomes 155 and anything below 1 is fully transparent.
    return Color(255, 255, 255, static_cast<int>(alpha));
}

} // namespace

// The look-at point doubles as the strike point, which Initialize copies into mImpactPoint. In the
// tilt the left matrix applies first, as usual with XNA's row vectors: -25 degrees about y, then
// 25 about x.
SuperMeteor::SuperMeteor(ESuperFeature::ESuperFeature type, EBonusScoreType bonus,
                         AudioDictionary::Range title, AudioDictionary::Range comment)
    : SuperFeature(type, bonus, title, comment), mCameraLookAt(KF_SUPER_TARGET, KF_SUPER_TARGET, 0.0f),
      mTilt(Matrix::CreateRotationY(MathHelper::ToRadians(-KF_SUPER_TILT_DEGREES)) *
            Matrix::CreateRotationX(MathHelper::ToRadians(KF_SUPER_TILT_DEGREES)))
{
}

// Defined here, where Fire and MeteorSmokeTrail are complete types, because the smart pointers
// that own them need that to delete them.
SuperMeteor::~SuperMeteor() = default;

// Writes the geometry and all keyframes; nothing plays until Trigger. A timeline added here also
// needs its id in the list in Clear, and in Trigger's unless it starts later.
void SuperMeteor::Initialize()
{
    mImpactPoint = mCameraLookAt;
    mbActive = false;
    // Chosen here and not in Trigger, so repeated strikes leave the crater at the same angle.
    mCraterRotation = Matrix::CreateRotationZ(
        std::fmod(static_cast<float>(GameRandom::Get().NextDouble()), KF_SUPER_TWO_PI));
    const float path = MathHelper::ToRadians(KF_PATH_DEGREES);
    mDirection = Vector3(std::sin(path), -std::cos(path), KF_PATH_RISE);
    // Length 1 makes the distance timeline read directly as the distance from the impact point.
    // The vector is (0.5, -0.866, 0.5) with length 1.118 before this, and about (0.447, -0.775,
    // 0.447) after.
    mDirection.Normalize();

    mAnimator.CreateTimeline(miDistanceTimeline);
    mAnimator.AddKey(miDistanceTimeline, 0.0f, KF_FALL_DISTANCE);
    mAnimator.AddKey(miDistanceTimeline, KF_FALL_START, KF_FALL_DISTANCE);
    // Update finds this key by its name, so the two strings must match.
    mAnimator.AddKey(miDistanceTimeline, KF_IMPACT_TIME, 0.0f, "impact");
    mAnimator.AddKey(miDistanceTimeline, KF_DURATION, 0.0f, "done");
    mAnimator.CreateTimeline(miShadowAlphaTimeline);
    mAnimator.AddKey(miShadowAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miShadowAlphaTimeline, KF_IMPACT_TIME, 156.0f);
    mAnimator.CreateTimeline(miShadowSizeTimeline);
    mAnimator.AddKey(miShadowSizeTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miShadowSizeTimeline, KF_IMPACT_TIME, 1.0f);
    mAnimator.CreateTimeline(miCraterAlphaTimeline);
    mAnimator.AddKey(miCraterAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miCraterAlphaTimeline, KF_IMPACT_TIME, 0.0f);
    mAnimator.AddKey(miCraterAlphaTimeline, 3.96f, 1.0f);
    mAnimator.CreateTimeline(miHitRadiusTimeline);
    mAnimator.AddKey(miHitRadiusTimeline, 0.0f, 0.0f);
    // The hit circle opens shortly before the landing, reaches 5 at the impact and then spreads to
    // 100 by 6.05 seconds.
    mAnimator.AddKey(miHitRadiusTimeline, 3.74f, 0.0f);
    mAnimator.AddKey(miHitRadiusTimeline, KF_IMPACT_TIME, 5.0f);
    mAnimator.AddKey(miHitRadiusTimeline, 6.05f, 100.0f);
    mAnimator.CreateTimeline(miMeteorAlphaTimeline);
    mAnimator.AddKey(miMeteorAlphaTimeline, 4.07f, 1.0f);
    mAnimator.AddKey(miMeteorAlphaTimeline, 9.9f, 0.0f);
    // The dust's times count from the impact.
    mAnimator.CreateTimeline(miDustAlphaTimeline);
    mAnimator.AddKey(miDustAlphaTimeline, 0.0f, 255.0f);
    mAnimator.AddKey(miDustAlphaTimeline, 0.7f, 255.0f);
    mAnimator.AddKey(miDustAlphaTimeline, 3.7f, 0.0f);
    mAnimator.CreateTimeline(miDustSizeTimeline);
    mAnimator.AddKey(miDustSizeTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miDustSizeTimeline, 1.0f, 5.0f);
}

void SuperMeteor::UnloadGlobal()
{
    // Only forgets the pointers, which came from the dictionaries; nothing is deleted here.
    mpMeteorModel = mpRockModel = mpCraterModel = mpScorchModel = nullptr;
    mpShadowTexture = mpDustTexture = nullptr;
}

void SuperMeteor::LoadLevel()
{
    mpMeteorModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_METEOR_01);
    mpRockModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_METEOR_02);
    mpCraterModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_CRATER);
    mpScorchModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_CRATER_SCORCHMARK);
    for (Model3D* model : {mpCraterModel, mpScorchModel})
        if (model != nullptr)
            model->mbAlphaBlendEnable = true;
    mpShadowTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_UFO_SHADOW);
    mpDustTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_TORNADO01);
    mpSmokeTrail.reset();
    mpFire.reset();
}

void SuperMeteor::UnloadLevel()
{
    UnloadGlobal();
    mpFire.reset();
    mpSmokeTrail.reset();
}

// Besides the rewind, mbActive stops Draw and a radius of 0 stops HasHitPosition. The dust
// timelines are reset too, since an earlier impact may have left them running.
void SuperMeteor::Clear()
{
    SuperFeature::Clear();
    mbActive = false;
    mfHitRadius = 0.0f;
    for (int timeline :
         {miShadowAlphaTimeline, miShadowSizeTimeline, miDistanceTimeline, miCraterAlphaTimeline,
          miDustAlphaTimeline, miDustSizeTimeline, miHitRadiusTimeline, miMeteorAlphaTimeline})
        mAnimator.Reset(timeline);
}

// Starting from Clear lets a strike be triggered again in mid-fall. The dust timelines are missing
// from the play list because Update starts them at the impact.
void SuperMeteor::Trigger()
{
    Clear();
    mbHasTriggered = mbIsPlaying = mbActive = true;
    mfFeatureScoreTime = KF_DURATION;
    for (int timeline : {miDistanceTimeline, miShadowAlphaTimeline, miShadowSizeTimeline, miHitRadiusTimeline,
                         miMeteorAlphaTimeline, miCraterAlphaTimeline})
        mAnimator.Play(timeline);
    // Set here as well as in Update, so that the meteor has its starting place if Draw runs first.
    mPosition = mCameraLookAt + mDirection * mAnimator.GetFloat(miDistanceTimeline);
    const float depth = KF_LAYER_DEPTH + KF_TRAIL_DEPTH_OFFSET;
    mpFire = std::make_unique<Fire>();
    mpFire->Construct(Vector2(), 0, 1.0f, depth + LayerDepths::KF_FIRE_LAYER_DEPTH_OFFSET,
                      KF_SUPER_FIRE_ROTATION, AudioDictionary::E_MIXER_EXPLOSION_LARGE, nullptr,
                      MixerInstance::E_PROXIMITY_NONE, false);
    mpSmokeTrail = std::make_unique<MeteorSmokeTrail>();
    mpSmokeTrail->Construct(depth + LayerDepths::KF_SMOKE_LAYER_DEPTH_OFFSET, KF_SUPER_TRAIL_INTERVAL,
                            KF_SUPER_TRAIL_SIZE);
}

// The animator advances first, since the later steps read it. After the distance timeline ends the
// early return skips the rest, but mbActive stays set, so the crater remains until Clear or
// Initialize.
void SuperMeteor::Update(StepTime step)
{
    SuperFeature::Update(step);
    mAnimator.Update(step.mfSimTimestep);
    mbIsPlaying = mAnimator.IsPlaying(miDistanceTimeline);
    if (!mbIsPlaying)
        return;
    // Runs in the update that passes the key. Dropping the fire here is why Update and Draw test
    // mpFire for null.
    if (mAnimator.HasJustReachedKey(miDistanceTimeline, "impact")) {
        WorldScreenCamera::mCamera.StartShaking(KF_SUPER_IMPACT_SHAKE_TIME, KF_SUPER_IMPACT_SHAKE_MAGNITUDE);
        mpFire.reset();
        mAnimator.Play(miDustAlphaTimeline);
        mAnimator.Play(miDustSizeTimeline);
    }
    // From the impact on the distance is 0, so the meteor rests exactly on the impact point.
    mPosition = mImpactPoint + mDirection * mAnimator.GetFloat(miDistanceTimeline);
    if (mpSmokeTrail != nullptr)
        mpSmokeTrail->Update(mPosition, !getHasImpacted());
    if (mpFire != nullptr)
        mpFire->Update();
    mfHitRadius = mAnimator.GetFloat(miHitRadiusTimeline);
}

// The test is strict, so a radius of 0 hits nothing, not even the impact point itself. Height
// counts in the distance too.
bool SuperMeteor::HasHitPosition(Vector3 position) const
{
    return Vector3::Distance(position, mImpactPoint) < mfHitRadius;
}

void SuperMeteor::Draw(Camera& camera)
{
    if (!mbActive)
        return;
    DrawShadow();
    DrawMeteor3D(camera);
    if (mpSmokeTrail != nullptr)
        mpSmokeTrail->Draw();
    if (mpFire != nullptr)
        mpFire->Draw(camera, mPosition, KF_SUPER_FIRE_SIZE, 1.0f);
    DrawDustRing();
}

// Stays at the impact point instead of following the meteor, and grows there as the meteor comes
// in. From the impact it is turned 30 degrees, doubled along its second axis and given an
// off-centre pivot.
void SuperMeteor::DrawShadow()
{
    if (mpShadowTexture == nullptr)
        return;
    const bool splat = getHasImpacted();
    const float angle = splat ? MathHelper::ToRadians(KF_SPLAT_DEGREES) : 0.0f;
    const Vector3 stretch = splat ? Vector3(1.0f, 2.0f, 0.0f) : Vector3(1.0f);
    const Vector2 pivot = splat ? Vector2(0.6f, 0.4f) : Vector2(0.5f, 0.5f);
    // Pixels become world size through the ground scale. At full size a 100 by 100 texture gives
    // 100 * 0.5 = 50 each way, over the scale; the splat's stretch makes the second 100.
    const Vector3 size = Vector3(static_cast<float>(mpShadowTexture->getWidth()),
                                 static_cast<float>(mpShadowTexture->getHeight()), 0.0f) *
                         KF_SHADOW_SIZE * mAnimator.GetFloat(miShadowSizeTimeline) * stretch /
                         Ground::getGroundScale();
    DrawGroundSprite(mpShadowTexture, mImpactPoint, size,
                     SuperMeteorAlpha(mAnimator.GetFloat(miShadowAlphaTimeline)), angle, pivot,
                     KF_LAYER_DEPTH + KF_SHADOW_DEPTH_OFFSET);
}

void SuperMeteor::DrawMeteor3D(Camera& camera)
{
    // The world matrix is rebuilt after rotation and position are set and before the draw. Alpha
    // and blending must be set by the caller beforehand.
    const auto draw = [&camera](Model3D* model, const Matrix& rotation, Vector3 at) {
        if (model == nullptr)
            return;
        model->SetRotationMatrix(rotation);
        model->SetPosition(at);
        model->UpdateWorldMatrix();
        model->Draw(camera);
    };
    if (getHasImpacted()) {
        const float k = mAnimator.GetFloat(miCraterAlphaTimeline);
        if (mpScorchModel != nullptr) {
            mpScorchModel->mbAlphaBlendEnable = true;
            mpScorchModel->setAlpha(KF_SUPER_SCORCH_ALPHA * k);
            mpScorchModel->meSourceBlend = Microsoft::Xna::Framework::Graphics::Blend::One;
            mpScorchModel->SetScaleFloat(1.0f);
        }
        draw(mpScorchModel, mCraterRotation, mImpactPoint);
        if (mpCraterModel != nullptr) {
            mpCraterModel->mbAlphaBlendEnable = true;
            mpCraterModel->setAlpha(k);
        }
        draw(mpCraterModel, mCraterRotation, mImpactPoint);
        draw(mpRockModel, mTilt, mImpactPoint);
    }
    // Once landed, the meteor shares the rock's place and tilt, so its fade uncovers the rock
    // drawn just before. After the fade it is skipped altogether.
    if (!mAnimator.IsFinished(miMeteorAlphaTimeline) && mpMeteorModel != nullptr) {
        mpMeteorModel->mbAlphaBlendEnable = true;
        mpMeteorModel->setAlpha(mAnimator.GetFloat(miMeteorAlphaTimeline));
        draw(mpMeteorModel, mTilt, mPosition);
    }
}

void SuperMeteor::DrawDustRing()
{
    if (mpDustTexture == nullptr || !getHasImpacted())
        return;
    // The ring grows from 1 to 5 times its base size in the first second after the impact, then
    // keeps that size while it fades. At full size a 100-pixel width gives 100 * 5 * 0.8 = 400
    // over the ground scale.
    const Vector3 size = Vector3(static_cast<float>(mpDustTexture->getWidth()),
                                 static_cast<float>(mpDustTexture->getHeight()), 0.0f) *
                         mAnimator.GetFloat(miDustSizeTimeline) * KF_DUST_SIZE / Ground::getGroundScale();
    DrawGroundSprite(mpDustTexture, mImpactPoint, size,
                     SuperMeteorAlpha(mAnimator.GetFloat(miDustAlphaTimeline)), 0.0f, Vector2(0.5f, 0.5f),
                     KF_LAYER_DEPTH + LayerDepths::KF_SMOKE_LAYER_DEPTH_OFFSET);
}

} // namespace ZarvoLib
