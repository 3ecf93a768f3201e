/*
 * Implements two HUD pieces that follow the player's vehicle: the You marker and the Bubble. Each
 * frame both advance an animator, turn a world point near the vehicle into a screen position and
 * place their pictures there. The marker is showable while mfTimer is not negative; Show, Resume
 * and the idle check in Update refill that timer and UpdateAnimation runs it down. The bubble's
 * timelines are built in Construct and started by Reset.
 */
#include "You.h"

#include "MarkerBounce.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/Bubble.h"
#include "ZarvoLibPulse/SyncPulse.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

void You::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mfIdleLimit = KF_FIRST_IDLE_LIMIT;
}

void You::Show()
{
    HUDComponent::Show();
    mfTimer = KF_DISPLAY_TIME;
}

void You::LoadContent()
{
    mImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_YOU));
    mImage.setHandle(Vector2(1.0f, 0.5f));
    mText.Construct(Fonts::m2dHelveticaStdBd, StringId::YOU, 30.0f, CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mText.setHandle(Vector2(1.0f, 0.5f));
    mText.setColour(Color(255, 168, 0, 255));
}

void You::LoadStage()
{
    HUDComponent::LoadStage();
    // A loaded stage starts with 5 s on the timer, but a Show after this replaces it with the
    // shorter KF_DISPLAY_TIME.
    mfTimer = 5.0f;
}

void You::UnloadStage()
{
    mfTimer = -1.0f;
    Reset();
}

void You::Reset()
{
    HUDComponent::Reset();
    mfIdleLimit = KF_FIRST_IDLE_LIMIT;
    // The bounce timeline is built in OnAddToTree; before that its index is still -1, so it must
    // not be reset or played.
    if (mbInTree) {
        mAnimator.Reset(miBounceTimeline);
        mAnimator.Play(miBounceTimeline);
    }
}

void You::Resume()
{
    HUDComponent::Resume();
    // During the end sequence the timer keeps whatever value it had.
    if (!SuperFeatureManager::IsPlayingEndSequence())
        mfTimer = KF_DISPLAY_TIME;
}

void You::BuildBounce()
{
    MarkerBounce::Build(mAnimator, miBounceTimeline);
}

void You::OnAddToTree()
{
    AddChild(&mImage, 0);
    AddChild(&mText, 1);
    HUDComponent::OnAddToTree();
    BuildBounce();
    // Raised only after BuildBounce, because Reset takes this flag as proof that the timeline
    // exists.
    mbInTree = true;
}

void You::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
    mText.RemoveFromTree();
    mbInTree = false;
}

void You::Update()
{
    if (WorldScreenObjects::mbZudavOverDetected || SuperFeatureManager::IsPlayingEndSequence())
        return;
    Player& player = WorldScreenObjects::mPlayer;
    if (player.getInactiveTime() > mfIdleLimit) {
        mfTimer = KF_DISPLAY_TIME;
        player.ResetInactiveTime();
        // Only Construct and Reset bring the 5 s limit back; activity by the player does not.
        mfIdleLimit = KF_LATER_IDLE_LIMIT;
    }
}

bool You::UpdateAnimation(float elapsedSeconds)
{
    // The bounce and the display time run on FrameClock's step; elapsedSeconds only goes on to the
    // base class.
    const float step = FrameClock::GetTimestep();
    mAnimator.Update(step);
    const float bounce = mAnimator.GetFloat(miBounceTimeline);
    Player& player = WorldScreenObjects::mPlayer;
    if (player.getHasAVehicle()) {
        const Vector3 at =
            player.getCurrentPlayerVehicle()->getPosition() + Vector3(bounce - 2.0f, 0.0f, 0.0f);
        mImage.setPosition(WorldScreenCamera::WorldToScreenPosition(at, true));
    }
    // Both handles are at the middle of the right edge, so going left by the image's width puts
    // the text's right end at the image's left edge: an image at x 400 and 50 wide puts it at 350.
    mText.setPosition(mImage.getPosition() - Vector2(mImage.getInnerSize().X, 2.0f));
    if (mAnimator.IsFinished(miBounceTimeline)) {
        mAnimator.Reset(miBounceTimeline);
        mAnimator.Play(miBounceTimeline);
    }
    // The last step takes the timer below zero, which ends showability, and it then stays there
    // until refilled.
    if (mfTimer >= 0.0f)
        mfTimer -= step;
    return CGt2dFrame::UpdateAnimation(elapsedSeconds);
}

