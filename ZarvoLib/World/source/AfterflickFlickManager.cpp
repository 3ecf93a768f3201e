/*
 * Measures a finger drag over the ground while no player vehicle is driving: its offset from where
 * it began and its average speed. Update switches between idle and tracking, and Measure refreshes
 * the figures on each held step and once more as the finger lifts, so they stay readable after the
 * release until the next drag or Reset clears them.
 */
#include "ZarvoLibWorld/AfterflickFlickManager.h"

#include <algorithm>
#include <cmath>

#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/IPauseButtonQuery.h"

namespace ZarvoLib {

namespace {

// A drag this short or shorter has no offset or speed yet (s).
constexpr float KF_MIN_DRAG_TIME = 0.001f;

} // namespace

AfterflickFlickManager::Vector3 AfterflickFlickManager::GetWorldPoint(Vector2 screenPoint)
{
    return DriveInTouchSplineManager::ScreenToGround(screenPoint);
}

void AfterflickFlickManager::Reset()
{
    // The drag time is not cleared here; Update zeroes it when the next drag starts.
    miState = E_STATE_IDLE;
    mbWasHolding = mbJustReleased = mbHasStart = false;
    mStartPoint = mCurrentPoint = Vector3(-1.0f, -1.0f, 0.0f);
    mfOffsetX = mfOffsetY = mfVelocity = 0.0f;
}

void AfterflickFlickManager::Measure(Vector2 screenPoint)
{
    mCurrentPoint = GetWorldPoint(screenPoint);
    if (mfDragTime <= KF_MIN_DRAG_TIME) {
        mfOffsetX = mfOffsetY = mfVelocity = 0.0f;
        return;
    }
    mfOffsetX = mCurrentPoint.X - mStartPoint.X;
    mfOffsetY = mCurrentPoint.Y - mStartPoint.Y;
    // This is the average over the whole drag, not the speed at the release: an offset of (3, 4)
    // after 0.5 s gives 5 / 0.5 = 10.
    mfVelocity = std::sqrt(mfOffsetX * mfOffsetX + mfOffsetY * mfOffsetY) / mfDragTime;
}

void AfterflickFlickManager::Update(StepTime step)
{
    const float timestep = step.mfSimTimestep;
    if (timestep == 0.0f)
        return;
    // A finger still down when the driving ends must lift before a drag can start; otherwise the
    // touch that steered the vehicle would be taken for a flick.
    if (WorldScreenObjects::mPlayer.getIsCurrentVehicleDriving()) {
        mbWaitingForNewTouch = true;
        return;
    }
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (mbWaitingForNewTouch) {
        if (touch.GetNumTouchDownPoints() == 0)
            return;
        mbWaitingForNewTouch = false;
    }
    const bool holding = touch.IsHolding() && !IsPauseButtonHolding();
    mbJustReleased = mbWasHolding && !holding;

    if (miState == E_STATE_TRACKING) {
        if (holding) {
            mfDragTime += timestep;
            Measure(touch.GetHoldPoint());
        } else if (mbJustReleased) {
            mfDragTime += timestep;
            Measure(touch.GetTouchesEndedPoint());
            miState = E_STATE_IDLE;
        }
    } else if (!mbWasHolding && holding) {
        mfOffsetX = mfOffsetY = mfVelocity = 0.0f;
        mStartPoint = mCurrentPoint = GetWorldPoint(touch.GetHoldPoint());
        mbHasStart = true;
        miState = E_STATE_TRACKING;
        mfDragTime = 0.0f;
    }
    mbWasHolding = holding;
}

} // namespace ZarvoLib
