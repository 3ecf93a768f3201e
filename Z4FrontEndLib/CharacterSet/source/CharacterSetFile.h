#pragma once
// The character-set file: which file a platform reads, and how its blocks become characters.

#include <cstdint>

#include "VySTL/string.h"

namespace ZarvoLib {
namespace CharacterSetFile {

// The file is read in blocks of this many bytes.
constexpr int32_t K_BLOCK_SIZE = 1024;

// The file's asset name for a platform name ("X360", "PS3" or "iOS", matched exactly); any other
// name gives the generic path "Content/Fonts/EFIGS_CharacterSet.txt".
vystl::wstring PathForPlatform(const vystl::string& platform);

// Appends the characters of one block read from the file: its bytes / 2 little-endian UTF-16 units
// up to the first unit 0. An odd last byte is not a unit and is left out.
void AppendBlock(const uint8_t* bytes, int32_t byteCount, vystl::wstring* characters);

} // namespace CharacterSetFile
} // namespace ZarvoLib
