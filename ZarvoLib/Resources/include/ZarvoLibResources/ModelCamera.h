#pragma once
// What a model's draw reads of the camera it is drawn through: the view-projection matrix (the
// simple shader set's passes upload it). The world camera (`Camera`, above the models) is one and
// keeps it current each drawn frame; a test or tool may draw through a fixed matrix. Identity
// until set.

#include "XnaFramework/Matrix.h"

namespace ZarvoLib {

class ModelCamera {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;

    Matrix getViewProjectionMatrix() const { return mViewProjectionMatrix; }
    // For tests and tools that draw through a fixed matrix; the world camera's next
    // UpdateRenderProperties replaces it.
    void setViewProjectionMatrix(const Matrix& viewProjection) { mViewProjectionMatrix = viewProjection; }

    Matrix mViewProjectionMatrix = Matrix::getIdentity();
};

} // namespace ZarvoLib
