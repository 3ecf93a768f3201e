#include "XnaGraphics/Rectangle.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

const Rectangle Rectangle::_empty;

bool Rectangle::Equals(const Rectangle* other) const
{
    return other && X == other->X && Y == other->Y && Width == other->Width && Height == other->Height;
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
