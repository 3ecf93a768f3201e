// The OpenType layout tables: reading GSUB and GDEF (checked against their bytes), choosing a
// script's features, and single, multiple and ligature substitution on a line's glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LayoutTableBuilder.h"
#include "SfntBuilder.h"
#include "TestSupport/CountingAllocator.h"
#include "TestSupport/ReadFile.h"
#include "VyText/LineLayout.h"
#include "VyText/OTF.h"
#include "VyText/OutlineFont.h"

namespace {

using namespace Vy::Text;
using namespace VyTextTest;

constexpr uint16_t kLam = 20;
constexpr uint16_t kAlef = 21;
constexpr uint16_t kMark = 22;
constexpr uint16_t kLamAlef = 30;

OTFLookup* LookupOf(OTF& otf, size_t k)
{
    auto& lookups = const_cast<OTFLookupList&>(otf.GetGsub().mLookupList).mLookupArray;
    return k < lookups.size() ? &lookups[k] : nullptr;
}

// A line of glyphs, one character each, with the GDEF class of each in bits 24-31.
LineLayout Line(const std::vector<uint16_t>& glyphs, const OTF* otf = nullptr)
{
    LineLayout line;
    for (uint16_t g : glyphs) {
        line.mCharArray.push_back(u'\u0628');
        line.mGlyphIdArray.push_back(g);
        GlyphInfo info = GlyphInfo::Make(0, 1, 1, true);
        if (otf != nullptr) {
            info.mnBits |= otf->GetGlyphClass(g) << GlyphInfo::K_GLYPH_CLASS_SHIFT;
        }
        line.mGlyphInfoArray.push_back(info);
    }
    return line;
}

// Applies one lookup over the whole line as the shaper does.
void Apply(LineLayout& line, const OTFLookup& lookup, uint32_t formMask = 0, const OTF* otf = nullptr)
{
    FeatureLookup feature;
    feature.mnFormMask = formMask;
    for (uint32_t i = 0; i < line.mGlyphIdArray.size();) {
        i = DoGlyphSubstitution(line, i, feature, lookup, otf);
    }
}

std::unique_ptr<OTF> Read(const TableBytes& gsub, const TableBytes& gdef = {})
{
    auto otf = std::make_unique<OTF>();
    if (!gdef.empty()) {
        otf->ReadGdef(gdef.data(), gdef.size());
    }
    otf->ReadGsub(gsub.data(), gsub.size());
    return otf;
}

TEST(OTFSubstitution, MultipleSubstitutionSplitsOneGlyphIntoACluster)
{
    auto otf = Read(Gsub("arab", {{"ccmp", {0}}}, {{2, 0, {MultipleSubst(3, {10, 11, 12})}}}));
    ASSERT_EQ(otf->GetError(), nullptr);
    LineLayout line = Line({0, 1, 2, 3, 4});
    FeatureLookup feature;
    EXPECT_EQ(DoGlyphSubstitution(line, 3, feature, *LookupOf(*otf, 0), otf.get()), 6u);
    EXPECT_EQ(line.mGlyphIdArray, (vystl::vector<uint16_t>{0, 1, 2, 10, 11, 12, 4}));
    for (unsigned k = 0; k < 3; ++k) {
        const GlyphInfo info = line.mGlyphInfoArray[3 + k];
        EXPECT_EQ(info.GetIndex(), k);
        EXPECT_EQ(info.GetGlyphCount(), 3u);
        EXPECT_EQ(info.GetCharCount(), 1u);
    }
    EXPECT_EQ(line.mGlyphInfoArray[2].GetGlyphCount(), 1u);
    EXPECT_EQ(line.mGlyphInfoArray[6].GetGlyphCount(), 1u);
}

// Lookups that each split a glyph into seven copies of itself would make a line of two characters
// 2 x 7^4 glyphs after four of them; the line stops at seven glyphs a character, the most its
// cluster fields can describe, and the split that would pass it is left undone.
TEST(OTFSubstitution, SplitsLookupAfterLookupStopAtSevenGlyphsACharacter)
{
    const std::vector<uint16_t> seven(7, 3);
    auto otf = Read(Gsub("arab", {{"ccmp", {0, 1, 2, 3}}},
                         {{2, 0, {MultipleSubst(3, seven)}},
                          {2, 0, {MultipleSubst(3, seven)}},
                          {2, 0, {MultipleSubst(3, {4, 5})}},
                          {2, 0, {MultipleSubst(3, seven)}}}));
    ASSERT_EQ(otf->GetError(), nullptr);
    LineLayout line = Line({3, 9});
    for (size_t k = 0; k < 4; ++k) {
        Apply(line, *LookupOf(*otf, k));
    }
    // The first lookup takes the line to 8 glyphs and the second's first split to 14, the limit;
    // every later split, of seven or of two, is left undone.
    vystl::vector<uint16_t> expected(13, 3);
    expected.push_back(9);
    EXPECT_EQ(line.mGlyphIdArray, expected);
    EXPECT_EQ(line.mGlyphInfoArray.size(), line.mGlyphIdArray.size());
}

TEST(OTFSubstitution, LigaturesOverMarksFollowTheLookupFlag)
{
    const TableBytes gdef = Gdef({{kLam, 1}, {kAlef, 1}, {kMark, 3}});
    struct Case {
        const char* name;
        unsigned flag;
        std::vector<uint16_t> glyphs;
        std::vector<uint16_t> expected;
        unsigned charCount; // of the first glyph
    };
    const Case cases[] = {
        {"alef ends the line", 0, {5, kLam, kAlef}, {5, kLamAlef}, 2},
        {"ignore marks over lam, mark, alef", 8, {kLam, kMark, kAlef, 5}, {kLamAlef, 5}, 3},
        {"a mark not ignored breaks the ligature", 0, {kLam, kMark, kAlef}, {kLam, kMark, kAlef}, 1},
        {"ignoring bases skips the alef itself", 2, {kLam, kAlef}, {kLam, kAlef}, 1},
        {"lam alone at the end", 0, {5, kLam}, {5, kLam}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto otf = Read(
            Gsub("arab", {{"rlig", {0}}}, {{4, c.flag, {LigatureSubst(kLam, {{kLamAlef, {kAlef}}})}}}), gdef);
        ASSERT_EQ(otf->GetError(), nullptr);
        LineLayout line = Line(c.glyphs, otf.get());
        Apply(line, *LookupOf(*otf, 0), 0, otf.get());
        EXPECT_EQ(std::vector<uint16_t>(line.mGlyphIdArray.begin(), line.mGlyphIdArray.end()), c.expected);
        const size_t at = c.glyphs[0] == kLam ? 0 : 1;
        ASSERT_LT(at, line.mGlyphInfoArray.size());
        EXPECT_EQ(line.mGlyphInfoArray[at].GetCharCount(), c.charCount);
        EXPECT_EQ((line.mGlyphInfoArray[at].mnBits & GlyphInfo::K_LIGATURE) != 0, c.charCount > 1);
    }
}

TEST(OTFSubstitution, FormMaskChoosesWhichGlyphsAFeatureTouches)
{
    auto otf = Read(Gsub("arab", {{"fina", {0}}}, {{1, 0, {SingleSubst({7}, {8})}}}));
    struct Case {
        uint32_t featureMask;
        uint32_t glyphForms;
        uint16_t expected;
    };
    const Case cases[] = {
        {2, 13, 8}, // fina on a final glyph
        {2, 14, 7}, // fina on an isolated glyph
        {0, 14, 8}, // a mask-0 feature (rlig) applies to every glyph
        {0xFFFFFFFF, 13, 7}, // liga only on glyphs without form bits
        {0xFFFFFFFF, 0, 8},
    };
    for (const Case& c : cases) {
        LineLayout line = Line({7});
        line.mGlyphInfoArray[0].mnBits |= c.glyphForms << GlyphInfo::K_FORM_MASK_SHIFT;
        Apply(line, *LookupOf(*otf, 0), c.featureMask);
        EXPECT_EQ(line.mGlyphIdArray[0], c.expected) << c.featureMask << " " << c.glyphForms;
    }
}

TEST(OTFScriptList, LanguageAndScriptFallBackToDefaults)
{
    OTFScriptList list;
    auto script = [](const char* tag, uint16_t defaultFeature, OTFTag lang, uint16_t langFeature) {
        OTFScriptList::Script s;
        s.mTag = MakeOTFTag(tag[0], tag[1], tag[2], tag[3]);
        s.mDefaultLangSys.mFeatureIndexArray = {defaultFeature};
        OTFScriptList::LangSysRecord r;
        r.mTag = lang;
        r.mLangSys.mFeatureIndexArray = {langFeature};
        s.mLangSysArray.push_back(r);
        return s;
    };
    const OTFTag urdu = MakeOTFTag('U', 'R', 'D', ' ');
    list.mScriptArray = {script("latn", 1, 0, 0), script("DFLT", 2, 0, 0), script("arab", 3, urdu, 4)};
    const OTFTag arab = MakeOTFTag('a', 'r', 'a', 'b');
    const OTFTag hebr = MakeOTFTag('h', 'e', 'b', 'r');
    EXPECT_EQ(list.GetLangSys(arab, 0, true)->mFeatureIndexArray[0], 3);
    EXPECT_EQ(list.GetLangSys(arab, urdu, true)->mFeatureIndexArray[0], 4);
    EXPECT_EQ(list.GetLangSys(arab, MakeOTFTag('F', 'A', 'R', ' '), true)->mFeatureIndexArray[0], 3);
    EXPECT_EQ(list.GetLangSys(hebr, 0, true), nullptr);
    EXPECT_EQ(list.GetLangSys(hebr, 0, false)->mFeatureIndexArray[0], 2);
    list.mScriptArray.erase(list.mScriptArray.begin() + 1); // no DFLT: the first script
    EXPECT_EQ(list.GetLangSys(hebr, 0, false)->mFeatureIndexArray[0], 1);
    EXPECT_EQ(OTFScriptList().GetLangSys(arab, 0, false), nullptr);
}

TEST(OTFScriptList, ArabicFeatureListTakesTheLookupsOfItsFeatures)
{
    auto otf = Read(Gsub(
        "arab", {{"init", {1}}, {"rlig", {0, 1}}, {"fina", {2}}},
        {{1, 0, {SingleSubst({1}, {2})}}, {1, 0, {SingleSubst({3}, {4})}}, {1, 0, {SingleSubst({5}, {6})}}}));
    FeatureLookupList list(12);
    SetupArabicGsubLookup(list, otf.get());
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].mTag, MakeOTFTag('c', 'c', 'm', 'p'));
    EXPECT_EQ(list[2].mnFormMask, 2u);
    EXPECT_EQ(list[4].mnFormMask, 8u);
    EXPECT_EQ(list[5].mnFormMask, 0u);
    EXPECT_EQ(list[9].mnFormMask, 0xFFFFFFFFu);
    EXPECT_TRUE(list[0].mLookupArray.empty());
    ASSERT_EQ(list[4].mLookupArray.size(), 1u);
    EXPECT_EQ(list[4].mLookupArray[0], LookupOf(*otf, 1));
    ASSERT_EQ(list[5].mLookupArray.size(), 2u);
    EXPECT_EQ(list[5].mLookupArray[0], LookupOf(*otf, 0));
    EXPECT_EQ(list[2].mLookupArray[0], LookupOf(*otf, 2));
}

