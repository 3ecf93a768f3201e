// The CFF font reader: header, INDEXes, DICTs, charset, encoding and glyph building. Every read
// goes through the font's stream; a structure read for a lookup puts the stream back where it was.

#include "Fontara/CFFClass.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "Fontara/T1Class.h"

namespace Fontara {

namespace {

// Puts the stream back where it was when the scope ends (also when an error unwinds it).
class StreamPosition {
public:
    explicit StreamPosition(InputStream* in) : mIn(in), mPos(Tell_InputStream(in)) { }
    ~StreamPosition() { Seek_InputStream(mIn, mPos); }
    StreamPosition(const StreamPosition&) = delete;
    StreamPosition& operator=(const StreamPosition&) = delete;

private:
    // Borrowed, not owned; the stream must outlive this object because the destructor seeks on it.
    InputStream* mIn;
    uint32_t mPos;
};

// One error code serves for sizes, offsets and operand counts that the font data gets wrong, not
// just for reads that run off the end.
void Fail(tsiMemhandler* mem)
{
    tsi_Error(mem, kErrReadPastEnd);
}

// Seeks to a position computed from font values, refusing one outside the stream.
void SeekChecked(InputStream* in, int64_t pos)
{
    // A position equal to the stream size is accepted, since an INDEX that ends the stream leaves
    // its end position exactly there. The 64-bit argument lets callers add a base and a font
    // offset without wrapping before this test.
    if (pos < 0 || pos > SizeInStream(in))
        Fail(in->mem);
    Seek_InputStream(in, static_cast<uint32_t>(pos));
}

// Big-endian, like the other numbers of the format. A size outside 1 to 3 is read as 4 bytes, and
// tsi_NewCFFIndexClass uses the same rule for its space check, so the two must change together.
uint32_t ReadOffset(InputStream* in, uint8_t size)
{
    const int n = size >= 1 && size <= 3 ? size : 4;
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | ReadUnsignedByte(in);
    return v;
}

// ReadInt16 gives a signed value; the cast brings counts and SIDs above 0x7FFF back to their
// unsigned form.
uint16_t ReadCffUInt16(InputStream* in)
{
    return static_cast<uint16_t>(ReadInt16(in));
}

// Saturates instead of wrapping: 40000 becomes 32767.0 and -40000 becomes -32768.0. The shift is
// done on an unsigned value so that negative input is not shifted as a signed number.
Fix16Dot16 IntToFix(int32_t v)
{
    constexpr int32_t kLimit = 0x7FFF;
    return static_cast<Fix16Dot16>(static_cast<uint32_t>(std::clamp(v, -kLimit - 1, kLimit)) << 16);
}

// One DICT operand, kept as written: an integer, or a 16.16 real; thousand is its value times
// 1000 in 16.16, converted from the text itself so that 0.001 gives exactly 1.0.
struct Operand {
    // Holds a plain integer or a 16.16 number depending on isReal, so read it through Int() or
    // Fix(). Int() of a real drops the fraction downwards: 1.5 gives 1, -1.5 gives -2.
    int32_t value;
    Fix16Dot16 thousand;
    bool isReal;
    int32_t Int() const { return isReal ? value >> 16 : value; }
    Fix16Dot16 Fix() const { return isReal ? value : IntToFix(value); }
};

// The operands waiting for an operator, oldest first. Entries at or beyond count are
// uninitialised; the accessors give 0 for them, so an operator with too few operands reads as if
// zeros had been supplied.
struct DictOperands {
    Operand v[kCFFMaxOperands];
    int count = 0;
    int32_t Int(int i) const { return i < count ? v[i].Int() : 0; }
    Fix16Dot16 Fix(int i) const { return i < count ? v[i].Fix() : 0; }
    Fix16Dot16 Thousand(int i) const { return i < count ? v[i].thousand : 0; }
};

Fix16Dot16 ReadReal(InputStream* in, Fix16Dot16* thousand);

// Reads the DICT tokens from the stream's position up to end, calling op(operator, operands) for
// each operator; two-byte operators are 1200 + the second byte. More than kCFFMaxOperands
// operands before an operator refuse the font.
template <class Op>
void ReadDict(InputStream* in, int64_t end, Op&& op)
{
    DictOperands ops;
    // The end is tested between tokens, not inside one, so a number that starts just before end is
    // still read whole.
    while (Tell_InputStream(in) < end) {
        const uint8_t b = ReadUnsignedByte(in);
        // Bytes that start a number; whatever is left counts as an operator, including reserved
        // values such as 31. Those reach op, which is expected to ignore codes it doesn't know,
        // and they still clear the operands.
        if (b == 28 || b == 29 || b >= 32 || b == 30) {
            if (ops.count >= kCFFMaxOperands) {
                Fail(in->mem);
                return;
            }
            Operand& o = ops.v[ops.count++];
            o.isReal = b == 30;
            if (o.isReal) {
                o.value = ReadReal(in, &o.thousand);
            } else {
                o.value = READ_INTEGER(b, in);
                // The product is formed in 64 bits and then clamped to the integer part of a 16.16
                // number: 1 gives 1000.0, while 33 would give 33000 and is held at 32767.0.
                o.thousand = IntToFix(
                    static_cast<int32_t>(std::clamp<int64_t>(int64_t{o.value} * 1000, -0x8000, 0x7FFF)));
            }
            continue;
        }
        const int code = b == 12 ? 1200 + ReadUnsignedByte(in) : b;
        op(code, ops);
        // Operands belong to the operator that follows them, so none carry over to the next one.
        ops.count = 0;
    }
}

// Gives dict its own private record, released later by FreeTopDict. Without a Subrs offset
// localSubrs stays null, and subrsPosition of 0 is what marks that case.
void ReadPrivateRecord(CFFClass* t, CFFTopDict* dict)
{
    dict->priv = static_cast<CFFPrivateDict*>(tsi_AllocMem(t->mem, sizeof(CFFPrivateDict)));
    tsi_ParsePrivateDictData(t, dict, dict->priv);
    CFFPrivateDict* p = dict->priv;
    if (p->subrsPosition != 0) {
        // The INDEX constructor leaves the stream behind the subroutines, so the position is
        // restored for the caller.
        StreamPosition keep(t->stream);
        SeekChecked(t->stream, p->subrsPosition);
        p->localSubrs = tsi_NewCFFIndexClass(t->mem, t->stream);
        p->localBias = CFFSubrBias(p->localSubrs);
    }
}

// Selects the private dictionary and local subroutines used for charstrings. The pointers are
// borrowed from the font's dictionaries, so they must not be freed through privateDict or
// localSubrIndex.
void MakeCurrent(CFFClass* t, CFFPrivateDict* p)
{
    t->privateDict = p;
    t->localSubrIndex = p ? p->localSubrs : nullptr;
    t->localBias = p ? p->localBias : 0;
}

// Fills charset in glyph order, with record i describing glyph i. ReadEncoding depends on that
// order, so SortCharset may run only after both.
void ReadCharset(CFFClass* t)
{
    InputStream* in = t->stream;
    const int32_t n = t->numGlyphs;
    t->charset[0] = {0, 0};
    // Glyphs that the charset data doesn't reach keep kCFFNoSID, which tsi_T2GetGlyphIndex refuses
    // as a key for fonts that aren't CID-keyed.
    for (int32_t i = 1; i < n; ++i)
        t->charset[i] = {kCFFNoSID, static_cast<uint16_t>(i)};
    if (n < 2)
        return;
    const int32_t offset = t->topDict.charsetOffset;
    // Offsets 0 to 2 select a predefined charset rather than a place in the data. The loop stops
    // at SID 0, where the predefined list has run out.
    if (offset <= 2) {
        for (int32_t i = 1; i < n; ++i) {
            const uint16_t sid = CFFPredefinedCharsetSID(offset, i);
            if (sid == 0)
                break;
            t->charset[i].sid = sid;
        }
        return;
    }
    StreamPosition keep(in);
    SeekChecked(in, int64_t{t->cffStart} + offset);
    const uint8_t format = ReadUnsignedByte(in);
    if (format == 0) {
        for (int32_t i = 1; i < n; ++i)
            t->charset[i].sid = ReadCffUInt16(in);
    } else if (format == 1 || format == 2) {
        int32_t glyph = 1;
        while (glyph < n) {
            const uint16_t first = ReadCffUInt16(in);
            const int32_t left = format == 1 ? ReadUnsignedByte(in) : ReadCffUInt16(in);
            // A range covers left + 1 glyphs: first 34 with left 2 gives SIDs 34, 35 and 36 to
            // three glyphs in a row. The test on glyph cuts off a last range that is longer than
            // the font.
            for (int32_t k = 0; k <= left && glyph < n; ++k)
                t->charset[glyph++].sid = static_cast<uint16_t>(first + k);
        }
    }
}

// The SID the charset gave glyph j (before sorting), 0 past the glyphs.
uint16_t SIDOfGlyph(const CFFClass* t, int32_t j)
{
    return j >= 0 && j < t->numGlyphs ? t->charset[j].sid : 0;
}

// Maps character codes to SIDs, not to glyph indices; tsi_T2GetGlyphIndex later turns the SID into
// a glyph. Codes not mentioned keep the kCFFNoSID set by the constructor.
void ReadEncoding(CFFClass* t)
{
    InputStream* in = t->stream;
    const int32_t offset = t->topDict.encodingOffset;
    // Offsets 0 and 1 mean the standard and the expert encoding, so no data is read for them.
    if (offset <= 1) {
        for (int code = 0; code < 256; ++code) {
            const uint16_t sid = offset == 0 ? CFFStandardEncodingSID(code) : CFFExpertEncodingSID(code);
            if (sid != 0)
                t->encoding[code] = sid;
        }
        return;
    }
    StreamPosition keep(in);
    SeekChecked(in, int64_t{t->cffStart} + offset);
    const uint8_t format = ReadUnsignedByte(in);
    // The low seven bits are the format; the top bit announces the supplement read at the end.
    if ((format & 0x7F) == 0) {
        const int count = ReadUnsignedByte(in);
        // Glyph 0 has no entry in the data, so the first code listed belongs to glyph 1.
        for (int j = 0; j < count; ++j)
            t->encoding[ReadUnsignedByte(in)] = SIDOfGlyph(t, j + 1);
    } else if ((format & 0x7F) == 1) {
        const int ranges = ReadUnsignedByte(in);
        int32_t glyph = 1;
        for (int r = 0; r < ranges; ++r) {
            const int first = ReadUnsignedByte(in);
            const int left = ReadUnsignedByte(in);
            // The glyph number advances even when the code would exceed 255, which keeps later
            // ranges aligned with their glyphs.
            for (int k = 0; k <= left && glyph <= 255; ++k, ++glyph) {
                if (first + k <= 255)
                    t->encoding[first + k] = SIDOfGlyph(t, glyph);
            }
        }
    } else {
        return;
    }
    // Supplements give the SID directly instead of following glyph order. They are applied last,
    // so they replace an earlier entry for the same code.
    if (format & 0x80) {
        const int count = ReadUnsignedByte(in);
        for (int j = 0; j < count; ++j) {
            const uint8_t code = ReadUnsignedByte(in);
            t->encoding[code] = ReadCffUInt16(in);
        }
    }
}

// Shell sort by SID, done in place without allocating, for the binary search in
// tsi_T2GetGlyphIndex. Each record carries its glyph index along; glyphs sharing a SID may end up
// in either order.
void SortCharset(CFFClass* t)
{
    CFFCharsetRecord* c = t->charset;
    const int32_t n = t->numGlyphs;
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t i = gap; i < n; ++i) {
            const CFFCharsetRecord r = c[i];
            int32_t j = i;
            for (; j >= gap && c[j - gap].sid > r.sid; j -= gap)
                c[j] = c[j - gap];
            c[j] = r;
        }
    }
}

