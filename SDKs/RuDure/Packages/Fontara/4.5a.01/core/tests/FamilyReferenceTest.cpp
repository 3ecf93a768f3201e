// Glyphs of font families from Debian packages against FreeType at 11, 16 and 24 pixels per em:
// every code point of printable ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic that the font
// maps to a glyph with an outline. TrueType fonts are compared hinted in monochrome and in grey,
// against FreeType's classic interpreter (version 35), and unhinted in grey; CFF fonts, which the
// scaler draws unhinted, unhinted only. For the hinted grey reference FreeType runs the glyph
// programs for monochrome and renders the outline in grey: the interpreter here tells a font's
// programs (GETINFO) that it renders no grey, so they take their monochrome path.
//
// The rule, for each font, size and mode:
// - every advance equals FreeType's in whole pixels;
// - unhinted, the summed coverage difference stays within 15% of FreeType's summed coverage: the
//   two scan converters sample differently (pixel centres here, exact area there), which makes
//   4 to 13% on these fonts (the DejaVu comparison shows the same by size);
// - hinted, the summed difference stays within the unhinted one's at the same size: when both
//   interpreters put the points in the same places only that sampling is left, and on pixel edges
//   it differs less; at least 95% of the glyphs have every grid-fitted point within a quarter
//   pixel of FreeType's (the rest differ by the interpreters' arithmetic, see
//   HintedReferenceTest.cpp); and at least 90% of the glyphs agree one by one (their difference
//   within 20% of FreeType's coverage: a stem a pixel off in a small glyph is more).
// Before the phantom points were kept unhinted in the original outline and MD's two opcodes were
// put right, hinted Liberation Sans differed by 8 to 18% summed and Noto Sans Mono by 24 to 30%,
// and no more than a third of Noto Sans Mono's glyphs had every point within a quarter pixel.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ReferenceBitmap.h"

namespace {

using namespace Fontara;
using FontaraTest::Bitmap;

enum Mode { kUnhinted, kMono, kGrey, kModes };
constexpr const char* kModeNames[] = {"unhinted grey", "mono hinted", "grey hinted"};
constexpr int kPpems[] = {11, 16, 24};

constexpr long kUnhintedPerMilleLimit = 150;
constexpr long kGlyphPerMilleLimit = 200; // one glyph's difference, of its FreeType coverage
constexpr int kGlyphsAgreeingPercent = 90;
constexpr long kPointLimit = 16; // 26.6: a quarter pixel
constexpr int kPointsWithinPercent = 95;

struct Font {
    const char* path;
    bool hinted;
};

struct Result {
    bool advance = false; // equal in whole pixels
    long difference = 0; // summed |coverage difference|, 0..255 a pixel
    long inked = 0; // FreeType's summed coverage
    bool pointsWithin = false; // every grid-fitted point within kPointLimit of FreeType's
};

struct Totals {
    int advances = 0;
    int agreeing = 0;
    int pointsWithin = 0;
    long difference = 0;
    long inked = 0;
    long PerMille() const { return 1000 * difference / std::max(1L, inked); }
};

class FamilyReference : public FontaraTest::FreeTypeReference, public ::testing::WithParamInterface<Font> {
protected:
    std::string FontPath() const override { return GetParam().path; }

    void SetUp() override
    {
        FreeTypeReference::SetUp();
        if (mT2K)
            mT2K->eightBitGrey = 1;
    }

    std::vector<uint32_t> GlyphSet()
    {
        std::vector<uint32_t> codes;
        const std::pair<uint32_t, uint32_t> ranges[] = {
            {0x21, 0x7E}, {0xA1, 0x17F}, {0x384, 0x3CE}, {0x400, 0x45F}};
        for (const auto& [first, last] : ranges)
            for (uint32_t c = first; c <= last; ++c)
                if (FT_Get_Char_Index(mFace, c) != 0 && FT_Load_Char(mFace, c, FT_LOAD_NO_SCALE) == 0 &&
                    mFace->glyph->outline.n_points > 0)
                    codes.push_back(c);
        return codes;
    }

