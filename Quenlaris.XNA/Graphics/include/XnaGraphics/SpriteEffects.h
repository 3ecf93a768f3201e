#pragma once
// How a sprite is mirrored: a bit set carried unchanged from the sprite batch to the platform,
// which swaps the texture coordinates (never the corners).

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace SpriteEffects {
enum ESpriteEffects : int { None = 0, FlipHorizontally = 1, FlipVertically = 256 };
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
