/*
 * Slides a model across the screen in a straight line and turns it, once a start delay has passed.
 * The constructor lays out both timelines but plays just the delay; Update advances them and
 * starts the turn when the delay's end key is reached. Draw moves the vehicle as well as rendering
 * it, so a frame without a Draw call leaves it where it was.
 */
#include "ZarvoLibRendering/DummyVehicle.h"

#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/Model3D.h"

namespace ZarvoLib {

namespace {

constexpr const char* KS_STARTED = "started";

} // namespace

DummyVehicle::DummyVehicle(Model3D* model, Vector2 direction, Vector2 position, float speed, float startDelay,
                           float startRotation, float rotationChange, float rotationTime)
    : mpModel(model), mDirection(direction), mPosition(position), mfSpeed(speed)
{
    mAnimator.CreateTimeline(miStartTimeline);
    mAnimator.AddKey(miStartTimeline, 0.0f, 0.0f);
    // Both keys hold 0 because only the time matters: the named key is what Update waits for.
    mAnimator.AddKey(miStartTimeline, startDelay, 0.0f, KS_STARTED);
    mAnimator.Play(miStartTimeline);
    mAnimator.CreateTimeline(miRotationTimeline);
    mAnimator.AddKey(miRotationTimeline, 0.0f, startRotation);
    // Keys are in degrees and the change is relative: start 90 with change -45 ends at 45.
    mAnimator.AddKey(miRotationTimeline, rotationTime, startRotation + rotationChange);
}

void DummyVehicle::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    if (mAnimator.HasJustReachedKey(miStartTimeline, KS_STARTED))
        mAnimator.Play(miRotationTimeline);
}

void DummyVehicle::Draw()
{
    if (!getIsStarted())
        return;
    // One step per drawn frame, whatever the timestep: the speed is in pixels per frame.
    mPosition += mDirection * mfSpeed;
    // Tested after the move, so a vehicle without a model still travels.
    if (mpModel == nullptr)
        return;
    using Microsoft::Xna::Framework::MathHelper;
    mpModel->setAlpha(1.0f);
    mpModel->SetRotationMatrix(
        Model3D::CreateRotationRadians(MathHelper::ToRadians(mAnimator.GetFloat(miRotationTimeline))));
    mpModel->SetPosition(WorldScreenCamera::ScreenToWorldPosition(mPosition) +
                         Microsoft::Xna::Framework::Vector3(0.0f, 0.0f, KF_HEIGHT));
    mpModel->UpdateWorldMatrix();
    mpModel->Draw(WorldScreenCamera::mCamera);
}

} // namespace ZarvoLib
