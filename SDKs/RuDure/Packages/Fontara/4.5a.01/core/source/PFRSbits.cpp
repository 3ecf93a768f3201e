// The bitmap glyphs of a PFR font's strikes: a strike of exactly the scaler's size, the glyph's
// bitmap program (position, size, set width, then a bit image, nibble runs or byte runs, bottom
// row first) drawn into a 1-bit bitmap the scaler takes over.
#include <algorithm>
#include <cstring>

#include "ErrorExit.h"
#include "Fontara/PFRClass.h"
#include "Fontara/SfntClass.h"
#include "Fontara/T2K.h"

namespace Fontara {

namespace {

// Upper bound in bytes for rowBytes * height. It is tested before the bitmap is allocated, so the
// later int32 products of the two cannot overflow.
constexpr int64_t kPFRLargestBitmap = 1 << 20;
// Output modes that need more than a plain 1-bit bitmap; a single one of these bits in cmd makes
// PFR_GetSbits decline the glyph.
constexpr int kOtherWriters =
    T2K_GREY_OUT | T2K_LCD_HOR_RGB | T2K_LCD_HOR_BGR | T2K_LCD_VER_BGR | T2K_LCD_VER_RGB;

// A bounded reader over the glyph program. It borrows the bytes and never frees them. Once set,
// over stays set, so a whole run of header fields can be read first and checked once afterwards.
struct Program {
    const uint8_t* p;
    int32_t size;
    int32_t at = 0;
    bool over = false;