// Bad tables: what the reader keeps, and that it says why.
TEST(OTFReader, BadSubtablesAndLigaturesAreDroppedWithAReason)
{
    // A ligature set whose first ligature has 0 components; the second still forms.
    TableBytes sub = LigatureSubst(kLam, {{40, {kAlef}}, {kLamAlef, {kAlef}}});
    const size_t firstLigature = 8 + 2 + 4; // header, set count and two slots
    Set16(sub, firstLigature + 2, 0);
    auto otf =
        Read(Gsub("arab", {{"rlig", {0, 1}}}, {{4, 0, {sub}}, {1, 0, {TableBytes{0, 2, 0xFF, 0xF0}}}}));
    ASSERT_NE(otf->GetError(), nullptr);
    EXPECT_STREQ(otf->GetError(), "a ligature has no components");
    EXPECT_EQ(otf->GetDroppedCount(), 2u); // the ligature and the subtable whose coverage lies outside
    ASSERT_EQ(LookupOf(*otf, 0)->mSubTableArray.size(), 1u);
    EXPECT_EQ(LookupOf(*otf, 0)->mSubTableArray[0].mLigatureSetArray[0].size(), 1u);
    EXPECT_TRUE(LookupOf(*otf, 1)->mSubTableArray.empty());
    LineLayout line = Line({kLam, kAlef});
    Apply(line, *LookupOf(*otf, 0));
    EXPECT_EQ(line.mGlyphIdArray, (vystl::vector<uint16_t>{kLamAlef}));
}

