// The Type 1 reader against FreeType on Debian's URW base fonts: every glyph's outline in font
// units, after the reader's contour reversal is undone, must equal FreeType's point for point, in
// the binary eexec form of the .t1 files and in the hex form t1ascii makes of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <algorithm>
#include <string>
#include <vector>

#include "ReferenceOutline.h"
#include "T1Fixture.h"

namespace {

using namespace Fontara;

const std::string kFontDir = "/usr/share/fonts/type1/urw-base35/";

using FontaraTest::Append;
using FontaraTest::FromFreeType;
using FontaraTest::Outline;

// Converts the font with the external t1ascii tool and returns the result's bytes. A failing
// command is recorded but doesn't stop the function, so the caller checks for an empty result
// itself.
std::vector<uint8_t> HexForm(const std::string& path)
{
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::string out = ::testing::TempDir() + "t1ascii-" + std::to_string(::getpid()) + ".t1";
    const std::string command = "t1ascii '" + path + "' '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    auto bytes = FontaraTest::ReadFile(out);
    std::remove(out.c_str());
    return bytes;
}

// Holds one font open in both readers: FreeType's face is set up here for each test, while the
// test bodies call Open themselves, since they choose which bytes the Type 1 reader gets.
class T1Reference : public FontaraTest::T1Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        T1Fixture::SetUp();
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
        mPath = kFontDir + GetParam() + ".t1";
        mFile = FontaraTest::ReadFile(mPath);
        ASSERT_FALSE(mFile.empty()) << mPath;
        // FreeType doesn't copy a memory font, so mFile must stay unchanged until the face is
        // released.
        ASSERT_EQ(FT_New_Memory_Face(mLibrary, mFile.data(), static_cast<FT_Long>(mFile.size()), 0, &mFace),
                  0);
    }
    // Also runs when an assertion in SetUp failed, hence the null checks. The face goes before the
    // library, because FT_Done_FreeType destroys the faces still open and mFace would then dangle.
    void TearDown() override
    {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
        T1Fixture::TearDown();
    }

    // Returns the glyph's outline as one list. A missing glyph gives an empty outline, which then
    // differs from FreeType's unless that is empty too.
    Outline Ours(T1Class* t, int index)
    {
        Outline r;
        GlyphClass* g = Glyph(t, index);
        if (!g)
            return r;
        // A negative contour count marks an accented glyph made of two others: w[1] and w[5] are
        // the indices of base and accent, and w[6] and w[7] shift the accent. The parts are loaded
        // as glyphs of their own and released here.
        if (g->contourCount < 0) {
            const int16_t* w = g->componentData;
            GlyphClass* base = Glyph(t, w[1]);
            GlyphClass* accent = Glyph(t, w[5]);
            Append(&r, base, 0, 0);
            Append(&r, accent, w[6], w[7]);
            Delete_GlyphClass(base);
            Delete_GlyphClass(accent);
        } else {
            Append(&r, g, 0, 0);
        }
        Delete_GlyphClass(g);
        return r;
    }

    // Glyphs whose outline differs from FreeType's, named in *names.
    int CountMismatches(T1Class* t, std::string* names)
    {
        int bad = 0;
        for (int i = 0; i < t->numGlyphs; ++i) {
            // FreeType moves .notdef to index 0: its glyphs are found by name.
            const std::string name = FontaraTest::GlyphName(t, i);
            // Returns 0 for a name FreeType doesn't know, so such a glyph would be compared with
            // .notdef.
            const FT_UInt ft = FT_Get_Name_Index(mFace, name.c_str());
            // FT_LOAD_NO_SCALE keeps both the outline and horiAdvance in font units.
            EXPECT_EQ(FT_Load_Glyph(mFace, ft, FT_LOAD_NO_SCALE), 0);
            const Outline theirs = FromFreeType(mFace->glyph->outline);
            if (Ours(t, i) != theirs) {
                *names += std::to_string(i) + " " + name + "; ";
                ++bad;
            } else if (static_cast<FT_Pos>(mAdvance) != mFace->glyph->metrics.horiAdvance) {
                // Reached only when the outlines agree, so a glyph counts once at most. An advance
                // mismatch adds no name: the count can be above zero while the list is empty.
                ++bad;
            }
        }
        return bad;
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    std::string mPath;
    std::vector<uint8_t> mFile;
};

TEST_P(T1Reference, EveryGlyphOutlineEqualsFreeType)
{
    ASSERT_EQ(Open(mFile), 0);
    ASSERT_NE(mT1, nullptr);
    EXPECT_EQ(mT1->numGlyphs, mFace->num_glyphs);
    std::string names;
    EXPECT_EQ(CountMismatches(mT1, &names), 0) << "mismatches: " << names;
}

TEST_P(T1Reference, HexFormGivesTheSamePlainTextAndGlyphs)
{
    ASSERT_EQ(Open(mFile), 0);
    ASSERT_NE(mT1, nullptr);
    // Copied out, because mT1 is set up anew by the second Open below.
    const std::vector<uint8_t> binaryPlain(mT1->workData + mT1->eexecStart, mT1->workData + mT1->dataEnd);

    std::vector<uint8_t> hex = HexForm(mPath);
    ASSERT_FALSE(hex.empty());
    ASSERT_EQ(Open(hex), 0);
    ASSERT_NE(mT1, nullptr);
    const std::vector<uint8_t> hexPlain(mT1->workData + mT1->eexecStart, mT1->workData + mT1->dataEnd);
    // t1ascii leaves the trailing zeros and cleartomark in clear text: compare the eexec part.
    const size_t n = std::min(binaryPlain.size(), hexPlain.size());
    // The comparison covers only the shorter length, so a nearly empty section would otherwise
    // pass.
    ASSERT_GT(n, 1000u);
    EXPECT_TRUE(std::equal(hexPlain.begin(), hexPlain.begin() + static_cast<long>(n), binaryPlain.begin()));
    std::string names;
    // FreeType's face still reads the binary file, so the hex form's glyphs are held against the
    // same reference.
    EXPECT_EQ(CountMismatches(mT1, &names), 0) << "mismatches: " << names;
}

TEST_P(T1Reference, SecondReaderOverTheSameStreamGivesTheSameGlyphs)
{
    ASSERT_EQ(Open(mFile), 0);
    ASSERT_NE(mT1, nullptr);
    // Snapshot taken after the first reader has opened, to show that opening a second one leaves
    // the shared stream's bytes alone.
    const std::vector<uint8_t> before(mBytes);
    T1Class* second = OpenAgain();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mBytes, before) << "the stream's bytes were written";
    EXPECT_EQ(second->numGlyphs, mT1->numGlyphs);
    EXPECT_EQ(second->numSubrs, mT1->numSubrs);
    // Samples every seventh glyph (0, 7, 14 and so on), with both readers alive at once.
    for (int i = 0; i < mT1->numGlyphs; i += 7)
        EXPECT_EQ(Ours(second, i), Ours(mT1, i)) << i;
    tsi_DeleteT1Class(second);
}

INSTANTIATE_TEST_SUITE_P(Urw, T1Reference,
                         ::testing::Values("NimbusSans-Regular", "NimbusRoman-Italic", "C059-Bold",
                                           "NimbusMonoPS-Regular", "StandardSymbolsPS", "D050000L"),
                         FontaraTest::FontParamName<::testing::TestParamInfo<const char*>>);

} // namespace
