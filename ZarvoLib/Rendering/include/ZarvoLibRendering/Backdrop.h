#pragma once
// The stage's backdrop: a model of the land around the junction (fields, hills, the town beyond)
// standing unrotated at the world origin, with a projection of its own whose far plane lies far
// beyond the camera's (the camera's 16:9 field of view, 27 degrees, near 5 m, far 30 km). The
// world screen owns one (WorldScreen::mBackdrop), loads its model with each stage and updates it
// every frame; it is drawn first in the world's drawing, seen from the camera through its own
// projection, with the depth test and depth writes off, so the world draws over it wherever the
// world is. Main thread only.

#include "XnaFramework/Matrix.h"
#include "ZarvoLibRendering/Camera.h"

namespace ZarvoLib {

class Model3D;

class Backdrop {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;

    static constexpr float KF_FIELD_OF_VIEW = 27.0f;
    static constexpr float KF_ASPECT_RATIO = 1.7777778f;
    static constexpr float KF_NEAR_PLANE = 5.0f;
    static constexpr float KF_FAR_PLANE = 30000.0f;

    // The projection and an empty model.
    Backdrop();
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // Loads the current stage's backdrop model, when it names one.
    void LoadStage();
    void UnloadStage();
    void UnloadGlobal() { }
    // Unless the world screen draws its shadow: the model at the origin, unturned, at scale 1.
    void Update();
    // The model seen from the camera through the backdrop's projection, behind everything; the
    // world's draws then see through the camera's again.
    void Draw(Camera& camera);

    const Matrix& getProjectionMatrix() const { return mProjectionMatrix; }
    Model3D* getModel() const { return mpModel; }

private:
    Matrix mProjectionMatrix;
    Model3D* mpModel;
    // The camera the model's simple draws read the backdrop's view-projection from.
    Camera mDrawCamera;
};

} // namespace ZarvoLib
