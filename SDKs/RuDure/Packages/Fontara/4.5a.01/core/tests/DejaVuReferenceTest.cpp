// The sfnt reader against FreeType on the DejaVu fonts: every figure the reader gives must equal
// FreeType's exactly.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/SfntClass.h"

namespace {

using namespace Fontara;

// Opens the same font bytes twice, once in FreeType and once in the sfnt reader, and compares what
// the two return in unscaled font units. The fixture does this per font file and tells the reader
// to prefer Windows Unicode records, so lookups of glyphs and names have a fixed source. Tests
// that walk many glyphs, codes or pairs add up mismatches and expect a total of zero, which yields
// one failure with a count instead of thousands. The last test sets FreeType aside and compares a
// second reader, fed through a callback, with the fixture's own. Calls into the reader that may
// raise an error mostly run inside RunEntry, whose result must be 0 before their output is used.
const std::string kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Takes the font's file name as the test parameter. WithParamInterface adds the parameter to a
// fixture that already has its own base class.
class DejaVuReference : public FontaraTest::Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    // A failed ASSERT leaves this method at once and the test body is skipped, but TearDown still
    // runs, so members not reached yet keep their null defaults.
    void SetUp() override
    {
        Fixture::SetUp();
        mBytes = FontaraTest::ReadFile(kFontDir + GetParam());
        ASSERT_FALSE(mBytes.empty()) << GetParam();
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
        // FreeType does not copy a memory font. mBytes must therefore stay alive and must not be
        // resized until FT_Done_Face.
        ASSERT_EQ(FT_New_Memory_Face(mLibrary, mBytes.data(), static_cast<FT_Long>(mBytes.size()), 0, &mFace),
                  0);
        int err = 0;
        // The stream and the reader live on separate memory handlers, which TearDown deletes after
        // the objects created on them.
        mStreamMem = tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = tsi_NewCustomSizeMemhandler(&err, 96);
        ASSERT_TRUE(mStreamMem && mMem);
        mStream = New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        ASSERT_EQ(err, 0);
        const int type = FF_FontTypeFromStream(mStream, &err);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(type, kFontTypeTrueType);
        mSfnt = FF_New_sfntClass(mMem, type, 0, mStream, nullptr, nullptr, &err);
        ASSERT_EQ(err, 0);
        ASSERT_NE(mSfnt, nullptr);
        // Platform 3 with encoding 1 is Windows Unicode for 16-bit codes. It is set before the
        // first lookup because it decides which cmap subtable and which name records answer.
        mSfnt->preferedPlatformID = 3;
        mSfnt->preferedPlatformSpecificID = 1;
    }
    void TearDown() override
    {
        int err = 0;
        // The reader goes before the stream it was given, and both go before their handlers.
        FF_Delete_sfntClass(mSfnt, &err);
        Delete_InputStream(mStream, &err);
        tsi_DeleteMemhandler(mMem);
        tsi_DeleteMemhandler(mStreamMem);
        // The face must go before the library: FT_Done_FreeType also destroys the faces still
        // open, so a later FT_Done_Face would touch freed memory.
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
        Fixture::TearDown();
    }

    // The font file's contents, shared by FreeType, the memory stream and the callback stream.
    std::vector<uint8_t> mBytes;
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    tsiMemhandler* mStreamMem = nullptr;
    tsiMemhandler* mMem = nullptr;
    InputStream* mStream = nullptr;
    sfntClass* mSfnt = nullptr;
};

