// The CFF reader against FreeType on Debian's CFF-flavoured OpenType fonts: every glyph's outline
// in font units, after the reader's contour reversal is undone, must equal FreeType's point for
// point, and its advance the font's horizontal metrics (except where the font's own metrics
// disagree with its charstring: StandardSymbolsPS's .notdef is 1000 wide in the charstring and
// 250 in hmtx).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <string>
#include <vector>

#include "CFFFixture.h"
#include "ReferenceOutline.h"

namespace {

using namespace Fontara;

using FontaraTest::FromFreeType;
using FontaraTest::Outline;

// Loads every glyph of a font through both the CFF reader and FreeType, and compares the two in
// one common form, Outline. FromGlyph converts the reader's glyph and FromFreeType the library's.
// CFFReference keeps the FreeType side open next to the reader that its base class manages, and
// runs once for each font in the list at the end. The CID test opens its own face, because its
// font is also checked for CID lookups and for the FD behind each glyph.
Outline FromGlyph(GlyphClass* g)
{
    Outline r;
    FontaraTest::Append(&r, g);
    return r;
}

// An advanceFromCharstring of -1 matches no glyph index, so charstringAdvance is then never used.
struct Font {
    const char* path;
    int advanceFromCharstring; // a glyph whose hmtx advance differs from the charstring's, or -1
    int charstringAdvance;
};

class CFFReference : public FontaraTest::CFFFixture, public ::testing::WithParamInterface<Font> {
protected:
    // If an ASSERT stops this halfway, the test body is skipped but TearDown still runs. That is
    // why both handles start as null and are tested there.
    void SetUp() override
    {
        CFFFixture::SetUp();
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
        mFile = FontaraTest::ReadFile(GetParam().path);
        ASSERT_FALSE(mFile.empty()) << GetParam().path;
        // FreeType reads from this memory for as long as the face lives and makes no copy, so
        // mFile must not change or go away before FT_Done_Face.
        ASSERT_EQ(FT_New_Memory_Face(mLibrary, mFile.data(), static_cast<FT_Long>(mFile.size()), 0, &mFace),
                  0);
    }
    void TearDown() override
    {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
        CFFFixture::TearDown();
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    std::vector<uint8_t> mFile;
};

TEST_P(CFFReference, EveryGlyphOutlineAndAdvanceEqualFreeType)
{
    // Offset 0 means there is no such table. It has to be caught here, because Open takes 0 to
    // mean a bare CFF font and would read the OpenType header as CFF data.
    const uint32_t offset = FontaraTest::SfntTableOffset(mFile, "CFF ");
    ASSERT_NE(offset, 0u);
    ASSERT_EQ(Open(mFile, offset), 0);
    ASSERT_NE(mCFF, nullptr);
    EXPECT_EQ(mCFF->numGlyphs, mFace->num_glyphs);
    EXPECT_EQ(mCFF->upem, mFace->units_per_EM);
    std::string outlines;
    std::string advances;
    int badOutlines = 0;
    int badAdvances = 0;
    for (int i = 0; i < mCFF->numGlyphs; ++i) {
        // FT_LOAD_NO_SCALE leaves outline and metrics in font units, the same units the reader
        // returns.
        ASSERT_EQ(FT_Load_Glyph(mFace, static_cast<FT_UInt>(i), FT_LOAD_NO_SCALE), 0);
        GlyphClass* g = Glyph(i);
        ASSERT_NE(g, nullptr);
        if (FromGlyph(g) != FromFreeType(mFace->glyph->outline)) {
            // Every mismatch is counted, but only the first ten indices go into the message, so a
            // badly broken font stays readable.
            if (++badOutlines <= 10)
                outlines += std::to_string(i) + " ";
        }
        // For the one glyph named by the parameter, the charstring's width replaces the hmtx
        // advance that FreeType reports: 1000 instead of 250 for glyph 0 of StandardSymbolsPS.
        const FT_Pos expected = i == GetParam().advanceFromCharstring ? GetParam().charstringAdvance
                                                                      : mFace->glyph->metrics.horiAdvance;
        if (static_cast<FT_Pos>(mAdvance) != expected) {
            if (++badAdvances <= 10)
                advances += std::to_string(i) + " ";
        }
        Delete_GlyphClass(g);
    }
    EXPECT_EQ(badOutlines, 0) << "outlines differ: " << outlines;
    EXPECT_EQ(badAdvances, 0) << "advances differ: " << advances;
}

std::string FontName(const ::testing::TestParamInfo<Font>& info)
{
    std::string s = info.param.path;
    s = s.substr(s.rfind('/') + 1);
    s = s.substr(0, s.find('.'));
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
            s.end());
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Debian, CFFReference,
    ::testing::Values(Font{"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", -1, 0},
                      Font{"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Italic.otf", -1, 0},
                      Font{"/usr/share/fonts/opentype/urw-base35/C059-Bold.otf", -1, 0},
                      Font{"/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf", -1, 0},
                      Font{"/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf", 0, 1000},
                      Font{"/usr/share/fonts/opentype/freefont/FreeSerif.otf", -1, 0},
                      Font{"/usr/share/fonts/opentype/freefont/FreeSansBold.otf", -1, 0},
                      Font{"/usr/share/fonts/opentype/freefont/FreeMonoOblique.otf", -1, 0}),
    FontName);

} // namespace

namespace {

// A CID-keyed font written by fontTools (Tools/DataBuilder/fonts/cid_keyed_cff.py): CIDs 5, 7 and
// 102 in FDs 0, 1 and 2, each FD's local subroutine 0 drawing a line of its own length.
class CFFCIDReference : public FontaraTest::CFFFixture { };

TEST_F(CFFCIDReference, CIDsMapByTheCharsetAndGlyphsUseTheirFD)
{
    std::vector<uint8_t> file = FontaraTest::ReadFile(std::string(ZARVO_TEST_DIR) + "/data/CIDKeyed.otf");
    ASSERT_FALSE(file.empty());
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face), 0);

    ASSERT_EQ(Open(file, FontaraTest::SfntTableOffset(file, "CFF ")), 0);
    ASSERT_TRUE(mCFF->topDict.isCID);
    EXPECT_EQ(mCFF->fdCount, 3);
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 0), 0);
    EXPECT_FALSE(mCFF->lastLookupFound) << "CID 0 has no glyph";
    // 6 lies in a gap between two CIDs and 103 just past the last one; both must fall back to
    // glyph 0.
    const std::pair<uint32_t, uint16_t> cids[] = {{5, 1}, {7, 2}, {102, 3}, {6, 0}, {103, 0}};
    for (const auto& [cid, glyph] : cids)
        EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, cid), glyph) << cid;

    // Entry 0 only keeps the indices in step, as the loop doesn't compare the advance of glyph 0.
    const int widths[] = {0, 111, 222, 333};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(FT_Load_Glyph(face, static_cast<FT_UInt>(i), FT_LOAD_NO_SCALE), 0);
        GlyphClass* g = Glyph(i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(FromGlyph(g), FromFreeType(face->glyph->outline)) << i;
        if (i > 0) {
            EXPECT_EQ(mAdvance, widths[i]) << i;
        }
        // Equality with FreeType is backed by fixed numbers here, so the line is known to come
        // from FD 2 and not from another FD's subroutine 0.
        if (i == 3) {
            ASSERT_EQ(g->pointCount, 2);
            EXPECT_EQ(g->origX[1], 30) << "FD 2's subroutine";
            EXPECT_EQ(g->origY[1], 60);
        }
        Delete_GlyphClass(g);
    }
    // The face belongs to the library and has to be released before it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace
