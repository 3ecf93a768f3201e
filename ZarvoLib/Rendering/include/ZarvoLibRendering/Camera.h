#pragma once
// The world camera as the world screen's conversions read it: its view-projection matrix. This
// form holds the matrix it is given (identity until then); the camera itself comes with the
// rendering work.

#include "XnaFramework/Matrix.h"

namespace ZarvoLib {

class Camera {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;

    Matrix getViewProjectionMatrix() const { return mViewProjection; }
    void setViewProjectionMatrix(const Matrix& viewProjection) { mViewProjection = viewProjection; }

private:
    Matrix mViewProjection = Matrix::getIdentity();
};

} // namespace ZarvoLib
