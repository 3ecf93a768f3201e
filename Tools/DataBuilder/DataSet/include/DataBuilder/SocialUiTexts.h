#pragma once
// The social UI's text tables: one "<Language> Text.plist" of key=value lines per language the UI
// reads (Chinese Simplified, English, French, German, Italian, Japanese, Korean, Spanish), every
// one of its 420 keys with a text. English, French, German, Italian and Spanish have every text of
// their own; Chinese, Japanese and Korean show the English texts.

#include <filesystem>
#include <string>

namespace DataBuilder {

// The text of the key in the language (the UI's language number, 1 to 8); English where the
// language has none. Empty for a key outside the table.
std::string SocialUiText(int language, int key);

// Writes the eight tables into the bundle folder; false, saying why, when one cannot be written.
bool WriteSocialUiTextTables(const std::filesystem::path& bundle, std::string* error);

} // namespace DataBuilder
