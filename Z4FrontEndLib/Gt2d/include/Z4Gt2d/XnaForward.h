#pragma once
// The API layer's classes that the toolkit's headers name only by pointer.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Content {
class ContentManager;
}
namespace Graphics {
class GraphicsDevice;
class SpriteBatch;
class SpriteFont;
class Texture2D;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
