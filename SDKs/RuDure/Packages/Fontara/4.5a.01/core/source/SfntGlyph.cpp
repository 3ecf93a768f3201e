// Reading one glyph of an sfnt font: its metrics from hmtx and vmtx (or hhea), its outline from
// glyf (or the compact encoding of glyph data format 2000), and its four phantom points.
#include <algorithm>

#include "ComponentBuffer.h"
#include "Fontara/CFFClass.h"
#include "Fontara/PFRClass.h"
#include "Fontara/SfntClass.h"
#include "Fontara/StrokeFont.h"
#include "Fontara/T1Class.h"
#include "Fontara/T1Hint.h"

namespace Fontara {

namespace {

constexpr int16_t kCompactGlyphFormat = 2000;

struct GlyphMetrics {
    int32_t lsb = 0, aw = 0, tsb = 0, ah = 0;
};

GlyphMetrics MetricsOf(sfntClass* t, int32_t index)
{
    GlyphMetrics m;
    if (t->hmtx && index < t->hmtx->numGlyphs) {
        m.lsb = t->hmtx->lsb[index];
        m.aw = t->hmtx->aw[index];
    } else if (!t->hmtx) {
        m.aw = GetUPEM(t);
    }
    if (t->vmtx && index < t->vmtx->numGlyphs) {
        m.tsb = t->vmtx->lsb[index];
        m.ah = t->vmtx->aw[index];
    } else if (!t->vmtx && t->hhea) {
        m.ah = t->hhea->ascender + t->hhea->lineGap - t->hhea->descender;
        m.tsb = m.ah / 10;
    }
    return m;
}

void ReadInstructions(GlyphClass* g, InputStream* in, bool readHints)
{
    const auto length = static_cast<uint16_t>(ReadInt16(in));
    if (!readHints || length == 0) {
        Seek_InputStream(in, Tell_InputStream(in) + length);
        return;
    }
    g->instructions = static_cast<uint8_t*>(tsi_FastAllocN(g->mem, length, kFastInstructions));
    g->instructionLength = length;
    ReadSegment(in, g->instructions, length);
}

// Reads a stream's next bytes one number at a time straight from its data in memory (the
// outline's flags and coordinates are hundreds of small reads); a read past the stream's end
// raises the stream's error. Done() moves the stream past what was read.
class MemoryReader {
public:
    static bool Fits(const InputStream* in)
    {
        return in->privateBase && in->privateBase != in->cacheBuffer && in->pos >= in->posZero &&
               in->pos <= in->maxPos;
    }
    explicit MemoryReader(InputStream* in)
        : mIn(in), mAt(in->privateBase + in->pos), mEnd(in->privateBase + in->maxPos)
    {
    }
    uint8_t U8()
    {
        if (mAt == mEnd)
            tsi_Error(mIn->mem, kErrReadPastEnd);
        return *mAt++;
    }
    int16_t I16()
    {
        if (mEnd - mAt < 2)
            tsi_Error(mIn->mem, kErrReadPastEnd);
        const auto v = static_cast<int16_t>((mAt[0] << 8) | mAt[1]);
        mAt += 2;
        return v;
    }
    void Done() { mIn->pos = static_cast<uint32_t>(mAt - mIn->privateBase); }

private:
    InputStream* mIn;
    const uint8_t* mAt;
    const uint8_t* mEnd;
};

// The same reads through the stream, for streams not wholly in memory.
struct StreamReader {
    InputStream* in;
    uint8_t U8() { return ReadUnsignedByte(in); }
    int16_t I16() { return ReadInt16(in); }
    void Done() { }
};

// One coordinate of every point: a byte when the flag has shortBit (added with sameBit, else
// subtracted), nothing when it has sameBit alone (the same as the previous point), else a
// 16-bit delta. Coordinates accumulate in 16 bits.
template <class Reader>
void ReadCoordinates(Reader& in, const uint8_t* flags, int32_t n, uint8_t shortBit, uint8_t sameBit,
                     int16_t* out)
{
    int16_t v = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t flag = flags[i];
        if (flag & shortBit) {
            const uint8_t d = in.U8();
            v = static_cast<int16_t>((flag & sameBit) ? v + d : v - d);
        } else if (!(flag & sameBit)) {
            v = static_cast<int16_t>(v + in.I16());
        }
        out[i] = v;
    }
}

// The n points' flags (repeats expanded) and coordinates.
template <class Reader>
void ReadPoints(Reader& reader, GlyphClass* g, int32_t n)
{
    uint8_t* flags = g->onCurve;
    for (int32_t i = 0; i < n;) {
        const uint8_t flag = reader.U8();
        flags[i++] = flag;
        if (flag & 0x08) {
            int32_t repeat = reader.U8();
            if (repeat > n - i)
                repeat = n - i;
            while (repeat-- > 0)
                flags[i++] = flag;
        }
    }
    ReadCoordinates(reader, flags, n, 0x02, 0x10, g->origX);
    ReadCoordinates(reader, flags, n, 0x04, 0x20, g->origY);
}

// Calls read(reader) with a reader of the stream's data in memory where it lies there, else with
// one that reads through the stream, and moves the stream past what it read.
template <class Read>
void ReadWith(InputStream* in, Read&& read)
{
    if (MemoryReader::Fits(in)) {
        MemoryReader reader(in);
        read(reader);
        reader.Done();
    } else {
        StreamReader reader{in};
        read(reader);
    }
}

void ReadSimpleOutline(GlyphClass* g, InputStream* in, bool readHints)
{
    const int16_t contours = g->contourCount;
    if (contours <= kInlineContours) {
        g->startPoint = g->inlineStart;
        g->endPoint = g->inlineEnd;
    } else {
        auto* block = static_cast<int16_t*>(tsi_AllocMem(g->mem, 4 * contours));
        g->startPoint = block;
        g->endPoint = block + contours;
    }
    g->contourMax = contours;
    int32_t start = 0;
    ReadWith(in, [&](auto& reader) {
        for (int i = 0; i < contours; ++i) {
            const auto end = static_cast<uint16_t>(reader.I16());
            // Contour ends must rise, and the points must fit the 16-bit count with the phantoms.
            if (end < start || end >= 0x7FFF - kPhantomPoints)
                tsi_Error(g->mem, kErrReadPastEnd);
            g->startPoint[i] = static_cast<int16_t>(start);
            g->endPoint[i] = static_cast<int16_t>(end);
            start = end + 1;
        }
    });
    const int32_t n = start;
    ReadInstructions(g, in, readHints);
    AllocGlyphPointMemory(g, n);
    ReadWith(in, [&](auto& reader) { ReadPoints(reader, g, n); });
    uint8_t* flags = g->onCurve;
    for (int32_t i = 0; i < n; ++i)
        flags[i] &= 0x01;
    g->pointCount = static_cast<int16_t>(n);
}

GlyphClass* ReadGlyf(sfntClass* t, InputStream* in, bool readHints, const GlyphMetrics& m)
{
    GlyphClass* g = New_GlyphClass(t->mem);
    ReadWith(in, [g](auto& reader) {
        g->contourCount = reader.I16();
        g->xMin = reader.I16();
        g->yMin = reader.I16();
        g->xMax = reader.I16();
        g->yMax = reader.I16();
    });
    if (g->contourCount == 0) {
        Delete_GlyphClass(g);
        return New_EmptyGlyph(t->mem, m.lsb, m.aw, m.tsb, m.ah);
    }
    if (g->contourCount < 0) {
        const uint16_t lastFlags = ReadComponentRecords(g, in);
        if (lastFlags & kWeHaveInstructions)
            ReadInstructions(g, in, readHints);
        AllocGlyphPointMemory(g, 0);
    } else {
        ReadSimpleOutline(g, in, readHints);
    }
    glyph_SetPhantomPoints(g, g->xMin, g->yMax, m.lsb, m.aw, m.tsb, m.ah);
    return g;
}

} // namespace

