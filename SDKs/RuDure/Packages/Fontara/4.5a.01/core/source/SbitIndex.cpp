// The strike index of embedded bitmaps: reading EBLC and EBSC, choosing the strike for a size,
// the strike's font-wide metrics and finding a glyph's image (see SbitClass.h).

#include <cstdlib>
#include <cstring>
#include <new>

#include "ErrorExit.h"
#include "Fontara/SbitClass.h"

namespace Fontara {

namespace {

// Decodes a font's embedded bitmap index into memory once, then answers size and glyph queries
// from the decoded copy without the stream. New_blocClass walks the table twice, first to check
// and count, then to fill one block of strikes with their subtables and one shared array of 32-bit
// words; each subtable finds its part of that array through firstWord. FindBitmapSizeTable picks a
// strike for a size, trying an exact match, then the substitution table from New_ebscClass, then
// the nearest strike if allowed. GetFontWideSbitMetrics and FindGlyph_blocClass both start from
// that choice. Each constructor takes the stream's current position as its table's start, so the
// caller must place it there first.
constexpr uint32_t kStrikeRecordBytes = 48;
constexpr uint32_t kArrayEntryBytes = 8;
// 24 bytes that are skipped, then the four size bytes New_ebscClass keeps.
constexpr uint32_t kEbscRecordBytes = 28;

// Raises 10025 unless count entries of entryBytes each fit between offset and the table's end.
void CheckFits(InputStream* in, uint32_t base, uint64_t offset, uint64_t count, uint64_t entryBytes)
{
    const uint64_t size = SizeInStream(in);
    const uint64_t start = uint64_t(base) + offset;
    // The start is tested first so that size - start cannot wrap below zero. The product is formed
    // in 64 bits, so a huge 32-bit count from the font cannot wrap into a small one.
    if (start > size || count * entryBytes > size - start)
        tsi_Error(in->mem, kErrReadPastEnd);
}

uint16_t ReadU16(InputStream* in)
{
    return static_cast<uint16_t>(ReadInt16(in));
}

uint32_t ReadU32(InputStream* in)
{
    return static_cast<uint32_t>(ReadInt32(in));
}

// Field order here is the byte order in the font, so these reads must not be rearranged. Slopes
// and vertical extents are signed bytes; the width is unsigned.
void ReadLineMetrics(InputStream* in, SbitLineMetrics* m)
{
    m->ascender = static_cast<int8_t>(ReadUnsignedByte(in));
    m->descender = static_cast<int8_t>(ReadUnsignedByte(in));
    m->widthMax = ReadUnsignedByte(in);
    m->caretSlopeNumerator = static_cast<int8_t>(ReadUnsignedByte(in));
    m->caretSlopeDenominator = static_cast<int8_t>(ReadUnsignedByte(in));
    for (uint8_t& b : m->unused)
        b = ReadUnsignedByte(in);
}

// The glyphs a subtable covers; an inverted range covers none.
uint32_t RangeCount(const SbitIndexSubTable& s)
{
    // Both ends are included: 5 to 7 gives 3. Widening before the + 1 lets the full range 0 to
    // 65535 give 65536.
    return s.lastGlyphIndex >= s.firstGlyphIndex ? uint32_t(s.lastGlyphIndex - s.firstGlyphIndex) + 1 : 0;
}

// Reads a subtable's header and the counts its body needs, leaving the stream at its body;
// returns the 32-bit words the decoded body takes, having checked that the body fits the table.
uint32_t ReadSubTableHeader(InputStream* in, uint32_t base, uint32_t arrayOffset, uint32_t entry,
                            SbitIndexSubTable* s)
{
    // The caller must already have checked that the subtable array fits, since this arithmetic is
    // 32-bit and unchecked. The entry's own offset counts from the start of the array, not of the
    // table.
    Seek_InputStream(in, base + arrayOffset + entry * kArrayEntryBytes);
    s->firstGlyphIndex = ReadU16(in);
    s->lastGlyphIndex = ReadU16(in);
    const uint32_t additional = ReadU32(in);
    const uint64_t at = uint64_t(arrayOffset) + additional;
    CheckFits(in, base, at, 1, 8);
    Seek_InputStream(in, static_cast<uint32_t>(base + at));
    s->indexFormat = ReadU16(in);
    s->imageFormat = ReadU16(in);
    s->imageDataOffset = ReadU32(in);
    const uint64_t body = at + 8;
    const uint32_t glyphs = RangeCount(*s);
    switch (s->indexFormat) {
    case 1:
        // Offset arrays hold one entry more than there are glyphs: glyphs 5 to 7 need 4 entries,
        // 16 bytes here and 8 in format 3. An empty range needs none.
        CheckFits(in, base, body, glyphs ? glyphs + 1 : 0, 4);
        return glyphs ? glyphs + 1 : 0;
    case 3:
        CheckFits(in, base, body, glyphs ? glyphs + 1 : 0, 2);
        return glyphs ? glyphs + 1 : 0;
    case 2:
        // All glyphs of this format share one image size and one set of metrics, so lookup is
        // plain arithmetic and no words are needed.
        s->imageSize = ReadU32(in);
        ReadBigMetrics(in, &s->metrics);
        return 0;
    case 4:
        s->numGlyphs = ReadU32(in);
        // The array starts after the 4-byte count and holds one pair more than numGlyphs, each of
        // two 16-bit values.
        CheckFits(in, base, body + 4, uint64_t(s->numGlyphs) + 1, 4);
        // Each pair is stored as two words, glyph index and offset, hence the doubling.
        return 2 * (s->numGlyphs + 1);
    case 5:
        s->imageSize = ReadU32(in);
        ReadBigMetrics(in, &s->metrics);
        s->numGlyphs = ReadU32(in);
        // The glyph list follows 16 bytes of body: 4 of image size, 8 of metrics and 4 of count.
        CheckFits(in, base, body + 16, s->numGlyphs, 2);
        return s->numGlyphs;
    default:
        return 0; // kept as its header only: it never yields a glyph
    }
}

// Continues from where ReadSubTableHeader left the stream, with no seek between the two. It must
// write exactly the number of words that function returned, starting at firstWord, which the
// caller sets beforehand.
void ReadSubTableBody(InputStream* in, SbitIndexSubTable* s, uint32_t* words)
{
    const uint32_t glyphs = RangeCount(*s);
    switch (s->indexFormat) {
    case 1:
    case 3:
        // Testing glyphs keeps an empty range from reading the extra entry, in step with the zero
        // words counted for it.
        for (uint32_t i = 0; glyphs && i < glyphs + 1; ++i) {
            const uint32_t offset = s->indexFormat == 1 ? ReadU32(in) : ReadU16(in);
            // The image base is added here, so lookup uses these words as they are. Format 4 keeps
            // its offsets relative and adds the base at lookup.
            words[s->firstWord + i] = offset + s->imageDataOffset;
        }
        break;
    case 4:
        for (uint32_t i = 0; i < s->numGlyphs + 1; ++i) {
            // Even words hold glyph indices and odd words their offsets. The extra last pair is
            // stored too, though the lookup loop stops before it.
            words[s->firstWord + 2 * i] = ReadU16(in);
            words[s->firstWord + 2 * i + 1] = ReadU16(in);
        }
        break;
    case 5:
        for (uint32_t i = 0; i < s->numGlyphs; ++i)
            words[s->firstWord + i] = ReadU16(in);
        break;
    default:
        break;
    }
}

// v along one axis from the strike size s to the size x: (v × x + s / 2) / s, truncated toward
// zero. A strike of size 0 has nothing to scale from.
int32_t ScaleAlong(int32_t v, int32_t x, int32_t s)
{
    // Equal sizes return v untouched. Otherwise 10 taken from 16 to 12 gives (120 + 8) / 16 = 8,
    // and -3 gives (-36 + 8) / 16 = -1. The product is 64-bit so it cannot overflow.
    if (x == s || s == 0)
        return v;
    return static_cast<int32_t>((int64_t(v) * x + s / 2) / s);
}

// The penalty for a strike d pixels away from the wanted size: a smaller strike costs four times
// as much as a larger one. For size 12, a strike of 16 costs 4 per axis and one of 10 costs 8, so
// 16 wins.
int32_t Cost(int32_t d)
{
    return d >= 0 ? d : -4 * d;
}

// Both axes must match. Where strikes share a size, the first in the table is taken.
const SbitStrike* ExactStrike(const blocClass* t, uint16_t x, uint16_t y)
{
    for (uint32_t i = 0; i < t->nTables; ++i)
        if (t->strikes[i].ppemX == x && t->strikes[i].ppemY == y)
            return &t->strikes[i];
    return nullptr;
}

// Enlarges the caret vector while keeping its direction, by doubling both parts together until one
// passes 0xFFFF in magnitude. (3, 0) doubles 15 times to (98304, 0). The limit of 16 rounds ends
// the loop for (0, 0), which never grows.
void DoubleCaret(FontWideMetrics* m)
{
    for (int i = 0; i < 16 && m->caretDx >= -0xFFFF && m->caretDx <= 0xFFFF && m->caretDy >= -0xFFFF &&
                    m->caretDy <= 0xFFFF;
         ++i) {
        m->caretDx *= 2;
        m->caretDy *= 2;
    }
}

} // namespace

blocClass* New_blocClass(tsiMemhandler* mem, int32_t nearestSizeOk, InputStream* in)
{
    const uint32_t base = Tell_InputStream(in);
    auto* t = new (tsi_AllocMem(mem, sizeof(blocClass))) blocClass{};
    t->mem = mem;
    t->tableOffset = base;
    t->nearestSizeOk = nearestSizeOk;
    t->version = ReadU32(in);
    t->nTables = ReadU32(in);
    // Must come before the loops: it bounds nTables, and with it the record offsets worked out in
    // 32 bits below.
    CheckFits(in, base, 8, t->nTables, kStrikeRecordBytes);
    // First pass: how many subtables and decoded words the strikes need.
    uint64_t subTables = 0;
    uint64_t words = 0;
    for (uint32_t i = 0; i < t->nTables; ++i) {
        Seek_InputStream(in, base + 8 + i * kStrikeRecordBytes);
        const uint32_t arrayOffset = ReadU32(in);
        // Skips the index size, which this pass does not need, to reach the subtable count.
        ReadU32(in);
        const uint32_t count = ReadU32(in);
        CheckFits(in, base, arrayOffset, count, kArrayEntryBytes);
        // Sums are 64-bit because strikes may point at the same array, so the totals are not
        // bounded by the table's length.
        subTables += count;
        for (uint32_t j = 0; j < count; ++j) {
            // A throwaway header: this pass wants the word count and the range checks, and the
            // second pass reads the header again into its final place.
            SbitIndexSubTable s{};
            words += ReadSubTableHeader(in, base, arrayOffset, j, &s);
        }
    }
    // Strikes and subtables share one allocation, strikes first. Freeing strikes therefore frees
    // the subtables as well.
    const uint64_t strikeBytes =
        uint64_t(t->nTables) * sizeof(SbitStrike) + subTables * sizeof(SbitIndexSubTable);
    // The allocator is given a 32-bit signed size, so larger totals are refused before the casts
    // below.
    if (strikeBytes > INT32_MAX || words * 4 > INT32_MAX)
        tsi_Error(mem, kErrNoMemory);
    if (strikeBytes > 0) {
        t->strikes = static_cast<SbitStrike*>(tsi_AllocMem(mem, static_cast<int32_t>(strikeBytes)));
        // The memory arrives without construction, and a subtable's format sets only some of its
        // fields; zeroing gives the rest a defined value.
        std::memset(static_cast<void*>(t->strikes), 0, static_cast<size_t>(strikeBytes));
    }
    if (words > 0)
        t->words = static_cast<uint32_t*>(tsi_AllocMem(mem, static_cast<int32_t>(words * 4)));
    // Second pass: the strikes, then each strike's subtables decoded in array order.
    auto* nextSubTable = reinterpret_cast<SbitIndexSubTable*>(t->strikes + t->nTables);
    uint32_t nextWord = 0;
    for (uint32_t i = 0; i < t->nTables; ++i) {
        SbitStrike* s = &t->strikes[i];
        // Reading subtables moves the stream elsewhere, so each strike seeks to its own record,
        // and the whole record is read before its subtables are.
        Seek_InputStream(in, base + 8 + i * kStrikeRecordBytes);
        s->indexSubTableArrayOffset = ReadU32(in);
        s->indexTablesSize = ReadU32(in);
        s->numberOfIndexSubTables = ReadU32(in);
        s->colorRef = ReadU32(in);
        ReadLineMetrics(in, &s->hori);
        ReadLineMetrics(in, &s->vert);
        s->startGlyphIndex = ReadU16(in);
        s->endGlyphIndex = ReadU16(in);
        s->ppemX = ReadUnsignedByte(in);
        s->ppemY = ReadUnsignedByte(in);
        s->bitDepth = ReadUnsignedByte(in);
        s->flags = static_cast<int8_t>(ReadUnsignedByte(in));
        // For a strike without subtables this points at the next strike's first one or at the
        // block's end, so go by numberOfIndexSubTables before following it.
        s->subTables = nextSubTable;
        for (uint32_t j = 0; j < s->numberOfIndexSubTables; ++j) {
            SbitIndexSubTable* sub = nextSubTable++;
            const uint32_t need = ReadSubTableHeader(in, base, s->indexSubTableArrayOffset, j, sub);
            // The table is read twice; both passes must agree on what it holds.
            if (uint64_t(nextWord) + need > words)
                tsi_Error(mem, kErrReadPastEnd);
            // Has to be set before ReadSubTableBody, which places its words from here.
            sub->firstWord = nextWord;
            nextWord += need;
            ReadSubTableBody(in, sub, t->words);
        }
    }
    return t;
}

// Keeps just the four sizes of each record: the size asked for and the strike size to use in its
// place. The range check comes before the allocation, so a false count is refused first.
ebscClass* New_ebscClass(tsiMemhandler* mem, InputStream* in)
{
    const uint32_t base = Tell_InputStream(in);
    auto* t = new (tsi_AllocMem(mem, sizeof(ebscClass))) ebscClass{};
    t->mem = mem;
    t->version = ReadU32(in);
    t->numSizes = ReadU32(in);
    CheckFits(in, base, 8, t->numSizes, kEbscRecordBytes);
    if (t->numSizes > 0)
        t->table =
            static_cast<ebscEntry*>(tsi_AllocMem(mem, static_cast<int32_t>(t->numSizes * sizeof(ebscEntry))));
    for (uint32_t i = 0; i < t->numSizes; ++i) {
        for (int skip = 0; skip < 24; ++skip)
            ReadUnsignedByte(in);
        t->table[i].ppemX = ReadUnsignedByte(in);
        t->table[i].ppemY = ReadUnsignedByte(in);
        t->table[i].substitutePpemX = ReadUnsignedByte(in);
        t->table[i].substitutePpemY = ReadUnsignedByte(in);
    }
    return t;
}

// Accepts null. The object goes last because its mem field is read for each release before it.
void Delete_blocClass(blocClass* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->gInfo.baseAddr);
    tsi_DeAllocMem(t->mem, t->words);
    tsi_DeAllocMem(t->mem, t->strikes);
    tsi_DeAllocMem(t->mem, t);
}

