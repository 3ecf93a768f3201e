#pragma once
// The toolkit's handle on a sprite font: loads it through the content manager, measures strings at
// a wanted text height and draws them through the renderer's sprite batch. A string at text
// height h is scaled by h / the font's line spacing. The game creates its fonts at start-up and
// keeps them for the whole run.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/XnaForward.h"

namespace ZarvoLib {

class CGt2dFont {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using SpriteFont = Microsoft::Xna::Framework::Graphics::SpriteFont;

    CGt2dFont() = default;

    // Loads a new sprite font of that name (every call makes a new one; none is deleted here).
    void LoadContent(Microsoft::Xna::Framework::Content::ContentManager* content, const vystl::wstring& name);
    SpriteFont* getSpriteFont() const { return mpSpriteFont; }
    void setSpriteFont(SpriteFont* font) { mpSpriteFont = font; }

    // Width in pixels of text drawn at textHeight; 0 for a font whose line spacing is not above 0.
    // The font must be loaded.
    float GetStringWidth(const vystl::wstring& text, float textHeight) const;
    // Draws text at position (its top-left) scaled so that targetSize.y is its height, and
    // stretched across by targetSize.x / referenceSize.x. rotation is radians in the frames' sense
    // (positive turns anticlockwise). A zero reference component, or a font whose line spacing is
    // not above 0, draws nothing visible.
    void RenderString(const vystl::wstring& text, Vector2 position, Color colour, float rotation,
                      Vector2 targetSize, Vector2 referenceSize, bool outline, Vector2 outlineOffset,
                      Color outlineColour, bool dropShadow, Vector2 dropShadowOffset, Color dropShadowColour,
                      bool applyGlobalScale) const;

private:
    SpriteFont* mpSpriteFont = nullptr;
};

} // namespace ZarvoLib
