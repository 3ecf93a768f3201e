#pragma once
// A frame that draws a sheet cell, or else a whole texture, optionally only part of it, flipped if
// asked, tinted with the frame's world colour and placed by its world placement: the chosen
// picture is stretched over the frame's inner size. Neither the cell nor the texture is owned.

#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/SpriteEffects.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/XnaForward.h"

namespace ZarvoLib {

class CGtTexture;

class CGt2dObjectImage : public CGt2dFrame {
public:
    using Rectangle = Microsoft::Xna::Framework::Graphics::Rectangle;
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;
    using SpriteEffects = Microsoft::Xna::Framework::Graphics::SpriteEffects::ESpriteEffects;

    CGt2dObjectImage() = default;
    // Sized to the texture (zero without one), scale 1.
    explicit CGt2dObjectImage(Texture2D* texture);
    // Sized to the cell's whole-pixel size (zero without one), scale 1.
    explicit CGt2dObjectImage(CGtTexture* cell);

    // Stores the texture; a texture (not null) resizes the frame to the cell, or without a cell to
    // the texture, then measures and arranges it.
    void setTexture(Texture2D* texture);
    // Stores the cell; a cell (not null) resizes the frame to it, then measures and arranges it.
    void setImageTexture(CGtTexture* cell);
    Texture2D* getTexture() const { return mpTexture; }
    CGtTexture* getImageTexture() const { return mpImageTexture; }
    // The cell's whole-pixel size, else the texture's size.
    Vector2 getTextureSize() const;

    // The part to draw, in the cell's nominal pixels (or the texture's texels); null for all.
    void setSourceRect(const Rectangle* source);
    void setSourceRect(const Rectangle& source);
    Rectangle getSourceRect() const { return mSourceRect; }
    bool getHasSourceRect() const { return mbHasSourceRect; }
    void setSpriteEffect(SpriteEffects effect) { meSpriteEffect = effect; }
    SpriteEffects getSpriteEffect() const { return meSpriteEffect; }

    // The size comes from the picture, not from children.
    void MeasureSizes() override { }
    // The background, then the picture over the content area.
    void Render() override;

private:
    CGtTexture* mpImageTexture = nullptr;
    Texture2D* mpTexture = nullptr;
    Rectangle mSourceRect;
    bool mbHasSourceRect = false;
    SpriteEffects meSpriteEffect = Microsoft::Xna::Framework::Graphics::SpriteEffects::None;
};

} // namespace ZarvoLib
