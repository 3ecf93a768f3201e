/*
 * Reads a width and a height from a text of two lines, each ended by a newline and holding one
 * number. ParseTextureSideFile() cuts out the lines and ReadLineNumber() judges them; the first
 * failure ends the parse with its reason, and the caller's width and height are written only once
 * the whole text has passed.
 */
#include "Vdl/TextureSideFile.h"

namespace Quenlaris {
namespace Vdl {
namespace {

// The carriage return counts as blank, so lines ended by "\r\n" read the same.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// One line's number: blanks, 1 to 4 digits making 1 to K_MAX_TEXTURE_SIDE, blanks. False with
// the reason.
bool ReadLineNumber(const char* line, std::size_t length, const char* what, unsigned* value,
                    std::string* reason)
{
    std::size_t at = 0;
    while (at < length && IsBlank(line[at]))
        ++at;
    unsigned number = 0;
    std::size_t digits = 0;
    for (; at < length && line[at] >= '0' && line[at] <= '9'; ++at, ++digits) {
        // Past the range already: counted on only to say so.
        if (number <= K_MAX_TEXTURE_SIDE)
            number = number * 10 + unsigned(line[at] - '0');
    }
    while (at < length && IsBlank(line[at]))
        ++at;
    // A stop before the end means something follows the number: "64 32" halts at the 3.
    if (digits == 0 || at != length) {
        *reason = std::string("its ") + what + " is not a whole number";
        return false;
    }
    if (number < 1 || number > K_MAX_TEXTURE_SIDE) {
        *reason = std::string("its ") + what + " is not from 1 to " + std::to_string(K_MAX_TEXTURE_SIDE);
        return false;
    }
    *value = number;
    return true;
}

} // namespace

bool ParseTextureSideFile(const char* text, std::size_t size, unsigned* width, unsigned* height,
                          std::string* reason)
{
    const char* what[] = {"width", "height"};
    unsigned values[2] = {};
    std::size_t at = 0;
    for (int line = 0; line < 2; ++line) {
        std::size_t end = at;
        while (end < size && text[end] != '\n')
            ++end;
        // Tested before the cut line, since end equals size here too: "64\n" has no height,
        // "64\n32" is cut short, "64\n32\n" passes.
        if (at == size) {
            *reason = std::string("it has no ") + what[line];
            return false;
        }
        if (end == size) {
            *reason = "its last line has no end: the file is cut short";
            return false;
        }
        if (!ReadLineNumber(text + at, end - at, what[line], &values[line], reason))
            return false;
        at = end + 1;
    }
    for (; at < size; ++at) {
        if (!IsBlank(text[at]) && text[at] != '\n') {
            *reason = "it holds more than a width and a height";
            return false;
        }
    }
    *width = values[0];
    *height = values[1];
    return true;
}

} // namespace Vdl
} // namespace Quenlaris
