#pragma once
// Writes stroke fonts: sfnt files whose head has glyph data format 2002 and whose glyphs are
// centre lines that the rasterizer strokes with a round pen. The file holds head, maxp, hhea and a
// Windows Unicode cmap (format 4), the glyph records in "glyf", their locations in "sloc" (one
// range per glyph, offsets from the start of glyf, correction bytes 0), the pen radii in "ffst"
// (version 1) and the advances in "ffhm" (version 1.0). Every coordinate, advance and radius is
// written in eighths of the font's 2048 units per em, as the reader expects them.
//
// A glyph record: four chained numbers (plain, offset and scaled component counts, contour
// count), the components (offsets and scales as point deltas, glyph indices as low unsigned
// numbers), the contour lengths two to a chained pair, then one point delta per point (the long
// six-byte form: flag byte, zero byte, y delta, x delta).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace DataBuilder {

struct StrokePoint {
    int16_t x = 0; // eighths of a font unit
    int16_t y = 0;
    bool onCurve = true;
};

struct StrokeComponent {
    enum class Kind { Plain, Offset, Scaled };
    Kind kind = Kind::Plain;
    uint16_t glyph = 0;
    int16_t dx = 0, dy = 0; // Offset and Scaled
    int16_t sx = 0, sy = 0; // Scaled: the factor is (256 + s) / 256 along each axis
};

struct StrokeGlyph {
    std::vector<StrokeComponent> components; // written plain first, then offset, then scaled
    std::vector<std::vector<StrokePoint>> contours; // a contour whose last point repeats its first is closed
    int16_t advance = 0; // eighths of a font unit
};

struct StrokeFontData {
    std::vector<StrokeGlyph> glyphs; // by glyph index; glyph 0 is the missing-glyph glyph
    std::map<char16_t, uint16_t> charMap;
    int16_t minRadius = 2; // pen radii, eighths of a font unit
    int16_t maxRadius = 10;
    bool writeStrokeParameters = true; // without ffst the reader takes its default radii
    int16_t ascender = 220; // eighths of a font unit
    int16_t descender = -60;
};

// The font's bytes. Fails, saying why, for more than 65534 glyphs, a glyph index out of range,
// or a contour or component count the record's numbers cannot carry.
bool WriteStrokeFont(const StrokeFontData& font, std::vector<uint8_t>* bytes, std::string* error);
bool WriteStrokeFontFile(const std::filesystem::path& path, const StrokeFontData& font, std::string* error);

// The chained number forms of the record, for tests of the reader.
void PutLowUnsignedNumber(std::vector<uint8_t>* out, uint32_t value);
void Put2Numbers(std::vector<uint8_t>* out, uint16_t first, uint16_t second);
void Put4Numbers(std::vector<uint8_t>* out, uint16_t n0, uint16_t n1, uint16_t n2, uint16_t n3);

} // namespace DataBuilder
