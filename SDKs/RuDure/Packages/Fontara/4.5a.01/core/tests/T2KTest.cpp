// The scaler object on DejaVu Sans: sizes from point size and resolution, scale records, errors
// that shut the handler down, advances, empty glyphs and the per-glyph memory.
#include <gtest/gtest.h>

#include <vector>

#include "ScalerFixture.h"

namespace {

using namespace Fontara;

// The flags take the code as a glyph index and ask for a bitmap, but don't fix the depth: the
// level passed to Render does that, so tests below pair them with 0 for monochrome and 3 for grey.
constexpr int kMonoCmd = T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT;

class Scaler : public FontaraTest::ScalerFixture { };

TEST_F(Scaler, PointSizeAndResolutionGivePixelsPerEm)
{
    struct Case {
        int32_t points, dpi, ppem;
    };
    // Pixels per em are points × dpi / 72, so 12 pt at 96 dpi gives 16 and 9 pt at 96 dpi gives
    // 12.
    for (const Case& c : {Case{12, 72, 12}, Case{12, 96, 16}, Case{9, 96, 12}, Case{48, 72, 48}}) {
        ASSERT_EQ(SetSize(c.points, c.dpi), 0);
        EXPECT_EQ(mT2K->xPixelsPerEm, c.ppem) << c.points << " pt at " << c.dpi;
        EXPECT_EQ(mT2K->yPixelsPerEm, c.ppem);
        EXPECT_EQ(mT2K->is_Identity, 1);
        // Resolutions other than 72 make the 16.16 size fall a little short of whole.
        if (c.dpi == 72) {
            EXPECT_EQ(mT2K->xMul, util_FixDiv(c.ppem << 16, 2048 << 16));
        }
        // This holds at every resolution because the factor is taken from the stored 16.16 size,
        // not from the whole number of pixels.
        EXPECT_EQ(mT2K->xMul, util_FixDiv(mT2K->xPixelsPerEm16Dot16, 2048 << 16));
        EXPECT_EQ(mT2K->bitCache->ppem[0], c.ppem);
    }
}

TEST_F(Scaler, ShearKeepsTheDiagonalScales)
{
    // Entries 0 and 3 are the x and y sizes and entry 1 is the shear. The conversion truncates 0.2
    // × 65536 to 13107; t01 is that value divided by the 12-pixel size.
    const Fix16Dot16 matrix[4] = {12 << 16, static_cast<Fix16Dot16>(0.2 * 0x10000), 0, 12 << 16};
    int err = 0;
    T2K_NewTransformation(mT2K, true, 72, 72, matrix, true, &err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(mT2K->xPixelsPerEm, 12);
    EXPECT_EQ(mT2K->t01, util_FixDiv(matrix[1], 12 << 16));
    EXPECT_EQ(mT2K->is_Identity, 0);
}

TEST_F(Scaler, ResolutionZeroFailsAndShutsTheHandlerDown)
{
    // The count is taken after the fixture has built its objects, so a drop below it can only come
    // from blocks the failing call released.
    const int liveBefore = FontaraTest::LiveBlocks();
    EXPECT_EQ(SetSize(12, 0), kErrBadResolution);
    EXPECT_EQ(mMem, nullptr);
    // The scaler, the reader and the handler are freed; the face's stream stays.
    EXPECT_LT(FontaraTest::LiveBlocks(), liveBefore);
}

TEST_F(Scaler, MissingMatrixFails)
{
    int err = 0;
    T2K_NewTransformation(mT2K, true, 72, 72, nullptr, true, &err);
    EXPECT_EQ(err, kErrNoMatrix);
    // The direct call bypasses the fixture's SetSize, so the test itself calls Forget after the
    // failure.
    Forget();
}

TEST_F(Scaler, GreyLevelAboveFiveFails)
{
    // A valid size is set first, so that the error can only come from the grey level.
    ASSERT_EQ(SetSize(12, 72), 0);
    EXPECT_EQ(Render('A', 6, T2K_SCAN_CONVERT), kErrBadGreyLevel);
}

TEST_F(Scaler, ScaleRecordReducesTheFraction)
{
    T2KScaleInfo info{};
    // 12 pixels are 768 in 26.6, and 768 / 2048 halves down to 3 / 8. The denominator is a power
    // of two, so kind 0 can divide by shifting 3 places.
    setT2KScaleFactors(12, 2048, &info);
    EXPECT_EQ(info.scaleKind, 0);
    EXPECT_EQ(info.nScale, 3);
    EXPECT_EQ(info.dScale, 8);
    EXPECT_EQ(info.shift, 3);
    setT2KScaleFactors(12, 1000, &info); // 768 / 1000 -> 384 / 500 -> 192 / 250 -> 96 / 125
    // 125 is not a power of two, so this fraction can't be applied with a shift and gets its own
    // kind.
    EXPECT_EQ(info.scaleKind, 1);
    EXPECT_EQ(info.nScale, 96);
    EXPECT_EQ(info.dScale, 125);
    setT2KScaleFactors(1000, 2048, &info); // 64000 / 2048 -> 500 / 16: within 16 bits
    EXPECT_EQ(info.scaleKind, 0);
    setT2KScaleFactors(1000, 1, &info); // 64000: only the 16.16 factor
    EXPECT_EQ(info.scaleKind, 2);

    const int16_t in[] = {0, 1000, -1000, 2048, -1};
    Fix26Dot6 out[5];
    // The record was last left at kind 2, so it must be filled again before the points are scaled
    // by 3 / 8.
    setT2KScaleFactors(12, 2048, &info);
    scalePoints(in, out, 5, &info);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 375); // 1000 × 12 × 64 / 2048 = 375
    EXPECT_EQ(out[2], -375);
    EXPECT_EQ(out[3], 768);
    setT2KScaleFactors(12, 1000, &info);
    scalePoints(in, out, 5, &info);
    EXPECT_EQ(out[1], 768);
    EXPECT_EQ(out[2], -768);
    EXPECT_EQ(out[4], -1); // -(62 + 96) / 125 rounds to -1
}

TEST_F(Scaler, KerningValuesBecomePixelVectors)
{
    ASSERT_EQ(SetSize(12, 72), 0);
    Fix16Dot16 x = 0;
    // Starting y at 1 makes the later check for 0 prove that the call wrote it.
    Fix16Dot16 y = 1;
    T2K_TransformXFunits(mT2K, 100, &x, &y);
    // 100 × 12 / 2048 is 0.5859375 pixel, which in 16.16 is 38400, or 0x9600.
    EXPECT_EQ(x, 0x9600);
    EXPECT_EQ(y, 0);
}

TEST_F(Scaler, GlyphExistsByIndexStopsAtTheGlyphCount)
{
    int err = 0;
    const auto count = static_cast<uint32_t>(mSfnt->numGlyphs);
    EXPECT_EQ(FF_GlyphExists(mT2K, count, T2K_CODE_IS_GINDEX, &err), 0);
    EXPECT_EQ(FF_GlyphExists(mT2K, count - 1, T2K_CODE_IS_GINDEX, &err), 1);
    // Platform 3 with encoding 1 selects the Windows Unicode character map. The lookups by
    // character below depend on it; the two by index above do not.
    mSfnt->preferedPlatformID = 3;
    mSfnt->preferedPlatformSpecificID = 1;
    EXPECT_EQ(FF_GlyphExists(mT2K, 'A', 0, &err), 1);
    // A successful lookup also leaves the glyph it found in the scaler, so callers can read it
    // without a second search.
    EXPECT_EQ(mT2K->glyphIndex, T2K_GetGlyphIndex(mT2K, 'A', &err));
    EXPECT_EQ(FF_GlyphExists(mT2K, 0x4E00, 0, &err), 0); // no CJK in this font
    // A missing character is reported by the return value alone and must not raise an error.
    EXPECT_EQ(err, 0);
}

// Advances are the scaled advance widths rounded to whole pixels; at 12 pixels per em in a
// 2048-unit font an advance of 1000 units (5.86 pixels) is 6.
TEST_F(Scaler, AdvancesRoundToWholePixels)
{
    ASSERT_EQ(SetSize(12, 72), 0);
    bool saw1000 = false;
    for (int32_t g = 0; g < mSfnt->numGlyphs && g < 400; ++g) {
        const int32_t aw = GetSfntClassAdvanceWidth(mSfnt, g);
        ASSERT_EQ(Render(static_cast<uint32_t>(g), 0, kMonoCmd), 0);
        // This is the 3 / 8 scale with half the divisor added for rounding: 1000 units give 3004
        // >> 3 = 375 in 26.6.
        const int32_t scaled = (4 + 3 * aw) >> 3;
        // Adding 32 and clearing the low six bits rounds to a whole pixel, 375 to 384, and the
        // shift by 10 turns 26.6 into 16.16, here 0x60000.
        EXPECT_EQ(mT2K->advance.x, ((scaled + 32) & ~63) << 10) << "glyph " << g;
        EXPECT_EQ(mT2K->advance.y, 0);
        // The linear advance goes straight through the 16.16 factor, so it keeps the fraction that
        // the rounded advance drops.
        EXPECT_EQ(mT2K->linearAdvance.x, util_FixMul(aw << 16, mT2K->xMul));
        if (aw == 1000) {
            saw1000 = true;
            EXPECT_EQ(mT2K->advance.x, 0x60000);
        }
        Purge(1);
    }
    if (!saw1000)
        GTEST_LOG_(INFO) << "no glyph of 1000 units among the first 400";
}

TEST_F(Scaler, GlyphWithoutContoursReturnsItsAdvanceAndNoBitmap)
{
    ASSERT_EQ(SetSize(12, 72), 0);
    mSfnt->preferedPlatformID = 3;
    mSfnt->preferedPlatformSpecificID = 1;
    // Both the monochrome and the grey path must cope with a glyph that has nothing to draw.
    for (uint8_t level : {0, 3}) {
        ASSERT_EQ(Render(' ', level, T2K_SCAN_CONVERT), 0);
        // (4 + 3 × 651) >> 3 is 244, and 244 + 32 with the low six bits cleared is 256, or 4
        // pixels.
        EXPECT_EQ(mT2K->advance.x, 4 << 16); // 651 units: 3.81 pixels
        EXPECT_EQ(mT2K->width, 0);
        EXPECT_EQ(mT2K->height, 0);
        EXPECT_EQ(mT2K->baseAddr, nullptr);
        EXPECT_EQ(mT2K->horizontalMetricsAreValid, 1);
        Purge(1);
    }
}

TEST_F(Scaler, FractionalPenMovesTheOutlineAndKeepsTheAdvanceUnrounded)
{
    ASSERT_EQ(SetSize(12, 72), 0);
    const uint32_t g = 36; // 'A'
    const int cmd = T2K_CODE_IS_GINDEX | T2K_USE_FRAC_PEN | T2K_RETURN_OUTLINES;
    ASSERT_EQ(Render(g, 0, cmd), 0);
    // The points are copied out because the next Render works on the same scaler and replaces its
    // glyph.
    std::vector<Fix26Dot6> plain(mT2K->glyph->devX, mT2K->glyph->devX + mT2K->glyph->pointCount);
    const Fix16Dot16 advance = mT2K->advance.x;
    // The pen offset is in 26.6, so 32 is half a pixel to the right.
    ASSERT_EQ(Render(g, 0, cmd, 32, 0), 0);
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(mT2K->glyph->devX[i], plain[i] + 32) << i;
    // With a fractional pen the advance is only converted to 16.16: a scaled 375 would stay 375 <<
    // 10 instead of becoming 384 << 10.
    EXPECT_EQ(advance, ((4 + 3 * GetSfntClassAdvanceWidth(mSfnt, 36)) >> 3) << 10);
    Purge(1);
}

TEST_F(Scaler, CentringMovesTheOutlineByHalfTheAdvanceRounding)
{
    ASSERT_EQ(SetSize(12, 72), 0);
    const uint32_t g = 36;
    ASSERT_EQ(Render(g, 0, T2K_CODE_IS_GINDEX | T2K_RETURN_OUTLINES), 0);
    std::vector<Fix26Dot6> plain(mT2K->glyph->devX, mT2K->glyph->devX + mT2K->glyph->pointCount);
    const int32_t scaled = (4 + 3 * GetSfntClassAdvanceWidth(mSfnt, 36)) >> 3;
    // Half of what rounding added or removed: a scaled advance of 375 rounds to 384 and gives 9 >>
    // 1 = 4, while 389 also rounds to 384 and gives -5 >> 1 = -3, since the shift rounds down.
    const int32_t shift = (((scaled + 32) & ~63) - scaled) >> 1;
    ASSERT_EQ(Render(g, 0, T2K_CODE_IS_GINDEX | T2K_RETURN_OUTLINES | T2K_LINEAR_ADVANCE), 0);
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(mT2K->glyph->devX[i], plain[i] + shift) << i;
    Purge(1);
}

TEST_F(Scaler, MonochromeGlyphRenderedAgainGivesTheSameBitmap)
{
    ASSERT_EQ(SetSize(8, 72), 0); // small enough for dropout control
    for (uint32_t g : {36u, 72u, 79u}) {
        ASSERT_EQ(Render(g, 0, kMonoCmd), 0);
        // Without this check two empty bitmaps would compare equal and the test would prove
        // nothing.
        ASSERT_GT(mT2K->height, 0);
        // The pixels must be copied before Purge, after which the scaler's bitmap can no longer be
        // relied on.
        const std::vector<uint8_t> first(mT2K->baseAddr, mT2K->baseAddr + mT2K->rowBytes * mT2K->height);
        const int left = mT2K->fLeft26Dot6;
        const int top = mT2K->fTop26Dot6;
        Purge(1);
        ASSERT_EQ(Render(g, 0, kMonoCmd), 0);
        const std::vector<uint8_t> second(mT2K->baseAddr, mT2K->baseAddr + mT2K->rowBytes * mT2K->height);
        EXPECT_EQ(first, second) << g;
        EXPECT_EQ(mT2K->fLeft26Dot6, left);
        EXPECT_EQ(mT2K->fTop26Dot6, top);
        Purge(1);
    }
}

TEST_F(Scaler, PurgeLevel100FreesALargeBitmapBlock)
{
    ASSERT_EQ(SetSize(48, 72), 0);
    ASSERT_EQ(Render(58, 3, kMonoCmd), 0); // 'W' in grey: well over 256 bytes
    ASSERT_GT(mT2K->rowBytes * mT2K->height, 256);
    EXPECT_EQ(mT2K->baseAddr, mMem->fastBlocks[kFastBitmap]);
    Purge(1);
    // Level 1 ends the use of the bitmap but keeps its block in the handler for the next glyph;
    // only level 100 below gives it back.
    EXPECT_NE(mMem->fastBlocks[kFastBitmap], nullptr);
    ASSERT_EQ(Render(58, 3, kMonoCmd), 0);
    Purge(100);
    EXPECT_EQ(mMem->fastBlocks[kFastBitmap], nullptr);
}

TEST_F(Scaler, SizeOnlyGivesTheBoundsWithoutPixels)
{
    ASSERT_EQ(SetSize(16, 72), 0);
    ASSERT_EQ(Render(36, 3, kMonoCmd), 0);
    // The bounds of a full render serve as the reference. The size-only call must match them while
    // leaving baseAddr null, so a caller must not read pixels after it.
    const int width = mT2K->width;
    const int height = mT2K->height;
    Purge(1);
    ASSERT_EQ(Render(36, 3, kMonoCmd | T2K_SKIP_SCAN_BM), 0);
    EXPECT_EQ(mT2K->width, width);
    EXPECT_EQ(mT2K->height, height);
    EXPECT_EQ(mT2K->baseAddr, nullptr);
}

TEST_F(Scaler, DeletingARecordWithBrokenMagicsFails)
{
    // Spoiling one of the record's stamps is enough for DeleteT2K to refuse it.
    mT2K->stamp2 = 0;
    int err = 0;
    DeleteT2K(mT2K, &err);
    EXPECT_EQ(err, kErrBadScaler);
    Forget();
}

} // namespace
