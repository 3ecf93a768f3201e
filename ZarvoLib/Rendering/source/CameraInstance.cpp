/*
 * Moves the camera by one of three means: a named animation that supplies the whole matrix, a zoom
 * that sets look-at, distance and elevation, or a drift towards the desired look-at. Update
 * chooses among them each step, then clamps the look-at and rebuilds the matrix. The zoom starters
 * fill the zoom manager through BeginZoom, which may refuse, and later updates carry the zoom on.
 * mPosition is where the camera is and mDesiredPosition where the drift takes it; a snap brings
 * the two together.
 */
#include "ZarvoLibRendering/CameraInstance.h"

#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibRendering/LastVehicleZoom.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

// Look-at, world matrix, distance, elevation and angle; not the offset.
void CopyPlace(const CameraPosition& from, CameraPosition& to)
{
    to.mLookAtPosition = from.mLookAtPosition;
    to.mWorldMatrix = from.mWorldMatrix;
    to.mfDistance = from.mfDistance;
    to.mfElevation = from.mfElevation;
    to.mfAngle = from.mfAngle;
}

} // namespace

void CameraInstance::Reset()
{
    mZoomManager.Reset();
    // The whole shake goes, its offset too: a stage loaded after a shake starts paused (under its
    // event card), and the offset is only cleared by a running update.
    mShake = CameraShake();
    mPosition.mfDistance = CameraPosition::mfOriginalCameraDistance;
    mPosition.mfElevation = CameraPosition::mfOriginalCameraElevation;
    mPosition.mfAngle = CameraPosition::mfOriginalCameraAngle;
    mPosition.mLookAtPosition = Vector3::getZero();
    // The offset comes from the starting angles before the first matrix is built, so that the
    // desired position copied below holds a whole matrix even for a new camera.
    mPosition.UpdateOffset();
    mPosition.SetCameraMatrixFromLookAt();
    CopyPlace(mPosition, mDesiredPosition);
    meLockingState = E_UNLOCKED;
    mPosition.UpdateOffset();
    mPosition.SetCameraMatrixFromLookAt();
}

// Code that clamps also shifts or rebuilds the matrix, which would overwrite the view of a playing
// animation.
bool CameraInstance::getMayClamp() const
{
    return !getIsPlayingAnimation() && !SuperFeatureState::getSuperFeatureWasReached() &&
           !WorldScreenCamera::mbDEBUGAllowDebugInput;
}

void CameraInstance::Update()
{
    // With a timestep of zero nothing moves, yet the clamp and the rebuild below still run.
    if (FrameClock::GetTimestep() > 0.0f) {
        if (mAnimationManager.IsPlaying() && mAnimationManager.UpdateCurrentAnimation())
            mPosition.mWorldMatrix = mAnimationManager.mCurrentMatrix;
        // A shake or an animation leaves the desired look-at in place, so the drift resumes
        // towards it afterwards.
        if (!getIsZooming() && !getIsShaking() && !getIsPlayingAnimation()) {
            mPosition.mLookAtPosition +=
                mDrift.UpdateDrifting(mPosition.mLookAtPosition, mDesiredPosition.mLookAtPosition);
            mPosition.SetCameraMatrixFromLookAt();
        }
        mZoomManager.Update(*this);
        if (getIsZooming() && !WorldScreenCamera::mbDEBUGAllowDebugInput) {
            // Distance goes in before the snap because the clamp inside it reads
            // mPosition.mfDistance. The snap also takes the desired position along, so no drift
            // back begins when the zoom ends.
            mPosition.mfDistance = mZoomManager.mCurrent.mfDistance;
            mPosition.mfElevation = mZoomManager.mCurrent.mfElevation;
            SnapCameraToLookAt(mZoomManager.mCurrent.mLookAt);
        }
        mShake.UpdateShaking();
    }
    if (getMayClamp()) {
        mPosition.mLookAtPosition = ClampTo2dBoundaries(mPosition.mLookAtPosition, getIsLocked());
        mPosition.SetCameraMatrixFromLookAt();
    }
    // While an animation plays its matrix stands: rebuilding from the look-at here would put the
    // standard view back every step, and the stage intro would never be seen.
    if (!getIsPlayingAnimation())
        mPosition.SetCameraMatrixFromLookAt();
}

