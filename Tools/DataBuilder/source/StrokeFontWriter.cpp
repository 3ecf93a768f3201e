/*
 * Builds a TrueType-style (sfnt) font whose glyphs are strokes and component references instead of
 * filled outlines. WriteStrokeFont checks the font, packs each glyph into one glyf block while
 * noting where it starts, builds the other tables and has Sfnt join them behind a directory. The
 * offsets come from the packing, so glyf has to be complete before the sloc table can be made. The
 * public number packers store small values in few bytes and are used for the counts, sizes and
 * glyph indices inside a record.
 */
#include "DataBuilder/StrokeFontWriter.h"

#include <algorithm>
#include <array>

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {

namespace {

// Advances, ascender, descender and points are all measured in 2048ths of an em.
constexpr uint16_t kUnitsPerEm = 2048;
constexpr int16_t kStrokeFormat = 2002;

void PutDelta(std::vector<uint8_t>* out, bool flag, int16_t first, int16_t second)
{
    // The long form: a flag byte of 0x00 (flag set) or 0x40, a zero byte, then both values.
    out->push_back(flag ? 0x00 : 0x40);
    out->push_back(0x00);
    for (const int16_t v : {first, second}) {
        // The cast to unsigned comes before the shift so that negatives go out as two's
        // complement, high byte first: -2 gives FF FE.
        out->push_back(uint8_t(uint16_t(v) >> 8));
        out->push_back(uint8_t(v));
    }
}

// An offset or scale pair (x, y) as a point delta: x = 2 × first + flag, y = second.
void PutPair(std::vector<uint8_t>* out, int16_t x, int16_t y)
{
    // The shift rounds down, which keeps the rule true for negatives: -3 gives first -2 and flag
    // 1, and 2 * -2 + 1 = -3.
    PutDelta(out, (x & 1) != 0, int16_t(x >> 1), y);
}

// Appends one glyph's record: four counts, the components grouped by kind, the contour sizes, then
// the points. A failure may leave part of a record in the output; WriteStrokeFont then drops the
// whole buffer.
bool PutRecord(const StrokeGlyph& glyph, size_t glyphCount, std::vector<uint8_t>* out, std::string* error)
{
    // The kind is used as the index and must be 0 to 2: glyph only, with an offset, or with an
    // offset and a scale. Components keep their order within a kind, but not across kinds.
    std::array<std::vector<const StrokeComponent*>, 3> kinds;
    for (const StrokeComponent& c : glyph.components) {
        if (c.glyph >= glyphCount) {
            *error = "component glyph " + std::to_string(c.glyph) + " is not in the font";
            return false;
        }
        kinds[size_t(c.kind)].push_back(&c);
    }
    if (kinds[0].size() > 0xFF || kinds[1].size() > 0xFF || kinds[2].size() > 0xFFFF ||
        glyph.contours.size() > 0x7FFF) {
        *error = "too many components or contours for one record";
        return false;
    }
    if (glyph.components.empty() && glyph.contours.empty())
        return true; // an empty range is an empty glyph
    Put4Numbers(out, uint16_t(kinds[0].size()), uint16_t(kinds[1].size()), uint16_t(kinds[2].size()),
                uint16_t(glyph.contours.size()));
    for (const StrokeComponent* c : kinds[0])
        PutLowUnsignedNumber(out, c->glyph);
    for (const StrokeComponent* c : kinds[1]) {
        PutPair(out, c->dx, c->dy);
        PutLowUnsignedNumber(out, c->glyph);
    }
    for (const StrokeComponent* c : kinds[2]) {
        PutPair(out, c->dx, c->dy);
        PutPair(out, c->sx, c->sy);
        PutLowUnsignedNumber(out, c->glyph);
    }
    // Sizes go out in pairs, each less one. With an odd number of contours the last partner counts
    // as size 1 and is stored as 0: sizes 4, 3, 5 become (3, 2), (4, 0).
    for (size_t i = 0; i < glyph.contours.size(); i += 2) {
        const size_t even = glyph.contours[i].size();
        const size_t odd = i + 1 < glyph.contours.size() ? glyph.contours[i + 1].size() : 1;
        if (even == 0 || odd == 0 || even > 0x8000 || odd > 0x8000) {
            *error = "a contour without points, or with too many";
            return false;
        }
        Put2Numbers(out, uint16_t(even - 1), uint16_t(odd - 1));
    }
    // The pen starts at the origin and is not reset between contours, so a contour's first point
    // is relative to the last point of the one before.
    int16_t x = 0, y = 0;
    for (const auto& contour : glyph.contours) {
        for (const StrokePoint& p : contour) {
            // y comes before x: the points (10, 20) and (15, 18) are stored as (20, 10) and (-2,
            // 5).
            PutDelta(out, p.onCurve, int16_t(p.y - y), int16_t(p.x - x));
            x = p.x;
            y = p.y;
        }
    }
    return true;
}

// Writes a format 4 subtable with one segment per character, so start and end codes are the same
// list, plus the closing 0xFFFF segment. The map's ascending order is needed, as readers search
// the end codes.
std::vector<uint8_t> CmapTable(const std::map<char16_t, uint16_t>& charMap)
{
    ByteWriter t;
    const uint16_t segments = uint16_t(charMap.size() + 1);
    t.PutU16BE(0); // version
    t.PutU16BE(1); // one subtable
    t.PutU16BE(3); // Windows
    t.PutU16BE(1); // Unicode BMP
    // The subtable follows the 4-byte header and this one 8-byte record.
    t.PutU32BE(12);
    t.PutU16BE(4);
    t.PutU16BE(uint16_t(16 + 8 * segments));
    t.PutU16BE(0); // language
    uint16_t power = 1, log2 = 0;
    // Finds the largest power of two within the segment count for the search fields: 5 segments
    // give power 4 and log2 2, stored as 10, 8, 2 and 2.
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    t.PutU16BE(uint16_t(2 * segments));
    t.PutU16BE(uint16_t(2 * power));
    t.PutU16BE(log2);
    t.PutU16BE(uint16_t(2 * segments - 2 * power));
    for (const auto& [c, g] : charMap)
        t.PutU16BE(c);
    t.PutU16BE(0xFFFF);
    t.PutU16BE(0); // reserved pad
    for (const auto& [c, g] : charMap)
        t.PutU16BE(c);
    t.PutU16BE(0xFFFF);
    // The delta is added modulo 65536: 'A' (65) for glyph 3 stores 65474, and 65 + 65474 wraps to
    // 3.
    for (const auto& [c, g] : charMap)
        t.PutU16BE(uint16_t(g - c));
    // Takes 0xFFFF to glyph 0, since 0xFFFF + 1 wraps to 0.
    t.PutU16BE(1);
    for (size_t i = 0; i < segments; ++i)
        t.PutU16BE(0); // idRangeOffset
    return t.Bytes();
}

std::vector<uint8_t> HeadTable()
{
    ByteWriter t;
    t.PutU32BE(0x00010000);
    t.PutU32BE(0x00010000); // revision
    t.PutU32BE(0); // checkSumAdjustment
    t.PutU32BE(0x5F0F3CF5);
    t.PutU16BE(0x000B); // flags
    t.PutU16BE(kUnitsPerEm);
    t.PutZeros(16); // created, modified
    t.PutZeros(8); // bounding box
    t.PutU16BE(0); // macStyle
    t.PutU16BE(8); // lowestRecPPEM
    t.PutU16BE(2); // fontDirectionHint
    t.PutU16BE(0); // indexToLocFormat
    // The glyph data format field, which marks the glyf records as strokes.
    t.PutU16BE(uint16_t(kStrokeFormat));
    return t.Bytes();
}

std::vector<uint8_t> MaxpTable(size_t glyphs)
{
    ByteWriter t;
    t.PutU32BE(0x00010000);
    t.PutU16BE(uint16_t(glyphs));
    // Fills the version 1.0 table up to its 32 bytes.
    t.PutZeros(26);
    return t.Bytes();
}

std::vector<uint8_t> HheaTable(const StrokeFontData& font)
{
    ByteWriter t;
    t.PutU32BE(0x00010000);
    t.PutU16BE(uint16_t(font.ascender));
    t.PutU16BE(uint16_t(font.descender));
    t.PutU16BE(0); // lineGap
    // Starting at 0 means that negative advances never count as the widest.
    int16_t widest = 0;
    for (const StrokeGlyph& g : font.glyphs)
        widest = std::max(widest, g.advance);
    t.PutU16BE(uint16_t(widest));
    t.PutZeros(6); // side bearings, extent
    t.PutU16BE(1); // caret rise
    t.PutU16BE(0); // caret run
    t.PutZeros(12); // caret offset, reserved, metric data format
    t.PutU16BE(0); // numberOfHMetrics: the advances are in ffhm
    return t.Bytes();
}

std::vector<uint8_t> FfstTable(const StrokeFontData& font)
{
    ByteWriter t;
    t.PutU16BE(1);
    t.PutU16BE(0);
    t.PutU16BE(1);
    t.PutU16BE(uint16_t(font.minRadius));
    t.PutU16BE(2);
    t.PutU16BE(uint16_t(font.maxRadius));
    return t.Bytes();
}

std::vector<uint8_t> FfhmTable(const StrokeFontData& font)
{
    ByteWriter t;
    t.PutU32BE(0x00010000);
    t.PutU32BE(uint32_t(font.glyphs.size()));
    t.PutU16BE(font.glyphs.empty() ? 0 : uint16_t(font.glyphs[0].advance));
    t.PutU16BE(0);
    // The index list is the identity, so the advance at position i belongs to glyph i.
    for (size_t i = 0; i < font.glyphs.size(); ++i)
        t.PutU16BE(uint16_t(i));
    for (const StrokeGlyph& g : font.glyphs)
        t.PutU16BE(uint16_t(g.advance));
    return t.Bytes();
}

// One range per glyph and one past the last, so every glyph and the end have exact offsets; the
// correction bytes after the table are all 0.
std::vector<uint8_t> SlocTable(const std::vector<uint32_t>& offsets)
{
    ByteWriter t;
    t.PutU32BE(0x00010000);
    t.PutU16BE(uint16_t(offsets.size() + 1));
    for (size_t i = 0; i <= offsets.size(); ++i) {
        t.PutU16BE(uint16_t(i));
        t.PutU16BE(0); // span
        // The offsets already end with the end of glyf, and the extra last range repeats it.
        // Glyphs of 10 and 0 bytes give 0, 10, 10, 10; equal neighbours mark an empty glyph.
        t.PutU32BE(offsets[std::min(i, offsets.size() - 1)]);
    }
    t.PutU32BE(0);
    t.PutZeros(offsets.size() + 1);
    return t.Bytes();
}

// Adds up big-endian 32-bit words modulo 2^32. Missing tail bytes count as 0, matching the padding
// Sfnt adds: 00 00 00 01 02 gives 0x02000001.
uint32_t CheckSum(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < bytes.size() ? bytes[i + k] : 0);
        sum += word;
    }
    return sum;
}

