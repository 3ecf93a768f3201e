#pragma once
// Writes compressed textures (".PVR"): a 52-byte header of thirteen little-endian u32 (the game
// reads word 1 as the height and word 2 as the width; the others follow the usual layout:
// header size, mipmap count 0, pixel-format flags, data size, bits per pixel, the four channel
// masks, the tag "PVR!", one surface), then the PVRTC 4bpp data of level 0.
// The side file with the size (".TXT") has its own writer.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/ByteWriter.h"

namespace DataBuilder {

constexpr size_t K_PVR_HEADER_SIZE = 52;

// The 52-byte header; flags name the pixel format (0x8019 PVRTC 4bpp with alpha, 0x8012 RGBA 8:8:8:8).
void PutPvrHeader(ByteWriter& writer, int width, int height, uint32_t flags, uint32_t dataSize,
                  uint32_t bitsPerPixel);

// The file's bytes for an RGBA image (width × height × 4 bytes, rows from v = 0); empty when the
// size cannot be PVRTC 4bpp (powers of two, at least 8).
std::vector<uint8_t> BuildPvr(const uint8_t* rgba, int width, int height);
bool WritePvr(const std::filesystem::path& path, const uint8_t* rgba, int width, int height,
              std::string* error);

} // namespace DataBuilder
