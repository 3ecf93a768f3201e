/*
 * Reads the sfnt table directory and the head, hhea, maxp, loca, hmtx and sloc tables from a
 * stream into records allocated from a tsiMemhandler. Fields are read strictly in table order, so
 * the sequence of reads is the file layout and must not be rearranged. Some tables depend on
 * values held by others: loca needs the index format kept in head, and hmtx needs the glyph count
 * from maxp and the metric count from hhea. A record remembers its memory handler, and the Delete
 * functions return its arrays and then the record through that handler.
 */
#include "Fontara/SfntTables.h"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <new>

namespace Fontara {

namespace {

// Value-initialises the record in handler memory, so pointers and counts start at zero unless the
// type gives its own defaults, and stores the handler that the Delete functions read back later.
template <class T>
T* NewRecord(tsiMemhandler* mem)
{
    auto* r = new (tsi_AllocMem(mem, sizeof(T))) T{};
    r->mem = mem;
    return r;
}

uint16_t BigU16(const uint8_t* b)
{
    // The first byte is the high one: bytes 0x01 0x02 give 258.
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

uint32_t BigU32(const uint8_t* b)
{
    // The bytes are widened to uint32_t before shifting, because a first byte of 0x80 or more
    // shifted by 24 as an int would run into the sign bit.
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | b[3];
}

uint16_t ReadUInt16(InputStream* in)
{
    // The same 16 bits are read as unsigned, so a stored 0xFFFF becomes 65535 instead of -1.
    return static_cast<uint16_t>(ReadInt16(in));
}

// Raises 10025 unless count records of size bytes can still come from the stream, so that a
// count read from the data never sizes a block the data cannot fill.
void CheckCount(InputStream* in, int64_t count, int64_t size)
{
    if (count < 0 || count * size > static_cast<int64_t>(SizeInStream(in)) - Tell_InputStream(in))
        tsi_Error(in->mem, kErrReadPastEnd);
}

} // namespace

sfnt_OffsetTable* New_sfnt_OffsetTable(tsiMemhandler* mem, InputStream* in)
{
    auto* t = NewRecord<sfnt_OffsetTable>(mem);
    t->version = static_cast<uint32_t>(ReadInt32(in));
    t->numOffsets = ReadUInt16(in);
    t->searchRange = ReadUInt16(in);
    t->entrySelector = ReadUInt16(in);
    t->rangeShift = ReadUInt16(in);
    // A directory entry takes 16 bytes in the stream, four 32-bit values. The check has to follow
    // the header reads, since it compares against what remains from the current position.
    CheckCount(in, t->numOffsets, 16);
    // One spare entry keeps the request above zero bytes when the directory is empty.
    t->table = static_cast<sfnt_DirectoryEntry*>(
        tsi_AllocMem(mem, static_cast<int32_t>(sizeof(sfnt_DirectoryEntry)) * (t->numOffsets + 1)));
    for (int i = 0; i < t->numOffsets; ++i) {
        t->table[i].tag = static_cast<uint32_t>(ReadInt32(in));
        t->table[i].checkSum = static_cast<uint32_t>(ReadInt32(in));
        t->table[i].offset = static_cast<uint32_t>(ReadInt32(in));
        t->table[i].length = static_cast<uint32_t>(ReadInt32(in));
    }
    return t;
}

void Delete_sfnt_OffsetTable(sfnt_OffsetTable* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->table);
    tsi_DeAllocMem(t->mem, t);
}

// Scans linearly and does not depend on the entries being sorted. With duplicate tags the first
// one wins, and a missing tag or null directory gives null. The result points into the directory's
// own array, so it must not be used after Delete_sfnt_OffsetTable.
const sfnt_DirectoryEntry* FindTable(const sfnt_OffsetTable* t, uint32_t tag)
{
    if (!t)
        return nullptr;
    for (int i = 0; i < t->numOffsets; ++i) {
        if (t->table[i].tag == tag)
            return &t->table[i];
    }
    return nullptr;
}

headClass* New_headClass(tsiMemhandler* mem, InputStream* in)
{
    auto* h = NewRecord<headClass>(mem);
    h->version = ReadInt32(in);
    h->fontRevision = ReadInt32(in);
    h->checkSumAdjustment = ReadInt32(in);
    h->magicNumber = ReadInt32(in);
    h->flags = ReadUInt16(in);
    h->unitsPerEm = ReadUInt16(in);
    h->created[0] = ReadInt32(in);
    h->created[1] = ReadInt32(in);
    h->modified[0] = ReadInt32(in);
    h->modified[1] = ReadInt32(in);
    h->xMin = ReadInt16(in);
    h->yMin = ReadInt16(in);
    h->xMax = ReadInt16(in);
    h->yMax = ReadInt16(in);
    h->macStyle = ReadUInt16(in);
    h->lowestRecPPEM = ReadUInt16(in);
    h->fontDirectionHint = ReadInt16(in);
    h->indexToLocFormat = ReadInt16(in);
    h->glyphDataFormat = ReadInt16(in);
    return h;
}

hheaClass* New_hheaClass(tsiMemhandler* mem, InputStream* in)
{
    auto* h = NewRecord<hheaClass>(mem);
    h->version = ReadInt32(in);
    h->ascender = ReadInt16(in);
    h->descender = ReadInt16(in);
    h->lineGap = ReadInt16(in);
    h->advanceWidthMax = ReadUInt16(in);
    h->minLeftSideBearing = ReadInt16(in);
    h->minRightSideBearing = ReadInt16(in);
    h->xMaxExtent = ReadInt16(in);
    h->caretSlopeRise = ReadInt16(in);
    h->caretSlopeRun = ReadInt16(in);
    h->caretOffset = ReadInt16(in);
    // The reserved words have to be read even if nobody wants them, because metricDataFormat comes
    // after them in the stream.
    for (int16_t& r : h->reserved)
        r = ReadInt16(in);
    h->metricDataFormat = ReadInt16(in);
    h->numberOfHMetrics = ReadUInt16(in);
    return h;
}

maxpClass* New_maxpClass(tsiMemhandler* mem, InputStream* in)
{
    auto* m = NewRecord<maxpClass>(mem);
    m->version = ReadInt32(in);
    m->numGlyphs = ReadUInt16(in);
    // The order of these pointers is both the order of the values in the table and the order of
    // the defaults below, so the three must change together.
    uint16_t* limits[] = {&m->maxPoints,
                          &m->maxContours,
                          &m->maxCompositePoints,
                          &m->maxCompositeContours,
                          &m->maxElements,
                          &m->maxTwilightPoints,
                          &m->maxStorage,
                          &m->maxFunctionDefs,
                          &m->maxInstructionDefs,
                          &m->maxStackElements,
                          &m->maxSizeOfInstructions,
                          &m->maxComponentElements,
                          &m->maxComponentDepth};
    if (m->version == 0x10000) {
        for (uint16_t* limit : limits)
            *limit = ReadUInt16(in);
    } else {
        // Other versions are taken to stop after numGlyphs, so nothing more is read and the limits
        // get fixed values, for example 4 for maxPoints and 1 for maxElements.
        const uint16_t defaults[] = {4, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0};
        for (size_t i = 0; i < std::size(limits); ++i)
            *limits[i] = defaults[i];
    }
    return m;
}

locaClass* New_locaClass(tsiMemhandler* mem, InputStream* in, int16_t indexToLocFormat, uint32_t length)
{
    if (indexToLocFormat != 0 && indexToLocFormat != 1)
        tsi_Error(mem, kErrReadPastEnd);
    auto* t = NewRecord<locaClass>(mem);
    t->indexToLocFormat = indexToLocFormat;
    // Without a stream the result is an empty table that knows its format but has no offsets.
    if (!in)
        return t;
    length = std::min(length, SizeInStream(in));
    // Counts whole entries, so leftover bytes are ignored: a length of 11 gives 5 short entries or
    // 2 long ones.
    t->n = static_cast<int32_t>(indexToLocFormat == 0 ? length / 2 : length / 4);
    t->offsets = static_cast<uint32_t*>(tsi_AllocMem(mem, 4 * (t->n + 1)));
    const uint32_t entryBytes = indexToLocFormat == 0 ? 2 : 4;
    uint8_t* block;
    const uint8_t* b = ReadSegmentInPlace(in, static_cast<uint32_t>(t->n) * entryBytes, &block);
    // Short entries hold half the real offset, so a stored 100 becomes 200; long entries are taken
    // as they are.
    for (int32_t i = 0; i < t->n; ++i, b += entryBytes)
        t->offsets[i] = indexToLocFormat == 0 ? 2u * BigU16(b) : BigU32(b);
    // The block is released after the loop because b may point into it, and through the stream's
    // handler rather than the record's.
    tsi_DeAllocMem(in->mem, block);
    return t;
}

void Delete_locaClass(locaClass* t)
{
    if (!t)
        return;
    // The array goes first, since both its pointer and the handler are read from the record.
    tsi_DeAllocMem(t->mem, t->offsets);
    tsi_DeAllocMem(t->mem, t);
}

hmtxClass* New_hmtxEmptyClass(tsiMemhandler* mem, int32_t numGlyphs, int32_t numberOfHMetrics)
{
    // Both counts must be at least 1. New_hmtxClass relies on this when it repeats the last
    // advance width.
    if (std::min(numGlyphs, numberOfHMetrics) <= 0 || numGlyphs < 1)
        tsi_Error(mem, kErrReadPastEnd);
    auto* t = NewRecord<hmtxClass>(mem);
    t->numGlyphs = numGlyphs;
    t->numberOfHMetrics = numberOfHMetrics;
    t->lsb = static_cast<int16_t*>(tsi_AllocMem(mem, 2 * numGlyphs));
    t->aw = static_cast<uint16_t*>(tsi_AllocMem(mem, 2 * numGlyphs));
    return t;
}

hmtxClass* New_hmtxClass(tsiMemhandler* mem, InputStream* in, int32_t numGlyphs, int32_t numberOfHMetrics)
{
    hmtxClass* t = New_hmtxEmptyClass(mem, numGlyphs, numberOfHMetrics);
    const int32_t longMetrics = std::min(numGlyphs, numberOfHMetrics);
    uint8_t* block;
    // Full metrics take 4 bytes and the remaining glyphs 2. With 5 glyphs and 3 full metrics that
    // is 3 * 4 + 2 * 2 = 16 bytes. A metric count above the glyph count is cut to the glyph count.
    const uint8_t* b = ReadSegmentInPlace(
        in, static_cast<uint32_t>(longMetrics * 4 + (numGlyphs - longMetrics) * 2), &block);
    int32_t i = 0;
    for (; i < longMetrics; ++i, b += 4) {
        t->aw[i] = BigU16(b);
        t->lsb[i] = static_cast<int16_t>(BigU16(b + 2));
    }
    for (; i < numGlyphs; ++i, b += 2) {
        // Glyphs past the full metrics store just a side bearing and share the last advance width
        // read.
        t->aw[i] = t->aw[longMetrics - 1];
        t->lsb[i] = static_cast<int16_t>(BigU16(b));
    }
    tsi_DeAllocMem(in->mem, block);
    return t;
}

void Delete_hmtxClass(hmtxClass* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->lsb);
    tsi_DeAllocMem(t->mem, t->aw);
    tsi_DeAllocMem(t->mem, t);
}

