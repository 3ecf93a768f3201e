#include "Fontara/CmapClass.h"

#include <bit>
#include <cstring>

namespace Fontara {

namespace {

bool Supported(int32_t format)
{
    return format == 0 || format == 2 || format == 4 || format == 6 || format == 9999;
}

// Big-endian reads of the table copy that report whether the bytes lie inside it.
struct TableReader {
    const uint8_t* data;
    uint32_t length;

    bool U16(uint64_t at, uint16_t* out) const
    {
        if (at + 2 > length)
            return false;
        *out = static_cast<uint16_t>((data[at] << 8) | data[at + 1]);
        return true;
    }
    bool U8(uint64_t at, uint8_t* out) const
    {
        if (at + 1 > length)
            return false;
        *out = data[at];
        return true;
    }
};

int32_t FormatOf(const cmapClass* t, int i)
{
    uint16_t format;
    if (!TableReader{t->cmapData, t->length}.U16(t->records[i].offset, &format))
        return -1;
    return format;
}

bool MatchesPreference(const cmapEncodingRecord& r, int16_t platform, int16_t encoding)
{
    if (platform == -1 && encoding == -1)
        return false;
    if (encoding == -1)
        return r.platformID == static_cast<uint16_t>(platform);
    if (platform == -1)
        return r.encodingID == static_cast<uint16_t>(encoding);
    return r.platformID == static_cast<uint16_t>(platform) && r.encodingID == static_cast<uint16_t>(encoding);
}

int ChooseRecord(const cmapClass* t, int16_t platform, int16_t encoding)
{
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < t->numTables; ++i) {
            const int32_t f = FormatOf(t, i);
            const bool qualifies = round == 0
                                       ? Supported(f) && MatchesPreference(t->records[i], platform, encoding)
                                   : round == 1 ? f == 0
                                   : round == 2 ? f == 2
                                   : round == 3 ? f == 4
                                                : (f == 6 || f == 9999);
            if (qualifies)
                return i;
        }
    }
    return 0;
}

uint16_t Format0(const TableReader& r, uint64_t sub, uint32_t code)
{
    uint8_t g = 0;
    if (code < 256 && r.U8(sub + 6 + code, &g))
        return g;
    return 0;
}

uint16_t Format2(const TableReader& r, uint64_t sub, uint32_t code)
{
    const uint32_t high = code >> 8;
    const uint32_t low = code & 0xFF;
    uint16_t key;
    if (!r.U16(sub + 6 + 2 * high, &key))
        return 0;
    uint32_t entry = low;
    if (key == 0) {
        // One-byte codes live in subheader 0, and only for codes that are one byte.
        uint16_t ownKey;
        if (code >= 256 || !r.U16(sub + 6 + 2 * code, &ownKey) || ownKey != 0)
            return 0;
    }
    const uint64_t header = sub + 518 + key;
    uint16_t firstCode, entryCount, idDelta, idRangeOffset;
    if (!r.U16(header, &firstCode) || !r.U16(header + 2, &entryCount) || !r.U16(header + 4, &idDelta) ||
        !r.U16(header + 6, &idRangeOffset))
        return 0;
    if (entry < firstCode)
        return 0;
    entry -= firstCode;
    if (entry >= entryCount)
        return 0;
    uint16_t value;
    if (!r.U16(header + 6 + idRangeOffset + 2 * entry, &value) || value == 0)
        return 0;
    return static_cast<uint16_t>(value + idDelta);
}

uint16_t Format4(const TableReader& r, uint64_t sub, uint32_t code, uint32_t numGlyphs)
{
    uint16_t segCountX2;
    if (!r.U16(sub + 6, &segCountX2) || segCountX2 < 2)
        return 0;
    segCountX2 &= 0xFFFE;
    const uint64_t ends = sub + 14;
    uint32_t lo = 0;
    uint32_t hi = segCountX2 - 2u;
    if (segCountX2 > 14) {
        while (hi - lo > 12) {
            const uint32_t mid = ((lo + hi) / 2) & ~1u;
            uint16_t end;
            if (!r.U16(ends + mid, &end))
                return 0;
            if (end < code)
                lo = mid + 2;
            else
                hi = mid;
        }
    }
    // The scan ends at the last segment even when its end code is not 0xFFFF.
    uint32_t at = lo;
    uint16_t end;
    for (;; at += 2) {
        if (!r.U16(ends + at, &end))
            return 0;
        if (end >= code || at + 2 >= segCountX2)
            break;
    }
    if (end < code)
        return 0;
    uint16_t start, delta, rangeOffset;
    const uint64_t startAt = ends + at + segCountX2 + 2;
    const uint64_t deltaAt = ends + at + 2u * segCountX2 + 2;
    const uint64_t rangeAt = ends + at + 3u * segCountX2 + 2;
    if (!r.U16(startAt, &start) || !r.U16(deltaAt, &delta) || !r.U16(rangeAt, &rangeOffset))
        return 0;
    if (code < start)
        return 0;
    uint16_t glyph;
    if (rangeOffset == 0) {
        glyph = static_cast<uint16_t>(code + delta);
    } else {
        uint16_t value;
        if (!r.U16(rangeAt + rangeOffset + 2 * (code - start), &value) || value == 0)
            return 0;
        glyph = static_cast<uint16_t>(value + delta);
    }
    return glyph < numGlyphs ? glyph : 0;
}

