#pragma once
// Where a camera stands: the ground point it looks at and, around it, the eye at a distance, an
// elevation above the ground plane and an angle about the vertical axis. The world is Z-up in
// metres; the eye stands behind the look-at on +y (at angle 0) and above it. A plain value.

#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

struct CameraPosition {
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The starting distance (metres), elevation and angle (degrees) of a reset camera.
    static float mfOriginalCameraDistance;
    static float mfOriginalCameraElevation;
    static float mfOriginalCameraAngle;

    // The world matrix from the look-at and the offset: its translation is the eye, its right,
    // up and backward rows the camera's axes, backward pointing from the eye to the look-at.
    // Stored in mWorldMatrix and returned.
    Matrix SetCameraMatrixFromLookAt();
    // mOffset from the distance, elevation and angle: (0, d cos e, d sin e) turned about z by
    // the angle.
    void UpdateOffset();
    // The translation of the world matrix.
    Vector3 getEyePosition() const { return mWorldMatrix.getTranslation(); }

    Vector3 mLookAtPosition;
    Matrix mWorldMatrix = Matrix::getIdentity();
    // Metres.
    float mfDistance = 0.0f;
    // Degrees above the ground plane.
    float mfElevation = 0.0f;
    // Degrees about the vertical axis through the look-at.
    float mfAngle = 0.0f;
    // The eye minus the look-at.
    Vector3 mOffset;
};

} // namespace ZarvoLib