void Delete_ebscClass(ebscClass* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->table);
    tsi_DeAllocMem(t->mem, t);
}

const SbitStrike* FindBitmapSizeTable(const blocClass* t, const ebscClass* ebsc, uint16_t ppemX,
                                      uint16_t ppemY, SbitGlyphRecord* gInfo)
{
    // Filled in before any search, so that even when no strike is found the record holds the
    // requested size as its own substitute.
    gInfo->ppemX = gInfo->substitutePpemX = ppemX;
    gInfo->ppemY = gInfo->substitutePpemY = ppemY;
    uint16_t x = ppemX;
    uint16_t y = ppemY;
    const SbitStrike* strike = ExactStrike(t, x, y);
    if (!strike && ebsc) {
        for (uint32_t i = 0; i < ebsc->numSizes; ++i) {
            if (ebsc->table[i].ppemX == x && ebsc->table[i].ppemY == y) {
                x = ebsc->table[i].substitutePpemX;
                y = ebsc->table[i].substitutePpemY;
                gInfo->substitutePpemX = x;
                gInfo->substitutePpemY = y;
                strike = ExactStrike(t, x, y);
                // The first entry for the size settles the matter, even if the size it names has
                // no strike.
                break;
            }
        }
    }
    // When a substitution was found but has no strike, x and y hold the substitute size, and the
    // nearest search below measures from that and not from the requested size.
    if (strike || !t->nearestSizeOk)
        return strike;
    int32_t best = INT32_MAX;
    for (uint32_t i = 0; i < t->nTables; ++i) {
        const SbitStrike* s = &t->strikes[i];
        const int32_t cost = Cost(int32_t(s->ppemX) - x) + Cost(int32_t(s->ppemY) - y);
        // The strict comparison lets the earlier strike win a tie. For size 12, strikes of 16 and
        // 11 both cost 4 per axis, so table order decides.
        if (cost < best) {
            best = cost;
            strike = s;
        }
    }
    // Still null here only if the table has no strikes. Callers scale from the size recorded now,
    // so it must be that of the strike returned.
    if (strike) {
        gInfo->substitutePpemX = strike->ppemX;
        gInfo->substitutePpemY = strike->ppemY;
    }
    return strike;
}

