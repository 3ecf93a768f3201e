/*
 * Maps an image number to its table row, then looks the row's path up afresh on each call, so the
 * answer is null while no cell bears that name.
 */
#include "ZarvoLibResources/ImageDictionary.h"

#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

#define ZARVO_IMAGE_ROW(id, path, scale, x, y) {ImageDictionary::id, path, scale, x, y},
const ImageDictionary::ImageData ImageDictionary::maImageData[KI_NUM_IMAGES] = {
    ZARVO_IMAGE_DICTIONARY_ROWS(ZARVO_IMAGE_ROW)};
#undef ZARVO_IMAGE_ROW

static_assert(ImageDictionary::KI_NUM_IMAGES == 334, "the image table has 334 rows");

CGtTexture* ImageDictionary::GetTexture(EImage id)
{
    return GetTexture(static_cast<int>(id));
}

CGtTexture* ImageDictionary::GetTexture(int id)
{
    const ImageData* row = GetImageData(id);
    return row ? TextureSheetManager::GetTexture(row->mPath) : nullptr;
}

const ImageDictionary::ImageData* ImageDictionary::GetImageData(int id)
{
    if (id < 0 || id >= KI_NUM_IMAGES)
        return nullptr;
    // The number is the array position itself, so the rows must stand in id order.
    return &maImageData[id];
}

} // namespace ZarvoLib