// Builds the glyph of a code just to measure its highest or lowest y, then frees it. The result is
// kCFFUnset when the code has no glyph or the glyph has no points, so the caller can substitute a
// default.
int32_t ExtremeOfCode(CFFClass* t, uint32_t code, bool highest)
{
    const uint16_t index = tsi_T2GetGlyphIndex(t, code);
    if (index == 0)
        return kCFFUnset;
    uint16_t aw;
    uint16_t ah;
    GlyphClass* g = tsi_T2GetGlyphByIndex(t, index, &aw, &ah);
    const int32_t v = g->pointCount > 0 ? ExtremeY(g, highest) : kCFFUnset;
    Delete_GlyphClass(g);
    return v;
}

// Builds the whole reader. The steps depend on each other: INDEXes before dictionaries, numGlyphs
// before the charset, the encoding before the sort, and upem before the first glyph is built for
// the ascent. The caller's stream position is restored at the end.
CFFClass* NewCFFClass(tsiMemhandler* mem, InputStream* in, int32_t fontIndex, int32_t cffStart, bool bare)
{
    auto* t = static_cast<CFFClass*>(tsi_AllocMem(mem, sizeof(CFFClass)));
    std::memset(static_cast<void*>(t), 0, sizeof(CFFClass));
    t->mem = mem;
    t->stream = in;
    t->cffStart = cffStart;
    t->fontIndex = fontIndex;
    t->firstCID = 0;
    t->lastCID = 0xFFFF;
    StreamPosition keep(in);

    SeekChecked(in, cffStart);
    t->major = ReadUnsignedByte(in);
    if (t->major != 1)
        tsi_Error(mem, kErrBadCFFVersion);
    t->minor = ReadUnsignedByte(in);
    t->hdrSize = ReadUnsignedByte(in);
    t->offSize = ReadUnsignedByte(in);

    SeekChecked(in, int64_t{cffStart} + t->hdrSize);
    // These four INDEXes lie back to back with no offsets pointing to them, so they must be read
    // in this order; each constructor leaves the stream at the start of the next.
    t->nameIndex = tsi_NewCFFIndexClass(mem, in);
    t->topDictIndex = tsi_NewCFFIndexClass(mem, in);
    t->stringIndex = tsi_NewCFFIndexClass(mem, in);
    t->globalSubrIndex = tsi_NewCFFIndexClass(mem, in);
    t->globalBias = CFFSubrBias(t->globalSubrIndex);

    tsi_ParseCFFTopDict(t->topDictIndex, in, &t->topDict, fontIndex);
    SeekChecked(in, int64_t{cffStart} + t->topDict.charStringsOffset);
    t->charStringsIndex = tsi_NewCFFIndexClass(mem, in);

    // A CID-keyed font has one private dictionary per entry of its FDArray, and glyph building
    // switches between them. Other fonts have one, reached from the top dictionary.
    if (t->topDict.isCID) {
        SeekChecked(in, int64_t{cffStart} + t->topDict.fdArrayOffset);
        t->fdArrayIndex = tsi_NewCFFIndexClass(mem, in);
        t->fdCount = t->fdArrayIndex->count;
        if (t->fdCount > 0) {
            t->fdDicts =
                static_cast<CFFTopDict*>(tsi_AllocMem(mem, t->fdCount * int32_t{sizeof(CFFTopDict)}));
            std::memset(static_cast<void*>(t->fdDicts), 0, t->fdCount * sizeof(CFFTopDict));
        }
        for (int32_t i = 0; i < t->fdCount; ++i) {
            tsi_ParseCFFTopDict(t->fdArrayIndex, in, &t->fdDicts[i], i);
            t->fdDicts[i].isCID = true;
            ReadPrivateRecord(t, &t->fdDicts[i]);
        }
        MakeCurrent(t, t->fdCount > 0 ? t->fdDicts[0].priv : nullptr);
    } else {
        ReadPrivateRecord(t, &t->topDict);
        MakeCurrent(t, t->topDict.priv);
    }

    t->numGlyphs = t->charStringsIndex->count;
    // Room for at least one record, because ReadCharset writes record 0 even when the font has no
    // glyphs.
    t->charset = static_cast<CFFCharsetRecord*>(
        tsi_AllocMem(mem, std::max<int32_t>(t->numGlyphs, 1) * int32_t{sizeof(CFFCharsetRecord)}));
    std::fill(std::begin(t->encoding), std::end(t->encoding), kCFFNoSID);
    ReadCharset(t);
    if (!t->topDict.isCID)
        ReadEncoding(t);
    SortCharset(t);
    // After the sort the first and last records hold the lowest and highest CID.
    if (t->topDict.isCID && t->numGlyphs > 0) {
        t->firstCID = t->charset[0].sid;
        t->lastCID = t->charset[t->numGlyphs - 1].sid;
    }

    Fix16Dot16* m = t->topDict.fontMatrix;
    if (m[0] == 0)
        m[0] = kFixOne; // a matrix without scale divides every value below
    // The matrix is stored times 1000, so the usual 0.001 is 1.0 here and 1000 / 1.0 gives 1000
    // units per em; 0.0005 is stored as 0.5 and gives 2000.
    t->upem = util_FixDiv(1000 * kFixOne, m[0]) >> 16;
    if (t->upem <= 0)
        t->upem = 1000;
    // Makes the other entries relative to the horizontal scale, which upem now carries. m[0] is
    // the divisor, so it may be set to one only after this loop.
    for (int i = 1; i < 4; ++i)
        m[i] = util_FixDiv(m[i], m[0]);
    m[0] = kFixOne;
    t->ascent = kCFFUnset;
    t->descent = kCFFUnset;
    t->italicAngle = t->topDict.italicAngle;

    // Looking up and building a glyph uses the sorted charset, the current private dictionary and
    // upem, so this can't move further up.
    t->ascent = ExtremeOfCode(t, 102, true);
    if (t->descent == kCFFUnset)
        t->descent = ExtremeOfCode(t, 103, false);
    t->maxAdvanceWidth = t->upem;
    t->fixed32 = 32;
    if (t->ascent == kCFFUnset)
        t->ascent = 750;
    if (t->descent == kCFFUnset)
        t->descent = -250;
    // Whatever the em leaves over beyond ascent and descent, never negative: 1000 with 700 and
    // -200 leaves 100, and the defaults 750 and -250 leave 0.
    t->lineGap = std::max(0, t->upem + t->descent - t->ascent);

    // The name and code tables are made just for a font that stands alone as CFF data. In the
    // tsi_NewCFFClassOTF case both pointers stay null, which the destructor tests for.
    if (bare) {
        t->glyphNames = New_hashClass(mem, t->numGlyphs + kCFFStdStrings, T2stringsAreEqual, t);
        for (int sid = 0; sid < kCFFStdStrings; ++sid)
            put_hashClass(t->glyphNames, static_cast<uint16_t>(sid), static_cast<int16_t>(sid),
                          CFFStandardString(sid));
        for (int32_t j = 0; j < t->numGlyphs && j < t->stringIndex->count; ++j) {
            uint8_t* name = tsi_GetCFFData(t->stringIndex, in, j);
            // String j of the font's own INDEX has SID kCFFStdStrings + j, the numbering
            // T2stringsAreEqual reverses.
            put_hashClass(t->glyphNames, static_cast<uint16_t>(kCFFStdStrings + j),
                          static_cast<int16_t>(kCFFStdStrings + j), reinterpret_cast<const char*>(name));
            tsi_DeAllocMem(mem, name);
        }
        t->codeForSID = New_hashClass(mem, 256, nullptr, nullptr);
        for (int k = 0; k < 256; ++k)
            put_hashClass(t->codeForSID, t->encoding[k], static_cast<int16_t>(k), nullptr);
    }
    return t;
}

