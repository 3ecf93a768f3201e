// Embedded bitmap images: reading a glyph's metrics and pixels from EBDT, merging composites and
// scaling a strike's bitmap to the requested size (see SbitClass.h).

#include <algorithm>
#include <cstring>

#include "ErrorExit.h"
#include "Fontara/SbitClass.h"
#include "Fontara/T2K.h"

namespace Fontara {

namespace {

// With one of these bits set, Extract calls ScaleBits even at the strike's own size, because that
// is where the sub-pixel axis is tripled.
constexpr int kSbitLcdBits = T2K_LCD_HOR_RGB | T2K_LCD_HOR_BGR | T2K_LCD_VER_BGR | T2K_LCD_VER_RGB;
// Components drawn for one glyph at most, over all nesting levels: a composite whose components
// repeat themselves would otherwise multiply its work by its width at every level.
constexpr int kComponentBudget = 4096;

// One component of a composite, placed by its top-left corner. The offsets are unsigned, so a
// component cannot start left of or above the composite.
struct SbitComponent {
    uint16_t glyphCode;
    uint8_t xOffset, yOffset;
};

// Source pixels, most significant bits first.
class BitReader {
public:
    explicit BitReader(InputStream* in) : mIn(in) { }
    // Fetches a byte only when a bit of it is needed, so the stream never runs ahead of the
    // pixels. Leftover bits carry over to the next call, and so across rows unless Align is
    // called.
    uint32_t Read(int bits)
    {
        uint32_t value = 0;
        for (int i = 0; i < bits; ++i) {
            if (mCount == 0) {
                mByte = ReadUnsignedByte(mIn);
                mCount = 8;
            }
            --mCount;
            value = (value << 1) | ((mByte >> mCount) & 1u);
        }
        return value;
    }
    // Drops what is left of the current byte: byte-aligned rows start on a fresh one.
    void Align() { mCount = 0; }

private:
    // Borrowed; the stream's position moves on by whole bytes as pixels are read.
    InputStream* mIn;
    uint32_t mByte = 0;
    int mCount = 0;
};

// Maps a source pixel onto 0..greyMax, with the highest value reaching greyMax itself for the
// maxima 126 and 255. At depth 4 and greyMax 126, 15 gives 120 + 6 = 126 and 8 gives 64 + 4 = 68.
uint8_t GreyValue(uint32_t v, int depth, int greyMax)
{
    switch (depth) {
    case 1:
        return static_cast<uint8_t>(v ? greyMax : 0);
    case 2:
        return static_cast<uint8_t>(int(v) * greyMax / 3);
    case 4:
        return static_cast<uint8_t>(greyMax == 126 ? 8 * v + ((v / 2) & 6) : 17 * v);
    default:
        return static_cast<uint8_t>(greyMax == 255 ? v : (v * uint32_t(greyMax) + 127) / 255);
    }
}

// A pixel is black from the middle of its range upwards, for example from 8 of 0..15.
bool MonoValue(uint32_t v, int depth)
{
    switch (depth) {
    case 1:
        return v != 0;
    case 2:
        return v >= 2;
    case 4:
        return v >= 8;
    default:
        return v >= 128;
    }
}

// Grey takes one byte per pixel; mono packs eight, so a width of 10 needs 2 bytes.
int32_t RowBytesFor(int32_t width, bool grey)
{
    return grey ? width : (width + 7) / 8;
}

// A zeroed bitmap of rowBytes × height bytes, or null (size 0 included) with the size stored.
uint8_t* NewBitmap(tsiMemhandler* mem, SbitGlyphRecord* gInfo, int64_t rowBytes, int64_t height)
{
    // Computed in 64 bits and checked before it is narrowed to the 32-bit size field.
    const int64_t size = rowBytes * height;
    if (rowBytes < 0 || height < 0 || size > kSbitLargestBitmap)
        tsi_Error(mem, kErrNoMemory);
    gInfo->size = static_cast<int32_t>(size);
    if (size == 0)
        return nullptr;
    auto* bits = static_cast<uint8_t*>(tsi_AllocMem(mem, static_cast<int32_t>(size)));
    std::memset(bits, 0, static_cast<size_t>(size));
    return bits;
}

uint8_t* CreateBitMap(tsiMemhandler* mem, InputStream* in, SbitGlyphRecord* gInfo, int32_t width,
                      int32_t height, int bitDepth, uint8_t greyLevel, bool byteAligned, int32_t* rowBytes,
                      int greyMax)
{
    // The output depth follows greyLevel alone, whatever the depth of the source: 8 bits for grey,
    // otherwise 1.
    const bool grey = greyLevel != 0;
    gInfo->bitmapDepth = grey ? 8 : 1;
    *rowBytes = RowBytesFor(width, grey);
    // Only these depths are defined; another leaves the glyph without pixels.
    const bool knownDepth = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    uint8_t* bits = knownDepth ? NewBitmap(mem, gInfo, *rowBytes, height) : nullptr;
    // Pointer, row bytes and size are cleared together, so a glyph without pixels looks the same
    // whether its depth is unknown or its size is zero.
    if (!bits) {
        *rowBytes = 0;
        gInfo->size = 0;
        return nullptr;
    }
    // One reader serves the whole image, because packed rows may begin in the middle of a byte.
    BitReader reader(in);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = bits + y * *rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t v = reader.Read(bitDepth);
            if (grey)
                row[x] = GreyValue(v, bitDepth, greyMax);
            else if (MonoValue(v, bitDepth))
                row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
        // At width 10 and depth 1, three aligned rows take 6 bytes, while three packed rows share
        // 30 bits in 4 bytes.
        if (byteAligned)
            reader.Align();
    }
    return bits;
}

// The smallest k >= 0 with (k + 1) × to >= from / 2 + i × from.
int32_t SourceIndex(int32_t i, int32_t from, int32_t to)
{
    const int64_t need = int64_t(from / 2) + int64_t(i) * from;
    const int64_t k = (need + to - 1) / to - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(k, 0, from - 1));
}

