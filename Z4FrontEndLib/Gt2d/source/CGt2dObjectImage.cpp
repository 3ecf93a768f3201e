/*
 * Draws an image from either a whole texture or a cell of a sheet, optionally limited to a source
 * rectangle. Setting a picture takes its size as the frame's original size and measures the frame
 * again; Render later reads the world space computed from that. When both kinds of picture are
 * set, the cell wins for size and for drawing. The pictures are held as plain pointers and are not
 * deleted here.
 */
#include "Z4Gt2d/CGt2dObjectImage.h"

#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

Vector2 TextureSize(const CGt2dObjectImage::Texture2D* texture)
{
    return Vector2(static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight()));
}

} // namespace

CGt2dObjectImage::CGt2dObjectImage(Texture2D* texture)
{
    setTexture(texture);
    // setTexture returns early on null, so the size is set here for that case too; setScale then
    // derives the inner size from it.
    mLocalSpace.mOriginalSize = texture ? TextureSize(texture) : Vector2();
    setScale(Vector2(1.0f, 1.0f));
}

CGt2dObjectImage::CGt2dObjectImage(CGtTexture* cell)
{
    setImageTexture(cell);
    mLocalSpace.mOriginalSize = cell ? cell->getSize() : Vector2();
    setScale(Vector2(1.0f, 1.0f));
}

void CGt2dObjectImage::setTexture(Texture2D* texture)
{
    // Null drops the texture but leaves the frame's size as it was.
    mpTexture = texture;
    if (!texture)
        return;
    mLocalSpace.mOriginalSize = mpImageTexture ? mpImageTexture->getSize() : TextureSize(texture);
    // Inner size equal to original size puts the scale back to 1, so a scale set earlier does not
    // survive a change of picture.
    setInnerSize(mLocalSpace.mOriginalSize);
    MeasureSizes();
    Arrange();
}

void CGt2dObjectImage::setImageTexture(CGtTexture* cell)
{
    mpImageTexture = cell;
    if (!cell)
        return;
    mLocalSpace.mOriginalSize = cell->getSize();
    setInnerSize(mLocalSpace.mOriginalSize);
    MeasureSizes();
    Arrange();
}

Vector2 CGt2dObjectImage::getTextureSize() const
{
    if (mpImageTexture)
        return mpImageTexture->getSize();
    return mpTexture ? TextureSize(mpTexture) : Vector2();
}

void CGt2dObjectImage::setSourceRect(const Rectangle* source)
{
    // The rectangle is copied, so the caller's need not outlive the call. Null only clears the
    // flag, and the whole picture is drawn again.
    mbHasSourceRect = source != nullptr;
    if (source)
        mSourceRect = *source;
}

void CGt2dObjectImage::setSourceRect(const Rectangle& source)
{
    mSourceRect = source;
    mbHasSourceRect = true;
}

void CGt2dObjectImage::Render()
{
    CGt2dFrame::Render();
    // The world margin is already scaled and rotated, so adding it to the corner gives where the
    // content starts.
    const Vector2 position = mWorldSpace.mTopLeft + mWorldSpace.mTopLeftMargin;
    Vector2 size = mWorldSpace.mInnerSize;
    const float rotation = mWorldSpace.mfRotation;
    if (mpImageTexture) {
        Rectangle source = mpImageTexture->mSourceRect;
        // A cell's nominal size counts in whole pixels.
        const Vector2 cellSize = mpImageTexture->getSize();
        const float cw = cellSize.X, ch = cellSize.Y;
        // The part is given in the cell's nominal pixels: map it onto the sheet's rectangle.
        if (mbHasSourceRect && cw > 0.0f && ch > 0.0f) {
            const Rectangle cell = mpImageTexture->mSourceRect;
            const float x = static_cast<float>(mSourceRect.X), y = static_cast<float>(mSourceRect.Y);
            const float w = static_cast<float>(mSourceRect.Width), h = static_cast<float>(mSourceRect.Height);
            // For a nominal 64x32 cell stored at (100,0) as 32x16, the part (16,8,32,16) becomes
            // (108,4,16,8) on the sheet, and the drawn size is halved on both axes.
            source = Rectangle(static_cast<int>(cell.X + x / cw * cell.Width),
                               static_cast<int>(cell.Y + y / ch * cell.Height),
                               static_cast<int>(w / cw * cell.Width), static_cast<int>(h / ch * cell.Height));
            size = Vector2(size.X * w / cw, size.Y * h / ch);
        }
        CGt2dRenderer::SetTexture(mpImageTexture);
        CGt2dRenderer::DrawImage(position, size, &source, mWorldSpace.mColour, rotation, meSpriteEffect,
                                 mbApplyGlobalScale);
    } else if (mpTexture) {
        // Here the source rectangle is passed on in texture pixels and the drawn size stays the
        // full inner size, unlike the cell path, which shrinks it to the part.
        CGt2dRenderer::DrawSprite(mpTexture, position, mbHasSourceRect ? &mSourceRect : nullptr,
                                  mWorldSpace.mColour, -rotation, Vector2(), size, meSpriteEffect, 0.5f,
                                  mbApplyGlobalScale);
    }
}

} // namespace ZarvoLib
