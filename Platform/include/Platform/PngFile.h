#pragma once
// PNG files through libpng, standing in for the platform's image encoder and decoder: frame
// captures, golden images of the render tests, and PNG textures.

#include <cstddef>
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
// Reading takes any PNG (every colour type, bit depth 1 to 16, interlaced or not) to 8-bit RGBA
// with the samples as the file stores them: palette entries and 1, 2 and 4-bit grey scaled to
// 0..255, 16-bit samples cut to their high byte, grey copied to red, green and blue, alpha from
// the file's alpha channel, its tRNS key (matched at the file's own depth) or palette alpha, else
// 255. Colour is not premultiplied. Gamma and colour chunks (gAMA, cHRM, sRGB, iCCP) are ignored:
// a texture or golden image is the numbers its author stored, as the GPU takes them, the game's own
// images carry no such chunk, and the writer's own files (marked sRGB) read back unchanged; applying
// a stated gamma would give the same file different pixels here than on the GPU. A file that is
// damaged or cut short anywhere up to its end chunk is refused, as is one too short to hold the
// image its header claims (before any pixel is allocated). On failure they return false, leave
// image as it was and say why in error.
bool ReadPng(const std::string& path, RgbaImage* image, std::string* error);
// The same from the bytes of a file in memory.
bool DecodePng(const uint8_t* bytes, size_t size, RgbaImage* image, std::string* error);

} // namespace Platform