int16_t ScaleMetric(int32_t v, int32_t to, int32_t from)
{
    // Adds half the divisor to round: 7 at size 10 becomes (84 + 5) / 10 = 8 at size 12. from is
    // the divisor and must not be zero.
    return static_cast<int16_t>((int64_t(v) * to + from / 2) / from);
}

// Repeats or drops whole rows without blending. The source height comes from the metrics, so it is
// updated only after the copy. Without pixels, just the height changes.
void ScaleRows(tsiMemhandler* mem, SbitGlyphRecord* gInfo, int32_t newHeight)
{
    const int32_t h = gInfo->metrics.height;
    if (gInfo->baseAddr) {
        uint8_t* out = NewBitmap(mem, gInfo, gInfo->rowBytes, newHeight);
        for (int32_t i = 0; i < newHeight && out; ++i)
            std::memcpy(out + i * gInfo->rowBytes,
                        gInfo->baseAddr + SourceIndex(i, h, newHeight) * gInfo->rowBytes,
                        static_cast<size_t>(gInfo->rowBytes));
        // The old rows are released once they have been copied. A new height of 0 leaves the glyph
        // with no bitmap at all.
        tsi_DeAllocMem(mem, gInfo->baseAddr);
        gInfo->baseAddr = out;
        if (!out)
            gInfo->rowBytes = 0;
    }
    gInfo->metrics.height = static_cast<uint16_t>(newHeight);
}