void GetFontWideSbitMetrics(const blocClass* t, const ebscClass* ebsc, uint16_t ppemX, uint16_t ppemY,
                            FontWideMetrics* hori, FontWideMetrics* vert)
{
    SbitGlyphRecord sizes{};
    const SbitStrike* s = FindBitmapSizeTable(t, ebsc, ppemX, ppemY, &sizes);
    // Without a strike both results are marked invalid and their other fields are left as they
    // were.
    hori->isValid = vert->isValid = 0;
    if (!s)
        return;
    const int32_t x = ppemX, y = ppemY, sx = sizes.substitutePpemX, sy = sizes.substitutePpemY;
    hori->isValid = 1;
    // Heights of horizontal text scale with y and advances with x; for vertical text the two axes
    // change places. With an exact strike the sizes are equal and the values pass through
    // unscaled.
    hori->Ascender = static_cast<int16_t>(ScaleAlong(s->hori.ascender, y, sy));
    hori->Descender = static_cast<int16_t>(ScaleAlong(s->hori.descender, y, sy));
    hori->LineGap = 0;
    hori->maxAW = static_cast<uint16_t>(ScaleAlong(s->hori.widthMax, x, sx));
    hori->caretDx = ScaleAlong(s->hori.caretSlopeDenominator, y, sy);
    hori->caretDy = ScaleAlong(s->hori.caretSlopeNumerator, x, sx);
    vert->isValid = 1;
    vert->Ascender = static_cast<int16_t>(ScaleAlong(s->vert.ascender, x, sx));
    vert->Descender = static_cast<int16_t>(ScaleAlong(s->vert.descender, x, sx));
    vert->LineGap = 0;
    vert->maxAW = static_cast<uint16_t>(ScaleAlong(s->vert.widthMax, y, sy));
    vert->caretDx = ScaleAlong(s->vert.caretSlopeDenominator, x, sx);
    vert->caretDy = ScaleAlong(s->vert.caretSlopeNumerator, y, sy);
    DoubleCaret(hori);
    DoubleCaret(vert);
}