uint16_t Format6(const TableReader& r, uint64_t sub, uint32_t code)
{
    uint16_t firstCode, entryCount;
    if (!r.U16(sub + 6, &firstCode) || !r.U16(sub + 8, &entryCount))
        return 0;
    const uint16_t entry = static_cast<uint16_t>(code - firstCode);
    uint16_t value = 0;
    if (entry < entryCount && r.U16(sub + 10 + 2u * entry, &value))
        return value;
    return 0;
}

uint16_t Format9999(const TableReader& r, uint64_t sub, uint32_t code)
{
    const uint32_t block = code >> 8;
    const uint64_t bitmap = sub + 518 + 32u * block;
    const uint32_t low = code & 0xFF;
    uint8_t own;
    if (!r.U8(bitmap + low / 8, &own) || !(own & (1u << (code & 7))))
        return 0;
    uint16_t base;
    if (!r.U16(sub + 6 + 2u * block, &base))
        return 0;
    uint32_t count = 0;
    for (uint32_t byte = 0; byte < low / 8; ++byte) {
        uint8_t bits = 0;
        r.U8(bitmap + byte, &bits);
        count += static_cast<uint32_t>(std::popcount(bits));
    }
    count += static_cast<uint32_t>(std::popcount(static_cast<uint8_t>(own & ((2u << (code & 7)) - 1))));
    return static_cast<uint16_t>(base + count);
}

// The glyph of a code through the chosen subtable.
uint16_t LookUp(const cmapClass* t, uint32_t code)
{
    if (code > 0xFFFF)
        return 0;
    const TableReader r{t->cmapData, t->length};
    const uint64_t sub = t->records[t->preferedEncodingTable].offset;
    switch (t->preferedFormat) {
    case 0:
        return Format0(r, sub, code);
    case 2:
        return Format2(r, sub, code);
    case 4:
        return Format4(r, sub, code, t->numGlyphs);
    case 6:
        return Format6(r, sub, code);
    case 9999:
        return Format9999(r, sub, code);
    default:
        return 0;
    }
}

} // namespace

cmapClass* New_cmapClass(tsiMemhandler* mem, InputStream* in, int16_t platform, int16_t encoding,
                         uint32_t numGlyphs)
{
    auto* t = static_cast<cmapClass*>(tsi_AllocMem(mem, sizeof(cmapClass)));
    std::memset(t, 0, sizeof(*t));
    t->mem = mem;
    t->numGlyphs = 0xFFFFFF;
    t->version = static_cast<uint16_t>(ReadInt16(in));
    t->numTables = static_cast<uint16_t>(ReadInt16(in));
    if (static_cast<uint64_t>(t->numTables) * 8 > SizeInStream(in) - Tell_InputStream(in))
        tsi_Error(mem, kErrReadPastEnd);
    t->records = static_cast<cmapEncodingRecord*>(
        tsi_AllocMem(mem, static_cast<int32_t>(sizeof(cmapEncodingRecord)) * (t->numTables + 1)));
    for (int i = 0; i < t->numTables; ++i) {
        t->records[i].platformID = static_cast<uint16_t>(ReadInt16(in));
        t->records[i].encodingID = static_cast<uint16_t>(ReadInt16(in));
        t->records[i].offset = static_cast<uint32_t>(ReadInt32(in));
    }
    t->length = SizeInStream(in);
    t->cmapData = static_cast<uint8_t*>(tsi_AllocMem(mem, static_cast<int32_t>(t->length)));
    Rewind_InputStream(in);
    ReadSegment(in, t->cmapData, static_cast<int32_t>(t->length));
    if (t->numTables == 0)
        tsi_Error(mem, kErrBadCmapFormat);
    const int chosen = ChooseRecord(t, platform, encoding);
    const int32_t format = FormatOf(t, chosen);
    if (!Supported(format))
        tsi_Error(mem, kErrBadCmapFormat);
    t->preferedEncodingTable = static_cast<int16_t>(chosen);
    t->preferedFormat = static_cast<uint16_t>(format);
    t->preferedPlatformID = t->records[chosen].platformID;
    t->preferedPlatformSpecificID = t->records[chosen].encodingID;
    for (int d = 0; d < 10; ++d) {
        const uint16_t g = LookUp(t, 0x30u + static_cast<uint32_t>(d));
        t->figIndex[d] = g == 0 ? -1 : static_cast<int16_t>(g);
    }
    t->numGlyphs = numGlyphs;
    for (uint32_t code = 0; code < 256; ++code)
        t->latinGlyphs[code] = LookUp(t, code);
    return t;
}

void Delete_cmapClass(cmapClass* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->cmapData);
    tsi_DeAllocMem(t->mem, t->records);
    tsi_DeAllocMem(t->mem, t);
}

uint16_t Compute_cmapClass_GlyphIndex(const cmapClass* t, uint32_t code)
{
    return code < 256 ? t->latinGlyphs[code] : LookUp(t, code);
}

} // namespace Fontara
