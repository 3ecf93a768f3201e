#pragma once
// PNG files through libpng, standing in for the platform's image encoder and decoder: frame
// captures, golden images of the render tests, and PNG textures.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// 8-bit RGBA pixels, rows from the top of the image down, no padding.
struct RgbaImage {
    int miWidth = 0;
    int miHeight = 0;
    std::vector<uint8_t> maPixels;

    uint8_t* Row(int y) { return maPixels.data() + static_cast<size_t>(y) * miWidth * 4; }
    const uint8_t* Row(int y) const { return maPixels.data() + static_cast<size_t>(y) * miWidth * 4; }
};

// How hard the writer compresses: Small for files kept (goldens), Fast for frames captured while
// the game runs (about four times quicker, about twice the size).
enum class EPngCompression { Small, Fast };

// Writes the image as an 8-bit RGBA PNG. On failure returns false and says why in error.
bool WritePng(const std::string& path, const RgbaImage& image, std::string* error,
              EPngCompression compression = EPngCompression::Small);
// Reads any PNG, converted to 8-bit RGBA. On failure returns false and says why in error.
bool ReadPng(const std::string& path, RgbaImage* image, std::string* error);

} // namespace Platform