TEST(OTFReader, EveryTruncationReadsWithoutFaultAndIsReported)
{
    const TableBytes gsub =
        Gsub("arab", {{"rlig", {0}}, {"ccmp", {1}}},
             {{4, 8, {LigatureSubst(kLam, {{kLamAlef, {kAlef}}})}}, {2, 0, {MultipleSubst(3, {1, 2})}}});
    const TableBytes gdef = Gdef({{kLam, 1}, {kMark, 3}});
    for (size_t n = 0; n < gsub.size(); ++n) {
        // Copied to a buffer of exactly n bytes, so ASan sees any read past it.
        std::vector<uint8_t> cut(gsub.begin(), gsub.begin() + long(n));
        OTF otf;
        otf.ReadGsub(cut.data(), cut.size());
        EXPECT_NE(otf.GetError(), nullptr) << n;
        LineLayout line = Line({kLam, kAlef, 3});
        for (const OTFLookup& lookup : otf.GetGsub().mLookupList.mLookupArray) {
            Apply(line, lookup);
        }
    }
    for (size_t n = 0; n < gdef.size(); ++n) {
        std::vector<uint8_t> cut(gdef.begin(), gdef.begin() + long(n));
        OTF otf;
        otf.ReadGdef(cut.data(), cut.size());
        EXPECT_NE(otf.GetError(), nullptr) << n;
        EXPECT_EQ(otf.GetGlyphClass(kMark), 0u);
    }
    OTF whole;
    whole.ReadGsub(gsub.data(), gsub.size());
    whole.ReadGdef(gdef.data(), gdef.size());
    EXPECT_EQ(whole.GetError(), nullptr);
    EXPECT_EQ(whole.GetGlyphClass(kMark), 3u);
}

