/*
 * Reads a sheet's texture from its file into the CGtTextureArray slot the sheet was given, where
 * cells reach it by index.
 */
#include "ZarvoLibResources/TextureSheet.h"

#include <utility>

#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibPulse/HostGraphics.h"

namespace ZarvoLib {

// Shared by all sheets and read at each Load, so a change affects only sheets loaded afterwards.
vystl::wstring TextureSheet::mTextureSheetExtension;

TextureSheet::TextureSheet(int32_t textureIndex, vystl::wstring name)
    : miTextureIndex(textureIndex), mName(std::move(name)), meGroup(TextureDataFromSheet::GetGroup(mName))
{
}

void TextureSheet::Load()
{
    vystl::wstring path(K_SHEET_FOLDER);
    path += mName;
    path += mTextureSheetExtension;
    CGtTextureArray::SetTexture(miTextureIndex, Microsoft::Xna::Framework::Graphics::Texture2D::FromFile(
                                                    HostGraphics::getDevice(), path));
    // Makes LoadTextureSheets pass over this sheet until it is released.
    mbLoaded = true;
}

} // namespace ZarvoLib
