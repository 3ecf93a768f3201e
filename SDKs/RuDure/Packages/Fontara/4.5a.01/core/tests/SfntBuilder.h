#pragma once
// Small sfnt fonts built in memory for the reader's tests: big-endian byte writers, the common
// tables with the few values a test sets, and the container (a directory over tables, or a
// "ttcf" collection over fonts).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace FontaraTest {

using Bytes = std::vector<uint8_t>;

inline void U8(Bytes& b, unsigned v)
{
    b.push_back(static_cast<uint8_t>(v));
}

inline void U16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

inline void U32(Bytes& b, uint32_t v)
{
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}

inline void Append(Bytes& b, const Bytes& more)
{
    b.insert(b.end(), more.begin(), more.end());
}

inline Bytes Head(unsigned upem, int indexToLocFormat = 1, int glyphDataFormat = 0)
{
    Bytes b;
    U32(b, 0x10000);
    U32(b, 0x10000);
    U32(b, 0);
    U32(b, 0x5F0F3CF5);
    U16(b, 0);
    U16(b, upem);
    for (int i = 0; i < 4; ++i)
        U32(b, 0);
    U16(b, 0xFFF0); // xMin -16
    U16(b, 0);
    U16(b, 500);
    U16(b, 700);
    U16(b, 0);
    U16(b, 8);
    U16(b, 2);
    U16(b, static_cast<unsigned>(indexToLocFormat));
    U16(b, static_cast<unsigned>(glyphDataFormat));
    return b;
}

inline Bytes Hhea(int ascender, int descender, int lineGap, unsigned numberOfHMetrics)
{
    Bytes b;
    U32(b, 0x10000);
    U16(b, static_cast<unsigned>(ascender));
    U16(b, static_cast<unsigned>(descender));
    U16(b, static_cast<unsigned>(lineGap));
    U16(b, 1000);
    for (int i = 0; i < 3; ++i)
        U16(b, 0);
    U16(b, 1); // caret slope rise
    U16(b, 0);
    for (int i = 0; i < 6; ++i) // caret offset, four reserved words, metric data format
        U16(b, 0);
    U16(b, numberOfHMetrics);
    return b;
}

inline Bytes Maxp(unsigned numGlyphs)
{
    Bytes b;
    U32(b, 0x5000);
    U16(b, numGlyphs);
    return b;
}

// Advances 100, 200, ... and side bearings 10, 20, ...
inline Bytes Hmtx(unsigned numGlyphs)
{
    Bytes b;
    for (unsigned g = 0; g < numGlyphs; ++g) {
        U16(b, 100 * (g + 1));
        U16(b, 10 * (g + 1));
    }
    return b;
}

// maxp version 1.0 with the instruction interpreter's limits.
inline Bytes MaxpV1(unsigned numGlyphs, unsigned maxPoints, unsigned twilightPoints, unsigned storage,
                    unsigned functions, unsigned instructionDefs, unsigned stack)
{
    Bytes b;
    U32(b, 0x10000);
    U16(b, numGlyphs);
    for (unsigned v : {maxPoints, 1u, 0u, 0u, 2u, twilightPoints, storage, functions, instructionDefs, stack,
                       1000u, 0u, 0u})
        U16(b, v);
    return b;
}

// A simple glyf record: one contour of the given on-curve points (word coordinates, deltas),
// with the glyph's instructions.
inline Bytes SimpleGlyph(const std::vector<std::pair<int, int>>& points, int xMin = 0, int yMax = 0,
                         const Bytes& instructions = {})
{
    Bytes b;
    U16(b, 1);
    U16(b, static_cast<unsigned>(xMin));
    U16(b, 0);
    U16(b, 0);
    U16(b, static_cast<unsigned>(yMax));
    U16(b, static_cast<unsigned>(points.size() - 1));
    U16(b, static_cast<unsigned>(instructions.size()));
    Append(b, instructions);
    for (size_t i = 0; i < points.size(); ++i)
        U8(b, 0x01);
    int x = 0;
    for (const auto& p : points) {
        U16(b, static_cast<unsigned>(p.first - x));
        x = p.first;
    }
    int y = 0;
    for (const auto& p : points) {
        U16(b, static_cast<unsigned>(p.second - y));
        y = p.second;
    }
    return b;
}

// A composite record of one component with word offsets.
inline Bytes CompositeGlyph(unsigned component, unsigned flags, int argA, int argB)
{
    Bytes b;
    U16(b, 0xFFFF);
    for (int i = 0; i < 4; ++i)
        U16(b, 0);
    U16(b, flags | 0x0001);
    U16(b, component);
    U16(b, static_cast<unsigned>(argA));
    U16(b, static_cast<unsigned>(argB));
    return b;
}

// glyf and long loca over the records.
inline void GlyfAndLoca(const std::vector<Bytes>& glyphs, Bytes* glyf, Bytes* loca)
{
    for (const Bytes& g : glyphs) {
        U32(*loca, static_cast<uint32_t>(glyf->size()));
        Append(*glyf, g);
        while (glyf->size() % 4)
            U8(*glyf, 0);
    }
    U32(*loca, static_cast<uint32_t>(glyf->size()));
}

struct CmapSubtable {
    unsigned platform;
    unsigned encoding;
    Bytes data;
};

