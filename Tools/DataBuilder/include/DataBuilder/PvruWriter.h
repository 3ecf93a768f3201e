#pragma once
// Writes uncompressed textures (".PVRU"): the same 52-byte header as ".PVR" (word 1 height,
// word 2 width), then 4 bytes a pixel in the order R, G, B, A, rows from v = 0 (the top of a
// sprite). The game uploads the size of the ".TXT" side file, which must be written too.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

std::vector<uint8_t> BuildPvru(const uint8_t* rgba, int width, int height);
bool WritePvru(const std::filesystem::path& path, const uint8_t* rgba, int width, int height,
               std::string* error);

} // namespace DataBuilder
