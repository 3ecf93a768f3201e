// Feeds arbitrary bytes to font type detection and the sfnt reader, read from memory and through
// a read callback, as font 0 and font 1 (for collections). Every input must end in a clean stop:
// an error code the rasterizer knows or a working reader, every glyph, map, kern and name lookup
// answered, and every block the rasterizer took given back.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Check.h"
#include "RasterizerHeap.h"
#include "ErrorExit.h"
#include "Fontara/SfntClass.h"
#include "Fontara/CFFClass.h"
#include "FuzzTarget.h"

namespace {

using namespace Fontara;
using FuzzSupport::Check;

struct Source {
    const uint8_t* data;
    size_t size;
};

int ReadSource(void* id, uint8_t* dst, uint32_t offset, int32_t count)
{
    const auto* s = static_cast<const Source*>(id);
    if (count < 0 || offset + static_cast<uint64_t>(count) > s->size)
        return -1;
    std::memcpy(dst, s->data + offset, static_cast<size_t>(count));
    return 0;
}

bool KnownError(int code)
{
    // A CFF font (bare or in an OpenType font) of an unknown major version is refused with its own code.
    return code == kErrNoMemory || code == kErrReadPastEnd || code == kErrStreamCallback ||
           code == kErrBadCmapFormat || code == kErrBadCFFVersion;
}

void Exercise(sfntClass* t, tsiMemhandler* mem)
{
    int err = 0;
    FF_RunEntryPoint<int>(mem, &err, 0, [&] {
        t->preferedPlatformID = 3;
        t->preferedPlatformSpecificID = 1;
        for (uint32_t code : {0x20u, 0x30u, 0x41u, 0xE9u, 0x3A9u, 0x20ACu, 0xFFFFu})
            GetSfntClassGlyphIndex(t, code);
        IsFigure(t, 1);
        int16_t x;
        int16_t y;
        for (uint16_t g = 0; g < 8; ++g)
            GetSfntClassKernValue(t, g, static_cast<uint16_t>(g + 1), &x, &y);
        for (const uint16_t id : {1, 4}) {
            uint8_t* n8;
            uint16_t* n16;
            GetTTNameProperty(t, 0x409, id, &n8, &n16);
            Check(n8 == nullptr || n16 == nullptr, "a name came back in both forms");
            tsi_DeAllocMem(mem, n8);
            tsi_DeAllocMem(mem, n16);
        }
        FontWideMetrics hori;
        FontWideMetrics vert;
        GetFontWideOutlineMetrics(t, &hori, &vert);
        const int32_t glyphs = t->numGlyphs < 64 ? t->numGlyphs : 64;
        for (int32_t g = 0; g <= glyphs; ++g) {
            GlyphClass* glyph = GetGlyphByIndex(t, g, true, nullptr, nullptr);
            Check(glyph->pointCount >= 0 && glyph->pointCount <= glyph->pointMax,
                  "point count beyond its arrays");
            for (int c = 0; c < glyph->contourCount; ++c)
                Check(glyph->startPoint[c] <= glyph->endPoint[c] + 1 &&
                          glyph->endPoint[c] < glyph->pointCount,
                      "a contour outside the glyph's points");
            GetSfntClassAdvanceWidth(t, g);
            Delete_GlyphClass(glyph);
        }
        FF_Delete_sfntClass(t, nullptr);
        return 0;
    });
    Check(err == 0 || KnownError(err), "unknown error code");
    if (err == 0)
        tsi_DeleteMemhandler(mem);
}

void OpenAndRead(const uint8_t* data, size_t size, bool callback, int32_t fontIndex)
{
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    Check(streamMem != nullptr, "no handler");
    Source source{data, size};
    InputStream* in =
        callback ? New_NonRamInputStream(streamMem, &source, ReadSource, static_cast<uint32_t>(size), &err)
                 : New_InputStream3(streamMem, data, static_cast<uint32_t>(size), &err);
    Check(err == 0, "no stream");
    const int type = FF_FontTypeFromStream(in, &err);
    if (err) {
        Check(KnownError(err), "unknown detection error");
        return; // the stream and its handler are gone
    }
    if (type != kFontTypeNone) {
        tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 96);
        sfntClass* t = FF_New_sfntClass(mem, type, fontIndex, in, nullptr, nullptr, &err);
        if (err)
            Check(t == nullptr && KnownError(err), "unknown reader error");
        else
            Exercise(t, mem);
    }
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(streamMem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::RasterizerHeap::RunBalanced([&] {
        for (const bool callback : {false, true}) {
            for (const int32_t index : {0, 1})
                OpenAndRead(data, size, callback, index);
        }
    });
    return 0;
}
