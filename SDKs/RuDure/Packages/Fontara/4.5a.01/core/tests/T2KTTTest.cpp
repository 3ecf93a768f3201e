// The grid-fitting object on small fonts built in memory: when the font program and the
// pre-program run, the stretch of unequal sizes, glyph programs with and without the font-wide
// programs, the maxp limit on hinted points and the dropout rules a program chooses; and fonts
// made with fontTools whose programs reach past what their maxp, cvt and glyph declare.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/T2K.h"
#include "Fontara/T2KTT.h"
#include "SfntBuilder.h"

namespace {

using namespace Fontara;
using namespace FontaraTest;

// storage[0] += 1; storage[1] = GETINFO(6).
const Bytes kCountingPrep = {0xB0, 0, 0xB0, 0, 0x43, 0xB0, 1, 0x60, 0x42, 0xB1, 1, 6, 0x88, 0x42};
// SHPIX point 0 by one pixel along x.
const Bytes kShiftPoint0 = {0xB1, 0, 64, 0x38};

struct FontRecipe {
    Bytes glyphProgram = kShiftPoint0;
    unsigned maxPoints = 8;
    std::vector<std::pair<std::string, Bytes>> programs; // cvt, fpgm, prep
};

Bytes BuildFont(const FontRecipe& recipe)
{
    Bytes glyf;
    Bytes loca;
    GlyfAndLoca({SimpleGlyph({{0, 0}, {0, 700}, {500, 700}, {500, 0}}, 0, 700, recipe.glyphProgram)}, &glyf,
                &loca);
    std::vector<std::pair<std::string, Bytes>> tables = {
        {"head", Head(1000)},
        {"hhea", Hhea(800, -200, 100, 1)},
        {"maxp", MaxpV1(1, recipe.maxPoints, 4, 4, 4, 2, 32)},
        {"hmtx", Hmtx(1)},
        {"loca", loca},
        {"glyf", glyf},
    };
    for (const auto& p : recipe.programs)
        tables.push_back(p);
    return Sfnt(tables);
}

class GridFitting : public Fixture {
protected:
    void Open(const FontRecipe& recipe) { OpenBytes(BuildFont(recipe)); }
    void OpenBytes(Bytes bytes)
    {
        mBytes = std::move(bytes);
        int err = 0;
        mStreamMem = tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = tsi_NewCustomSizeMemhandler(&err, 64);
        ASSERT_TRUE(mStreamMem && mMem);
        mStream = New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        ASSERT_EQ(err, 0);
        mSfnt = FF_New_sfntClass(mMem, kFontTypeTrueType, 0, mStream, nullptr, nullptr, &err);
        ASSERT_EQ(err, 0);
        mT2K = NewT2K(mMem, mSfnt, &err);
        ASSERT_EQ(err, 0);
        ASSERT_NE(mSfnt->t2kTT, nullptr);
    }
    void TearDown() override
    {
        Close();
        Fixture::TearDown();
    }
    void Close()
    {
        int err = 0;
        if (mT2K)
            DeleteT2K(mT2K, &err);
        if (mSfnt)
            FF_Delete_sfntClass(mSfnt, &err);
        if (mMem)
            tsi_DeleteMemhandler(mMem);
        if (mStream)
            Delete_InputStream(mStream, &err);
        if (mStreamMem)
            tsi_DeleteMemhandler(mStreamMem);
        mT2K = nullptr;
        mSfnt = nullptr;
        mMem = nullptr;
        mStream = nullptr;
        mStreamMem = nullptr;
    }
    T2KTTClass* TT() const { return static_cast<T2KTTClass*>(mSfnt->t2kTT); }
    void SetSize(int32_t xPpem, int32_t yPpem)
    {
        // 72 dpi: the matrix's scales are the pixels per em.
        const Fix16Dot16 matrix[4] = {xPpem << 16, 0, 0, yPpem << 16};
        int err = 0;
        T2K_NewTransformation(mT2K, true, 72, 72, matrix, false, &err);
        ASSERT_EQ(err, 0);
    }
    // The x of the glyph's point 0 in 26.6 after rendering with or without hints.
    Fix26Dot6 RenderedX0(bool hints, uint32_t glyph = 0)
    {
        int err = 0;
        const int cmd =
            T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_RETURN_OUTLINES | (hints ? T2K_TV_MODE : 0);
        T2K_RenderGlyph(mT2K, glyph, 0, 0, 0, cmd, &err);
        EXPECT_EQ(err, 0);
        return mT2K->glyph->devX[0];
    }