TEST(OTFReader, IndicesPastTheirListsNameNothing)
{
    // Feature 0 names lookups 0 and 9; there is one lookup.
    TableBytes gsub = Gsub("arab", {{"rlig", {0, 9}}}, {{1, 0, {SingleSubst({1}, {2})}}});
    auto otf = Read(gsub);
    FeatureLookupList list;
    SetupArabicGsubLookup(list, otf.get());
    ASSERT_EQ(list[5].mLookupArray.size(), 1u);
    EXPECT_EQ(list[5].mLookupArray[0], LookupOf(*otf, 0));
    // The script's default language names feature 5 (header 10, script list 8, script 4, then
    // the LangSys's order, required index and count before its first index).
    Set16(gsub, 10 + 8 + 4 + 6, 5);
    otf = Read(gsub);
    SetupArabicGsubLookup(list, otf.get());
    EXPECT_TRUE(list[5].mLookupArray.empty());
}

class OTFFontTest : public ::testing::Test {
protected:
    OutlineFont* Open(const FontaraTest::Bytes& bytes, bool option)
    {
        mBytes = bytes;
        mFont = std::make_unique<OutlineFont>(&mAllocator);
        mFont->SetOption(OutlineFont::K_OPTION_LOAD_OPENTYPE_TABLES, option ? 1 : 0);
        return mFont->Open(mBytes.data(), unsigned(mBytes.size()), 0) ? mFont.get() : nullptr;
    }

