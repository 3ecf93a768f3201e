// Type 1, bare CFF and CFF-flavoured OpenType faces opened and rendered through the common
// entry (type detection, the font reader, the scaler) like a TrueType face, with FreeType reading
// the same bytes as the reference.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fontara/SfntClass.h"
#include "Fontara/T2K.h"
#include "CFFFixture.h"
#include "FaceFixture.h"
#include "ReferenceBitmap.h"

namespace {

using namespace Fontara;

struct Face {
    const char* path;
    bool bareCff; // the OpenType file's "CFF " table alone
    int type;
};

std::string FaceName(const ::testing::TestParamInfo<Face>& info)
{
    std::string s = std::string(info.param.path).substr(std::string(info.param.path).rfind('/') + 1);
    s = s.substr(0, s.find('.')) + (info.param.bareCff ? "BareCFF" : s.substr(s.find('.') + 1));
    std::string out;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

class FormatReaders : public FontaraTest::FaceFixture, public ::testing::WithParamInterface<Face> {
protected:
    void SetUp() override
    {
        FaceFixture::SetUp();
        std::vector<uint8_t> bytes = FontaraTest::ReadFile(GetParam().path);
        ASSERT_FALSE(bytes.empty()) << GetParam().path;
        if (GetParam().bareCff) {
            const uint32_t at = FontaraTest::SfntTableOffset(bytes, "CFF ");
            ASSERT_GT(at, 0u);
            bytes.erase(bytes.begin(), bytes.begin() + at);
        }
        ASSERT_EQ(OpenFace(std::move(bytes)), 0);
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
        ASSERT_EQ(FT_New_Memory_Face(mLibrary, mBytes.data(), static_cast<FT_Long>(mBytes.size()), 0, &mFace),
                  0);
    }
    void TearDown() override
    {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
        FaceFixture::TearDown();
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

TEST_P(FormatReaders, OpensWithItsTypeAndTheReferenceCounts)
{
    EXPECT_EQ(mType, GetParam().type);
    EXPECT_EQ(mSfnt->numGlyphs, mFace->num_glyphs);
    EXPECT_EQ(GetUPEM(mSfnt), mFace->units_per_EM);
}

// A Type 1 font's glyphs keep their CharStrings order (the reference moves .notdef first), so
// glyph 0 may be a real glyph: codes are checked by what they reach.
TEST_P(FormatReaders, CodesAndAdvancesEqualTheReference)
{
    for (char c : std::string("AHIOVWagloy019.,")) {
        const auto code = static_cast<uint8_t>(c);
        int err = 0;
        EXPECT_EQ(FF_GlyphExists(mT2K, code, 0, &err), 1) << c;
        ASSERT_EQ(err, 0);
        const uint16_t g = mT2K->glyphIndex;
        const FT_UInt theirs = FT_Get_Char_Index(mFace, code);
        if (mType != kFontTypeType1) {
            EXPECT_EQ(g, theirs) << c;
        }
        FT_Fixed advance = 0;
        ASSERT_EQ(FT_Get_Advance(mFace, theirs, FT_LOAD_NO_SCALE, &advance), 0);
        EXPECT_EQ(GetSfntClassAdvanceWidth(mSfnt, g), advance) << c;
    }
    int err = 0;
    EXPECT_EQ(FF_GlyphExists(mT2K, 0x01, 0, &err), 0);
    EXPECT_EQ(err, 0);
}

// Unhinted renderings through the scaler cover the reference's pixels: the same box within two
// pixels (the scan converters differ at the edges) and nearly the same ink.
TEST_P(FormatReaders, UnhintedGlyphsMatchTheReferenceRendering)
{
    ASSERT_EQ(SetPixels(40), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(mFace, 0, 40), 0);
    for (char c : std::string("AHOagy&")) {
        ASSERT_EQ(Render(uint8_t(c)), 0) << c;
        const FontaraTest::Bitmap ours = FontaraTest::ScalerBitmap(mT2K, false);
        const FT_UInt g = FT_Get_Char_Index(mFace, uint8_t(c));
        ASSERT_EQ(FT_Load_Glyph(mFace, g, FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO | FT_LOAD_RENDER), 0);
        const FontaraTest::Bitmap theirs = FontaraTest::FreeTypeBitmap(mFace->glyph, false);
        EXPECT_LE(std::abs(ours.width - theirs.width), 2) << c;
        EXPECT_LE(std::abs(ours.height - theirs.height), 2) << c;
        EXPECT_LE(std::abs(ours.left - theirs.left), 2) << c;
        EXPECT_LE(std::abs(ours.top - theirs.top), 2) << c;
        int ink = 0;
        int differing = 0;
        for (int y = theirs.top - theirs.height - 2; y <= theirs.top + 2; ++y)
            for (int x = theirs.left - 2; x <= theirs.left + theirs.width + 2; ++x) {
                ink += theirs.At(x, y) != 0;
                differing += (ours.At(x, y) != 0) != (theirs.At(x, y) != 0);
            }
        EXPECT_GT(ink, 50) << c;
        EXPECT_LT(differing * 10, ink) << c; // fewer than one pixel in ten disagrees
        // The advance is the font's, scaled: 40 pixels per em.
        EXPECT_LE(std::abs(mT2K->linearAdvance.x - mFace->glyph->linearHoriAdvance), 0x400) << c;
        EXPECT_EQ(mT2K->advance.x, (mT2K->linearAdvance.x + 0x8000) & ~0xFFFF) << c;
    }
}

TEST_P(FormatReaders, FontWideMetricsAndTheFullNameAreRead)
{
    ASSERT_EQ(SetPixels(1000), 0);
    EXPECT_TRUE(mT2K->hori.isValid);
    EXPECT_GT(mT2K->hori.ascender.y, 0);
    EXPECT_LT(mT2K->hori.descender.y, 0);
    int err = 0;
    T2K_SetNameString(mT2K, 0x409, 4, &err);
    ASSERT_EQ(err, 0);
    if (mType == kFontTypeOpenType) {
        EXPECT_TRUE(mT2K->nameString8 || mT2K->nameString16);
    } else {
        ASSERT_NE(mT2K->nameString8, nullptr);
        EXPECT_NE(std::string(reinterpret_cast<const char*>(mT2K->nameString8)).find("Nimbus"),
                  std::string::npos);
    }
}

const Face kFaces[] = {
    {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", false, kFontTypeType1},
    {"/usr/share/fonts/type1/urw-base35/NimbusRoman-Italic.t1", false, kFontTypeType1},
    {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", false, kFontTypeOpenType},
    {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", true, kFontTypeCFF},
    {"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Italic.otf", true, kFontTypeCFF},
};

INSTANTIATE_TEST_SUITE_P(Urw, FormatReaders, ::testing::ValuesIn(kFaces), FaceName);

// A hinted Type 1 glyph through the scaler: the stem hinter puts both edges of the upright stem
// of "I" on whole pixels, which the unscaled outline at 12 pixels per em does not.
class FormatReadersType1 : public FontaraTest::FaceFixture { };

TEST_F(FormatReadersType1, HintedStemEdgesFallOnWholePixels)
{
    ASSERT_EQ(OpenFace(FontaraTest::ReadFile("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1")), 0);
    for (int ppem : {12, 17, 24}) {
        ASSERT_EQ(SetPixels(ppem), 0);
        for (int hinted : {1, 0}) {
            ASSERT_EQ(Render('I', T2K_RETURN_OUTLINES | (hinted ? T2K_TV_MODE : 0)), 0);
            const GlyphClass* g = mT2K->glyph;
            ASSERT_NE(g, nullptr);
            ASSERT_GT(g->pointCount, 3);
            Fix26Dot6 lo = g->devX[0];
            Fix26Dot6 hi = g->devX[0];
            for (int i = 0; i < g->pointCount; ++i) {
                lo = std::min(lo, g->devX[i]);
                hi = std::max(hi, g->devX[i]);
            }
            if (hinted) {
                EXPECT_EQ(lo % 64, 0) << ppem;
                EXPECT_EQ(hi % 64, 0) << ppem;
                EXPECT_GE(hi - lo, 64) << ppem;
            } else if (ppem == 12) {
                EXPECT_NE((lo % 64) + (hi % 64), 0);
            }
        }
    }
}

} // namespace