// Frees what a dictionary owns but not the dictionary itself, which is a member of the font or an
// element of fdDicts.
void FreeTopDict(tsiMemhandler* mem, CFFTopDict* d)
{
    tsi_DeAllocMem(mem, d->transient);
    tsi_DeAllocMem(mem, d->xuid);
    if (d->priv) {
        tsi_DeleteCFFIndexClass(d->priv->localSubrs);
        tsi_DeAllocMem(mem, d->priv);
    }
}

// The FD of a glyph from FDSelect, or -1 when FDSelect names one beyond the FDArray.
int32_t FDOfGlyph(CFFClass* t, int32_t index)
{
    InputStream* in = t->stream;
    StreamPosition keep(in);
    SeekChecked(in, int64_t{t->cffStart} + t->topDict.fdSelectOffset);
    const uint8_t format = ReadUnsignedByte(in);
    int32_t fd = 0;
    if (format == 0) {
        // Format 0 is one byte per glyph straight after the format byte, so the glyph index is the
        // distance to skip.
        SeekChecked(in, int64_t{Tell_InputStream(in)} + index);
        fd = ReadUnsignedByte(in);
    } else if (format == 3) {
        const uint16_t ranges = ReadCffUInt16(in);
        // Ranges are sorted by first glyph, and the last one starting at or before index wins.
        // With starts 0 (FD 0) and 50 (FD 1) and sentinel 100, glyph 60 takes 0, then 1, and stops
        // at 100 with FD 1.
        for (int32_t r = 0; r <= ranges; ++r) {
            const uint16_t first = ReadCffUInt16(in);
            if (first > index)
                break;
            if (r == ranges)
                break; // the sentinel holds no FD
            fd = ReadUnsignedByte(in);
        }
    }
    return fd < t->fdCount ? fd : -1;
}

} // namespace

