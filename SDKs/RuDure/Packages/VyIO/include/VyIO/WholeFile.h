#pragma once
// Reading a whole file into memory.

#include <cstdint>
#include <string>
#include <vector>

namespace Vy {
namespace IO {

// Replaces bytes with the file's contents. False when the file cannot be opened or read to its
// end, with error set to "cannot open '<path>': <reason>" or "cannot read '<path>': <reason>"
// (bytes is then empty).
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>* bytes, std::string* error);

} // namespace IO
} // namespace Vy
