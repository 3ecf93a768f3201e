// Opening a portable font resource: header, logical font, physical font (character records,
// advances, hint values, extra items with bitmap strikes, font ID, stem snaps and kerning pairs)
// and the font-wide metrics. Big-endian throughout.
#include "Fontara/PFRClass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "ErrorExit.h"

namespace Fontara {

namespace {

// Reads over a block of memory read whole from the stream: a read past its end raises 10025,
// as a stream read would.
struct Block {
    // The cursor is part of the value: a Block passed by value leaves the caller's position alone,
    // while one passed by pointer moves it.
    tsiMemhandler* mem;
    const uint8_t* p;
    int32_t size;
    int32_t at = 0;

    void Need(int32_t n)
    {
        // Written as size - n because at + n could overflow for a large n.
        if (n < 0 || at > size - n)
            tsi_Error(mem, kErrReadPastEnd);
    }
    uint32_t U(int bytes)
    {
        Need(bytes);
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | p[at++];
        return v;
    }
    uint8_t U8() { return static_cast<uint8_t>(U(1)); }
    uint16_t U16() { return static_cast<uint16_t>(U(2)); }
    uint32_t U24() { return U(3); }
    int8_t S8() { return static_cast<int8_t>(U8()); }
    int16_t S16() { return static_cast<int16_t>(U16()); }
    int32_t S24()
    {
        const uint32_t v = U24();
        return static_cast<int32_t>(v << 8) >> 8;
    }
    void Skip(int32_t n)
    {
        Need(n);
        at += n;
    }
};

// Big-endian like Block::U, but reads straight from the stream at its current position and moves
// it on.
uint32_t StreamU(InputStream* in, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | ReadUnsignedByte(in);
    return v;
}

// Bytes [offset, offset + size) of the stream in a new block of the handler.
uint8_t* ReadRange(tsiMemhandler* mem, InputStream* in, uint32_t offset, int32_t size)
{
    // The sum is taken in 64 bits, so an offset near the top of the 32-bit range cannot wrap to a
    // small one.
    if (size < 0 || offset + static_cast<uint64_t>(size) > SizeInStream(in))
        tsi_Error(mem, kErrReadPastEnd);
    // A size of 0 still yields a block of one byte. The caller frees it.
    auto* block = static_cast<uint8_t*>(tsi_AllocMem(mem, std::max(size, 1)));
    Seek_InputStream(in, offset);
    ReadSegment(in, block, size);
    return block;
}

// A distance as 16.16; like the font's own 16-bit arithmetic, values past 16 bits wrap.
Fix16Dot16 Fixed(int32_t d)
{
    return static_cast<Fix16Dot16>(static_cast<uint32_t>(d) << 16);
}

// The index of the character record with the code (records increase by code), -1 when none.
int32_t FindCode(const PFRClass* t, uint16_t code)
{
    int32_t lo = 0;
    int32_t hi = t->numGlyphs - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const uint16_t c = t->chars[mid].code;
        if (c == code)
            return mid;
        if (c < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// Folds "no record" into 0, which is also the index of the first record. Callers that must tell
// the two apart use FindCode.
uint16_t IndexOfCode(const PFRClass* t, uint16_t code)
{
    const int32_t i = FindCode(t, code);
    return i < 0 ? 0 : static_cast<uint16_t>(i);
}

// Reads the first bitmap strike item and the character table of each of its strikes. The tables
// lie outside the item, at offsets counted from tablesBase, so they are fetched from the stream
// separately.
void ReadStrikes(PFRClass* t, InputStream* in, Block item, uint32_t tablesBase)
{
    if (t->strikes)
        return; // only the first strike item counts
    item.Skip(3);
    // The low five bits choose field widths for all strikes of the item: the two ppem values,
    // table size, table offset and character count.
    const uint8_t flags = item.U8();
    const int32_t count = item.U8();
    t->strikes =
        static_cast<PFRStrike*>(tsi_AllocMem(t->mem, std::max<int32_t>(count, 1) * sizeof(PFRStrike)));
    std::memset(t->strikes, 0, sizeof(PFRStrike) * std::max<int32_t>(count, 1));
    t->strikeCount = count;
    for (int32_t s = 0; s < count; ++s) {
        PFRStrike& k = t->strikes[s];
        k.xPPEm = static_cast<uint16_t>(item.U((flags & 1) ? 2 : 1));
        k.yPPEm = static_cast<uint16_t>(item.U((flags & 2) ? 2 : 1));
        const uint8_t strikeFlags = item.U8();
        const uint32_t tableSize = item.U((flags & 4) ? 3 : 2);
        const uint32_t tableOffset = item.U((flags & 8) ? 3 : 2);
        const int32_t chars = static_cast<int32_t>(item.U((flags & 16) ? 2 : 1));
        // The strike's own flags set the width of a table entry: 1 + 1 + 2 = 4 bytes with no bits
        // set, 2 + 2 + 3 = 7 with all three.
        const int entryBytes =
            ((strikeFlags & 1) ? 2 : 1) + ((strikeFlags & 2) ? 2 : 1) + ((strikeFlags & 4) ? 3 : 2);
        // Checked before the entry array is allocated, so a large count needs a table of matching
        // size behind it.
        if (static_cast<int64_t>(chars) * entryBytes > tableSize)
            tsi_Error(t->mem, kErrReadPastEnd);
        uint8_t* table = ReadRange(t->mem, in, tablesBase + tableOffset, static_cast<int32_t>(tableSize));
        k.entries = static_cast<PFRBitmapEntry*>(
            tsi_AllocMem(t->mem, std::max<int32_t>(chars, 1) * sizeof(PFRBitmapEntry)));
        k.count = chars;
        Block b{t->mem, table, static_cast<int32_t>(tableSize)};
        for (int32_t i = 0; i < chars; ++i) {
            PFRBitmapEntry& e = k.entries[i];
            e.code = static_cast<uint16_t>(b.U((strikeFlags & 1) ? 2 : 1));
            e.size = static_cast<uint16_t>(b.U((strikeFlags & 2) ? 2 : 1));
            e.offset = b.U((strikeFlags & 4) ? 3 : 2);
            // A placeholder: the character records come later in the physical font, and Open fills
            // in the index once they are read.
            e.glyphIndex = 0;
        }
        tsi_DeAllocMem(t->mem, table);
    }
}

// Pairs of a run of kerning items, keyed by codes until the character records are read.
struct KernList {
    kernPair* pairs = nullptr;
    int32_t count = 0, capacity = 0;
};

// Appends the pairs of one item to the list, so that several items build up one table. Flag bit 0
// selects two-byte codes, bit 1 a signed 16-bit adjustment instead of an unsigned byte.
void ReadKernItem(PFRClass* t, Block item, KernList* list)
{
    const int32_t pairs = item.U8();
    const auto base = static_cast<int16_t>(item.U16());
    const uint8_t flags = item.U8();
    for (int32_t i = 0; i < pairs; ++i) {
        const uint32_t left = item.U((flags & 1) ? 2 : 1);
        const uint32_t right = item.U((flags & 1) ? 2 : 1);
        const int32_t adjust = (flags & 2) ? item.S16() : item.U8();
        // Capacity goes 32, 64, 128 and so on. The first block needs tsi_AllocMem because
        // tsi_ReAllocMem returns null for a null pointer.
        if (list->count == list->capacity) {
            list->capacity = list->capacity ? list->capacity * 2 : 32;
            const int32_t bytes = list->capacity * static_cast<int32_t>(sizeof(kernPair));
            list->pairs = static_cast<kernPair*>(list->pairs ? tsi_ReAllocMem(t->mem, list->pairs, bytes)
                                                             : tsi_AllocMem(t->mem, bytes));
        }
        // The stored value is the item's base plus the adjustment: base -40 with an adjustment
        // byte of 10 gives -30.
        list->pairs[list->count++] = {(left << 16) | right, static_cast<int16_t>(base + adjust)};
    }
}

// Fills the character records and their advances. In version 0 the flags of the physical font fix
// one layout for all records; in other versions each record starts with a flag byte and may be
// coded relative to the one before, so the records can only be read in order.
void ReadCharRecords(PFRClass* t, Block* b, uint8_t physFlags, int32_t stdSetWidth, int32_t* maxAdvance)
{
    uint32_t running = 0;
    int32_t width = 0;
    uint32_t prevOffset = 0;
    uint32_t prevSize = 0;
    t->firstCharCode = 0xFFFF;
    t->lastCharCode = 0;
    for (int32_t i = 0; i < t->numGlyphs; ++i) {
        PFRCharRecord& r = t->chars[i];
        if (t->version == 0) {
            r.code = static_cast<uint16_t>(b->U((physFlags & 2) ? 2 : 1));
            width = (physFlags & 4) ? b->S16() : stdSetWidth;
            if (physFlags & 8)
                b->Skip(1);
            r.size = static_cast<uint16_t>(b->U((physFlags & 16) ? 2 : 1));
            r.offset = b->U((physFlags & 32) ? 3 : 2);
        } else {
            // Four two-bit fields, from the low end: code, width, size, offset. 0x05 means one
            // byte added to the expected code, one byte added to the width, a one-byte size, and
            // an offset right after the previous glyph.
            const uint8_t f = b->U8();
            switch (f & 3) {
            case 0:
                // The expected code is the previous one plus 1: after 0x41 this case gives 0x42
                // without reading a byte.
                r.code = static_cast<uint16_t>(running);
                break;
            case 1:
                r.code = static_cast<uint16_t>(running + b->U8());
                break;
            case 2:
                r.code = static_cast<uint16_t>(running + b->U16());
                break;
            default:
                r.code = 0xFFFF;
                break;
            }
            switch ((f >> 2) & 3) {
            // The width carries over from the previous record, starting at 0 for the first.
            case 0:
                break;
            case 1:
                width += b->U8();
                break;
            case 2:
                width -= b->U8();
                break;
            default:
                width = b->S16();
                break;
            }
            switch ((f >> 4) & 3) {
            case 0:
                r.size = b->U8();
                break;
            case 1:
                // One byte covers sizes 256 to 511 here and 512 to 767 in the next case; larger
                // ones take two bytes.
                r.size = static_cast<uint16_t>(b->U8() + 256);
                break;
            case 2:
                r.size = static_cast<uint16_t>(b->U8() + 512);
                break;
            default:
                r.size = b->U16();
                break;
            }
            switch ((f >> 6) & 3) {
            case 0:
                // The glyph data follows directly: a previous offset of 100 and size of 30 give
                // 130.
                r.offset = prevOffset + prevSize;
                break;
            case 1:
                r.offset = prevOffset + prevSize + b->U8();
                break;
            case 2:
                r.offset = b->U16();
                break;
            default:
                r.offset = b->U24();
                break;
            }
            running = static_cast<uint32_t>(r.code) + 1;
            prevOffset = r.offset;
            prevSize = r.size;
        }
        t->hmtx->aw[i] = static_cast<uint16_t>(width);
        t->hmtx->lsb[i] = 0;
        *maxAdvance = std::max(*maxAdvance, width);
        // Outside version 0, 0xFFFF marks a record without a code, which would otherwise stretch
        // lastCharCode to the top of the range.
        if (r.code != 0xFFFF || t->version == 0) {
            t->firstCharCode = std::min(t->firstCharCode, r.code);
            t->lastCharCode = std::max(t->lastCharCode, r.code);
        }
    }
    // With no records the starting value 0xFFFF would remain as the first code.
    if (t->numGlyphs == 0)
        t->firstCharCode = 0;
}

// The highest (or lowest) y of the glyph of a code, or the unset value when the code has no glyph
// or its glyph is glyph 0.
int32_t ExtremeOfCode(PFRClass* t, uint16_t code, bool highest, int32_t unset)
{
    // Index 0 is also what a missing code gives, so glyph 0 cannot be used here.
    const uint16_t index = IndexOfCode(t, code);
    if (index == 0)
        return unset;
    uint16_t aw = 0;
    uint16_t ah = 0;
    // Loads a real glyph through the half-opened font, so the transform, character records and
    // advances must be in place before this is called.
    GlyphClass* g = tsi_PFRGetGlyphByIndex(t, index, &aw, &ah, nullptr);
    int32_t v = unset;
    if (g->pointCount > 0) {
        v = g->origY[0];
        for (int i = 1; i < g->pointCount; ++i)
            v = highest ? std::max<int32_t>(v, g->origY[i]) : std::min<int32_t>(v, g->origY[i]);
    }
    Delete_GlyphClass(g);
    return v;
}

// Follows the file from header to font directory to logical font to physical font, and fills t on
// the way. An error throws out of here with the working blocks unfreed; they stay in the handler's
// table.
void Open(PFRClass* t, InputStream* in, int32_t fontIndex)
{
    tsiMemhandler* mem = t->mem;
    uint8_t head[43];
    // The signature is tested on 10 bytes first, so a short stream that is not a font is turned
    // away without the 43-byte header read.
    if (SizeInStream(in) < 10)
        tsi_Error(mem, kErrReadPastEnd);
    Seek_InputStream(in, 0);
    ReadSegment(in, head, 10);
    if (std::memcmp(head, "PFR", 3) != 0)
        return; // not a font: the reader stays empty
    Seek_InputStream(in, 0);
    ReadSegment(in, head, 43);
    Block h{mem, head, 43};
    // The version is an ASCII digit: "PFR1" gives 1. Characters below '0' count as version 0.
    t->version = head[3] - '0';
    if (t->version < 0)
        t->version = 0;
    h.at = 12;
    const uint32_t directory = h.U16();
    h.at = 32;
    t->gpsSize = h.U24();
    t->gpsOffset = h.U24();
    const bool threeByteSize = head[41] != 0;
    t->bitmapFlags = head[42];

    Seek_InputStream(in, directory);
    t->numFonts = static_cast<int32_t>(StreamU(in, 2));
    if (fontIndex < 0 || fontIndex >= t->numFonts)
        tsi_Error(mem, kErrReadPastEnd);
    // Directory entries are 5 bytes, a 2-byte size and a 3-byte offset, after the 2-byte count:
    // font 2 is at directory + 12.
    Seek_InputStream(in, directory + 2 + 5 * static_cast<uint32_t>(fontIndex));
    StreamU(in, 2); // the logical font record's size
    Seek_InputStream(in, StreamU(in, 3));
    Fix16Dot16 m[4];
    for (Fix16Dot16& v : m) {
        // A signed 24-bit entry in 16.16. The most negative one (0x800000) has no positive
        // counterpart, so it is read as the next one up: the magnitudes below can then be taken.
        const uint32_t raw = StreamU(in, 3);
        // Sign-extends 24 bits, then turns 8 fraction bits into 16: raw 0x000100 becomes 0x10000,
        // which is 1.0.
        v = std::max((static_cast<int32_t>(raw << 8) >> 8) * 256, -INT32_MAX);
    }
    m[3] = m[3] < 0 ? -m[3] : m[3];
    const Fix16Dot16 a = std::max(std::abs(m[0]), std::abs(m[1]));
    const Fix16Dot16 b = std::max(std::abs(m[2]), std::abs(m[3]));
    // The smaller of the two row magnitudes becomes 1.0: a matrix of 2, 0, 0, 1 has norm 1 and
    // stays as it is, while 2, 0, 0, 2 becomes the identity. A norm of 0 cannot be divided by, so
    // the identity is used.
    const Fix16Dot16 norm = std::min(a, b);
    for (int i = 0; i < 4; ++i)
        t->matrix[i] = norm != 0 ? util_FixDiv(m[i], norm) : (i == 0 || i == 3 ? 0x10000 : 0);
    const uint8_t logFlags = ReadUnsignedByte(in);
    // These optional fields and the items after them are not kept, but they must be stepped over
    // exactly, since the physical font's size and offset come right behind.
    if (logFlags & 4)
        StreamU(in, (logFlags & 8) ? 2 : 1);
    else if (logFlags & 16)
        StreamU(in, (logFlags & 32) ? 2 : 1);
    if (logFlags & 64) {
        const int items = ReadUnsignedByte(in);
        for (int i = 0; i < items; ++i) {
            const uint32_t size = ReadUnsignedByte(in);
            ReadUnsignedByte(in);
            Seek_InputStream(in, Tell_InputStream(in) + size);
        }
    }
    uint32_t physSize = StreamU(in, 2);
    // The extra byte is the high one although it is stored last: 0x1234 followed by 0x05 gives
    // 0x051234.
    if (threeByteSize)
        physSize |= static_cast<uint32_t>(ReadUnsignedByte(in)) << 16;
    const uint32_t physOffset = StreamU(in, 3);
    if (physSize > 0x7FFFFFF)
        tsi_Error(mem, kErrReadPastEnd);
    uint8_t* phys = ReadRange(mem, in, physOffset, static_cast<int32_t>(physSize));
    Block p{mem, phys, static_cast<int32_t>(physSize)};
    // Declared outside the body because both are freed after it; tsi_DeAllocMem ignores those
    // still null.
    uint8_t* aux = nullptr;
    KernList kern;
    auto body = [&] {
        p.U16(); // font reference number
        t->outlineResolution = p.U16();
        t->metricsResolution = p.U16();
        // The outline resolution is the divisor just below.
        if (t->outlineResolution == 0 || t->metricsResolution == 0)
            tsi_Error(mem, kErrReadPastEnd);
        // Scales outline units to metrics units. It has to be set before the extra items, because
        // the stem snaps already go through PFRTransformX and PFRTransformY.
        const Fix16Dot16 s = util_FixDiv(Fixed(t->metricsResolution), Fixed(t->outlineResolution));
        t->xx = util_FixMul(s, t->matrix[0]);
        t->xy = util_FixMul(s, t->matrix[1]);
        t->yx = util_FixMul(s, t->matrix[2]);
        t->yy = util_FixMul(s, t->matrix[3]);
        t->tx = t->ty = 0;
        for (int16_t& v : t->bbox)
            v = p.S16();
        const uint8_t physFlags = p.U8();
        t->vertical = physFlags & 1;
        // With flag 4 the character records bring their own widths and this field is absent.
        const int32_t stdSetWidth = (physFlags & 4) ? 0 : p.S16();
        if (physFlags & 128) {
            const int items = p.U8();
            bool kernRun = false;
            bool kernDone = false;
            for (int i = 0; i < items; ++i) {
                const int32_t size = p.U8();
                const int type = p.U8();
                // The item must fit before a Block is made over it. The position then moves past
                // the whole item, so unknown types are skipped and a handler that reads less than
                // its item does no harm.
                p.Need(size);
                Block item{mem, phys + p.at, size};
                p.at += size;
                // Only the first unbroken run of kerning items counts: for types 4, 4, 3, 4 the
                // first two are read and the last is ignored.
                if (type != 4 && kernRun) {
                    kernRun = false;
                    kernDone = true;
                }
                if (type == 1) {
                    ReadStrikes(t, in, item, physOffset + physSize);
                } else if (type == 2 && !t->fontID) {
                    // One byte more than the item, for the terminating zero that
                    // GetPFRNameProperty relies on.
                    t->fontID = static_cast<uint8_t*>(tsi_AllocMem(mem, size + 1));
                    std::memcpy(t->fontID, item.p, static_cast<size_t>(size));
                    t->fontID[size] = 0;
                } else if (type == 3) {
                    // Two counts in one byte: 0x23 announces 2 vertical and then 3 horizontal
                    // values.
                    const uint8_t counts = item.U8();
                    const int v = counts >> 4;
                    const int hc = counts & 15;
                    for (int k = 0; k < v; ++k) {
                        // The value is read even when the array is full, because the ones after it
                        // must still be found in the right place.
                        const int32_t value = PFRTransformX(t, item.S16());
                        if (t->stemSnapVCount < kPFRMaxStemSnapV)
                            t->stemSnapV[t->stemSnapVCount++] = value;
                    }
                    for (int k = 0; k < hc; ++k) {
                        const int32_t value = PFRTransformY(t, item.S16());
                        if (t->stemSnapHCount < kPFRMaxStemSnapH)
                            t->stemSnapH[t->stemSnapHCount++] = value;
                    }
                } else if (type == 4 && !kernDone) {
                    kernRun = true;
                    ReadKernItem(t, item, &kern);
                }
            }
        }
        const int32_t auxSize = static_cast<int32_t>(p.U24());
        p.Need(auxSize);
        aux = static_cast<uint8_t*>(tsi_AllocMem(mem, std::max(auxSize, 1)));
        std::memcpy(aux, phys + p.at, static_cast<size_t>(auxSize));
        p.at += auxSize;
        const int blues = p.U8();
        for (int i = 0; i < blues; ++i) {
            const int32_t v = PFRTransformY(t, p.S16());
            if (t->blueCount < kPFRMaxBlueValues)
                t->blueValues[t->blueCount++] = v;
        }
        t->blueFuzz = PFRTransformY(t, p.U8());
        t->blueScale = PFRTransformY(t, p.U8());
        // Multiplies by 459/65536 and rounds to nearest: a resolution of 1000 gives 7.
        t->blueShift = (t->outlineResolution * 459 + 0x8000) >> 16;
        t->stdVW = PFRTransformX(t, p.U16());
        t->stdHW = PFRTransformY(t, p.U16());
        t->numGlyphs = p.U16();
        // At least one record and one advance exist even in a font without characters, so index 0
        // stays valid for both arrays.
        const int32_t records = std::max(t->numGlyphs, 1);
        t->chars = static_cast<PFRCharRecord*>(
            tsi_AllocMem(mem, records * static_cast<int32_t>(sizeof(PFRCharRecord))));
        for (int32_t i = 0; i < records; ++i)
            t->chars[i] = {0xFFFF, 0, 0};
        t->hmtx = New_hmtxEmptyClass(mem, records, records);
        // A second pointer to the same object; tsi_DeletePFRClass frees it through hmtx alone.
        t->advances = t->hmtx;
        t->hmtx->aw[0] = 0;
        t->hmtx->lsb[0] = 0;
        int32_t maxAdvance = 0;
        ReadCharRecords(t, &p, physFlags, stdSetWidth, &maxAdvance);
        t->maxAdvance = maxAdvance;
        // The codes can be turned into glyph indices only now; those without a record get 0.
        for (int32_t k = 0; k < t->strikeCount; ++k)
            for (int32_t i = 0; i < t->strikes[k].count; ++i)
                t->strikes[k].entries[i].glyphIndex = IndexOfCode(t, t->strikes[k].entries[i].code);
        if (kern.count > 0) {
            for (int32_t i = 0; i < kern.count; ++i) {
                const uint32_t left = IndexOfCode(t, static_cast<uint16_t>(kern.pairs[i].key >> 16));
                const uint32_t right = IndexOfCode(t, static_cast<uint16_t>(kern.pairs[i].key & 0xFFFF));
                // Replaces the codes by glyph indices: if 0x41 is record 1 and 0x56 is record 5,
                // key 0x00410056 becomes 0x00010005.
                kern.pairs[i].key = (left << 16) | right;
            }
            // kernClass_Lookup searches by halves, and the new keys need not be in order, since
            // codes without a record have turned into 0.
            ff_KernShellSort(kern.pairs, kern.count);
            auto* d = static_cast<kernSubTable0Data*>(tsi_AllocMem(mem, sizeof(kernSubTable0Data)));
            std::memset(d, 0, sizeof(*d));
            // The count field has 16 bits. After the sort, the pairs beyond 65535 are those with
            // the highest keys.
            d->nPairs = static_cast<uint16_t>(std::min(kern.count, 0xFFFF));
            d->pairs = kern.pairs;
            // The kerning class owns the array from here on; without this the cleanup after the
            // body would free it as well.
            kern.pairs = nullptr;
            t->kern = New_kernClassOfPairs(mem, d);
        }
        // Font-wide metrics: an auxiliary record, else the outlines of "f" and "g", else defaults.
        t->ascender = kPFRUnsetAscender;
        t->descender = -kPFRUnsetAscender;
        t->lineGap = kPFRUnsetAscender;
        int32_t asc = 0;
        int32_t desc = 0;
        int32_t gap = 0;
        int32_t maxAW = 0;
        bool fixed = false;
        // Type 2 is preferred and type 7 is tried only if it fails. Either one also replaces the
        // largest advance found in the character records.
        if (GetAuxDataMetrics(aux, auxSize, 2, &asc, &desc, &gap, &maxAW, &fixed) == 0 ||
            GetAuxDataMetrics(aux, auxSize, 7, &asc, &desc, &gap, &maxAW, &fixed) == 0) {
            t->ascender = asc;
            t->descender = -desc;
            t->lineGap = gap;
            t->maxAdvance = maxAW;
            t->isFixedPitch = fixed;
        }
        if (t->ascender == kPFRUnsetAscender)
            t->ascender = ExtremeOfCode(t, 'f', true, kPFRUnsetAscender);
        if (t->descender == -kPFRUnsetAscender)
            t->descender = ExtremeOfCode(t, 'g', false, -kPFRUnsetAscender);
        const int32_t r = t->metricsResolution;
        // For a resolution of 1000 the defaults are 750 and -250, which leave a line gap of -250 +
        // 1000 - 750 = 0.
        if (t->ascender == kPFRUnsetAscender)
            t->ascender = r * 3 / 4;
        if (t->descender == -kPFRUnsetAscender)
            t->descender = r / -4;
        if (t->lineGap == kPFRUnsetAscender)
            t->lineGap = t->descender + r - t->ascender;
        // Happens when ascender and descender together exceed the resolution: 900 and -300 at 1000
        // give -200.
        if (t->lineGap < 0)
            t->lineGap = 0;
        t->italicAngle = t->matrix[2];
    };
    body();
    tsi_DeAllocMem(mem, aux);
    tsi_DeAllocMem(mem, kern.pairs);
    tsi_DeAllocMem(mem, phys);
}

} // namespace

// Walks a list of records, each with a 16-bit length that includes its own 4-byte head and a
// 16-bit type. Returns 0 when the wanted record was read and 1 otherwise, in which case the
// outputs are untouched.
int GetAuxDataMetrics(const uint8_t* aux, int32_t size, int wanted, int32_t* ascender, int32_t* descender,
                      int32_t* lineGap, int32_t* maxAdvance, bool* fixedPitch)
{
    if (!aux)
        return 1;
    int32_t at = 0;
    auto s16 = [&](int32_t p) { return static_cast<int16_t>((aux[p] << 8) | aux[p + 1]); };
    while (at + 4 <= size) {
        const int32_t length = (aux[at] << 8) | aux[at + 1];
        const int type = (aux[at + 2] << 8) | aux[at + 3];
        if (length == 0)
            break;
        // A record that does not fit holds nothing usable and ends the list.
        if (length < 4 || at + length > size)
            break;
        if (type == wanted) {
            // The last byte read is at offset 32, hence 33 bytes; type 7 reads up to offset 21 and
            // needs 22. The pitch flag has opposite senses: a clear bit means fixed here, a
            // nonzero byte there.
            if (type == 2 && length >= 33) {
                *ascender = s16(at + 14);
                *descender = s16(at + 16);
                *lineGap = s16(at + 22);
                *maxAdvance = s16(at + 26);
                *fixedPitch = (aux[at + 32] & 1) == 0;
                return 0;
            }
            if (type == 7 && length >= 22) {
                *ascender = s16(at + 4);
                *descender = s16(at + 12);
                *lineGap = s16(at + 14);
                *maxAdvance = s16(at + 6);
                *fixedPitch = aux[at + 21] != 0;
                return 0;
            }
            // The first record of the wanted type decides; if it is too short, no later one is
            // tried.
            break;
        }
        at += length;
    }
    return 1;
}

// The stream pointer is kept in the reader, but tsi_DeletePFRClass does not delete the stream, so
// it stays with the caller.
PFRClass* tsi_NewPFRClass(tsiMemhandler* mem, InputStream* in, int32_t fontIndex)
{
    auto* t = new (tsi_AllocMem(mem, sizeof(PFRClass))) PFRClass{};
    t->mem = mem;
    t->in = in;
    t->fontIndex = fontIndex;
    // Set before Open, which returns early for a stream without the signature and then leaves
    // these values standing.
    t->numFonts = 1;
    t->cacheGlyph = -1;
    Open(t, in, fontIndex);
    return t;
}

void tsi_DeletePFRClass(PFRClass* t)
{
    if (!t)
        return;
    // Kept in a local because t itself is the last block freed.
    tsiMemhandler* mem = t->mem;
    tsi_DeAllocMem(mem, t->chars);
    // The entry arrays hang off the strikes array, so they have to go first.
    for (int32_t s = 0; s < t->strikeCount; ++s)
        tsi_DeAllocMem(mem, t->strikes[s].entries);
    tsi_DeAllocMem(mem, t->strikes);
    tsi_DeAllocMem(mem, t->fontID);
    Delete_hmtxClass(t->hmtx);
    Delete_kernClass(t->kern);
    tsi_DeAllocMem(mem, t);
}

// Returns 0 both for a missing code and for the first record; t->found tells them apart. Codes
// above 0xFFFF are refused before the cast, which would otherwise turn 0x10041 into 0x0041.
uint16_t tsi_PFRGetGlyphIndex(PFRClass* t, uint32_t code)
{
    const int32_t i = code > 0xFFFF ? -1 : FindCode(t, static_cast<uint16_t>(code));
    t->found = i >= 0;
    return i < 0 ? 0 : static_cast<uint16_t>(i);
}

// Returns a fresh copy ended by two zero bytes, which the caller frees through the same handler,
// or null when the font has no ID. The text stops at the first zero byte in the ID.
uint8_t* GetPFRNameProperty(PFRClass* t, uint16_t /*languageID*/)
{
    if (!t->fontID)
        return nullptr;
    const size_t n = std::strlen(reinterpret_cast<const char*>(t->fontID));
    auto* copy = static_cast<uint8_t*>(tsi_AllocMem(t->mem, static_cast<int32_t>(n + 2)));
    std::memcpy(copy, t->fontID, n);
    copy[n] = copy[n + 1] = 0;
    return copy;
}

// Scales a horizontal distance to whole metrics units. The shift rounds down: with 1000 metrics
// and 2048 outline units and an identity matrix, 100 gives 48 and -100 gives -49.
int32_t PFRTransformX(const PFRClass* t, int32_t d)
{
    return static_cast<int32_t>((int64_t{util_FixMul(Fixed(d), t->xx)} + util_FixMul(1, t->yx) + t->tx) >>
                                16);
}

int32_t PFRTransformY(const PFRClass* t, int32_t d)
{
    // Products are added in 64 bits, so the sum cannot overflow before the shift.
    return static_cast<int32_t>((int64_t{util_FixMul(1, t->xy)} + util_FixMul(Fixed(d), t->yy) + t->ty) >>
                                16);
}

} // namespace Fontara
