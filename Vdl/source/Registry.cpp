/*
 * Builds the paths under which data files are opened. RegisterDataRoot stores the root, and
 * BuildDataPath copies it unchanged in front of the name, which NormalisePath writes in upper case
 * with forward slashes. No separator is added between the two, so the root has to end with its own
 * slash.
 */
#include "Vdl/Registry.h"

#include <cstring>

namespace Quenlaris {
namespace Vdl {

int Registry::giShaderPreference = 1;
unsigned Registry::muDefaultRenderTarget = 0;
char Registry::gacDataRootPath[K_MAX_PATH + 1] = "";

void Registry::RegisterDataRoot(const char* path)
{
    std::strncpy(gacDataRootPath, path ? path : "", K_MAX_PATH);
    // strncpy writes no terminator when the path has K_MAX_PATH characters or more.
    gacDataRootPath[K_MAX_PATH] = '\0';
}

bool Registry::NormalisePath(const char* name, char* out, size_t size)
{
    if (!out || size == 0)
        return false;
    size_t length = 0;
    for (const char* p = name; *p && *p != '\r'; ++p) {
        // "a/b/../c" becomes "A/C": at the dots "A/B/" shrinks to "A/", and the slash after them
        // is skipped. With nothing written yet, the dots remove nothing.
        if (p[0] == '.' && p[1] == '.' && (p[2] == '/' || p[2] == '\\' || p[2] == '\0' || p[2] == '\r')) {
            // Drop the previous component, back to the "/" before it.
            if (length > 0 && out[length - 1] == '/')
                --length;
            while (length > 0 && out[length - 1] != '/')
                --length;
            ++p;
            if (p[1] == '/' || p[1] == '\\')
                ++p;
            continue;
        }
        // One byte stays reserved for the terminator, so a size of 4 takes 3 characters.
        if (length + 1 >= size) {
            out[0] = '\0';
            return false;
        }
        char c = *p;
        if (c == '\\')
            c = '/';
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        out[length++] = c;
    }
    out[length] = '\0';
    return true;
}

bool Registry::BuildDataPath(const char* name, char* out, size_t size)
{
    const size_t rootLength = std::strlen(gacDataRootPath);
    if (rootLength >= size)
        return false;
    std::memcpy(out, gacDataRootPath, rootLength);
    return NormalisePath(name, out + rootLength, size - rootLength);
}

} // namespace Vdl
} // namespace Quenlaris
