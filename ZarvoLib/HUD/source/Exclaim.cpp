/*
 * Hangs a bouncing text over a world position for a limited time. OnAddToTree builds the bounce
 * and starts the timer, then UpdateAnimation moves the text and answers true when it is time to
 * go. The bounce runs on the game timestep, the display time on FrameClock's other step, and a
 * negative timer means nothing is counting.
 */
#include "Exclaim.h"

#include "MarkerBounce.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/TrafficManager.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

void Exclaim::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mfTimer = -1.0f;
}

bool Exclaim::getShowable() const
{
    return WorldScreenCamera::mLastVehicleZoom.getIsTriggered();
}

void Exclaim::LoadContent()
{
    mText.Construct(Fonts::m2dFuturaBoldFont, StringId::EXCLAIM, KF_TEXT_HEIGHT,
                    CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
    mText.setHandle(Vector2(0.5f, 0.8f));
    mText.setColour(Color(255, 0, 0, 255));
    mText.setOutlineColour(Color(255, 255, 255, 255));
    mText.setOutlineOffset(Vector2(1.0f, 1.0f));
    mText.setDropShadowColour(Color(0, 0, 0, 204));
    mText.setDropShadowOffset(Vector2(2.0f, 2.0f));
}

void Exclaim::Reset()
{
    HUDComponent::Reset();
    mfTimer = -1.0f;
    // The timeline is built in OnAddToTree, so before that there is none to restart: its index
    // starts at -1.
    if (mbInTree) {
        mAnimator.Reset(miBounceTimeline);
        mAnimator.Play(miBounceTimeline);
    }
}

void Exclaim::BuildBounce()
{
    MarkerBounce::Build(mAnimator, miBounceTimeline);
}

void Exclaim::OnAddToTree()
{
    AddChild(&mText, 0);
    HUDComponent::OnAddToTree();
    BuildBounce();
    mfTimer = mfDisplayTime;
    mbInTree = true;
}

void Exclaim::OnRemoveFromTree()
{
    mText.RemoveFromTree();
    mbInTree = false;
}

bool Exclaim::UpdateAnimation(float elapsedSeconds)
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    const float bounce = mAnimator.GetFloat(miBounceTimeline);
    const ObjectId* followed = WorldScreenCamera::mLastVehicleZoom.getLastVehicleEscapingId();
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    // The zoom may follow nothing, and its id may outlive the vehicle, so both are tested before
    // the position is asked for.
    if (followed != nullptr && traffic.IsValid(followed)) {
        // A bounce value of 0.5 puts the text 1.5 world units above the vehicle; a larger value
        // brings it lower.
        const Vector3 over = traffic.CarPosition(followed) + Vector3(0.0f, 2.0f - bounce, 0.0f);
        mText.setPosition(WorldScreenCamera::WorldToScreenPosition(over, true));
        mText.setTextHeight(KF_TEXT_HEIGHT);
        mText.setVisible(true);
    } else {
        mText.setVisible(false);
    }
    if (mAnimator.IsFinished(miBounceTimeline)) {
        mAnimator.Reset(miBounceTimeline);
        mAnimator.Play(miBounceTimeline);
    }
    // Once below zero the timer stands still, which keeps the result below true.
    if (mfTimer >= 0.0f)
        mfTimer -= FrameClock::GetTimestep();
    CGt2dFrame::UpdateAnimation(elapsedSeconds);
    return !IsInTree() || mfTimer <= 0.0f;
}

} // namespace ZarvoLib
