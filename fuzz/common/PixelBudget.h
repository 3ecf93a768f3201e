#pragma once
// A budget of scan-converted pixels for one fuzz input. The scan converter's work grows with a
// glyph's box, measuring it as much as filling it, and a mutated font can scale an outline to
// hundreds of thousands of pixels on a side, which takes seconds. A target renders a glyph only
// while the boxes it has converted for the input, with the embedded bitmaps it has drawn, stay
// within the budget; a glyph past it is still read, scaled and hinted, as an outline, so each
// input ends in well under a second.

#include <cstdint>

#include "Fontara/GlyphClass.h"
#include "Fontara/T2K.h"

namespace FuzzSupport {

class PixelBudget {
public:
    explicit PixelBudget(int64_t pixels) : mnLeft(pixels) { }

    // Renders the glyph as T2K_RenderGlyph does when its outline's box, read first from the
    // outline alone, fits in what is left of the budget; takes the box, or the embedded bitmap the
    // render drew (whose size only the render knows), from the budget. False when the glyph was
    // left out or a render set *err, which the caller handles as for any render.
    bool Render(Fontara::T2K* t, uint32_t glyph, uint8_t level, int cmd, int* err)
    {
        using namespace Fontara;
        const int64_t pixels = OutlinePixels(t, glyph, level, cmd, err);
        if (*err || pixels > mnLeft)
            return false;
        mnLeft -= pixels;
        T2K_RenderGlyph(t, glyph, 0, 0, level, cmd, err);
        if (*err)
            return false;
        if (t->embeddedBitmapWasUsed)
            mnLeft -= int64_t(t->width) * t->height;
        return true;
    }

private:
    // The pixels of the glyph's box for the command, from its outline rendered alone.
    static int64_t OutlinePixels(Fontara::T2K* t, uint32_t glyph, uint8_t level, int cmd, int* err)
    {
        using namespace Fontara;
        T2K_RenderGlyph(t, glyph, 0, 0, level, (cmd & ~T2K_SCAN_CONVERT) | T2K_RETURN_OUTLINES, err);
        if (*err)
            return 0;
        int64_t pixels = 0;
        if (const GlyphClass* g = t->glyph; g != nullptr && g->pointCount > 0) {
            int64_t left = g->devX[0], right = left, bottom = g->devY[0], top = bottom;
            for (int i = 1; i < g->pointCount; ++i) {
                left = g->devX[i] < left ? g->devX[i] : left;
                right = g->devX[i] > right ? g->devX[i] : right;
                bottom = g->devY[i] < bottom ? g->devY[i] : bottom;
                top = g->devY[i] > top ? g->devY[i] : top;
            }
            // 26.6 units, a pixel more each way for the converter's widening. Each row and column
            // of the box costs as much as 64 pixels besides: the converter sorts and walks every
            // row's and column's crossings, so a glyph one pixel wide and 100,000 high is slow too.
            // The subpixel renderings convert at three times the resolution along one axis.
            const int64_t width = (right - left) / 64 + 2;
            const int64_t height = (top - bottom) / 64 + 2;
            pixels = width * height + 64 * (width + height);
            const int subpixel = T2K_LCD_HOR_RGB | T2K_LCD_HOR_BGR | T2K_LCD_VER_BGR | T2K_LCD_VER_RGB;
            if ((cmd & subpixel) != 0 || t->xSubPixel != 0 || t->ySubPixel != 0)
                pixels *= 3;
        }
        T2K_PurgeMemory(t, 1, err);
        return pixels;
    }

    int64_t mnLeft;
};

} // namespace FuzzSupport
