/*
 * Filters a coverage bitmap with three sub-pixels per output pixel down to one lcdTable byte per
 * pixel. WriteLine does the filtering for a single line; WriteRows feeds it rows for the grey and
 * horizontal LCD writers, while the vertical writer copies out columns and feeds it those. Each
 * writer then swaps the new bitmap into the T2K object and shrinks its size and bearings to match.
 * Since the input is consumed and the metrics are divided in place, a writer must run just once
 * per rendering.
 */
#include "Fontara/PixelWriters.h"

#include <algorithm>
#include <cstring>

namespace Fontara {

namespace {

// Scratch bytes kept on the stack. WriteRows needs 3 * e of them, so rows of up to 122 sub-pixels
// (e = 42, 126 bytes) avoid the handler.
constexpr int kStackWork = 128;

// Five sub-pixel weights per diffusion level; levels above 4 are never reached.
constexpr uint8_t kDistributionG[11][5] = {{0, 0, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 2, 2, 2, 0}, {1, 2, 3, 2, 1},
                                           {1, 3, 4, 3, 1}, {1, 4, 5, 4, 1}, {2, 4, 6, 4, 2}, {2, 5, 7, 5, 2},
                                           {2, 6, 8, 6, 2}, {3, 6, 9, 6, 3}, {3, 7, 10, 7, 3}};
// In both tables a row sums to three times its level, so the phase decides where the weight falls
// but not how much there is.
constexpr uint8_t kDistribution3B[11][5] = {
    {0, 0, 0, 0, 0}, {1, 1, 1, 0, 0}, {2, 2, 2, 0, 0}, {3, 3, 3, 0, 0}, {3, 3, 4, 1, 1}, {4, 4, 5, 1, 1},
    {5, 5, 6, 1, 1}, {6, 6, 7, 1, 1}, {7, 7, 8, 1, 1}, {8, 8, 9, 1, 1}, {9, 9, 10, 1, 1}};

// One line of n sub-pixels (coverage 0..126, modified) to e output bytes. bgr: the first table of
// each phase and the channel order are those of the blue-first orders.
void WriteLine(const T2K* t, uint8_t* sub, int32_t n, uint8_t* work, int32_t e, bool bgr, uint8_t* out,
               int32_t outStride)
{
    // work holds three cells per output pixel. It is reused from line to line and must be cleared
    // each time, as the weights are added to it.
    std::memset(work, 0, static_cast<size_t>(3 * e));
    // Null outside the line, so a group of three that reaches past an end is left to the diffusion
    // below.
    auto at = [&](int32_t i) -> uint8_t* { return (i >= 0 && i < n) ? sub + i : nullptr; };
    for (int32_t k = 1; k < e; ++k) {
        // First pass: coverage common to three neighbours becomes an even level for the whole
        // pixel and is taken out of sub. At l = 126, 49152 >> 12 gives s = 12 and taken = 120 + 6
        // = 126, so nothing remains. Below 11, s would be 0.
        uint8_t* a = at(3 * k - 2);
        uint8_t* b = at(3 * k - 1);
        uint8_t* c = at(3 * k);
        const int l = (a && b && c) ? std::min({*a, *b, *c}) : 0;
        if (l < 11)
            continue;
        const int s = (390 * l + 12) >> 12;
        const int taken = s * 10 + ((390 * l + 12) >> 13);
        for (uint8_t* p : {a, b, c})
            *p = static_cast<uint8_t>(std::max(0, *p - taken));
        work[3 * k] = work[3 * k + 1] = work[3 * k + 2] = static_cast<uint8_t>(s);
    }
    int sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Second pass: what is left is diffused, with the rounding error carried along. A sum of
        // 40 gives level 1, spends 31 and carries 9. A sum of 15 also gives level 1 and carries
        // -16, which is why the clamp needs its lower bound.
        sum += sub[i];
        if (sum == 0)
            continue;
        const int level = (std::clamp(sum, 0, 126) + 17) >> 5;
        const int phase = i % 3;
        const bool threeB = bgr ? phase == 1 : phase == 0;
        const uint8_t* weights = threeB ? kDistribution3B[level] : kDistributionG[level];
        for (int j = 0; j < 5 && i + j < 3 * e; ++j)
            work[i + j] = static_cast<uint8_t>(work[i + j] + weights[j]);
        sum -= (63 * level) >> 1;
    }
    for (int32_t k = 0; k < e; ++k) {
        // Limiting each channel to 12 keeps the base-13 index within 0..2196.
        const int first = std::min<int>(work[3 * k + (bgr ? 2 : 0)], 12);
        const int second = std::min<int>(work[3 * k + 1], 12);
        const int third = std::min<int>(work[3 * k + (bgr ? 0 : 2)], 12);
        out[k * outStride] = t->lcdTable[first * 169 + second * 13 + third];
    }
}

// The output comes from the caller's callback when it gives one, else from the handler.
uint8_t* OutputBuffer(T2K* t, int32_t bytes, bool* fromCallback)
{
    uint8_t* out =
        t->bitmapAlloc ? static_cast<uint8_t*>(t->bitmapAlloc(t->bitmapAllocContext, bytes)) : nullptr;
    *fromCallback = out != nullptr;
    if (!out)
        out = static_cast<uint8_t*>(tsi_AllocMem(t->mem, bytes > 0 ? bytes : 1));
    return out;
}

// The output replaces the input, which goes back to the handler when the scaler owned it.
void ReplaceBitmap(T2K* t, uint8_t* out, bool fromCallback)
{
    // Must come after the last input row has been read, since the input is released here.
    if (t->ownsBitmap && t->baseAddr)
        tsi_FastReleaseN(t->mem, t->baseAddr, kFastBitmap);
    t->baseAddr = out;
    t->ownsBitmap = fromCallback ? 0 : 1;
}

// Scratch memory released at scope end. Copying is disabled because p may point into the object's
// own array.
struct Work {
    uint8_t stack[kStackWork];
    uint8_t* p;
    tsiMemhandler* mem;
    Work(tsiMemhandler* m, int32_t bytes) : p(stack), mem(m)
    {
        if (bytes > kStackWork)
            p = static_cast<uint8_t*>(tsi_AllocMem(mem, bytes));
    }
    ~Work()
    {
        if (p != stack)
            tsi_DeAllocMem(mem, p);
    }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
};

// Rows of three sub-pixels per pixel to one byte per pixel; returns the output width.
int32_t WriteRows(T2K* t, bool bgr)
{
    const int32_t w = t->width;
    const int32_t h = t->height;
    // Chosen so that 3 * e >= w + 4, leaving room for the five weights of the last sub-pixel: w =
    // 5 gives e = 3, and index 4 + 4 = 8 is the last of 9 cells.
    const int32_t e = (w + 6) / 3;
    Work work(t->mem, 3 * e);
    bool fromCallback = false;
    uint8_t* out = OutputBuffer(t, e * h, &fromCallback);
    for (int32_t r = 0; r < h; ++r)
        WriteLine(t, t->baseAddr ? t->baseAddr + r * t->rowBytes : nullptr, t->baseAddr ? w : 0, work.p, e,
                  bgr, out + r * e, 1);
    ReplaceBitmap(t, out, fromCallback);
    t->width = e;
    t->rowBytes = e;
    return e;
}

} // namespace

