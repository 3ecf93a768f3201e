#pragma once
// Encodes 8-bit RGBA images as PVRTC 4 bits per pixel (the layout is described with the game's
// decoder, Vdl/PvrtcDecoder.h, whose helpers the encoder uses so that both agree bit for bit).
// Each block's colours start at the minimum and maximum of its pixels; each pixel then takes the
// modulation value whose decoded colour lies nearest; a few rounds of refitting the block colours
// to those choices follow.

#include <cstdint>
#include <vector>

namespace DataBuilder {

// rgba: width × height × 4 bytes, rows from v = 0. Width and height are powers of two, at least
// 8. Returns false (and no data) for any other size.
bool EncodePvrtc4bpp(const uint8_t* rgba, int width, int height, std::vector<uint8_t>* data);

} // namespace DataBuilder
