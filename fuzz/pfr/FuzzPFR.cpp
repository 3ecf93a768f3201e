// Feeds arbitrary bytes to the font reader as a PFR font, reads every glyph (up to a bound), with
// and without recording its hints, and renders them with and without the font's bitmap strikes
// and hints at the strikes' sizes and two others.
// Every input must end in a clean stop: an error code the rasterizer knows or glyphs whose contours
// lie inside their points, and every block the rasterizer took given back.

#include <cstdint>

#include "Check.h"
#include "ErrorExit.h"
#include "Fontara/PFRClass.h"
#include "Fontara/SfntClass.h"
#include "Fontara/T1Hint.h"
#include "Fontara/T2K.h"
#include "FontReaderRun.h"
#include "FuzzTarget.h"
#include "PixelBudget.h"
#include "RasterizerHeap.h"

namespace {

using namespace Fontara;
using FuzzSupport::Check;

constexpr int32_t kGlyphs = 24;
// The pixels one input may render, its glyphs and passes summed (see PixelBudget).
constexpr int64_t kPixelBudget = 1 << 20;

bool KnownError(int code)
{
    return code == kErrNoMemory || code == kErrReadPastEnd || code == kErrStreamCallback ||
           code == kErrNoGlyph || code == kErrTableFull;
}

// Reads the glyphs directly; false when an error ended the reader (and its handler).
bool ReadGlyphs(sfntClass* font, tsiMemhandler* mem)
{
    int err = 0;
    FF_RunEntryPoint<int>(mem, &err, 0, [&] {
        const int32_t glyphs = font->numGlyphs < kGlyphs ? font->numGlyphs : kGlyphs;
        for (int32_t g = 0; g <= glyphs; ++g) {
            uint16_t aw = 0;
            uint16_t ah = 0;
            GlyphClass* glyph = GetGlyphByIndex(font, g, g % 2 == 1, &aw, &ah);
            if (font->t1Hint)
                FFT1HintClass_releaseMem(static_cast<FFT1HintClass*>(font->t1Hint));
            Check(glyph->pointCount >= 0 && glyph->pointCount <= glyph->pointMax,
                  "point count beyond its arrays");
            for (int c = 0; c < glyph->contourCount; ++c)
                Check(glyph->startPoint[c] <= glyph->endPoint[c] + 1 &&
                          glyph->endPoint[c] < glyph->pointCount,
                      "a contour outside the glyph's points");
            Delete_GlyphClass(glyph);
        }
        for (uint32_t code : {0u, 'A' + 0u, 'f' + 0u, 0xFFFFu})
            GetSfntClassGlyphIndex(font, code);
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
    int sizes[4] = {9, 40, 0, 0};
    const auto* pfr = static_cast<const PFRClass*>(font->PFR);
    for (int32_t s = 0; s < 2 && s < pfr->strikeCount; ++s)
        sizes[2 + s] = pfr->strikes[s].xPPEm;
    for (const int ppem : sizes) {
        if (ppem < 1 || ppem > 200)
            continue;
        const Fix16Dot16 matrix[4] = {ppem << 16, 0, 0, ppem << 16};
        T2K_NewTransformation(t, true, 72, 72, matrix, true, &err);
        if (err) {
            Check(KnownError(err), "unknown transformation error");
            return false;
        }
        const int32_t glyphs = font->numGlyphs < kGlyphs ? font->numGlyphs : kGlyphs;
        for (int32_t g = 0; g < glyphs; ++g) {
            for (const int cmd : {0, int(T2K_SKIP_SCAN_BM), int(T2K_GREY_OUT), int(T2K_TV_MODE),
                                  int(T2K_TV_MODE | T2K_GREY_OUT)}) {
                const uint8_t level = (cmd & T2K_GREY_OUT) ? 3 : 0;
                const int command = T2K_SCAN_CONVERT | T2K_CODE_IS_GINDEX | cmd;
                const bool drawn = budget.Render(t, uint32_t(g), level, command, &err);
                if (err) {
                    Check(KnownError(err), "unknown render error");
                    return false;
                }
                if (!drawn)
                    continue;
                if (t->baseAddr && !(cmd & T2K_SKIP_SCAN_BM))
                    Check(t->rowBytes * 8 >= t->width || t->bitDepth != 1, "rows narrower than the bitmap");
                T2K_PurgeMemory(t, 1, &err);
            }
        }
    }
    T2K_SetNameString(t, 0x409, 4, &err);
    if (err) {
        Check(KnownError(err), "unknown name error");
        return false;
    }
    DeleteT2K(t, &err);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::RasterizerHeap::RunBalanced([&] {
        FuzzSupport::RunFontReader(
            data, size, kFontTypePFR, KnownError,
            [](sfntClass* font, tsiMemhandler* mem) { return ReadGlyphs(font, mem) && Render(font, mem); });
    });
    return 0;
}
