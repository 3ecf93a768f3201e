// Feeds arbitrary bytes to the sfnt reader as a stroke font and reads every glyph (up to a bound)
// as centre lines and stroked, then renders them monochrome and grey, hinted and not, at two
// sizes. Every input must end in a clean stop: an error code the rasterizer knows or a glyph whose
// contours lie inside its points, and every block the rasterizer took given back.

#include <cstdint>

#include "Check.h"
#include "ErrorExit.h"
#include "Fontara/StrokeFont.h"
#include "Fontara/T2K.h"
#include "FontReaderRun.h"
#include "FuzzTarget.h"
#include "PixelBudget.h"
#include "RasterizerHeap.h"

namespace {

using namespace Fontara;
using FuzzSupport::Check;

constexpr int32_t kGlyphs = 16;
// The pixels one input may render, its glyphs and passes summed (see PixelBudget).
constexpr int64_t kPixelBudget = 1 << 20;

bool KnownError(int code)
{
    return code == kErrNoMemory || code == kErrReadPastEnd || code == kErrStreamCallback ||
           code == kErrBadCmapFormat || code == kErrNoGlyph || code == kErrTableFull;
}

void CheckGlyph(const GlyphClass* g)
{
    Check(g->pointCount >= 0 && g->pointCount <= g->pointMax, "point count beyond its arrays");
    for (int c = 0; c < g->contourCount; ++c)
        Check(g->startPoint[c] <= g->endPoint[c] + 1 && g->endPoint[c] < g->pointCount,
              "a contour outside the glyph's points");
}

// Reads the glyphs directly; false when an error ended the reader (and its handler).
bool ReadGlyphs(sfntClass* font, tsiMemhandler* mem)
{
    int err = 0;
    FF_RunEntryPoint<int>(mem, &err, 0, [&] {
        const int32_t glyphs = font->numGlyphs < kGlyphs ? font->numGlyphs : kGlyphs;
        for (const int marker : {0, 1}) {
            font->renderMarker = marker;
            font->hintMode = marker;
            font->greyLevel = marker ? 0 : 3;
            font->xScale = font->yScale = 0x8000;
            for (int32_t g = 0; g <= glyphs; ++g) {
                GlyphClass* glyph = GetGlyphByIndex(font, g, false, nullptr, nullptr);
                CheckGlyph(glyph);
                Delete_GlyphClass(glyph);
            }
        }
        return 0;
    });
    Check(err == 0 || KnownError(err), "unknown reading error");
    return err == 0;
}

bool Render(sfntClass* font, tsiMemhandler* mem)
{
    int err = 0;
    T2K* t = NewT2K(mem, font, &err);
    Check(err == 0, "no scaler");
    FuzzSupport::PixelBudget budget(kPixelBudget);
    for (const int ppem : {9, 40}) {
        const Fix16Dot16 matrix[4] = {ppem << 16, 0, 0, ppem << 16};
        T2K_NewTransformation(t, true, 72, 72, matrix, true, &err);
        if (err) {
            Check(KnownError(err), "unknown transformation error");
            return false;
        }
        const int32_t glyphs = font->numGlyphs < kGlyphs ? font->numGlyphs : kGlyphs;
        for (int32_t g = 0; g < glyphs; ++g) {
            for (const int cmd : {T2K_TV_MODE, T2K_USE_FRAC_PEN}) {
                for (const uint8_t level : {uint8_t(0), uint8_t(3)}) {
                    const int command = T2K_SCAN_CONVERT | T2K_CODE_IS_GINDEX | cmd;
                    const bool drawn = budget.Render(t, uint32_t(g), level, command, &err);
                    if (err) {
                        Check(KnownError(err), "unknown render error");
                        return false;
                    }
                    if (!drawn)
                        continue;
                    T2K_PurgeMemory(t, 1, &err);
                }
            }
        }
    }
    DeleteT2K(t, &err);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::RasterizerHeap::RunBalanced([&] {
        FuzzSupport::RunFontReader(
            data, size, kFontTypeTrueType, KnownError,
            [](sfntClass* font, tsiMemhandler* mem) { return ReadGlyphs(font, mem) && Render(font, mem); });
    });
    return 0;
}