inline Bytes Cmap(const std::vector<CmapSubtable>& subtables)
{
    Bytes b;
    U16(b, 0);
    U16(b, static_cast<unsigned>(subtables.size()));
    uint32_t offset = 4 + 8 * static_cast<uint32_t>(subtables.size());
    for (const CmapSubtable& s : subtables) {
        U16(b, s.platform);
        U16(b, s.encoding);
        U32(b, offset);
        offset += static_cast<uint32_t>(s.data.size());
    }
    for (const CmapSubtable& s : subtables)
        Append(b, s.data);
    return b;
}

// Format 0: code c maps to glyphs[c].
inline Bytes CmapFormat0(const std::map<unsigned, unsigned>& map)
{
    Bytes b;
    U16(b, 0);
    U16(b, 262);
    U16(b, 0);
    for (unsigned c = 0; c < 256; ++c)
        U8(b, map.count(c) ? map.at(c) : 0);
    return b;
}

struct Segment {
    unsigned start;
    unsigned end;
    int delta;
};

// Format 4 from segments (idRangeOffset 0); the caller adds the final 0xFFFF segment or not.
inline Bytes CmapFormat4(const std::vector<Segment>& segments)
{
    Bytes b;
    const auto count = static_cast<unsigned>(segments.size());
    U16(b, 4);
    U16(b, 16 + 8 * count);
    U16(b, 0);
    U16(b, 2 * count);
    U16(b, 0);
    U16(b, 0);
    U16(b, 0);
    for (const Segment& s : segments)
        U16(b, s.end);
    U16(b, 0);
    for (const Segment& s : segments)
        U16(b, s.start);
    for (const Segment& s : segments)
        U16(b, static_cast<unsigned>(s.delta));
    for (size_t i = 0; i < segments.size(); ++i)
        U16(b, 0);
    return b;
}

struct NameRecord {
    unsigned platform, encoding, language, id;
    Bytes text;
};

inline Bytes Name(const std::vector<NameRecord>& records)
{
    Bytes b;
    Bytes strings;
    U16(b, 0);
    U16(b, static_cast<unsigned>(records.size()));
    U16(b, 6 + 12 * static_cast<unsigned>(records.size()));
    for (const NameRecord& r : records) {
        U16(b, r.platform);
        U16(b, r.encoding);
        U16(b, r.language);
        U16(b, r.id);
        U16(b, static_cast<unsigned>(r.text.size()));
        U16(b, static_cast<unsigned>(strings.size()));
        Append(strings, r.text);
    }
    Append(b, strings);
    return b;
}

// An sfnt over tables (tags of four characters), in the order given.
inline Bytes Sfnt(const std::vector<std::pair<std::string, Bytes>>& tables, uint32_t version = 0x10000,
                  uint32_t base = 0)
{
    Bytes b;
    U32(b, version);
    U16(b, static_cast<unsigned>(tables.size()));
    U16(b, 0);
    U16(b, 0);
    U16(b, 0);
    uint32_t offset = base + 12 + 16 * static_cast<uint32_t>(tables.size());
    Bytes data;
    for (const auto& [tag, table] : tables) {
        for (char c : tag)
            U8(b, static_cast<uint8_t>(c));
        U32(b, 0);
        U32(b, offset + static_cast<uint32_t>(data.size()));
        U32(b, static_cast<uint32_t>(table.size()));
        Append(data, table);
        while (data.size() % 4)
            U8(data, 0);
    }
    Append(b, data);
    return b;
}

// The tables of a working font of three glyphs (0: a square, 1: empty, 2: a triangle) with a
// format 4 map of "A" to 2 and "0" to 1, names and a version 0 kern table with the pair (2, 2).
inline std::vector<std::pair<std::string, Bytes>> BasicTables(unsigned upem = 1000)
{
    Bytes glyf;
    Bytes loca;
    GlyfAndLoca({SimpleGlyph({{0, 0}, {0, 700}, {500, 700}, {500, 0}}, 0, 700),
                 {},
                 SimpleGlyph({{0, 0}, {250, 700}, {500, 0}}, 0, 700)},
                &glyf, &loca);
    Bytes kern;
    U16(kern, 0);
    U16(kern, 1);
    U16(kern, 0);
    U16(kern, 14 + 6);
    U16(kern, 1);
    U16(kern, 1);
    U16(kern, 6);
    U16(kern, 0);
    U16(kern, 0);
    U32(kern, 0x00020002);
    U16(kern, static_cast<unsigned>(-50 & 0xFFFF));
    return {
        {"head", Head(upem)},
        {"hhea", Hhea(800, -200, 100, 3)},
        {"maxp", Maxp(3)},
        {"hmtx", Hmtx(3)},
        {"loca", loca},
        {"glyf", glyf},
        {"cmap",
         Cmap({{3, 1, CmapFormat4({{0x30, 0x30, 1 - 0x30}, {0x41, 0x41, 2 - 0x41}, {0xFFFF, 0xFFFF, 1}})}})},
        {"kern", kern},
        {"name", Name({{3, 1, 0x409, 4, {0, 'A', 0, 'b'}}, {1, 0, 0, 4, {'M', 'a', 'c'}}})},
    };
}

} // namespace FontaraTest
