/*
 * Works on path text alone: it measures the root of a path, matches names against wildcard
 * patterns and turns backslashes into slashes, keeping no state and allocating nothing.
 */
#include "qmfilesystem/FilePaths.h"

#include <cctype>
#include <cstring>

namespace qm {
namespace core {
namespace filesys {

// Returns how many leading characters form the root, or 0 for none: "/usr" gives 1, "null:a" gives
// 5, and "C:/x" gives 3 with its separator. "//server/share/x" gives 14, which leaves out the
// separator after the share.
size_t GetRootLength(const char* path, size_t length)
{
    if (!path || length == 0)
        return 0;
    if (IsPathSeparator(path[0])) {
        if (length < 2 || !IsPathSeparator(path[1]))
            return 1;
        // Two separators, a server name, a separator, a share name.
        int separators = 0;
        for (size_t i = 2; i < length; ++i)
            if (IsPathSeparator(path[i]) && ++separators == 2)
                return i;
        return length;
    }
    const void* colon = memchr(path, ':', length);
    if (colon && length > 1) {
        size_t root = static_cast<const char*>(colon) - path + 1;
        if (root < length && IsPathSeparator(path[root]))
            ++root;
        return root;
    }
    return 0;
}

bool PathIsRooted(const char* path)
{
    return path && GetRootLength(path, strlen(path)) != 0;
}

bool NoCaseMatchesWildcardPattern(const char* text, const char* pattern)
{
    // Greedy matching with one back-track point: the last "*" seen.
    const char* starPattern = nullptr;
    const char* starText = nullptr;
    while (*text) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starText = text;
        } else if (*pattern == '?' || tolower(static_cast<unsigned char>(*pattern)) ==
                                          tolower(static_cast<unsigned char>(*text))) {
            ++pattern;
            ++text;
        } else if (starPattern) {
            // The star takes one more character and matching resumes behind it. For "abab" against
            // "*ab" the pattern runs out after the first "ab"; two such steps later the second
            // "ab" matches.
            pattern = starPattern;
            text = ++starText;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

// A null source converts destination in place. Otherwise destination must have room for all of
// source and its terminator, as no size is passed.
void ReplaceSlashes(char* destination, const char* source)
{
    if (!destination)
        return;
    if (!source)
        source = destination;
    size_t i = 0;
    for (; source[i]; ++i)
        destination[i] = source[i] == '\\' ? '/' : source[i];
    destination[i] = '\0';
}

} // namespace filesys
} // namespace core
} // namespace qm