TEST_P(DejaVuReference, FontWideValuesEqualFreeType)
{
    EXPECT_EQ(mSfnt->numGlyphs, mFace->num_glyphs);
    EXPECT_EQ(GetUPEM(mSfnt), mFace->units_per_EM);

    // FT_Get_Sfnt_Table returns a pointer owned by the face, or null if the table is absent, hence
    // the ASSERT before each group of comparisons.
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(mFace, FT_SFNT_HEAD));
    ASSERT_TRUE(head && mSfnt->head);
    EXPECT_EQ(mSfnt->head->unitsPerEm, head->Units_Per_EM);
    EXPECT_EQ(mSfnt->head->xMin, head->xMin);
    EXPECT_EQ(mSfnt->head->yMin, head->yMin);
    EXPECT_EQ(mSfnt->head->xMax, head->xMax);
    EXPECT_EQ(mSfnt->head->yMax, head->yMax);
    EXPECT_EQ(mSfnt->head->flags, head->Flags);
    EXPECT_EQ(mSfnt->head->macStyle, head->Mac_Style);
    EXPECT_EQ(mSfnt->head->lowestRecPPEM, head->Lowest_Rec_PPEM);
    EXPECT_EQ(mSfnt->head->indexToLocFormat, head->Index_To_Loc_Format);
    EXPECT_EQ(mSfnt->head->glyphDataFormat, head->Glyph_Data_Format);

    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(mFace, FT_SFNT_HHEA));
    ASSERT_TRUE(hhea && mSfnt->hhea);
    EXPECT_EQ(mSfnt->hhea->ascender, hhea->Ascender);
    EXPECT_EQ(mSfnt->hhea->descender, hhea->Descender);
    EXPECT_EQ(mSfnt->hhea->lineGap, hhea->Line_Gap);
    EXPECT_EQ(mSfnt->hhea->advanceWidthMax, hhea->advance_Width_Max);
    EXPECT_EQ(mSfnt->hhea->minLeftSideBearing, hhea->min_Left_Side_Bearing);
    EXPECT_EQ(mSfnt->hhea->minRightSideBearing, hhea->min_Right_Side_Bearing);
    EXPECT_EQ(mSfnt->hhea->xMaxExtent, hhea->xMax_Extent);
    EXPECT_EQ(mSfnt->hhea->caretSlopeRise, hhea->caret_Slope_Rise);
    EXPECT_EQ(mSfnt->hhea->caretSlopeRun, hhea->caret_Slope_Run);
    EXPECT_EQ(mSfnt->hhea->caretOffset, hhea->caret_Offset);
    EXPECT_EQ(mSfnt->hhea->metricDataFormat, hhea->metric_Data_Format);
    EXPECT_EQ(mSfnt->hhea->numberOfHMetrics, hhea->number_Of_HMetrics);

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(mFace, FT_SFNT_OS2));
    ASSERT_TRUE(os2);
    EXPECT_TRUE(mSfnt->hasOS2);
    EXPECT_EQ(mSfnt->firstChar, os2->usFirstCharIndex);
    EXPECT_EQ(mSfnt->lastChar, os2->usLastCharIndex);
    EXPECT_EQ(mSfnt->sTypoAscender, os2->sTypoAscender);
    EXPECT_EQ(mSfnt->sTypoDescender, os2->sTypoDescender);

    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(mFace, FT_SFNT_POST));
    ASSERT_TRUE(post);
    EXPECT_EQ(mSfnt->underlinePosition, post->underlinePosition);
    EXPECT_EQ(mSfnt->underlineThickness, post->underlineThickness);
    EXPECT_EQ(mSfnt->isFixedPitch, post->isFixedPitch);

    const auto* maxp = static_cast<const TT_MaxProfile*>(FT_Get_Sfnt_Table(mFace, FT_SFNT_MAXP));
    ASSERT_TRUE(maxp && mSfnt->maxp);
    EXPECT_EQ(mSfnt->maxp->numGlyphs, maxp->numGlyphs);
    EXPECT_EQ(mSfnt->maxp->maxPoints, maxp->maxPoints);
    EXPECT_EQ(mSfnt->maxp->maxContours, maxp->maxContours);
    EXPECT_EQ(mSfnt->maxp->maxCompositePoints, maxp->maxCompositePoints);
    EXPECT_EQ(mSfnt->maxp->maxCompositeContours, maxp->maxCompositeContours);
    EXPECT_EQ(mSfnt->maxp->maxStackElements, maxp->maxStackElements);
    EXPECT_EQ(mSfnt->maxp->maxSizeOfInstructions, maxp->maxSizeOfInstructions);
    EXPECT_EQ(mSfnt->maxp->maxComponentDepth, maxp->maxComponentDepth);

    FontWideMetrics hori;
    FontWideMetrics vert;
    GetFontWideOutlineMetrics(mSfnt, &hori, &vert);
    EXPECT_TRUE(hori.isValid);
    // The font-wide ascender and descender must come from hhea, not from the typographic values of
    // OS/2 checked above.
    EXPECT_EQ(hori.Ascender, hhea->Ascender);
    EXPECT_EQ(hori.Descender, hhea->Descender);
    EXPECT_EQ(hori.underlinePosition, post->underlinePosition);
}