// Decodes an integer whose first byte v is already read. The forms join without gaps: one byte
// covers -107 to 107, two bytes cover 108 to 1131 and -108 to -1131. For example 139 is 0, 247
// then 0 is 108, and 254 then 255 is -1131. Any other first byte gives 0 and reads nothing more.
int32_t READ_INTEGER(uint8_t v, InputStream* in)
{
    if (v == 28)
        return ReadInt16(in);
    if (v == 29)
        return ReadInt32(in);
    if (v >= 32 && v <= 246)
        return v - 139;
    if (v >= 247 && v <= 250)
        return (v - 247) * 256 + ReadUnsignedByte(in) + 108;
    if (v >= 251 && v <= 254)
        return -(v - 251) * 256 - ReadUnsignedByte(in) - 108;
    return 0;
}

Fix16Dot16 READ_REAL(InputStream* in)
{
    Fix16Dot16 thousand;
    return ReadReal(in, &thousand);
}

namespace {

// Turns packed decimal digits, two per byte, into text and converts that twice: as it stands, and
// with the point moved three places for thousand. Nibbles 0, A, 0, 0, 1, F become "0.001", giving
// 1.0 in thousand.
Fix16Dot16 ReadReal(InputStream* in, Fix16Dot16* thousand)
{
    // Room for the longest accepted number plus a point put in before a bare exponent.
    uint8_t text[kCFFMaxRealChars + 2];
    int n = 0;
    bool point = false;
    auto put = [&](uint8_t c) {
        // Bounds the text, since the number ends only at an F nibble and font data may never
        // supply one.
        if (n >= kCFFMaxRealChars) {
            Fail(in->mem);
            return;
        }
        text[n++] = c;
    };
    for (;;) {
        const uint8_t b = ReadUnsignedByte(in);
        for (int half = 0; half < 2; ++half) {
            const int nib = half == 0 ? b >> 4 : b & 0x0F;
            if (nib == 0xF) {
                *thousand = ATOFixed(text, text + n, 3);
                return ATOFixed(text, text + n, 0);
            }
            if (nib <= 9) {
                put(static_cast<uint8_t>('0' + nib));
            } else if (nib == 0xA) {
                put('.');
                point = true;
            } else if (nib == 0xB || nib == 0xC) {
                // Nibbles 1, C, 3 have no point of their own and become "1.E-3".
                if (!point) {
                    put('.'); // the decimal reader takes an exponent only after a point
                    point = true;
                }
                put('E');
                if (nib == 0xC)
                    put('-');
            } else if (nib == 0xE) {
                put('-');
            }
        }
    }
}

} // namespace

