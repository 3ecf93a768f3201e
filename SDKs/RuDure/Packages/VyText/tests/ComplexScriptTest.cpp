// Complex-script shaping in the typesetter over DejaVu Sans with its layout tables loaded (font
// option 1): Arabic joining forms and ligatures.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/CountingAllocator.h"
#include "VyText/OutlineFont.h"
#include "VyText/Typesetter.h"

namespace {

using namespace Vy::Text;

const std::vector<uint8_t>& DejaVuSans()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b;
        if (FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;) {
                b.push_back(uint8_t(c));
            }
            std::fclose(f);
        }
        return b;
    }();
    return bytes;
}

class ComplexScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(DejaVuSans().empty()); }

    // A typesetter whose only font is DejaVu Sans, with or without its layout tables.
    void Open(bool layoutTables)
    {
        mTypesetter.reset();
        mFont = std::make_unique<OutlineFont>(&mAllocator);
        mFont->SetOption(OutlineFont::K_OPTION_LOAD_OPENTYPE_TABLES, layoutTables ? 1 : 0);
        ASSERT_TRUE(mFont->Open(DejaVuSans().data(), unsigned(DejaVuSans().size()), 0));
        ASSERT_TRUE(mFont->SetTransform(20.0f, 0.0f, 0.0f));
        mFont->AddRef(); // this test owns the font; the set takes its own reference
        mTypesetter = std::make_unique<Typesetter>(&mAllocator);
        LayoutSettings& settings = mTypesetter->GetLayoutSettings();
        settings.mbDynamicFontSelection = false;
        settings.mFontSet.insert(mFont.get());
    }

    const LineLayout& Layout(const std::u16string& text)
    {
        mTypesetter->LayoutLine(text.data(), text.size(), 0, 0, nullptr);
        return mTypesetter->GetLineLayout();
    }

    uint16_t Glyph(char16_t c)
    {
        uint16_t id = 0;
        mFont->GetGlyphIds(&c, 1, &id, true, 2, false);
        return id;
    }

    // The glyph info of the cluster that holds character k.
    GlyphInfo InfoOfChar(const LineLayout& line, uint32_t k)
    {
        return line.mGlyphInfoArray[line.mCharIndexToGlyphIndexArray[k]];
    }

    static unsigned FormMask(GlyphInfo info) { return (info.mnBits >> GlyphInfo::K_FORM_MASK_SHIFT) & 0xFFu; }

    void TearDown() override
    {
        mTypesetter.reset();
        mFont.reset();
    }

    TestSupport::CountingAllocator mAllocator;
    std::unique_ptr<OutlineFont> mFont;
    std::unique_ptr<Typesetter> mTypesetter;
};

TEST_F(ComplexScriptTest, ArabicFormMasksFollowJoining)
{
    Open(true);
    struct Case {
        std::u16string text;
        uint32_t first; // the first Arabic character
        std::vector<unsigned> masks;
    };
    const Case cases[] = {
        {u" \u0628 ", 1, {14}},
        {u"\u0628\u0628\u0628", 0, {7, 11, 13}},
        {u"\u0628\u064E\u0628", 0, {7, 13}}, // a transparent mark keeps the joining
        {u"\u0627\u0628", 0, {14, 14}}, // alef does not join to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const LineLayout& line = Layout(c.text);
        uint32_t k = c.first;
        for (unsigned mask : c.masks) {
            while (line.mCharArray[k] == 0x064E) {
                ++k;
            }
            EXPECT_EQ(FormMask(InfoOfChar(line, k)), mask) << k;
            ++k;
        }
    }
}

// The form masks straight from the characters, as the shaper computes them over one stretch.
TEST(ArabicForms, MasksFromJoiningTypes)
{
    struct Case {
        std::u16string text;
        std::vector<unsigned> masks;
    };
    const Case cases[] = {
        {u"\u200D\u0627", {14, 13}}, // a joiner before a right-joining letter makes it final
        {u"\u0628\u200D", {7, 14}},
        {u"\u0628\u0670\u064B\u0628", {7, 14, 14, 13}}, // marks are transparent (and isolated)
        {u"\u0644\u0621\u0644", {14, 14, 14}}, // hamza joins neither way
        {u"\u0640\u0628\u0640", {14, 11, 14}}, // tatweel causes joining
        {u"\u0759\u0750\u076E", {14, 14, 14}}, // the second table: right, dual, non-joining
        {u"\u0750\u0759", {7, 13}},
    };
    for (const Case& c : cases) {
        std::vector<GlyphInfo> infos(c.text.size(), GlyphInfo::Make(0, 1, 1, true));
        AssignArabicCharProperties(c.text.data(), uint32_t(c.text.size()), infos.data());
        std::vector<unsigned> masks;
        for (const GlyphInfo& info : infos) {
            masks.push_back((info.mnBits >> GlyphInfo::K_FORM_MASK_SHIFT) & 0xFFu);
            EXPECT_EQ(info.GetCharCount(), 1u) << "other fields stay";
        }
        EXPECT_EQ(masks, c.masks) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(ComplexScriptTest, ArabicFormsTakeTheFontsPositionalGlyphs)
{
    Open(true);
    const LineLayout& line = Layout(u"\u0628\u0628\u0628");
    // The presentation forms of beh: final, medial, initial.
    const uint16_t fina = Glyph(0xFE90);
    const uint16_t medi = Glyph(0xFE92);
    const uint16_t init = Glyph(0xFE91);
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[0]], init);
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[1]], medi);
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[2]], fina);
}

TEST_F(ComplexScriptTest, LamAlefFormsALigatureAtTheLineEnd)
{
    Open(true);
    const LineLayout& line = Layout(u"\u0644\u0627");
    ASSERT_EQ(line.mGlyphIdArray.size(), 1u);
    EXPECT_EQ(line.mGlyphIdArray[0], Glyph(0xFEFB)); // isolated lam-alef
    EXPECT_EQ(line.mGlyphInfoArray[0].GetCharCount(), 2u);
    EXPECT_NE(line.mGlyphInfoArray[0].mnBits & GlyphInfo::K_LIGATURE, 0u);
    EXPECT_EQ(line.mCharIndexToGlyphIndexArray[1], 0u);
    EXPECT_GT(line.mfLineWidth, 0.0f);
}

TEST_F(ComplexScriptTest, LamMarkAlefFormsOneLigatureOfThreeCharacters)
{
    Open(true);
    const LineLayout& line = Layout(u"\u0644\u064E\u0627");
    ASSERT_EQ(line.mGlyphIdArray.size(), 1u);
    EXPECT_EQ(line.mGlyphIdArray[0], Glyph(0xFEFB));
    EXPECT_EQ(line.mGlyphInfoArray[0].GetCharCount(), 3u);
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(line.mCharIndexToGlyphIndexArray[k], 0u);
    }
}

TEST_F(ComplexScriptTest, WithoutLayoutTablesArabicTakesTheGeneralPath)
{
    Open(false);
    const LineLayout& line = Layout(u"\u0644\u0627");
    ASSERT_EQ(line.mGlyphIdArray.size(), 2u);
    // Logical order in the arrays: the maps point each character at its own glyph.
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[0]], Glyph(0x0644));
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[1]], Glyph(0x0627));
    EXPECT_EQ(FormMask(line.mGlyphInfoArray[0]), 0u);
    EXPECT_EQ(FormMask(line.mGlyphInfoArray[1]), 0u);
}

} // namespace