// ---- bubble ----

void Bubble::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miStalkTimeline);
    mAnimator.AddKey(miStalkTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miStalkTimeline, 0.125f, KF_BUBBLE_SCALE);
    mAnimator.CreateTimeline(miStarTimeline);
    mAnimator.AddKey(miStarTimeline, 0.1f, 0.0f);
    mAnimator.AddKey(miStarTimeline, 0.14f, KF_BUBBLE_LARGE_SCALE);
    // Alternating small and large from 0.74 s, 0.7 s apart, ending small at 4.94 s.
    for (int i = 0; i < 7; ++i) {
        mAnimator.AddKey(miStarTimeline, 0.74f + 0.7f * static_cast<float>(i), KF_BUBBLE_SCALE);
        // Each large key comes 0.1 s after its small one, leaving 0.6 s to shrink: small at 0.74,
        // large at 0.84, small at 1.44.
        if (i < 6)
            mAnimator.AddKey(miStarTimeline, 0.84f + 0.7f * static_cast<float>(i), KF_BUBBLE_LARGE_SCALE);
    }
}

bool Bubble::getShowable() const
{
    return !WorldScreenObjects::mbZudavOverDetected;
}

void Bubble::LoadContent()
{
    mStalk = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_CRASHBUBBLE_STALK));
    mStalk.setHandle(Vector2(0.0f, 1.0f));
    mStar = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_CRASHBUBBLE_STAR));
    mStar.setHandle(Vector2(0.5f, 0.5f));
}

void Bubble::OnAddToTree()
{
    AddChild(&mStalk, 0);
    AddChild(&mStar, 1);
    HUDComponent::OnAddToTree();
}

void Bubble::OnRemoveFromTree()
{
    mStalk.RemoveFromTree();
    mStar.RemoveFromTree();
}

void Bubble::Reset()
{
    HUDComponent::Reset();
    mbIsBusted = false;
    mAnimator.ResetAll();
    // The timelines only run once the smashbreaker is there to announce; a bubble that never
    // played them would stay at scale 0.
    if (WorldScreenObjects::mPlayer.getSmashbreakerAvailable())
        mAnimator.PlayAll();
    // The HUD's pulsing pieces start their beat together with the bubble.
    SyncPulse::Restart();
}

bool Bubble::UpdateAnimation(float elapsedSeconds)
{
    mAnimator.Update(elapsedSeconds);
    Player& player = WorldScreenObjects::mPlayer;
    if (player.getHasAVehicle()) {
        BasePlayerVehicle* vehicle = player.getCurrentPlayerVehicle();
        const float half = 0.5f * vehicle->getDimensions2D().X;
        // The stalk is anchored at 45 degrees on a circle of half the vehicle's width: a width of
        // 4 gives offsets of about 1.41 along +x and -y.
        const float diagonal = 0.70710677f * half;
        mStalk.setPosition(WorldScreenCamera::WorldToScreenPosition(
            vehicle->getPosition() + Vector3(diagonal, -diagonal, 0.0f), true));
        const Vector2 size = mStar.getTextureSize();
        // The offset uses the fixed KF_BUBBLE_SCALE, not the animated scale, so the star's centre
        // stays put while it pulses.
        mStar.setPosition(mStalk.getPosition() +
                          Vector2(size.X * 0.5f * KF_BUBBLE_SCALE, size.Y * -0.5f * KF_BUBBLE_SCALE));
    }
    mStalk.setScaleFloat(mAnimator.GetFloat(miStalkTimeline));
    mStar.setScaleFloat(mAnimator.GetFloat(miStarTimeline));
    CGt2dFrame::UpdateAnimation(elapsedSeconds);
    return false;
}

} // namespace ZarvoLib
