/*
 * Turns an opened font into metrics, fitted outlines and bitmaps at a chosen size and matrix. A
 * caller creates a T2K, sets a transformation and then renders glyphs; the transformation must
 * come first, since rendering uses the scales, matrix and units per em it stores. A render tries
 * the font's embedded bitmaps, and failing that loads the outline, scales or grid-fits it,
 * transforms it and scan-converts it, recursing into the components of composites. The current
 * glyph, the bitmap and the reader's settings are shared state, and each outline render first
 * releases the previous glyph and bitmap. Work that can raise an error runs inside
 * FF_RunEntryPoint, which is handed errCode.
 */
#include "Fontara/T2K.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ErrorExit.h"
#include "Fontara/CFFClass.h"
#include "Fontara/PFRClass.h"
#include "Fontara/PixelWriters.h"
#include "Fontara/T1Class.h"
#include "Fontara/T1Hint.h"
#include "Fontara/T2KTT.h"
#include "T2KSbits.h"

namespace Fontara {

namespace {

// The dropout cache covers glyph indexes below this; glyphs above it render without its help.
constexpr int kBitCacheGlyphs = 2048;

bool IsIdentity(const T2K* t)
{
    return t->t00 == 0x10000 && t->t01 == 0 && t->t10 == 0 && t->t11 == 0x10000;
}

void BuildLcdTable(T2K* t)
{
    // The index is a number in base 13 with digits a, b and c, 169 being 13 * 13. The value is a
    // weighted mean that favours a and b: 12 0 0 gives (12 + 6 + 2) / 4 = 5.
    for (int a = 0; a < kLcdLevels; ++a)
        for (int b = 0; b < kLcdLevels; ++b)
            for (int c = 0; c < kLcdLevels; ++c)
                t->lcdTable[a * 169 + b * 13 + c] = static_cast<uint8_t>((a + b + c + (a + b) / 2 + 2) / 4);
    for (int k = 0; k < kLcdLevels; ++k)
        t->lcdTable[k * 169 + k * 13 + k] = static_cast<uint8_t>(k);
    // Coverage triples with a palette entry of their own.
    static const uint8_t kOwn[][4] = {{0, 0, 1, 13}, {0, 0, 2, 14}, {0, 0, 3, 15}, {0, 1, 3, 16},
                                      {1, 0, 0, 17}, {1, 1, 0, 18}, {1, 1, 2, 19}, {1, 1, 3, 20},
                                      {1, 2, 4, 21}, {1, 2, 5, 22}, {2, 1, 0, 23}, {2, 2, 0, 24}};
    // Must come last, as these entries replace computed ones: 0 0 1 would otherwise be 0, but
    // becomes 13.
    for (const auto& e : kOwn)
        t->lcdTable[e[0] * 169 + e[1] * 13 + e[2]] = e[3];
}

// Sums and differences of 16.16 values made from a font's own numbers can pass 32 bits in a
// damaged font; they are clamped to the range rather than left to overflow.
Fix16Dot16 Clamped(int64_t v)
{
    return static_cast<Fix16Dot16>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Multiplies the column vector (x, y) by the matrix, adding in 64 bits. Being linear, it serves
// 26.6 outline points and 16.16 metrics alike.
T2KVector Rotate(const T2K* t, Fix16Dot16 x, Fix16Dot16 y)
{
    return {Clamped(int64_t(util_FixMul(t->t00, x)) + util_FixMul(t->t01, y)),
            Clamped(int64_t(util_FixMul(t->t10, x)) + util_FixMul(t->t11, y))};
}

// A length along y (or x) in 16.16 pixels, as a vector through the normalised matrix.
T2KVector AlongY(const T2K* t, Fix16Dot16 v)
{
    // A vertical length picks out the matrix's second column; a horizontal one, in AlongX, picks
    // out the first.
    return t->is_Identity ? T2KVector{0, v} : T2KVector{util_FixMul(t->t01, v), util_FixMul(t->t11, v)};
}

T2KVector AlongX(const T2K* t, Fix16Dot16 w)
{
    return t->is_Identity ? T2KVector{w, 0} : T2KVector{util_FixMul(t->t00, w), util_FixMul(t->t10, w)};
}

// Font units become 16.16 and are then scaled to 16.16 pixels: 1000 units at a factor of 0.01 give
// 10 pixels. Shifting as unsigned keeps negative values well defined; value must fit in 16 bits.
Fix16Dot16 ScaleUnits(int32_t value, Fix16Dot16 mul)
{
    return util_FixMul(static_cast<Fix16Dot16>(static_cast<uint32_t>(value) << 16), mul);
}

// Puts the shared font reader back to its defaults. RenderComposite calls it around each
// component, so components are read with these settings, not with those T2K_RenderGlyph chose for
// the outer glyph.
void ResetReaderSettings(T2K* t)
{
    sfntClass* f = t->font;
    f->hintMode = 128;
    f->gridFit = 1;
    if (f->sloc)
        f->hintMode = 0;
    f->greyLevel = 3;
    f->renderMarker = 1;
}

void SetupBitCache(T2K* t)
{
    if (!t->bitCache) {
        auto* cache = static_cast<T2KBitCache*>(tsi_AllocMem(t->mem, sizeof(T2KBitCache)));
        const int32_t glyphs = GetNumGlyphs_sfntClass(t->font);
        // Two bit rows in one block, one bit per glyph in each: 100 glyphs give 107 / 4 = 26
        // bytes, so 13 per row or 104 bits. The mask keeps the length even so that it halves
        // exactly.
        int32_t length = glyphs > kBitCacheGlyphs ? 512 : ((glyphs + 7) / 4) & ~1;
        if (length < 2)
            length = 2;
        cache->mem = t->mem;
        // No real size is -1, so the comparison below stores the size on the first call.
        cache->ppem[0] = cache->ppem[1] = -1;
        cache->length = length;
        cache->rowBits = static_cast<uint8_t*>(tsi_AllocMem(t->mem, length));
        // Points into the rowBits block, so freeing rowBits frees both rows.
        cache->columnBits = cache->rowBits + length / 2;
        std::memset(cache->rowBits, 0, static_cast<size_t>(length));
        t->bitCache = cache;
    }
    // What the bits record depends on the size, so a new xPixelsPerEm clears both rows.
    if (t->bitCache->ppem[0] != t->xPixelsPerEm) {
        t->bitCache->ppem[0] = t->bitCache->ppem[1] = t->xPixelsPerEm;
        std::memset(t->bitCache->rowBits, 0, static_cast<size_t>(t->bitCache->length));
    }
}

// A glyph outside the cache reads as false, which means that its dropout passes are run.
bool CacheBit(const uint8_t* bits, int32_t length, uint16_t glyph)
{
    return glyph < kBitCacheGlyphs && (glyph >> 3) < length && ((bits[glyph >> 3] >> (glyph & 7)) & 1);
}

void SetCacheBit(uint8_t* bits, int32_t length, uint16_t glyph)
{
    if (glyph < kBitCacheGlyphs && (glyph >> 3) < length)
        bits[glyph >> 3] |= static_cast<uint8_t>(1 << (glyph & 7));
}

void ComputeFontWideMetrics(T2K* t)
{
    // Cleared first, so a direction for which the font has no metrics stays marked invalid rather
    // than keeping the values of an earlier size.
    t->hori.isValid = 0;
    t->vert.isValid = 0;
    // When the bitmap strikes supply the metrics, the outline's are not computed.
    if (T2K_SbitFontWideMetrics(t))
        return;
    FontWideMetrics h{};
    FontWideMetrics v{};
    GetFontWideOutlineMetrics(t->font, &h, &v);
    if (h.isValid) {
        T2KFontMetrics& m = t->hori;
        m.isValid = 1;
        // The caret is a direction, so it is turned by the matrix but not scaled to the size.
        m.caret = t->is_Identity ? T2KVector{h.caretDx, h.caretDy} : Rotate(t, h.caretDx, h.caretDy);
        m.ascender = AlongY(t, ScaleUnits(h.Ascender, t->yMul));
        m.descender = AlongY(t, ScaleUnits(h.Descender, t->yMul));
        m.lineGap = AlongY(t, ScaleUnits(h.LineGap, t->yMul));
        m.underlinePosition = AlongY(t, ScaleUnits(h.underlinePosition, t->yMul));
        m.underlineThickness = AlongY(t, ScaleUnits(h.underlineThickness, t->yMul));
        m.maxAdvance = AlongX(t, ScaleUnits(h.maxAW, t->xMul));
    }
    if (v.isValid) {
        T2KFontMetrics& m = t->vert;
        m.isValid = 1;
        m.caret = t->is_Identity ? T2KVector{v.caretDx, v.caretDy} : Rotate(t, v.caretDx, v.caretDy);
        // In vertical text the lines stand side by side, so ascender, descender and gap run along
        // x with xMul, and the advance runs along y.
        m.ascender = AlongX(t, ScaleUnits(v.Ascender, t->xMul));
        m.descender = AlongX(t, ScaleUnits(v.Descender, t->xMul));
        m.lineGap = AlongX(t, ScaleUnits(v.LineGap, t->xMul));
        m.maxAdvance = AlongY(t, ScaleUnits(v.maxAW, t->yMul));
    }
}

// Null when the font has no TrueType grid fitter; callers test for that.
T2KTTClass* Hinter(const T2K* t)
{
    return static_cast<T2KTTClass*>(t->font->t2kTT);
}

// Gives the grid fitter the rounded sizes when they changed since it last had them.
void SetHinterScale(T2K* t)
{
    T2KTTClass* tt = Hinter(t);
    if (!tt || (t->ttHintPPem[0] == t->xPixelsPerEm && t->ttHintPPem[1] == t->yPixelsPerEm))
        return;
    // Needs a diagonal and an off-diagonal term together, so a plain quarter turn, whose diagonal
    // is 0, does not count as rotated.
    const bool rotated = (t->t00 != 0 || t->t11 != 0) && (t->t01 != 0 || t->t10 != 0);
    SetScale_T2KTTClass(tt, t->xPixelsPerEm, t->yPixelsPerEm, rotated ? 1 : 0);
    t->ttHintPPem[0] = t->xPixelsPerEm;
    t->ttHintPPem[1] = t->yPixelsPerEm;
}

// The font units of every point again, from its grid-fitted pixel coordinates.
void UnitsFromPixels(const T2K* t, GlyphClass* g)
{
    const int32_t n = g->pointCount + kPhantomPoints;
    // Font units per 1/64 pixel: at 16 pixels per em and 2048 units this is 2.0, so 512, or 8
    // pixels, becomes 1024 units.
    const Fix16Dot16 fx = util_FixDiv(t->upem, t->xPixelsPerEm * 64);
    const Fix16Dot16 fy = util_FixDiv(t->upem, t->yPixelsPerEm * 64);
    for (int32_t i = 0; i < n; ++i) {
        g->origX[i] = static_cast<int16_t>(util_FixMul(g->devX[i], fx));
        g->origY[i] = static_cast<int16_t>(util_FixMul(g->devY[i], fy));
    }
}

// Declared ahead because it and RenderComposite call each other, once per nesting level.
void RenderGlyphInternal(T2K* t, uint32_t code, int depth, int8_t xDelta, int8_t yDelta, uint8_t level,
                         int cmd);

// The font-wide blue zones and stem widths of the reader whose glyphs the stem hinter fits.
void SetupFontStemHints(sfntClass* font, FFT1HintClass* h)
{
    if (const auto* t1 = static_cast<const T1Class*>(font->T1)) {
        SetupGlobalHints(h, t1->blueValues, t1->blueCount, t1->blueFuzz, t1->blueScale, t1->blueShift,
                         t1->stdVW, t1->stdHW, t1->stemSnapV, t1->stemSnapVCount, t1->stemSnapH,
                         t1->stemSnapHCount);
    } else if (const auto* pfr = static_cast<const PFRClass*>(font->PFR)) {
        SetupGlobalHints(h, pfr->blueValues, pfr->blueCount, pfr->blueFuzz, pfr->blueScale, pfr->blueShift,
                         pfr->stdVW, pfr->stdHW, pfr->stemSnapV, pfr->stemSnapVCount, pfr->stemSnapH,
                         pfr->stemSnapHCount);
    }
}

// Renders the components of a composite one after another and merges them into one outline.
GlyphClass* RenderComposite(T2K* t, GlyphClass* g, int depth, int8_t xDelta, int8_t yDelta, int cmd,
                            uint16_t aw, bool hints)
{
    const int16_t* words = g->componentData;
    const int32_t count = g->componentWords;
    int32_t at = 0;
    GlyphClass* composite = nullptr;
    bool useMyMetrics = false;
    uint16_t flags = 0;
    do {
        // The shortest component record is three words: flags, glyph index and one word of
        // arguments. Longer forms are checked again below as they are read.
        if (at + 3 > count)
            tsi_Error(t->mem, kErrReadPastEnd);
        flags = static_cast<uint16_t>(words[at++]);
        const auto index = static_cast<uint16_t>(words[at++]);
        int32_t argA;
        int32_t argB;
        if (flags & kArgsAreWords) {
            if (at + 2 > count)
                tsi_Error(t->mem, kErrReadPastEnd);
            argA = words[at++];
            argB = words[at++];
        } else {
            // Two byte arguments share a word, the first in the high byte. Offsets are signed and
            // point numbers are not: 0xFF02 is -1 and 2 as offsets, but 255 and 2 as points.
            const auto w = static_cast<uint16_t>(words[at++]);
            if (flags & kArgsAreXYValues) {
                argA = static_cast<int8_t>(w >> 8);
                argB = static_cast<int8_t>(w & 0xFF);
            } else {
                argA = w >> 8;
                argB = w & 0xFF;
            }
        }
        if (flags & kArgsAreXYValues) {
            const int32_t upem = t->upem;
            // Offsets go from font units to 26.6 pixels, in 64 bits: 100 units at 16 pixels per em
            // and 1000 units give (102400 + 500) / 1000 = 102. Point numbers must not be scaled.
            argA =
                static_cast<int32_t>((static_cast<int64_t>(argA) * t->xPixelsPerEm * 64 + upem / 2) / upem);
            argB =
                static_cast<int32_t>((static_cast<int64_t>(argB) * t->yPixelsPerEm * 64 + upem / 2) / upem);
        }
        Fix16Dot16 m[4] = {0x10000, 0, 0, 0x10000}; // m00, m01, m10, m11
        auto scaleWord = [&] {
            if (at >= count)
                tsi_Error(t->mem, kErrReadPastEnd);
            // The words are 2.14 numbers, and two more fraction bits make them 16.16: 0x4000
            // becomes 0x10000, or 1.0.
            return static_cast<Fix16Dot16>(static_cast<uint32_t>(words[at++]) << 2);
        };
        if (flags & kWeHaveAScale) {
            m[0] = m[3] = scaleWord();
        } else if (flags & kWeHaveAnXAndYScale) {
            m[0] = scaleWord();
            m[3] = scaleWord();
        } else if (flags & kWeHaveATwoByTwo) {
            // The second word is how much x adds to y, so it goes into m[2], the m10 place, and
            // the third goes into m[1].
            m[0] = scaleWord();
            m[2] = scaleWord();
            m[1] = scaleWord();
            m[3] = scaleWord();
        }
        if (flags & kUseMyMetrics)
            useMyMetrics = true;
        // The nested render transforms its outline by the matrix held in t, so the component's
        // matrix takes the outer one's place for that call and is then put back.
        const Fix16Dot16 saved[4] = {t->t00, t->t01, t->t10, t->t11};
        const int32_t savedIdentity = t->is_Identity;
        t->t00 = m[0];
        t->t01 = m[1];
        t->t10 = m[2];
        t->t11 = m[3];
        t->is_Identity = IsIdentity(t);
        ResetReaderSettings(t);
        // The nested render starts by deleting t->glyph. Clearing it keeps the outer glyph g
        // alive, which is still needed for its remaining records.
        t->glyph = nullptr;
        RenderGlyphInternal(t, index, depth + 1, xDelta, yDelta, 0, (cmd & 0x91) | 0x0C);
        // Ownership passes from t to this function; t->glyph is cleared so that the next nested
        // render does not delete the component a second time.
        GlyphClass* component = t->glyph;
        t->glyph = nullptr;
        t->t00 = saved[0];
        t->t01 = saved[1];
        t->t10 = saved[2];
        t->t11 = saved[3];
        t->is_Identity = savedIdentity;
        ResetReaderSettings(t);
        Add_GlyphClass(&composite, component, flags, argA, argB);
        // After the merge the component may itself have become the composite, and then it must not
        // be deleted.
        if (component != composite)
            Delete_GlyphClass(component);
    } while (flags & kMoreComponents);
    tsi_DeAllocMem(t->mem, g->componentData);
    g->componentData = nullptr;
    g->componentWords = 0;
    // The merged outline has to run the composite's own program, not a component's. The pointer is
    // moved out of g, so deleting g does not release instructions that are still in use.
    if (composite->instructions != g->instructions) {
        tsi_FastReleaseN(t->mem, composite->instructions, kFastInstructions);
        composite->instructions = g->instructions;
        composite->instructionLength = g->instructionLength;
        g->instructions = nullptr;
        g->instructionLength = 0;
    }
    Delete_GlyphClass(g);
    // Unless a component was flagged to supply the metrics, the horizontal phantom points come
    // from the composite's own advance.
    if (!useMyMetrics) {
        const int n = composite->pointCount;
        composite->origX[n] = 0;
        composite->origX[n + 1] = static_cast<int16_t>(aw);
        composite->devX[n] = 0;
        // Rounded to 26.6: 500 units at 16 pixels per em and 1000 units give 512, or 8 pixels.
        // With hints the advance also goes to a whole pixel.
        composite->devX[n + 1] =
            static_cast<Fix26Dot6>((t->upem / 2 + static_cast<int64_t>(t->xPixelsPerEm) * aw * 64) / t->upem);
        if (hints)
            composite->devX[n + 1] = (composite->devX[n + 1] + 32) & ~63;
    }
    if (hints && Hinter(t)) {
        // The components were placed in pixels, so the unit coordinates are worked out again from
        // the merged points before the composite is fitted as a whole.
        UnitsFromPixels(t, composite);
        GridOutline_T2KTTClass(Hinter(t), composite);
    }
    return composite;
}

// Leaves the glyph in t->glyph with its metrics and, on request, a bitmap. Depth 0 is the glyph
// the caller asked for; greater depths are components, which skip the origin shift and the metric
// rounding and keep their outline for RenderComposite.
void RenderGlyphInternal(T2K* t, uint32_t code, int depth, int8_t xDelta, int8_t yDelta, uint8_t level,
                         int cmd)
{
    sfntClass* font = t->font;
    glyph_CheckComponentDepth(t->mem, depth);
    // TrueType outlines have their grid fitter, Type 1 and PFR outlines the stem hinter; other
    // fonts (CFF, stroke fonts) render unhinted.
    FFT1HintClass* stemHinter = Hinter(t) ? nullptr : static_cast<FFT1HintClass*>(font->t1Hint);
    // With neither fitter present the hinting flag is dropped here, so the tests of hints below
    // can count on one of the two.
    if (!Hinter(t) && !stemHinter)
        cmd &= ~T2K_TV_MODE;
    const bool hints = (cmd & T2K_TV_MODE) != 0;
    if (level > 5)
        tsi_Error(t->mem, kErrBadGreyLevel);
    // Releases the previous glyph and bitmap, so a caller must copy whatever it still needs before
    // the next outline render.
    T2K_PurgeMemoryInternal(t, 1);
    font->xScale = t->xScale.fixedScale;
    font->yScale = t->yScale.fixedScale;
    const int32_t index =
        (cmd & T2K_CODE_IS_GINDEX) ? static_cast<int32_t>(code) : GetSfntClassGlyphIndex(font, code);
    uint16_t aw = 0;
    uint16_t ah = 0;
    // The stems of an earlier glyph that was not fitted must not join this one's.
    if (stemHinter)
        FFT1HintClass_releaseMem(stemHinter);
    GlyphClass* g = GetGlyphByIndex(font, index, hints, &aw, &ah);
    if (!g)
        tsi_Error(t->mem, kErrNoGlyph);
    if (depth == 0) {
        // Components must not change these: the index later selects the outer glyph's cache bits.
        t->glyphIndex = static_cast<uint16_t>(index);
        t->bitDepth = level == 0 ? 1 : (t->eightBitGrey ? 8 : 7);
    }
    // A negative contour count marks a composite.
    if (g->contourCount < 0) {
        t->glyph = g;
        // RenderComposite deletes the glyph passed in and returns another, so g and t->glyph must
        // both take the result.
        g = RenderComposite(t, g, depth, xDelta, yDelta, cmd, aw, hints);
        t->glyph = g;
    } else {
        t->glyph = g;
        // The phantom points after the outline carry the metrics and are scaled along with it.
        const int32_t n = g->pointCount + kPhantomPoints;
        // Stem fitting moves points to the pixel grid, which would defeat a fractional pen
        // position, so such requests take the plain scaling instead.
        if (stemHinter && hints && g->pointCount > 0 && !(cmd & T2K_USE_FRAC_PEN)) {
            SetScale_FFT1HintClass(stemHinter, t->xPixelsPerEm, t->yPixelsPerEm);
            SetupFontStemHints(font, stemHinter);
            ApplyHints_FFT1HintClass(stemHinter, g->pointCount, kPhantomPoints, g);
        } else {
            scalePoints(g->origX, g->devX, n, &t->xScale);
            scalePoints(g->origY, g->devY, n, &t->yScale);
        }
        // Reading the glyph may have collected stems; when they were not applied above they are
        // dropped here.
        if (stemHinter && !(hints && g->pointCount > 0 && !(cmd & T2K_USE_FRAC_PEN)))
            FFT1HintClass_releaseMem(stemHinter);
        if (cmd & T2K_USE_FRAC_PEN) {
            // Moves the outline but not the phantom points, so a fractional pen position leaves
            // the advance unchanged.
            for (int i = 0; i < g->pointCount; ++i) {
                g->devX[i] += xDelta;
                g->devY[i] -= yDelta;
            }
        } else if (hints && g->pointCount > 0 && !stemHinter) {
            GridOutline_T2KTTClass(Hinter(t), g);
        }
    }
    const int np = g->pointCount;
    Fix26Dot6* x = g->devX;
    Fix26Dot6* y = g->devY;
    // The linear advance starts from the unfitted width in font units and is scaled below by the
    // exact size, so rounding and hinting do not affect it.
    t->linearAdvance = {static_cast<Fix16Dot16>(static_cast<uint32_t>(aw) << 16), 0};
    t->linearVerticalAdvance = {0, static_cast<Fix16Dot16>(static_cast<uint32_t>(ah) << 16)};
    if (depth == 0) {
        // Moves the glyph so that its first phantom point, the origin, lies at (0, 0).
        const Fix26Dot6 px = x[np];
        const Fix26Dot6 py = y[np];
        for (int i = 0; i < np + kPhantomPoints; ++i) {
            x[i] -= px;
            y[i] -= py;
        }
        if (!(cmd & T2K_USE_FRAC_PEN)) {
            const Fix26Dot6 oldLeft = x[np];
            const Fix26Dot6 oldRight = x[np + 1];
            // Rounds the origin and the advance to whole pixels: an origin of 0 and a right side
            // of 530 give 0 and 512.
            x[np] = (oldLeft + 32) & ~63;
            x[np + 1] = x[np] + ((oldRight - oldLeft + 32) & ~63);
            if ((cmd & (T2K_LINEAR_ADVANCE | T2K_GREY_OUT)) && !hints && np > 0) {
                // Keeps an unhinted outline centred in the rounded advance: (0 + 512 - 0 - 530) >>
                // 1 moves it by -9, in 1/64 pixel.
                const Fix26Dot6 shift = (x[np] + x[np + 1] - oldLeft - oldRight) >> 1;
                for (int i = 0; i < np; ++i)
                    x[i] += shift;
            }
        }
    }
    t->linearAdvance.x = util_FixMul(t->linearAdvance.x, t->xMul);
    t->linearVerticalAdvance.y = util_FixMul(t->linearVerticalAdvance.y, t->yMul);
    for (int i = np; i < np + kPhantomPoints; ++i) {
        // Ten more fraction bits turn 26.6 into 16.16, so the advances below come out in 16.16.
        // The outline points stay in 26.6.
        x[i] = static_cast<Fix26Dot6>(static_cast<uint32_t>(x[i]) << 10);
        y[i] = static_cast<Fix26Dot6>(static_cast<uint32_t>(y[i]) << 10);
    }
    if (!t->is_Identity) {
        for (int i = 0; i < np + kPhantomPoints; ++i) {
            const T2KVector v = Rotate(t, x[i], y[i]);
            x[i] = v.x;
            y[i] = v.y;
        }
        const Fix16Dot16 a = t->linearAdvance.x;
        const Fix16Dot16 va = t->linearVerticalAdvance.y;
        t->linearAdvance = {util_FixMul(t->t00, a), util_FixMul(t->t10, a)};
        t->linearVerticalAdvance = {util_FixMul(t->t01, va), util_FixMul(t->t11, va)};
    }
    // The first two phantom points span the horizontal advance and the last two the vertical one.
    // They are subtracted after the transformation, so the advances follow the matrix.
    t->advance = {Clamped(int64_t(x[np + 1]) - x[np]), Clamped(int64_t(y[np + 1]) - y[np])};
    t->verticalAdvance = {Clamped(int64_t(x[np + 2]) - x[np + 3]), Clamped(int64_t(y[np + 2]) - y[np + 3])};
    for (int i = np; i < np + kPhantomPoints; ++i) {
        // Back to 26.6, because the bitmap's edges are compared with these points further down.
        x[i] >>= 10;
        y[i] >>= 10;
    }
    t->width = t->height = t->rowBytes = 0;
    t->baseAddr = nullptr;
    t->fTop26Dot6 = t->fLeft26Dot6 = 0;
    t->vert_fTop26Dot6 = t->vert_fLeft26Dot6 = 0;
    g->dropout = true;
    // Dropout control keeps thin features at small sizes; above the threshold it is not needed.
    bool dropout = true;
    uint8_t chooseByCentre = 1;
    uint8_t keepStubs = 0;
    int32_t threshold = 32;
    if (hints && stemHinter) {
        keepStubs = 1;
    } else if (hints) {
        // The glyph's programs chose the dropout rules through the scan control word.
        const int32_t scan = Hinter(t)->globalGS.localParBlock.scanControl;
        dropout = (scan >> 16) & 1;
        chooseByCentre = (scan >> 17) & 1;
        keepStubs = (scan >> 18) & 1;
        // The low byte is the largest size that gets dropout control, with 0xFF standing for the
        // usual 32. Bit 0x2000 makes it 0, which turns dropout off at every size from 1 up.
        threshold = (scan & 0x2000) ? 0 : ((scan & 0xFF) == 0xFF ? 32 : (scan & 0xFF));
        if (!t->is_Identity)
            threshold = 32;
    }
    if (t->xPixelsPerEm > threshold)
        dropout = false;
    g->dropout = dropout;
    // Without a scan conversion the size and bitmap stay at the zeros set above. The outline is
    // freed unless the caller wants it or it is a component that RenderComposite will merge.
    if (!(cmd & T2K_SCAN_CONVERT) || np <= 0 || g->contourCount < 1 || g->skipWord > 0) {
        if (!(cmd & T2K_RETURN_OUTLINES) && depth == 0)
            T2K_PurgeMemoryInternal(t, 0);
        return;
    }
    uint8_t rowDropout = dropout ? 1 : 0;
    uint8_t columnDropout = rowDropout;
    T2KBitCache* cache = t->bitCache;
    // The cached bits describe one-bit, untransformed renderings, so other kinds neither read nor
    // write them.
    const bool cacheable = cache && level == 0 && t->is_Identity && dropout;
    if (cacheable) {
        // A set bit means that an earlier rendering at this size ran the pass and found nothing to
        // mend, so it can be left out.
        if (CacheBit(cache->rowBits, cache->length / 2, t->glyphIndex))
            rowDropout = 0;
        if (CacheBit(cache->columnBits, cache->length / 2, t->glyphIndex))
            columnDropout = 0;
    }
    int widening = kWidenNone;
    const bool verticalLcd = cmd & (T2K_LCD_VER_BGR | T2K_LCD_VER_RGB);
    if ((cmd & T2K_GREY_OUT) && !verticalLcd)
        widening = kWidenLeft;
    else if (verticalLcd)
        widening = kWidenBottom;
    // Subpixel output needs three samples per pixel along one axis. The outline is stretched but
    // the phantom points are not, so the advance stays in whole pixels.
    auto triple = [np](Fix26Dot6* v) {
        for (int i = 0; i < np; ++i)
            v[i] *= 3;
    };
    if (cmd & (T2K_LCD_HOR_RGB | T2K_LCD_HOR_BGR))
        triple(x);
    else if (verticalLcd)
        triple(y);
    if (t->xSubPixel)
        triple(x);
    else if (t->ySubPixel)
        triple(y);
    tsiScanConv* sc = tsi_NewScanConv(t->mem, g->contourCount, g->startPoint, g->endPoint, x, y, g->onCurve,
                                      level, static_cast<uint8_t>(g->curveType), rowDropout, columnDropout,
                                      chooseByCentre, keepStubs, t->flatness, t->fineScan != 0);
    const bool sizeOnly = cmd & T2K_SKIP_SCAN_BM;
    // The caller's own allocator is passed on only when T2K_RenderGlyph allowed it; null leaves
    // the allocation to the scan converter.
    MakeBits(sc, 0, sizeOnly, t->useBitmapAlloc ? t->bitmapAlloc : nullptr, t->bitmapAllocContext,
             t->eightBitGrey != 0, t->greyRemap, widening);
    // Decides whether T2K_PurgeMemoryInternal may release the bitmap.
    t->ownsBitmap = sc->ownsBits ? 1 : 0;
    t->width = sc->right - sc->left;
    t->height = sc->top - sc->bottom;
    t->fLeft26Dot6 = sc->leftEdge;
    t->fTop26Dot6 = sc->topEdge;
    t->rowBytes = sc->rowBytes;
    if (cacheable && !sizeOnly) {
        // A bit is set only when the pass ran and was not needed. A size-only call is kept out of
        // the cache.
        if (rowDropout && !sc->rowDropoutUsed)
            SetCacheBit(cache->rowBits, cache->length / 2, t->glyphIndex);
        if (columnDropout && !sc->columnDropoutUsed)
            SetCacheBit(cache->columnBits, cache->length / 2, t->glyphIndex);
    }
    t->vert_fLeft26Dot6 = sc->leftEdge - x[np + 2];
    t->vert_fTop26Dot6 = sc->topEdge - y[np + 2];
    // The bitmap now belongs to t; clearing sc->bits keeps the scan converter from releasing it
    // when deleted.
    t->baseAddr = sc->bits;
    sc->bits = nullptr;
    if (x[np] != 0)
        t->fLeft26Dot6 -= x[np];
    if (y[np] != 0)
        t->fTop26Dot6 -= y[np];
    // Rounds down to a whole pixel, also below zero: -10 becomes -64.
    t->fLeft26Dot6 &= ~63;
    t->fTop26Dot6 &= ~63;
    tsi_DeleteScanConv(sc);
    if (!(cmd & T2K_RETURN_OUTLINES) && depth == 0)
        T2K_PurgeMemoryInternal(t, 0);
}

} // namespace

T2K* NewT2K(tsiMemhandler* mem, sfntClass* font, int* errCode)
{
    // Handled before FF_RunEntryPoint, which works through the handler.
    if (!mem) {
        *errCode = kErrNullHandler;
        return nullptr;
    }
    return FF_RunEntryPoint<T2K*>(mem, errCode, nullptr, [&] {
        auto* t = static_cast<T2K*>(tsi_AllocMem(mem, sizeof(T2K)));
        std::memset(static_cast<void*>(t), 0, sizeof(T2K));
        // DeleteT2K checks both stamps before it frees anything.
        t->stamp1 = kT2KStartMagic;
        t->stamp2 = kT2KEndMagic;
        t->mem = mem;
        // The font is borrowed: DeleteT2K releases its per-transformation data but not the font,
        // which must outlive this object.
        t->font = font;
        t->numberOfLogicalFonts = font->numFonts;
        t->isFixedPitch = font->isFixedPitch;
        t->firstCharCode = font->firstChar;
        t->lastCharCode = font->lastChar;
        // No real size is -1, so the first SetHinterScale passes its sizes on to the grid fitter.
        t->ttHintPPem[0] = t->ttHintPPem[1] = -1;
        font->preferedPlatformID = -1;
        font->preferedPlatformSpecificID = -1;
        BuildLcdTable(t);
        return t;
    });
}

void DeleteT2K(T2K* t, int* errCode)
{
    // Kept in a local because t itself is freed inside the call.
    tsiMemhandler* mem = t ? t->mem : nullptr;
    FF_RunEntryPoint<int>(mem, errCode, 0, [&] {
        if (!t || t->stamp1 != kT2KStartMagic || t->stamp2 != kT2KEndMagic)
            tsi_Error(mem, kErrBadScaler);
        T2K_PurgeMemoryInternal(t, 2);
        if (t->font->perTransformation) {
            tsi_DeAllocMem(mem, t->font->perTransformation);
            t->font->perTransformation = nullptr;
        }
        tsi_DeAllocMem(mem, t->nameString8);
        tsi_DeAllocMem(mem, t->nameString16);
        if (t->bitCache) {
            // One block holds both bit rows, so columnBits must not be freed separately.
            tsi_DeAllocMem(mem, t->bitCache->rowBits);
            tsi_DeAllocMem(mem, t->bitCache);
        }
        // Follows the purge, which hands bitmaps and instructions back to these blocks. The object
        // itself goes last, since the steps before read its fields.
        tsi_FreeFastMemBlocks(mem);
        tsi_DeAllocMem(mem, t);
        return 0;
    });
}

void T2K_NewTransformation(T2K* t, bool doSetUpNow, int32_t xRes, int32_t yRes, const Fix16Dot16* matrix,
                           bool enableSbits, int* errCode)
{
    FF_RunEntryPoint<int>(t->mem, errCode, 0, [&] {
        if (!matrix)
            tsi_Error(t->mem, kErrNoMatrix);
        if (xRes < 1 || yRes < 1)
            tsi_Error(t->mem, kErrBadResolution);
        const Fix16Dot16 t00 = matrix[0], t01 = matrix[1], t10 = matrix[2], t11 = matrix[3];
        sfntClass* font = t->font;
        t->upem = GetUPEM(font);
        // Checked here because the scale factors below divide by the units per em.
        if (t->upem == 0)
            tsi_Error(t->mem, kErrReadPastEnd);
        Fix16Dot16 sx;
        Fix16Dot16 sy;
        // With both off-diagonal terms present the size is the length of each matrix column: 3 and
        // 4 give 5. Otherwise the diagonal alone gives it, so a slant does not enlarge the size.
        if (t10 != 0 && t01 != 0) {
            sx = util_EuclidianDistance(t00, t10);
            sy = util_EuclidianDistance(t01, t11);
        } else {
            sx = std::abs(t00);
            sy = std::abs(t11);
        }
        // Matrix sizes are in points, 72 to the inch: 12 at a resolution of 96 gives 16 pixels per
        // em.
        const Fix16Dot16 px =
            util_FixMul(sx, static_cast<Fix16Dot16>((static_cast<int64_t>(xRes) << 16) / 72));
        const Fix16Dot16 py =
            util_FixMul(sy, static_cast<Fix16Dot16>((static_cast<int64_t>(yRes) << 16) / 72));
        t->xPixelsPerEm16Dot16 = px;
        t->yPixelsPerEm16Dot16 = py;
        const Fix16Dot16 unitsPerEm = static_cast<Fix16Dot16>(static_cast<uint32_t>(t->upem) << 16);
        t->xMul = util_FixDiv(px, unitsPerEm);
        t->yMul = util_FixDiv(py, unitsPerEm);
        // The rounded size drives outlines and hinting, while xMul and yMul keep the fraction. At
        // 12.4 pixels per em outlines scale as 12 but linear advances as 12.4.
        t->xPixelsPerEm = (px + 0x8000) >> 16;
        t->yPixelsPerEm = (py + 0x8000) >> 16;
        // Dividing by the sizes leaves turn, slant and mirroring: a matrix entry of -12 at size 12
        // becomes -1.0. A size that rounds to 0 gets a zero matrix, which also avoids dividing by
        // 0.
        if (t->xPixelsPerEm > 0 && t->yPixelsPerEm > 0) {
            t->t00 = util_FixDiv(t00, sx);
            t->t10 = util_FixDiv(t10, sx);
            t->t11 = util_FixDiv(t11, sy);
            t->t01 = util_FixDiv(t01, sy);
        } else {
            t->t00 = t->t01 = t->t10 = t->t11 = 0;
        }
        t->is_Identity = IsIdentity(t) ? 1 : 0;
        font->xPPEm = t->xPixelsPerEm;
        font->yPPEm = t->yPixelsPerEm;
        ResetReaderSettings(t);
        // Gives the grid fitter its sizes at once; otherwise the first hinted outline render does
        // so.
        if (doSetUpNow) {
            SetHinterScale(t);
            font->hintMode = 0;
            font->gridFit = 0;
        }
        setT2KScaleFactors(t->xPixelsPerEm, t->upem, &t->xScale);
        setT2KScaleFactors(t->yPixelsPerEm, t->upem, &t->yScale);
        // Reads xPixelsPerEm, so the new size must be stored before this call.
        SetupBitCache(t);
        const int32_t smaller = t->xPixelsPerEm < t->yPixelsPerEm ? t->xPixelsPerEm : t->yPixelsPerEm;
        // Half a font unit in 1/64 pixels, along the smaller axis: 100 pixels per em and 1000
        // units give 6400 / 2000 = 3. Small sizes give 0.
        t->flatness = smaller * 64 / (2 * t->upem);
        // Strikes are drawn upright only.
        const auto* pfr = static_cast<const PFRClass*>(font->PFR);
        t->enableSbits = enableSbits && t->is_Identity && (font->bloc || (pfr && pfr->strikeCount > 0));
        // Comes last because it uses the matrix, the identity flag and both factors set above.
        ComputeFontWideMetrics(t);
        return 0;
    });
}

uint16_t T2K_GetGlyphIndex(T2K* t, uint32_t charCode, int* errCode)
{
    return FF_RunEntryPoint<uint16_t>(t->mem, errCode, 0,
                                      [&] { return GetSfntClassGlyphIndex(t->font, charCode); });
}

int FF_GlyphExists(T2K* t, uint32_t code, int flags, int* errCode)
{
    if (flags & T2K_CODE_IS_GINDEX) {
        *errCode = 0;
        // A glyph index needs no lookup, just a range check, so this path cannot fail. In both
        // paths glyphIndex is left at the glyph found, or 0.
        const bool exists = code < static_cast<uint32_t>(GetNumGlyphs_sfntClass(t->font));
        t->glyphIndex = exists ? static_cast<uint16_t>(code) : 0;
        return exists ? 1 : 0;
    }
    return FF_RunEntryPoint<int>(t->mem, errCode, 0, [&] {
        const uint16_t index = GetSfntClassGlyphIndex(t->font, code);
        t->glyphIndex = index;
        if (index != 0)
            return 1;
        // Glyph 0 may be a real glyph of a Type 1 or bare CFF font: its reader remembers whether
        // the code was found.
        const sfntClass* font = t->font;
        // These flags describe the reader's latest lookup, so they must be read straight after the
        // one above, before any other.
        if (font->T1)
            return static_cast<const T1Class*>(font->T1)->lastLookupFound ? 1 : 0;
        if (font->cff && !font->offsetTable0)
            return static_cast<const CFFClass*>(font->cff)->lastLookupFound ? 1 : 0;
        if (font->PFR)
            return static_cast<const PFRClass*>(font->PFR)->found ? 1 : 0;
        // In the remaining fonts glyph 0 stands for a missing character.
        return 0;
    });
}

void T2K_SetNameString(T2K* t, uint16_t languageID, uint16_t nameID, int* errCode)
{
    FF_RunEntryPoint<int>(t->mem, errCode, 0, [&] {
        // The strings belong to t and last until the next call or DeleteT2K. They are cleared
        // before the lookup, so an error in it leaves null pointers rather than freed ones.
        tsi_DeAllocMem(t->mem, t->nameString8);
        tsi_DeAllocMem(t->mem, t->nameString16);
        t->nameString8 = nullptr;
        t->nameString16 = nullptr;
        sfntClass* font = t->font;
        if (font->T1)
            t->nameString8 = GetT1NameProperty(static_cast<T1Class*>(font->T1), languageID, nameID);
        else if (font->cff && !font->offsetTable0)
            t->nameString8 = GetT2NameProperty(static_cast<CFFClass*>(font->cff), languageID, nameID);
        else if (font->PFR)
            t->nameString8 = GetPFRNameProperty(static_cast<PFRClass*>(font->PFR), languageID);
        else
            GetTTNameProperty(font, languageID, nameID, &t->nameString8, &t->nameString16);
        return 0;
    });
}

void T2K_TransformXFunits(T2K* t, int16_t xValue, Fix16Dot16* x, Fix16Dot16* y)
{
    // Uses the exact size, so the result can differ slightly from the outline, which is scaled by
    // the rounded one.
    const Fix16Dot16 v = ScaleUnits(xValue, t->xMul);
    const T2KVector r = AlongX(t, v);
    *x = r.x;
    *y = r.y;
}

void T2K_RenderGlyph(T2K* t, uint32_t code, int8_t xFracPenDelta, int8_t yFracPenDelta,
                     uint8_t greyScaleLevel, int cmd, int* errCode)
{
    FF_RunEntryPoint<int>(t->mem, errCode, 0, [&] {
        // After a failure has left the memory handler unhealthy, further renders are refused.
        if (t->mem->state != kMemhandlerHealthy)
            tsi_Error(t->mem, kErrHandlerFailed);
        sfntClass* font = t->font;
        // The reader's settings must be in place before anything is loaded. T2K_GRID_FIT is meant
        // for the reader and is then taken out of cmd.
        font->hintMode = cmd & T2K_TV_MODE;
        font->gridFit = font->sloc ? 0 : (cmd & T2K_GRID_FIT);
        font->renderMarker = 1;
        font->greyLevel = greyScaleLevel;
        cmd &= ~T2K_GRID_FIT;
        // The caller's allocator is used only when the scan converter's bitmap is the final one; a
        // post-render step or grey output still has to work on it.
        t->useBitmapAlloc = (t->bitmapAlloc && !t->postRender && !(cmd & T2K_GREY_OUT)) ? 1 : 0;
        t->embeddedBitmapWasUsed = 0;
        // Embedded bitmaps come first, and the outline is rendered only when there is none for
        // this glyph.
        const bool bitmap = font->PFR ? PFR_GetSbits(t, code, greyScaleLevel, cmd) != 0
                                      : T2K_RenderEmbeddedBitmap(t, code, greyScaleLevel, cmd);
        if (bitmap) {
            t->embeddedBitmapWasUsed = 1;
        } else {
            // Passes the sizes on only if they changed, so repeated renders at one size cost
            // nothing here.
            if (cmd & T2K_TV_MODE)
                SetHinterScale(t);
            RenderGlyphInternal(t, code, 0, xFracPenDelta, yFracPenDelta, greyScaleLevel, cmd);
            t->horizontalMetricsAreValid = 1;
            t->verticalMetricsAreValid = 0;
        }
        // Runs before the pixel conversion below, so the callback sees the coverage bitmap.
        if (t->postRender)
            t->postRender(t, t->postRenderData);
        // Renderings at three times the resolution along one axis become grey or LCD pixels. The
        // writers read a coverage byte per sub-pixel: a 1-bit outline rendering (level 0) has
        // none to give them and stays as it is.
        const bool coverageBytes = t->embeddedBitmapWasUsed || greyScaleLevel != 0;
        if (!(cmd & T2K_SKIP_SCAN_BM) && coverageBytes) {
            if (cmd & (T2K_LCD_HOR_RGB | T2K_LCD_HOR_BGR))
                T2K_WriteToExtHorLCDPixels(t, cmd);
            else if (cmd & (T2K_LCD_VER_BGR | T2K_LCD_VER_RGB))
                T2K_WriteToExtVerLCDPixels(t, cmd);
            else if (cmd & T2K_GREY_OUT)
                T2K_WriteToGrayPixels(t);
        }
        return 0;
    });
}

// Level 0 frees the outline alone, level 1 and up also the bitmap and the second buffer, and level
// 100 and up also gives back a large bitmap block.
void T2K_PurgeMemoryInternal(T2K* t, int level)
{
    Delete_GlyphClass(t->glyph);
    t->glyph = nullptr;
    if (level == 0)
        return;
    // A bitmap that t does not own keeps its address here and is left to its owner.
    if (t->ownsBitmap && t->baseAddr) {
        tsi_FastReleaseN(t->mem, t->baseAddr, kFastBitmap);
        t->baseAddr = nullptr;
        tsiMemhandler* mem = t->mem;
        // The block is kept for reuse unless it is over 256 bytes and not in use, so small bitmaps
        // do not cause repeated allocation.
        if (level >= 100 && mem->fastBlocks[kFastBitmap] && mem->fastBlockSizes[kFastBitmap] > 256 &&
            mem->fastBlockAvailable[kFastBitmap]) {
            tsi_DeAllocMem(mem, mem->fastBlocks[kFastBitmap]);
            mem->fastBlocks[kFastBitmap] = nullptr;
            mem->fastBlockSizes[kFastBitmap] = 0;
            mem->fastBlockAvailable[kFastBitmap] = 1;
        }
    }
    t->ownsBitmap = 0;
    if (t->ownsBaseAddr2 && t->baseAddr2) {
        tsi_DeAllocMem(t->mem, t->baseAddr2);
        t->baseAddr2 = nullptr;
    }
}

void T2K_PurgeMemory(T2K* t, int level, int* errCode)
{
    FF_RunEntryPoint<int>(t->mem, errCode, 0, [&] {
        T2K_PurgeMemoryInternal(t, level);
        return 0;
    });
}

// Prepares the factor ppem * 64 / upem that takes font units to 26.6 pixels, choosing the cheapest
// exact form scalePoints can use.
void setT2KScaleFactors(int32_t ppem, int32_t upem, T2KScaleInfo* info)
{
    int32_t n = ppem * 64;
    int32_t d = upem;
    if ((d & 1) == 0) {
        do {
            // Takes out common factors of two: 12 pixels per em and 2048 units reduce 768 / 2048
            // to 3 / 8. With 1000 units the result is 96 / 125.
            n >>= 1;
            d >>= 1;
        } while (((n | d) & 1) == 0 && d > 0);
    }
    info->fixedScale = util_FixDiv(n, d);
    // Kind 2, the 16.16 product, stays in force when the numerator does not fit below.
    info->scaleKind = 2;
    // The numerator must fit in 16 bits so that its product with a 16-bit coordinate, plus the
    // rounding term, stays within 32 bits.
    if (n >= -0x7FFF && n <= 0x7FFF) {
        int shift = 0;
        while (shift < 31 && ((d >> shift) & 1) == 0)
            ++shift;
        info->nScale = static_cast<int16_t>(n);
        info->shift = static_cast<int16_t>(shift);
        info->dScale = d;
        info->dScaleDiv2 = d / 2;
        // A denominator that is a power of two can be a shift: 8 gives kind 0 with shift 3, while
        // 125 needs the division of kind 1.
        info->scaleKind = d == (1 << shift) ? 0 : 1;
    }
}

void scalePoints(const int16_t* in, Fix26Dot6* out, int32_t count, const T2KScaleInfo* info)
{
    // A copy of the scale, and one loop per kind: the stores to out could otherwise alias it.
    const T2KScaleInfo scale = *info;
    switch (scale.scaleKind) {
    case 0:
        // Adding half the denominator rounds to nearest: at 3 / 8, 1000 units give (4 + 3000) >> 3
        // = 375.
        for (int32_t i = 0; i < count; ++i)
            out[i] = (scale.dScaleDiv2 + scale.nScale * in[i]) >> scale.shift;
        break;
    case 1:
        for (int32_t i = 0; i < count; ++i) {
            // Division cuts towards zero, so negative values are negated, rounded and negated
            // back. At 96 / 125, 10 gives 1022 / 125 = 8 and -10 gives -8.
            const int32_t nc = scale.nScale * in[i];
            out[i] =
                nc >= 0 ? (scale.dScaleDiv2 + nc) / scale.dScale : -((scale.dScaleDiv2 - nc) / scale.dScale);
        }
        break;
    default:
        for (int32_t i = 0; i < count; ++i)
            out[i] = util_FixMul(scale.fixedScale, in[i]);
        break;
    }
}

} // namespace Fontara
