// Feeds arbitrary bytes to the Type 1 reader: the bytes before the last "StartFontMetrics" are the
// font text, the rest (or all of it when there is none) the font metrics text for the kerning
// reader. Every input must end in a clean stop: no reader (text without eexec), an error code the
// rasterizer knows, or a reader whose glyphs build, with and without hints, whose lookups answer,
// and which gives every block back.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "Check.h"
#include "ErrorExit.h"
#include "Fontara/T1Class.h"
#include "Fontara/T1Hint.h"
#include "Fontara/T1Kern.h"
#include "FuzzTarget.h"
#include "RasterizerHeap.h"

namespace {

using namespace Fontara;
using FuzzSupport::Check;

bool KnownError(int code)
{
    return code == kErrNoMemory || code == kErrReadPastEnd || code == kErrStreamCallback ||
           code == kErrTableFull || code == kErrNoFreeSlot;
}

// A contour may be empty: start 5 with end 4 passes, since 5 <= 4 + 1. A negative contour count
// marks a composite, which skips the loop and must hold exactly 8 component words.
void CheckGlyph(const GlyphClass* g)
{
    Check(g->pointCount >= 0 && g->pointCount <= g->pointMax, "point count beyond its arrays");
    for (int c = 0; c < g->contourCount; ++c)
        Check(g->startPoint[c] <= g->endPoint[c] + 1 && g->endPoint[c] < g->pointCount,
              "a contour outside the glyph's points");
    Check(g->contourCount >= 0 || g->componentWords == 8, "a composite without its two components");
}

// Builds each glyph without hints, then with them at two sizes, before trying the lookups and
// kerning. An error raised in here leaves through FF_RunEntryPoint in Read, so the deletes at the
// end run only on success.
void Exercise(T1Class* t, tsiMemhandler* mem, const uint8_t* afm, size_t afmSize)
{
    Check(t->stackCount >= 0 && t->stackCount <= kT1StackSize, "operand count out of bounds");
    FFT1HintClass* hints = New_FFT1HintClass(mem, t->upem);
    const int glyphs = t->numGlyphs < 48 ? t->numGlyphs : 48;
    // The bound is inclusive: a font of 10 glyphs is also asked for index 10, one past its last,
    // while a font of more than 48 stops at index 48.
    for (int i = 0; i <= glyphs; ++i) {
        uint16_t aw;
        uint16_t ah;
        GlyphClass* g = tsi_T1GetGlyphByIndex(t, i, &aw, &ah, nullptr, 0);
        CheckGlyph(g);
        Delete_GlyphClass(g);
        for (const int ppem : {9, 40}) {
            // One hints object serves every glyph and both sizes, so what the previous build left
            // in it is released before the next one fills it.
            FFT1HintClass_releaseMem(hints);
            g = tsi_T1GetGlyphByIndex(t, i, &aw, &ah, hints, ppem);
            CheckGlyph(g);
            Check(t->stackCount >= 0 && t->stackCount <= kT1StackSize, "operand count out of bounds");
            SetScale_FFT1HintClass(hints, ppem, ppem);
            SetupGlobalHints(hints, t->blueValues, t->blueCount, t->blueFuzz, t->blueScale, t->blueShift,
                             t->stdVW, t->stdHW, t->stemSnapV, t->stemSnapVCount, t->stemSnapH,
                             t->stemSnapHCount);
            // A composite has no outline points of its own to move here, so it passes 0 instead of
            // its point count.
            ApplyHints_FFT1HintClass(hints, g->contourCount >= 0 ? g->pointCount : 0, kPhantomPoints, g);
            Delete_GlyphClass(g);
        }
        FF_GetAW_T1Class(t, i);
    }
    for (const uint32_t code : {0u, 0x20u, 0x41u, 0x66u, 0xFFu, 0x100u, 0x101u, 0x7FFFu})
        tsi_T1GetGlyphIndex(t, code);
    // The returned name belongs to the caller and is given back to the same handler, or the block
    // balance would fail.
    for (const uint16_t id : {3, 4, 6})
        tsi_DeAllocMem(mem, GetT1NameProperty(t, 0, id));
    kernClass* k = New_T1kernClass(t, mem, afm, static_cast<int32_t>(afmSize));
    const kernSubTable0Data* d = k->tables[0].data;
    // Neighbours are compared from index 1, so tables with no pair or one pass untested; equal
    // keys are allowed.
    for (int i = 1; i < d->nPairs; ++i)
        Check(d->pairs[i - 1].key <= d->pairs[i].key, "kerning pairs out of order");
    Delete_kernClass(k);
    Delete_FFT1HintClass(hints);
}

void Read(const uint8_t* font, size_t fontSize, const uint8_t* afm, size_t afmSize)
{
    int err = 0;
    // The stream lives on its own handler because an error ends the reader's handler, and the
    // stream must still be there to delete afterwards.
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    Check(streamMem != nullptr, "no handler");
    InputStream* in = New_InputStream3(streamMem, font, static_cast<uint32_t>(fontSize), &err);
    Check(err == 0, "no stream");
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 256);
    Check(mem != nullptr, "no handler");
    FF_RunEntryPoint<int>(mem, &err, 0, [&] {
        T1Class* t = tsi_NewT1Class(mem, in, static_cast<int32_t>(fontSize));
        if (t) {
            Exercise(t, mem, afm, afmSize);
            tsi_DeleteT1Class(t);
        }
        return 0;
    });
    Check(err == 0 || KnownError(err), "unknown error code");
    // After an error the handler is already gone, along with everything on it, so deleting it is
    // left to the successful path, including the one where no reader was made.
    if (err == 0)
        tsi_DeleteMemhandler(mem);
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(streamMem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::RasterizerHeap::Install();
    const int before = FuzzSupport::RasterizerHeap::Live();
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t split = all.rfind("StartFontMetrics");
    // With the marker at byte 100 of 300, the font gets bytes 0 to 99 and the metrics the 200 from
    // byte 100, marker included. With no marker both readers get all 300.
    const size_t fontSize = split == std::string_view::npos ? size : split;
    const size_t afmStart = split == std::string_view::npos ? 0 : split;
    Read(data, fontSize, data + afmStart, size - afmStart);
    Check(FuzzSupport::RasterizerHeap::Live() == before,
          "the rasterizer kept blocks after everything was deleted");
    return 0;
}
