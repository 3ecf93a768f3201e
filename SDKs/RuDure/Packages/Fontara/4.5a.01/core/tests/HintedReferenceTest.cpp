// Hinted monochrome glyphs of DejaVu Sans (printable ASCII, 8 to 24 pixels per em) against
// FreeType's classic TrueType interpreter (interpreter version 35, mono target). Both run the
// font's instructions; the share of glyphs whose bitmaps are bit-identical (same pixels at the
// same place, same advance) is printed per size with the characters that differ, and must not
// fall below the figures frozen from the first run. The unhinted reference test shows how far
// the two scan converters alone already differ.
//
// Why glyphs differ (1389 of 1598 identical): the interpreter's arithmetic is not FreeType's. IP
// scales by the ratio of scaled unhinted distances in 16.16 (FreeType: font-unit distances and
// one multiply-divide), projections round each 2.14 product (FreeType: their sum), moves off the
// axes go through a 16.16 quotient (FreeType: one multiply-divide), IUP interpolates with exact
// integers (FreeType: a 16.16 ratio), the outline's scaling rounds negative halves up (FreeType,
// and the interpreter's own conversion of font-unit distances: away from 0) and vectors are
// normalised with other rounding. Each moves some points by 1/64 or 2/64 pixel,
// which decides pixels when rounding follows: with FreeType's arithmetic put in place (tried, not
// kept) 1594 glyphs get FreeType's points exactly. Every remaining difference is a pixel the two
// scan converters set differently with equal points: the dropout pixel chosen (FreeType's smart
// dropout against the centre rule here) or an edge pixel whose centre lies within about 1/64
// pixel of a curve.
#include <ft2build.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ReferenceBitmap.h"

namespace {

using namespace Fontara;
using FontaraTest::Bitmap;

constexpr int kFirstPpem = 8;
constexpr int kLastPpem = 24;
// Bit-identical glyphs of the 94 with outlines, per size, from the first run (14 pixels per em:
// one more since font-unit distances scale alike both ways).
constexpr int kIdenticalFrozen[] = {85, 90, 90, 91, 81, 82, 85, 89, 85, 80, 79, 80, 76, 77, 76, 74, 69};

class HintedReference : public FontaraTest::FreeTypeReference {
protected:
    bool Identical(uint32_t c)
    {
        EXPECT_EQ(Render(c, 0, T2K_SCAN_CONVERT | T2K_GRID_FIT | T2K_TV_MODE), 0);
        if (!mT2K)
            return false;
        const Bitmap ours = FontaraTest::ScalerBitmap(mT2K, false);
        const Fix16Dot16 advance = mT2K->advance.x;
        Purge(1);
        EXPECT_EQ(FT_Load_Char(mFace, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        const Bitmap theirs = FontaraTest::FreeTypeBitmap(mFace->glyph, false);
        if ((advance + 0x8000) >> 16 != (mFace->glyph->advance.x + 32) >> 6)
            return false;
        bool same = true;
        FontaraTest::ForEachPixel(ours, theirs, [&](int x, int y) {
            same = same && (ours.At(x, y) != 0) == (theirs.At(x, y) != 0);
        });
        return same;
    }

    // Whether the grid-fitted outline points equal FreeType's: the interpreters agree even where
    // the two scan converters set different pixels.
    bool SameOutline(uint32_t c)
    {
        EXPECT_EQ(Render(c, 0, T2K_GRID_FIT | T2K_TV_MODE | T2K_RETURN_OUTLINES), 0);
        if (!mT2K)
            return false;
        EXPECT_EQ(FT_Load_Char(mFace, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO), 0);
        const FT_Outline& o = mFace->glyph->outline;
        const GlyphClass* g = mT2K->glyph;
        bool same = g && g->pointCount == o.n_points;
        for (int i = 0; g && g->pointCount == o.n_points && i < o.n_points; ++i) {
            const long d =
                std::max(std::labs(g->devX[i] - o.points[i].x), std::labs(g->devY[i] - o.points[i].y));
            same = same && d == 0;
            mWorst = std::max(mWorst, d);
            mNear += d > 0 && d <= 8 ? 1 : 0;
            mFar += d > 8 ? 1 : 0;
        }
        Purge(1);
        return same;
    }

    long mWorst = 0; // largest difference of one coordinate, 26.6
    long mNear = 0; // points off by 1/8 pixel or less
    long mFar = 0; // points off by more
};

TEST_F(HintedReference, ShareOfBitIdenticalMonoGlyphs)
{
    int total = 0;
    int glyphs = 0;
    for (int ppem = kFirstPpem; ppem <= kLastPpem; ++ppem) {
        ASSERT_EQ(SetSize(ppem, 72), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(ppem)), 0);
        int identical = 0;
        int outlines = 0;
        std::string differing; // pixels differ though the outline points are equal
        std::string moved; // pixels and outline points differ
        for (uint32_t c = 33; c < 127; ++c) {
            const bool sameOutline = SameOutline(c);
            outlines += sameOutline ? 1 : 0;
            if (Identical(c))
                ++identical;
            else
                (sameOutline ? differing : moved) += static_cast<char>(c);
            ASSERT_NE(mT2K, nullptr);
        }
        std::printf(
            "%2d ppem: %2d of 94 bit-identical, %2d with equal outline points; differ with equal points: "
            "%s, with other points: %s\n",
            ppem, identical, outlines, differing.c_str(), moved.c_str());
        EXPECT_GE(identical, kIdenticalFrozen[ppem - kFirstPpem]) << ppem;
        total += identical;
        glyphs += 94;
    }
    std::printf(
        "all sizes: %d of %d bit-identical; points off by up to 1/8 pixel %ld, by more %ld (worst %ld/64)\n",
        total, glyphs, mNear, mFar, mWorst);
}

} // namespace
