#include "ZarvoLibFeatures/Monster.h"

#include <cmath>

#include "ZarvoLibResources/ModelDictionary.h"

namespace ZarvoLib {

namespace {

// Where the camera looks and from how high while the monster plays. The look-at's y is the
// junction's middle; its x is 160 m instead of the middle's 80 so that the monster, which stands
// at 200 m and walks its body from 191.8 to 160.3 m, 45.8 m up, with its claws and antennae
// reaching to about 115 m, is in view: from the usual distance of 185 m and this elevation the
// view spans about 86 to 234 m on the ground, and every part of the body stays within it through
// the walk cycle.
constexpr float KF_LOOK_AT_X = 160.0f;
constexpr float KF_LOOK_AT_Y = 80.0f;
constexpr float KF_CAMERA_ELEVATION = 65.0f;

} // namespace

Monster::Monster(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
                 AudioDictionary::Range comment)
    : SuperFeature(type, bonus, title, comment), mLookAtPosition(KF_LOOK_AT_X, KF_LOOK_AT_Y, 0.0f),
      mStartPosition(200.0f, 87.0f, 5.0f), mfCameraElevation(KF_CAMERA_ELEVATION),
      mpDefinition(std::make_unique<MonsterDefinition>(MonsterDefinition::MakeLobster()))
{
}

Monster::~Monster() = default;

void Monster::Initialize()
{
    mAnimator.CreateTimeline(miMasterTimeline);
    mAnimator.AddKey(miMasterTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miMasterTimeline, KF_DURATION, 0.0f, "done");
}

void Monster::LoadLevel()
{
    for (MonsterPartDefinition& part : mpDefinition->maParts)
        part.mpModel = ModelDictionary::GetModel(part.meModel);
    mpInstance = std::make_unique<MonsterInstance>(mpDefinition.get());
    mpInstance->mPosition = mPosition;
}

void Monster::UnloadLevel()
{
    mpInstance.reset();
    for (MonsterPartDefinition& part : mpDefinition->maParts)
        part.mpModel = nullptr;
}

void Monster::Clear()
{
    SuperFeature::Clear();
    mAnimator.Reset(miMasterTimeline);
    if (mpInstance != nullptr)
        mpInstance->Clear();
}

void Monster::Trigger()
{
    Clear();
    mbHasTriggered = mbIsPlaying = true;
    mfFeatureScoreTime = KF_DURATION;
    mAnimator.Play(miMasterTimeline);
    mPosition = mStartPosition;
    if (mpInstance != nullptr) {
        mpInstance->Play();
        mpInstance->mPosition = mPosition;
    }
}

void Monster::Update(StepTime step)
{
    SuperFeature::Update(step);
    // The appearance lasts 13 s of simulation time; the body walks on game time.
    mAnimator.Update(step.mfSimTimestep);
    mbIsPlaying = mAnimator.IsPlaying(miMasterTimeline);
    if (mpInstance == nullptr || !mbIsPlaying)
        return;
    mpInstance->UpdateAnimation(step.mfGameTimestep);
    mpInstance->SetLocalMatrices();
    mpInstance->Flatten();
    mpInstance->UpdateFootprints(step.mfGameTimestep);
}

bool Monster::HasHitPosition(Vector3 position) const
{
    if (mpInstance == nullptr)
        return false;
    return std::fabs(position.X - mpInstance->GetBodyPosition().X) < KF_HIT_HALF_WIDTH;
}

void Monster::Draw(Camera& camera)
{
    if (mpInstance != nullptr)
        mpInstance->Draw(camera, getIsPlaying());
}

Monster::Vector2 Monster::GetFootForce(Vector3 position) const
{
    return mpInstance != nullptr ? mpInstance->mFootSmashbreaker.GetForce(position) : Vector2();
}

void Monster::ClearFootprints()
{
    if (mpInstance != nullptr)
        mpInstance->ClearFootprints();
}

} // namespace ZarvoLib
