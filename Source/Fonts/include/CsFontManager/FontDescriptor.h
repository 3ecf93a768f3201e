#pragma once
// A font descriptor (the ".SPRITEFONT" entries of SPRITEFONT.BIG): 8-bit text, one item a line.
// A line runs to the next line feed; what the reader keeps of it ends at its first carriage return
// or line feed and after 255 bytes (the rest of a longer line is skipped).
//   1  a character that is skipped, then the path of the font file, made hardware-specific (upper
//      case, forward slashes): the name of its entry in BMPFONT.BIG. A path holding ".bmpFont"
//      (any case) names a bitmap font, any other an outline font.
//   2  the family name (at most 31 characters are kept, as UTF-16)
//   3  the size, a number
//   4 and later: "Bold" (any case) makes the style bold; "Italic" (any case) is recognised and
//      changes nothing; other lines are ignored.

#include <cstddef>
#include <cstdint>

#include "VyText/Font.h"

namespace CsFontManager {

struct FontDescriptor {
    static constexpr size_t K_LINE_CAPACITY = 256; // 255 bytes and the terminator

    char macFontPath[K_LINE_CAPACITY] = {};
    bool mbBitmapFont = false;
    char16_t maFamily[Vy::Text::K_FAMILY_NAME_CAPACITY] = {};
    // Set when line 3 reads as a finite number above 0.
    bool mbHasSize = false;
    float mfSize = 0.0f;
    bool mbBold = false;
    bool mbItalic = false;
};

// Reads the descriptor's bytes. False, with the reason, when they name no font file (no first
// line, or one of a single character).
bool ReadFontDescriptor(const uint8_t* data, size_t size, FontDescriptor* descriptor, const char** reason);

} // namespace CsFontManager
