/*
 * Places the eye around the look-at point: UpdateOffset turns distance, elevation and angle into
 * an offset, and SetCameraMatrixFromLookAt builds the world matrix from it. A change of distance
 * or angles shows only after both have run, in that order.
 */
#include "ZarvoLibRendering/CameraPosition.h"

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibRendering/ZoomManager.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;

float CameraPosition::mfOriginalCameraDistance = ZoomManager::KF_STANDARD_DISTANCE;
float CameraPosition::mfOriginalCameraElevation = ZoomManager::KF_ZOOMED_IN_ELEVATION;
float CameraPosition::mfOriginalCameraAngle = 0.0f;

CameraPosition::Matrix CameraPosition::SetCameraMatrixFromLookAt()
{
    const Vector3 eye = mLookAtPosition + mOffset;
    const Vector3 forward = Vector3::Normalize(mLookAtPosition - eye);
    const Vector3 right = Vector3::Normalize(Vector3::Cross(Vector3::getUnitZ(), forward));
    const Vector3 up = Vector3::Cross(forward, right);
    Matrix matrix = Matrix::getIdentity();
    matrix.setRight(Vector3::Cross(up, forward));
    matrix.setUp(up);
    matrix.setBackward(forward);
    matrix.setTranslation(eye);
    mWorldMatrix = matrix;
    return matrix;
}

void CameraPosition::UpdateOffset()
{
    // The tilt about X comes before the turn about Z. With distance 100, elevation 30 and angle 0
    // the offset is about (0, 86.6, 50).
    const Vector3 back = Vector3::getUnitY() * mfDistance;
    mOffset = Vector3::Transform(
        Vector3::Transform(back, Matrix::CreateRotationX(MathHelper::ToRadians(mfElevation))),
        Matrix::CreateRotationZ(MathHelper::ToRadians(mfAngle)));
}

} // namespace ZarvoLib
