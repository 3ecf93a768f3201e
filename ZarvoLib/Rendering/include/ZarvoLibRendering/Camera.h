#pragma once
// The world camera (the world screen's WorldScreen::mCamera): a CameraInstance that moves, plus
// the projection. It looks down on the junction from a distance, an elevation and an angle
// around a look-at point on the ground; the world is Z-up in metres. The world screen updates it
// once per update step and calls UpdateRenderProperties once per drawn frame, before the world
// is drawn; every effect's draw reads the matrices through it.
//
// The renderer works in an x-mirrored space (models store x negated), so the view is built from
// the eye and target with x negated. A new camera holds identity matrices until its first
// UpdateRenderProperties. Main thread only.

#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/CameraDebugControl.h"
#include "ZarvoLibRendering/CameraInstance.h"
#include "ZarvoLibResources/ModelCamera.h"

namespace ZarvoLib {

// The view-projection the models draw through is ModelCamera's, beside the models.
class Camera : public CameraInstance, public ModelCamera {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The visible ground rectangle after a reset, metres.
    static constexpr float KF_VIEW_WIDTH = 120.0f;
    static constexpr float KF_VIEW_HEIGHT = 60.0f;
    // Vertical fields of view by screen shape, degrees: 16:9 (and any other shape), 4:3, 3:2.
    static constexpr float KF_FIELD_OF_VIEW_DEFAULT = 27.0f;
    static constexpr float KF_FIELD_OF_VIEW_4_3 = 33.5f;
    static constexpr float KF_FIELD_OF_VIEW_3_2 = 30.0f;
    static constexpr float KF_NEAR_PLANE = 10.0f;
    static constexpr float KF_FAR_PLANE = 400.0f;

    // The world screen resets it before use.
    Camera() = default;

    // The instance's reset, then the view size (120 x 60) and the projection of the screen
    // (View::miScreenWidth x miScreenHeight): its aspect ratio and field of view.
    void Reset();
    void LoadStage() { }
    void UnloadStage() { }
    // One update step of play: the instance's update, the debug control, the offset from the
    // angles, and the play-area clamp again.
    void Update();
    // While the world screen's debug-input switch is set, pad one changes distance and elevation.
    void UpdateDEBUGControl();
    // View, projection and view-projection from the world matrix, once per drawn frame. The
    // shake's offset moves the picture in view space: it is in the view-projection and in
    // getViewMatrix, not in the stored view.
    void UpdateRenderProperties();

    // Stores p as the desired look-at; while no zoom runs, the instance's move as well.
    void TranslateDesiredCameraToLookAt(Vector3 p);
    // Stores p as the desired look-at and snaps the camera there.
    void SnapCameraToLookAt(Vector3 p);
    // Distance, elevation and angle back to the starting values; the next update rebuilds the
    // offset and the matrix.
    void ResetToOriginalAngles();

    // A wave shake, only while the camera is locked: light 0.4 s, amplitude 0.5, frequency 75;
    // heavy 0.5 s, 1.0, 100.
    void StartShakingWaveLight();
    void StartShakingWaveHeavy();
    // A random jitter of the given seconds and magnitude (metres), only when the last-vehicle
    // zoom has not been triggered, no zoom runs, and the camera is locked or the stage's end
    // sequence runs.
    void StartShaking(float duration, float magnitude);

    Vector3 getLookAtPosition() const { return mPosition.mLookAtPosition; }
    // The eye.
    Vector3 getWorldPosition() const { return mPosition.mWorldMatrix.getTranslation(); }
    Matrix getWorldMatrix() const { return mPosition.mWorldMatrix; }
    // The stored view with the shake's offset added to its translation.
    Matrix getViewMatrix() const;
    Matrix getProjectionMatrix() const { return mProjectionMatrix; }
    // The look-at minus half the view size.
    Vector3 getTopLeftPosition() const;
    // The ground's pixels per metre on both axes.
    Vector2 getCameraScale() const;
    float getFieldOfView() const { return mfFieldOfView; }
    float getAspectRatio() const { return mfAspectRatio; }

    // Whether the point lies in the visible ground rectangle centred on the look-at (left and
    // top edges in, right and bottom edges out).
    bool IsPointOnscreen(Vector3 p) const;
    // For a point outside the rectangle, the distance to it along one axis (x tested first) and
    // true; otherwise false and the largest float. A point on the rectangle's border counts as
    // inside.
    bool GetDistanceTo2dRectOnGround(Vector3 p, float& distance) const;

    CameraDebugControl mDebugControl;
    float mfViewWidth = 0.0f;
    float mfViewHeight = 0.0f;
    // Degrees, vertical.
    float mfFieldOfView = 0.0f;
    float mfAspectRatio = 0.0f;
    Matrix mViewMatrix = Matrix::getIdentity();
    Matrix mProjectionMatrix = Matrix::getIdentity();
};

} // namespace ZarvoLib