// Reads the offset array but not the objects, and leaves the stream just after the INDEX. Object i
// spans offsets[i] to offsets[i + 1], so there is one more offset than objects: offsets 1, 4, 4, 9
// describe sizes 3, 0 and 5.
CFFIndexClass* tsi_NewCFFIndexClass(tsiMemhandler* mem, InputStream* in)
{
    auto* x = static_cast<CFFIndexClass*>(tsi_AllocMem(mem, sizeof(CFFIndexClass)));
    std::memset(static_cast<void*>(x), 0, sizeof(CFFIndexClass));
    x->mem = mem;
    x->count = ReadCffUInt16(in);
    if (x->count == 0) {
        // An empty INDEX is just its two count bytes, with no offset size and no offsets, so
        // offsets stays null and must not be read while count is 0.
        x->base = static_cast<int32_t>(Tell_InputStream(in)) - 1;
        return x;
    }
    x->offSize = ReadUnsignedByte(in);
    const int size = x->offSize >= 1 && x->offSize <= 3 ? x->offSize : 4;
    // The offsets must fit in the stream before they are allocated.
    if (int64_t{Tell_InputStream(in)} + int64_t{size} * (x->count + 1) > SizeInStream(in))
        Fail(mem);
    x->offsets = static_cast<uint32_t*>(tsi_AllocMem(mem, (x->count + 1) * int32_t{sizeof(uint32_t)}));
    for (int32_t i = 0; i <= x->count; ++i) {
        // Refusing decreasing offsets keeps object sizes from going negative and makes the last
        // offset the largest, so one check of the end below covers them all.
        x->offsets[i] = ReadOffset(in, x->offSize);
        if (i > 0 && x->offsets[i] < x->offsets[i - 1])
            Fail(mem);
    }
    // Offsets count from 1, so the base lies one byte before the object data.
    x->base = static_cast<int32_t>(Tell_InputStream(in)) - 1;
    SeekChecked(in, int64_t{x->base} + x->offsets[x->count]);
    return x;
}

