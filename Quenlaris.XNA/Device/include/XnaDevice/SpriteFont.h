#pragma once
// A platform font seen by the game: its handle (-1 until loaded) and its line spacing in pixels.
// It holds no glyphs: measuring and drawing go through the font hooks. A font is never released.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class SpriteFont {
public:
    // Loads the named font through the font-load hook and asks for its line spacing.
    explicit SpriteFont(const vystl::wstring& name);

    int getHandle() const { return miHandle; }
    int getLineSpacing() const { return miLineSpacing; }
    // The width of the text in pixels.
    float MeasureStringWidth(const vystl::wstring& text) const;
    // Width and height of the text in pixels.
    Vector2 MeasureString(const vystl::wstring& text) const;

private:
    int miHandle = -1;
    int miLineSpacing = 0;
    int miUnused = 0;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
