#pragma once
// The stage's backdrop: a model of the land around the junction (fields, hills, the town beyond)
// and the scenery round it that the stage names (the sky's dome, the hills on the horizon, the
// tree line at the land's edge), all standing unrotated at the world origin, with a projection of
// their own whose far plane lies far beyond the camera's (the camera's 16:9 field of view, 27
// degrees, near 5 m, far 30 km). The world screen owns one (WorldScreen::mBackdrop), loads the
// models with each stage and updates them every frame.
//
// It is drawn first in the world's drawing, seen from the camera through its own projection,
// from the farthest to the nearest: the sky without depth (it lies behind everything), then the
// horizon, the tree line and the land hiding one another by depth. Their depths belong to the
// backdrop's projection, so the depth buffer is cleared after them and the world draws over the
// backdrop wherever the world is. A camera low over the junction (as the intro camera animation
// starts) sees the land run out to the trees, the hills beyond and the sky above; the camera of
// play looks down on the junction's own ground, which reaches past the screen's edges, and sees
// the backdrop only where a view reaches beyond it. Main thread only.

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

    // Loads the current stage's backdrop model and its scenery models, each one it names.
    void LoadStage();
    void UnloadStage();
    void UnloadGlobal() { }
    // Unless the world screen draws its shadow: every model at the origin, unturned, at scale 1.
    void Update();
    // The models seen from the camera through the backdrop's projection, behind everything (see
    // the top); the world's draws then see through the camera's again.
    void Draw(Camera& camera);

    const Matrix& getProjectionMatrix() const { return mProjectionMatrix; }
    // The land.
    Model3D* getModel() const { return mpModel; }
    Model3D* getSkydome() const { return mpSkydome; }
    Model3D* getHorizon() const { return mpHorizon; }
    Model3D* getWall() const { return mpWall; }

private:
    Matrix mProjectionMatrix;
    Model3D* mpModel;
    Model3D* mpSkydome;
    Model3D* mpHorizon;
    Model3D* mpWall;
    // The camera the model's simple draws read the backdrop's view-projection from.
    Camera mDrawCamera;
};

} // namespace ZarvoLib