void tsi_DeleteCFFIndexClass(CFFIndexClass* x)
{
    if (!x)
        return;
    tsi_DeAllocMem(x->mem, x->offsets);
    tsi_DeAllocMem(x->mem, x);
}

// Returns a copy the caller must free with tsi_DeAllocMem, or null without touching length when n
// is out of range. Two zero bytes follow the data so it can be used as a string; length leaves
// them out.
uint8_t* tsi_GetCFFData(CFFIndexClass* x, InputStream* in, int32_t n, int32_t* length)
{
    if (n < 0 || n >= x->count)
        return nullptr;
    const int32_t size = static_cast<int32_t>(x->offsets[n + 1] - x->offsets[n]);
    StreamPosition keep(in);
    SeekChecked(in, int64_t{x->base} + x->offsets[n]);
    if (int64_t{Tell_InputStream(in)} + size > SizeInStream(in))
        Fail(x->mem);
    auto* data = static_cast<uint8_t*>(tsi_AllocMem(x->mem, size + 2));
    ReadSegment(in, data, size);
    data[size] = data[size + 1] = 0;
    if (length)
        *length = size;
    return data;
}

// The bias is added to a subroutine number in a charstring, so that small signed numbers reach the
// whole INDEX: with 100 subroutines the bias is 107 and the number -107 calls subroutine 0. A null
// INDEX counts as empty.
int32_t CFFSubrBias(const CFFIndexClass* x)
{
    const int32_t count = x ? x->count : 0;
    return count < 1240 ? 107 : count < 33900 ? 1131 : 32768;
}

// Sets the defaults, then lets the operators present replace them. The memset drops any pointers d
// held, so d must not own arrays on entry. With n out of range the defaults alone remain.
void tsi_ParseCFFTopDict(CFFIndexClass* x, InputStream* in, CFFTopDict* d, int32_t n)
{
    tsiMemhandler* mem = x->mem;
    std::memset(static_cast<void*>(d), 0, sizeof(CFFTopDict));
    d->underlinePosition = -100;
    d->underlineThickness = 50;
    d->charstringType = 2;
    d->numMasters = 1;
    d->fontMatrix[0] = d->fontMatrix[3] = kFixOne;
    d->cidCount = 8720;
    d->version = d->notice = d->fullName = d->familyName = d->weight = d->copyright = kCFFNoSID;
    if (n < 0 || n >= x->count)
        return;
    StreamPosition keep(in);
    SeekChecked(in, int64_t{x->base} + x->offsets[n]);
    const int64_t end = int64_t{x->base} + x->offsets[n + 1];
    ReadDict(in, end, [&](int op, const DictOperands& o) {
        auto sid = [&](int i) { return static_cast<uint16_t>(o.Int(i)); };
        switch (op) {
        case 0:
            d->version = sid(0);
            break;
        case 1:
            d->notice = sid(0);
            break;
        case 2:
            d->fullName = sid(0);
            break;
        case 3:
            d->familyName = sid(0);
            break;
        case 4:
            d->weight = sid(0);
            break;
        case 5:
            // Reals lose their fraction here, as they do for the other fields read through Int().
            for (int i = 0; i < 4; ++i)
                d->fontBBox[i] = o.Int(i);
            break;
        case 13:
            d->uniqueID = o.Int(0);
            break;
        case 14:
            // Frees the array of an earlier occurrence, since a dictionary may repeat the
            // operator.
            tsi_DeAllocMem(mem, d->xuid);
            d->xuid =
                static_cast<int32_t*>(tsi_AllocMem(mem, std::max(o.count, 1) * int32_t{sizeof(int32_t)}));
            d->xuidCount = o.count;
            for (int i = 0; i < o.count; ++i)
                d->xuid[i] = o.Int(i);
            break;
        case 15:
            d->charsetOffset = o.Int(0);
            break;
        case 16:
            d->encodingOffset = o.Int(0);
            break;
        case 17:
            d->charStringsOffset = o.Int(0);
            break;
        case 18:
            d->privateSize = o.Int(0);
            d->privateOffset = o.Int(1);
            break;
        case 1200:
            d->copyright = sid(0);
            break;
        case 1201:
            d->isFixedPitch = o.Int(0);
            break;
        case 1202:
            d->italicAngle = o.Fix(0);
            break;
        case 1203:
            d->underlinePosition = o.Int(0);
            break;
        case 1204:
            d->underlineThickness = o.Int(0);
            break;
        case 1205:
            d->paintType = o.Int(0);
            break;
        case 1206:
            d->charstringType = static_cast<uint8_t>(o.Int(0));
            break;
        case 1207: {
            // The two middle operands change places to fit the order of fontMatrix, and the
            // translation operands are not kept. Thousand() matches the default of 1.0 set above.
            d->fontMatrix[0] = o.Thousand(0);
            d->fontMatrix[2] = o.Thousand(1);
            d->fontMatrix[1] = o.Thousand(2);
            d->fontMatrix[3] = o.Thousand(3);
            break;
        }
        case 1208:
            d->strokeWidth = o.Int(0);
            break;
        case 1224: {
            // Operands are the master count, the weights, then three numbers counted from the end.
            // With 7 operands the weights are 1 to 3, the transient array size is 4, and ndv and
            // cdv are 5 and 6.
            if (o.count < 4)
                break;
            d->numMasters = o.Int(0);
            d->weightCount = o.count - 4;
            for (int i = 0; i < d->weightCount; ++i)
                d->weights[i] = o.Fix(1 + i);
            // The transient array holds at most one entry per operand the stack can carry.
            d->transientCount = std::clamp(o.Int(o.count - 3), 0, kCFFMaxOperands);
            tsi_DeAllocMem(mem, d->transient);
            d->transient = static_cast<int32_t*>(
                tsi_AllocMem(mem, std::max(d->transientCount, 1) * int32_t{sizeof(int32_t)}));
            std::memset(d->transient, 0, std::max(d->transientCount, 1) * sizeof(int32_t));
            d->ndv = static_cast<uint16_t>(o.Int(o.count - 2));
            d->cdv = static_cast<uint16_t>(o.Int(o.count - 1));
            break;
        }
        case 1230:
            // The presence of this operator, not its operands, makes the font CID-keyed.
            d->isCID = true;
            d->registryROS = sid(0);
            d->orderingROS = sid(1);
            d->supplementROS = o.Int(2);
            break;
        case 1231:
            d->cidFontVersion = o.Int(0);
            break;
        case 1232:
            d->cidFontRevision = o.Int(0);
            break;
        case 1233:
            d->cidFontType = o.Int(0);
            break;
        case 1234:
            d->cidCount = o.Int(0);
            break;
        case 1235:
            d->uidBase = o.Int(0);
            break;
        case 1236:
            d->fdArrayOffset = o.Int(0);
            break;
        case 1237:
            d->fdSelectOffset = o.Int(0);
            break;
        case 1238:
            d->fontName = o.Int(0);
            break;
        default:
            break;
        }
    });
}

