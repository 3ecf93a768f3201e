#pragma once
// Writes GLSL ES 1.00 shader sources (".VSH", ".FSH" and the files they include). The game drops
// the last byte of every source file and of every included one, so each file must end with a
// line break: the writer adds one when the text lacks it. Sources include others with a line
// '#include "name"' (exactly one space before the quote), resolved against their own folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace DataBuilder {

bool WriteShaderSource(const std::filesystem::path& path, std::string_view text, std::string* error);

} // namespace DataBuilder
