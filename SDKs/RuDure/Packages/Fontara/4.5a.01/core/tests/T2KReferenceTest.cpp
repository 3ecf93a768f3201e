// Unhinted glyph rendering against FreeType (FT_LOAD_NO_HINTING at the same pixels per em) on the
// printable ASCII glyphs of DejaVu Sans from 8 to 48 pixels per em, monochrome and grey. Advances
// must be equal, the bitmaps' left and top edges within one pixel and their sizes within two. The
// two rasterizers sample differently (pixel centres here, exact area there), so the pixels are
// compared against limits frozen from the first run: mismatching monochrome pixels and the summed
// grey difference per size, both as a share of the pixels FreeType sets.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ReferenceBitmap.h"

namespace {

using namespace Fontara;

using FontaraTest::Bitmap;

struct Totals {
    long mismatched = 0; // monochrome pixels set in one bitmap only
    long difference = 0; // summed |grey difference|, 0..255 per pixel
    long inked = 0; // FreeType's set pixels (mono) or summed coverage (grey)
    int glyphs = 0;
};

class ScalerReference : public FontaraTest::FreeTypeReference {
protected:
    void SetUp() override
    {
        FreeTypeReference::SetUp();
        mT2K->eightBitGrey = 1;
    }

    Bitmap Ours(uint32_t c, bool grey)
    {
        Bitmap b;
        EXPECT_EQ(Render(c, grey ? 3 : 0, T2K_SCAN_CONVERT), 0);
        if (!mT2K)
            return b;
        b = FontaraTest::ScalerBitmap(mT2K, grey);
        mAdvance = mT2K->advance.x;
        Purge(1);
        return b;
    }

    Bitmap Theirs(uint32_t c, bool grey)
    {
        Bitmap b;
        const FT_Int32 flags = FT_LOAD_NO_HINTING | FT_LOAD_RENDER | (grey ? 0 : FT_LOAD_TARGET_MONO);
        EXPECT_EQ(FT_Load_Char(mFace, c, flags), 0);
        const FT_GlyphSlot s = mFace->glyph;
        b = FontaraTest::FreeTypeBitmap(s, grey);
        mTheirAdvance = s->advance.x;
        return b;
    }

    Fix16Dot16 mAdvance = 0;
    FT_Pos mTheirAdvance = 0;
};

// The first run's figures per size from 8 to 48 pixels per em, in parts per thousand of
// FreeType's ink (see the comment at the top). A run may exceed them by a fifth plus 2 before it
// fails: the limits catch a rasterizer that got worse, not the last pixel of a change.
constexpr int kFirstPpem = 8;
constexpr int kLastPpem = 48;
constexpr long kMonoFrozen[] = {
    218, 93, 71, 15, 26, 21, 13, 11, 18, 10, 8, 9, 8, 8, 8, 5, 13, 11, 13, 9, 11,
    9,   7,  7,  7,  8,  7,  11, 8,  8,  9,  7, 8, 9, 7, 7, 8, 6,  6,  5,  6,
};
constexpr long kGreyFrozen[] = {
    126, 105, 96, 70, 81, 70, 61, 54, 52, 49, 46, 43, 39, 36, 34, 34, 31, 29, 28, 28, 26,
    24,  25,  23, 23, 20, 21, 21, 20, 18, 18, 18, 17, 17, 17, 16, 15, 15, 15, 15, 14,
};

long Limit(const long* frozen, int ppem)
{
    const long f = frozen[ppem - kFirstPpem];
    return f + f / 5 + 2;
}

TEST_F(ScalerReference, UnhintedGlyphsMatchFreeType)
{
    for (int ppem = kFirstPpem; ppem <= kLastPpem; ++ppem) {
        ASSERT_EQ(SetSize(ppem, 72), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(ppem)), 0);
        for (bool grey : {false, true}) {
            Totals t;
            for (uint32_t c = 32; c < 127; ++c) {
                const Bitmap ours = Ours(c, grey);
                ASSERT_NE(mT2K, nullptr);
                const Bitmap theirs = Theirs(c, grey);
                EXPECT_EQ(mAdvance >> 16, (mTheirAdvance + 32) >> 6) << "char " << c << " at " << ppem;
                if (c == ' ') { // no outline: no bitmap here, a 1×1 blank from FreeType
                    EXPECT_EQ(ours.width, 0);
                    continue;
                }
                EXPECT_LE(std::abs(ours.left - theirs.left), 1) << "char " << c << " at " << ppem;
                EXPECT_LE(std::abs(ours.top - theirs.top), 1) << "char " << c << " at " << ppem;
                // The bounds run to the pixel past the last crossing inside it, and column crossings
                // widen them in y: a bitmap may carry one blank pixel more on each side.
                EXPECT_LE(std::abs(ours.width - theirs.width), 2) << "char " << c << " at " << ppem;
                EXPECT_LE(std::abs(ours.height - theirs.height), 2) << "char " << c << " at " << ppem;
                FontaraTest::ForEachPixel(ours, theirs, [&](int x, int y) {
                    const int a = ours.At(x, y);
                    const int b = theirs.At(x, y);
                    if (grey) {
                        t.difference += std::abs(a - b);
                        t.inked += b;
                    } else {
                        t.mismatched += (a != 0) != (b != 0);
                        t.inked += b != 0;
                    }
                });
                ++t.glyphs;
            }
            const long share =
                1000 * (grey ? t.difference : t.mismatched * 255) / std::max(1L, t.inked * (grey ? 1 : 255));
            std::printf("%2d ppem %-4s: %4ld per thousand of %ld%s over %d glyphs\n", ppem,
                        grey ? "grey" : "mono", share, grey ? t.inked / 255 : t.inked,
                        grey ? " pixels of coverage" : " pixels", t.glyphs);
            EXPECT_LE(share, Limit(grey ? kGreyFrozen : kMonoFrozen, ppem))
                << ppem << (grey ? " grey" : " mono");
        }
    }
}

} // namespace