// Leaves p zeroed when there is no private dictionary, so widths are 0 and there are no local
// subroutines. It just records where the subroutines lie; ReadPrivateRecord loads them.
void tsi_ParsePrivateDictData(CFFClass* t, CFFTopDict* d, CFFPrivateDict* p)
{
    std::memset(static_cast<void*>(p), 0, sizeof(CFFPrivateDict));
    if (d->privateSize <= 0 || d->privateOffset < 0)
        return;
    InputStream* in = t->stream;
    StreamPosition keep(in);
    const int64_t start = int64_t{t->cffStart} + d->privateOffset;
    SeekChecked(in, start);
    ReadDict(in, std::min<int64_t>(start + d->privateSize, SizeInStream(in)),
             [&](int op, const DictOperands& o) {
                 if (op == 19)
                     p->subrsOffset = o.Int(0);
                 else if (op == 20)
                     p->defaultWidthX = o.Int(0);
                 else if (op == 21)
                     p->nominalWidthX = o.Int(0);
             });
    if (p->subrsOffset != 0) {
        // The Subrs offset counts from the start of the private dictionary, not of the CFF data.
        // Position 0 is refused because subrsPosition uses 0 for none.
        const int64_t pos = start + p->subrsOffset;
        if (pos <= 0 || pos > SizeInStream(in))
            Fail(t->mem);
        p->subrsPosition = static_cast<int32_t>(pos);
    }
}

CFFClass* tsi_NewCFFClass(tsiMemhandler* mem, InputStream* in, int32_t fontIndex)
{
    return NewCFFClass(mem, in, fontIndex, 0, true);
}

CFFClass* tsi_NewCFFClassOTF(tsiMemhandler* mem, InputStream* in, int32_t fontIndex, int32_t cffOffset)
{
    return NewCFFClass(mem, in, fontIndex, cffOffset, false);
}

// Frees everything the constructor made. The stream is left alone, and privateDict and
// localSubrIndex go with the dictionaries they point into.
void tsi_DeleteCFFClass(CFFClass* t)
{
    if (!t)
        return;
    tsiMemhandler* mem = t->mem;
    for (int32_t i = 0; i < t->fdCount; ++i)
        FreeTopDict(mem, &t->fdDicts[i]);
    tsi_DeAllocMem(mem, t->fdDicts);
    FreeTopDict(mem, &t->topDict);
    tsi_DeleteCFFIndexClass(t->nameIndex);
    tsi_DeleteCFFIndexClass(t->topDictIndex);
    tsi_DeleteCFFIndexClass(t->stringIndex);
    tsi_DeleteCFFIndexClass(t->globalSubrIndex);
    tsi_DeleteCFFIndexClass(t->charStringsIndex);
    tsi_DeleteCFFIndexClass(t->fdArrayIndex);
    if (t->glyphNames)
        Delete_hashClass(t->glyphNames);
    if (t->codeForSID)
        Delete_hashClass(t->codeForSID);
    tsi_DeAllocMem(mem, t->charset);
    tsi_DeAllocMem(mem, t);
}

