/*
 * Builds a PFR font file, version 0 or 1, in memory. WritePfrFont first turns each glyph into a
 * program with SimpleV0, SimpleV1 or Compound and appends it to one glyph program section, then
 * adds the bitmap programs of the strikes to the same section. Next it builds the physical font
 * record, whose tables refer to those programs by size and offset, and only then the header, since
 * that needs the final sizes. The helpers append big-endian bytes and report failure through an
 * error string that must not be null.
 */
#include "DataBuilder/PfrFontWriter.h"

#include <algorithm>

namespace DataBuilder {

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest `bytes` bytes of v, high byte first: 0x1234 in two bytes is 12 34. Higher bits
// are dropped silently, so callers check ranges where a value may be too large.
void Put(Bytes* b, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Nibbles, high half of each byte first, for version 1 programs.
struct NibbleWriter {
    Bytes bytes;
    // True while the last byte still has a free low half. A Byte written in that state straddles
    // two bytes: nibbles 5 and 15 followed by byte 0x12 give 5F 12, but nibble 5 followed by 0x12
    // gives 51 20.
    bool low = false;

    void Nibble(uint32_t v)
    {
        if (low)
            bytes.back() = static_cast<uint8_t>(bytes.back() | (v & 15));
        else
            bytes.push_back(static_cast<uint8_t>((v & 15) << 4));
        low = !low;
    }
    void Byte(uint32_t v)
    {
        Nibble(v >> 4);
        Nibble(v);
    }
    // A delta as the reader's long form: a 12-bit high part from -128 to 127, then a signed byte.
    bool LongDelta(int32_t d)
    {
        // Rounds (d + 128) / 256 down, also for negative numbers, so that rest always fits a
        // signed byte. For d = 200 this gives high 1 and rest -56; for d = -200 it gives high -1
        // and rest 56. The limits on high allow steps from -32896 to 32639.
        const int32_t high = (d + 128) >= 0 ? (d + 128) / 256 : -((-(d + 128) + 255) / 256);
        const int32_t rest = d - high * 256;
        if (high < -128 || high > 127 || rest < -128 || rest > 127)
            return false;
        const auto v12 = static_cast<uint32_t>(high) & 0xFFF;
        Byte(v12 >> 4);
        Nibble(v12);
        Byte(static_cast<uint32_t>(rest) & 0xFF);
        return true;
    }
};

bool SimpleV0(const PfrGlyph& g, Bytes* out, std::string* error)
{
    if (g.xControls.size() > 255 || g.yControls.size() > 255) {
        *error = "too many controlled coordinates";
        return false;
    }
    uint8_t f = 0;
    if (!g.xControls.empty())
        f |= 1;
    if (!g.yControls.empty())
        f |= 2;
    out->push_back(f);
    if (f & 1)
        out->push_back(static_cast<uint8_t>(g.xControls.size()));
    if (f & 2)
        out->push_back(static_cast<uint8_t>(g.yControls.size()));
    // The x and y values form one list, so a group of eight can hold the end of one axis and the
    // start of the other.
    std::vector<int16_t> values(g.xControls);
    values.insert(values.end(), g.yControls.begin(), g.yControls.end());
    for (size_t i = 0; i < values.size(); ++i) {
        // Each group of up to eight values is preceded by a mask with one set bit per value. Ten
        // values get the masks 0xFF and 0x03.
        if (i % 8 == 0) {
            const size_t left = std::min<size_t>(8, values.size() - i);
            out->push_back(static_cast<uint8_t>((1u << left) - 1));
        }
        Put(out, static_cast<uint16_t>(values[i]), 2);
    }
    auto point = [out](const PfrPoint& p) {
        Put(out, static_cast<uint16_t>(p.x), 2);
        Put(out, static_cast<uint16_t>(p.y), 2);
    };
    // Coordinates are absolute 16-bit values here, unlike the steps of version 1. A curve takes
    // two command bytes, the first followed by one point and the second by the other two.
    for (const PfrSegment& s : g.outline) {
        switch (s.kind) {
        case PfrSegment::Kind::Move:
            out->push_back(0x45);
            point(s.p[0]);
            break;
        case PfrSegment::Kind::Line:
            out->push_back(0x15);
            point(s.p[0]);
            break;
        case PfrSegment::Kind::Curve:
            out->push_back(0x85);
            point(s.p[0]);
            out->push_back(0x55);
            point(s.p[1]);
            point(s.p[2]);
            break;
        }
    }
    out->push_back(0);
    return true;
}

bool SimpleV1(const PfrGlyph& g, Bytes* out, std::string* error)
{
    if (g.xControls.size() > 255 || g.yControls.size() > 255) {
        *error = "too many controlled coordinates";
        return false;
    }
    // The first move is written without its leading nibble 6 further down, so an outline that
    // began with another segment could not be told apart from it.
    if (!g.outline.empty() && g.outline[0].kind != PfrSegment::Kind::Move) {
        *error = "a version 1 outline starts with a move";
        return false;
    }
    NibbleWriter w;
    const bool controls = !g.xControls.empty() || !g.yControls.empty();
    // Counts as two bytes, 16-bit long values, every value long (format nibbles of all ones).
    w.Byte(controls ? 0x73 : 0x00);
    if (controls) {
        w.Byte(static_cast<uint32_t>(g.xControls.size()));
        w.Byte(static_cast<uint32_t>(g.yControls.size()));
        for (const auto* list : {&g.xControls, &g.yControls}) {
            // Values are stored as differences, and each axis starts again from 0: 10, 50, 45
            // becomes 10, 40, -5.
            int32_t previous = 0;
            for (size_t i = 0; i < list->size(); ++i) {
                // The first value has its format in the header byte; after that one nibble covers
                // four values. With six values the nibbles stand before the second and the sixth.
                if (i > 0 && (i - 1) % 4 == 0)
                    w.Nibble(15);
                const auto d = static_cast<uint16_t>((*list)[i] - previous);
                w.Byte(d >> 8);
                w.Byte(d & 0xFF);
                previous = (*list)[i];
            }
        }
    }
    if (w.low)
        w.Nibble(0); // the outline starts on a whole byte
    int32_t cx = 0;
    int32_t cy = 0;
    auto point = [&](const PfrPoint& p) {
        // Each point is a step from the one before, control points of curves included. A failed
        // step may leave the nibbles incomplete, which does no harm because w is dropped and *out
        // is not assigned.
        const bool ok = w.LongDelta(p.x - cx) && w.LongDelta(p.y - cy);
        cx = p.x;
        cy = p.y;
        return ok;
    };
    bool ok = true;
    for (size_t i = 0; i < g.outline.size(); ++i) {
        const PfrSegment& s = g.outline[i];
        switch (s.kind) {
        case PfrSegment::Kind::Move:
            if (i > 0)
                w.Nibble(6);
            w.Nibble(15);
            ok = ok && point(s.p[0]);
            break;
        case PfrSegment::Kind::Line:
            w.Nibble(5);
            w.Nibble(15);
            ok = ok && point(s.p[0]);
            break;
        case PfrSegment::Kind::Curve:
            w.Nibble(15);
            w.Nibble(15);
            w.Byte(0xFF);
            ok = ok && point(s.p[0]) && point(s.p[1]) && point(s.p[2]);
            break;
        }
    }
    if (!ok) {
        *error = "a coordinate step too long for a version 1 delta";
        return false;
    }
    if (w.low)
        w.Nibble(0); // the reader stops on the low half of the last byte
    *out = std::move(w.bytes);
    return true;
}

bool Compound(const PfrFontData& font, const PfrGlyph& g, const std::vector<uint32_t>& offsets,
              const std::vector<Bytes>& programs, Bytes* out, std::string* error)
{
    if (g.components.size() > 63) {
        *error = "a compound glyph of more than 63 components";
        return false;
    }
    out->push_back(static_cast<uint8_t>(0x80 | g.components.size()));
    for (const PfrComponent& c : g.components) {
        // WritePfrFont fills the programs in glyph order, so a later glyph still has an empty
        // program at this point and is refused, as is a glyph that has nothing to draw.
        if (c.glyph >= programs.size() || programs[c.glyph].empty()) {
            *error = "a component names a glyph without a program written before it";
            return false;
        }
        const auto size = static_cast<uint32_t>(programs[c.glyph].size());
        const uint32_t offset = offsets[c.glyph];
        if (font.version == 0) {
            // A scale of 4096 is left out and its flag stays clear. Without scales the flags are
            // 0xC5, with an x scale only 0xD5. Both scales come before both offsets in version 0.
            uint8_t k = 0x01 | 0x04 | 0x40 | 0x80;
            if (c.xScale != 4096)
                k |= 0x10;
            if (c.yScale != 4096)
                k |= 0x20;
            out->push_back(k);
            if (k & 0x10)
                Put(out, c.xScale, 2);
            if (k & 0x20)
                Put(out, c.yScale, 2);
            Put(out, static_cast<uint16_t>(c.dx), 2);
            Put(out, static_cast<uint16_t>(c.dy), 2);
            Put(out, size, 2);
            Put(out, offset, 3);
        } else {
            // Version 1 packs three choices into one byte in base 6. Without scales that is 2 + 12
            // + 216 = 230, with an x scale only 4 + 12 + 216 = 232, and at most 244. Here each
            // scale directly precedes the offset of its own axis.
            const uint32_t xf = c.xScale != 4096 ? 4 : 2;
            const uint32_t yf = c.yScale != 4096 ? 4 : 2;
            out->push_back(static_cast<uint8_t>(xf + 6 * yf + 36 * 6));
            if (xf == 4)
                Put(out, c.xScale, 2);
            Put(out, static_cast<uint16_t>(c.dx), 2);
            if (yf == 4)
                Put(out, c.yScale, 2);
            Put(out, static_cast<uint16_t>(c.dy), 2);
            Put(out, size, 2);
            Put(out, offset, 3);
        }
    }
    return true;
}

bool BitmapProgram(const PfrBitmapGlyph& g, bool blackIsSet, Bytes* out, std::string* error)
{
    // A ready-made image needs no rows, but any rows given with it must still have the right
    // width.
    if (g.rows.size() != g.height && g.rawImage.empty()) {
        *error = "a bitmap glyph with a wrong number of rows";
        return false;
    }
    std::vector<bool> pixels; // bottom row first, left to right
    // Rows are given top first, while the image starts at the bottom, hence the backward loop.
    for (size_t r = g.rows.size(); r-- > 0;) {
        if (g.rows[r].size() != g.width) {
            *error = "a bitmap row of the wrong length";
            return false;
        }
        for (char c : g.rows[r])
            pixels.push_back(c == '#');
    }
    const auto image = static_cast<uint8_t>(g.image);
    out->push_back(static_cast<uint8_t>(1 | (2 << 2) | (1 << 4) | (image << 6)));
    out->push_back(static_cast<uint8_t>(g.xPos));
    out->push_back(static_cast<uint8_t>(g.yPos));
    out->push_back(g.width);
    out->push_back(g.height);
    out->push_back(static_cast<uint8_t>(g.setWidth));
    if (!g.rawImage.empty()) {
        out->insert(out->end(), g.rawImage.begin(), g.rawImage.end());
        return true;
    }
    if (g.image == PfrBitmapGlyph::Image::Bits) {
        uint8_t byte = 0;
        int bits = 0;
        for (bool black : pixels) {
            // Pixels are packed across row ends without alignment. With blackIsSet false the bits
            // are inverted, so white pixels become ones.
            byte = static_cast<uint8_t>((byte << 1) | (black == blackIsSet ? 1 : 0));
            if (++bits == 8) {
                out->push_back(byte);
                byte = 0;
                bits = 0;
            }
        }
        // Moves the leftover bits to the high end of the last byte: for 10 pixels, the last two
        // are shifted left by 6.
        if (bits > 0)
            out->push_back(static_cast<uint8_t>(byte << (8 - bits)));
        return true;
    }
    // Runs: white then black, until the last black pixel.
    const int limit = g.image == PfrBitmapGlyph::Image::NibbleRuns ? 15 : 255;
    auto pair = [&](int white, int black) {
        if (limit == 15)
            out->push_back(static_cast<uint8_t>((white << 4) | black));
        else {
            out->push_back(static_cast<uint8_t>(white));
            out->push_back(static_cast<uint8_t>(black));
        }
    };
    size_t i = 0;
    while (i < pixels.size()) {
        int white = 0;
        while (i < pixels.size() && !pixels[i]) {
            ++white;
            ++i;
        }
        if (i == pixels.size())
            break;
        int black = 0;
        while (i < pixels.size() && pixels[i]) {
            ++black;
            ++i;
        }
        // Runs over the limit are split with a zero for the other colour. In nibbles, 20 white and
        // 17 black become (15, 0), (5, 15), (0, 2), the bytes F0 5F 02.
        while (white > limit) {
            pair(limit, 0);
            white -= limit;
        }
        int first = std::min(black, limit);
        pair(white, first);
        black -= first;
        while (black > 0) {
            first = std::min(black, limit);
            pair(0, first);
            black -= first;
        }
    }
    return true;
}

// Appends one extra item as size, type and data. The size is a single byte, so callers must keep
// data within 255 bytes: 18 strikes take 5 + 18 * 13 = 239, and 40 kerning pairs take 4 + 40 * 6 =
// 244.
void Item(Bytes* items, int* count, uint8_t type, const Bytes& data)
{
    items->push_back(static_cast<uint8_t>(data.size()));
    items->push_back(type);
    items->insert(items->end(), data.begin(), data.end());
    ++*count;
}

} // namespace

bool WritePfrFont(const PfrFontData& font, std::vector<uint8_t>* bytes, std::string* error)
{
    std::string ignored;
    // Lets callers pass null while the helpers can go on writing messages without a test. On
    // failure *bytes keeps its old content, as it is assigned only at the end.
    if (!error)
        error = &ignored;
    if (font.version != 0 && font.version != 1) {
        *error = "version 0 or 1";
        return false;
    }
    // Codes must strictly rise, without duplicates. The version 1 records depend on this, since
    // they store the unsigned distance from the code before.
    for (size_t i = 1; i < font.glyphs.size(); ++i)
        if (font.glyphs[i].code <= font.glyphs[i - 1].code) {
            *error = "character codes out of order";
            return false;
        }
    // Glyph programs in glyph order, then the bitmap programs.
    Bytes gps;
    std::vector<Bytes> programs(font.glyphs.size());
    std::vector<uint32_t> offsets(font.glyphs.size(), 0);
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const PfrGlyph& g = font.glyphs[i];
        bool ok = true;
        // A ready-made program wins over components, and components win over an outline. A glyph
        // with none of them, such as a space, keeps an empty program of size 0 and still gets a
        // character record.
        if (!g.program.empty())
            programs[i] = g.program;
        else if (!g.components.empty())
            ok = Compound(font, g, offsets, programs, &programs[i], error);
        else if (!g.outline.empty() || !g.xControls.empty() || !g.yControls.empty())
            ok = font.version == 0 ? SimpleV0(g, &programs[i], error) : SimpleV1(g, &programs[i], error);
        if (!ok)
            return false;
        // Sizes are stored in at most two bytes, both in the character records and in compound
        // glyphs.
        if (programs[i].size() > 0xFFFF) {
            *error = "a glyph program over 65535 bytes";
            return false;
        }
        offsets[i] = static_cast<uint32_t>(gps.size());
        gps.insert(gps.end(), programs[i].begin(), programs[i].end());
    }
    // Strike character tables (7 bytes an entry: code, size, 24-bit offset).
    Bytes tables;
    std::vector<uint32_t> tableOffsets;
    for (const PfrStrike& s : font.strikes) {
        tableOffsets.push_back(static_cast<uint32_t>(tables.size()));
        for (const PfrBitmapGlyph& b : s.glyphs) {
            Bytes program;
            if (!BitmapProgram(b, font.blackIsSet, &program, error))
                return false;
            Put(&tables, b.code, 2);
            Put(&tables, static_cast<uint32_t>(program.size()), 2);
            // The offset counts from the start of the glyph program section, so it has to be taken
            // before the program is appended.
            Put(&tables, static_cast<uint32_t>(gps.size()), 3);
            gps.insert(gps.end(), program.begin(), program.end());
        }
    }
    // The physical font record.
    Bytes items;
    int itemCount = 0;
    if (!font.strikes.empty()) {
        if (font.strikes.size() > 18) {
            *error = "more than 18 strikes";
            return false;
        }
        Bytes d(3, 0);
        d.push_back(31); // 16-bit sizes, 24-bit table sizes and offsets, 16-bit counts
        d.push_back(static_cast<uint8_t>(font.strikes.size()));
        for (size_t i = 0; i < font.strikes.size(); ++i) {
            const PfrStrike& s = font.strikes[i];
            Put(&d, s.xPPEm, 2);
            Put(&d, s.yPPEm, 2);
            d.push_back(7); // 16-bit codes and sizes, 24-bit offsets
            Put(&d, static_cast<uint32_t>(s.glyphs.size() * 7), 3);
            Put(&d, tableOffsets[i], 3);
            Put(&d, static_cast<uint32_t>(s.glyphs.size()), 2);
        }
        Item(&items, &itemCount, 1, d);
    }
    if (!font.fontID.empty()) {
        Bytes d(font.fontID.begin(), font.fontID.end());
        d.push_back(0);
        if (d.size() > 255) {
            *error = "a font ID over 254 characters";
            return false;
        }
        Item(&items, &itemCount, 2, d);
    }
    if (!font.stemSnapV.empty() || !font.stemSnapH.empty()) {
        if (font.stemSnapV.size() > 15 || font.stemSnapH.size() > 15) {
            *error = "more than 15 stem snaps along an axis";
            return false;
        }
        Bytes d{static_cast<uint8_t>((font.stemSnapV.size() << 4) | font.stemSnapH.size())};
        for (int16_t v : font.stemSnapV)
            Put(&d, static_cast<uint16_t>(v), 2);
        for (int16_t v : font.stemSnapH)
            Put(&d, static_cast<uint16_t>(v), 2);
        Item(&items, &itemCount, 3, d);
    }
    // Splits the pairs over several items so that each fits its size byte: 100 pairs give items of
    // 40, 40 and 20.
    for (size_t at = 0; at < font.kerning.size(); at += 40) {
        const size_t n = std::min<size_t>(40, font.kerning.size() - at);
        Bytes d{static_cast<uint8_t>(n), 0, 0, 3};
        for (size_t i = at; i < at + n; ++i) {
            Put(&d, font.kerning[i].left, 2);
            Put(&d, font.kerning[i].right, 2);
            Put(&d, static_cast<uint16_t>(font.kerning[i].value), 2);
        }
        Item(&items, &itemCount, 4, d);
    }
    if (itemCount > 255) {
        *error = "too many extra items";
        return false;
    }
    bool codes16 = false;
    bool sizes16 = false;
    bool offsets24 = false;
    // Version 0 uses one field width for the whole character table, so a single code over 255
    // makes every code two bytes. All glyphs must therefore be looked at before the flags are
    // written.
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        codes16 |= font.glyphs[i].code > 255;
        sizes16 |= programs[i].size() > 255;
        offsets24 |= offsets[i] > 0xFFFF;
    }
    uint8_t physFlags = 4;
    if (font.vertical)
        physFlags |= 1;
    if (font.version == 0) {
        physFlags |= (codes16 ? 2 : 0) | (font.asciiByte ? 8 : 0) | (sizes16 ? 16 : 0) | (offsets24 ? 32 : 0);
    }
    if (itemCount > 0)
        physFlags |= 128;
    Bytes phys;
    Put(&phys, 0, 2);
    Put(&phys, font.outlineResolution, 2);
    Put(&phys, font.metricsResolution, 2);
    for (int16_t v : font.bbox)
        Put(&phys, static_cast<uint16_t>(v), 2);
    phys.push_back(physFlags);
    if (itemCount > 0) {
        phys.push_back(static_cast<uint8_t>(itemCount));
        phys.insert(phys.end(), items.begin(), items.end());
    }
    Bytes aux;
    if (font.writeMetrics) {
        // A block of 34 bytes, zero except for the fields set below, with its own length first.
        // Four zero bytes follow it, so the size written for it is 38; without metrics the size is
        // 0.
        Bytes r(34, 0);
        auto set = [&r](size_t at, int16_t v) {
            r[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
            r[at + 1] = static_cast<uint8_t>(v & 0xFF);
        };
        set(0, 34);
        set(2, 2);
        set(14, font.ascender);
        set(16, font.descender);
        set(22, font.lineGap);
        set(26, font.maxAdvance);
        r[32] = 1; // proportional
        aux = r;
        aux.insert(aux.end(), 4, 0);
    }
    Put(&phys, static_cast<uint32_t>(aux.size()), 3);
    phys.insert(phys.end(), aux.begin(), aux.end());
    // The count is one byte, so values after the 255th are left out.
    phys.push_back(static_cast<uint8_t>(std::min<size_t>(font.blueValues.size(), 255)));
    for (size_t i = 0; i < std::min<size_t>(font.blueValues.size(), 255); ++i)
        Put(&phys, static_cast<uint16_t>(font.blueValues[i]), 2);
    phys.push_back(font.blueFuzz);
    phys.push_back(font.blueScale);
    Put(&phys, font.stdVW, 2);
    Put(&phys, font.stdHW, 2);
    if (font.glyphs.size() > 0xFFFF) {
        *error = "more than 65535 glyphs";
        return false;
    }
    Put(&phys, static_cast<uint32_t>(font.glyphs.size()), 2);
    uint32_t running = 0;
    int32_t width = 0;
    uint32_t prevEnd = 0;
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const PfrGlyph& g = font.glyphs[i];
        const auto size = static_cast<uint32_t>(programs[i].size());
        const uint32_t offset = offsets[i];
        if (font.version == 0) {
            Put(&phys, g.code, codes16 ? 2 : 1);
            Put(&phys, static_cast<uint16_t>(g.setWidth), 2);
            if (font.asciiByte)
                phys.push_back(static_cast<uint8_t>(g.code & 0x7F));
            Put(&phys, size, sizes16 ? 2 : 1);
            Put(&phys, offset, offsets24 ? 3 : 2);
            continue;
        }
        // The flag byte goes before the fields but is known only after them, so they are collected
        // here first.
        Bytes fields;
        uint8_t f = 0;
        // The expected code is the previous one plus 1. If the first glyph has code 65, it stores
        // a distance of 65; a following 66 stores nothing.
        if (g.code == running) {
        } else if (g.code - running <= 255) {
            f |= 1;
            fields.push_back(static_cast<uint8_t>(g.code - running));
        } else {
            f |= 2;
            Put(&fields, g.code - running, 2);
        }
        // Widths are stored as a change from the previous glyph when one byte is enough: 500 then
        // 480 stores 20 with the negative form. Larger changes store the full width instead.
        const int32_t dw = g.setWidth - width;
        if (dw == 0) {
        } else if (dw > 0 && dw <= 255) {
            f |= 1 << 2;
            fields.push_back(static_cast<uint8_t>(dw));
        } else if (dw < 0 && dw >= -255) {
            f |= 2 << 2;
            fields.push_back(static_cast<uint8_t>(-dw));
        } else {
            f |= 3 << 2;
            Put(&fields, static_cast<uint16_t>(g.setWidth), 2);
        }
        // Two flag bits supply the multiple of 256, so sizes up to 767 need one byte: 300 is
        // stored as form 1 with 44.
        if (size < 256) {
            fields.push_back(static_cast<uint8_t>(size));
        } else if (size < 512) {
            f |= 1 << 4;
            fields.push_back(static_cast<uint8_t>(size - 256));
        } else if (size < 768) {
            f |= 2 << 4;
            fields.push_back(static_cast<uint8_t>(size - 512));
        } else {
            f |= 3 << 4;
            Put(&fields, size, 2);
        }
        if (offset == prevEnd) {
        } else if (offset > prevEnd && offset - prevEnd <= 255) {
            f |= 1 << 6;
            fields.push_back(static_cast<uint8_t>(offset - prevEnd));
        } else if (offset <= 0xFFFF) {
            f |= 2 << 6;
            Put(&fields, offset, 2);
        } else {
            f |= 3 << 6;
            Put(&fields, offset, 3);
        }
        phys.push_back(f);
        phys.insert(phys.end(), fields.begin(), fields.end());
        running = g.code + 1u;
        width = g.setWidth;
        prevEnd = offset + size;
    }
    // Header, directory, logical font, physical font, strike tables, glyph programs.
    constexpr uint32_t kHeaderSize = 58;
    // Decides whether the record size below takes two bytes or three, which also shifts everything
    // after the logical font by one.
    const bool threeByteSize = phys.size() > 0xFFFF;
    const uint32_t logical = kHeaderSize + 7;
    // The logical font holds 12 matrix bytes, a flag byte, the physical record's size and its
    // 3-byte offset. With a 2-byte size the physical record starts at 65 + 18 = 83. These sums
    // must match the Put calls further down.
    const uint32_t physOffset = logical + 12 + 1 + (threeByteSize ? 3 : 2) + 3;
    const uint32_t gpsOffset = physOffset + static_cast<uint32_t>(phys.size() + tables.size());
    // The glyph programs come last, so this limit on their end also keeps each earlier offset and
    // size within its 24-bit field.
    if (gpsOffset + gps.size() > 0xFFFFFF) {
        *error = "a font over 16 MB";
        return false;
    }
    Bytes out(kHeaderSize, 0);
    out[0] = 'P';
    out[1] = 'F';
    out[2] = 'R';
    out[3] = static_cast<uint8_t>('0' + font.version);
    out[5] = static_cast<uint8_t>(font.version);
    out[9] = kHeaderSize;
    out[13] = kHeaderSize;
    for (int i = 0; i < 3; ++i) {
        out[32 + i] = static_cast<uint8_t>(gps.size() >> (16 - 8 * i));
        out[35 + i] = static_cast<uint8_t>(gpsOffset >> (16 - 8 * i));
    }
    out[41] = threeByteSize ? 1 : 0;
    out[42] = font.blackIsSet ? 1 : 0;
    Put(&out, 1, 2);
    Put(&out, 12 + 1 + (threeByteSize ? 3 : 2) + 3, 2);
    Put(&out, logical, 3);
    for (int32_t v : font.matrix)
        Put(&out, static_cast<uint32_t>(v) & 0xFFFFFF, 3);
    out.push_back(0); // no style, no extra items
    // The low 16 bits come first and the top byte follows separately: a size of 70000 (0x11170) is
    // written as 11 70 01.
    Put(&out, static_cast<uint32_t>(phys.size()) & 0xFFFF, 2);
    if (threeByteSize)
        out.push_back(static_cast<uint8_t>(phys.size() >> 16));
    Put(&out, physOffset, 3);
    // The order has to match physOffset and gpsOffset, which were computed for the strike tables
    // lying directly between the physical record and the glyph programs.
    out.insert(out.end(), phys.begin(), phys.end());
    out.insert(out.end(), tables.begin(), tables.end());
    out.insert(out.end(), gps.begin(), gps.end());
    *bytes = std::move(out);
    return true;
}

} // namespace DataBuilder
