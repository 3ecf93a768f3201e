#pragma once
// Writes polygon fonts (".polygonFont"): a font whose glyphs are triangle meshes. The file is a
// sequence of records the engine's font-file record reader reads one at a time: text lines
// "Key: value" for the description and line metrics, the glyph-metrics list and the character
// map (lists split over lines ending in ',' so no line grows long), and one block per glyph
// (a tab, 8 decimal digits giving the length, then the bytes) holding "Glyph<id>: V I a b," in
// ASCII followed by V vertices of six big-endian 32-bit words and I big-endian 16-bit indices.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace DataBuilder {

// One glyph's metrics, pixels: image size, pen to the image's left edge, baseline up to its top
// edge, and the pen advance.
struct PolygonGlyphMetrics {
    float sizeX = 0.0f;
    float sizeY = 0.0f;
    float bearingX = 0.0f;
    float bearingY = 0.0f;
    float advance = 0.0f;
};

// A glyph's mesh. The six words of a vertex are stored as they are; what they mean is the
// renderer's business (FloatBits packs a float).
struct PolygonGlyphMesh {
    std::vector<std::array<uint32_t, 6>> vertices;
    std::vector<uint16_t> indices;
    // The two numbers after the counts, which the engine does not read.
    uint32_t extra[2] = {0, 0};
};

struct PolygonFontData {
    std::string family; // the reader keeps 31 characters
    float size = 0.0f;
    std::string style = "Regular"; // "Italic", "Oblique", "Bold Italic", ...
    float weight = 400.0f;
    float stretch = 1.0f;
    bool smooth = false;
    bool smallCaps = false;
    bool fixedPitch = false;
    float hAdvanceXMax = 0.0f;
    float vAdvanceYMax = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f; // negative below the baseline
    float leading = 0.0f;
    float baseline = 0.0f;
    float lineHeight = 0.0f;
    float xHeight = 0.0f;
    float capsHeight = 0.0f;
    float underlinePosition = 0.0f;
    float underlineThickness = 0.0f;
    float strikethroughPosition = 0.0f;
    float strikethroughThickness = 0.0f;
    std::map<uint16_t, PolygonGlyphMetrics> metrics; // by glyph id
    std::map<char16_t, uint16_t> charMap;
    std::map<uint16_t, PolygonGlyphMesh> meshes; // by glyph id
};

uint32_t FloatBits(float value);

// The file's bytes. Fails, saying why, when a mesh has more than 2^32 - 1 vertices or indices or
// its block would not fit the 8-digit length.
bool WritePolygonFont(const PolygonFontData& font, std::vector<uint8_t>* bytes, std::string* error);
bool WritePolygonFontFile(const std::filesystem::path& path, const PolygonFontData& font, std::string* error);

} // namespace DataBuilder
