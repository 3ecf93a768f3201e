// Feeds arbitrary bytes to the sfnt reader and renders through its embedded bitmaps: at each
// strike's own size and at sizes between and beyond them, monochrome, grey (both maximum values),
// with a horizontal and a vertical LCD command and for metrics only. Every input must end in a
// clean stop: an error code the rasterizer knows or a rendered glyph whose bitmap holds its rows,
// and every block the rasterizer took given back.

#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "Fontara/SbitClass.h"
#include "Fontara/T2K.h"
#include "Fontara/TTInterpreter.h"
#include "FuzzTarget.h"
#include "PixelBudget.h"
#include "RasterizerHeap.h"

namespace {

using namespace Fontara;
using FuzzSupport::Check;

// The pixels one input may render, its glyphs and passes summed (see PixelBudget).
constexpr int64_t kPixelBudget = 1 << 20;

bool KnownError(int code)
{
    return code == kErrNoMemory || code == kErrReadPastEnd || code == kErrStreamCallback ||
           code == kErrBadCmapFormat || code == kErrNoGlyph || code == kErrTTInstruction ||
           code == kErrTableFull;
}

// Touches every byte of the rendered bitmap, so a short block shows under the sanitizers.
void CheckBitmap(const T2K* t, uint8_t level)
{
    if (!t->baseAddr)
        return;
    const int32_t minRow = level ? t->width : (t->width + 7) / 8;
    Check(t->rowBytes >= minRow, "rows shorter than the width");
    unsigned sum = 0;
    for (int32_t i = 0; i < t->rowBytes * t->height; ++i)
        sum += t->baseAddr[i];
    (void)sum;
}

// Renders a few glyphs at each size; false when an error ended the scaler (and its handler).
bool RenderSizes(T2K* t, const std::vector<int>& sizes)
{
    FuzzSupport::PixelBudget budget(kPixelBudget);
    constexpr int kCommands[] = {0, T2K_LCD_HOR_RGB, T2K_LCD_VER_BGR, T2K_SKIP_SCAN_BM};
    const int32_t glyphs = t->font->numGlyphs < 12 ? t->font->numGlyphs : 12;
    for (const int ppem : sizes) {
        for (const int eightBit : {1, 0}) {
            t->eightBitGrey = eightBit;
            const Fix16Dot16 matrix[4] = {ppem << 16, 0, 0, ppem << 16};
            int err = 0;
            T2K_NewTransformation(t, true, 72, 72, matrix, true, &err);
            if (err) {
                Check(KnownError(err), "unknown transformation error");
                return false;
            }
            for (int32_t g = 0; g < glyphs; ++g) {
                for (const int extra : kCommands) {
                    for (const uint8_t level : {uint8_t(0), uint8_t(3)}) {
                        const int command = T2K_SCAN_CONVERT | T2K_CODE_IS_GINDEX | extra;
                        const bool drawn = budget.Render(t, static_cast<uint32_t>(g), level, command, &err);
                        if (err) {
                            Check(KnownError(err), ("unknown render error " + std::to_string(err)).c_str());
                            return false;
                        }
                        if (!drawn)
                            continue;
                        if (t->embeddedBitmapWasUsed && !(extra & (T2K_LCD_HOR_RGB | T2K_LCD_VER_BGR)))
                            CheckBitmap(t, level);
                        T2K_PurgeMemory(t, 1, &err);
                        Check(err == 0, "purge failed");
                    }
                }
            }
        }
    }
    return true;
}

void OpenAndRender(const uint8_t* data, size_t size)
{
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    Check(streamMem != nullptr, "no handler");
    InputStream* in = New_InputStream3(streamMem, data, static_cast<uint32_t>(size), &err);
    Check(err == 0, "no stream");
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 96);
    sfntClass* font = FF_New_sfntClass(mem, kFontTypeTrueType, 0, in, nullptr, nullptr, &err);
    if (err) {
        Check(font == nullptr && KnownError(err), "unknown reader error");
    } else if (font->bloc) {
        std::vector<int> sizes = {1, 11, 12, 40};
        const auto* bloc = static_cast<const blocClass*>(font->bloc);
        // Strike sizes up to 64 pixels: larger ones only make the outline renderings slow.
        for (uint32_t i = 0; i < bloc->nTables && i < 4; ++i)
            if (bloc->strikes[i].ppemX <= 64)
                sizes.push_back(bloc->strikes[i].ppemX);
        T2K* t = NewT2K(mem, font, &err);
        Check(err == 0, "no scaler");
        if (RenderSizes(t, sizes)) {
            DeleteT2K(t, &err);
            FF_Delete_sfntClass(font, &err);
            tsi_DeleteMemhandler(mem);
        }
    } else {
        FF_Delete_sfntClass(font, &err);
        tsi_DeleteMemhandler(mem);
    }
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(streamMem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::RasterizerHeap::RunBalanced([&] { OpenAndRender(data, size); });
    return 0;
}