void T2K_WriteToGrayPixels(T2K* t)
{
    // Taken before WriteRows, which overwrites t->width.
    const int32_t w = t->width;
    const int32_t e = WriteRows(t, false);
    const Fix26Dot6 a = ((3 * e - w - 4) << 5) | 1;
    const Fix26Dot6 before = t->fLeft26Dot6;
    t->fLeft26Dot6 = (t->fLeft26Dot6 + a - 128) / 3;
    t->vert_fLeft26Dot6 = (t->vert_fLeft26Dot6 + a - 128) / 3;
    t->linearAdvance.x = (t->linearAdvance.x + 1) / 3;
    t->linearVerticalAdvance.x = (t->linearVerticalAdvance.x + 1) / 3;
    t->verticalAdvance.x = (t->verticalAdvance.x + 1) / 3;
    // Rounded to a whole pixel: 20 sub-pixels come to 6.67 and are stored as 7.
    t->advance.x = (((t->advance.x + 1) / 3) + 0x8000) & ~0xFFFF;
    // Moves the bitmap one pixel left when it did not start clearly left of the origin and its
    // right edge reaches the advance. The shift by 10 brings the advance to 26.6.
    if (before >= -2 && t->fLeft26Dot6 + 64 * e >= (t->advance.x >> 10))
        t->fLeft26Dot6 -= 64;
}

void T2K_WriteToExtHorLCDPixels(T2K* t, int flags)
{
    WriteRows(t, (flags & T2K_LCD_HOR_BGR) != 0);
    // Only the left bearings are divided; the advances stay as they are.
    t->fLeft26Dot6 = (t->fLeft26Dot6 - 127) / 3;
    t->vert_fLeft26Dot6 = (t->vert_fLeft26Dot6 - 127) / 3;
}

void T2K_WriteToExtVerLCDPixels(T2K* t, int flags)
{
    const bool bgr = (flags & T2K_LCD_VER_BGR) != 0;
    const int32_t w = t->width;
    const int32_t h = t->height;
    // With no rows there is nothing to filter: the bitmap is kept and the width is raised to at
    // least 1.
    if (h == 0) {
        t->width = std::max(w, 1);
        return;
    }
    const int32_t g = (h + 6) / 3;
    // One block for both buffers: the filter's cells first, then the gathered column.
    Work work(t->mem, 3 * g + h);
    uint8_t* column = work.p + 3 * g;
    bool fromCallback = false;
    uint8_t* out = OutputBuffer(t, w * g, &fromCallback);
    const uint8_t* in = t->baseAddr;
    for (int32_t x = 0; x < w; ++x) {
        // Sub-pixel rows count from the bottom; output rows are stored top first.
        for (int32_t j = 0; j < h; ++j)
            column[j] = in ? in[(h - 1 - j) * t->rowBytes + x] : 0;
        // Starts in the bottom output row and steps upwards by -w, matching the bottom-first
        // column.
        WriteLine(t, column, h, work.p, g, bgr, out + (g - 1) * w + x, -w);
    }
    ReplaceBitmap(t, out, fromCallback);
    // Goes through the bottom edge, v - 64 * h, divides it, adds the new height and snaps down to
    // a pixel. For v = 384, h = 6 and g = 4 this is -42 + 256 - 32 = 182, hence 128.
    auto top = [&](Fix26Dot6 v) { return (((v - 64 * h - 127) / 3 + 64 * g - 32) >> 6) << 6; };
    t->fTop26Dot6 = top(t->fTop26Dot6);
    t->vert_fTop26Dot6 = top(t->vert_fTop26Dot6);
    t->height = g;
    t->rowBytes = w;
}

} // namespace Fontara
