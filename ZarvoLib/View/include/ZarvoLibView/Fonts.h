#pragma once
// The game's fonts as the world's debug views read them. Null until the fonts are loaded (the
// font loading comes with the game shell).

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class SpriteFont;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class Fonts {
public:
    // The menu font; the stage's debug view writes lane numbers with it.
    static inline Microsoft::Xna::Framework::Graphics::SpriteFont* mMenuFont = nullptr;
};

} // namespace ZarvoLib
