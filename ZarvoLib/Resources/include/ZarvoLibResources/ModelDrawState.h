#pragma once
// What every model's draw reads of the world frame being drawn: the technique the models draw
// with (empty outside the world's drawing from the camera), the frustum they are culled against,
// and the scene light's direction in the render space. The renderer (`Rendering`, which derives
// from this class and sets them) sits above the models, so the values live here and every name
// stays the renderer's too (`Rendering::getTechnique()`). Static; main thread only.

#include "VySTL/string.h"
#include "XnaFramework/BoundingFrustum.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class ModelDrawState {
public:
    using BoundingFrustum = Microsoft::Xna::Framework::BoundingFrustum;
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Read-only views of the statics (every model draw reads them, so nothing is copied).
    static const vystl::string& getTechnique() { return mTechnique; }
    static const BoundingFrustum& getCameraFrustum() { return mCameraFrustum; }
    static Vector3 getLightDirection() { return mLightDirection; }

protected:
    // The direction the scene light travels, in the render space: (1, 1, -2), not normalised,
    // until the first frame.
    static inline Vector3 mLightDirection{1.0f, 1.0f, -2.0f};
    static inline vystl::string mTechnique;
    static inline BoundingFrustum mCameraFrustum{Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
};

} // namespace ZarvoLib
