#pragma once
// Writes a texture's side file (".TXT" beside its ".PVR" or ".PVRU"): two text lines, the width
// then the height, in decimal.

#include <filesystem>
#include <string>

namespace DataBuilder {

// texturePath names the texture; its extension is replaced by ".TXT".
bool WriteTextureSize(const std::filesystem::path& texturePath, int width, int height, std::string* error);

} // namespace DataBuilder
