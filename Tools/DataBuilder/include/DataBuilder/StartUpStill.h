#pragma once
// The full-screen still the game shows at once when it starts, while it loads: our own studio card
// (a dark backdrop, a ring round a star, the studio's name), painted in the front end's 1150 x 768
// layout space and stored as a 1024 x 1024 PVRTC texture that the screen stretches back over it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

// The texture's path under the data root, without its extension.
constexpr const char* K_START_UP_STILL_PATH = "STARTLOAD/QUENLARISGAMES_STILL";
constexpr int K_START_UP_STILL_SIZE = 1024;

// Straight 8-bit RGBA of K_START_UP_STILL_SIZE squared, rows from the top; empty, saying why, when
// the label's font cannot be read.
std::vector<uint8_t> BuildStartUpStill(std::string* error);
// Writes the still's ".PVR" and its size file.
bool WriteStartUpStill(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
