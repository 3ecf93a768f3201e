#include "XnaGraphics/DisplayMode.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
namespace {

DisplayMode gDefaultMode;

} // namespace

DisplayMode* const GraphicsAdapter::mDefault = &gDefaultMode;

bool DisplayMode::Equals(const DisplayMode* other) const
{
    return other && mBounds.Equals(&other->mBounds);
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