GlyphClass* GetGlyphByIndex(sfntClass* t, int32_t index, bool readHints, uint16_t* aw, uint16_t* ah)
{
    uint16_t width = 0;
    uint16_t height = 0;
    GlyphClass* read = nullptr;
    auto* hints = static_cast<FFT1HintClass*>(readHints ? t->t1Hint : nullptr);
    if (t->T1) {
        const int32_t size = (t->xPPEm == -1 || t->yPPEm == -1) ? 0 : std::min(t->xPPEm, t->yPPEm);
        read = tsi_T1GetGlyphByIndex(static_cast<T1Class*>(t->T1), index, &width, &height, hints, size);
    } else if (t->cff) {
        read = tsi_T2GetGlyphByIndex(static_cast<CFFClass*>(t->cff), index, &width, &height);
    } else if (t->PFR) {
        read = tsi_PFRGetGlyphByIndex(static_cast<PFRClass*>(t->PFR), index, &width, &height, hints);
    }
    if (read) {
        // A glyph without contours has no stems to fit: its recorded ones are dropped now.
        if (hints && read->contourCount == 0)
            FFT1HintClass_releaseMem(hints);
        read->glyphIndex = static_cast<uint16_t>(index);
        if (aw)
            *aw = width;
        if (ah)
            *ah = height;
        return read;
    }
    if (t->head && t->head->glyphDataFormat == kStrokeFontFormat) {
        GlyphClass* stroked = ff_New_GlyphClassT2KS(t, nullptr, index, aw, ah, 0, 0);
        stroked->glyphIndex = static_cast<uint16_t>(index);
        return stroked;
    }
    GlyphClass* g;
    GlyphMetrics m;
    const bool readable = t->head && t->loca && (t->hmtx || t->vmtx) && index >= 0 && index < t->numGlyphs &&
                          t->head->glyphDataFormat != kStrokeFontFormat;
    const sfnt_DirectoryEntry* glyf = t->glyf;
    if (!readable || !glyf || index + 1 >= t->loca->n) {
        g = New_EmptyGlyph(t->mem, 0, 0, 0, 0);
    } else {
        m = MetricsOf(t, index);
        const uint32_t from = t->loca->offsets[index];
        const uint32_t to = t->loca->offsets[index + 1];
        // An empty range, or one that runs backwards, holds no outline.
        if (to <= from) {
            g = New_EmptyGlyph(t->mem, m.lsb, m.aw, m.tsb, m.ah);
        } else {
            const uint64_t at = static_cast<uint64_t>(glyf->offset) + from;
            InputStream* in =
                New_InputStream2(t->mem, t->in, at > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(at),
                                 to - from, true, nullptr);
            if (t->head->glyphDataFormat == kCompactGlyphFormat)
                g = New_GlyphClassT2K(t->mem, in, readHints, m.lsb, m.aw, m.tsb, m.ah);
            else
                g = ReadGlyf(t, in, readHints, m);
            Delete_InputStream(in, nullptr);
        }
    }
    g->glyphIndex = static_cast<uint16_t>(index);
    if (aw)
        *aw = static_cast<uint16_t>(m.aw);
    if (ah)
        *ah = static_cast<uint16_t>(m.ah);
    return g;
}

} // namespace Fontara
