// Opens arbitrary bytes as a font and renders every glyph (up to a cap) at a few sizes, upright
// and sheared, monochrome, grey and through the pixel writers, fractional and whole-pixel, through
// the scaler object. Every input must end in a clean stop: an error code the rasterizer knows or
// rendered glyphs whose bitmaps lie inside their buffers, and every block the rasterizer took
// given back.

#include <cstdint>
#include <cstdlib>

#include "Check.h"
#include "RasterizerHeap.h"
#include "Fontara/T2K.h"
#include "Fontara/CFFClass.h"
#include "FuzzTarget.h"
#include "PixelBudget.h"

namespace {

using namespace Fontara;
using FuzzSupport::Check;

// Besides the reader's errors: composites nested deep enough hold more blocks at once than the
// handler's table has room for (kErrTableFull).
bool KnownError(int code)
{
    // A CFF font (bare or in an OpenType font) of an unknown major version is refused with its own code.
    return code == kErrNoMemory || code == kErrTableFull || code == kErrReadPastEnd ||
           code == kErrStreamCallback || code == kErrBadCmapFormat || code == kErrNoGlyph ||
           code == kErrBadCFFVersion;
}

constexpr int32_t kMaxGlyphs = 96;
// Glyphs whose bitmap would pass this many pixels are measured, not filled: a mutated font can
// scale an outline to millions of pixels on a side.
constexpr int64_t kMaxPixels = 1 << 22;
// The pixels one input may render, its glyphs and passes summed (see PixelBudget).
constexpr int64_t kPixelBudget = 1 << 20;

// Renders the glyphs; false when an error ended the scaler (and its handler).
bool RenderAll(T2K* t, int32_t glyphs, FuzzSupport::PixelBudget& budget)
{
    struct Pass {
        uint8_t level;
        int cmd;
    };
    const Pass passes[] = {
        {0, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_GRID_FIT | T2K_TV_MODE},
        {3, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_USE_FRAC_PEN | T2K_LINEAR_ADVANCE},
        {3, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_GREY_OUT},
        {3, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_LCD_HOR_BGR},
        {3, T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_LCD_VER_RGB},
    };
    for (int32_t g = 0; g < glyphs; ++g) {
        for (const Pass& p : passes) {
            int err = 0;
            const bool measured =
                budget.Render(t, static_cast<uint32_t>(g), p.level, p.cmd | T2K_SKIP_SCAN_BM, &err);
            if (err) {
                Check(KnownError(err), "unknown error measuring a glyph");
                return false;
            }
            if (!measured)
                continue;
            const int64_t pixels = static_cast<int64_t>(t->width) * t->height;
            Check(t->width >= 0 && t->height >= 0, "negative bitmap size");
            T2K_PurgeMemory(t, 1, &err);
            if (pixels > kMaxPixels)
                continue;
            T2K_RenderGlyph(t, static_cast<uint32_t>(g), 17, 40, p.level, p.cmd, &err);
            if (err) {
                Check(KnownError(err), "unknown error rendering a glyph");
                return false;
            }
            if (t->baseAddr) {
                const int64_t bytes = static_cast<int64_t>(t->rowBytes) * t->height;
                // Touch the first and last byte: ASan reports a bitmap smaller than its size.
                volatile uint8_t sink = t->baseAddr[0];
                sink = t->baseAddr[bytes - 1];
                (void)sink;
            }
            T2K_PurgeMemory(t, 1, &err);
        }
    }
    return true;
}

void Exercise(const uint8_t* data, size_t size)
{
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    Check(streamMem != nullptr, "no handler");
    InputStream* in = New_InputStream3(streamMem, data, static_cast<uint32_t>(size), &err);
    Check(err == 0, "no stream");
    const int type = FF_FontTypeFromStream(in, &err);
    if (err) {
        Check(KnownError(err), "unknown detection error");
        return; // the stream and its handler are gone
    }
    if (type != kFontTypeNone) {
        tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 96);
        sfntClass* font = FF_New_sfntClass(mem, type, 0, in, nullptr, nullptr, &err);
        T2K* t = err ? nullptr : NewT2K(mem, font, &err);
        bool alive = err == 0;
        if (!alive)
            Check(KnownError(err), "unknown error opening");
        const int32_t glyphs = alive ? (font->numGlyphs < kMaxGlyphs ? font->numGlyphs + 1 : kMaxGlyphs) : 0;
        const Fix16Dot16 matrices[][4] = {{9 << 16, 0, 0, 9 << 16}, {20 << 16, 5 << 16, 0, 20 << 16}};
        FuzzSupport::PixelBudget budget(kPixelBudget);
        for (const auto& m : matrices) {
            if (!alive)
                break;
            T2K_NewTransformation(t, true, 72, 72, m, true, &err);
            if (err) {
                Check(KnownError(err), "unknown transformation error");
                alive = false;
                break;
            }
            alive = RenderAll(t, glyphs, budget);
        }
        if (alive) {
            DeleteT2K(t, &err);
            Check(err == 0, "deleting the scaler failed");
            FF_Delete_sfntClass(font, &err);
            tsi_DeleteMemhandler(mem);
        }
    }
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(streamMem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::RasterizerHeap::RunBalanced([&] { Exercise(data, size); });
    return 0;
}
