#pragma once
// Writes portable font resources (PFR): one logical font over one physical font, every glyph a
// glyph program in the shared glyph program section. Both encodings are written: version 0 (whole
// bytes) and version 1 (character records by format byte, glyph programs by nibbles). Simple
// glyphs carry their controlled coordinates and outline records (moves, lines, cubic curves with
// absolute or delta coordinates); compound glyphs place other glyphs' programs with a scale and an
// offset. Bitmap strikes go into the physical font's extra items with their glyphs as bit images,
// nibble runs or byte runs. Character records take the shortest forms their values allow.
//
// Layout: header, logical font directory, logical font record, physical font record, the strikes'
// character tables (their offsets counted from the end of the physical font record), the glyph
// program section.

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder {

struct PfrPoint {
    int32_t x = 0, y = 0; // outline units
};

// One outline record of a simple glyph.
struct PfrSegment {
    enum class Kind { Move, Line, Curve };
    Kind kind = Kind::Line;
    PfrPoint p[3]; // Move and Line use p[0]; Curve the two control points and the end point
};

struct PfrComponent {
    uint16_t glyph = 0; // index into PfrFontData::glyphs; its program is placed
    int16_t dx = 0, dy = 0; // outline units
    uint16_t xScale = 4096, yScale = 4096; // 4.12 fixed point
};

struct PfrGlyph {
    uint16_t code = 0;
    int16_t setWidth = 0; // metrics units
    std::vector<int16_t> xControls, yControls; // controlled coordinates, ascending
    std::vector<PfrSegment> outline; // a contour starts at each Move
    std::vector<PfrComponent> components; // not empty: a compound glyph
    std::vector<uint8_t> program; // not empty: these bytes are the glyph program as they are
};

struct PfrBitmapGlyph {
    uint16_t code = 0;
    int8_t xPos = 0, yPos = 0; // lower left corner, pixels
    uint8_t width = 0, height = 0;
    int8_t setWidth = 0; // pixels
    enum class Image { Bits, NibbleRuns, ByteRuns };
    Image image = Image::Bits;
    std::vector<std::string> rows; // top row first, '#' black, anything else white
    std::vector<uint8_t> rawImage; // not empty: written as the image data in place of rows
};

struct PfrStrike {
    uint16_t xPPEm = 0, yPPEm = 0;
    std::vector<PfrBitmapGlyph> glyphs; // increasing code
};

struct PfrKernPair {
    uint16_t left = 0, right = 0; // character codes
    int16_t value = 0;
};

struct PfrFontData {
    int version = 1; // 0 or 1
    uint16_t outlineResolution = 1000;
    uint16_t metricsResolution = 1000;
    int32_t matrix[4] = {256, 0, 0, 256}; // 24-bit numbers with 8 fraction bits
    int16_t bbox[4] = {0, -250, 1000, 750};
    bool vertical = false;
    bool asciiByte = false; // version 0: an ASCII byte in each character record
    bool blackIsSet = true; // header byte 42 bit 0: a set bit of a bit image is black
    std::vector<int16_t> blueValues;
    uint8_t blueFuzz = 1, blueScale = 0;
    uint16_t stdVW = 0, stdHW = 0;
    std::vector<int16_t> stemSnapV, stemSnapH;
    std::string fontID;
    std::vector<PfrKernPair> kerning;
    bool writeMetrics = false; // an auxiliary metrics record of type 2
    int16_t ascender = 0, descender = 0, lineGap = 0, maxAdvance = 0; // descender positive down
    std::vector<PfrGlyph> glyphs; // increasing code; glyph index = position
    std::vector<PfrStrike> strikes;
};

// The font's bytes. Fails, saying why, for codes out of order, a component naming a glyph out of
// range, a compound glyph of more than 63 components, a coordinate a version 1 delta cannot carry,
// or a bitmap row of the wrong length.
bool WritePfrFont(const PfrFontData& font, std::vector<uint8_t>* bytes, std::string* error);

} // namespace DataBuilder
