#pragma once
// One square texture of the glyph cache: its pixel format, size, the packing state of the areas
// handed out in it, and the platform texture behind it. Reference counted (atomically); the
// release that ends the last reference destroys it through its owner allocator when it has one.

#include <atomic>
#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VySTL/vector.h"

namespace Vy {
namespace IO {
class IStream;
} // namespace IO

namespace Text {

// Pixel formats of textures, also glyph bitmap formats (BitmapFormat).
enum TextureFormat : uint32_t {
    // A source only: 1 bit a pixel, most significant bit first.
    K_TEXTURE_FORMAT_1BIT = 1,
    // 16-byte blocks of 4 x 4 pixels: bytes 0-7 explicit alpha (4 bits a pixel, one little-endian
    // 16-bit word a row, the left pixel in the low nibble), bytes 8-15 a 4-colour DXT1 colour block;
    // blocks left to right, block rows a stride apart.
    K_TEXTURE_FORMAT_DXT3 = 3,
    K_TEXTURE_FORMAT_8BIT = 8, // coverage or alpha
    K_TEXTURE_FORMAT_ARGB = 32, // 0xAARRGGBB words
    K_TEXTURE_FORMAT_RGBA = 33, // 0xRRGGBBAA words
};

constexpr unsigned K_MAX_TEXTURE_COLUMNS = 32;

class TextureInfo {
public:
    TextureInfo();
    virtual ~TextureInfo();
    TextureInfo(const TextureInfo&) = delete;
    TextureInfo& operator=(const TextureInfo&) = delete;

    // Both return the new count.
    virtual int AddRef();
    virtual int Release();

    // An image file holding the texture's contents (bitmap-font sheets); null for textures the
    // cache fills itself.
    const char16_t* mpFilePath = nullptr;
    // The stream a bitmap-font sheet is read from, only while the cache creates its texture.
    Vy::IO::IStream* mpSourceStream = nullptr;
    // Pixel memory owned by the texture; a platform may keep the texture's pixels here.
    vystl::vector<uint8_t> mImageData;
    // The platform texture object; null until created.
    void* mpTexture = nullptr;
    // The pixel memory while the texture is being updated (between BeginUpdate and EndUpdate).
    void* mpData = nullptr;
    // Bytes from one pixel row to the next (DXT3: from one row of 4 x 4 blocks to the next).
    uint32_t mnStride = 0;
    float mfUVScale = 0.0f; // 1 / mnSize
    uint32_t mnFormat = 0; // TextureFormat
    uint32_t mnSize = 0; // width and height, pixels
    // 1 once the cache set the texture up, plus one for every ClearTexture.
    uint32_t mnClearCount = 0;
    // Packing: per column the y where its next area starts; the open shelf of the free region.
    uint32_t mColumnCursors[K_MAX_TEXTURE_COLUMNS] = {};
    uint32_t mnShelfX = 0;
    uint32_t mnShelfY = 0;
    uint32_t mnShelfHeight = 0;
    uint8_t mnColumnCount = 0;
    uint8_t mColumnWidths[K_MAX_TEXTURE_COLUMNS] = {};
    // Areas may be allocated here; bitmap-font sheets are not for packing.
    bool mbAllocatable = true;
    std::atomic<int32_t> mnRefCount{0};
    // Frees the texture when its count drops to 0; null means nobody frees it.
    Vy::Allocator::ICoreAllocator* mpOwnerAllocator = nullptr;
};

} // namespace Text
} // namespace Vy
