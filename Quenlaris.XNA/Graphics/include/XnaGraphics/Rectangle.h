#pragma once
// An integer rectangle. Its fields lie in the order Height, Width, X, Y; the constructor takes
// X, Y, Width, Height.

#include "XnaFramework/IEquatable.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

struct Rectangle : public System::IEquatable<Rectangle> {
    int Height = 0;
    int Width = 0;
    int X = 0;
    int Y = 0;

    Rectangle() = default;
    Rectangle(int x, int y, int width, int height) : Height(height), Width(width), X(x), Y(y) { }
    Rectangle(const Rectangle&) = default;
    Rectangle& operator=(const Rectangle&) = default;
    virtual ~Rectangle() = default;

    // X, Y, Width and Height all equal; false for null.
    bool Equals(const Rectangle* other) const override;
    // The width.
    virtual int GetHashCode() const { return Width; }

    // All zero.
    static const Rectangle _empty;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
