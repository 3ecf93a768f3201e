#pragma once
// The modes a sprite batch is begun with. Only the sort mode changes anything: blending is fixed
// by the platform renderer (premultiplied alpha) and sprite positions are screen pixels.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace SpriteSortMode {
// Immediate: every draw reaches the platform at once. Deferred: queued, replayed at End in the
// order of the requests. Texture: sorted by texture handle, ascending. BackToFront: larger layer
// depth first. FrontToBack: smaller layer depth first.
enum ESpriteSortMode : int { Immediate = 0, Deferred = 1, Texture = 2, BackToFront = 3, FrontToBack = 4 };
} // namespace SpriteSortMode

namespace SpriteBlendMode {
enum ESpriteBlendMode : int { None = 0, AlphaBlend = 1, Additive = 2 };
}

namespace SaveStateMode {
enum ESaveStateMode : int { None = 0, SaveState = 1 };
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