    Result Compare(uint32_t c, Mode mode)
    {
        Result r;
        const bool grey = mode != kMono;
        const int hints = mode == kUnhinted ? 0 : T2K_GRID_FIT | T2K_TV_MODE;
        EXPECT_EQ(Render(c, grey ? 3 : 0, T2K_SCAN_CONVERT | hints), 0);
        if (!mT2K)
            return r;
        const Bitmap ours = FontaraTest::ScalerBitmap(mT2K, grey);
        const Fix16Dot16 advance = mT2K->advance.x;
        Purge(1);
        const FT_Int32 load = mode == kUnhinted ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_MONO;
        EXPECT_EQ(FT_Load_Char(mFace, c, load), 0);
        EXPECT_EQ(FT_Render_Glyph(mFace->glyph, grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO), 0);
        const Bitmap theirs = FontaraTest::FreeTypeBitmap(mFace->glyph, grey);
        r.advance = (advance + 0x8000) >> 16 == (mFace->glyph->advance.x + 32) >> 6;
        FontaraTest::ForEachPixel(ours, theirs, [&](int x, int y) {
            r.difference += std::abs(ours.At(x, y) - theirs.At(x, y));
            r.inked += theirs.At(x, y);
        });
        if (mode == kUnhinted)
            return r;
        EXPECT_EQ(Render(c, grey ? 3 : 0, hints | T2K_RETURN_OUTLINES), 0);
        if (!mT2K)
            return r;
        EXPECT_EQ(FT_Load_Char(mFace, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO), 0);
        const FT_Outline& o = mFace->glyph->outline;
        const GlyphClass* g = mT2K->glyph;
        r.pointsWithin = g != nullptr && g->pointCount == o.n_points;
        for (int i = 0; r.pointsWithin && i < o.n_points; ++i)
            r.pointsWithin = std::labs(g->devX[i] - o.points[i].x) <= kPointLimit &&
                             std::labs(g->devY[i] - o.points[i].y) <= kPointLimit;
        Purge(1);
        return r;
    }
};

TEST_P(FamilyReference, GlyphsAgreeWithFreeTypeHintedAndUnhinted)
{
    const std::vector<uint32_t> codes = GlyphSet();
    ASSERT_GT(codes.size(), 400u);
    const int n = static_cast<int>(codes.size());
    for (const int ppem : kPpems) {
        ASSERT_EQ(SetSize(ppem, 72), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(ppem)), 0);
        long unhinted = 0;
        for (int mode = 0; mode < (GetParam().hinted ? kModes : kMono); ++mode) {
            Totals t;
            for (const uint32_t c : codes) {
                const Result r = Compare(c, static_cast<Mode>(mode));
                ASSERT_NE(mT2K, nullptr);
                t.advances += r.advance;
                t.agreeing += r.advance && 1000 * r.difference <= kGlyphPerMilleLimit * std::max(1L, r.inked);
                t.pointsWithin += r.pointsWithin;
                t.difference += r.difference;
                t.inked += r.inked;
            }
            std::printf("%2d px %-13s: %3ld per mille summed, %d of %d glyphs agree", ppem, kModeNames[mode],
                        t.PerMille(), t.agreeing, n);
            if (mode != kUnhinted)
                std::printf(", %d with every point within a quarter pixel", t.pointsWithin);
            std::printf("\n");
            const std::string at = std::to_string(ppem) + " px " + kModeNames[mode];
            EXPECT_EQ(t.advances, n) << at;
            if (mode == kUnhinted) {
                unhinted = t.PerMille();
                EXPECT_LE(unhinted, kUnhintedPerMilleLimit) << at;
                continue;
            }
            EXPECT_LE(t.PerMille(), unhinted) << at;
            EXPECT_GE(100 * t.agreeing, kGlyphsAgreeingPercent * n) << at;
            EXPECT_GE(100 * t.pointsWithin, kPointsWithinPercent * n) << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Debian, FamilyReference,
    ::testing::Values(Font{"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", true},
                      Font{"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", true},
                      Font{"/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf", true},
                      Font{"/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", true},
                      Font{"/usr/share/fonts/opentype/freefont/FreeSerif.otf", false}),
    [](const ::testing::TestParamInfo<Font>& param) {
        std::string name = param.param.path;
        name = name.substr(name.rfind('/') + 1);
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

} // namespace
