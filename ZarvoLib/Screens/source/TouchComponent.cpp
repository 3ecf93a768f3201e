/*
 * Shows a brief glow where the screen is touched. Construct builds one flash timeline;
 * UpdateAnimation restarts it on a touch-down, moves the frame to that point and turns the
 * timeline's value into scale and alpha. The glow image becomes a child when the component enters
 * the tree, and the frame takes its size from it there.
 */
#include "ZarvoLibScreens/TouchComponent.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;

} // namespace

TouchComponent::TouchComponent()
{
    TouchComponent::Construct();
}

TouchComponent::~TouchComponent()
{
    RemoveFromTree();
    TouchComponent::OnRemoveFromTree();
}

void TouchComponent::Construct()
{
    CGt2dFrame::Construct();
    mAnimator.ClearAllTimelines();
    miFlashTimeline = -1;
    mAnimator.CreateTimeline(miFlashTimeline);
    // Each key is a time and a value: 0 at the start, 0.7 at 0.1, 1 at 0.2, then held at 1 until
    // 0.3.
    mAnimator.AddKey(miFlashTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFlashTimeline, 0.1f, 0.7f);
    mAnimator.AddKey(miFlashTimeline, 0.2f, 1.0f);
    mAnimator.AddKey(miFlashTimeline, 0.3f, 1.0f);
    setScaleFloat(0.0f);
}

void TouchComponent::OnAddToTree()
{
    mGlow.Construct();
    mGlow.setImageTexture(UIImageDictionary::GetTexture(K_GLOW_IMAGE));
    setInnerSize(mGlow.getInnerSize());
    setOriginalSize(mGlow.getInnerSize());
    setHandle(Vector2(0.5f, 0.5f));
    AddChild(&mGlow, 0);
}

void TouchComponent::OnRemoveFromTree()
{
    mGlow.RemoveFromTree();
}

bool TouchComponent::UpdateAnimation(float dt)
{
    mAnimator.Update(dt);
    // Touches are read also while real input is hidden (under a pop-up): it is shown for this read
    // only.
    const bool hidden = !InputManager::getShowRealInput();
    if (hidden)
        InputManager::setShowRealInput(true);
    const TouchInputState& touches = InputManager::mTouchInputState;
    if (touches.GetNumTouchDownPoints() > 0) {
        Vector2 point = touches.GetTouchDownPoint(0);
        HI::ApplyInverseGlobalScaleToPoint(point.X, point.Y);
        mAnimator.Reset(miFlashTimeline);
        mAnimator.Play(miFlashTimeline);
        setPosition(point);
    }
    // Undone only if this call switched it on; a return added above this point would leave real
    // input showing.
    if (hidden)
        InputManager::setShowRealInput(false);
    // Read after the restart above, so the frame of a touch samples the new flash and not the old
    // one.
    const float value = mAnimator.GetFloat(miFlashTimeline);
    setScaleFloat(ScaleFor(value));
    setAlpha(FlowManager::IsInGame() ? 0.0f : AlphaFor(value));
    CGt2dFrame::UpdateAnimation(dt);
    return false;
}

} // namespace ZarvoLib