// A shake blocks new targets. The desired matrix is shifted by the same difference as its look-at:
// from X 100 to a clamped 130 both move by 30, and the rotation stays.
void CameraInstance::TranslateDesiredCameraToLookAt(Vector3 p)
{
    if (getIsShaking())
        return;
    const Vector3 clamped = ClampTo2dBoundaries(p, getIsLocked());
    const Vector3 difference = clamped - mDesiredPosition.mLookAtPosition;
    mDesiredPosition.mLookAtPosition = clamped;
    mDesiredPosition.mWorldMatrix.setTranslation(mDesiredPosition.mWorldMatrix.getTranslation() + difference);
}

// Clamps first where allowed, then shifts the matrix rather than rebuilding it, which keeps its
// rotation. Copying the place into the desired position drops any drift still under way.
void CameraInstance::SnapCameraToLookAt(Vector3 p)
{
    if (getMayClamp())
        p = ClampTo2dBoundaries(p, getIsLocked());
    const Vector3 difference = p - mPosition.mLookAtPosition;
    mPosition.mLookAtPosition = p;
    mPosition.mWorldMatrix.setTranslation(mPosition.mWorldMatrix.getTranslation() + difference);
    CopyPlace(mPosition, mDesiredPosition);
}

CameraInstance::Vector3 CameraInstance::ClampTo2dBoundaries(Vector3 p, bool locked) const
{
    if (WorldScreenCamera::mbEDITORInEditor)
        return p;
    return ZoomManager::ClampToPlayArea(p, mPosition.mfDistance, locked);
}

// Clamps for a distance the caller names instead of the camera's own, so a place can be worked out
// before the camera goes there. The editor exemption does not apply here.
CameraInstance::Vector3 CameraInstance::GetClampedPosition(Vector3 p, float distance) const
{
    return ZoomManager::ClampToPlayArea(p, distance, getIsLocked());
}

void CameraInstance::PlayAnimation(const vystl::wstring& name)
{
    // The intro animation ends its path at this matrix, so the camera must already stand at its
    // final place.
    mAnimationManager.PlayAnimation(name, mPosition.mWorldMatrix);
}

// Shared gate of the zooms. A lower type value outranks a higher one: a request is refused when
// its value is above the type the manager holds, and an equal one starts afresh. An unlocked
// camera is refused too, unless the end sequence plays or evenUnlocked is set.
bool CameraInstance::BeginZoom(ZoomManager::ZoomType type, bool evenUnlocked)
{
    mShake.Stop();
    if (mZoomManager.meZoomType < type)
        return false;
    if (!getIsLocked() && !SuperFeatureState::IsPlayingEndSequence() && !evenUnlocked)
        return false;
    // Starts from the present place, so a zoom that replaces another goes on from where that one
    // had got to, without a jump.
    mZoomManager.mStart = {mPosition.mLookAtPosition, mPosition.mfDistance, mPosition.mfElevation};
    mZoomManager.mCurrent = mZoomManager.mStart;
    return true;
}

// A single move to p with no hold or return. Of the types passed here, the drive-in-again one
// alone is excused from the lock check.
void CameraInstance::StartZoom(float distance, Vector3 p, float elevation, float time,
                               ZoomManager::ZoomType type)
{
    if (!BeginZoom(type, type == ZoomManager::E_ZOOM_DRIVE_IN_AGAIN))
        return;
    mZoomManager.miZoomState = ZoomManager::E_STATE_SINGLE_MOVE;
    mZoomManager.mDestination = {p, distance, elevation};
    mZoomManager.mfFirstDuration = time;
    // Written only after BeginZoom, which compares the request with the type still held here.
    mZoomManager.meZoomType = type;
    mZoomManager.SetAndPlayAnimation(time);
}

// Goes to destination in firstTime, holds there, then goes to returnDestination, which need not be
// where the zoom began. The first time is played at once; the other two are stored for the later
// phases.
void CameraInstance::StartThreePhaseZoom(ZoomManager::ZoomType type,
                                         const ZoomManager::ZoomPosition& destination,
                                         const ZoomManager::ZoomPosition& returnDestination, float firstTime,
                                         float holdTime, float returnTime)
{
    if (!BeginZoom(type))
        return;
    mZoomManager.miZoomState = ZoomManager::E_STATE_FIRST_MOVE;
    mZoomManager.mDestination = destination;
    mZoomManager.mReturnDestination = returnDestination;
    mZoomManager.mfFirstDuration = firstTime;
    mZoomManager.mfHoldDuration = holdTime;
    mZoomManager.mfReturnDuration = returnTime;
    mZoomManager.meZoomType = type;
    mZoomManager.SetAndPlayAnimation(firstTime);
}

