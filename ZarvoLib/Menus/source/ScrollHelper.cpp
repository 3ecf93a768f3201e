/*
 * Turns touch drags into a scroll position along one axis, with coasting, a soft pull back at the
 * ends and an optional glide to a snap point. Update runs the states: waiting, touching, moving,
 * then moving to target if there are snap points, and waiting again. A new touch inside the touch
 * area starts a drag from any of them. Velocity is the distance per Update call, not per second;
 * it carries a drag over into coasting and answers the scrolling queries.
 */
#include "ZarvoLibMenus/ScrollHelper.h"

#include <cmath>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// The four values are left, top, right and bottom, not a width and height.
ScrollHelper::Vector4 WholeScreen()
{
    return ScrollHelper::Vector4(0.0f, 0.0f, static_cast<float>(View::miScreenWidth),
                                 static_cast<float>(View::miScreenHeight));
}

} // namespace

ScrollHelper::ScrollHelper() : mTouchArea(WholeScreen()) { }

void ScrollHelper::Construct(float overshootSize, float startPosition, float minPosition, float maxPosition,
                             EScrollDirection direction, const vystl::vector<float>& snapPoints)
{
    mfVelocity = 0.0f;
    mfOvershootSize = overshootSize;
    mfMinPosition = minPosition;
    mfMaxPosition = maxPosition;
    meDirection = direction;
    mfCurrentPosition = startPosition;
    // Copied into the kept list: an entry that sets it again makes no heap call.
    maSnapPoints.assign(snapPoints.begin(), snapPoints.end());
    miState = E_STATE_WAITING;
    miTargetSnapIndex = 0;
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miSnapTimeline);
    // Construct resets the area, so a smaller one has to be set afterwards.
    mTouchArea = WholeScreen();
}

ScrollHelper::Vector2 ScrollHelper::ToDesign(Vector2 point)
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    HI::ApplyInverseGlobalScaleToPoint(point.X, point.Y);
    return point;
}

// Expects the point as the touch input gives it, before ToDesign. The edges do not count: x = 0 is
// outside the whole screen area.
bool ScrollHelper::IsInsideTouchArea(Vector2 point) const
{
    return point.X > mTouchArea.X && point.X < mTouchArea.Z && point.Y > mTouchArea.Y &&
           point.Y < mTouchArea.W;
}

ScrollHelper::Vector2 ScrollHelper::GetScaledTouchDownPoint() const
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    // The zero vector stands for no touch and cannot be told from a real point, so TryStartDrag
    // makes the same test before it relies on the result.
    if (touch.GetNumTouchDownPoints() < 1 || !IsInsideTouchArea(touch.GetTouchDownPoint(0)))
        return Vector2();
    return ToDesign(touch.GetTouchDownPoint(0));
}

ScrollHelper::Vector2 ScrollHelper::GetScaledHoldPoint() const
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (!touch.IsHolding() || !IsInsideTouchArea(touch.GetHoldPoint()))
        return Vector2();
    return ToDesign(touch.GetHoldPoint());
}

bool ScrollHelper::TryStartDrag()
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (touch.GetNumTouchDownPoints() < 1 || !IsInsideTouchArea(touch.GetTouchDownPoint(0)))
        return false;
    miState = E_STATE_TOUCHING;
    mfVelocity = 0.0f;
    mLastTouchPoint = GetScaledTouchDownPoint();
    return true;
}

void ScrollHelper::DragTo(Vector2 point)
{
    const float delta = Axis(point) - Axis(mLastTouchPoint);
    mfVelocity = delta;
    mLastTouchPoint = point;
    mfCurrentPosition += delta;
    // The position may pass the ends by KF_OVERSHOOT_FACTOR times the overshoot size. Beyond that,
    // the share KF_PULL of the excess is taken back per call: 20 too far becomes 20 * (1 -
    // KF_PULL).
    const float low = mfMinPosition - KF_OVERSHOOT_FACTOR * mfOvershootSize;
    const float high = mfMaxPosition + KF_OVERSHOOT_FACTOR * mfOvershootSize;
    if (mfCurrentPosition < low)
        mfCurrentPosition += KF_PULL * (low - mfCurrentPosition);
    else if (mfCurrentPosition > high)
        mfCurrentPosition -= KF_PULL * (mfCurrentPosition - high);
}