void ScaleColumns(tsiMemhandler* mem, SbitGlyphRecord* gInfo, int32_t newWidth, bool grey)
{
    const int32_t w = gInfo->metrics.width;
    const int32_t height = gInfo->metrics.height;
    if (gInfo->baseAddr) {
        const int32_t rowBytes = RowBytesFor(newWidth, grey);
        uint8_t* out = NewBitmap(mem, gInfo, rowBytes, height);
        for (int32_t r = 0; r < height && out; ++r) {
            const uint8_t* src = gInfo->baseAddr + r * gInfo->rowBytes;
            uint8_t* dst = out + r * rowBytes;
            for (int32_t j = 0; j < newWidth; ++j) {
                const int32_t k = SourceIndex(j, w, newWidth);
                if (grey)
                    dst[j] = src[k];
                else if ((src[k >> 3] >> (7 - (k & 7))) & 1)
                    dst[j >> 3] |= static_cast<uint8_t>(0x80 >> (j & 7));
            }
        }
        tsi_DeAllocMem(mem, gInfo->baseAddr);
        gInfo->baseAddr = out;
        gInfo->rowBytes = out ? rowBytes : 0;
    }
    gInfo->metrics.width = static_cast<uint16_t>(newWidth);
}

// The bearings and advances follow the size along both axes, whether or not the pixel count
// changed along it: a glyph whose width rounds to the same pixels still advances by the new size.
void ScaleMetrics(SbitGlyphMetrics* m, int32_t x, int32_t sx, int32_t y, int32_t sy)
{
    // Width and height are left out here: the row and column passes set those.
    m->horiBearingX = ScaleMetric(m->horiBearingX, x, sx);
    m->vertBearingX = ScaleMetric(m->vertBearingX, x, sx);
    m->horiAdvance = static_cast<uint16_t>(ScaleMetric(m->horiAdvance, x, sx));
    m->horiBearingY = ScaleMetric(m->horiBearingY, y, sy);
    m->vertBearingY = ScaleMetric(m->vertBearingY, y, sy);
    m->vertAdvance = static_cast<uint16_t>(ScaleMetric(m->vertAdvance, y, sy));
}

// image: a rendering is wanted (not metrics only).
void ScaleBits(tsiMemhandler* mem, SbitGlyphRecord* gInfo, uint8_t greyLevel, int cmd, bool image)
{
    // Brings the glyph from the strike's size (substitutePpem) to the requested one (ppem): first
    // the target pixel size, then the limits, then the pixels, and the bearings and advances last.
    const int32_t x = gInfo->ppemX, y = gInfo->ppemY;
    // A strike of size 0 has nothing to scale from: its own size is kept.
    const int32_t sx = gInfo->substitutePpemX ? gInfo->substitutePpemX : x;
    const int32_t sy = gInfo->substitutePpemY ? gInfo->substitutePpemY : y;
    const int32_t w = gInfo->metrics.width;
    const int32_t h = gInfo->metrics.height;
    // Rounded to the nearest pixel: 10 rows from size 12 to size 16 give (160 + 6) / 12 = 13.
    int64_t newHeight = sy ? (int64_t(h) * y + sy / 2) / sy : h;
    int64_t newWidth = sx ? (int64_t(w) * x + sx / 2) / sx : w;
    SbitGlyphMetrics& m = gInfo->metrics;
    // LCD output needs three sub-pixels per pixel along one axis, so the pixel count and the
    // bearings on that axis are tripled. The advances are not, which fits
    // T2K_WriteToExtHorLCDPixels and its vertical counterpart: they divide bearings and leave
    // advances alone.
    if (cmd & (T2K_LCD_HOR_RGB | T2K_LCD_HOR_BGR)) {
        newWidth *= 3;
        m.horiBearingX = static_cast<int16_t>(m.horiBearingX * 3);
        m.vertBearingX = static_cast<int16_t>(m.vertBearingX * 3);
    } else if (cmd & (T2K_LCD_VER_BGR | T2K_LCD_VER_RGB)) {
        newHeight *= 3;
        m.horiBearingY = static_cast<int16_t>(m.horiBearingY * 3);
        m.vertBearingY = static_cast<int16_t>(m.vertBearingY * 3);
    }
    // The metrics hold 16 bits; a bitmap this large is refused like one the handler cannot give.
    if (newWidth > 0xFFFF || newHeight > 0xFFFF)
        tsi_Error(mem, kErrNoMemory);
    const bool grey = greyLevel != 0;
    // So is a rendering whose bytes would pass the limit, even when the glyph has no image: its
    // size still becomes the rendering that the grey and LCD writers fill.
    if (image && RowBytesFor(static_cast<int32_t>(newWidth), grey) * newHeight > kSbitLargestBitmap)
        tsi_Error(mem, kErrNoMemory);
    // Skipped when the width is unchanged, which saves a pointless copy.
    const auto columns = [&] {
        if (newWidth != w)
            ScaleColumns(mem, gInfo, static_cast<int32_t>(newWidth), grey);
    };
    // Rows are dropped before the column pass and repeated after it, so the costlier per-pixel
    // work runs on the smaller number of rows: growing from 10 to 20 rows, columns are scaled for
    // 10.
    if (newHeight < h) {
        ScaleRows(mem, gInfo, static_cast<int32_t>(newHeight));
        columns();
    } else if (newHeight > h) {
        columns();
        ScaleRows(mem, gInfo, static_cast<int32_t>(newHeight));
    } else {
        columns();
    }
    ScaleMetrics(&gInfo->metrics, x, sx, y, sy);
    // Set again from the final row bytes and height, since the passes may have replaced the bitmap
    // or found none.
    gInfo->size = gInfo->baseAddr ? gInfo->rowBytes * gInfo->metrics.height : 0;
}

