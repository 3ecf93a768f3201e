#pragma once
// PVRTC 4 bits per pixel, decoded in software to 8-bit RGBA (the GL here has no PVRTC formats).
//
// The format: the image is cut into 4 × 4 blocks of 64 bits, stored in Morton order (block
// coordinates interleaved bit by bit, y in the lower bit of each pair; the larger side's extra
// bits follow). A block is two little-endian words: the modulation word (2 bits per pixel,
// pixel x + 4y at bit 2(x + 4y)) and the colour word: colour A in bits 0-15 (bit 0 the
// modulation mode, bit 15 set for opaque RGB 5:5:4, clear for ARGB 3:4:4:3), colour B in
// bits 16-31 (bit 31 set for opaque RGB 5:5:5, clear for ARGB 3:4:4:4).
// Each pixel blends the A and B colours interpolated bilinearly from the four blocks whose
// centres surround it (wrapping at the edges) by its modulation value: 0, 3/8, 5/8 or 1 of B; in
// punch-through mode 0, 1/2, 1/2 with alpha 0, or 1.
// The encoder of the data builder uses the same helpers, so both sides agree bit for bit.

#include <cstddef>
#include <cstdint>

namespace Quenlaris {
namespace Vdl {
namespace Pvrtc {

struct Colour {
    int r = 0, g = 0, b = 0, a = 0; // 0..255
};

// Data bytes of a width × height image: 8 bytes a block. 0 when the size cannot be PVRTC 4bpp
// (not a power of two, or below 8).
size_t GetDataSize(int width, int height);

// The block's position in the data, counted in blocks.
uint32_t GetBlockIndex(int blockX, int blockY, int blocksWide, int blocksHigh);

// Colour A and B of a colour word, expanded to 8 bits per channel.
void UnpackColours(uint32_t colourWord, Colour* a, Colour* b);

// The interpolated colours A and B at a pixel.
void GetEndpoints(const uint8_t* data, int width, int height, int x, int y, Colour* a, Colour* b);

// The pixel's colour for a modulation value 0..3.
Colour Modulate(const Colour& a, const Colour& b, unsigned value, bool punchThrough);

// Decodes the whole image into width × height × 4 bytes, rows from v = 0. Returns false, writing
// nothing, when the size is not PVRTC 4bpp or the data holds fewer than GetDataSize bytes.
bool Decode4bpp(const uint8_t* data, size_t size, int width, int height, uint8_t* rgba);

} // namespace Pvrtc
} // namespace Vdl
} // namespace Quenlaris
