/*
 * Builds the text of a sprite font descriptor: the font file behind a backslash, the family and
 * the size on a line each, then optional Bold and Italic lines. The caller's text is set only
 * after the checks have passed.
 */
#include "DataBuilder/SpriteFontWriter.h"
#include "WriteError.h"

#include <charconv>
#include <cmath>

namespace DataBuilder {

namespace {

// The reader keeps 255 bytes of a line.
constexpr size_t K_LINE_LIMIT = 255;

} // namespace

bool BuildSpriteFontDescriptor(const SpriteFontDescriptor& descriptor, std::string* text, std::string* error)
{
    if (descriptor.fontFile.empty() || descriptor.family.empty())
        return Fail(error, "a font descriptor needs a font file and a family");
    if (!std::isfinite(descriptor.size) || descriptor.size <= 0.0f)
        return Fail(error, "the font size must be a positive number");
    char size[32];
    // Gives the shortest decimal that reads back as the same float: 14.0 becomes "14", 10.5 stays
    // "10.5". 32 bytes are enough for it.
    const auto written = std::to_chars(size, size + sizeof(size), descriptor.size);
    const std::string lines[] = {"\\" + descriptor.fontFile, descriptor.family,
                                 std::string(size, written.ptr)};
    std::string result;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            return Fail(error, "descriptor values must not hold line ends");
        // The added backslash counts too, which leaves 254 bytes for the font file.
        if (line.size() > K_LINE_LIMIT)
            return Fail(error, "a descriptor line is longer than 255 bytes");
        result += line + "\n";
    }
    if (descriptor.bold)
        result += "Bold\n";
    if (descriptor.italic)
        result += "Italic\n";
    *text = std::move(result);
    return true;
}

} // namespace DataBuilder