// Draws the component's bitmap into the composite's with its top-left corner at (x, y).
void DrawComponent(const SbitGlyphRecord& part, SbitGlyphRecord* whole, int32_t x, int32_t y, bool grey)
{
    // Clips at the right and bottom edges. Both bitmaps must hold pixels of the same depth, and x
    // must lie inside the composite; ExtractComposite checks this before the call. Where
    // components overlap, grey keeps the higher value and mono keeps every black pixel, so the
    // drawing order does not matter.
    const int32_t columns = std::min<int32_t>(part.metrics.width, whole->metrics.width - x);
    for (int32_t r = 0; r < part.metrics.height && y + r < whole->metrics.height; ++r) {
        const uint8_t* src = part.baseAddr + r * part.rowBytes;
        uint8_t* dst = whole->baseAddr + (y + r) * whole->rowBytes;
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t to = x + c;
            if (grey) {
                if (src[c] != 0 && src[c] > dst[to])
                    dst[to] = src[c];
            } else if ((src[c >> 3] >> (7 - (c & 7))) & 1) {
                dst[to >> 3] |= static_cast<uint8_t>(0x80 >> (to & 7));
            }
        }
    }
}

// Declared ahead because Extract and ExtractComposite call each other for nested composites.
void Extract(const blocClass* t, const ebscClass* ebsc, SbitGlyphRecord* gInfo, InputStream* in,
             uint32_t ebdtOffset, uint8_t greyLevel, int depth, int greyMax, int cmd, int* budget);

