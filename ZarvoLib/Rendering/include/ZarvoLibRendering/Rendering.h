#pragma once
// The world render pass's shared state as the world objects and the models read it: the
// direction the scene light travels, the camera frustum of the frame, the shadow light's
// view-projection matrix, the technique the models draw with and the names of the techniques.
// Static; main thread only. These hold their start-up values until the world render pass
// computes them every frame.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/BoundingFrustum.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class Rendering {
public:
    using BoundingFrustum = Microsoft::Xna::Framework::BoundingFrustum;
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static Vector3 getLightDirection() { return mLightDirection; }
    static const BoundingFrustum& getCameraFrustum() { return mCameraFrustum; }
    static const vystl::string& getTechnique() { return mTechnique; }

    // (1, 1, -2) at start-up: down and towards +x and +y; not normalised.
    static Vector3 mLightDirection;
    // The frustum of the identity matrix at start-up.
    static BoundingFrustum mCameraFrustum;
    static Matrix mLightsViewProjectionMatrix;
    // Empty at start-up (no world pass runs).
    static vystl::string mTechnique;
    // "DrawModel", "DrawWater", "DrawSpecular", "DrawIlluminance".
    static vystl::vector<vystl::string> mEffectNames;
};

} // namespace ZarvoLib