slocClass* FF_New_slocClass(tsiMemhandler* mem, InputStream* in)
{
    auto* t = NewRecord<slocClass>(mem);
    t->header = static_cast<uint32_t>(ReadInt32(in));
    t->count = ReadUInt16(in);
    CheckCount(in, t->count, 8);
    t->ranges =
        static_cast<slocRange*>(tsi_AllocMem(mem, static_cast<int32_t>(sizeof(slocRange)) * (t->count + 1)));
    for (int i = 0; i < t->count; ++i) {
        t->ranges[i].firstGlyph = ReadUInt16(in);
        t->ranges[i].span = ReadInt16(in);
        t->ranges[i].baseOffset = static_cast<uint32_t>(ReadInt32(in));
    }
    t->trailer = static_cast<uint32_t>(ReadInt32(in));
    // The per-glyph correction bytes start right after the trailer. They stay in the stream and
    // are read on demand by FF_SLOC_MapIndexToOffset, so that function needs a stream with the
    // same positions.
    t->correctionsPosition = Tell_InputStream(in);
    return t;
}

void Delete_slocClass(slocClass* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->ranges);
    tsi_DeAllocMem(t->mem, t);
}

// Estimates a glyph's offset by interpolating within its range, then subtracts the glyph's
// correction byte. It may move the stream position, so callers that care must save and restore it.
// A glyph outside the searched ranges gives 0.
uint32_t FF_SLOC_MapIndexToOffset(const slocClass* sloc, InputStream* in, uint16_t glyph)
{
    const uint64_t at = static_cast<uint64_t>(sloc->correctionsPosition) + glyph;
    // This correction stands when the glyph's byte would lie past the end of the stream.
    int32_t c = 255;
    if (at < SizeInStream(in)) {
        Seek_InputStream(in, static_cast<uint32_t>(at));
        c = ReadUnsignedByte(in);
    }
    // Fewer than two ranges leave nothing to search between.
    if (sloc->count < 2)
        return 0;
    int32_t lo = 0;
    // The last range is not searched itself; its firstGlyph just closes the range before it.
    int32_t hi = sloc->count - 2;
    while (lo <= hi) {
        const int32_t mid = (lo + hi + 1) / 2;
        const int32_t first = sloc->ranges[mid].firstGlyph;
        const int32_t next = sloc->ranges[mid + 1].firstGlyph;
        if (glyph < first) {
            hi = mid - 1;
            continue;
        }
        lo = mid + 1;
        if (glyph < next) {
            // A range of one glyph has nothing to interpolate over: its glyph starts at the base.
            const int32_t divisor = next - 1 - first;
            // With first 10, next 15, span 200, base 1000 and correction 5, glyph 12 gives 2 * 200
            // / 4 = 100 and so 1000 + 100 - 5 = 1095. The product is 64-bit and the division
            // truncates toward zero.
            const int64_t step =
                divisor > 0 ? (static_cast<int64_t>(glyph - first) * sloc->ranges[mid].span) / divisor : 0;
            return static_cast<uint32_t>(static_cast<int64_t>(sloc->ranges[mid].baseOffset) + step - c);
        }
    }
    return 0;
}

// Frees one block, which suits head, hhea and maxp records because they own no arrays. Records
// with arrays need their own Delete function.
void Delete_TableRecord(tsiMemhandler* mem, void* record)
{
    tsi_DeAllocMem(mem, record);
}

} // namespace Fontara
