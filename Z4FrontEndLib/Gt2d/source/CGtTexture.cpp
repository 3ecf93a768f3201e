/*
 * Describes a cell of a texture sheet by the sheet's index in CGtTextureArray and a pixel
 * rectangle, which it converts to texture coordinates on request. The index is looked up once, in
 * the constructor, so the sheet has to be registered before the cell is made.
 */
#include "Z4Gt2d/CGtTexture.h"

#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTextureArray.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

CGtTexture::CGtTexture() = default;

// A sheet that is not registered gives index -1.
CGtTexture::CGtTexture(Texture2D* sheet, Rectangle source, Vector2 size)
    : miTextureIndex(CGtTextureArray::GetIndexOfTexture(sheet)), mSourceRect(source), mSize(size)
{
}

// The cell covers the whole texture, which must not be null because its size is read here.
CGtTexture::CGtTexture(Texture2D* texture)
    : miTextureIndex(CGtTextureArray::GetIndexOfTexture(texture)),
      mSourceRect(0, 0, texture->getWidth(), texture->getHeight()),
      mSize(static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight()))
{
}

// A cell at x 64 on a sheet 256 wide starts at 0.25.
Vector2 CGtTexture::GetLowUVs() const
{
    const Texture2D* sheet = CGtTextureArray::GetTexture(miTextureIndex);
    if (!sheet)
        return Vector2();
    return Vector2(static_cast<float>(mSourceRect.X) / static_cast<float>(sheet->getWidth()),
                   static_cast<float>(mSourceRect.Y) / static_cast<float>(sheet->getHeight()));
}

// The far edge is start plus size: x 64 and width 64 on a sheet 256 wide give 0.5.
Vector2 CGtTexture::GetHighUVs() const
{
    const Texture2D* sheet = CGtTextureArray::GetTexture(miTextureIndex);
    if (!sheet)
        return Vector2();
    return Vector2(
        static_cast<float>(mSourceRect.X + mSourceRect.Width) / static_cast<float>(sheet->getWidth()),
        static_cast<float>(mSourceRect.Y + mSourceRect.Height) / static_cast<float>(sheet->getHeight()));
}

} // namespace ZarvoLib
