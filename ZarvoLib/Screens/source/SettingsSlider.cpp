/*
 * Turns a held finger's place along a track into a value and shows it as a knob position and a bar
 * width. Each Update measures the track, reads the finger, then places knob and bar, so they show
 * the value of the same frame. Between frames the value and the idle flag carry the state; the
 * flag tells the page which slider has the drag.
 */
#include "SettingsSlider.h"

#include <algorithm>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;

// The frame's inner and design size: the whole area the three sliders of a page take.
const CGt2dFrame::Vector2 K_FRAME_SIZE(775.0f, 430.0f);

} // namespace

void SettingsSlider::Construct(Vector2 offset, Vector2 size, AnimationLayer* backing, AnimationLayer* knob,
                               float value, Color colour)
{
    mOffset = offset;
    mSize = size;
    mpBacking = backing;
    mpKnob = knob;
    mfValue = value;
    mbIdle = true;
    if (mpKnob)
        mpKnob->setPressFeedback(true);
    mBar = CGt2dObjectImage(View::mDot);
    mBar.setColour(colour);
    UpdateBounds();
    setInnerSize(K_FRAME_SIZE);
    setOriginalSize(K_FRAME_SIZE);
}

void SettingsSlider::UpdateBounds()
{
    const Vector2 corner = mpBacking ? mpBacking->getTopLeft() : Vector2(0.0f, 0.0f);
    float left = corner.X + mOffset.X, top = corner.Y + mOffset.Y;
    float right = left + mSize.X, bottom = top + mSize.Y;
    if (getApplyGlobalScale()) {
        HI::ApplyGlobalScaleToPoint(left, top);
        HI::ApplyGlobalScaleToPoint(right, bottom);
    }
    mBounds = Vector4(left, top, right, bottom);
}

void SettingsSlider::Update(bool enabled)
{
    // The backing may have moved since the last frame, so the track is measured before the finger
    // is compared with it.
    UpdateBounds();
    const TouchInputState& touch = InputManager::mTouchInputState;
    const bool holding = touch.IsHolding();
    // Without its layers the slider has no track to follow.
    if (enabled && holding && mpBacking) {
        const Vector2 hold = touch.GetHoldPoint();
        const float left = mBounds.X, top = mBounds.Y, right = mBounds.Z, bottom = mBounds.W;
        if (hold.X > left - KF_SIDE_MARGIN && hold.X < right + KF_SIDE_MARGIN &&
            hold.Y > top - KF_END_MARGIN && hold.Y < bottom + KF_END_MARGIN && right > left) {
            // Stays false while the finger is held, even outside the margins, where the value just
            // stops changing.
            mbIdle = false;
            // With a track from 661 to 975, a hold at 818 gives 157 / 314 = 0.5; a hold in a side
            // margin is clamped to 0 or 1.
            mfValue = std::clamp((hold.X - left) / (right - left), 0.0f, 1.0f);
        }
    }
    const Vector2 corner = mpBacking ? mpBacking->getTopLeft() : Vector2(0.0f, 0.0f);
    if (mpKnob)
        mpKnob->setPosition(Vector2(corner.X + mOffset.X + mfValue * mSize.X, mpKnob->getPosition().Y));
    mBar.setPosition(Vector2(corner.X + mOffset.X - KF_BAR_OFFSET_X, corner.Y + mOffset.Y - KF_BAR_OFFSET_Y));
    mBar.setInnerSize(Vector2(mfValue * mSize.X, mSize.Y));
    // Runs even when disabled, so lifting the finger always ends the drag.
    if (!mbIdle && !holding)
        mbIdle = true;
}

void SettingsSlider::OnAddToTree()
{
    AddChild(&mBar, 0);
}

void SettingsSlider::OnRemoveFromTree()
{
    mBar.RemoveFromTree();
}

} // namespace ZarvoLib
