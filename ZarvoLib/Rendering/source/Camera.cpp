/*
 * Turns the camera's place into the matrices used for drawing. Each step Update lets
 * CameraInstance move the look-at, applies the debug zoom, then rebuilds the offset and, where
 * clamping is allowed, the world matrix. UpdateRenderProperties reads that world matrix, so it
 * shows a step's movement only when called after Update. The shake is added to the view alone, so
 * the look-at, the clamping and the onscreen tests work from the unshaken place.
 */
#include "ZarvoLibRendering/Camera.h"

#include <cfloat>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Ground.h"
#include "ScreenShape.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;

namespace {

// The view with the shake's offset added to its translation.
Camera::Matrix Shaken(Camera::Matrix view, const Camera::Vector3& offset)
{
    view.M41 += offset.X;
    view.M42 += offset.Y;
    view.M43 += offset.Z;
    return view;
}

} // namespace

void Camera::Reset()
{
    CameraInstance::Reset();
    mfViewWidth = KF_VIEW_WIDTH;
    mfViewHeight = KF_VIEW_HEIGHT;
    const int width = HostScreen::getScreenWidth();
    const int height = HostScreen::getScreenHeight();
    // Cast before dividing: 1280 by 720 gives about 1.78, where whole numbers would give 1.
    mfAspectRatio = static_cast<float>(width) / static_cast<float>(height);
    switch (GetScreenShape(width, height)) {
    case EScreenShape::E_4_3:
        mfFieldOfView = KF_FIELD_OF_VIEW_4_3;
        break;
    case EScreenShape::E_3_2:
        mfFieldOfView = KF_FIELD_OF_VIEW_3_2;
        break;
    default:
        mfFieldOfView = KF_FIELD_OF_VIEW_DEFAULT;
        break;
    }
}

void Camera::Update()
{
    CameraInstance::Update();
    UpdateDEBUGControl();
    // Must follow the zoom and the debug pad, which change distance and elevation; taken earlier,
    // the offset would lag a step behind them.
    mPosition.UpdateOffset();
    if (getMayClamp()) {
        mPosition.mLookAtPosition = ClampTo2dBoundaries(mPosition.mLookAtPosition, getIsLocked());
        mPosition.SetCameraMatrixFromLookAt();
    }
}

void Camera::UpdateDEBUGControl()
{
    if (WorldScreenCamera::mbDEBUGAllowDebugInput)
        mDebugControl.UpdateDEBUGZoom(&mPosition);
}

void Camera::UpdateRenderProperties()
{
    Vector3 eye = mPosition.mWorldMatrix.getTranslation();
    // CameraPosition stores the viewing direction as the matrix's backward, so minus forward leads
    // from the eye to the target.
    Vector3 target = eye - mPosition.mWorldMatrix.getForward();
    // Eye and target are both mirrored in X: an eye at X 10 looking at X 12 becomes one at -10
    // looking at -12.
    eye.X = -eye.X;
    target.X = -target.X;
    mViewMatrix = Matrix::CreateLookAt(eye, target, Vector3::getUnitZ());
    mProjectionMatrix = Matrix::CreatePerspectiveFieldOfView(MathHelper::ToRadians(mfFieldOfView),
                                                             mfAspectRatio, KF_NEAR_PLANE, KF_FAR_PLANE);
    mViewProjectionMatrix = Shaken(mViewMatrix, mShake.mOffset) * mProjectionMatrix;
}

void Camera::TranslateDesiredCameraToLookAt(Vector3 p)
{
    // Kept unclamped, and recorded even while a zoom holds back the desired position.
    mDesiredLookAt = p;
    if (!getIsZooming())
        CameraInstance::TranslateDesiredCameraToLookAt(p);
}

void Camera::SnapCameraToLookAt(Vector3 p)
{
    mDesiredLookAt = p;
    CameraInstance::SnapCameraToLookAt(p);
}

void Camera::ResetToOriginalAngles()
{
    // Changes the values alone; the offset and matrix follow at the next UpdateOffset and rebuild.
    mPosition.mfDistance = CameraPosition::mfOriginalCameraDistance;
    mPosition.mfElevation = CameraPosition::mfOriginalCameraElevation;
    mPosition.mfAngle = CameraPosition::mfOriginalCameraAngle;
}

void Camera::StartShakingWaveLight()
{
    if (getIsLocked())
        mShake.StartWave(0.4f, 0.5f, 75.0f);
}

void Camera::StartShakingWaveHeavy()
{
    if (getIsLocked())
        mShake.StartWave(0.5f, 1.0f, 100.0f);
}

void Camera::StartShaking(float duration, float magnitude)
{
    if (WorldScreenCamera::mLastVehicleZoom.getIsTriggered() || getIsZooming())
        return;
    if (!WorldScreenCamera::getIsInEndStageSequence() && !getIsLocked())
        return;
    mShake.StartRandom(duration, magnitude);
}

Camera::Matrix Camera::getViewMatrix() const
{
    return Shaken(mViewMatrix, mShake.mOffset);
}

Camera::Vector3 Camera::getTopLeftPosition() const
{
    return mPosition.mLookAtPosition - Vector3(mfViewWidth / 2.0f, mfViewHeight / 2.0f, 0.0f);
}

Camera::Vector2 Camera::getCameraScale() const
{
    return Vector2(Ground::KF_GROUND_SCALE, Ground::KF_GROUND_SCALE);
}

bool Camera::IsPointOnscreen(Vector3 p) const
{
    const float left = mPosition.mLookAtPosition.X - mfViewWidth / 2.0f;
    const float top = mPosition.mLookAtPosition.Y - mfViewHeight / 2.0f;
    // Half open: with the left edge at 0 and a width of 100, X 0 is on screen and X 100 is not.
    return p.X >= left && p.X < left + mfViewWidth && p.Y >= top && p.Y < top + mfViewHeight;
}

// Measures along one axis, X before Y: a point 30 left of the view and 400 above it gives 30.
// Inside or on an edge it returns false with distance at FLT_MAX.
bool Camera::GetDistanceTo2dRectOnGround(Vector3 p, float& distance) const
{
    const float left = mPosition.mLookAtPosition.X - mfViewWidth / 2.0f;
    const float right = left + mfViewWidth;
    const float top = mPosition.mLookAtPosition.Y - mfViewHeight / 2.0f;
    const float bottom = top + mfViewHeight;
    distance = FLT_MAX;
    if (p.X < left)
        distance = left - p.X;
    else if (p.X > right)
        distance = p.X - right;
    else if (p.Y < top)
        distance = top - p.Y;
    else if (p.Y > bottom)
        distance = p.Y - bottom;
    else
        return false;
    return true;
}

} // namespace ZarvoLib
