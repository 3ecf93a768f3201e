#pragma once
// Where the data builder writes, and how: the bundle folder holds the application's files, and
// the data root (the bundle's "IOS" folder) holds the game's data.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace DataBuilder {

struct BuildContext {
    std::filesystem::path bundle;

    std::filesystem::path DataRoot() const { return bundle / "IOS"; }
};

// Writes the bytes to the path, creating its folders. On failure returns false and says why
// in error.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error);
bool WriteFileText(const std::filesystem::path& path, std::string_view text, std::string* error);
// The text with a to z in upper case: names that go through the game's path normalisers lie on
// disk in upper case.
std::string UpperCase(std::string_view text);

} // namespace DataBuilder
