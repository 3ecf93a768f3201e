#pragma once
// The save files of the documents folder as the save screens see them, by plain file name. Apart
// from the screens, so that the save list's reading needs nothing of them.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "VySTL/string.h"

namespace ZarvoLib {
namespace SaveFiles {

// The documents folder, or an empty path when the platform names none.
std::filesystem::path DocumentsRoot();
// A plain file name inside the documents folder: not empty, no separator, no parent reference.
bool IsPlainName(const vystl::wstring& name);
std::filesystem::path DocumentPath(const vystl::wstring& name);
// Reads a save file whole when it is a regular file within the load cap; false otherwise.
bool ReadSaveFile(const vystl::wstring& name, std::vector<uint8_t>& bytes);

} // namespace SaveFiles
} // namespace ZarvoLib
