/*
 * Stacks a backing, a spray can and a sheen into a button that fades in and out. AnimIn and
 * AnimOut only start a timeline and change the state; Update writes the alpha and settles on shown
 * or hidden once the timeline's last key is reached. Construct has to come first, because it
 * creates both timelines.
 */
#include "ZarvoLibWidgets/PaintButton.h"

#include "ZarvoLibWidgets/WidgetTap.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

// The sheen is this much narrower and lower than the backing.
constexpr float KF_SHEEN_INSET_X = 20.0f;
constexpr float KF_SHEEN_INSET_Y = 14.0f;
constexpr float KF_FADE_IN_PEAK_TIME = 0.3f;
constexpr float KF_FADE_IN_PEAK = 1.2f;
constexpr float KF_FADE_IN_END = 0.5f;
constexpr float KF_FADE_OUT_END = 0.3f;

} // namespace

void PaintButton::Construct()
{
    mBackingImage = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BACKING));
    mSprayCanImage = CGt2dObjectImage(TextureSheetManager::GetTexture(K_SPRAY_CAN));
    const Vector2 backing = mBackingImage.getInnerSize();
    mSprayCanImage.setHandle({0.5f, 0.5f});
    mSprayCanImage.setPosition(backing * 0.5f);

    mAnimator.CreateTimeline(miFadeInTimeline);
    mAnimator.AddKey(miFadeInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeInTimeline, KF_FADE_IN_PEAK_TIME, KF_FADE_IN_PEAK);
    // The marker on the last key is what Update waits for to leave the fading state.
    mAnimator.AddKey(miFadeInTimeline, KF_FADE_IN_END, 1.0f, K_DONE);
    mAnimator.CreateTimeline(miFadeOutTimeline);
    mAnimator.AddKey(miFadeOutTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miFadeOutTimeline, KF_FADE_OUT_END, 0.0f, K_DONE);

    meState = E_STATE_SHOWN;
    setInnerSize(backing);
    setOriginalSize(backing);
    // A 160 by 112 backing asks for a sheen of 140 by 98.
    mSheen.Construct(Vector2(backing.X - KF_SHEEN_INSET_X, backing.Y - KF_SHEEN_INSET_Y));
    mSheen.setHandle({0.5f, 0.5f});
    mSheen.setPosition(backing * 0.5f);
    setPressFeedback(true);
}

void PaintButton::Destruct()
{
    mAnimator.ClearAllTimelines();
}

void PaintButton::SetBackingColour(Color colour)
{
    mBackingImage.setColour(colour);
}

void PaintButton::AnimIn()
{
    // A button already shown or fading in is left alone, so repeated calls do not restart the
    // fade.
    if (meState != E_STATE_FADING_OUT && meState != E_STATE_HIDDEN)
        return;
    // The fade starts again from 0, whatever alpha an interrupted fade-out had reached.
    mAnimator.Reset(miFadeInTimeline);
    mAnimator.Play(miFadeInTimeline);
    meState = E_STATE_FADING_IN;
}

void PaintButton::AnimOut()
{
    if (meState != E_STATE_FADING_IN && meState != E_STATE_SHOWN)
        return;
    mAnimator.Reset(miFadeOutTimeline);
    mAnimator.Play(miFadeOutTimeline);
    meState = E_STATE_FADING_OUT;
}

void PaintButton::Update()
{
    // Advanced before the state is handled, so a fade begun since the last update already moves in
    // this one.
    mAnimator.Update(FrameClock::GetGameTimestep());
    switch (meState) {
    case E_STATE_FADING_IN:
        // The fade-in overshoots to 1.2; an alpha is kept within 0 to 1 by the frame.
        setAlpha(mAnimator.GetFloat(miFadeInTimeline));
        // The final alpha was written just above, so the shown state has nothing left to set.
        if (mAnimator.HasJustReachedKey(miFadeInTimeline, K_DONE))
            meState = E_STATE_SHOWN;
        break;
    case E_STATE_FADING_OUT:
        setAlpha(mAnimator.GetFloat(miFadeOutTimeline));
        if (mAnimator.HasJustReachedKey(miFadeOutTimeline, K_DONE))
            meState = E_STATE_HIDDEN;
        break;
    case E_STATE_HIDDEN:
        setAlpha(0.0f);
        break;
    case E_STATE_SHOWN:
        break;
    }
}

bool PaintButton::HasTouched() const
{
    // Taps count as soon as the fade-in starts and stop as soon as the fade-out does.
    return (meState == E_STATE_FADING_IN || meState == E_STATE_SHOWN) && IsFirstTapInside(*this);
}

void PaintButton::OnAddToTree()
{
    AddChild(&mBackingImage, 0);
    AddChild(&mSprayCanImage, 1);
    AddChild(&mSheen, 2);
}

void PaintButton::OnRemoveFromTree()
{
    mBackingImage.RemoveFromTree();
    mSprayCanImage.RemoveFromTree();
    mSheen.RemoveFromTree();
}

} // namespace ZarvoLib
