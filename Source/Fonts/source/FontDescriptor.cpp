/*
 * Parses a short text that describes a font, one item to a line in a fixed order: font file,
 * family, size, then style words. ReadFontDescriptor resets the descriptor, then pulls each line
 * through NextLine, whose position argument carries the progress from one item to the next. Only a
 * missing file name is a failure; later lines may be absent and leave their fields at the
 * defaults.
 */
#include "CsFontManager/FontDescriptor.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CSHardware/CSHardware.h"
#include "VyText/StringHelpers.h"

namespace CsFontManager {

namespace {

// The next line of the bytes into line (at most capacity - 1 bytes, cut at its first carriage
// return or line feed); false at the end of the bytes.
bool NextLine(const uint8_t* data, size_t size, size_t& position,
              char (&line)[FontDescriptor::K_LINE_CAPACITY])
{
    if (position >= size)
        return false;
    size_t length = 0;
    bool cut = false;
    // Reading goes on to the line feed even after the text is cut or full, so the rest of a long
    // line is not taken for the next item, and "\r\n" ends one line, not two.
    while (position < size) {
        const char c = static_cast<char>(data[position++]);
        if (c == '\n')
            break;
        if (c == '\r' || c == '\0')
            cut = true;
        if (!cut && length < FontDescriptor::K_LINE_CAPACITY - 1)
            line[length++] = c;
    }
    line[length] = '\0';
    return true;
}

} // namespace

bool ReadFontDescriptor(const uint8_t* data, size_t size, FontDescriptor* descriptor, const char** reason)
{
    *descriptor = FontDescriptor();
    char line[FontDescriptor::K_LINE_CAPACITY];
    size_t position = 0;
    // The first character is dropped when the path is stored, so "*a.ttf" gives "a.ttf" and a line
    // of one character names nothing.
    if (!NextLine(data, size, position, line) || line[0] == '\0' || line[1] == '\0') {
        *reason = "it names no font file";
        return false;
    }
    std::memcpy(descriptor->macFontPath, line + 1, std::strlen(line + 1) + 1);
    CSHardware::CSHardware::MakeFileNameHardwareSpecific(descriptor->macFontPath);
    descriptor->mbBitmapFont = Vy::Text::Stristr(descriptor->macFontPath, ".bmpFont") != nullptr;

    if (NextLine(data, size, position, line))
        Vy::Text::Strlcpy(descriptor->maFamily, line, Vy::Text::K_FAMILY_NAME_CAPACITY);
    // A size such as "abc", "0" or "-3" is ignored and mbHasSize keeps its default.
    if (NextLine(data, size, position, line)) {
        float value = 0.0f;
        if (std::sscanf(line, "%f", &value) == 1 && std::isfinite(value) && value > 0.0f) {
            descriptor->mbHasSize = true;
            descriptor->mfSize = value;
        }
    }
    while (NextLine(data, size, position, line)) {
        if (Vy::Text::Stricmp(line, "Bold") == 0)
            descriptor->mbBold = true;
        else if (Vy::Text::Stricmp(line, "Italic") == 0)
            descriptor->mbItalic = true;
    }
    return true;
}

} // namespace CsFontManager
