// Stroke fonts: the ffst and ffhm tables, the number forms and glyph records of glyph data format
// 2002, the pen radius, line snapping and stroking (see StrokeFont.h).

#include "Fontara/StrokeFont.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Fontara/GlyphStroke.h"

namespace Fontara {

namespace {

// Coordinates, advances and pen limits from the font are multiplied by 8, leaving three extra bits
// for stroke positions. Values with and without the factor must not be mixed.
constexpr int kCoordinateFactor = 8;
constexpr int kSnapRows = 128;

template <class T>
T* NewStrokeRecord(tsiMemhandler* mem)
{
    // Unlike a plain allocation this zeroes the record, but it does not store the handler; callers
    // must set mem themselves or the matching Delete function cannot free it.
    return new (tsi_AllocMem(mem, sizeof(T))) T{};
}

// Contours and points read so far, with the extent of the record's own points.
struct Reading {
    // The extremes start at opposite ends of the range so that the first point read replaces them.
    int16_t xMin = 0x7FFF;
    int16_t yMax = -32767;
};

GlyphClass* Ensure(sfntClass* font, GlyphClass* g)
{
    // Glyphs are created lazily, so a record without components or contours can leave the pointer
    // null.
    return g ? g : New_GlyphClass(font->mem);
}

// Appends a contour of the given length (minus 1) after the glyph's last one.
void AddContour(GlyphClass* g, int32_t lengthMinusOne)
{
    // A negative count, as a composite glyph carries, is treated as no contours.
    const int32_t count = g->contourCount > 0 ? g->contourCount : 0;
    if (count + 1 > 0x7FFF)
        tsi_Error(g->mem, kErrReadPastEnd);
    // The arrays grow by half at a time, so many contours do not copy them over and over.
    if (g->contourMax < count + 1)
        glyph_AllocContours(g, static_cast<int16_t>(std::min(count + count / 2 + 8, 0x7FFF)));
    // Contours are packed without gaps: lengths minus one of 3 and then 2 give points 0 to 3 and 4
    // to 6.
    const int32_t start = count > 0 ? g->endPoint[count - 1] + 1 : 0;
    const int64_t end = int64_t(start) + lengthMinusOne;
    // Leaves room for the phantom points after the outline, so that their indices still fit in 16
    // bits.
    if (end >= 0x7FFF - kPhantomPoints)
        tsi_Error(g->mem, kErrReadPastEnd);
    g->startPoint[count] = static_cast<int16_t>(start);
    g->endPoint[count] = static_cast<int16_t>(end);
    g->contourCount = static_cast<int16_t>(count + 1);
}

// The record's own contours and points, appended.
void ReadOwnContours(GlyphClass* g, InputStream* in, uint16_t contours, Reading* extent)
{
    const int32_t firstNew = g->contourCount > 0 ? g->contourCount : 0;
    // Contour lengths are stored in pairs. With three contours two pairs are read and the fourth
    // number is dropped. The 32-bit counter keeps c += 2 from wrapping when the count is 65535.
    for (uint32_t c = 0; c < contours; c += 2) {
        uint16_t even = 0, odd = 0;
        ff_Read2Numbers(in, &even, &odd);
        AddContour(g, even);
        if (c + 1 < contours)
            AddContour(g, odd);
    }
    if (g->contourCount <= firstNew)
        return;
    // Counts the points of the contours added here alone; points already in the glyph from
    // components are left out.
    const int32_t points = g->endPoint[g->contourCount - 1] + 1 - g->startPoint[firstNew];
    // Deltas start from the origin for each record and run on across its contours, without a reset
    // between them.
    int16_t x = 0, y = 0;
    for (int32_t i = 0; i < points; ++i) {
        int16_t first = 0, second = 0;
        const uint8_t onCurve = ReadDeltaXYValue(in, &first, &second);
        // In a stroke record the value carrying the on-curve bit is the y delta.
        y = static_cast<int16_t>(y + first);
        x = static_cast<int16_t>(x + second);
        glyph_AddPoint(g, x, y, onCurve);
        extent->xMin = std::min(extent->xMin, x);
        extent->yMax = std::max(extent->yMax, y);
    }
}

// An offset (or scale) pair: x = 2a + flag, y = b.
void ReadPair(InputStream* in, int32_t* x, int32_t* y)
{
    int16_t a = 0, b = 0;
    const uint8_t flag = ReadDeltaXYValue(in, &a, &b);
    *x = 2 * a + flag;
    *y = b;
}

// A component's scale of 1 in 4.12 fixed point: its points are appended as they are.
constexpr int32_t K_UNIT_4DOT12 = 4096;

int32_t To4Dot12(int32_t s)
{
    // s is the difference from full size in 1/256 steps: 0 gives 4096, which leaves points
    // unscaled, and 128 gives 384 / 256 = 1.5, or 6144.
    const Fix16Dot16 factor = util_FixDiv(256 + s, 256);
    return static_cast<int32_t>((int64_t(factor) * 4096 + 0x8000) >> 16);
}

GlyphClass* ReadRecord(sfntClass* font, GlyphClass* g, int32_t index, int depth, Reading* extent);

// Reads another glyph's record onto the end of g, then scales and moves just the points that were
// added. The component's extent goes into a throwaway Reading, so it does not affect the extent of
// the parent.
GlyphClass* AppendComponent(sfntClass* font, GlyphClass* g, uint32_t index, int depth, int32_t dx, int32_t dy,
                            int32_t fx, int32_t fy)
{
    // The glyph must exist here because its point count is read before the component is.
    g = Ensure(font, g);
    const int32_t before = g->pointCount;
    Reading ignored;
    // An index too large for int32_t is cut to the largest one, which stays non-negative after the
    // cast and is then turned away by the numGlyphs test in ReadRecord.
    g = ReadRecord(font, g, static_cast<int32_t>(std::min<uint32_t>(index, 0x7FFFFFFF)), depth + 1, &ignored);
    for (int32_t i = before; i < g->pointCount; ++i) {
        // Scaling comes before the offset, and 2048 is half a unit of the 12-bit fraction, for
        // rounding. A coordinate of 100 at scale 6144 becomes (614400 + 2048) >> 12 = 150.
        const int64_t x = (int64_t(g->origX[i]) * fx + 2048) >> 12;
        const int64_t y = (int64_t(g->origY[i]) * fy + 2048) >> 12;
        g->origX[i] = static_cast<int16_t>(dx + x);
        g->origY[i] = static_cast<int16_t>(dy + y);
    }
    return g;
}

// Appends one glyph record to g and returns the glyph, which may be newly created. A missing
// table, an index out of range or an empty record returns g unchanged, and that can be null.
GlyphClass* ReadRecord(sfntClass* font, GlyphClass* g, int32_t index, int depth, Reading* extent)
{
    const sfnt_DirectoryEntry* glyf = GetTableDirEntry_sfntClass(font, Tag("glyf"));
    if (!glyf || !font->sloc || index < 0 || index >= font->numGlyphs)
        return g;
    InputStream* in = font->in;
    // The offset lookups below seek in the shared font stream, so its position is saved here and
    // put back after them.
    const uint32_t position = Tell_InputStream(in);
    const uint32_t from = FF_SLOC_MapIndexToOffset(font->sloc, in, static_cast<uint16_t>(index));
    // A record ends where the next glyph's begins, cut to the length of the glyf table.
    const uint32_t to =
        std::min(FF_SLOC_MapIndexToOffset(font->sloc, in, static_cast<uint16_t>(index + 1)), glyf->length);
    Seek_InputStream(in, position);
    if (to <= from)
        return g;
    // A separate stream limited to this record is used, so that the counts and points below are
    // read relative to its own bytes.
    InputStream* s = New_InputStream2(font->mem, in, glyf->offset + from, to - from, false, nullptr);
    uint16_t plain = 0, offset = 0, scaled = 0, contours = 0;
    ff_Read4Numbers(s, &plain, &offset, &scaled, &contours);
    // Components are followed from the top level only; a component's own component sections are
    // not read, and its contours are read from where they would begin.
    if (depth == 0) {
        // The three component sections follow one another in the stream: index alone, offset and
        // index, then offset, scale and index. They must be read in that order, and before the
        // record's own contours.
        for (uint32_t i = 0; i < plain; ++i)
            g = AppendComponent(font, g, ReadLowUnsignedNumber(s), depth, 0, 0, K_UNIT_4DOT12, K_UNIT_4DOT12);
        for (uint32_t i = 0; i < offset; ++i) {
            int32_t x = 0, y = 0;
            ReadPair(s, &x, &y);
            g = AppendComponent(font, g, ReadLowUnsignedNumber(s), depth, x, y, K_UNIT_4DOT12, K_UNIT_4DOT12);
        }
        for (uint32_t i = 0; i < scaled; ++i) {
            int32_t x = 0, y = 0, sx = 0, sy = 0;
            ReadPair(s, &x, &y);
            ReadPair(s, &sx, &sy);
            g = AppendComponent(font, g, ReadLowUnsignedNumber(s), depth, x, y, To4Dot12(sx), To4Dot12(sy));
        }
    }
    if (contours > 0) {
        g = Ensure(font, g);
        ReadOwnContours(g, s, contours, extent);
    }
    Delete_InputStream(s, nullptr);
    return g;
}

// Snaps the lines along one axis (coordinates in values) to the pixel grid.
void SnapAxis(GlyphClass* g, int16_t* values, int32_t r, Fix16Dot16 scale, int32_t greyLevel)
{
    if (scale <= 0 || g->pointCount < 2)
        return;
    // The stroke width in 26.6 pixels. even is true when it rounds to an even number of pixels:
    // 128 gives (96 >> 6) & 1 = 1, while 64 gives 0.
    const Fix16Dot16 w = util_FixMul(2 * r, scale);
    const bool even = (w + 32 > 63) && (((w - 32) >> 6) & 1);
    // Font units per pixel, used to turn a pixel shift back into font units.
    const auto inverse = static_cast<int16_t>(util_FixDiv(64, scale));
    bool marks[kSnapRows] = {};
    // Lines are found on a copy of the unmoved values, because snapping one segment also moves the
    // start of the next and would change the test for it.
    auto* before = static_cast<int16_t*>(tsi_AllocMem(g->mem, g->pointCount * 2));
    std::memcpy(before, values, static_cast<size_t>(g->pointCount) * 2);
    for (int c = 0; c < g->contourCount; ++c) {
        // Stops before the last point, so the step from the end of a contour back to its start is
        // not treated as a line.
        for (int32_t i = g->startPoint[c]; i < g->endPoint[c]; ++i) {
            // A segment counts as lying along the grid when its ends differ by at most one unit on
            // this axis.
            if (std::abs(before[i + 1] - before[i]) > 1)
                continue;
            const int32_t d = before[i];
            const Fix26Dot6 f = util_FixMul(d, scale);
            // Strokes of even width are centred on a pixel edge and odd ones on a pixel centre, so
            // that both sides of the stroke fall on edges. A position of 100 goes to 128 when even
            // and to 96 when odd.
            const Fix26Dot6 pixel = even ? static_cast<int16_t>((f + 32) & ~63) : (f & ~63) | 32;
            // The second modulo brings negative rows into range: row -3 becomes 125.
            const int32_t row = ((pixel / 64) % kSnapRows + kSnapRows) % kSnapRows;
            const bool free =
                !marks[row] && !marks[(row + 1) % kSnapRows] && !marks[(row + kSnapRows - 1) % kSnapRows];
            // Without grey levels each line found is snapped. With them, a line stays put when its
            // row or a neighbouring one is taken, so close lines are not pushed together.
            if (greyLevel == 0 || free) {
                const int32_t moved = (pixel - f) * inverse;
                // Both branches round the size of the shift, so moves up and down behave alike.
                // With 128 units per pixel a shift of -10 gives (32 + 1280) >> 6 = 20 units down.
                const int32_t j = pixel - f >= 0 ? d + ((moved + 32) >> 6) : d - ((32 - moved) >> 6);
                values[i] = values[i + 1] = static_cast<int16_t>(j);
            }
            marks[row] = true;
        }
    }
    tsi_DeAllocMem(g->mem, before);
}

} // namespace

// Starts from default parameters and overrides them with number and value pairs from the table.
// Without a stream, or with a version other than 1, the defaults remain.
ffstClass* FF_New_ffstClass(tsiMemhandler* mem, InputStream* in, uint32_t length)
{
    auto* t = NewStrokeRecord<ffstClass>(mem);
    t->mem = mem;
    const int16_t defaults[kStrokeParameters] = {1, 2, 10, 0, 0};
    std::copy(defaults, defaults + kStrokeParameters, t->parameters);
    if (in) {
        t->version = ReadInt16(in);
        t->secondWord = ReadInt16(in);
        for (uint32_t at = 4; t->version == 1 && at < length; at += 4) {
            const int16_t number = ReadInt16(in);
            const int16_t value = ReadInt16(in);
            // Unknown parameter numbers are skipped, and a repeated number keeps its last value.
            if (number >= 0 && number < kStrokeParameters)
                t->parameters[number] = value;
        }
    }
    // Scaled once, after the table has been read, so that defaults and table values get the same
    // factor: the default limits 2 and 10 become 16 and 80.
    t->parameters[1] = static_cast<int16_t>(t->parameters[1] * kCoordinateFactor);
    t->parameters[2] = static_cast<int16_t>(t->parameters[2] * kCoordinateFactor);
    return t;
}

void FF_Delete_ffstClass(ffstClass* t)
{
    if (t)
        tsi_DeAllocMem(t->mem, t);
}

ffhmClass* FF_New_ffhmClass(tsiMemhandler* mem, InputStream* in)
{
    const int32_t version = ReadInt32(in);
    // Accepts major version 1 with any minor part. Other versions give null before anything is
    // allocated, so callers must expect null.
    if (version < 0x00010000 || version > 0x0001FFFF)
        return nullptr;
    const int32_t count = ReadInt32(in);
    // Both arrays must lie in the table before anything is allocated for them.
    if (count < 0 || uint64_t(count) * 4 + 4 > uint64_t(SizeInStream(in)) - Tell_InputStream(in))
        tsi_Error(mem, kErrReadPastEnd);
    auto* t = NewStrokeRecord<ffhmClass>(mem);
    t->mem = mem;
    t->version = version;
    t->count = count;
    t->defaultAdvance = static_cast<int16_t>(ReadInt16(in) * kCoordinateFactor);
    t->secondWord = ReadInt16(in);
    if (count > 0) {
        t->glyphIndices = static_cast<uint16_t*>(tsi_AllocMem(mem, 2 * count));
        t->advances = static_cast<int16_t*>(tsi_AllocMem(mem, 2 * count));
    }
    // The two arrays are parallel but stored one after the other: all glyph indices, then all
    // advances. FF_GetAW_ffhmClass searches the indices by halves and so needs them in ascending
    // order.
    for (int32_t i = 0; i < count; ++i)
        t->glyphIndices[i] = static_cast<uint16_t>(ReadInt16(in));
    for (int32_t i = 0; i < count; ++i)
        t->advances[i] = static_cast<int16_t>(ReadInt16(in) * kCoordinateFactor);
    return t;
}

void FF_Delete_ffhmClass(ffhmClass* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->glyphIndices);
    tsi_DeAllocMem(t->mem, t->advances);
    tsi_DeAllocMem(t->mem, t);
}

