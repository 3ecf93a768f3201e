#pragma once
// A glyph cache whose textures live in memory, for tests and fuzz targets: CreateTexture sizes
// each texture's image memory for its format (a bitmap-font sheet named by a PNG file is read from
// the sheet folder into 0xAARRGGBB words), BeginUpdate points mpData at that memory, EndUpdate
// lets go of it. Counts every platform call.

#include <cstring>
#include <filesystem>
#include <string>

#include "Platform/PngFile.h"
#include "VyText/GlyphCache.h"
#include "VyText/StringHelpers.h"

namespace VyTextTest {

class MemoryGlyphCache : public Vy::Text::GlyphCache {
public:
    explicit MemoryGlyphCache(Vy::Allocator::ICoreAllocator* allocator = nullptr,
                              std::filesystem::path sheetFolder = {})
        : GlyphCache(allocator), mSheetFolder(std::move(sheetFolder))
    {
    }
    // Destroys the platform textures while this class still exists.
    ~MemoryGlyphCache() override
    {
        while (mnInitCount.load() > 0)
            Shutdown();
    }

    void* CreateTexture(Vy::Text::TextureInfo* texture) override
    {
        ++miCreated;
        if (mbFailCreate)
            return nullptr;
        if (texture->mpFilePath != nullptr && texture->mpFilePath[0] != 0) {
            if (!LoadSheet(texture))
                return nullptr;
        } else {
            texture->mImageData.assign(ImageBytes(texture->mnFormat, texture->mnSize), 0xA5);
        }
        return reinterpret_cast<void*>(static_cast<uintptr_t>(miCreated));
    }
    bool DestroyTexture(Vy::Text::TextureInfo*) override
    {
        ++miDestroyed;
        return true;
    }
    bool BeginUpdate(Vy::Text::TextureInfo* texture) override
    {
        if (texture->mpData != nullptr || texture->mImageData.empty() || mbFailBegin)
            return false;
        texture->mpData = texture->mImageData.data();
        texture->mnStride = RowBytes(texture->mnFormat, texture->mnSize);
        ++miBegun;
        return true;
    }
    bool EndUpdate(Vy::Text::TextureInfo* texture) override
    {
        if (texture->mpData == nullptr)
            return false;
        texture->mpData = nullptr;
        ++miEnded;
        return true;
    }

    // Bytes of one pixel row (DXT3: of one row of blocks).
    static uint32_t RowBytes(uint32_t format, uint32_t size)
    {
        switch (format) {
        case Vy::Text::K_TEXTURE_FORMAT_8BIT:
            return size;
        case Vy::Text::K_TEXTURE_FORMAT_DXT3:
            return (size + 3) / 4 * 16;
        default:
            return size * 4;
        }
    }
    static size_t ImageBytes(uint32_t format, uint32_t size)
    {
        const size_t rows = format == Vy::Text::K_TEXTURE_FORMAT_DXT3 ? (size + 3) / 4 : size;
        return rows * RowBytes(format, size);
    }

    int miCreated = 0;
    int miDestroyed = 0;
    int miBegun = 0;
    int miEnded = 0;
    bool mbFailCreate = false;
    bool mbFailBegin = false;

private:
    bool LoadSheet(Vy::Text::TextureInfo* texture)
    {
        char name[1024];
        Vy::Text::Strlcpy(name, texture->mpFilePath, sizeof(name));
        Platform::RgbaImage image;
        std::string error;
        if (!Platform::ReadPng((mSheetFolder / name).string(), &image, &error) ||
            image.miWidth != static_cast<int>(texture->mnSize) || image.miHeight != image.miWidth)
            return false;
        texture->mnFormat = Vy::Text::K_TEXTURE_FORMAT_ARGB;
        texture->mImageData.resize(image.maPixels.size());
        for (size_t i = 0; i < image.maPixels.size(); i += 4) {
            const uint8_t* p = &image.maPixels[i];
            const uint32_t word =
                (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            std::memcpy(&texture->mImageData[i], &word, 4);
        }
        return true;
    }

    std::filesystem::path mSheetFolder;
};

} // namespace VyTextTest
