#pragma once
// The world camera as the world screen's conversions and the effects read it: its world matrix
// (whose Right and Down vectors turn quads to face the viewer; its translation is the eye), the
// view and projection matrices the junction is drawn with, and their product. This form holds
// the matrices its owner sets (identity until then); moving, zooming and shaking come with the
// camera's own work.

#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

struct CameraPosition {
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    Vector3 mLookAtPosition;
    Matrix mWorldMatrix = Matrix::getIdentity();
};

class Camera {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;

    Matrix getViewProjectionMatrix() const { return mViewProjection; }
    void setViewProjectionMatrix(const Matrix& viewProjection) { mViewProjection = viewProjection; }
    const Matrix& getViewMatrix() const { return mViewMatrix; }
    const Matrix& getProjectionMatrix() const { return mProjectionMatrix; }

    CameraPosition mPosition;
    Matrix mViewMatrix = Matrix::getIdentity();
    Matrix mProjectionMatrix = Matrix::getIdentity();

private:
    Matrix mViewProjection = Matrix::getIdentity();
};

} // namespace ZarvoLib