void ExtractComposite(const blocClass* t, const ebscClass* ebsc, SbitGlyphRecord* gInfo, InputStream* in,
                      uint32_t ebdtOffset, uint8_t greyLevel, int depth, int greyMax, int* budget)
{
    tsiMemhandler* mem = t->mem;
    // Taken as unsigned, so up to 65535 components can be announced.
    const uint16_t count = static_cast<uint16_t>(ReadInt16(in));
    // Four bytes each must be there before anything is allocated for them.
    if (uint64_t(Tell_InputStream(in)) + 4u * count > SizeInStream(in))
        tsi_Error(mem, kErrReadPastEnd);
    // The extra element keeps the request above zero bytes when count is 0.
    auto* parts = static_cast<SbitComponent*>(
        tsi_AllocMem(mem, static_cast<int32_t>(sizeof(SbitComponent) * (count + 1u))));
    // The whole list is read before a component is drawn, because Extract seeks elsewhere in the
    // same stream.
    for (uint16_t i = 0; i < count; ++i) {
        parts[i].glyphCode = static_cast<uint16_t>(ReadInt16(in));
        parts[i].xOffset = ReadUnsignedByte(in);
        parts[i].yOffset = ReadUnsignedByte(in);
    }
    const bool grey = greyLevel != 0;
    // A greyMax of 0 asks for metrics only: no bitmap is made and no component is visited.
    if (greyMax != 0) {
        gInfo->rowBytes = RowBytesFor(gInfo->metrics.width, grey);
        gInfo->baseAddr = NewBitmap(mem, gInfo, gInfo->rowBytes, gInfo->metrics.height);
        if (!gInfo->baseAddr)
            gInfo->rowBytes = 0;
    }
    for (uint16_t i = 0; greyMax != 0 && depth + 1 <= kSbitMaxNesting && i < count; ++i) {
        // The budget is shared by all levels through the pointer. Once spent, it stops this list
        // and the lists above it as well, and what has been drawn so far remains.
        if (--*budget < 0)
            break;
        auto* part = static_cast<SbitGlyphRecord*>(tsi_AllocMem(mem, sizeof(SbitGlyphRecord)));
        // Zeroing gives the record a null baseAddr, which Extract hands to the handler before it
        // sets a new one.
        std::memset(static_cast<void*>(part), 0, sizeof(SbitGlyphRecord));
        // Components are merged at the strike's size; only the whole composite is scaled.
        if (FindGlyph_blocClass(t, ebsc, parts[i].glyphCode, gInfo->substitutePpemX, gInfo->substitutePpemY,
                                part)) {
            // A cmd of 0 keeps the LCD tripling off for components; the finished composite gets it
            // once, in its own Extract.
            Extract(t, ebsc, part, in, ebdtOffset, greyLevel, depth + 1, greyMax, 0, budget);
            if (part->baseAddr && gInfo->baseAddr && part->metrics.width != 0 &&
                parts[i].xOffset < gInfo->metrics.width)
                DrawComponent(*part, gInfo, parts[i].xOffset, parts[i].yOffset, grey);
        }
        // The component's pixels have been merged by now, so both they and the record are released
        // before the next one.
        tsi_DeAllocMem(mem, part->baseAddr);
        tsi_DeAllocMem(mem, part);
    }
    tsi_DeAllocMem(mem, parts);
}

