/*
 * Plays camera zooms by blending between two views, each a look-at point, a distance and an
 * elevation. Update moves one timeline on, lets a finished move pass to its next state, refreshes
 * the destination from the vehicles or the camera, and blends start and destination into mCurrent.
 * A zoom is either a single move or a first move, a hold and a return. ClampToPlayArea keeps
 * look-at points inside limits that Reset picks by screen shape, so the screen size must be set
 * before Reset runs.
 */
#include "ZarvoLibRendering/ZoomManager.h"

#include <algorithm>
#include <cmath>

#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibRendering/CameraInstance.h"
#include "ScreenShape.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibRendering/RenderedWorld.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"

namespace ZarvoLib {

namespace {

// The right limit of the play area is a formula of its own, not a constant pair.
constexpr float KF_RIGHT_CLAMP = 160.0f;
// Taken off in proportion to u: the right limit is 160 at u = 0 and 120 at u = 1.
constexpr float KF_RIGHT_CLAMP_ZOOMED_OUT_CHANGE = 40.0f;

ZoomManager::ZoomPosition Lerp(const ZoomManager::ZoomPosition& a, const ZoomManager::ZoomPosition& b,
                               float t)
{
    return {ZoomManager::Vector3::Lerp(a.mLookAt, b.mLookAt, t),
            a.mfDistance + (b.mfDistance - a.mfDistance) * t,
            a.mfElevation + (b.mfElevation - a.mfElevation) * t};
}

} // namespace

// The one timeline is created here and reused by every move; Reset leaves it alone. Since Reset
// also stores the play-area limits, building even a temporary ZoomManager can change them.
ZoomManager::ZoomManager()
{
    mAnimator.CreateTimeline(miZoomTimeline);
    Reset();
}

// Static, so it works from the limits the last Reset stored, whichever instance ran it. Z passes
// through untouched.
ZoomManager::Vector3 ZoomManager::ClampToPlayArea(Vector3 p, float distance, bool locked)
{
    // u is 0 at the zoomed-in distance and 1 at the zoomed-out one, but is not held to that range.
    // With 70 and 145, a distance of 125 gives 1 - 20 / 75 = 0.733, and 220 gives 2.
    const float u =
        1.0f - (KF_ZOOMED_OUT_DISTANCE - distance) / (KF_ZOOMED_OUT_DISTANCE - KF_ZOOMED_IN_DISTANCE);
    const float left = KF_ZOOMED_IN_LEFT_CLAMP + (KF_ZOOMED_OUT_LEFT_CLAMP - KF_ZOOMED_IN_LEFT_CLAMP) * u;
    const float right = KF_RIGHT_CLAMP - KF_RIGHT_CLAMP_ZOOMED_OUT_CHANGE * u;
    p.X = p.X < left ? left : std::min(p.X, right);

    const float top = mfZoomedInTopClamp + (mfZoomedOutTopClamp - mfZoomedInTopClamp) * u;
    const float inBottom = locked ? mfZoomedInBottomClamp : mfZoomedInUnlockedBottomClamp;
    const float outBottom = locked ? mfZoomedOutBottomClamp : mfZoomedOutUnlockedBottomClamp;
    const float bottom = inBottom + (outBottom - inBottom) * u;
    // The limits may cross, which std::clamp does not allow, so the top is tested first. With top
    // 90 and bottom 80, y = 85 becomes 90 while y = 95 passes the top test and becomes 80.
    p.Y = p.Y < top ? top : std::min(p.Y, bottom);
    return p;
}

void ZoomManager::Reset()
{
    meZoomType = E_ZOOM_NONE;
    mePreviousZoomType = E_ZOOM_NONE;
    mCurrent = mStart = mDestination = ZoomPosition();
    miZoomState = E_STATE_IDLE;
    mfFirstDuration = mfHoldDuration = mfReturnDuration = -1.0f;

    const int width = HostScreen::getScreenWidth();
    const int height = HostScreen::getScreenHeight();
    struct Limits {
        float inTop, inBottom, inUnlockedBottom, outTop, outBottom, outUnlockedBottom;
    };
    const Limits* limits = nullptr;
    static constexpr Limits k16By9{KF_ZOOMED_IN_TOP_CLAMP_16_9,
                                   KF_ZOOMED_IN_BOTTOM_CLAMP_16_9,
                                   KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_16_9,
                                   KF_ZOOMED_OUT_TOP_CLAMP_16_9,
                                   KF_ZOOMED_OUT_BOTTOM_CLAMP_16_9,
                                   KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_16_9};
    static constexpr Limits k4By3{
        KF_ZOOMED_IN_TOP_CLAMP_4_3,  KF_ZOOMED_IN_BOTTOM_CLAMP_4_3,  KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_4_3,
        KF_ZOOMED_OUT_TOP_CLAMP_4_3, KF_ZOOMED_OUT_BOTTOM_CLAMP_4_3, KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_4_3};
    static constexpr Limits k3By2{
        KF_ZOOMED_IN_TOP_CLAMP_3_2,  KF_ZOOMED_IN_BOTTOM_CLAMP_3_2,  KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_3_2,
        KF_ZOOMED_OUT_TOP_CLAMP_3_2, KF_ZOOMED_OUT_BOTTOM_CLAMP_3_2, KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_3_2};
    switch (GetScreenShape(width, height)) {
    case EScreenShape::E_16_9:
        limits = &k16By9;
        break;
    case EScreenShape::E_4_3:
        limits = &k4By3;
        break;
    case EScreenShape::E_3_2:
        limits = &k3By2;
        break;
    case EScreenShape::E_OTHER:
        break;
    }
    // A screen of any other shape matches no set and keeps the limits already stored.
    if (limits != nullptr) {
        mfZoomedInTopClamp = limits->inTop;
        mfZoomedInBottomClamp = limits->inBottom;
        mfZoomedInUnlockedBottomClamp = limits->inUnlockedBottom;
        mfZoomedOutTopClamp = limits->outTop;
        mfZoomedOutBottomClamp = limits->outBottom;
        mfZoomedOutUnlockedBottomClamp = limits->outUnlockedBottom;
    }
}

void ZoomManager::Update(const CameraInstance& camera)
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    if (meZoomType == E_ZOOM_NONE)
        return;
    UpdateState();
    // Asked again because UpdateState may just have ended the zoom, and an ended zoom must not
    // move its destination.
    if (meZoomType != E_ZOOM_NONE)
        UpdateDestinationPosition(camera);
    // Also runs in the frame that ends a zoom, so the view lands on the final destination instead
    // of stopping one step short.
    mCurrent = Lerp(mStart, mDestination, mAnimator.GetFloat(miZoomTimeline));
}