    Bytes mBytes;
    tsiMemhandler* mStreamMem = nullptr;
    tsiMemhandler* mMem = nullptr;
    InputStream* mStream = nullptr;
    sfntClass* mSfnt = nullptr;
    T2K* mT2K = nullptr;
};

TEST_F(GridFitting, ThePreProgramRunsOncePerSize)
{
    Open({kShiftPoint0, 8, {{"prep", kCountingPrep}}});
    SetSize(12, 12);
    SetSize(12, 12);
    EXPECT_EQ(TT()->globalGS.store[0], 1);
    SetScale_T2KTTClass(TT(), 12, 12, 0);
    EXPECT_EQ(TT()->globalGS.store[0], 1);
    SetSize(13, 13);
    EXPECT_EQ(TT()->globalGS.store[0], 2);
    // Rendering at the size already set runs nothing again.
    RenderedX0(true);
    EXPECT_EQ(TT()->globalGS.store[0], 2);
}

TEST_F(GridFitting, UnequalSizesStretchTheSmallerAxisAndGetInfoSaysSo)
{
    Open({kShiftPoint0, 8, {{"prep", kCountingPrep}}});
    SetSize(12, 24);
    const fnt_GlobalGS& gs = TT()->globalGS;
    EXPECT_EQ(gs.pixelsPerEm, 24);
    EXPECT_EQ(gs.xStretch, 0x8000);
    EXPECT_EQ(gs.yStretch, 0x10000);
    EXPECT_EQ(gs.store[1], 0x200);
    SetSize(24, 24);
    EXPECT_EQ(gs.store[1], 0);
}

TEST_F(GridFitting, GlyphProgramsRunWithoutControlValuesOrFontWidePrograms)
{
    Open({});
    EXPECT_EQ(TT()->cvtCount, 0);
    EXPECT_EQ(TT()->prep, nullptr);
    EXPECT_EQ(TT()->fpgm, nullptr);
    SetSize(20, 20);
    // Point 0 lies at x 0, 10 units right of the left side bearing point: 13/64 pixel unhinted.
    // Hinting rounds that phantom point onto the grid (to the point's own x) and the program
    // then moves the point a pixel.
    EXPECT_EQ(RenderedX0(false), 13);
    EXPECT_EQ(RenderedX0(true), 64);
    EXPECT_EQ(TT()->lastError, 0);
}

TEST_F(GridFitting, TheProgramSeesThePhantomPointsUnhintedAsOriginalsAndRoundedAsCurrent)
{
    // Advance 100 and left side bearing 10 at 16 pixels per em: the left phantom point lies at
    // -10/64 unhinted and the advance point at 92/64; rounded, at 0 and 128/64. The program
    // stores GC[1] of both and GC[0] of the advance point.
    const Bytes measure = {0xB1, 0, 4, 0x47, 0x42, 0xB1, 1, 5, 0x47, 0x42, 0xB1, 2, 5, 0x46, 0x42};
    Open({measure, 8, {}});
    SetSize(16, 16);
    RenderedX0(true);
    ASSERT_EQ(TT()->lastError, 0);
    EXPECT_EQ(TT()->globalGS.store[0], -10);
    EXPECT_EQ(TT()->globalGS.store[1], 92);
    EXPECT_EQ(TT()->globalGS.store[2], 128);
}

TEST_F(GridFitting, AGlyphWithMorePointsThanMaxpAllowsStaysUnhinted)
{
    Open({kShiftPoint0, 2, {}});
    SetSize(20, 20);
    const Fix26Dot6 plain = RenderedX0(false);
    EXPECT_EQ(RenderedX0(true), plain);
}

TEST_F(GridFitting, AFailingFontProgramLeavesTheFontUsable)
{
    Open({kShiftPoint0, 8, {{"fpgm", {0xB0, 1, 0x7B}}, {"prep", kCountingPrep}}});
    EXPECT_EQ(TT()->lastError, kErrTTInstruction);
    SetSize(20, 20);
    EXPECT_EQ(TT()->lastError, 0);
    EXPECT_EQ(TT()->globalGS.store[0], 1);
    EXPECT_EQ(RenderedX0(true), 64);
}

TEST_F(GridFitting, TheScanTypeAProgramSetsDecidesDropout)
{
    Open({kShiftPoint0, 8, {{"prep", {0xB0, 2, 0x8D}}}});
    SetSize(12, 12);
    RenderedX0(false);
    EXPECT_TRUE(mT2K->glyph->dropout);
    RenderedX0(true);
    EXPECT_FALSE(mT2K->glyph->dropout);
}

TEST_F(GridFitting, PreProgramSettingsBecomeEveryGlyphsDefaults)
{
    // The pre-program sets the minimum distance to 2 pixels; glyph programs start with it.
    Open({kShiftPoint0, 8, {{"prep", {0xB0, 128, 0x1A}}}});
    SetSize(20, 20);
    EXPECT_EQ(TT()->globalGS.defaultParBlock.minimumDistance, 128);
    RenderedX0(true);
    EXPECT_EQ(TT()->globalGS.localParBlock.minimumDistance, 128);
}

// Fonts from Tools/DataBuilder/fonts/hint_fault_fonts.py: each has one program that reaches past
// the font's limits. The program stops with 4353 at the stage that runs it (opening runs the font
// program, setting the size the pre-program, rendering the glyph's program), nothing is written
// outside the font's blocks (the ASan build runs this too), and the glyph is still drawn.
TEST_F(GridFitting, ProgramsReachingPastTheFontsLimitsStopAndTheGlyphIsStillDrawn)
{
    enum Stage { kOpen, kSize, kRender };
    const struct {
        const char* file;
        Stage stage;
    } cases[] = {
        {"storage-past-maxp.ttf", kSize},  {"cvt-past-table.ttf", kRender},
        {"function-past-maxp.ttf", kOpen}, {"call-undefined.ttf", kRender},
        {"idef-past-maxp.ttf", kOpen},     {"unassigned-opcode.ttf", kRender},
        {"zone-2.ttf", kRender},           {"point-past-glyph.ttf", kRender},
        {"twilight-past-maxp.ttf", kSize}, {"jump-past-end.ttf", kRender},
        {"endless-loop.ttf", kRender},     {"recursion.ttf", kRender},
        {"div-by-zero.ttf", kRender},      {"stack-overflow.ttf", kRender},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        OpenBytes(ReadFile(std::string(FONTARA_HINT_FAULT_FONTS) + "/" + c.file));
        ASSERT_NE(mT2K, nullptr);
        EXPECT_EQ(TT()->lastError, c.stage <= kOpen ? kErrTTInstruction : 0);
        SetSize(12, 12);
        EXPECT_EQ(TT()->lastError, c.stage <= kSize ? kErrTTInstruction : 0);
        RenderedX0(true, 1);
        EXPECT_EQ(TT()->lastError, kErrTTInstruction);
        EXPECT_EQ(mT2K->glyph->pointCount, 5);
        EXPECT_GT(mT2K->width, 0);
        EXPECT_GT(mT2K->height, 0);
        Close();
    }
}

// The fontTools-made box has 5 points where maxp allows 3; its program would move point 0 four
// pixels right. It is drawn unhinted: the program does not run.
TEST_F(GridFitting, AFontToolsGlyphWithMorePointsThanMaxpIsDrawnUnhinted)
{
    OpenBytes(ReadFile(std::string(FONTARA_HINT_FAULT_FONTS) + "/points-past-maxp.ttf"));
    ASSERT_NE(mT2K, nullptr);
    SetSize(12, 12);
    const Fix26Dot6 plain = RenderedX0(false, 1);
    EXPECT_EQ(mT2K->glyph->pointCount, 5);
    EXPECT_EQ(RenderedX0(true, 1), plain);
    EXPECT_EQ(TT()->lastError, 0);
}

} // namespace
