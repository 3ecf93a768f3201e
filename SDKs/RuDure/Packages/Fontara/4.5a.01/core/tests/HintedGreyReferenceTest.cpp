// Hinted grey glyphs of DejaVu Sans (printable ASCII, 12 to 24 pixels per em) against FreeType's
// classic TrueType interpreter (interpreter version 35) rendering grey (the normal target). Both
// run the font's instructions, then each scan converter covers the pixels its own way (pixel
// centres here, exact area there). The grid-fitted outlines are compared point by point: no point
// may lie a quarter pixel or more from FreeType's (the interpreters' arithmetic differs by a few
// 64ths, see HintedReferenceTest.cpp). The bitmaps are compared by their summed coverage
// difference per size, as a share of FreeType's summed coverage, and by the worst single pixel,
// against figures frozen from a run: at every size the share lies below the unhinted comparison's
// (T2KReferenceTest.cpp, 81 to 31 per thousand over these sizes), so it is the two scan
// converters' sampling that differs, and so is the worst pixel (the 16 px 'k', where the arms'
// tip meets the stem inside one pixel).
#include <ft2build.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ReferenceBitmap.h"

namespace {

using namespace Fontara;
using FontaraTest::Bitmap;

constexpr int kGreyFirstPpem = 12;
constexpr int kGreyLastPpem = 24;
constexpr int kGreyLevel = 3;
constexpr int kGreyHinted = T2K_GRID_FIT | T2K_TV_MODE;

// Per thousand of FreeType's summed coverage, from 12 to 24 pixels per em, as frozen from a run;
// a run may exceed each by 2.
constexpr long kPerMilleFrozen[] = {51, 51, 54, 54, 54, 32, 26, 25, 22, 22, 23, 23, 24};
constexpr long kPerMilleMargin = 2;
// Of 255, over all sizes.
constexpr int kWorstPixelLimit = 140;
// 26.6 units: a quarter pixel.
constexpr long kWorstPointLimit = 16;

class HintedGreyReference : public FontaraTest::FreeTypeReference {
protected:
    void SetUp() override
    {
        FreeTypeReference::SetUp();
        mT2K->eightBitGrey = 1;
    }

    Bitmap Ours(uint32_t c)
    {
        Bitmap b;
        EXPECT_EQ(Render(c, kGreyLevel, T2K_SCAN_CONVERT | kGreyHinted), 0);
        if (!mT2K)
            return b;
        b = FontaraTest::ScalerBitmap(mT2K, true);
        Purge(1);
        return b;
    }

    Bitmap Theirs(uint32_t c)
    {
        EXPECT_EQ(FT_Load_Char(mFace, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL), 0);
        return FontaraTest::FreeTypeBitmap(mFace->glyph, true);
    }

    // The largest distance (26.6, either coordinate) of a grid-fitted point of ours from
    // FreeType's; a different point count counts as far as can be.
    long WorstPoint(uint32_t c)
    {
        EXPECT_EQ(Render(c, kGreyLevel, kGreyHinted | T2K_RETURN_OUTLINES), 0);
        if (!mT2K)
            return 0;
        EXPECT_EQ(FT_Load_Char(mFace, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL), 0);
        const FT_Outline& o = mFace->glyph->outline;
        const GlyphClass* g = mT2K->glyph;
        long worst = 0x7FFFFFFF;
        if (g != nullptr && g->pointCount == o.n_points) {
            worst = 0;
            for (int i = 0; i < o.n_points; ++i)
                worst = std::max(
                    {worst, std::labs(g->devX[i] - o.points[i].x), std::labs(g->devY[i] - o.points[i].y)});
        }
        Purge(1);
        return worst;
    }
};

TEST_F(HintedGreyReference, GridFittedPointsAndCoverageStayWithinTheirBounds)
{
    int worstPixel = 0;
    char worstPixelAt[32] = "";
    long worstPoint = 0;
    char worstPointAt[32] = "";
    for (int ppem = kGreyFirstPpem; ppem <= kGreyLastPpem; ++ppem) {
        ASSERT_EQ(SetSize(ppem, 72), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(ppem)), 0);
        long difference = 0;
        long inked = 0;
        for (uint32_t c = 33; c < 127; ++c) {
            const long point = WorstPoint(c);
            ASSERT_NE(mT2K, nullptr);
            if (point > worstPoint) {
                worstPoint = point;
                std::snprintf(worstPointAt, sizeof worstPointAt, "'%c' at %d", static_cast<char>(c), ppem);
            }
            const Bitmap ours = Ours(c);
            ASSERT_NE(mT2K, nullptr);
            const Bitmap theirs = Theirs(c);
            FontaraTest::ForEachPixel(ours, theirs, [&](int x, int y) {
                const int d = std::abs(ours.At(x, y) - theirs.At(x, y));
                difference += d;
                inked += theirs.At(x, y);
                if (d > worstPixel) {
                    worstPixel = d;
                    std::snprintf(worstPixelAt, sizeof worstPixelAt, "'%c' at %d", static_cast<char>(c),
                                  ppem);
                }
            });
        }
        const long perMille = 1000 * difference / std::max(1L, inked);
        std::printf("%2d ppem: %3ld per thousand of %ld pixels of coverage\n", ppem, perMille, inked / 255);
        EXPECT_LE(perMille, kPerMilleFrozen[ppem - kGreyFirstPpem] + kPerMilleMargin) << ppem;
    }
    std::printf("worst pixel: %d of 255 (%s); worst point: %ld/64 (%s)\n", worstPixel, worstPixelAt,
                worstPoint, worstPointAt);
    EXPECT_LE(worstPixel, kWorstPixelLimit) << worstPixelAt;
    EXPECT_LT(worstPoint, kWorstPointLimit) << worstPointAt;
}

} // namespace
