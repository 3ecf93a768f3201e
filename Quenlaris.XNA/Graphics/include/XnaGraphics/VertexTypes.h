#pragma once
// The vertex records the game hands to user-primitive draws. Their byte layouts are those of the
// back end's vertex types (Quenlaris::Vdl::eVertexType 1 and 2).

#include <cstddef>

#include "XnaFramework/Vector4.h"
#include "XnaGraphics/Color.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

// 16 bytes: position, colour bytes A, R, G, B.
struct VertexPositionColor {
    Vector3 Position;
    Graphics::Color Color{255, 255, 255, 255};

    VertexPositionColor() = default;
    VertexPositionColor(const Vector3& position, const Graphics::Color& color)
        : Position(position), Color(color)
    {
    }
};

// 36 bytes: position, colour as floats R, G, B, A (0..1), texture coordinate.
struct VertexPositionColorTexture {
    Vector3 Position;
    Vector4 Color{1.0f, 1.0f, 1.0f, 0.0f};
    Vector2 TextureCoordinate = Vector2::mZero;
};

static_assert(sizeof(VertexPositionColor) == 16 && offsetof(VertexPositionColor, Color) == 12);
static_assert(sizeof(VertexPositionColorTexture) == 36 && offsetof(VertexPositionColorTexture, Color) == 12 &&
              offsetof(VertexPositionColorTexture, TextureCoordinate) == 28);

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
