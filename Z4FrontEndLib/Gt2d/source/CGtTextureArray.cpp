/*
 * Maps indices to texture sheets, so that cells can hold a number in place of a pointer.
 */
#include "Z4Gt2d/CGtTextureArray.h"

namespace ZarvoLib {

vystl::map<int, CGtTextureArray::Texture2D*> CGtTextureArray::maTextures;

void CGtTextureArray::SetTexture(int index, Texture2D* texture)
{
    maTextures[index] = texture;
}

CGtTextureArray::Texture2D* CGtTextureArray::GetTexture(int index)
{
    // Looking up an unknown index adds a null entry and returns null.
    return maTextures[index];
}

int CGtTextureArray::GetIndexOfTexture(const Texture2D* texture)
{
    // A texture registered twice yields its lowest index, as the map is ordered.
    for (const auto& [index, entry] : maTextures)
        if (entry == texture)
            return index;
    return -1;
}

} // namespace ZarvoLib