std::vector<uint8_t> Sfnt(const std::map<std::string, std::vector<uint8_t>>& tables)
{
    ByteWriter out;
    const uint16_t count = uint16_t(tables.size());
    uint16_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    out.PutU32BE(0x00010000);
    out.PutU16BE(count);
    out.PutU16BE(uint16_t(16 * power));
    out.PutU16BE(log2);
    out.PutU16BE(uint16_t(16 * count - 16 * power));
    // Table data starts after the 12-byte header and 16 bytes per directory entry: at 124 for
    // seven tables.
    uint32_t offset = 12 + 16 * uint32_t(count);
    for (const auto& [tag, bytes] : tables) { // std::map keeps the tags sorted
        out.PutBytes(tag.data(), 4);
        out.PutU32BE(CheckSum(bytes));
        out.PutU32BE(offset);
        // The directory holds the true length, while the offset advances by the padded one: 10
        // bytes take up 12.
        out.PutU32BE(uint32_t(bytes.size()));
        offset += uint32_t((bytes.size() + 3) & ~size_t(3));
    }
    // Must walk the tables in the same order and with the same padding as the loop above, or the
    // stored offsets would be wrong.
    for (const auto& [tag, bytes] : tables) {
        out.PutBytes(bytes.data(), bytes.size());
        out.PutZeros(((bytes.size() + 3) & ~size_t(3)) - bytes.size());
    }
    return out.Bytes();
}

} // namespace

