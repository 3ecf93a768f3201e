/*
 * Answers size-specific requests from a font's embedded bitmap strikes. Both functions return
 * false when bitmaps are disabled, the font has no bloc or the size does not fit 16 bits;
 * otherwise they query the strikes with that size. One copies font-wide metrics into the scaler's
 * hori and vert records. The other extracts a glyph into the bloc's own gInfo record, then moves
 * pixels and metrics from there into the scaler.
 */
#include "T2KSbits.h"

#include <cstring>

#include "Fontara/SbitClass.h"

namespace Fontara {

namespace {

blocClass* Bloc(const T2K* t)
{
    return static_cast<blocClass*>(t->font->bloc);
}

const ebscClass* Ebsc(const T2K* t)
{
    return static_cast<const ebscClass*>(t->font->ebsc);
}

constexpr int kLcdBits = T2K_LCD_HOR_RGB | T2K_LCD_HOR_BGR | T2K_LCD_VER_BGR | T2K_LCD_VER_RGB;

Fix16Dot16 Pixels(int32_t v)
{
    // Shifting as unsigned keeps negative pixel counts well defined: -3 becomes 0xFFFD0000, which
    // is -3.0 in 16.16.
    return static_cast<Fix16Dot16>(static_cast<uint32_t>(v) << 16);
}

// Strikes exist only for sizes that fit their 8-bit fields; these hold what the record can.
bool SizesFit(const T2K* t)
{
    // Callers narrow both sizes to uint16_t after this test. Without it 65548 would wrap to 12 and
    // pick the 12-pixel strike.
    return t->xPixelsPerEm >= 0 && t->xPixelsPerEm <= 0xFFFF && t->yPixelsPerEm >= 0 &&
           t->yPixelsPerEm <= 0xFFFF;
}

} // namespace

bool T2K_SbitFontWideMetrics(T2K* t)
{
    if (!t->enableSbits || !Bloc(t) || !SizesFit(t))
        return false;
    FontWideMetrics h{};
    FontWideMetrics v{};
    GetFontWideSbitMetrics(Bloc(t), Ebsc(t), static_cast<uint16_t>(t->xPixelsPerEm),
                           static_cast<uint16_t>(t->yPixelsPerEm), &h, &v);
    if (!h.isValid && !v.isValid)
        return false;
    // Each direction is filled only if the strike supplies it, so the other record keeps its
    // earlier contents. Pairs are {x, y}: horizontal text has its ascender on y and its advance on
    // x, vertical text the reverse.
    if (h.isValid) {
        T2KFontMetrics& m = t->hori;
        m.isValid = 1;
        m.ascender = {0, Pixels(h.Ascender)};
        m.descender = {0, Pixels(h.Descender)};
        m.lineGap = {0, Pixels(h.LineGap)};
        m.maxAdvance = {Pixels(h.maxAW), 0};
        m.caret = {h.caretDx, h.caretDy};
        // The underline comes from post in font units: scaled like the outline metrics, so the
        // record holds pixels throughout.
        m.underlinePosition = {0, util_FixMul(Pixels(t->font->underlinePosition), t->yMul)};
        m.underlineThickness = {0, util_FixMul(Pixels(t->font->underlineThickness), t->yMul)};
    }
    if (v.isValid) {
        T2KFontMetrics& m = t->vert;
        m.isValid = 1;
        m.ascender = {Pixels(v.Ascender), 0};
        m.descender = {Pixels(v.Descender), 0};
        m.lineGap = {Pixels(v.LineGap), 0};
        m.maxAdvance = {0, Pixels(v.maxAW)};
        m.caret = {v.caretDx, v.caretDy};
    }
    return true;
}

bool T2K_RenderEmbeddedBitmap(T2K* t, uint32_t code, uint8_t greyScaleLevel, int cmd)
{
    sfntClass* font = t->font;
    blocClass* bloc = Bloc(t);
    if (!t->enableSbits || !(cmd & T2K_SCAN_CONVERT) || !bloc || font->ebdtOffset == 0 || !SizesFit(t))
        return false;
    if (greyScaleLevel > 5)
        tsi_Error(t->mem, kErrBadGreyLevel);
    // From here on a false return leaves the scaler with no bitmap and zero dimensions; the
    // refusals above do not touch them.
    T2K_PurgeMemoryInternal(t, 1);
    t->width = t->height = t->rowBytes = 0;
    t->baseAddr = nullptr;
    const int32_t index =
        (cmd & T2K_CODE_IS_GINDEX) ? static_cast<int32_t>(code) : GetSfntClassGlyphIndex(font, code);
    if (index < 0 || index > 0xFFFF)
        return false;
    SbitGlyphRecord* g = &bloc->gInfo;
    if (!FindGlyph_blocClass(bloc, Ebsc(t), static_cast<uint16_t>(index),
                             static_cast<uint16_t>(t->xPixelsPerEm), static_cast<uint16_t>(t->yPixelsPerEm),
                             g))
        return false;
    // The grey and LCD writers that run afterwards take one 7-bit coverage byte per (sub-)pixel,
    // so for them the strike is read as grey of maximum 126 whatever the level asked for.
    const bool forWriters = (cmd & (kLcdBits | T2K_GREY_OUT)) != 0;
    const bool grey = greyScaleLevel != 0 || forWriters;
    // Level 0 without writer flags gives maximum 1 and depth 1. Level 0 with T2K_GREY_OUT is
    // raised to level 1 below and gives 126 and depth 7. Only eightBitGrey without writer flags
    // reaches 255 and depth 8.
    int greyMax = grey ? (t->eightBitGrey && !forWriters ? 255 : 126) : 1;
    if (cmd & T2K_SKIP_SCAN_BM)
        greyMax = 0;
    const uint8_t level = forWriters && greyScaleLevel == 0 ? 1 : greyScaleLevel;
    ExtractBitMap_blocClass(bloc, Ebsc(t), g, font->in, font->ebdtOffset, level, 0, greyMax, cmd);
    t->glyphIndex = static_cast<uint16_t>(index);
    t->bitDepth = grey ? (t->eightBitGrey && !forWriters ? 8 : 7) : 1;
    t->baseAddr = g->baseAddr;
    t->ownsBitmap = g->baseAddr ? 1 : 0;
    t->rowBytes = g->baseAddr ? g->rowBytes : 0;
    // The pixels now belong to the scaler, so the shared record must not keep a second pointer to
    // them.
    g->baseAddr = nullptr;
    g->rowBytes = 0;
    if (t->baseAddr && !(cmd & T2K_SKIP_SCAN_BM) && t->useBitmapAlloc && g->size > 0) {
        // If the client's allocator returns null, the scaler simply keeps its own block and stays
        // its owner. Otherwise the copy must precede the free, and ownsBitmap drops to 0 because
        // the block is the client's.
        if (void* own = t->bitmapAlloc(t->bitmapAllocContext, g->size)) {
            std::memcpy(own, t->baseAddr, static_cast<size_t>(g->size));
            tsi_DeAllocMem(t->mem, t->baseAddr);
            t->baseAddr = static_cast<uint8_t*>(own);
            t->ownsBitmap = 0;
        }
    }
    const SbitGlyphMetrics& m = g->metrics;
    t->width = m.width;
    t->height = m.height;
    t->advance = t->linearAdvance = {Pixels(m.horiAdvance), 0};
    // Bearings are whole pixels and the edges 26.6, so a bearing of -2 is stored as -128.
    t->fLeft26Dot6 = m.horiBearingX * 64;
    t->fTop26Dot6 = m.horiBearingY * 64;
    t->verticalAdvance = t->linearVerticalAdvance = {0, Pixels(m.vertAdvance)};
    t->vert_fLeft26Dot6 = m.vertBearingX * 64;
    t->vert_fTop26Dot6 = m.vertBearingY * 64;
    // Small metrics hold one direction only; the strike's flags say which.
    t->horizontalMetricsAreValid = !g->smallMetricsUsed || (g->flags & 1) ? 1 : 0;
    t->verticalMetricsAreValid = !g->smallMetricsUsed || (g->flags & 2) ? 1 : 0;
    return true;
}

} // namespace Fontara