// Returns a new glyph the caller must delete, empty but with phantom points when the index is out
// of range or its FD is invalid. State passes through t: the glyph, pen position, width and
// counters are reset here because Type2BuildChar works on the same object.
GlyphClass* tsi_T2GetGlyphByIndex(CFFClass* t, int32_t index, uint16_t* aw, uint16_t* ah)
{
    GlyphClass* g = New_EmptyGlyph(t->mem, 0, 0, 0, 0);
    g->curveType = 3;
    t->glyph = g;
    t->stackCount = 0;
    if (index >= 0 && index < t->numGlyphs) {
        bool draw = true;
        if (t->topDict.isCID) {
            const int32_t fd = FDOfGlyph(t, index);
            draw = fd >= 0;
            if (draw)
                MakeCurrent(t, t->fdDicts[fd].priv);
        }
        // The width that stands unless the charstring gives another.
        t->advanceX = t->privateDict ? t->privateDict->defaultWidthX : 0;
        t->advanceY = t->xMin = 0;
        t->currentX = t->currentY = 0;
        t->stemCount = t->contourOpen = t->widthSeen = t->stackClearSeen = 0;
        if (draw) {
            CFFIndexClass* cs = t->charStringsIndex;
            StreamPosition keep(t->stream);
            SeekChecked(t->stream, int64_t{cs->base} + cs->offsets[index]);
            // A fresh allowance for each glyph, which bounds the work a charstring and its
            // subroutine calls can cause.
            t->opsLeft = kT2MaxBytesPerGlyph;
            Type2BuildChar(t, t->stream, static_cast<int32_t>(cs->offsets[index + 1] - cs->offsets[index]),
                           0);
        }
        // Taken again from t->glyph, so that a glyph object put there during building is the one
        // finished and returned.
        g = t->glyph;
        glyph_CloseContour(g);
        // Measured before the phantom points are set, so the outline alone decides it; a glyph
        // without points gives 0.
        t->xMin = g->pointCount > 0 ? g->origX[0] : 0;
        for (int i = 1; i < g->pointCount; ++i)
            t->xMin = std::min<int32_t>(t->xMin, g->origX[i]);
    }
    SetCharstringPhantomPoints(g, t->advanceX, t->advanceY, t->upem);
    *aw = static_cast<uint16_t>(t->advanceX);
    *ah = static_cast<uint16_t>(t->upem);
    t->glyph = nullptr;
    FlipContourDirection(g);
    return g;
}

// Takes the reader as void* so it can serve as a callback. The width is known only after running
// the charstring, so a whole glyph is built and discarded for each call.
uint16_t FF_GetAW_CFFClass(void* reader, int32_t index)
{
    auto* t = static_cast<CFFClass*>(reader);
    uint16_t aw = 0;
    uint16_t ah = 0;
    Delete_GlyphClass(tsi_T2GetGlyphByIndex(t, index, &aw, &ah));
    return aw;
}

// Maps a code to a glyph, 0 when there is none. For a CID-keyed font the code is itself the CID;
// otherwise it goes through encoding to a SID. The binary search relies on SortCharset having run.
uint16_t tsi_T2GetGlyphIndex(CFFClass* t, uint32_t code)
{
    // Cleared first so that each early return leaves it false.
    t->lastLookupFound = false;
    uint32_t key;
    if (t->topDict.isCID) {
        if (code == 0 || code > 0xFFFF)
            return 0;
        key = code;
    } else {
        if (code >= 256)
            return 0;
        key = t->encoding[code];
        if (key == 0 || key == kCFFNoSID)
            return 0;
    }
    int32_t lo = 0;
    int32_t hi = t->numGlyphs - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const uint16_t sid = t->charset[mid].sid;
        if (sid == key) {
            t->lastLookupFound = true;
            return t->charset[mid].glyphIndex;
        }
        if (sid < key)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return 0;
}

// Tells whether name is the string of sid, comparing with the standard strings below
// kCFFStdStrings and with the font's own INDEX from there on. The constructor hands it to the name
// table together with the reader.
int T2stringsAreEqual(void* reader, const char* name, uint16_t sid)
{
    auto* t = static_cast<CFFClass*>(reader);
    if (sid < kCFFStdStrings)
        return std::strcmp(name, CFFStandardString(sid)) == 0;
    int32_t length = 0;
    uint8_t* s = tsi_GetCFFData(t->stringIndex, t->stream, sid - kCFFStdStrings, &length);
    if (!s)
        return 0;
    // The length is compared as well because font strings may contain zero bytes, which would end
    // a plain string comparison early.
    const bool same = std::strlen(name) == static_cast<size_t>(length) &&
                      std::memcmp(name, s, static_cast<size_t>(length)) == 0;
    tsi_DeAllocMem(t->mem, s);
    return same;
}

// Answers name ID 4 alone, with the entry of the name INDEX for this font. The result is a copy
// for the caller to free, or null.
uint8_t* GetT2NameProperty(CFFClass* t, uint16_t /*languageID*/, uint16_t nameID)
{
    if (nameID != 4)
        return nullptr;
    return tsi_GetCFFData(t->nameIndex, t->stream, t->fontIndex);
}

} // namespace Fontara
