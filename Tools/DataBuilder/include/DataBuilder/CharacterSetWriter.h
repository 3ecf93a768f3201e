#pragma once
// Writes the character-set file: every character the game's fonts can draw, as raw UTF-16 code
// units, little-endian, with no header, no count and no terminator. The reader treats a unit 0 as
// the end of the units of its 1,024-byte block, so the writer refuses one.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace DataBuilder {

// The bytes of the file. Fails, saying why, when the characters hold a unit 0.
bool BuildCharacterSetFile(std::u16string_view characters, std::vector<uint8_t>* bytes, std::string* error);
bool WriteCharacterSetFile(const std::filesystem::path& path, std::u16string_view characters,
                           std::string* error);

// Where the game looks for the file: the data root, the platform folder, then
// "FONTS/EFIGS_CHARACTERSET.BIN".
std::filesystem::path CharacterSetFilePath(const std::filesystem::path& dataRoot);

// What the default fonts draw: the printable ASCII characters, the line feed (text frames break
// lines at it), the Latin-1 letters that English, French, Italian, German and Spanish write with,
// the Latin-1 punctuation of those languages (inverted marks, angle quotes, degree and ordinal
// signs) and the euro sign.
const std::u16string& DefaultCharacterSet();

// Writes the default set under the data root.
bool WriteDefaultCharacterSet(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
