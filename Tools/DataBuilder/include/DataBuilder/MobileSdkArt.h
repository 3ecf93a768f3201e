#pragma once
// The mobile SDK's pictures among the bundle's files: every "<name>.png" its screens ask for by
// name (bars, backgrounds, buttons, arrows, icons, the avatar placeholder, the floating logo's
// back-to-game badge), drawn as simple shapes at the size of the views that show them, at two
// pixels per point for the game's high-resolution screen: each is the file "<name>@2x.png", which
// the UI toolkit reads for the name.

#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

// The file names of the pictures, in the order they are drawn.
std::vector<std::string> MobileSdkPictureNames();

// The file a picture of that name is written to: "<stem>@2x.png".
std::string MobileSdkPictureFile(const std::string& name);

// Writes them into the bundle folder as PNG files; false, saying why, when one cannot be written.
bool WriteMobileSdkArt(const std::filesystem::path& bundle, std::string* error);

} // namespace DataBuilder
