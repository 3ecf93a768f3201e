#pragma once
// Path helpers shared by the devices and the drivers. Both "/" and "\" separate components.

#include <cstddef>

namespace qm {
namespace core {
namespace filesys {

inline bool IsPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Length of the path's root: "/x" gives 1; "//server/share/x" gives the length up to the
// separator after the share; "dev:" and "dev:/x" give 4 and 5; a relative path gives 0.
size_t GetRootLength(const char* path, size_t length);
bool PathIsRooted(const char* path);

// Case-insensitive (ASCII) wildcard match: "*" matches any run, "?" one character.
bool NoCaseMatchesWildcardPattern(const char* text, const char* pattern);

// Turns every "\" into "/"; with a null source the destination is changed in place.
void ReplaceSlashes(char* destination, const char* source);

} // namespace filesys
} // namespace core
} // namespace qm