void Extract(const blocClass* t, const ebscClass* ebsc, SbitGlyphRecord* gInfo, InputStream* in,
             uint32_t ebdtOffset, uint8_t greyLevel, int depth, int greyMax, int cmd, int* budget)
{
    tsiMemhandler* mem = t->mem;
    // Added in 64 bits so that two large offsets cannot wrap to a position inside the stream.
    const uint64_t at = uint64_t(ebdtOffset) + gInfo->offset;
    if (at > SizeInStream(in))
        tsi_Error(mem, kErrReadPastEnd);
    Seek_InputStream(in, static_cast<uint32_t>(at));
    gInfo->smallMetricsUsed = 0;
    // A bitmap the scaler did not take is not needed any more.
    tsi_DeAllocMem(mem, gInfo->baseAddr);
    gInfo->baseAddr = nullptr;
    gInfo->rowBytes = 0;
    gInfo->size = 0;
    // The format decides two things: whether plain pixels follow the metrics, and whether each row
    // starts on a fresh byte. Composites have built their bitmap already and clear the first flag.
    bool bitmap = true;
    bool byteAligned = false;
    switch (gInfo->imageFormat) {
    case 1:
    case 2:
        ReadSmallMetrics(in, &gInfo->metrics);
        gInfo->smallMetricsUsed = 1;
        byteAligned = gInfo->imageFormat == 1;
        break;
    // This format stores no metrics with the glyph: those already in gInfo are used, and the rows
    // are packed.
    case 5:
        break;
    case 6:
    case 7:
        ReadBigMetrics(in, &gInfo->metrics);
        byteAligned = gInfo->imageFormat == 6;
        break;
    case 8:
        ReadSmallMetrics(in, &gInfo->metrics);
        gInfo->smallMetricsUsed = 1;
        // Steps over the padding byte between the small metrics and the component count.
        ReadUnsignedByte(in);
        ExtractComposite(t, ebsc, gInfo, in, ebdtOffset, greyLevel, depth, greyMax, budget);
        bitmap = false;
        break;
    case 9:
        ReadBigMetrics(in, &gInfo->metrics);
        ExtractComposite(t, ebsc, gInfo, in, ebdtOffset, greyLevel, depth, greyMax, budget);
        bitmap = false;
        break;
    // An unknown format yields no pixels, but the metrics already present are still scaled below.
    default:
        bitmap = false;
        break;
    }
    // The stream now stands right behind the metrics, where the pixels start, so no other read may
    // come in between.
    if (bitmap && greyMax != 0) {
        int32_t rowBytes = 0;
        gInfo->baseAddr = CreateBitMap(mem, in, gInfo, gInfo->metrics.width, gInfo->metrics.height,
                                       gInfo->bitDepth, greyLevel, byteAligned, &rowBytes, greyMax);
        gInfo->rowBytes = rowBytes;
    }
    // Comes last, as it needs the final metrics and pixels. At the strike's own size and without
    // LCD output, the glyph is left as read.
    if ((cmd & kSbitLcdBits) || gInfo->ppemX != gInfo->substitutePpemX ||
        gInfo->ppemY != gInfo->substitutePpemY)
        ScaleBits(mem, gInfo, greyLevel, cmd, greyMax != 0);
}

} // namespace

// Five bytes, read in stored order. Bearings are signed, so 0xFE means -2; sizes and advance are
// unsigned. The single set of bearings and advance is copied to the vertical fields so that these
// are never left stale.
void ReadSmallMetrics(InputStream* in, SbitGlyphMetrics* m)
{
    m->height = ReadUnsignedByte(in);
    m->width = ReadUnsignedByte(in);
    m->horiBearingX = static_cast<int8_t>(ReadUnsignedByte(in));
    m->horiBearingY = static_cast<int8_t>(ReadUnsignedByte(in));
    m->horiAdvance = ReadUnsignedByte(in);
    m->vertBearingX = m->horiBearingX;
    m->vertBearingY = m->horiBearingY;
    m->vertAdvance = m->horiAdvance;
}

// Eight bytes: the same five, then separate vertical bearings and advance.
void ReadBigMetrics(InputStream* in, SbitGlyphMetrics* m)
{
    m->height = ReadUnsignedByte(in);
    m->width = ReadUnsignedByte(in);
    m->horiBearingX = static_cast<int8_t>(ReadUnsignedByte(in));
    m->horiBearingY = static_cast<int8_t>(ReadUnsignedByte(in));
    m->horiAdvance = ReadUnsignedByte(in);
    m->vertBearingX = static_cast<int8_t>(ReadUnsignedByte(in));
    m->vertBearingY = static_cast<int8_t>(ReadUnsignedByte(in));
    m->vertAdvance = ReadUnsignedByte(in);
}

void ExtractBitMap_blocClass(const blocClass* t, const ebscClass* ebsc, SbitGlyphRecord* gInfo,
                             InputStream* in, uint32_t ebdtOffset, uint8_t greyLevel, int depth, int greyMax,
                             int cmd)
{
    // A fresh budget for each call from outside; nested components draw on this same counter
    // rather than starting anew.
    int budget = kComponentBudget;
    Extract(t, ebsc, gInfo, in, ebdtOffset, greyLevel, depth, greyMax, cmd, &budget);
}

} // namespace Fontara