    TestSupport::CountingAllocator mAllocator;
    FontaraTest::Bytes mBytes;
    std::unique_ptr<OutlineFont> mFont;
};

TEST_F(OTFFontTest, OptionOneLoadsTheFontsTables)
{
    auto tables = FontaraTest::BasicTables(1024);
    tables.emplace_back(
        "GSUB", Gsub("arab", {{"rlig", {0}}}, {{4, 0, {LigatureSubst(kLam, {{kLamAlef, {kAlef}}})}}}));
    tables.emplace_back("GDEF", Gdef({{kMark, 3}}));
    const FontaraTest::Bytes font = FontaraTest::Sfnt(tables);
    ASSERT_NE(Open(font, false), nullptr);
    EXPECT_EQ(mFont->GetOTF(), nullptr);
    ASSERT_NE(Open(font, true), nullptr);
    OTF* otf = mFont->GetOTF();
    ASSERT_NE(otf, nullptr);
    EXPECT_EQ(otf->GetError(), nullptr);
    EXPECT_EQ(otf->GetGsub().mScriptList.mScriptArray.size(), 1u);
    EXPECT_EQ(otf->GetGlyphClass(kMark), 3u);
    EXPECT_NE(otf->GetTableRecord(K_OTF_HEAD).mnLength, 0u);
    EXPECT_FALSE(otf->Load(nullptr)) << "tables load once";
}

TEST_F(OTFFontTest, FontWithoutLayoutTablesHasAnEmptyScriptList)
{
    ASSERT_NE(Open(FontaraTest::Sfnt(FontaraTest::BasicTables(1024)), true), nullptr);
    OTF* otf = mFont->GetOTF();
    ASSERT_NE(otf, nullptr);
    EXPECT_TRUE(otf->GetGsub().mScriptList.mScriptArray.empty());
    FeatureLookupList list;
    SetupArabicGsubLookup(list, otf);
    for (const FeatureLookup& f : list) {
        EXPECT_TRUE(f.mLookupArray.empty());
    }
}

TEST_F(OTFFontTest, DejaVuSansHasArabicFeatures)
{
    const FontaraTest::Bytes bytes =
        TestSupport::ReadBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(bytes.empty());
    ASSERT_NE(Open(bytes, true), nullptr);
    OTF* otf = mFont->GetOTF();
    ASSERT_NE(otf, nullptr);
    EXPECT_EQ(otf->GetError(), nullptr);
    EXPECT_NE(otf->GetGsub().mScriptList.GetLangSys(MakeOTFTag('a', 'r', 'a', 'b'), 0, true), nullptr);
    FeatureLookupList list;
    SetupArabicGsubLookup(list, otf);
    for (size_t k : {2, 3, 4, 5}) { // fina, medi, init, rlig (its isolated forms need no feature)
        EXPECT_FALSE(list[k].mLookupArray.empty()) << k;
    }
}