// Looks up a glyph's advance, already multiplied by the coordinate factor. Glyphs not listed, and
// tables with no entries, give the default advance. data must point to an ffhmClass and must not
// be null.
uint16_t FF_GetAW_ffhmClass(void* data, int32_t glyphIndex)
{
    const auto* t = static_cast<const ffhmClass*>(data);
    const auto key = static_cast<uint16_t>(glyphIndex);
    int32_t lo = 0;
    int32_t hi = t->count - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        if (t->glyphIndices[mid] == key)
            return static_cast<uint16_t>(t->advances[mid]);
        if (t->glyphIndices[mid] < key)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return static_cast<uint16_t>(t->defaultAdvance);
}

// Bytes from 0xF0 up carry four bits, lowest first, and announce another byte; a byte below 0xF0
// ends the number. F5 12 gives 5 + (0x12 << 4) = 293.
uint32_t ReadLowUnsignedNumber(InputStream* in)
{
    uint32_t value = 0;
    for (int shift = 0;; shift += 4) {
        const uint8_t b = ReadUnsignedByte(in);
        const uint32_t bits = b < 0xF0 ? b : (b & 0x0Fu);
        // Shifting a 32-bit value by 32 or more is undefined, so later bytes are consumed but add
        // nothing.
        if (shift < 32)
            value += bits << shift;
        if (b < 0xF0)
            return value;
    }
}

