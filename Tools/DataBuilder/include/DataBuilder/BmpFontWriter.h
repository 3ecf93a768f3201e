#pragma once
// Bakes bitmap fonts (".bmpFont" and their square sheet images) from outline fonts, rasterised
// with FreeType. Each glyph image is drawn white with its coverage as alpha into a sheet; the
// font file names the font, gives its line metrics, the sheets, and lists every glyph with its
// sheet, pen position and metrics, the kerning pairs between the baked glyphs and the character
// map. Lists are split over continuation lines (ending with ',') so that no line of the file
// exceeds the 511 characters its reader keeps.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace DataBuilder {

struct BmpFontBakeOptions {
    std::filesystem::path fontFile; // an outline font FreeType reads
    std::string family; // the family the file names; at most 31 characters
    std::string style = "Regular";
    float weight = 400.0f;
    unsigned pixelSize = 16; // the em height, pixels
    // The glyphs' widths and advances are scaled by this (0.25 to 4): below 1 a narrower face, as a
    // read-out of digits needs.
    float widthScale = 1.0f;
    // The characters to bake. Control characters (U+0000-U+001F, U+007F-U+009F) are not drawn
    // and are skipped; any other character the font lacks fails the bake.
    std::u16string characters;
    unsigned sheetSize = 256; // side of each square sheet, 64 to 2048 pixels
    // Sheet i is named "<sheetPrefix>_<i>" and the format's extension; the prefix may hold a
    // folder.
    std::string sheetPrefix;
    unsigned padding = 1; // empty pixels right of and below each glyph image
    // PNG images, or uncompressed ".PVRU" textures with their ".TXT" side files (what the game's
    // texture loader reads).
    enum class SheetFormat { Png, Pvru };
    SheetFormat sheetFormat = SheetFormat::Png;
    // Kerning pairs between the baked glyphs go into the file. Their list grows with the square
    // of the character count; a font that must stay small (the game copies its fonts into a fixed
    // heap) can leave it out.
    bool kerning = true;
};

// One glyph as placed: its image's top-left pixel in its sheet, its size and the metrics.
struct BakedGlyph {
    uint16_t glyphId = 0;
    unsigned sheet = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int bearingX = 0; // pen to the image's left edge
    int bearingY = 0; // baseline up to the image's top edge
    float advance = 0.0f;

    // The pen position on the baseline in the sheet, as the file gives it.
    int PenX() const { return left - bearingX; }
    int PenY() const { return top + bearingY; }
};

struct BakedSheet {
    std::string name;
    BmpFontBakeOptions::SheetFormat format = BmpFontBakeOptions::SheetFormat::Png;
    unsigned size = 0;
    std::vector<uint8_t> rgba; // size x size pixels, rows from the top
};

struct BakedBmpFont {
    std::string fileText; // the ".bmpFont" file
    std::vector<BakedSheet> sheets;
    std::vector<BakedGlyph> glyphs; // by glyph id
    std::map<char16_t, uint16_t> charMap;
    std::map<std::pair<uint16_t, uint16_t>, float> kerning; // (first, second) -> x offset, pixels
};

// Fails, saying why, when the font cannot be read, lacks a character, a glyph does not fit a
// sheet, or the options are out of range.
bool BakeBmpFont(const BmpFontBakeOptions& options, BakedBmpFont* font, std::string* error);

// Writes the font file at root / fontPath and each sheet at root / its name, as a PNG image or as
// a ".PVRU" texture with its ".TXT" side file.
bool WriteBmpFont(const std::filesystem::path& root, const std::string& fontPath, const BakedBmpFont& font,
                  std::string* error);
// Only the sheets (for a font file that goes into an archive).
bool WriteBmpFontSheets(const std::filesystem::path& root, const BakedBmpFont& font, std::string* error);

// A font of Debian's DejaVu family (fonts-dejavu-core), by file name ("DejaVuSans.ttf").
std::filesystem::path DejaVuFontPath(const std::string& fileName);

// The sample font shared by tests and benchmarks: DejaVu Sans at the given size over the default
// character set, sheets named "<prefix>_<i>.PNG".
BmpFontBakeOptions DejaVuSansSample(unsigned pixelSize, const std::string& sheetPrefix);

} // namespace DataBuilder