// A font whose tables another writer made (fontTools' feature compiler, written by
// Tools/DataBuilder/fonts/layout_seed_fonts.py; the gsub fuzz target starts from the same font):
// glyphs .notdef, space, beh, beh.init, beh.medi, beh.fina, beh.isol, lam, alef, lamalef, fatha,
// a, b, c are ids 0 to 13.
TEST_F(OTFFontTest, FontToolsTablesReadWholeAndSubstitute)
{
    enum : uint16_t {
        kSpace = 1,
        kBeh,
        kBehInit,
        kBehMedi,
        kBehFina,
        kBehIsol,
        kLamF,
        kAlefF,
        kLamAlefF,
        kFatha,
        kA,
        kB,
        kC
    };
    const FontaraTest::Bytes bytes = TestSupport::ReadBytes(ZARVO_TEST_DIR + "/data/fonttools-arabic.ttf");
    ASSERT_FALSE(bytes.empty());
    ASSERT_NE(Open(bytes, true), nullptr);
    const OTF* otf = mFont->GetOTF();
    ASSERT_NE(otf, nullptr);
    EXPECT_EQ(otf->GetError(), nullptr);
    EXPECT_EQ(otf->GetDroppedCount(), 0u);
    const OTFScriptList& scripts = otf->GetGsub().mScriptList;
    EXPECT_EQ(scripts.mScriptArray.size(), 2u); // DFLT and arab
    EXPECT_NE(scripts.GetLangSys(MakeOTFTag('a', 'r', 'a', 'b'), MakeOTFTag('U', 'R', 'D', ' '), true),
              nullptr);
    EXPECT_EQ(otf->GetGlyphClass(kFatha), 3u);
    EXPECT_EQ(otf->GetGlyphClass(kLamAlefF), 2u);
    EXPECT_EQ(otf->GetGlyphClass(kBeh), 1u);

    FeatureLookupList list;
    SetupArabicGsubLookup(list, otf);
    ASSERT_EQ(list.size(), 10u);
    // ccmp, isol, fina (with the shared lookup), medi, init, rlig, calt (kept, never applied), liga
    // (with the shared lookup); cswh and mset are not in the font.
    const size_t lookups[10] = {1, 1, 2, 1, 1, 1, 1, 2, 0, 0};
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(list[k].mLookupArray.size(), lookups[k]) << k;
    }

    struct Case {
        const char* name;
        size_t feature; // position in the Arabic list
        uint32_t formMask; // bits 16-23 of every glyph
        std::vector<uint16_t> glyphs;
        std::vector<uint16_t> expected;
    };
    const Case cases[] = {
        {"isol, single substitution format 1", 1, 14, {kBeh}, {kBehIsol}},
        {"init, single substitution format 1", 4, 7, {kBeh}, {kBehInit}},
        {"medi, single substitution format 2", 3, 11, {kBeh, kLamF}, {kBehMedi, kAlefF}},
        {"fina leaves an initial form alone", 2, 7, {kBeh}, {kBeh}},
        {"fina and its shared lookup", 2, 13, {kBeh, kSpace}, {kBehFina, kFatha}},
        {"ccmp, multiple substitution", 0, 0, {kC}, {kA, kB, kC}},
        {"rlig over a mark", 5, 0, {kLamF, kFatha, kAlefF}, {kLamAlefF}},
        {"liga, the longest ligature first", 7, 0, {kA, kB, kC, kA, kB}, {kLamAlefF, kC}},
        {"calt is contextual and changes nothing", 6, 0, {kA, kB}, {kA, kB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineLayout line = Line(c.glyphs, otf);
        for (GlyphInfo& info : line.mGlyphInfoArray) {
            info.mnBits |= c.formMask << GlyphInfo::K_FORM_MASK_SHIFT;
        }
        const FeatureLookup& feature = list[c.feature];
        for (const OTFLookup* lookup : feature.mLookupArray) {
            for (uint32_t i = 0; i < line.mGlyphIdArray.size();) {
                i = DoGlyphSubstitution(line, i, feature, *lookup, otf);
            }
        }
        EXPECT_EQ(std::vector<uint16_t>(line.mGlyphIdArray.begin(), line.mGlyphIdArray.end()), c.expected);
    }
}

} // namespace