// Packs two numbers into shared bytes, low bits first: four bits for the first, three for the
// second and a lowest bit that says more follow. 0x35 then 0x10 give 19 and 2. Reading stops after
// eight bytes, and the results keep their low 16 bits.
void ff_Read2Numbers(InputStream* in, uint16_t* first, uint16_t* second)
{
    uint32_t a = 0, b = 0;
    for (int i = 0; i < 8; ++i) {
        const uint8_t byte = ReadUnsignedByte(in);
        const uint32_t data = byte >> 1;
        a |= ((data >> 3) & 0xF) << (4 * i);
        b |= (data & 0x7) << (3 * i);
        if (!(byte & 1))
            break;
    }
    *first = static_cast<uint16_t>(a);
    *second = static_cast<uint16_t>(b);
}

// Uses the same scheme with 1, 1, 2 and 3 bits per byte for the four numbers. The single byte 0xAC
// gives 1, 0, 2 and 6, and its clear lowest bit ends the read.
void ff_Read4Numbers(InputStream* in, uint16_t* n0, uint16_t* n1, uint16_t* n2, uint16_t* n3)
{
    uint32_t a = 0, b = 0, c = 0, d = 0;
    for (int i = 0; i < 8; ++i) {
        const uint8_t byte = ReadUnsignedByte(in);
        const uint32_t data = byte >> 1;
        a |= ((data >> 6) & 1) << i;
        b |= ((data >> 5) & 1) << i;
        c |= ((data >> 3) & 3) << (2 * i);
        d |= (data & 7) << (3 * i);
        if (!(byte & 1))
            break;
    }
    *n0 = static_cast<uint16_t>(a);
    *n1 = static_cast<uint16_t>(b);
    *n2 = static_cast<uint16_t>(c);
    *n3 = static_cast<uint16_t>(d);
}