void ScrollHelper::Update()
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    switch (miState) {
    case E_STATE_WAITING:
        mfVelocity = 0.0f;
        TryStartDrag();
        return;
    case E_STATE_TOUCHING:
        // A touch that begins during a drag resets the last point, so the position does not jump
        // by the distance between two fingers.
        TryStartDrag();
        if (touch.IsHolding() && IsInsideTouchArea(touch.GetHoldPoint())) {
            DragTo(GetScaledHoldPoint());
        } else if (touch.IsHolding()) {
            // A finger that slid out of the area lets go of the list, which coasts on with the
            // last velocity.
            miState = E_STATE_MOVING;
        } else {
            // The last stretch up to the release point counts too, and becomes the coasting speed.
            DragTo(ToDesign(touch.GetTouchesEndedPoint()));
            miState = E_STATE_MOVING;
        }
        return;
    case E_STATE_MOVING:
        if (TryStartDrag())
            return;
        mfVelocity *= KF_DECAY;
        mfCurrentPosition += mfVelocity;
        if (mfCurrentPosition < mfMinPosition)
            mfCurrentPosition += KF_PULL * (mfMinPosition - mfCurrentPosition);
        else if (mfCurrentPosition > mfMaxPosition)
            mfCurrentPosition -= KF_PULL * (mfCurrentPosition - mfMaxPosition);
        if (std::fabs(mfVelocity) < KF_SNAP_SPEED && !maSnapPoints.empty()) {
            miTargetSnapIndex = GetTargetIndex();
            // The timeline is reused for each glide, so the old keys go before the new start and
            // end are set.
            mAnimator.ClearKeyframesSafe(miSnapTimeline);
            mAnimator.AddKey(miSnapTimeline, 0.0f, mfCurrentPosition);
            mAnimator.AddKey(miSnapTimeline, KF_SNAP_SECONDS,
                             maSnapPoints[static_cast<size_t>(miTargetSnapIndex)]);
            mAnimator.SetType(miSnapTimeline, Timeline::E_SMOOTH);
            mAnimator.Play(miSnapTimeline);
            miState = E_STATE_MOVING_TO_TARGET;
        } else if (std::fabs(mfVelocity) < KF_STOP_SPEED) {
            miState = E_STATE_WAITING;
            mfVelocity = 0.0f;
        }
        return;
    case E_STATE_MOVING_TO_TARGET:
        mAnimator.Update(View::GetGameTimestep());
        // The position still holds the last frame's value here, so a drag takes over in mid-glide
        // without a jump.
        if (TryStartDrag())
            return;
        if (mAnimator.IsFinished(miSnapTimeline))
            miState = E_STATE_WAITING;
        // Read even in the frame that finishes, so that the position ends on the snap point.
        mfCurrentPosition = mAnimator.GetFloat(miSnapTimeline);
        return;
    default:
        return;
    }
}

// Halts at the current position, even between snap points; a glide under way is not resumed.
void ScrollHelper::StopMovement()
{
    miState = E_STATE_WAITING;
    mfVelocity = 0.0f;
}

bool ScrollHelper::GetIsScrolling() const
{
    if (miState == E_STATE_WAITING)
        return false;
    if (miState == E_STATE_MOVING)
        return true;
    // Reached while touching or gliding. A glide keeps the velocity it began with, as it does not
    // update it.
    return std::fabs(mfVelocity) >= KF_SCROLLING_SPEED;
}

bool ScrollHelper::GetIsScrollingLeft() const
{
    // Left means a growing position. The test is strict, so at exactly KF_SCROLLING_SPEED neither
    // direction is reported.
    return std::fabs(mfVelocity) > KF_SCROLLING_SPEED && mfVelocity > 0.0f;
}

bool ScrollHelper::GetIsScrollingRight() const
{
    return std::fabs(mfVelocity) > KF_SCROLLING_SPEED && mfVelocity < 0.0f;
}

// Compares magnitudes, so positions and snap points may differ in sign: at -310 with points 0, 300
// and 600 the distances are 310, 10 and 290, giving index 1. On a tie the earlier point wins. An
// empty list also gives 0, which is why Update checks for points first.
int ScrollHelper::GetTargetIndex() const
{
    int best = 0;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < maSnapPoints.size(); ++i) {
        const float distance = std::fabs(std::fabs(mfCurrentPosition) - std::fabs(maSnapPoints[i]));
        if (i == 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace ZarvoLib