void ZoomManager::SetAndPlayAnimation(float duration)
{
    mAnimator.ClearKeyframesSafe(miZoomTimeline);
    mAnimator.AddKey(miZoomTimeline, 0.0f, 0.0f);
    // This move covers 60% of the way in the first half of its time: over 2 s the keys are 0 at 0
    // s, 0.6 at 1 s and 1 at 2 s.
    if (meZoomType == E_ZOOM_SMASHBREAKER && miZoomState == E_STATE_FIRST_MOVE)
        mAnimator.AddKey(miZoomTimeline, duration / 2.0f, 0.6f);
    mAnimator.AddKey(miZoomTimeline, duration, 1.0f);
    mAnimator.SetType(miZoomTimeline, Timeline::E_SMOOTH);
    mAnimator.Play(miZoomTimeline);
}

void ZoomManager::UpdateState()
{
    if (!mAnimator.IsFinished(miZoomTimeline))
        return;
    switch (miZoomState) {
    case E_STATE_SINGLE_MOVE:
    case E_STATE_RETURN_MOVE:
        mePreviousZoomType = meZoomType;
        meZoomType = E_ZOOM_NONE;
        miZoomState = E_STATE_IDLE;
        break;
    case E_STATE_FIRST_MOVE:
        // The hold runs from the destination to the destination: the camera follows only where
        // the destination itself moves.
        mStart = mDestination;
        SetAndPlayAnimation(mfHoldDuration);
        miZoomState = E_STATE_HOLD;
        break;
    case E_STATE_HOLD:
        // The start must be taken before the next line overwrites the destination, or the return
        // would begin where it ends.
        mStart = mDestination;
        mDestination = mReturnDestination;
        SetAndPlayAnimation(mfReturnDuration);
        miZoomState = E_STATE_RETURN_MOVE;
        break;
    default:
        break;
    }
}

void ZoomManager::UpdateDestinationPosition(const CameraInstance& camera)
{
    const bool framesVehicles = meZoomType == E_ZOOM_SPECIAL_VEHICLE || meZoomType == E_ZOOM_LAST_ESCAPE;
    Vector3 own;
    Vector3 ownVelocity;
    const bool hasVehicle = RenderedWorld::getPlayerVehicle(own, ownVelocity);
    // The default target, kept by the return move and by zoom types without a case below:
    // following the camera's desired look-at brings the view back to where the camera now wants to
    // be.
    Vector3 target = camera.mDesiredLookAt;
    if (miZoomState != E_STATE_RETURN_MOVE) {
        switch (meZoomType) {
        case E_ZOOM_END_STAGE:
        case E_ZOOM_PLAYER_LEAVING:
        case E_ZOOM_LAST_VEHICLE:
        case E_ZOOM_GOOD_COPS:
            target = mDestination.mLookAt;
            break;
        case E_ZOOM_SPECIAL_VEHICLE:
        case E_ZOOM_LAST_ESCAPE:
            // Without a player vehicle there is nothing to follow: the destination stays.
            target = hasVehicle ? own : mDestination.mLookAt;
            break;
        default:
            break;
        }
    }

    if (framesVehicles && (miZoomState == E_STATE_FIRST_MOVE || miZoomState == E_STATE_HOLD)) {
        Vector3 other;
        // If either vehicle is gone, the destination keeps its last look-at and distance.
        if (!RenderedWorld::getTrafficVehicle(&mZoomTrafficId, other) || !hasVehicle)
            return;
        target = (own + other) * 0.5f;
        const float dx = std::fabs(own.X - other.X);
        const float dy = std::fabs(own.Y - other.Y);
        // The wider need of the two axes wins. Vehicles 50 apart in x and 40 in y ask for 70 + 30
        // = 100 and 70 + 45 = 115, so 115 goes into the clamp below.
        const float distance =
            std::max(70.0f + 75.0f * (dx - 20.0f) / 75.0f, 70.0f + 75.0f * (dy - 10.0f) / 50.0f);
        mDestination.mfDistance = std::clamp(distance, KF_STANDARD_DISTANCE, KF_MAX_ZOOMED_OUT_DISTANCE);
    }

    // Comes after the distance is set, because the limits depend on it. When one of these
    // conditions blocks it, the look-at stays but a new distance is still kept.
    if (!camera.getIsPlayingAnimation() && !SuperFeatureState::getSuperFeatureWasReached() &&
        !WorldScreenCamera::mbDEBUGAllowDebugInput)
        mDestination.mLookAt = ClampToPlayArea(target, mDestination.mfDistance, camera.getIsLocked());
}

} // namespace ZarvoLib
