/*
 * Runs a TrueType font's bytecode to hint glyph outlines for a pixel size. Creation sizes the
 * interpreter's arrays from maxp, loads the control values and runs fpgm once; setting the scale
 * rescales those values and runs prep; gridding then runs a glyph's own program on its scaled
 * points. The stages share globalGS and depend on that order, since glyph programs rely on the
 * functions fpgm defined and start from the graphics state prep left in defaultParBlock.
 */
#include "Fontara/T2KTT.h"

#include <algorithm>
#include <cstring>

#include "Fontara/T2K.h"

namespace Fontara {

namespace {

// A whole table read into a block of the handler; null and 0 when the font lacks it.
uint8_t* ReadWholeTable(tsiMemhandler* mem, sfntClass* font, InputStream* in, uint32_t tag, int32_t* length)
{
    *length = 0;
    const sfnt_DirectoryEntry* e = GetTableDirEntry_sfntClass(font, tag);
    // An empty table counts as absent, so a non-null result has at least one byte.
    if (!e || e->length == 0)
        return nullptr;
    if (e->length > 0x7FFFFFF0u)
        tsi_Error(mem, kErrReadPastEnd);
    InputStream* s = New_InputStream2(mem, in, e->offset, e->length, false, nullptr);
    auto* data = static_cast<uint8_t*>(tsi_AllocMem(mem, static_cast<int32_t>(e->length)));
    ReadSegment(s, data, static_cast<int32_t>(e->length));
    Delete_InputStream(s, nullptr);
    *length = static_cast<int32_t>(e->length);
    return data;
}

// A count of 0 still yields one zeroed element, so fonts that declare no storage, functions or
// control values get real blocks too. T must be a type for which all-zero bytes are a valid start.
template <class T>
T* AllocArray(tsiMemhandler* mem, int32_t count)
{
    const int32_t n = std::max<int32_t>(count, 1);
    auto* p = static_cast<T*>(tsi_AllocMem(mem, static_cast<int32_t>(sizeof(T)) * n));
    std::memset(static_cast<void*>(p), 0, sizeof(T) * static_cast<size_t>(n));
    return p;
}

void SetDefaultGraphicsState(fnt_ParameterBlock* pb)
{
    *pb = fnt_ParameterBlock{};
    // Distances here are 26.6: 64 is one pixel and 68 is 1.0625 pixels.
    pb->wTCI = 68;
    pb->scanControl = 0x307C0;
    pb->minimumDistance = 64;
    pb->roundState = kRoundGrid;
    pb->deltaBase = 9;
    pb->deltaShift = 3;
    pb->angleWeight = 128;
    pb->autoFlip = 1;
}

fnt_ElementType EmptyZone()
{
    return fnt_ElementType{};
}

// The font and pre-programs have no outline and pass null, for which an empty zone stands in. The
// result is kept in lastError until the next run overwrites it.
int Run(T2KTTClass* t, fnt_ElementType* glyph, fnt_ProgramId program, const uint8_t* code, int32_t length)
{
    fnt_ElementType none = EmptyZone();
    t->lastError = fnt_Execute(&t->twilight, glyph ? glyph : &none, program, code, length, &t->globalGS);
    return t->lastError;
}

} // namespace

T2KTTClass* New_T2KTTClass(tsiMemhandler* mem, InputStream* in, sfntClass* font)
{
    auto* t = static_cast<T2KTTClass*>(tsi_AllocMem(mem, sizeof(T2KTTClass)));
    std::memset(static_cast<void*>(t), 0, sizeof(T2KTTClass));
    t->mem = mem;
    // A starting pair no ordinary size equals, so the first SetScale_T2KTTClass call is not taken
    // for a repeat and does its work.
    t->xPixelsPerEm = -1;
    t->yPixelsPerEm = 0x7FFFA55A;
    t->upem = GetUPEM(font);
    const maxpClass* maxp = font->maxp;
    maxpClass none{};
    // Without maxp every limit is 0, and the work buffer has room for the phantom points alone.
    if (!maxp)
        maxp = &none;
    fnt_GlobalGS& gs = t->globalGS;
    gs.stackMax = maxp->maxStackElements;
    gs.stackBase = AllocArray<int32_t>(mem, gs.stackMax);
    gs.storeMax = maxp->maxStorage;
    gs.store = AllocArray<int32_t>(mem, gs.storeMax);
    gs.funcDefMax = maxp->maxFunctionDefs;
    gs.funcDef = AllocArray<fnt_funcDef>(mem, gs.funcDefMax);
    for (int32_t i = 0; i < gs.funcDefMax; ++i)
        gs.funcDef[i].program = kProgramNone;
    gs.instrDefMax = maxp->maxInstructionDefs;
    gs.instrDef = AllocArray<fnt_funcDef>(mem, gs.instrDefMax);
    t->workPoints = std::max(maxp->maxPoints, maxp->maxCompositePoints) + kPhantomPoints;
    // Nine bytes per point: two 4-byte coordinate columns and one flag byte. For 100 points the
    // columns start at bytes 0, 400 and 800.
    t->work = AllocArray<uint8_t>(mem, 9 * t->workPoints);
    // Control values in font units and scaled.
    int32_t cvtBytes = 0;
    uint8_t* cvt = ReadWholeTable(mem, font, in, Tag("cvt "), &cvtBytes);
    // An odd trailing byte is dropped: 7 bytes give 3 values.
    t->cvtCount = cvtBytes / 2;
    t->cvtFUnits = AllocArray<int16_t>(mem, t->cvtCount);
    // Values are big-endian and signed: FF 9C reads as -100. With no table the count is 0 and cvt
    // is not touched.
    for (int32_t i = 0; i < t->cvtCount; ++i)
        t->cvtFUnits[i] = static_cast<int16_t>((cvt[2 * i] << 8) | cvt[2 * i + 1]);
    tsi_DeAllocMem(mem, cvt);
    gs.cvtCount = t->cvtCount;
    gs.controlValueTable = AllocArray<Fix26Dot6>(mem, t->cvtCount);
    t->prep = ReadWholeTable(mem, font, in, Tag("prep"), &t->prepLength);
    t->fpgm = ReadWholeTable(mem, font, in, Tag("fpgm"), &t->fpgmLength);
    gs.program[kProgramFont] = t->fpgm;
    gs.programLength[kProgramFont] = t->fpgmLength;
    gs.program[kProgramPre] = t->prep;
    gs.programLength[kProgramPre] = t->prepLength;
    // The twilight zone: one contour of point 0.
    t->twilightPoints = maxp->maxTwilightPoints;
    const int32_t tp = t->twilightPoints;
    // Each point takes 22 bytes: four 4-byte columns, two 2-byte columns and two 1-byte columns.
    // Going from widest to narrowest keeps them aligned; for 16 points the 2-byte columns start at
    // byte 256, the 1-byte ones at 320, and the block ends at 352.
    t->twilightBlock = AllocArray<uint8_t>(mem, 22 * tp);
    fnt_ElementType& z = t->twilight;
    auto* fixed = reinterpret_cast<Fix26Dot6*>(t->twilightBlock);
    z.x = fixed;
    z.y = fixed + tp;
    z.ox = fixed + 2 * tp;
    z.oy = fixed + 3 * tp;
    auto* units = reinterpret_cast<int16_t*>(fixed + 4 * tp);
    z.oox = units;
    z.ooy = units + tp;
    z.onCurve = reinterpret_cast<uint8_t*>(units + 2 * tp);
    z.f = z.onCurve + tp;
    z.contourCount = tp > 0 ? 1 : 0;
    // These point into the object itself, so it must not be moved or copied bytewise.
    z.sp = &t->twilightStart;
    z.ep = &t->twilightEnd;
    z.pointCount = tp;
    gs.xStretch = gs.yStretch = 0x10000;
    gs.squareScale = 1;
    SetDefaultGraphicsState(&gs.defaultParBlock);
    gs.localParBlock = gs.defaultParBlock;
    if (t->fpgm) {
        gs.init = 1;
        gs.fontProgramRunning = 1;
        Run(t, nullptr, kProgramFont, t->fpgm, t->fpgmLength);
    }
    t->fontProgramInstrDefs = gs.instrDefCount;
    return t;
}

void SetScale_T2KTTClass(T2KTTClass* t, int32_t xPixelsPerEm, int32_t yPixelsPerEm, uint8_t flags)
{
    if (!t || (xPixelsPerEm == t->xPixelsPerEm && yPixelsPerEm == t->yPixelsPerEm))
        return;
    t->xPixelsPerEm = xPixelsPerEm;
    t->yPixelsPerEm = yPixelsPerEm;
    fnt_GlobalGS& gs = t->globalGS;
    int32_t ppem = xPixelsPerEm;
    gs.xStretch = gs.yStretch = 0x10000;
    if (xPixelsPerEm == yPixelsPerEm) {
        gs.squareScale = 1;
    } else {
        gs.squareScale = 0;
        flags |= 2;
        // One scale serves both axes, taken from the larger size, and the smaller axis is shrunk
        // by its stretch. At 10 by 20 the scale is for 20, xStretch is 0x8000 and yStretch stays
        // 0x10000.
        ppem = std::max(xPixelsPerEm, yPixelsPerEm);
        if (xPixelsPerEm < yPixelsPerEm)
            gs.xStretch = util_FixDiv(xPixelsPerEm, yPixelsPerEm);
        else
            gs.yStretch = util_FixDiv(yPixelsPerEm, xPixelsPerEm);
    }
    gs.transformFlags = flags;
    // The clamp keeps the size within int16_t and its 16.16 form below the sign bit.
    gs.pixelsPerEm = static_cast<int16_t>(std::clamp(ppem, 0, 0x7FFF));
    gs.fpem = static_cast<Fix16Dot16>(static_cast<uint32_t>(gs.pixelsPerEm) << 16);
    gs.pointSize = gs.pixelsPerEm;
    setT2KScaleFactors(gs.pixelsPerEm, t->upem ? t->upem : 1, &gs.scale);
    // Needs the scale and stretch set above, and must finish before prep runs, since prep may read
    // or alter the scaled values.
    for (int32_t i = 0; i < t->cvtCount; ++i)
        gs.controlValueTable[i] = fnt_ScaleFUnits(&gs, t->cvtFUnits[i]);
    // Twilight points placed for the previous size would be wrong at this one.
    std::memset(t->twilightBlock, 0, 22 * static_cast<size_t>(t->twilightPoints));
    if (t->prep) {
        gs.fontProgramRunning = 0;
        // Drops instruction definitions made by an earlier prep run, so they do not pile up with
        // each change of size.
        gs.instrDefCount = t->fontProgramInstrDefs;
        gs.localParBlock = gs.defaultParBlock;
        gs.init = 1;
        Run(t, nullptr, kProgramPre, t->prep, t->prepLength);
        // What prep leaves behind becomes the starting state for glyph programs at this size.
        gs.defaultParBlock = gs.localParBlock;
    }
}

void GridOutline_T2KTTClass(T2KTTClass* t, GlyphClass* glyph)
{
    if (!t || !glyph || !glyph->instructions || glyph->instructionLength <= 0)
        return;
    const int32_t n = glyph->pointCount + kPhantomPoints;
    // A glyph larger than maxp allows would overrun the work buffer: it stays unhinted.
    if (glyph->pointCount < 0 || n > t->workPoints || glyph->contourCount < 0)
        return;
    fnt_GlobalGS& gs = t->globalGS;
    // The pre-program may turn glyph programs off.
    if (gs.defaultParBlock.instructControl & 1)
        return;
    auto* ox = reinterpret_cast<Fix26Dot6*>(t->work);
    // Columns are spaced by the allocated workPoints, not by this glyph's n.
    Fix26Dot6* oy = ox + t->workPoints;
    uint8_t* f = reinterpret_cast<uint8_t*>(oy + t->workPoints);
    Fix26Dot6* x = glyph->devX;
    Fix26Dot6* y = glyph->devY;
    const int32_t np = glyph->pointCount;
    // The unhinted coordinates keep the phantom points where scaling put them, so that a program
    // interpolating between them sees the rounded advance against the unhinted one.
    std::memcpy(ox, x, sizeof(Fix26Dot6) * static_cast<size_t>(n));
    std::memcpy(oy, y, sizeof(Fix26Dot6) * static_cast<size_t>(n));
    // Only the current phantom points go onto the grid before the program sees them.
    const Fix26Dot6 left = x[np];
    // The advance is rounded by itself and added to the rounded left point. With left 40 and right
    // 660, the 620 advance becomes 640 and the points land on 64 and 704; rounding 660 directly
    // would give 640 and an advance of only 576.
    x[np] = (left + 32) & ~63;
    x[np + 1] = x[np] + ((x[np + 1] - left + 32) & ~63);
    const Fix26Dot6 top = y[np + 2];
    y[np + 2] = (top + 32) & ~63;
    y[np + 3] = y[np + 2] + ((y[np + 3] - top + 32) & ~63);
    std::memset(f, 0, static_cast<size_t>(n));
    // Font-unit coordinates must shrink like the scaled ones: at xStretch 0x8000, 1000 becomes
    // 500. This changes the glyph in place, so a second call on the same glyph would shrink it
    // again.
    if (gs.xStretch != 0x10000)
        for (int32_t i = 0; i < n; ++i)
            glyph->origX[i] = static_cast<int16_t>(util_FixMul(glyph->origX[i], gs.xStretch));
    if (gs.yStretch != 0x10000)
        for (int32_t i = 0; i < n; ++i)
            glyph->origY[i] = static_cast<int16_t>(util_FixMul(glyph->origY[i], gs.yStretch));
    fnt_ElementType z{};
    // The zone borrows the glyph's arrays, so points moved by the program change devX and devY
    // directly and nothing is copied back.
    z.x = x;
    z.y = y;
    z.ox = ox;
    z.oy = oy;
    z.oox = glyph->origX;
    z.ooy = glyph->origY;
    z.onCurve = glyph->onCurve;
    z.f = f;
    z.contourCount = glyph->contourCount;
    z.sp = glyph->startPoint;
    z.ep = glyph->endPoint;
    z.pointCount = n;
    gs.fontProgramRunning = 0;
    // Starting from a fresh copy keeps one glyph program's state changes from reaching the next
    // glyph.
    gs.localParBlock = gs.defaultParBlock;
    gs.init = 0;
    Run(t, &z, kProgramGlyph, glyph->instructions, glyph->instructionLength);
}

void Delete_T2KTTClass(T2KTTClass* t)
{
    if (!t)
        return;
    tsiMemhandler* mem = t->mem;
    fnt_GlobalGS& gs = t->globalGS;
    // Only whole blocks are freed: the twilight columns lie inside twilightBlock, and the program
    // entries alias prep and fpgm. The object goes last because gs is part of it.
    tsi_DeAllocMem(mem, gs.stackBase);
    tsi_DeAllocMem(mem, gs.store);
    tsi_DeAllocMem(mem, gs.controlValueTable);
    tsi_DeAllocMem(mem, t->cvtFUnits);
    tsi_DeAllocMem(mem, gs.funcDef);
    tsi_DeAllocMem(mem, gs.instrDef);
    tsi_DeAllocMem(mem, t->prep);
    tsi_DeAllocMem(mem, t->fpgm);
    tsi_DeAllocMem(mem, t->work);
    tsi_DeAllocMem(mem, t->twilightBlock);
    tsi_DeAllocMem(mem, t);
}

} // namespace Fontara
