#include "Platform/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

bool WritePng(const std::string& path, const RgbaImage& image, std::string* error,
              EPngCompression compression)
{
    if (image.miWidth <= 0 || image.miHeight <= 0 ||
        image.maPixels.size() != static_cast<size_t>(image.miWidth) * image.miHeight * 4) {
        SetError(error, "image has no pixels or a wrong pixel count");
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.miWidth);
    png.height = static_cast<png_uint_32>(image.miHeight);
    png.format = PNG_FORMAT_RGBA;
    if (compression == EPngCompression::Fast)
        png.flags |= PNG_IMAGE_FLAG_FAST;
    // Encoded in memory first, so that a failed write of the file gives the system's reason
    // (libpng's own file writer says only "Write Error").
    png_alloc_size_t size = 0;
    std::vector<uint8_t> encoded;
    bool encodedWhole = png_image_write_get_memory_size(png, size, 0, image.maPixels.data(), 0, nullptr);
    if (encodedWhole) {
        encoded.resize(size);
        encodedWhole =
            png_image_write_to_memory(&png, encoded.data(), &size, 0, image.maPixels.data(), 0, nullptr);
    }
    if (!encodedWhole) {
        SetError(error, "cannot encode '" + path + "': " + png.message);
        png_image_free(&png);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    int failure = file ? 0 : errno;
    if (file) {
        if (std::fwrite(encoded.data(), 1, size, file) != size || std::fflush(file) != 0)
            failure = errno;
        if (std::fclose(file) != 0 && failure == 0)
            failure = errno;
    }
    if (failure != 0) {
        SetError(error, "cannot write '" + path + "': " + std::strerror(failure));
        // A part of a picture is of no use to anyone.
        if (file)
            std::remove(path.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage* image, std::string* error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        SetError(error, "cannot read '" + path + "': " + png.message);
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    RgbaImage result;
    result.miWidth = static_cast<int>(png.width);
    result.miHeight = static_cast<int>(png.height);
    result.maPixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, result.maPixels.data(), 0, nullptr)) {
        SetError(error, "cannot decode '" + path + "': " + png.message);
        png_image_free(&png);
        return false;
    }
    *image = std::move(result);
    return true;
}

} // namespace Platform
