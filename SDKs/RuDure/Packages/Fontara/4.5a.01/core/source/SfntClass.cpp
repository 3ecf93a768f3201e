/*
 * Opens a font stream, either table-based (TrueType or OpenType) or Type 1, PFR or bare CFF, into
 * one sfntClass record that then answers for glyph count, units per em, advance widths and
 * font-wide metrics. FF_New_sfntClass chooses the reader by font type; table-based fonts go
 * through CacheKeyTables_sfntClass, whose later steps use what earlier ones loaded. It then
 * installs the width callbacks: the first serves GetSfntClassAdvanceWidth, and the second is a
 * slower source that the first can reach through a cache. GetUPEM stores its answer in the record,
 * so whatever it looks at must be set before the first call.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "ErrorExit.h"
#include "Fontara/SfntClass.h"
#include "Fontara/CFFClass.h"
#include "Fontara/PFRClass.h"
#include "Fontara/SbitClass.h"
#include "Fontara/StrokeFont.h"
#include "Fontara/T1Class.h"
#include "Fontara/T1Hint.h"
#include "Fontara/T1Kern.h"
#include "Fontara/T2KTT.h"

namespace Fontara {

namespace {

// A sub-stream over one table of the font, or null when the font lacks it.
InputStream* TableStream(sfntClass* t, InputStream* in, uint32_t tag,
                         const sfnt_DirectoryEntry** entry = nullptr)
{
    const sfnt_DirectoryEntry* e = FindTable(t->offsetTable0, tag);
    if (entry)
        *entry = e;
    // The out parameter has been written by now, so a caller that asked for the entry gets null
    // when the table is missing.
    if (!e)
        return nullptr;
    // The directory offset is applied to the whole stream, even for a font inside a collection.
    // The caller owns the result and must end it with Delete_InputStream.
    return New_InputStream2(t->mem, in, e->offset, e->length, false, nullptr);
}

// Runs a reader over one table and returns its record, or null without calling the reader when the
// table is missing. The reader must return a pointer, and must not keep the stream, which is
// deleted as soon as it returns.
template <class Reader>
auto ReadTable(sfntClass* t, InputStream* in, uint32_t tag, Reader read) -> decltype(read(in))
{
    InputStream* s = TableStream(t, in, tag);
    if (!s)
        return nullptr;
    auto* record = read(s);
    Delete_InputStream(s, nullptr);
    return record;
}

// Releases what CacheKeyTables_sfntClass loads and clears each pointer, so the same record can be
// filled again or deleted. It also releases hmtx and kern when a Type 1 or PFR reader supplied
// them.
void FreeTables(sfntClass* t)
{
    tsiMemhandler* mem = t->mem;
    Delete_sfnt_OffsetTable(t->offsetTable0);
    tsi_DeAllocMem(mem, t->ttcfOffsets);
    Delete_TableRecord(mem, t->head);
    Delete_TableRecord(mem, t->hhea);
    Delete_TableRecord(mem, t->vhea);
    Delete_TableRecord(mem, t->maxp);
    Delete_locaClass(t->loca);
    Delete_hmtxClass(t->hmtx);
    Delete_hmtxClass(t->vmtx);
    Delete_slocClass(t->sloc);
    Delete_kernClass(t->kern);
    Delete_cmapClass(t->cmap);
    FF_Delete_ffstClass(static_cast<ffstClass*>(t->ffst));
    FF_Delete_ffhmClass(static_cast<ffhmClass*>(t->ffhm));
    t->ffst = t->ffhm = nullptr;
    Delete_blocClass(static_cast<blocClass*>(t->bloc));
    Delete_ebscClass(static_cast<ebscClass*>(t->ebsc));
    t->bloc = t->ebsc = nullptr;
    t->ebdtOffset = 0;
    t->offsetTable0 = nullptr;
    t->ttcfOffsets = nullptr;
    t->head = nullptr;
    t->hhea = t->vhea = nullptr;
    t->maxp = nullptr;
    t->loca = nullptr;
    // This points to an entry found in the directory deleted above, so it is cleared but has no
    // delete of its own.
    t->glyf = nullptr;
    t->hmtx = t->vmtx = nullptr;
    t->sloc = nullptr;
    t->kern = nullptr;
    t->cmap = nullptr;
    t->cffOffset = t->cffLength = t->dsigOffset = t->dsigLength = 0;
}

// Multiplies the distances in a stroke font's header by 8, so an ascender of 250 becomes 2000. The
// caret slope is left alone because only the ratio of its two parts matters. The change is made in
// place, so it must run just once for each freshly read header.
void ScaleStrokeMetrics(hheaClass* h)
{
    if (!h)
        return;
    h->ascender = static_cast<int16_t>(h->ascender * 8);
    h->descender = static_cast<int16_t>(h->descender * 8);
    h->lineGap = static_cast<int16_t>(h->lineGap * 8);
    h->advanceWidthMax = static_cast<uint16_t>(h->advanceWidthMax * 8);
    h->minLeftSideBearing = static_cast<int16_t>(h->minLeftSideBearing * 8);
    h->minRightSideBearing = static_cast<int16_t>(h->minRightSideBearing * 8);
    h->xMaxExtent = static_cast<int16_t>(h->xMaxExtent * 8);
}

void CallMetricsHook(sfntClass* t)
{
    if (t->metricsHook.func)
        t->metricsHook.func(t->hmtx, t->mem, GetUPEM(t), t->metricsHook.words);
}

int16_t ReadInt16At(InputStream* in, uint32_t offset)
{
    Seek_InputStream(in, offset);
    return ReadInt16(in);
}

// Leaves the stream at the table directory of the wanted font. For a collection that is the offset
// listed under fontIndex; for any other stream it is the start, and fontIndex is not looked at.
void ReadCollectionHeader(sfntClass* t, InputStream* in, int32_t fontIndex)
{
    Rewind_InputStream(in);
    if (static_cast<uint32_t>(ReadInt32(in)) != Tag("ttcf")) {
        Rewind_InputStream(in);
        return;
    }
    t->ttcfVersion = static_cast<uint32_t>(ReadInt32(in));
    t->ttcfNumFonts = static_cast<uint32_t>(ReadInt32(in));
    // Checked before the allocation, so a bad count can neither overflow the size nor read past
    // the end. The tag, version and count take 12 bytes, so a 32-byte stream has 20 left and may
    // list at most 5 fonts.
    if (t->ttcfNumFonts == 0 || t->ttcfNumFonts > (SizeInStream(in) - Tell_InputStream(in)) / 4)
        tsi_Error(t->mem, kErrReadPastEnd);
    t->ttcfOffsets = static_cast<uint32_t*>(tsi_AllocMem(t->mem, static_cast<int32_t>(4 * t->ttcfNumFonts)));
    for (uint32_t i = 0; i < t->ttcfNumFonts; ++i)
        t->ttcfOffsets[i] = static_cast<uint32_t>(ReadInt32(in));
    t->numFonts = static_cast<int32_t>(t->ttcfNumFonts);
    // A collection has only the fonts its header lists.
    if (fontIndex < 0 || static_cast<uint32_t>(fontIndex) >= t->ttcfNumFonts)
        tsi_Error(t->mem, kErrReadPastEnd);
    Seek_InputStream(in, t->ttcfOffsets[fontIndex]);
}

// The embedded bitmap strikes (EBLC or bloc, EBDT or bdat, EBSC). A font without outlines
// takes the nearest strike for a size it has none of.
void ReadStrikes(sfntClass* t, InputStream* in)
{
    const sfnt_DirectoryEntry* data = FindTable(t->offsetTable0, Tag("EBDT"));
    if (!data)
        data = FindTable(t->offsetTable0, Tag("bdat"));
    const uint32_t locationTag = FindTable(t->offsetTable0, Tag("EBLC")) ? Tag("EBLC") : Tag("bloc");
    // Strikes need both a data table and a location table; with either one missing, bloc, ebsc and
    // ebdtOffset stay cleared.
    InputStream* s = data ? TableStream(t, in, locationTag) : nullptr;
    if (!s)
        return;
    tsiMemhandler* mem = t->mem;
    t->bloc = New_blocClass(mem, t->loca ? 0 : 1, s);
    Delete_InputStream(s, nullptr);
    // Only the position of the bitmap data is kept, counted from the start of the whole stream;
    // the data itself is not read here.
    t->ebdtOffset = data->offset;
    t->ebsc = ReadTable(t, in, Tag("EBSC"), [mem](InputStream* e) { return New_ebscClass(mem, e); });
}

// The stroke parameters (defaults without an ffst table, unless the font has CFF data) and the
// advance widths of a stroke font.
void ReadStrokeTables(sfntClass* t, InputStream* in)
{
    tsiMemhandler* mem = t->mem;
    const sfnt_DirectoryEntry* ffst = nullptr;
    if (InputStream* s = TableStream(t, in, Tag("ffst"), &ffst)) {
        t->ffst = FF_New_ffstClass(mem, s, ffst->length);
        Delete_InputStream(s, nullptr);
    } else if (t->cffLength == 0) {
        t->ffst = FF_New_ffstClass(mem, nullptr, 0);
    }
    t->ffhm = ReadTable(t, in, Tag("ffhm"), [mem](InputStream* s) { return FF_New_ffhmClass(mem, s); });
}

} // namespace

// Loads the tables of one font into t. Tables that are absent leave their pointers null, and later
// code tests for that. The order matters: several steps below depend on fields set by earlier
// ones.
void CacheKeyTables_sfntClass(sfntClass* t, InputStream* in, int32_t fontIndex)
{
    tsiMemhandler* mem = t->mem;
    // This runs on the first load too, so it relies on the record having been created with its
    // pointers null.
    FreeTables(t);
    ReadCollectionHeader(t, in, fontIndex);
    t->offsetTable0 = New_sfnt_OffsetTable(mem, in);
    t->glyf = FindTable(t->offsetTable0, Tag("glyf"));
    t->head = ReadTable(t, in, Tag("head"), [mem](InputStream* s) { return New_headClass(mem, s); });
    // The bhed table is read with the same reader and takes the place of a missing head.
    if (!t->head)
        t->head = ReadTable(t, in, Tag("bhed"), [mem](InputStream* s) { return New_headClass(mem, s); });
    t->hhea = ReadTable(t, in, Tag("hhea"), [mem](InputStream* s) { return New_hheaClass(mem, s); });
    t->vhea = ReadTable(t, in, Tag("vhea"), [mem](InputStream* s) { return New_hheaClass(mem, s); });
    if (t->head && t->head->glyphDataFormat == kStrokeFontFormat) {
        ScaleStrokeMetrics(t->hhea);
        ScaleStrokeMetrics(t->vhea);
    }
    t->maxp = ReadTable(t, in, Tag("maxp"), [mem](InputStream* s) { return New_maxpClass(mem, s); });
    if (t->head) {
        const sfnt_DirectoryEntry* e = FindTable(t->offsetTable0, Tag("loca"));
        const int16_t format = t->head->indexToLocFormat;
        // The lambda may use e without a test, because ReadTable calls it only when the table was
        // found.
        t->loca = ReadTable(t, in, Tag("loca"), [mem, e, format](InputStream* s) {
            return New_locaClass(mem, s, format, e->length);
        });
    }
    // Must follow loca, since the flag given to the strike reader depends on whether loca was
    // loaded.
    ReadStrikes(t, in);
    // Only the position and length are noted here. FF_New_sfntClass opens the outlines later, and
    // a length of 0 means the font has none of this kind.
    if (const sfnt_DirectoryEntry* e = FindTable(t->offsetTable0, Tag("CFF "))) {
        t->cffOffset = e->offset;
        t->cffLength = e->length;
    }
    if (const sfnt_DirectoryEntry* e = FindTable(t->offsetTable0, Tag("DSIG"))) {
        t->dsigOffset = e->offset;
        t->dsigLength = e->length;
    }
    if (const sfnt_DirectoryEntry* e = FindTable(t->offsetTable0, Tag("sloc"))) {
        Seek_InputStream(in, e->offset);
        t->sloc = FF_New_slocClass(mem, in);
    }
    // Must follow the CFF lookup, because default stroke parameters are made only while cffLength
    // is 0.
    ReadStrokeTables(t, in);
    // The hmtx reader needs the glyph count from maxp and the number of full metrics from hhea, so
    // without both of them the table is not read.
    if (t->hhea && t->maxp) {
        const int32_t glyphs = t->maxp->numGlyphs;
        const int32_t metrics = t->hhea->numberOfHMetrics;
        t->hmtx = ReadTable(t, in, Tag("hmtx"), [mem, glyphs, metrics](InputStream* s) {
            return New_hmtxClass(mem, s, glyphs, metrics);
        });
        // The hook is handed the units per em, and GetUPEM stores what it finds, so sloc and head
        // must be loaded by now. The hook gets a null hmtx when that table is missing.
        CallMetricsHook(t);
    }
    if (t->vhea && t->maxp) {
        const int32_t glyphs = t->maxp->numGlyphs;
        const int32_t metrics = t->vhea->numberOfHMetrics;
        t->vmtx = ReadTable(t, in, Tag("vmtx"), [mem, glyphs, metrics](InputStream* s) {
            return New_hmtxClass(mem, s, glyphs, metrics);
        });
    }
    // A font with an fvar table gets no pairs from its kern table.
    if (!FindTable(t->offsetTable0, Tag("fvar")))
        t->kern = ReadTable(t, in, Tag("kern"), [mem](InputStream* s) { return New_kernClass(mem, s); });
    if (const sfnt_DirectoryEntry* e = FindTable(t->offsetTable0, Tag("post"))) {
        t->underlinePosition = ReadInt16At(in, e->offset + 8);
        t->underlineThickness = ReadInt16At(in, e->offset + 10);
        Seek_InputStream(in, e->offset + 12);
        t->isFixedPitch = static_cast<uint32_t>(ReadInt32(in));
    }
    // Without an OS/2 table the font is taken to span the whole 16-bit range.
    t->firstChar = 0;
    t->lastChar = 0xFFFF;
    if (const sfnt_DirectoryEntry* e = FindTable(t->offsetTable0, Tag("OS/2"))) {
        // The helper returns a signed value, and the cast restores the unsigned code: 0xF000 is
        // read as -4096 and becomes 61440 again.
        t->firstChar = static_cast<uint16_t>(ReadInt16At(in, e->offset + 64));
        t->lastChar = static_cast<uint16_t>(ReadInt16At(in, e->offset + 66));
        t->sTypoAscender = ReadInt16At(in, e->offset + 68);
        t->sTypoDescender = ReadInt16At(in, e->offset + 70);
        t->hasOS2 = 1;
    }
}

namespace {

void CallHookWithoutHmtx(sfntClass* t)
{
    if (t->metricsHook.func)
        t->metricsHook.func(nullptr, t->mem, GetUPEM(t), t->metricsHook.words);
}

// The Type 1 reader over the whole stream, its hinter, and kerning pairs from the second stream
// (font metrics text) when one is given.
void OpenType1(sfntClass* t, InputStream* in, InputStream* in2)
{
    tsiMemhandler* mem = t->mem;
    T1Class* t1 = tsi_NewT1Class(mem, in, static_cast<int32_t>(SizeInStream(in)));
    if (!t1)
        tsi_Error(mem, kErrReadPastEnd);
    // Must be set before the GetUPEM call on the next line, which would otherwise find no reader
    // and store the default of 2048.
    t->T1 = t1;
    t->t1Hint = New_FFT1HintClass(mem, GetUPEM(t));
    if (in2) {
        const uint8_t* text = GetEntireStreamIntoMemory(in2);
        kernClass* kern = New_T1kernClass(t1, mem, text, static_cast<int32_t>(SizeInStream(in2)));
        // A kerning object whose first table holds no pairs is dropped, so a non-null t->kern from
        // this path has pairs to look up.
        if (kern && (kern->nTables < 1 || !kern->tables[0].data || kern->tables[0].data->nPairs == 0)) {
            Delete_kernClass(kern);
            kern = nullptr;
        }
        t->kern = kern;
    }
    // A Type 1 font has no hmtx, so FF_New_sfntClass will route widths through Get_Cached_AW,
    // which calls this function on a cache miss.
    t->GetAWFuncPtr2 = FF_GetAW_T1Class;
    t->GetAWParam2 = t1;
    CallHookWithoutHmtx(t);
    t->isFixedPitch = t1->isFixedPitch ? 1 : 0;
    t->firstChar = t1->firstCharCode;
    t->lastChar = t1->lastCharCode;
}

// A bare CFF font, or the CFF outlines of an OpenType font (whose hmtx still gives the advances).
void OpenedCFF(sfntClass* t, CFFClass* cff)
{
    if (!cff)
        tsi_Error(t->mem, kErrReadPastEnd);
    t->GetAWFuncPtr2 = FF_GetAW_CFFClass;
    t->GetAWParam2 = cff;
    // A null offsetTable0 marks a bare CFF font. For an OpenType font the hook had its chance
    // while the tables were loaded, so it is not called again here.
    if (!t->offsetTable0)
        CallHookWithoutHmtx(t);
    // For an OpenType font this replaces the value taken from the post table, while the character
    // range and underline values from its tables are kept.
    t->isFixedPitch = cff->topDict.isFixedPitch ? 1 : 0;
    if (!t->offsetTable0) {
        t->firstChar = cff->firstCID;
        t->lastChar = cff->lastCID;
        t->underlinePosition = static_cast<int16_t>(cff->topDict.underlinePosition);
        t->underlineThickness = static_cast<int16_t>(cff->topDict.underlineThickness);
    }
}

// A PFR logical font: the font reader takes over its advances and kerning pairs. Its glyphs are
// fitted by the stem hinter, made here with the font's units per em.
void OpenPFR(sfntClass* t, InputStream* in, int32_t fontIndex)
{
    PFRClass* pfr = tsi_NewPFRClass(t->mem, in, fontIndex);
    if (!pfr)
        tsi_Error(t->mem, kErrReadPastEnd);
    t->PFR = pfr;
    // Ownership of the kerning and widths moves to t. Clearing the reader's pointers keeps
    // tsi_DeletePFRClass and FreeTables from both deleting the same objects.
    t->kern = pfr->kern;
    pfr->kern = nullptr;
    t->hmtx = pfr->hmtx;
    pfr->hmtx = nullptr;
    t->numFonts = pfr->numFonts;
    t->isFixedPitch = pfr->isFixedPitch ? 1 : 0;
    t->firstChar = pfr->firstCharCode;
    t->lastChar = pfr->lastCharCode;
    CallMetricsHook(t);
    if (!t->t1Hint)
        t->t1Hint = New_FFT1HintClass(t->mem, GetUPEM(t));
}

} // namespace

// Builds the record inside FF_RunEntryPoint, which takes the error code and the null to return on
// failure. A caller must pass errCode; without it the memory handler is shut down and null is
// returned.
sfntClass* FF_New_sfntClass(tsiMemhandler* mem, int fontType, int32_t fontIndex, InputStream* in,
                            InputStream* in2, const sfntMetricsHook* hook, int* errCode)
{
    if (!errCode) {
        tsi_EmergencyShutDown(mem);
        return nullptr;
    }
    return FF_RunEntryPoint<sfntClass*>(mem, errCode, nullptr, [&]() -> sfntClass* {
        // The empty braces value-initialise the record in raw handler memory, which gives
        // FreeTables and the null tests below a defined starting state.
        auto* t = new (tsi_AllocMem(mem, sizeof(sfntClass))) sfntClass{};
        t->mem = mem;
        t->in = in;
        t->in2 = in2;
        t->numFonts = 1;
        t->xPPEm = t->yPPEm = -1;
        t->preferedPlatformID = t->preferedPlatformSpecificID = -1;
        t->strokeWeight = t->spareHalf = 0x8000;
        if (hook)
            t->metricsHook = *hook;
        switch (fontType) {
        case kFontTypeTrueType:
        case kFontTypeTrueType5:
            CacheKeyTables_sfntClass(t, in, fontIndex);
            break;
        case kFontTypeOpenType:
            CacheKeyTables_sfntClass(t, in, fontIndex);
            // Without a "CFF " table the font is read like TrueType.
            if (t->cffLength > 0) {
                if (t->cffOffset == 0)
                    tsi_Error(mem, kErrReadPastEnd);
                auto* cff = tsi_NewCFFClassOTF(mem, in, fontIndex, static_cast<int32_t>(t->cffOffset));
                t->cff = cff;
                OpenedCFF(t, cff);
            }
            break;
        case kFontTypeType1:
            OpenType1(t, in, in2);
            break;
        case kFontTypePFR:
            OpenPFR(t, in, fontIndex);
            break;
        case kFontTypeCFF: {
            auto* cff = tsi_NewCFFClass(mem, in, fontIndex);
            t->cff = cff;
            OpenedCFF(t, cff);
            break;
        }
        default:
            // An unknown type is refused. A refusal ends like every other error, with the handler
            // shut down, so a caller seeing an error code knows the handler is gone.
            tsi_Error(mem, kErrReadPastEnd);
        }
        // The first callback is the one callers reach. With hmtx it reads the table directly;
        // without it, it goes through the cache to the second callback. The parameter differs too:
        // the table in one case, the whole record in the other.
        if (t->hmtx) {
            t->GetAWFuncPtr1 = Get_hmtx_AW;
            t->GetAWParam1 = t->hmtx;
        } else {
            t->GetAWFuncPtr1 = Get_Cached_AW;
            t->GetAWParam1 = t;
        }
        // Must follow the switch, because the count comes from whichever reader or tables were
        // just opened.
        t->numGlyphs = GetNumGlyphs_sfntClass(t);
        if (t->head && t->head->glyphDataFormat == kStrokeFontFormat && t->ffhm) {
            t->GetAWFuncPtr2 = FF_GetAW_ffhmClass;
            t->GetAWParam2 = t->ffhm;
        }
        // A stroke font with hmtx but no second width source reports one em for each glyph instead
        // of its hmtx widths. Without hmtx, Get_Cached_AW gives the same result through its own
        // fallback.
        if (t->head && t->head->glyphDataFormat == kStrokeFontFormat && !t->GetAWFuncPtr2 && t->hmtx) {
            t->GetAWFuncPtr1 = Get_Upem_Width;
            t->GetAWParam1 = t;
        }
        // TrueType outlines get the grid fitter, which runs the font program now.
        const int16_t format = t->head ? t->head->glyphDataFormat : 0;
        // Fonts opened as Type 1, PFR or bare CFF have no head and so get no fitter, nor do
        // formats 2000 to 2002 or fonts with CFF outlines.
        if (t->head && (format < 2000 || format > 2002) && t->cffLength == 0)
            t->t2kTT = New_T2KTTClass(mem, in, t);
        return t;
    });
}

// Releases the record and what it owns. A null t is accepted and errCode may be null. The streams
// passed at creation are not deleted here.
void FF_Delete_sfntClass(sfntClass* t, int* errCode)
{
    if (errCode)
        *errCode = 0;
    if (!t)
        return;
    // Copied out because t itself is freed through this handler.
    tsiMemhandler* mem = t->mem;
    auto body = [&] {
        // The fitter was created from t, so it goes first, while the tables still exist.
        Delete_T2KTTClass(static_cast<T2KTTClass*>(t->t2kTT));
        t->t2kTT = nullptr;
        tsi_DeleteT1Class(static_cast<T1Class*>(t->T1));
        tsi_DeleteCFFClass(static_cast<CFFClass*>(t->cff));
        tsi_DeletePFRClass(static_cast<PFRClass*>(t->PFR));
        t->PFR = nullptr;
        Delete_FFT1HintClass(static_cast<FFT1HintClass*>(t->t1Hint));
        t->T1 = t->cff = t->t1Hint = nullptr;
        FreeTables(t);
        // One block holds both the cache keys and the widths, so a single release covers them.
        tsi_DeAllocMem(mem, t->awCacheKeys);
        tsi_DeAllocMem(mem, t);
        return 0;
    };
    FF_RunOptionalEntryPoint<int>(mem, errCode, 0, body);
}

const sfnt_DirectoryEntry* GetTableDirEntry_sfntClass(const sfntClass* t, uint32_t tag)
{
    return FindTable(t->offsetTable0, tag);
}

// Counts glyphs from the outline reader if there is one, otherwise from maxp limited by loca.
int32_t GetNumGlyphs_sfntClass(sfntClass* t)
{
    if (t->T1)
        return static_cast<T1Class*>(t->T1)->numGlyphs;
    if (t->cff)
        return static_cast<CFFClass*>(t->cff)->numGlyphs;
    if (t->PFR)
        return static_cast<PFRClass*>(t->PFR)->numGlyphs;
    int32_t n = t->maxp ? t->maxp->numGlyphs : 0;
    // loca has one entry more than it has glyphs, since each glyph ends where the next begins.
    // With 300 glyphs in maxp and 251 loca entries the result is 250; an empty loca gives 0 rather
    // than -1.
    if (t->loca && n > t->loca->n - 1)
        n = std::max(t->loca->n - 1, 0);
    return n;
}

// Finds the units per em once and stores them in t->upem. Outline readers come before tables, and
// a font with sloc uses 2048 whatever its head says.
uint16_t GetUPEM(sfntClass* t)
{
    if (t->upem != 0)
        return t->upem;
    if (t->T1)
        t->upem = static_cast<uint16_t>(static_cast<T1Class*>(t->T1)->upem);
    else if (t->cff)
        t->upem = static_cast<uint16_t>(static_cast<CFFClass*>(t->cff)->upem);
    else if (t->PFR)
        t->upem = static_cast<uint16_t>(static_cast<PFRClass*>(t->PFR)->metricsResolution);
    else if (t->sloc)
        t->upem = 2048;
    else if (t->head)
        t->upem = t->head->unitsPerEm;
    else
        t->upem = 2048;
    return t->upem;
}

// Width callback whose data is the hmtxClass itself. A glyph index outside the table gives width 0
// instead of a read beyond the array.
uint16_t Get_hmtx_AW(void* data, int32_t glyphIndex)
{
    const auto* hmtx = static_cast<const hmtxClass*>(data);
    if (glyphIndex < 0 || glyphIndex >= hmtx->numGlyphs)
        return 0;
    return hmtx->aw[glyphIndex];
}

// Width callback whose data is the sfntClass. It keeps recent widths in a direct-mapped cache, so
// two glyphs whose indexes leave the same remainder by kAWCacheEntries replace each other.
uint16_t Get_Cached_AW(void* data, int32_t glyphIndex)
{
    auto* t = static_cast<sfntClass*>(data);
    // With no width source at all, each glyph is one em wide.
    if (!t->GetAWFuncPtr2)
        return GetUPEM(t);
    if (!t->awCacheKeys) {
        // The block is two arrays of 16-bit values, keys first and widths after them, hence the
        // two factors of 2. It is made on the first lookup, and keys start at 0xFFFF to mark empty
        // slots.
        t->awCacheKeys = static_cast<uint16_t*>(tsi_AllocMem(t->mem, 2 * 2 * kAWCacheEntries));
        for (int i = 0; i < kAWCacheEntries; ++i)
            t->awCacheKeys[i] = 0xFFFF;
    }
    const int slot = static_cast<int>(static_cast<uint32_t>(glyphIndex) % kAWCacheEntries);
    uint16_t* widths = t->awCacheKeys + kAWCacheEntries;
    if (t->awCacheKeys[slot] != static_cast<uint16_t>(glyphIndex)) {
        widths[slot] = t->GetAWFuncPtr2(t->GetAWParam2, glyphIndex);
        t->awCacheKeys[slot] = static_cast<uint16_t>(glyphIndex);
    }
    return widths[slot];
}

uint16_t Get_Upem_Width(void* data, int32_t /*glyphIndex*/)
{
    return GetUPEM(static_cast<sfntClass*>(data));
}

