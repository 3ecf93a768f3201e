#pragma once
// Helpers for wide-string paths with "/" as separator. Each takes the text from begin to end; a
// null end means the end of the terminated text.

#include "VySTL/string.h"

namespace Vy {
namespace IO {
namespace Path {

// The position after the last "/". A path ending in "/" has an empty file name (end is
// returned); so has a path beginning with two backslashes and no "/" after them (a server name
// is not a file name).
const char16_t* GetFileName(const char16_t* begin, const char16_t* end = nullptr);

// The position of the last "." of the file name, the dot included; end when the file name has
// no dot.
const char16_t* GetFileExtension(const char16_t* begin, const char16_t* end = nullptr);

// Appends a path component: a text that begins with "/" replaces the path; otherwise a "/" is
// added when the path is neither empty nor ends in "/".
vystl::wstring& Append(vystl::wstring& path, const char16_t* begin, const char16_t* end = nullptr);

} // namespace Path
} // namespace IO
} // namespace Vy