// Returns 1 and fills gInfo with the image's place, or returns 0. Go by the result: imageFormat,
// depth and flags may already be set when a covering subtable turns out not to hold the glyph.
int FindGlyph_blocClass(const blocClass* t, const ebscClass* ebsc, uint16_t glyphIndex, uint16_t ppemX,
                        uint16_t ppemY, SbitGlyphRecord* gInfo)
{
    const SbitStrike* s = FindBitmapSizeTable(t, ebsc, ppemX, ppemY, gInfo);
    gInfo->glyphIndex = glyphIndex;
    gInfo->offset = 0;
    gInfo->imageFormat = 0;
    if (!s || glyphIndex < s->startGlyphIndex || glyphIndex > s->endGlyphIndex)
        return 0;
    const SbitIndexSubTable* sub = nullptr;
    // The first subtable whose range covers the glyph is final; later ones that overlap it are not
    // tried.
    for (uint32_t j = 0; j < s->numberOfIndexSubTables && !sub; ++j)
        if (glyphIndex >= s->subTables[j].firstGlyphIndex && glyphIndex <= s->subTables[j].lastGlyphIndex)
            sub = &s->subTables[j];
    if (!sub)
        return 0;
    gInfo->bitDepth = gInfo->bitmapDepth = s->bitDepth;
    gInfo->flags = s->flags;
    gInfo->imageFormat = sub->imageFormat;
    // The glyph's position within the range, which serves as an index for formats 1, 2 and 3.
    // Formats 4 and 5 list their glyphs and are searched instead.
    const uint32_t k = uint32_t(glyphIndex - sub->firstGlyphIndex);
    const uint32_t* words = t->words + sub->firstWord;
    switch (sub->indexFormat) {
    case 1:
    case 3:
        gInfo->offset = words[k];
        break;
    case 2:
        // Images lie one after another at equal size: with first glyph 5 and size 20, glyph 7 is
        // 40 bytes past the base. Metrics come from the index for this format and format 5; the
        // other formats leave gInfo's metrics untouched.
        gInfo->offset = sub->imageDataOffset + k * sub->imageSize;
        gInfo->metrics = sub->metrics;
        break;
    case 4:
        // A linear search, so the glyph list need not be sorted; the first match is used.
        for (uint32_t i = 0; i < sub->numGlyphs; ++i) {
            if (words[2 * i] == glyphIndex) {
                gInfo->offset = words[2 * i + 1] + sub->imageDataOffset;
                break;
            }
        }
        break;
    case 5:
        for (uint32_t i = 0; i < sub->numGlyphs; ++i) {
            if (words[i] == glyphIndex) {
                // Counts by the place in the list, not by glyph index: in a list of 3, 9, 12,
                // glyph 9 is one image past the base.
                gInfo->offset = sub->imageDataOffset + i * sub->imageSize;
                gInfo->metrics = sub->metrics;
                break;
            }
        }
        break;
    default:
        break;
    }
    // Offset 0 stands for no image, which covers glyphs missing from a list as well as unhandled
    // index formats.
    return gInfo->offset != 0 ? 1 : 0;
}

} // namespace Fontara
