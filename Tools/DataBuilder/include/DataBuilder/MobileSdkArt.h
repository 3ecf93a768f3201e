#pragma once
// The mobile SDK's pictures among the bundle's files: every "<name>.png" its screens ask for by
// name (bars, backgrounds, buttons, arrows, icons, the avatar placeholder, the floating logo's
// back-to-game badge), drawn as simple shapes at the size of the views that show them, one pixel
// per point.

#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

// The file names of the pictures, in the order they are drawn.
std::vector<std::string> MobileSdkPictureNames();

// Writes them into the bundle folder as PNG files; false, saying why, when one cannot be written.
bool WriteMobileSdkArt(const std::filesystem::path& bundle, std::string* error);

} // namespace DataBuilder
