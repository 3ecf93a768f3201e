#pragma once
// A display mode: one rectangle. GraphicsAdapter::mDefault is the one mode of the adapter, with an
// empty rectangle, made before any game code runs and never freed.

#include "XnaGraphics/Rectangle.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class DisplayMode {
public:
    DisplayMode() = default;
    explicit DisplayMode(const Rectangle& bounds) : mBounds(bounds) { }
    virtual ~DisplayMode() = default;

    // The four fields of the two rectangles equal; false for null.
    virtual bool Equals(const DisplayMode* other) const;
    // Always 1280.
    virtual int GetHashCode() const { return 1280; }

    const Rectangle& getBounds() const { return mBounds; }

private:
    Rectangle mBounds;
};

class GraphicsAdapter {
public:
    static DisplayMode* const mDefault;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