TEST_P(DejaVuReference, EveryAdvanceEqualsFreeType)
{
    int differing = 0;
    for (int32_t g = 0; g < mSfnt->numGlyphs; ++g) {
        FT_Fixed advance = 0;
        // With FT_LOAD_NO_SCALE the advance comes back in whole font units instead of 16.16 fixed
        // point, so it compares directly with the reader's value.
        ASSERT_EQ(FT_Get_Advance(mFace, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE, &advance), 0);
        differing += GetSfntClassAdvanceWidth(mSfnt, g) != advance;
    }
    EXPECT_EQ(differing, 0);
}

TEST_P(DejaVuReference, GlyphOfEveryBmpCodePointEqualsFreeType)
{
    // FreeType may select a 32-bit Unicode charmap here while the reader uses its 16-bit format 4
    // subtable, so the comparison stops at 0xFFFF, the range both cover.
    ASSERT_EQ(FT_Select_Charmap(mFace, FT_ENCODING_UNICODE), 0);
    int differing = 0;
    int mapped = 0;
    const int err = FontaraTest::RunEntry(mMem, [&] {
        for (uint32_t code = 0; code <= 0xFFFF; ++code) {
            const uint16_t ours = GetSfntClassGlyphIndex(mSfnt, code);
            differing += ours != FT_Get_Char_Index(mFace, code);
            mapped += ours != 0;
        }
    });
    ASSERT_EQ(err, 0);
    EXPECT_EQ(differing, 0);
    // Without this, two sides that both mapped everything to glyph 0 would agree and pass.
    EXPECT_GT(mapped, 1000);
    EXPECT_EQ(mSfnt->cmap->preferedPlatformID, 3);
    EXPECT_EQ(mSfnt->cmap->preferedFormat, 4);
    // 0x10000 is the first code that format 4 cannot hold. It must give glyph 0 and not be cut to
    // 16 bits and looked up as code 0.
    EXPECT_EQ(GetSfntClassGlyphIndex(mSfnt, 0x10000), 0);
}

TEST_P(DejaVuReference, KernPairsEqualFreeType)
{
    // A font without a kern table passes with nothing to compare, except DejaVu Sans, where a null
    // table means that loading failed.
    if (!mSfnt->kern) {
        EXPECT_NE(std::string(GetParam()), "DejaVuSans.ttf") << "DejaVu Sans has a kern table";
        return;
    }
    ASSERT_GE(mSfnt->kern->nTables, 1);
    EXPECT_EQ(mSfnt->kern->version, 0u);
    // Pairs are drawn from the first subtable, the one the reader answers from.
    const kernSubTable0Data* pairs = mSfnt->kern->tables[0].data;
    ASSERT_NE(pairs, nullptr);
    EXPECT_GT(pairs->nPairs, 100);
    int differing = 0;
    for (int i = 0; i < pairs->nPairs; ++i) {
        // The key holds the left glyph in its high 16 bits and the right glyph in the low 16:
        // 0x00240039 is left 0x24, right 0x39.
        const auto left = static_cast<uint16_t>(pairs->pairs[i].key >> 16);
        const auto right = static_cast<uint16_t>(pairs->pairs[i].key & 0xFFFF);
        // The pair itself and a neighbour that is usually no pair.
        for (const uint16_t r : {right, static_cast<uint16_t>(right + 1)}) {
            FT_Vector reference;
            ASSERT_EQ(FT_Get_Kerning(mFace, left, r, FT_KERNING_UNSCALED, &reference), 0);
            // Starting at 1 exposes a lookup that writes nothing: y would still be 1 and count as
            // a difference, even for a pair with no kerning.
            int16_t x = 1;
            int16_t y = 1;
            GetSfntClassKernValue(mSfnt, left, r, &x, &y);
            differing += x != reference.x || y != 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// Returns the first Windows Unicode, US English (0x409) record with this name ID as 16-bit units,
// or an empty vector if there is none.
std::vector<uint16_t> ReferenceName(FT_Face face, FT_UShort nameId)
{
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) == 0 && name.platform_id == 3 && name.encoding_id == 1 &&
            name.language_id == 0x409 && name.name_id == nameId) {
            std::vector<uint16_t> units;
            // string_len counts bytes and the string has no terminator. Units are big-endian, so
            // 00 41 gives 0x0041; the b + 1 test drops an odd last byte instead of reading past
            // the end.
            for (FT_UInt b = 0; b + 1 < name.string_len; b += 2)
                units.push_back(static_cast<uint16_t>((name.string[b] << 8) | name.string[b + 1]));
            return units;
        }
    }
    return {};
}

