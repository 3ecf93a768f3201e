/*
 * Serialises a polygon font into one byte stream: text lines for the properties, two counted lists
 * for glyph metrics and the character map, then a length-prefixed record of text and binary per
 * mesh. The parts are appended to one ByteWriter, so the order of the calls is the order in the
 * output. Failure travels up as false with a message in error, and the caller's bytes change only
 * once all the glyphs have gone in.
 */
#include "DataBuilder/PolygonFontWriter.h"

#include <cstdio>
#include <cstring>

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {

namespace {

// List lines are cut after this many bytes; the reader takes lines of any length, but short
// lines keep the file readable.
constexpr size_t kListLineBreak = 400;
// PutGlyphBlock checks against this before printing, because a ninth digit would be cut off the
// record's length field.
constexpr size_t kLargestBlock = 99999999; // what 8 decimal digits can give

// A float in the shortest form that reads back to the same value.
std::string Number(float value)
{
    char text[32];
    // Nine significant digits identify any finite float, so the loop ends on an exact text: 0.1f
    // is done at six digits, a third needs eight, 0.33333334.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

void PutLine(ByteWriter& out, const std::string& key, const std::string& value)
{
    const std::string line = key + ": " + value + "\n";
    out.PutBytes(line.data(), line.size());
}

// "count entry, entry, ...": a line that is continued ends with ','.
void PutList(ByteWriter& out, const std::string& key, const std::vector<std::string>& entries)
{
    // An empty list leaves its key out altogether instead of giving a count of zero.
    if (entries.empty()) {
        return;
    }
    std::string line = key + ": " + std::to_string(entries.size()) + " ";
    for (size_t i = 0; i < entries.size(); ++i) {
        line += entries[i];
        if (i + 1 == entries.size()) {
            break;
        }
        line += ",";
        // Breaks fall only between entries, so a line can pass the limit by part of its last
        // entry; the newline takes the place of the space.
        if (line.size() >= kListLineBreak) {
            line += "\n";
            out.PutBytes(line.data(), line.size());
            line.clear();
        } else {
            line += " ";
        }
    }
    line += "\n";
    out.PutBytes(line.data(), line.size());
}

// Builds the record in a writer of its own, since its length must come before it; out gets nothing
// when a check fails.
bool PutGlyphBlock(ByteWriter& out, uint16_t glyphId, const PolygonGlyphMesh& mesh, std::string* error)
{
    if (mesh.vertices.size() > 0xFFFFFFFFu || mesh.indices.size() > 0xFFFFFFFFu) {
        *error = "glyph " + std::to_string(glyphId) + " has too many vertices or indices";
        return false;
    }
    ByteWriter block;
    // The head ends in a comma with the binary right behind it, for example "Glyph36: 4 6 0 0,"
    // for 4 vertices and 6 indices.
    const std::string head = "Glyph" + std::to_string(glyphId) + ": " + std::to_string(mesh.vertices.size()) +
                             " " + std::to_string(mesh.indices.size()) + " " + std::to_string(mesh.extra[0]) +
                             " " + std::to_string(mesh.extra[1]) + ",";
    block.PutBytes(head.data(), head.size());
    for (const auto& vertex : mesh.vertices) {
        for (uint32_t word : vertex) {
            block.PutU32BE(word);
        }
    }
    for (uint16_t index : mesh.indices) {
        block.PutU16BE(index);
    }
    if (block.Size() > kLargestBlock) {
        *error = "glyph " + std::to_string(glyphId) + " is too large for one record";
        return false;
    }
    char length[16];
    // A tab and eight digits make the 9 bytes written below, without the terminating null: a block
    // of 1234 bytes gives 00001234.
    std::snprintf(length, sizeof(length), "\t%08zu", block.Size());
    out.PutBytes(length, 9);
    out.PutBytes(block.Bytes().data(), block.Size());
    return true;
}

} // namespace

uint32_t FloatBits(float value)
{
    uint32_t bits = 0;
    // memcpy takes the bit pattern without breaking the aliasing rules; 1.0f gives 0x3F800000.
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

bool WritePolygonFont(const PolygonFontData& font, std::vector<uint8_t>* bytes, std::string* error)
{
    ByteWriter out;
    PutLine(out, "Family", font.family);
    PutLine(out, "Size", Number(font.size));
    PutLine(out, "Style", font.style);
    PutLine(out, "Weight", Number(font.weight));
    PutLine(out, "Stretch", Number(font.stretch));
    PutLine(out, "Smooth", font.smooth ? "Yes" : "No");
    PutLine(out, "Variant", font.smallCaps ? "SmallCaps" : "Normal");
    PutLine(out, "FixedPitch", font.fixedPitch ? "Enabled" : "Disabled");
    const std::pair<const char*, float> metrics[] = {
        {"HAdvanceXMax", font.hAdvanceXMax},
        {"VAdvanceYMax", font.vAdvanceYMax},
        {"Ascent", font.ascent},
        {"Descent", font.descent},
        {"Leading", font.leading},
        {"Baseline", font.baseline},
        {"LineHeight", font.lineHeight},
        {"XHeight", font.xHeight},
        {"CapsHeight", font.capsHeight},
        {"UnderlinePosition", font.underlinePosition},
        {"UnderlineThickness", font.underlineThickness},
        {"StrikethroughPosition", font.strikethroughPosition},
        {"StrikethroughThickness", font.strikethroughThickness},
    };
    for (const auto& [key, value] : metrics) {
        PutLine(out, key, Number(value));
    }
    std::vector<std::string> entries;
    for (const auto& [glyphId, m] : font.metrics) {
        entries.push_back(std::to_string(glyphId) + " " + Number(m.sizeX) + " " + Number(m.sizeY) + " " +
                          Number(m.bearingX) + " " + Number(m.bearingY) + " " + Number(m.advance));
    }
    PutList(out, "GlyphMetricsMap", entries);
    // Both lists share this vector, so the metrics must go before the codes are added.
    entries.clear();
    for (const auto& [code, glyphId] : font.charMap) {
        entries.push_back(std::to_string(unsigned(code)) + " " + std::to_string(glyphId));
    }
    PutList(out, "CharMapSet", entries);
    for (const auto& [glyphId, mesh] : font.meshes) {
        if (!PutGlyphBlock(out, glyphId, mesh, error)) {
            return false;
        }
    }
    *bytes = std::move(out.Bytes());
    return true;
}

bool WritePolygonFontFile(const std::filesystem::path& path, const PolygonFontData& font, std::string* error)
{
    std::vector<uint8_t> bytes;
    // The && keeps the disk untouched when serialising fails.
    return WritePolygonFont(font, &bytes, error) && WriteFileBytes(path, bytes, error);
}

} // namespace DataBuilder