// Low four bits first, each in a byte from 0xF0 up, until the rest is below 0xF0 and ends the
// number. 300 becomes FC 12: 12 + 18 * 16.
void PutLowUnsignedNumber(std::vector<uint8_t>* out, uint32_t value)
{
    while (value >= 0xF0) {
        out->push_back(uint8_t(0xF0 | (value & 0x0F)));
        value >>= 4;
    }
    out->push_back(uint8_t(value));
}

// Each byte carries four bits of the first number, three of the second and, lowest, a flag for
// more to come. 20 and 3 become 47 10; two zeros still take one byte.
void Put2Numbers(std::vector<uint8_t>* out, uint16_t first, uint16_t second)
{
    uint32_t a = first, b = second;
    do {
        const uint32_t data = ((a & 0xF) << 3) | (b & 0x7);
        a >>= 4;
        b >>= 3;
        out->push_back(uint8_t((data << 1) | ((a | b) != 0 ? 1 : 0)));
    } while (a | b);
}

// The same scheme with 1, 1, 2 and 3 bits per byte, so a glyph of up to seven contours and no
// components needs one byte for its counts. 0, 1, 0, 9 becomes 43 02.
void Put4Numbers(std::vector<uint8_t>* out, uint16_t n0, uint16_t n1, uint16_t n2, uint16_t n3)
{
    uint32_t a = n0, b = n1, c = n2, d = n3;
    do {
        const uint32_t data = ((a & 1) << 6) | ((b & 1) << 5) | ((c & 3) << 3) | (d & 7);
        a >>= 1;
        b >>= 1;
        c >>= 2;
        d >>= 3;
        out->push_back(uint8_t((data << 1) | ((a | b | c | d) != 0 ? 1 : 0)));
    } while (a | b | c | d);
}

