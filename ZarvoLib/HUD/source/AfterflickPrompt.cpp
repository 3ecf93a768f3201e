/*
 * Places four arrows round the player's vehicle and scales them with two timelines of one
 * animator, one for growing and one for shrinking. Show starts the growth; Update notices the
 * afterflick ending, switches to the shrink and copies the running timeline's value into mfScale,
 * which sizes all four arrows. A phase runs while its clock is 0 or more, and starting one stops
 * the other. Construct must come before Show, because it makes the timelines that Show plays.
 */
#include "AfterflickPrompt.h"

#include <cmath>

#include "Z4Animator/Timeline.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

constexpr float KA_ARROW_ROTATIONS[AfterflickPrompt::KI_NUM_ARROWS] = {270.0f, 180.0f, 90.0f, 0.0f};
constexpr float KF_RADIANS_PER_DEGREE = 0.017453292519943295f;

} // namespace

void AfterflickPrompt::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mfGrowTime = 0.0f;
    mfShrinkTime = 0.0f;
    mfScale = 0.0f;
    mbAfterflickWasActive = false;
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miGrowTimeline);
    mAnimator.AddKey(miGrowTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miGrowTimeline, KF_GROW_TIME, KF_PROMPT_SCALE);
    mAnimator.SetType(miGrowTimeline, Timeline::E_SMOOTH);
    mAnimator.CreateTimeline(miShrinkTimeline);
    mAnimator.AddKey(miShrinkTimeline, 0.0f, KF_PROMPT_SCALE);
    mAnimator.AddKey(miShrinkTimeline, KF_SHRINK_TIME, 0.0f);
}

void AfterflickPrompt::Destruct()
{
    mAnimator.ClearAllTimelines();
}

void AfterflickPrompt::LoadContent()
{
    for (int i = 0; i < KI_NUM_ARROWS; ++i) {
        // The arrow leaves the tree before it is overwritten, because OnAddToTree registers the
        // address of this very element.
        maArrows[i].RemoveFromTree();
        maArrows[i] = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ARROW_SMALL));
        maArrows[i].setHandle(Vector2(0.5f, 0.5f));
        maArrows[i].setRotation(KA_ARROW_ROTATIONS[i]);
        maArrows[i].setScaleFloat(mfScale);
    }
}

void AfterflickPrompt::UnloadContent()
{
    mfGrowTime = -1.0f;
    mfShrinkTime = -1.0f;
}

void AfterflickPrompt::OnAddToTree()
{
    for (int i = 0; i < KI_NUM_ARROWS; ++i)
        AddChild(&maArrows[i], i);
    HUDComponent::OnAddToTree();
}

void AfterflickPrompt::OnRemoveFromTree()
{
    for (CGt2dObjectImage& arrow : maArrows)
        arrow.RemoveFromTree();
}

void AfterflickPrompt::Reset()
{
    HUDComponent::Reset();
    mfGrowTime = -1.0f;
    mfShrinkTime = -1.0f;
    mAnimator.Reset(miGrowTimeline);
    mAnimator.Reset(miShrinkTimeline);
}

void AfterflickPrompt::Pause()
{
    HUDComponent::Pause();
    for (CGt2dObjectImage& arrow : maArrows)
        arrow.setVisible(false);
}

void AfterflickPrompt::Resume()
{
    HUDComponent::Resume();
    for (CGt2dObjectImage& arrow : maArrows)
        arrow.setVisible(true);
}

void AfterflickPrompt::Show()
{
    HUDComponent::Show();
    mfGrowTime = 0.0f;
    mfShrinkTime = -1.0f;
    mAnimator.Reset(miShrinkTimeline);
    mAnimator.Reset(miGrowTimeline);
    mAnimator.Play(miGrowTimeline);
}

void AfterflickPrompt::Update()
{
    HUDComponent::Update();
    // mbAfterflickWasActive also stands still here, so an afterflick that ends during a pause is
    // still noticed in the first update after Resume.
    if (!mbIsShown || mbIsPaused)
        return;
    Player& player = WorldScreenObjects::mPlayer;
    const bool afterflick =
        player.getHasAVehicle() && player.getCurrentPlayerVehicle()->getIsAfterflickActive();
    // Only the change from active to ended starts the shrink, and not while one is running. The
    // shrink begins at full scale even if the growth was cut short.
    if (mbAfterflickWasActive && !afterflick && mfShrinkTime < 0.0f) {
        mfGrowTime = -1.0f;
        mfShrinkTime = 0.0f;
        mAnimator.Reset(miGrowTimeline);
        mAnimator.Reset(miShrinkTimeline);
        mAnimator.Play(miShrinkTimeline);
    }
    mbAfterflickWasActive = afterflick;

    const float step = FrameClock::GetTimestep();
    mAnimator.Update(step);
    if (mfGrowTime >= 0.0f) {
        mfGrowTime += step;
        // The scale is read before the finish test, so the phase's end value stays in mfScale
        // after its clock stops.
        mfScale = mAnimator.GetFloat(miGrowTimeline);
        if (mAnimator.IsFinished(miGrowTimeline))
            mfGrowTime = -1.0f;
    } else if (mfShrinkTime >= 0.0f) {
        mfShrinkTime += step;
        mfScale = mAnimator.GetFloat(miShrinkTimeline);
        if (mAnimator.IsFinished(miShrinkTimeline))
            mfShrinkTime = -1.0f;
    }

    // Without a vehicle the arrows keep their last position and drawn scale, though the phases
    // above have moved on.
    if (!player.getHasAVehicle())
        return;
    const Vector2 centre =
        WorldScreenCamera::WorldToScreenPosition(player.getCurrentPlayerVehicle()->getPosition(), true);
    for (int i = 0; i < KI_NUM_ARROWS; ++i) {
        // Each arrow stands on the side it points to: rotation 0 points up the screen.
        const float radians = KA_ARROW_ROTATIONS[i] * KF_RADIANS_PER_DEGREE;
        // Screen y grows downwards, hence the minus: rotation 90 gives (1, 0), 60 pixels right of
        // the vehicle, and rotation 0 gives (0, -1), 60 pixels above it.
        const Vector2 out(std::sin(radians), -std::cos(radians));
        maArrows[i].setPosition(centre + out * KF_ARROW_DISTANCE);
        maArrows[i].setScaleFloat(mfScale);
    }
}

} // namespace ZarvoLib