void CameraInstance::StartLastVehicleZoom(Vector3 p)
{
    const ZoomManager::ZoomPosition there{p, ZoomManager::KF_STANDARD_DISTANCE,
                                          ZoomManager::KF_STANDARD_ELEVATION};
    // Destination and return are the same place, so the last phase brings no movement.
    StartThreePhaseZoom(
        ZoomManager::E_ZOOM_LAST_VEHICLE, there, there, LastVehicleZoom::KF_LAST_VEHICLE_ZOOM_IN_TIME,
        LastVehicleZoom::KF_LAST_VEHICLE_ZOOM_HOLD_TIME, LastVehicleZoom::KF_LAST_VEHICLE_ZOOM_OUT_TIME);
}

void CameraInstance::StartGoodCopsZoom(Vector3 p)
{
    const ZoomManager::ZoomPosition there{p, ZoomManager::KF_STANDARD_DISTANCE,
                                          ZoomManager::KF_STANDARD_ELEVATION};
    StartThreePhaseZoom(ZoomManager::E_ZOOM_GOOD_COPS, there, there, 1.0f, 2.0f, 1.0f);
}

void CameraInstance::StartSmashbreakerZoom(Vector3 p)
{
    // Pulls out fast and settles back slowly: 0.4 out, 0.5 held and 3.5 back make 4.4 in all.
    StartThreePhaseZoom(ZoomManager::E_ZOOM_SMASHBREAKER,
                        {p, ZoomManager::KF_ZOOMED_OUT_DISTANCE, ZoomManager::KF_ZOOMED_OUT_ELEVATION},
                        {p, ZoomManager::KF_STANDARD_DISTANCE, ZoomManager::KF_STANDARD_ELEVATION}, 0.4f,
                        0.5f, 3.5f);
}

void CameraInstance::StartBaseFeatureZoom(float holdTime)
{
    // One is added to the hold: a holdTime of 3 holds for 4, and with 2 each way the zoom takes 8.
    StartThreePhaseZoom(ZoomManager::E_ZOOM_FEATURE,
                        {WorldScreenCamera::K_SCREEN_CENTRE, ZoomManager::KF_ZOOMED_OUT_DISTANCE,
                         ZoomManager::KF_ZOOMED_OUT_ELEVATION},
                        {WorldScreenCamera::K_SCREEN_CENTRE, ZoomManager::KF_STANDARD_DISTANCE,
                         ZoomManager::KF_STANDARD_ELEVATION},
                        2.0f, holdTime + 1.0f, 2.0f);
}

void CameraInstance::StartBaseSpecialVehicleZoom(const ObjectId* id, float firstTime, float holdTime,
                                                 float returnTime)
{
    // A null id stores a default ObjectId, so the id of an earlier zoom does not linger.
    ZoomManager::mZoomTrafficId = id != nullptr ? *id : ObjectId();
    StartThreePhaseZoom(ZoomManager::E_ZOOM_SPECIAL_VEHICLE,
                        {WorldScreenCamera::K_SCREEN_CENTRE, ZoomManager::KF_ZOOMED_IN_FEATURE_DISTANCE,
                         ZoomManager::KF_ZOOMED_OUT_ELEVATION},
                        {WorldScreenCamera::K_SCREEN_CENTRE, ZoomManager::KF_STANDARD_DISTANCE,
                         ZoomManager::KF_STANDARD_ELEVATION},
                        firstTime, holdTime, returnTime);
}

void CameraInstance::StartSpecialVehicleZoom(const ObjectId* id)
{
    ZoomManager::mZoomTrafficId = id != nullptr ? *id : ObjectId();
    // Both ends share the standard elevation; between them only the distance changes.
    StartThreePhaseZoom(ZoomManager::E_ZOOM_SPECIAL_VEHICLE,
                        {WorldScreenCamera::K_SCREEN_CENTRE, ZoomManager::KF_ZOOMED_OUT_DISTANCE,
                         ZoomManager::KF_STANDARD_ELEVATION},
                        {WorldScreenCamera::K_SCREEN_CENTRE, ZoomManager::KF_STANDARD_DISTANCE,
                         ZoomManager::KF_STANDARD_ELEVATION},
                        1.0f, 1.0f, 1.0f);
}

void CameraInstance::StartLastEscapeZoom()
{
    const ZoomManager::ZoomPosition standard{WorldScreenCamera::K_SCREEN_CENTRE,
                                             ZoomManager::KF_STANDARD_DISTANCE,
                                             ZoomManager::KF_STANDARD_ELEVATION};
    StartThreePhaseZoom(ZoomManager::E_ZOOM_LAST_ESCAPE, standard, standard, 2.0f, 4.5f, 2.0f);
}

} // namespace ZarvoLib