int32_t ff_StrokePenRadius(const sfntClass* font)
{
    const auto* ffst = static_cast<const ffstClass*>(font->ffst);
    const int32_t minimum = ffst ? ffst->parameters[1] : 2 * kCoordinateFactor;
    const int32_t maximum = ffst ? ffst->parameters[2] : 10 * kCoordinateFactor;
    // strokeWeight is a 16.16 fraction between the two limits: with limits 16 and 80, a weight of
    // 0x8000 gives a radius of 48.
    int32_t r = minimum + util_FixMul(font->strokeWeight, maximum - minimum);
    const Fix16Dot16 scale = font->yScale;
    if (font->greyLevel == 0 && scale > 0) {
        // A whole number of pixels, at least one, so monochrome strokes keep an even weight.
        Fix26Dot6 width = (util_FixMul(2 * r, scale) + 32) & ~63;
        width = std::max(width, 64);
        r = util_FixDiv(width / 2, scale);
        // Fixed-point rounding can leave the width just short of the pixel count, so the radius is
        // raised until it gets there. The guard bounds the loop.
        for (int guard = 0; util_FixMul(2 * r, scale) < width && guard < 0x10000; ++guard)
            ++r;
    }
    return r;
}

GlyphClass* ff_New_GlyphClassT2KS(sfntClass* font, GlyphClass* glyph, int32_t index, uint16_t* aw,
                                  uint16_t* ah, int /*flag*/, int depth)
{
    Reading extent;
    GlyphClass* g = ReadRecord(font, glyph, index, depth, &extent);
    // Components are returned raw; the scaling, shifting, snapping and stroking below must happen
    // once, on the finished top-level glyph.
    if (depth > 0)
        return g;
    if (!g)
        g = New_EmptyGlyph(font->mem, 0, 0, 0, 0);
    // The phantom points are written even for an empty outline, so the point arrays have to exist.
    if (!g->origX)
        AllocGlyphPointMemory(g, 0);
    g->xMin = static_cast<int16_t>(extent.xMin * kCoordinateFactor);
    g->yMax = static_cast<int16_t>(extent.yMax * kCoordinateFactor);
    const int32_t w = GetSfntClassAdvanceWidth(font, index);
    const int32_t u = GetUPEM(font);
    const int32_t n = g->pointCount;
    // The phantom points sit at the origin, at the advance width, and at half the advance at em
    // height and at zero. They follow the outline without being counted in pointCount.
    const int16_t px[kPhantomPoints] = {0, static_cast<int16_t>(w), static_cast<int16_t>(w >> 1),
                                        static_cast<int16_t>(w >> 1)};
    const int16_t py[kPhantomPoints] = {0, 0, static_cast<int16_t>(u), 0};
    for (int i = 0; i < kPhantomPoints; ++i) {
        g->origX[n + i] = px[i];
        g->origY[n + i] = py[i];
        g->onCurve[n + i] = 1;
    }
    if (aw)
        *aw = static_cast<uint16_t>(w);
    if (ah)
        *ah = static_cast<uint16_t>(u);
    for (int32_t i = 0; i <= n; ++i) { // the outline and the first phantom point
        g->origX[i] = static_cast<int16_t>(g->origX[i] * kCoordinateFactor);
        g->origY[i] = static_cast<int16_t>(g->origY[i] * kCoordinateFactor);
    }
    // The radius is in multiplied units, so it can be added to the points only after the loop
    // above.
    const int32_t r = ff_StrokePenRadius(font);
    // A stroke drawn along y = 0 sits on the baseline.
    for (int32_t i = 0; i < n; ++i)
        g->origY[i] = static_cast<int16_t>(g->origY[i] + r);
    // Snapping comes after the shift by r, so it works on the heights that will be drawn, and
    // before stroking, while the points still describe centre lines.
    if (font->hintMode) {
        SnapAxis(g, g->origY, r, font->yScale, font->greyLevel);
        SnapAxis(g, g->origX, r, font->xScale, font->greyLevel);
    }
    // Stroking may return a different glyph, so g has to be taken from the result.
    if (font->renderMarker)
        g = ff_glyph_StrokeGlyph(g, r, kJoinBevel, kCapSquare, 1);
    // Raises the limits in maxp to what this glyph really has, measured after stroking. A negative
    // contour count is taken as 0, since casting it to 16 unsigned bits would give a huge limit.
    if (font->maxp) {
        font->maxp->maxPoints =
            std::max<uint16_t>(font->maxp->maxPoints, static_cast<uint16_t>(g->pointCount));
        font->maxp->maxContours = std::max<uint16_t>(
            font->maxp->maxContours, static_cast<uint16_t>(std::max<int16_t>(g->contourCount, 0)));
    }
    return g;
}

} // namespace Fontara