TEST_P(DejaVuReference, NamesOneAndFourEqualFreeType)
{
    for (const uint16_t id : {1, 4}) {
        const std::vector<uint16_t> reference = ReferenceName(mFace, id);
        // An empty reference would make the comparison below meaningless, so a font lacking the
        // name fails here.
        ASSERT_FALSE(reference.empty());
        uint8_t* name8 = nullptr;
        uint16_t* name16 = nullptr;
        ASSERT_EQ(FontaraTest::RunEntry(mMem, [&] { GetTTNameProperty(mSfnt, 0x409, id, &name8, &name16); }),
                  0);
        // A Windows Unicode name comes back in the 16-bit buffer, and the 8-bit one must stay
        // null.
        ASSERT_EQ(name8, nullptr);
        ASSERT_NE(name16, nullptr);
        std::vector<uint16_t> ours;
        for (const uint16_t* c = name16; *c; ++c)
            ours.push_back(*c);
        EXPECT_EQ(ours, reference) << "name " << id;
        // The name was allocated on mMem and belongs to the caller.
        tsi_DeAllocMem(mMem, name16);
    }
}

// Unscaled outlines: simple glyphs point for point; composite glyphs record for record.
TEST_P(DejaVuReference, UnscaledGlyfOutlinesEqualFreeType)
{
    int differing = 0;
    int composites = 0;
    for (int32_t g = 0; g < mSfnt->numGlyphs; ++g) {
        // FT_LOAD_NO_RECURSE keeps a composite glyph as a list of component records; otherwise
        // FreeType would merge the components into one outline and there would be no records to
        // compare.
        ASSERT_EQ(FT_Load_Glyph(mFace, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE), 0);
        const FT_GlyphSlot slot = mFace->glyph;
        GlyphClass* glyph = nullptr;
        uint16_t aw = 0;
        uint16_t ah = 0;
        ASSERT_EQ(FontaraTest::RunEntry(mMem, [&] { glyph = GetGlyphByIndex(mSfnt, g, true, &aw, &ah); }), 0);
        bool same = glyph->glyphIndex == g && aw == slot->metrics.horiAdvance;
        if (slot->format == FT_GLYPH_FORMAT_COMPOSITE) {
            ++composites;
            same = same && glyph->contourCount < 0 && glyph->pointCount == 0;
            // The components form one run of 16-bit words without a count. Each record is flags,
            // glyph index, arguments and an optional transform, and the flags give its length:
            // byte arguments without a scale take 3 words, word arguments with one scale take 5.
            const int16_t* w = glyph->componentData;
            const int16_t* wordsEnd = w + glyph->componentWords;
            for (FT_UInt i = 0; i < slot->num_subglyphs && same; ++i) {
                FT_Int index;
                FT_UInt flags;
                FT_Int arg1;
                FT_Int arg2;
                FT_Matrix m;
                FT_Get_SubGlyph_Info(slot, i, &index, &flags, &arg1, &arg2, &m);
                const auto ourFlags = static_cast<uint16_t>(*w++);
                const int ourIndex = static_cast<uint16_t>(*w++);
                int a1;
                int a2;
                if (ourFlags & kArgsAreWords) {
                    a1 = *w++;
                    a2 = *w++;
                    // Offsets are signed, but point numbers are not: the word 0xFFFF is -1 as an
                    // offset and 65535 as a point number.
                    if (!(ourFlags & kArgsAreXYValues)) {
                        a1 = static_cast<uint16_t>(a1);
                        a2 = static_cast<uint16_t>(a2);
                    }
                } else {
                    // Byte arguments share one word, the first in the high byte: 0xFE05 is -2 and
                    // 5 as offsets, 254 and 5 as point numbers.
                    const auto packed = static_cast<uint16_t>(*w++);
                    a1 = (ourFlags & kArgsAreXYValues) ? static_cast<int8_t>(packed >> 8) : (packed >> 8);
                    a2 = (ourFlags & kArgsAreXYValues) ? static_cast<int8_t>(packed & 0xFF) : (packed & 0xFF);
                }
                FT_Fixed xx = 0x10000, yy = 0x10000, xy = 0, yx = 0;
                if (ourFlags & kWeHaveAScale) {
                    // Scales are stored as 2.14 fixed point and FreeType uses 16.16, hence the
                    // factor 4: 0x4000 (1.0) becomes 0x10000. With no scale flag the identity set
                    // above stands.
                    xx = yy = *w++ * 4;
                } else if (ourFlags & kWeHaveAnXAndYScale) {
                    xx = *w++ * 4;
                    yy = *w++ * 4;
                } else if (ourFlags & kWeHaveATwoByTwo) {
                    // The font stores the matrix as xx, yx, xy, yy, so yx must be read before xy.
                    xx = *w++ * 4;
                    yx = *w++ * 4;
                    xy = *w++ * 4;
                    yy = *w++ * 4;
                }
                // Plain assignment loses no earlier mismatch, because the loop stops as soon as
                // same is false. Only the low eight flag bits are compared.
                same = ourIndex == index && a1 == arg1 && a2 == arg2 && (ourFlags & 0xFF) == (flags & 0xFF) &&
                       xx == m.xx && yy == m.yy && xy == m.xy && yx == m.yx;
            }
            // The cursor must end exactly behind the last record; a missing or surplus component,
            // or a misjudged record length, shows up here.
            same = same && w == wordsEnd;
        } else {
            const FT_Outline& o = slot->outline;
            const int contours = glyph->contourCount;
            // Equal counts are established first, since the loops below index both outlines with
            // them.
            same = same && contours == o.n_contours && glyph->pointCount == o.n_points;
            for (int c = 0; same && c < contours; ++c)
                same = glyph->endPoint[c] == o.contours[c] &&
                       glyph->startPoint[c] == (c ? o.contours[c - 1] + 1 : 0);
            // FreeType moves an unscaled outline so that the left phantom point (xMin - lsb) lies
            // at x 0; the reader keeps the glyf coordinates as stored.
            const int n = glyph->pointCount;
            // The phantom points follow the n real points, so index n is the left one and n + 1
            // the advance one.
            const int left = glyph->origX[n];
            for (int p = 0; same && p < o.n_points; ++p) {
                // Bit 0 of a FreeType tag marks a point on the curve; the other bits are masked
                // off.
                same = glyph->origX[p] - left == o.points[p].x && glyph->origY[p] == o.points[p].y &&
                       glyph->onCurve[p] == (o.tags[p] & 1);
            }
            // The left phantom lies at xMin - lsb, the advance phantom one advance right of it.
            same = same && (o.n_points == 0 || left == glyph->xMin - mSfnt->hmtx->lsb[g]);
            same = same && glyph->origX[n + 1] - glyph->origX[n] == static_cast<int16_t>(aw);
        }
        differing += !same;
        Delete_GlyphClass(glyph);
    }
    EXPECT_EQ(differing, 0);
    // Proves that the composite branch ran at least once for this font.
    EXPECT_GT(composites, 0);
}

