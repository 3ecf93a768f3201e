#include "Platform/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace Platform {
namespace {

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// The bytes libpng reads, from memory.
struct Input {
    const uint8_t* mpBytes;
    size_t muSize;
    size_t muAt;
};

// One decoding: the reader's state, the pixels, and libpng's reason when it gives up.
struct Decode {
    png_structp mpPng = nullptr;
    png_infop mpInfo = nullptr;
    Input mInput{};
    RgbaImage mImage;
    std::vector<png_bytep> maRows;
    char maMessage[200] = "";
};

void ReadInput(png_structp png, png_bytep out, size_t length)
{
    Input* input = static_cast<Input*>(png_get_io_ptr(png));
    if (length > input->muSize - input->muAt)
        png_error(png, "the file ends too soon");
    std::memcpy(out, input->mpBytes + input->muAt, length);
    input->muAt += length;
}

void OnError(png_structp png, png_const_charp message)
{
    Decode* decode = static_cast<Decode*>(png_get_error_ptr(png));
    std::snprintf(decode->maMessage, sizeof decode->maMessage, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are about chunks the reader does not use or damage it can read past.
void OnWarning(png_structp, png_const_charp) { }

// Deflate packs at most 1032 bytes into one, so image data larger than this many times the file
// cannot be in it: such a header is refused before the pixels are allocated.
constexpr uint64_t K_MOST_INFLATION = 1032;

bool DecodeSteps(Decode* decode)
{
    png_structp png = decode->mpPng;
    png_infop info = decode->mpInfo;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &decode->mInput, ReadInput);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const uint64_t dataBytes = uint64_t(height) * (1 + png_get_rowbytes(png, info));
    if (dataBytes > K_MOST_INFLATION * decode->mInput.muSize) {
        std::snprintf(decode->maMessage, sizeof decode->maMessage,
                      "the file is too short for a %u x %u image", unsigned(width), unsigned(height));
        return false;
    }
    // The stored samples as they are: palettes, low depths and tRNS expanded, 16-bit samples to
    // their high byte, grey copied to red, green and blue, alpha 255 where the file has none. No
    // gamma or colour chunk is applied (the header says why).
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        std::snprintf(decode->maMessage, sizeof decode->maMessage, "rows of %zu bytes, not RGBA",
                      size_t(png_get_rowbytes(png, info)));
        return false;
    }
    RgbaImage& image = decode->mImage;
    image.miWidth = int(width);
    image.miHeight = int(height);
    try {
        image.maPixels.resize(size_t(width) * height * 4);
        decode->maRows.resize(height);
    } catch (const std::bad_alloc&) {
        std::snprintf(decode->maMessage, sizeof decode->maMessage, "no memory for a %u x %u image",
                      unsigned(width), unsigned(height));
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        decode->maRows[y] = image.Row(int(y));
    png_read_image(png, decode->maRows.data());
    // Up to the end chunk: a file cut short anywhere is refused.
    png_read_end(png, nullptr);
    return true;
}

bool DecodeInto(Decode* decode)
{
    decode->mpPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, decode, OnError, OnWarning);
    if (decode->mpPng)
        decode->mpInfo = png_create_info_struct(decode->mpPng);
    if (!decode->mpInfo) {
        png_destroy_read_struct(&decode->mpPng, nullptr, nullptr);
        std::snprintf(decode->maMessage, sizeof decode->maMessage, "out of memory");
        return false;
    }
    const bool decoded = DecodeSteps(decode);
    png_destroy_read_struct(&decode->mpPng, &decode->mpInfo, nullptr);
    return decoded;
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

bool DecodePng(const uint8_t* bytes, size_t size, RgbaImage* image, std::string* error)
{
    // On the heap: libpng's error exit jumps back into DecodeInto, and nothing between the jump
    // and its target has a destructor to run.
    auto decode = std::make_unique<Decode>();
    decode->mInput = {bytes, size, 0};
    if (!DecodeInto(decode.get())) {
        SetError(error, decode->maMessage);
        return false;
    }
    *image = std::move(decode->mImage);
    return true;
}

bool ReadPng(const std::string& path, RgbaImage* image, std::string* error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<uint8_t> bytes;
    int failure = file ? 0 : errno;
    if (file) {
        uint8_t block[65536];
        size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0)
            bytes.insert(bytes.end(), block, block + got);
        if (std::ferror(file))
            failure = errno;
        std::fclose(file);
    }
    if (failure != 0) {
        SetError(error, "cannot read '" + path + "': " + std::strerror(failure));
        return false;
    }
    std::string reason;
    if (!DecodePng(bytes.data(), bytes.size(), image, &reason)) {
        SetError(error, "cannot decode '" + path + "': " + reason);
        return false;
    }
    return true;
}

} // namespace Platform
