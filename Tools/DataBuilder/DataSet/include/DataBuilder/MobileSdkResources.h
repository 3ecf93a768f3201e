#pragma once
// The mobile SDK's resources among the bundle's files, apart from its telemetry template and its
// UI's text tables: the more-games catalogue's settings for phones and tablets
// ("dmgconfig_iphone.json", "dmgconfig_ipad.json"), which name its texts file; the texts file
// ("dmgstrings.json": {"strings": [{"<language>": [{key: text}]}]}, one element per language);
// each language's offline page, which the catalogue shows when its server cannot be reached and
// whose link "back()" gives the screen back to the game; and the page the social service shows
// when it is switched off, "pelmar_disabled_message_<language>.html"; and the outline font the
// SDK's screens are drawn in, a copy of the system's DejaVu Sans; and the pictures its screens
// ask for by name (MobileSdkArt.h). Every text is written in
// the game's five languages; the SDK falls back to English for the others.

#include <filesystem>
#include <string>

namespace DataBuilder {

constexpr const char* K_CATALOGUE_PHONE_SETTINGS = "dmgconfig_iphone.json";
constexpr const char* K_CATALOGUE_TABLET_SETTINGS = "dmgconfig_ipad.json";
constexpr const char* K_CATALOGUE_TEXTS = "dmgstrings.json";

// Writes them into the bundle folder; false, saying why, when one cannot be written.
bool WriteMobileSdkResources(const std::filesystem::path& bundle, std::string* error);

} // namespace DataBuilder