// The caller's bytes are replaced only on success; error must point to a string, as failures write
// through it.
bool WriteStrokeFont(const StrokeFontData& font, std::vector<uint8_t>* bytes, std::string* error)
{
    if (font.glyphs.empty() || font.glyphs.size() > 0xFFFE) {
        *error = "a stroke font holds 1 to 65534 glyphs";
        return false;
    }
    for (const auto& [c, g] : font.charMap) {
        // 0xFFFF is refused because the closing cmap segment uses it.
        if (g >= font.glyphs.size() || c == 0xFFFF) {
            *error = "character " + std::to_string(unsigned(c)) + " maps to no glyph of the font";
            return false;
        }
    }
    std::vector<uint8_t> glyf;
    std::vector<uint32_t> offsets;
    for (const StrokeGlyph& g : font.glyphs) {
        offsets.push_back(uint32_t(glyf.size()));
        if (!PutRecord(g, font.glyphs.size(), &glyf, error))
            return false;
    }
    // The end of the last glyph, without which its length would be unknown.
    offsets.push_back(uint32_t(glyf.size()));
    std::map<std::string, std::vector<uint8_t>> tables = {
        {"cmap", CmapTable(font.charMap)},
        {"ffhm", FfhmTable(font)},
        {"glyf", glyf},
        {"head", HeadTable()},
        {"hhea", HheaTable(font)},
        {"maxp", MaxpTable(font.glyphs.size())},
        {"sloc", SlocTable(offsets)},
    };
    if (font.writeStrokeParameters)
        tables["ffst"] = FfstTable(font);
    *bytes = Sfnt(tables);
    return true;
}

bool WriteStrokeFontFile(const std::filesystem::path& path, const StrokeFontData& font, std::string* error)
{
    std::vector<uint8_t> bytes;
    // The file is not touched if building the font fails.
    return WriteStrokeFont(font, &bytes, error) && WriteFileBytes(path, bytes, error);
}

} // namespace DataBuilder
