#pragma once
// One picture on a texture sheet (a cell): the sheet's index in CGtTextureArray, the cell's
// rectangle on the sheet and its nominal size in virtual-screen pixels (which differs from the
// rectangle's size when a sheet is stored at another resolution).

#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Rectangle.h"
#include "Z4Gt2d/XnaForward.h"

namespace ZarvoLib {

class CGtTexture {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Rectangle = Microsoft::Xna::Framework::Graphics::Rectangle;
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;

    // No sheet (-1), empty rectangle, size 0.
    CGtTexture();
    // A cell of a registered sheet.
    CGtTexture(Texture2D* sheet, Rectangle source, Vector2 size);
    // The whole of a registered texture, at its own size.
    explicit CGtTexture(Texture2D* texture);

    // The nominal size, truncated to whole pixels.
    int getWidth() const { return static_cast<int>(mSize.X); }
    int getHeight() const { return static_cast<int>(mSize.Y); }
    Vector2 getSize() const
    {
        return Vector2(static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    }
    int getTextureIndex() const { return miTextureIndex; }
    const Rectangle& getSourceRect() const { return mSourceRect; }

    // Texture coordinates of the rectangle's top-left and bottom-right corners on its sheet;
    // (0, 0) while the sheet is not registered.
    Vector2 GetLowUVs() const;
    Vector2 GetHighUVs() const;

    int miTextureIndex = -1;
    Rectangle mSourceRect;
    Vector2 mSize;
};

} // namespace ZarvoLib
