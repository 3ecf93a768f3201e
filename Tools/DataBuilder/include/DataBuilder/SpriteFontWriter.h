#pragma once
// Writes the game's font descriptors (".SPRITEFONT"): 8-bit text, one item a line, each line ending
// in "\n" and at most 255 bytes long (what the reader keeps of a line):
//   1  a character the reader skips ("\"), then the path of the font file: the name of its entry
//      in BMPFONT.BIG once the game has made it upper case with forward slashes; a path holding
//      ".bmpFont" (any case) names a bitmap font
//   2  the family name the font's text style asks for
//   3  the size in pixels
//   then a "Bold" line and an "Italic" line when they apply.

#include <string>

namespace DataBuilder {

struct SpriteFontDescriptor {
    std::string fontFile; // as "IOS\Fonts\Body.bmpFont"
    std::string family;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
};

// Fails, saying why, for an empty font path or family, a value holding a line end, a line longer
// than 255 bytes or a size that is not a positive number.
bool BuildSpriteFontDescriptor(const SpriteFontDescriptor& descriptor, std::string* text, std::string* error);

} // namespace DataBuilder
