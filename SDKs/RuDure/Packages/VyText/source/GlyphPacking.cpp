// Finding room for a glyph in the cache's textures: fixed columns first, then shelves in the
// free region right of them.

#include "EngineObjects.h"
#include "VyText/GlyphCache.h"

namespace Vy {
namespace Text {

namespace {

// Areas start on multiples of 4, so areas in DXT3 textures start on block edges.
uint32_t RoundUp4(uint64_t value)
{
    const uint64_t rounded = (value + 3) & ~uint64_t(3);
    return rounded > UINT32_MAX ? UINT32_MAX & ~uint32_t(3) : static_cast<uint32_t>(rounded);
}

} // namespace

bool GlyphCache::TryAllocateTextureArea(unsigned width, unsigned height, TextureInfo& texture, unsigned& x,
                                        unsigned& y)
{
    const uint32_t size = texture.mnSize;
    const uint32_t spacing = mnGlyphSpacing;

    // Columns first: the first column wider than the glyph (strictly) with more height left than
    // the glyph's (strictly). A column that does not lie wholly inside the texture (the columns of
    // a small texture can add up to more than its width) takes nothing.
    uint32_t left = 0;
    for (unsigned i = 0; i < texture.mnColumnCount; ++i) {
        const uint32_t columnWidth = texture.mColumnWidths[i];
        uint32_t& cursor = texture.mColumnCursors[i];
        if (columnWidth > width && left + columnWidth <= size && cursor < size && size - cursor > height) {
            x = left;
            y = cursor;
            cursor = RoundUp4(uint64_t(cursor) + height + spacing);
            return true;
        }
        left += columnWidth;
    }

    // The free region, filled with shelves.
    if (left >= size || size - left < width) {
        return false;
    }
    for (;;) {
        if (uint64_t(texture.mnShelfY) + height > size) {
            return false;
        }
        if (uint64_t(texture.mnShelfX) + width <= size) {
            break;
        }
        // The open shelf is full: close it and open the next below its tallest area.
        texture.mnShelfX = left;
        texture.mnShelfY = RoundUp4(uint64_t(texture.mnShelfY) + texture.mnShelfHeight + spacing);
        texture.mnShelfHeight = 0;
    }
    x = texture.mnShelfX;
    y = texture.mnShelfY;
    texture.mnShelfX = RoundUp4(uint64_t(x) + width + spacing);
    if (height > texture.mnShelfHeight) {
        texture.mnShelfHeight = height;
    }
    return true;
}

TextureInfo* GlyphCache::AllocateTextureArea(unsigned width, unsigned height, unsigned& x, unsigned& y)
{
    NestedFutexLock lock(mFutex);
    for (TextureInfo* texture : mTextureInfoArray) {
        if (texture->mbAllocatable && TryAllocateTextureArea(width, height, *texture, x, y)) {
            return texture;
        }
    }
    // Room is added one texture per call at most, and never beyond the limit; there is no
    // eviction.
    if (mbAutoAddTexture && mTextureInfoArray.size() < mnMaxTextureCount && mnAllocationDepth == 0) {
        if (AddTextureInfo(nullptr, false, false) != nullptr) {
            ++mnAllocationDepth;
            TextureInfo* texture = AllocateTextureArea(width, height, x, y);
            --mnAllocationDepth;
            return texture;
        }
    }
    return nullptr;
}

} // namespace Text
} // namespace Vy