uint16_t GetSfntClassAdvanceWidth(sfntClass* t, int32_t glyphIndex)
{
    return t->GetAWFuncPtr1(t->GetAWParam1, glyphIndex);
}

// Fills both directions from scratch. A direction without a source keeps isValid at 0, though its
// underline values are still set.
void GetFontWideOutlineMetrics(sfntClass* t, FontWideMetrics* hori, FontWideMetrics* vert)
{
    *hori = FontWideMetrics{};
    *vert = FontWideMetrics{};
    hori->underlinePosition = vert->underlinePosition = t->underlinePosition;
    hori->underlineThickness = vert->underlineThickness = t->underlineThickness;
    auto fill = [](const hheaClass* h, FontWideMetrics* m) {
        if (!h)
            return;
        m->isValid = 1;
        m->Ascender = h->ascender;
        m->Descender = h->descender;
        m->LineGap = h->lineGap;
        m->maxAW = h->advanceWidthMax;
        m->caretDx = h->caretSlopeRun;
        m->caretDy = h->caretSlopeRise;
        // Doubles both parts together to gain precision without changing the slope, stopping after
        // 16 rounds or once either part passes 0xFFFF. A rise of 1 and run of 0 end at 0x10000 and
        // 0; a rise of 1000 and run of 200 end at 128000 and 25600.
        for (int i = 0; i < 16 && m->caretDx >= -0xFFFF && m->caretDx <= 0xFFFF && m->caretDy >= -0xFFFF &&
                        m->caretDy <= 0xFFFF;
             ++i) {
            m->caretDx *= 2;
            m->caretDy *= 2;
        }
    };
    // Type 1 and bare CFF fonts have no hhea: their readers give the horizontal values.
    auto fromReader = [hori](int32_t ascent, int32_t descent, int32_t lineGap, int32_t maxAW,
                             Fix16Dot16 italic) {
        hori->isValid = 1;
        hori->Ascender = static_cast<int16_t>(ascent);
        hori->Descender = static_cast<int16_t>(descent);
        hori->LineGap = static_cast<int16_t>(lineGap);
        hori->maxAW = static_cast<uint16_t>(maxAW);
        // The size of the angle; the most negative one, which has no positive twin, counts as
        // the largest positive.
        const Fix16Dot16 a =
            static_cast<Fix16Dot16>(std::min<int64_t>(std::llabs(int64_t{italic}), INT32_MAX));
        if (a == 0) {
            hori->caretDx = 0;
            hori->caretDy = 0x10000;
        } else {
            // The caret is a unit vector: the sine of the angle across, and the sine of 90 degrees
            // minus it, which is the cosine, upwards. An angle of -12 degrees gives about 0.208
            // and 0.978 in 16.16 form.
            hori->caretDx = util_FixSin(a);
            hori->caretDy = util_FixSin(90 * 0x10000 - a);
        }
    };
    if (const auto* t1 = static_cast<const T1Class*>(t->T1)) {
        fromReader(t1->ascent, t1->descent, t1->lineGap, t1->maxAdvanceWidth, t1->italicAngle);
        // OpenType1 does not copy the underline values into t, so they are taken from the reader
        // here. A bare CFF font needs no such step because OpenedCFF has copied them.
        hori->underlinePosition = static_cast<int16_t>(t1->underlinePosition);
        hori->underlineThickness = static_cast<int16_t>(t1->underlineThickness);
        return;
    }
    // An OpenType font with CFF outlines has a table directory, so it passes this test by and
    // takes its metrics from hhea and vhea below.
    if (const auto* cff = static_cast<const CFFClass*>(t->cff); cff && !t->offsetTable0) {
        fromReader(cff->ascent, cff->descent, cff->lineGap, cff->maxAdvanceWidth, cff->italicAngle);
        return;
    }
    if (const auto* pfr = static_cast<const PFRClass*>(t->PFR)) {
        fromReader(pfr->ascender, pfr->descender, pfr->lineGap, pfr->maxAdvance, pfr->italicAngle);
        return;
    }
    fill(t->hhea, hori);
    fill(t->vhea, vert);
}

} // namespace Fontara
