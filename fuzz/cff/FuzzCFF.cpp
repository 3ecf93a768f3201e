// Feeds arbitrary bytes to the CFF reader: input starting with "OTTO" is an OpenType font whose
// "CFF " table the reader opens, anything else a bare CFF font set. Every input must end in a
// clean stop: an error code the rasterizer knows, or a reader whose glyphs build, whose lookups
// and names answer, and which gives every block back.

#include <cstdint>
#include <cstring>

#include "Check.h"
#include "ErrorExit.h"
#include "Fontara/CFFClass.h"
#include "FuzzTarget.h"
#include "RasterizerHeap.h"

namespace {

using namespace Fontara;
using FuzzSupport::Check;

bool KnownError(int code)
{
    return code == kErrNoMemory || code == kErrReadPastEnd || code == kErrStreamCallback ||
           code == kErrTableFull || code == kErrNoFreeSlot || code == kErrBadCFFVersion;
}

uint32_t Read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The offset of the "CFF " table in an sfnt header, 0 when there is none.
uint32_t CFFTableOffset(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    const int tables = data[4] << 8 | data[5];
    for (int i = 0; i < tables && 12 + 16 * static_cast<size_t>(i) + 16 <= size; ++i) {
        const uint8_t* rec = data + 12 + 16 * i;
        if (std::memcmp(rec, "CFF ", 4) == 0)
            return Read32(rec + 8);
    }
    return 0;
}

void CheckGlyph(const GlyphClass* g)
{
    Check(g->pointCount >= 0 && g->pointCount <= g->pointMax, "point count beyond its arrays");
    for (int c = 0; c < g->contourCount; ++c)
        Check(g->startPoint[c] <= g->endPoint[c] + 1 && g->endPoint[c] < g->pointCount,
              "a contour outside the glyph's points");
}

void Exercise(CFFClass* t, tsiMemhandler* mem)
{
    const int glyphs = t->numGlyphs < 64 ? t->numGlyphs : 64;
    for (int i = 0; i <= glyphs; ++i) {
        uint16_t aw;
        uint16_t ah;
        GlyphClass* g = tsi_T2GetGlyphByIndex(t, i, &aw, &ah);
        CheckGlyph(g);
        Check(t->stackCount >= 0 && t->stackCount <= kCFFMaxOperands, "operand count out of bounds");
        Delete_GlyphClass(g);
    }
    FF_GetAW_CFFClass(t, t->numGlyphs - 1);
    for (const uint32_t code : {0u, 0x20u, 0x41u, 0x66u, 0xFFu, 0x100u, 0x101u, 0x7FFFu, 0xFFFFu})
        tsi_T2GetGlyphIndex(t, code);
    for (const uint16_t id : {1, 4})
        tsi_DeAllocMem(mem, GetT2NameProperty(t, 0, id));
    for (const uint16_t sid : {0, 390, 391, 392, 0xFFFF})
        T2stringsAreEqual(t, "A", sid);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::RasterizerHeap::Install();
    const int before = FuzzSupport::RasterizerHeap::Live();
    const bool otf = size >= 4 && std::memcmp(data, "OTTO", 4) == 0;
    const uint32_t offset = otf ? CFFTableOffset(data, size) : 0;
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    Check(streamMem != nullptr, "no handler");
    InputStream* in = New_InputStream3(streamMem, data, static_cast<uint32_t>(size), &err);
    Check(err == 0, "no stream");
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 256);
    Check(mem != nullptr, "no handler");
    FF_RunEntryPoint<int>(mem, &err, 0, [&] {
        CFFClass* t =
            otf ? tsi_NewCFFClassOTF(mem, in, 0, static_cast<int32_t>(offset)) : tsi_NewCFFClass(mem, in, 0);
        Exercise(t, mem);
        tsi_DeleteCFFClass(t);
        return 0;
    });
    Check(err == 0 || KnownError(err), "unknown error code");
    if (err == 0)
        tsi_DeleteMemhandler(mem);
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(streamMem);
    Check(FuzzSupport::RasterizerHeap::Live() == before,
          "the rasterizer kept blocks after everything was deleted");
    return 0;
}