// Read callback for the stream: id is the byte vector itself. Copies count bytes and returns 0, or
// returns -1 without writing when the range does not fit.
int ReadBytes(void* id, uint8_t* dst, uint32_t offset, int32_t count)
{
    const auto* bytes = static_cast<const std::vector<uint8_t>*>(id);
    // A negative count is refused first, as the cast would turn it into a huge number. The 64-bit
    // sum keeps offset 0xFFFFFFF0 plus 0x20 from wrapping to 0x10 and passing.
    if (count < 0 || offset + static_cast<uint64_t>(count) > bytes->size())
        return -1;
    std::copy(bytes->begin() + offset, bytes->begin() + offset + count, dst);
    return 0;
}

// A font read through a callback (as stream fonts are) gives what the memory reader gives.
TEST_P(DejaVuReference, CallbackStreamReadsTheSame)
{
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 96);
    // The stream receives the address of mBytes as its id and hands it to ReadBytes, so the vector
    // must outlive the stream.
    InputStream* in =
        New_NonRamInputStream(streamMem, &mBytes, ReadBytes, static_cast<uint32_t>(mBytes.size()), &err);
    ASSERT_EQ(FF_FontTypeFromStream(in, &err), kFontTypeTrueType);
    sfntClass* t = FF_New_sfntClass(mem, kFontTypeTrueType, 0, in, nullptr, nullptr, &err);
    ASSERT_EQ(err, 0);
    // Both readers need the same preference, or they could answer from different cmap subtables.
    t->preferedPlatformID = 3;
    t->preferedPlatformSpecificID = 1;
    EXPECT_EQ(t->numGlyphs, mSfnt->numGlyphs);
    int differing = 0;
    ASSERT_EQ(FontaraTest::RunEntry(
                  mem,
                  [&] {
                      for (uint32_t code = 0; code <= 0xFFFF; ++code)
                          differing += GetSfntClassGlyphIndex(t, code) != GetSfntClassGlyphIndex(mSfnt, code);
                      // Every seventh glyph is compared, a sample spread over the whole font.
                      for (int32_t g = 0; g < t->numGlyphs; g += 7) {
                          differing += GetSfntClassAdvanceWidth(t, g) != GetSfntClassAdvanceWidth(mSfnt, g);
                          GlyphClass* a = GetGlyphByIndex(t, g, true, nullptr, nullptr);
                          GlyphClass* b = GetGlyphByIndex(mSfnt, g, true, nullptr, nullptr);
                          // The counts come first because they bound the loops on both glyphs. A
                          // composite glyph has pointCount 0, so its phantom points and
                          // instructions are compared but not its component records.
                          bool same = a->pointCount == b->pointCount && a->contourCount == b->contourCount &&
                                      a->instructionLength == b->instructionLength;
                          for (int p = 0; same && p < a->pointCount + kPhantomPoints; ++p)
                              same = a->origX[p] == b->origX[p] && a->origY[p] == b->origY[p] &&
                                     a->onCurve[p] == b->onCurve[p];
                          for (int i = 0; same && i < a->instructionLength; ++i)
                              same = a->instructions[i] == b->instructions[i];
                          differing += !same;
                          Delete_GlyphClass(a);
                          Delete_GlyphClass(b);
                      }
                  }),
              0);
    EXPECT_EQ(differing, 0);
    FF_Delete_sfntClass(t, &err);
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(mem);
    tsi_DeleteMemhandler(streamMem);
}

INSTANTIATE_TEST_SUITE_P(Fonts, DejaVuReference,
                         ::testing::Values("DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut off: "DejaVuSans.ttf" becomes "DejaVuSans".
                             std::string name = param.param;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

} // namespace