    // Reads big-endian. Past the end, zero bytes are shifted in and over is set: with only 0x12
    // left, U(2) yields 0x1200 and marks the program as overrun.
    uint32_t U(int bytes)
    {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            if (at >= size) {
                over = true;
                v <<= 8;
                continue;
            }
            v = (v << 8) | p[at++];
        }
        return v;
    }
};

// Paints pixels [from, from + count) of a bitmap whose first decoded row is its bottom row.
void Paint(uint8_t* bits, int32_t rowBytes, int32_t width, int32_t height, int64_t from, int64_t count)
{
    // The 64-bit range is clipped to the bitmap, so a run that is too long paints nothing outside
    // it. Bits are only ORed in, hence the buffer must start zeroed. With width 10, height 3 and
    // rowBytes 2, pixel 12 is decoded row 1, column 2, and lands in byte (3 - 1 - 1) * 2 = 2 with
    // mask 0x20.
    const int64_t total = static_cast<int64_t>(width) * height;
    for (int64_t i = std::max<int64_t>(from, 0); i < std::min(from + count, total); ++i) {
        const auto row = static_cast<int32_t>(i / width);
        const auto col = static_cast<int32_t>(i % width);
        bits[(height - 1 - row) * rowBytes + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
    }
}

// Runs of white then black pixels: nibble pairs in a byte (pairBytes 1) or byte pairs (2). A run
// goes on over pairs while its black part is 0 or the next pair's white part is 0.
void DecodeRuns(Program* d, int pairBytes, uint8_t* bits, int32_t rowBytes, int32_t width, int32_t height)
{
    // Pixels not yet covered by a run. It may drop below zero on an overlong last run, which ends
    // both loops while Paint does the clipping.
    int64_t left = static_cast<int64_t>(width) * height;
    int64_t pos = 0;
    while (left > 0 && d->at < d->size) {
        int64_t white = 0;
        int64_t black = 0;
        // Gathers one white and one black run. In nibbles, 0xF0 0x52 gives 15 white and no black,
        // then 5 white and 2 black, so 20 white and 2 black are handled together.
        while (left > 0 && d->at + pairBytes <= d->size) {
            uint32_t w;
            uint32_t k;
            if (pairBytes == 1) {
                w = d->p[d->at] >> 4;
                k = d->p[d->at] & 15;
            } else {
                w = d->p[d->at];
                k = d->p[d->at + 1];
            }
            d->at += pairBytes;
            white += w;
            black += k;
            left -= w + k;
            const bool more = d->at + pairBytes <= d->size;
            // The next pair's white part (for nibbles, its whole byte).
            const uint32_t nextWhite = more ? d->p[d->at] : 0;
            if (k != 0 && more && nextWhite != 0)
                break;
            // Too few bytes for another pair: a lone trailing byte is dropped, which also ends the
            // outer loop.
            if (!more)
                d->at = d->size;
        }
        pos += white;
        if (black == 0)
            return; // the bitmap ends
        Paint(bits, rowBytes, width, height, pos, black);
        pos += black;
    }
}

} // namespace

// Returns 1 with bitmap and metrics stored in t, or 0 when no strike glyph can serve the request.
// The header fields must be read in their stored order, because each field's length depends on the
// flag byte and the image data begins right behind the last one.
int PFR_GetSbits(T2K* t, uint32_t code, uint8_t greyScaleLevel, int cmd)
{
    sfntClass* font = t->font;
    auto* pfr = static_cast<PFRClass*>(font->PFR);
    if (!pfr || greyScaleLevel != 0 || !t->enableSbits || (cmd & kOtherWriters) || !(cmd & T2K_SCAN_CONVERT))
        return 0;
    const int32_t index =
        (cmd & T2K_CODE_IS_GINDEX) ? static_cast<int32_t>(code) : tsi_PFRGetGlyphIndex(pfr, code);
    // The last entry found is remembered under glyph and both sizes, so asking again skips the
    // search. A failed search leaves the remembered entry as it was.
    if (index != pfr->cacheGlyph || t->xPixelsPerEm != pfr->cacheXPPEm ||
        t->yPixelsPerEm != pfr->cacheYPPEm) {
        const PFRBitmapEntry* found = nullptr;
        for (int32_t s = 0; s < pfr->strikeCount && !found; ++s) {
            const PFRStrike& k = pfr->strikes[s];
            if (k.xPPEm != t->xPixelsPerEm || k.yPPEm != t->yPixelsPerEm)
                continue;
            for (int32_t i = 0; i < k.count; ++i)
                if (k.entries[i].glyphIndex == index) {
                    found = &k.entries[i];
                    break;
                }
            break; // the first strike of the size decides
        }
        if (!found)
            return 0;
        pfr->cacheGlyph = index;
        pfr->cacheXPPEm = t->xPixelsPerEm;
        pfr->cacheYPPEm = t->yPixelsPerEm;
        pfr->cacheSize = found->size;
        pfr->cacheOffset = found->offset;
    }
    // The sum is formed in 64 bits so that a large offset cannot wrap around and pass the bounds
    // test.
    if (pfr->cacheSize == 0 || static_cast<uint64_t>(pfr->cacheOffset) + pfr->cacheSize > pfr->gpsSize)
        return 0;
    T2K_PurgeMemoryInternal(t, 1);
    auto* bytes = static_cast<uint8_t*>(tsi_AllocMem(t->mem, pfr->cacheSize));
    Seek_InputStream(font->in, pfr->gpsOffset + pfr->cacheOffset);
    ReadSegment(font->in, bytes, pfr->cacheSize);
    Program d{bytes, pfr->cacheSize};
    // Four two-bit selectors, from the low end: position, size, advance, image. For example 0x55
    // selects signed bytes for the position, a nibble pair for the size, a one-byte advance and
    // nibble runs.
    const uint32_t f = d.U(1);
    int32_t x = 0;
    int32_t y = 0;
    switch (f & 3) {
    case 0: {
        const uint32_t b = d.U(1);
        // Shifting up and arithmetically down sign-extends each nibble: 0xF2 gives x = -1 and y =
        // 2.
        x = static_cast<int32_t>(b << 24) >> 28;
        y = static_cast<int32_t>(b << 28) >> 28;
        break;
    }
    case 1:
        x = static_cast<int8_t>(d.U(1));
        y = static_cast<int8_t>(d.U(1));
        break;
    case 2:
        // Eight fraction bits are dropped, rounding down: 0x0180 becomes 1 and 0xFF80 becomes -1.
        x = static_cast<int16_t>(d.U(2)) >> 8;
        y = static_cast<int16_t>(d.U(2)) >> 8;
        break;
    default:
        x = static_cast<int16_t>(d.U(3) >> 8);
        y = static_cast<int16_t>(d.U(3) >> 8);
        break;
    }
    int32_t width = 0;
    int32_t height = 0;
    switch ((f >> 2) & 3) {
    // No size stored: the glyph has no pixels, yet its position and advance are still delivered.
    case 0:
        break;
    case 1: {
        const uint32_t b = d.U(1);
        width = static_cast<int32_t>(b >> 4);
        height = static_cast<int32_t>(b & 15);
        break;
    }
    case 2:
        width = static_cast<int32_t>(d.U(1));
        height = static_cast<int32_t>(d.U(1));
        break;
    default:
        width = static_cast<int32_t>(d.U(2));
        height = static_cast<int32_t>(d.U(2));
        break;
    }
    Fix16Dot16 advance;
    switch ((f >> 4) & 3) {
    // Without a stored advance, the hmtx value is scaled, or 0 when the index lies outside the
    // tables. The shift by 10 turns 26.6 into 16.16, done unsigned so a negative value is not
    // shifted left.
    case 0: {
        const int32_t units =
            pfr->numGlyphs > index && font->hmtx && index < font->hmtx->numGlyphs ? font->hmtx->aw[index] : 0;
        const T2KScaleInfo& scale = pfr->vertical ? t->yScale : t->xScale;
        advance = static_cast<Fix16Dot16>(static_cast<uint32_t>(util_FixMul(units, scale.fixedScale)) << 10);
        break;
    }
    case 1:
        advance = static_cast<int8_t>(d.U(1)) * 65536;
        break;
    case 2:
        // From 8 to 16 fraction bits: 0x0180 is 384, and 384 * 256 = 98304, which is 1.5 pixels.
        advance = static_cast<int16_t>(d.U(2)) * 256;
        break;
    default:
        // The shift pair sign-extends 24 bits: 0xFFFF00 becomes -256, then -65536, or minus one
        // pixel.
        advance = (static_cast<int32_t>(d.U(3) << 8) >> 8) * 256;
        break;
    }
    const uint32_t image = (f >> 6) & 3;
    // One check covers all header reads above; image value 3 has no decoder here.
    if (d.over || image == 3) {
        tsi_DeAllocMem(t->mem, bytes);
        return 0;
    }
    const int32_t rowBytes = (width + 7) / 8;
    // A bitmap larger than any strike glyph could be is not believed: the outline is drawn.
    if (int64_t{rowBytes} * height > kPFRLargestBitmap) {
        tsi_DeAllocMem(t->mem, bytes);
        return 0;
    }
    uint8_t* bits = nullptr;
    if (rowBytes > 0 && height > 0) {
        bits = static_cast<uint8_t*>(tsi_AllocMem(t->mem, rowBytes * height));
        std::memset(bits, 0, static_cast<size_t>(rowBytes * height));
        if (image == 0) {
            // Flag bit 0 tells which bit value is black. Rows are packed without padding, so at
            // width 10 the second row starts at bit 2 of byte 1. Data that ends early leaves the
            // remaining pixels white.
            const bool setIsBlack = pfr->bitmapFlags & 1;
            const int64_t total = static_cast<int64_t>(width) * height;
            for (int64_t i = 0; i < total; ++i) {
                const int64_t byte = d.at + i / 8;
                if (byte >= d.size)
                    break;
                const bool set = (d.p[byte] >> (7 - i % 8)) & 1;
                if (set == setIsBlack)
                    Paint(bits, rowBytes, width, height, i, 1);
            }
        } else {
            DecodeRuns(&d, image == 1 ? 1 : 2, bits, rowBytes, width, height);
        }
    }
    tsi_DeAllocMem(t->mem, bytes);
    // The pixels are dropped on request, but the metrics below are still filled in, with rowBytes
    // 0.
    if (bits && (cmd & T2K_SKIP_SCAN_BM)) {
        tsi_DeAllocMem(t->mem, bits);
        bits = nullptr;
    }
    // When the callback returns null, the handler's bitmap is kept and the next step installs it
    // as owned by the scaler.
    if (bits && t->useBitmapAlloc) {
        if (void* own = t->bitmapAlloc(t->bitmapAllocContext, rowBytes * height)) {
            std::memcpy(own, bits, static_cast<size_t>(rowBytes * height));
            tsi_DeAllocMem(t->mem, bits);
            bits = static_cast<uint8_t*>(own);
            t->baseAddr = bits;
            t->ownsBitmap = 0;
        }
    }
    if (bits && t->baseAddr != bits) {
        t->baseAddr = bits;
        t->ownsBitmap = 1;
    }
    t->rowBytes = bits ? rowBytes : 0;
    t->width = width;
    t->height = height;
    t->glyphIndex = static_cast<uint16_t>(index);
    t->bitDepth = 1;
    // Pixels to 26.6. y is the bottom edge, so the top is y + height: y = -2 with height 9 gives 7
    // * 64 = 448.
    t->fLeft26Dot6 = x * 64;
    t->fTop26Dot6 = (y + height) * 64;
    t->vert_fLeft26Dot6 = t->fLeft26Dot6;
    t->vert_fTop26Dot6 = t->fTop26Dot6;
    // The advance goes to the axis the font is set along; the other direction is zeroed and marked
    // as not valid.
    if (pfr->vertical) {
        t->verticalAdvance = t->linearVerticalAdvance = {0, advance};
        t->advance = t->linearAdvance = {0, 0};
    } else {
        t->advance = t->linearAdvance = {advance, 0};
        t->verticalAdvance = t->linearVerticalAdvance = {0, 0};
    }
    t->horizontalMetricsAreValid = pfr->vertical ? 0 : 1;
    t->verticalMetricsAreValid = pfr->vertical ? 1 : 0;
    return 1;
}

} // namespace Fontara
