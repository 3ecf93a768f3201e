// Line layout with hand-made bitmap fonts: glyph choice, placement, the line's end and metrics,
// runs and visual order, font selection, and the finishing steps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "LineBoxTypesetter.h"
#include "VySTL/allocator.h"
#include "VyText/Bidi.h"
#include "VyText/BmpFont.h"
#include "VyText/Typesetter.h"

using namespace Vy::Text;
using namespace VyTextTest;

namespace {

// Reaches the typesetter's steps and state.
class TestTypesetter : public LineBoxTypesetter {
public:
    using LineBoxTypesetter::LineBoxTypesetter;
    using Typesetter::AdjustPositioning;
    using Typesetter::AppendGeneralGlyphCluster;
    using Typesetter::CompleteLineLayoutArrays;
    using Typesetter::Justify;
    using Typesetter::mbComplexScript;
    using Typesetter::mbEllipsis;
    using Typesetter::mfLineExtent;
    using Typesetter::mfMaxWidth;
    using Typesetter::mfPenX;
    using Typesetter::mLineLayout;
    using Typesetter::mPasswordChar;
    using Typesetter::mRunArray;
    using Typesetter::PlaceGeneralGlyphCluster;
    using Typesetter::SubstituteEllipsis;
};

// GoogleTest builds a fresh fixture for each test, so the typesetter starts without remembered
// state such as a replaced password character. The tests that set style or layout settings rely on
// this and do not put them back.
class TypesetterTest : public FontServerTest {
protected:
    void SetUp() override
    {
        FontServerTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no expectation below
        // runs against a server that lacks the hand-made font.
        ASSERT_EQ(AddFont(HandFontText()), 1u);
        style = Style(u"Test Sans");
    }

    // Lays the text out from position 0, 0 in the current style. The result is not a plain
    // character count: it equals mnLineCharCount for "ab\nab" (3), but is 0 without a font, where
    // mnLineCharCount is still 2.
    unsigned Layout(const std::u16string& text)
    {
        return typesetter.LayoutLine(text.data(), text.size(), 0, 0, &style);
    }
    // This is a reference to the typesetter's own line, so a later Layout changes what it shows.
    // Glyphs and Pens copy the values out, which also lets a test compare them with a plain
    // std::vector.
    const LineLayout& Line() const { return typesetter.GetLineLayout(); }
    std::vector<uint16_t> Glyphs() const
    {
        return {Line().mGlyphIdArray.begin(), Line().mGlyphIdArray.end()};
    }
    // The glyph of c in the built-in face, with its replacement glyph for what it lacks.
    uint16_t EmbeddedGlyph(char16_t c)
    {
        const TextStyle embedded = Style(u"Embedded");
        Font* font = server.GetFont(&embedded, nullptr, 0, 0xFFFF, K_SCRIPT_NONE, true);
        // 0xFFFF is what the caller sees when the server gives no font.
        uint16_t id = 0xFFFF;
        if (font != nullptr) {
            font->GetGlyphIds(&c, 1, &id, true, sizeof id, false);
            // GetFont hands over a reference, which is given back here once the glyph id has been
            // read.
            font->Release();
        }
        return id;
    }
    // The pens are in glyph order, not in order across the screen. In a right-to-left run they
    // therefore fall from one glyph to the next.
    std::vector<float> Pens() const
    {
        std::vector<float> pens;
        for (const GlyphLayoutInfo& info : Line().mGlyphLayoutInfoArray) {
            pens.push_back(info.mfPenX);
        }
        return pens;
    }

    TextStyle style;
    TestTypesetter typesetter{&allocator};
};

constexpr char16_t kAlef = 0x05D0;
constexpr char16_t kBet = 0x05D1;
constexpr char16_t kAyin = 0x05E2;

TEST_F(TypesetterTest, EmptyTextGivesAnEmptyLine)
{
    EXPECT_EQ(typesetter.LayoutLine(u"", 0, 0, 0, &style), 0u);
    EXPECT_TRUE(Line().mCharArray.empty());
    EXPECT_TRUE(Line().mGlyphIdArray.empty());
    EXPECT_EQ(Line().mfLineWidth, 0.0f);
    EXPECT_EQ(Line().GetLineHeight(), 0.0f);
    // An empty line still counts as one line, whereas Reset leaves the count at 0.
    EXPECT_EQ(Line().mnLineCount, 1);
}

TEST_F(TypesetterTest, WidthAscentAndDescentAreTheFontsValues)
{
    // "Ab g": A 8, b 6, space 4, g 6; the font's baseline 9.5 is above every glyph's top, and
    // "g" and the font's descent both reach 3 below.
    ASSERT_EQ(Layout(u"Ab g "), 5u);
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphA, kGlyphB, kGlyphSpace, kGlyphG, kGlyphSpace}));
    // The advances add up to 8 + 6 + 4 + 6 + 4 = 28. Leaving out the last space gives the visible
    // 24, while the space inside the text still counts.
    EXPECT_FLOAT_EQ(Line().mfLineWidth, 28.0f);
    EXPECT_FLOAT_EQ(Line().mfVisibleWidth, 24.0f) << "the trailing space is not visible";
    EXPECT_EQ(Line().mnLineCharCount, 5u);
    EXPECT_EQ(Line().mnVisibleCharCount, 4u);
    EXPECT_FLOAT_EQ(Line().mfAscent, 9.5f);
    EXPECT_FLOAT_EQ(Line().mfDescent, -3.0f);
    // Ascent and descent add up to 12.5, yet the height is 13: it goes with the baseline rounded
    // to y = 10 plus the 3 pixels below it.
    EXPECT_FLOAT_EQ(Line().GetLineHeight(), 13.0f);
    // The line is moved down by its rounded ascent: the baseline is at y = 10.
    const GlyphLayoutInfo& a = Line().mGlyphLayoutInfoArray[0];
    EXPECT_FLOAT_EQ(a.mfPenY, 10.0f);
    EXPECT_FLOAT_EQ(a.mfX1, 0.5f);
    EXPECT_FLOAT_EQ(a.mfY1, 1.0f);
    EXPECT_FLOAT_EQ(a.mfX2, 7.5f);
    EXPECT_FLOAT_EQ(a.mfY2, 10.0f);
    const GlyphLayoutInfo& g = Line().mGlyphLayoutInfoArray[3];
    // The pen of "g" is the sum of the advances before it, 8 + 6 + 4 = 18. Its bottom, 3 below the
    // baseline at 10, meets the line height of 13.
    EXPECT_FLOAT_EQ(g.mfPenX, 18.0f);
    EXPECT_FLOAT_EQ(g.mfY2, 13.0f);
    EXPECT_EQ(Line().mGlyphLayoutInfoArray[0].mpFont, Line().mAnalysisArray[0].mpFont);
    EXPECT_EQ(Line().mCharIndexToGlyphIndexArray, (vystl::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Line().mGlyphIndexToCharIndexArray, (vystl::vector<uint32_t>{0, 1, 2, 3, 4}));
    // One glyph per character is what makes both index maps above the identity. Clusters with more
    // glyphs or characters are covered by MapsAreRebuiltFromClusters.
    for (const GlyphInfo info : Line().mGlyphInfoArray) {
        EXPECT_TRUE(info.IsClusterStart());
        EXPECT_EQ(info.GetGlyphCount(), 1u);
        EXPECT_EQ(info.GetCharCount(), 1u);
        EXPECT_FALSE(info.IsRightToLeft());
    }
}

TEST_F(TypesetterTest, TheLinePositionAndYDirectionMoveTheGlyphs)
{
    typesetter.GetLayoutSettings().mfYDirection = -1.0f;
    typesetter.GetLayoutSettings().mbBaselineSnap = false;
    // With these two settings the pen keeps the y passed in, 50, instead of moving by the ascent
    // as it does from 0 to 10 under the default settings. The top of "A" is 9 from the baseline,
    // so it lies at 50 + 9 = 59.
    typesetter.LayoutLine(u"A", 1, 100.0f, 50.0f, &style);
    const GlyphLayoutInfo& a = Line().mGlyphLayoutInfoArray[0];
    EXPECT_FLOAT_EQ(a.mfPenX, 100.0f);
    EXPECT_FLOAT_EQ(a.mfPenY, 50.0f);
    EXPECT_FLOAT_EQ(a.mfY1, 59.0f) << "y grows upwards: the top is above the baseline";
    EXPECT_FLOAT_EQ(a.mfY2, 50.0f);
}

TEST_F(TypesetterTest, KerningIsNotAppliedBetweenCharactersOfTheGeneralPath)
{
    // The font kerns A V by -1.5, but each character is placed by a call of its own.
    Layout(u"AVA");
    // These are the bare advances, 8 for "A" and 7 for "V". With kerning the second pen would be
    // 6.5.
    EXPECT_EQ(Pens(), (std::vector<float>{0.0f, 8.0f, 15.0f}));
    EXPECT_FLOAT_EQ(Line().mfLineWidth, 23.0f);
}

TEST_F(TypesetterTest, KerningAppliesInsideOneCluster)
{
    // Two glyphs placed by one call: the pair's kerning moves the second left of the first's
    // end, and the pen does not end left of the furthest point reached.
    const char16_t chars[] = {u'A', u'V'};
    const uint16_t ids[] = {kGlyphA, kGlyphV};
    // This call fills the characters and their analysis, fonts included. The glyph arrays it also
    // filled are then emptied, so that the two steps called by hand append from glyph 0.
    Layout(u"AV");
    typesetter.mLineLayout.mGlyphIdArray.clear();
    typesetter.mLineLayout.mGlyphInfoArray.clear();
    typesetter.mLineLayout.mGlyphLayoutInfoArray.clear();
    typesetter.mLineLayout.mGlyphIndexToCharIndexArray.clear();
    typesetter.mLineLayout.mCharIndexToGlyphIndexArray.clear();
    // The Layout call left the pen at the end of its own line, 8 + 7 = 15. Pen and extent go back
    // to 0 so that the positions expected below count from the start of the line.
    typesetter.mfPenX = 0.0f;
    typesetter.mfLineExtent = 0.0f;
    typesetter.AppendGeneralGlyphCluster(0, 2, chars, ids, 2, 0);
    typesetter.PlaceGeneralGlyphCluster(0, 2);
    const auto& layout = typesetter.mLineLayout.mGlyphLayoutInfoArray;
    ASSERT_EQ(layout.size(), 2u);
    // 8 - 1.5 = 6.5 for the second glyph. Its advance of 7 then takes the pen to 13.5.
    EXPECT_FLOAT_EQ(layout[1].mfPenX, 6.5f);
    EXPECT_LT(layout[1].mfX1, layout[0].mfPenX + layout[0].mfAdvance);
    EXPECT_FLOAT_EQ(typesetter.mfPenX, 13.5f);
    EXPECT_EQ(typesetter.mLineLayout.mGlyphInfoArray[1].GetIndex(), 1u);
    EXPECT_FALSE(typesetter.mLineLayout.mGlyphInfoArray[1].IsClusterStart());
}

TEST_F(TypesetterTest, LetterSpacingWidensEveryClusterButNotTheStoredAdvance)
{
    style.mfLetterSpacing = 2.0f;
    Layout(u"ab");
    // The second pen is at 6 + 2 = 8 while the stored advance stays 6, so with letter spacing the
    // advances alone do not add up to the pen positions.
    EXPECT_EQ(Pens(), (std::vector<float>{0.0f, 8.0f}));
    EXPECT_FLOAT_EQ(Line().mGlyphLayoutInfoArray[0].mfAdvance, 6.0f);
}

TEST_F(TypesetterTest, DisplayCharactersOfTheGeneralPath)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<uint16_t> glyphs;
    };
    // The test font lacks U+00A0 and U+FFFC: such a character gets the first face in map order,
    // the built-in one, and the characters after it stay in that face while it has them.
    const Case cases[] = {
        {"no-break space is the space glyph",
         std::u16string{u'a', 0x00A0, u'b'},
         {kGlyphLowerA, EmbeddedGlyph(u' '), EmbeddedGlyph(u'b')}},
        {"object replacement is stored as the replacement character",
         std::u16string{0xFFFC},
         {EmbeddedGlyph(0xFFFD)}},
        {"an unmapped character takes the replacement glyph", std::u16string{u'q'}, {0}},
        {"an unmapped format character is invisible",
         std::u16string{u'a', 0x200D},
         {kGlyphLowerA, K_GLYPH_ID_INVISIBLE}},
        {"a double quote in left-to-right text", u"\"(", {kGlyphQuote, kGlyphOpen}},
    };
    // The cases share one typesetter, so each also shows that the glyphs and the face of the text
    // before it do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.text);
        EXPECT_EQ(Glyphs(), c.glyphs);
    }
    Layout(std::u16string{0xFFFC});
    // The stored text itself changes, not just the glyph: a reader of mCharArray does not find the
    // U+FFFC it passed in.
    EXPECT_EQ(Line().mCharArray[0], 0xFFFD);
    Layout(std::u16string{u'a', 0x00A0, u'b'});
    const auto& glyphs = Line().mGlyphLayoutInfoArray;
    ASSERT_EQ(glyphs.size(), 3u);
    // Glyph ids belong to a face and cannot tell by themselves which one was used. The font
    // pointers show the switch at the no-break space, and that "b" does not go back to the test
    // font although that font has it.
    EXPECT_EQ(glyphs[0].mpFont->GetFontType(), K_FONT_TYPE_BITMAP);
    EXPECT_EQ(glyphs[1].mpFont->GetFontType(), K_FONT_TYPE_OUTLINE) << "the built-in face";
    EXPECT_EQ(glyphs[2].mpFont, glyphs[1].mpFont);
}

TEST_F(TypesetterTest, FormatAndControlCharactersByTheSettings)
{
    typesetter.GetLayoutSettings().mbShowFormatChars = true;
    // The test font lacks U+200B and U+00AD, so their "_" comes from the built-in face.
    Layout(std::u16string{u'a', 0x200B, 0x00AD});
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphLowerA, EmbeddedGlyph(u'_'), EmbeddedGlyph(u'_')}));
    // The first setting is switched off again so that the second part shows the effect of
    // mbHideControls alone. Tab is hidden together with the bell character.
    typesetter.GetLayoutSettings().mbShowFormatChars = false;
    typesetter.GetLayoutSettings().mbHideControls = true;
    Layout(std::u16string{u'a', 0x0007, 0x0009});
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphLowerA, K_GLYPH_ID_INVISIBLE, K_GLYPH_ID_INVISIBLE}));
}

TEST_F(TypesetterTest, ALineFeedEndsTheLineAndShowsAsAZeroWidthSpace)
{
    const std::u16string text = u"ab\nab";
    // The line feed belongs to the line it ends, so the count is 3 and the next line would start
    // at the second "a".
    EXPECT_EQ(Layout(text), 3u);
    // The cast holds because "a" comes from the hand-made font, which is a BmpFont. The pointer is
    // borrowed from the line, so it is not released here.
    BmpFont* font = static_cast<BmpFont*>(Line().mAnalysisArray[0].mpFont);
    uint16_t zeroWidthSpace = 0;
    const char16_t zws = 0x200B;
    ASSERT_EQ(font->GetGlyphIds(&zws, 1, &zeroWidthSpace, true, 2, false), 1u);
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphLowerA, kGlyphB, zeroWidthSpace}));
    EXPECT_EQ(Line().mnLineCharCount, 3u);
    EXPECT_EQ(Line().mCharArray, u"ab\n");
    // Two letters of 6 make up the whole width: the line feed has a glyph but adds nothing.
    EXPECT_FLOAT_EQ(Line().mfLineWidth, 12.0f);
}

TEST_F(TypesetterTest, TheCallersAlignmentIsIgnored)
{
    // Alignment 2 moves a line to the end of its box, as AlignmentMovesTheLine shows. LayoutLine
    // works in a box 100000 wide, so obeying the style would put the text far away from the given
    // x.
    style.mHAlignment = 2;
    Layout(u"ab");
    EXPECT_FLOAT_EQ(Line().mGlyphLayoutInfoArray[0].mfPenX, 0.0f) << "not moved to the end of 100000 pixels";
    EXPECT_EQ(typesetter.GetLayoutSettings().mTextStyle.mHAlignment, 0);
}

TEST_F(TypesetterTest, ALongTextIsCutAtTheCharacterLimit)
{
    const std::u16string text(20000, u'x');
    EXPECT_EQ(Layout(text), Typesetter::K_MAX_CHARS);
    EXPECT_EQ(Line().mnLineCharCount, Typesetter::K_MAX_CHARS);
    // At the limit a cluster is not split: a mark after the last collected character comes along.
    std::u16string marked(Typesetter::K_MAX_CHARS - 1, u'x');
    marked += u'x';
    marked += 0x0301;
    marked += 0x0301;
    marked += u'x';
    Layout(marked);
    EXPECT_EQ(Line().mnLineCharCount, Typesetter::K_MAX_CHARS + 2);
}

TEST_F(TypesetterTest, ScriptsOfCharacters)
{
    EXPECT_EQ(GetCharScript(0x00BA), K_SCRIPT_LATIN);
    EXPECT_EQ(GetCharScript(0x00B5), K_SCRIPT_GREEK);
    EXPECT_EQ(GetCharScript(u'A'), K_SCRIPT_LATIN);
    EXPECT_EQ(GetCharScript(u' '), K_SCRIPT_COMMON);
    EXPECT_EQ(GetCharScript(0x00D7), K_SCRIPT_COMMON);
    EXPECT_EQ(GetCharScript(0x0301), K_SCRIPT_INHERITED);
    EXPECT_EQ(GetCharScript(kAlef), K_SCRIPT_HEBREW);
    EXPECT_EQ(GetCharScript(0x0627), K_SCRIPT_ARABIC);
    // U+9FA5 and U+9FA6 lie on either side of the end of the Han range, so they catch a range that
    // is off by one.
    EXPECT_EQ(GetCharScript(0x9FA5), K_SCRIPT_HAN);
    EXPECT_EQ(GetCharScript(0x9FA6), K_SCRIPT_COMMON);
    EXPECT_EQ(GetCharScript(0xD7A3), K_SCRIPT_HANGUL);
    EXPECT_EQ(GetCharScript(0xFF5A), K_SCRIPT_LATIN);
    EXPECT_EQ(GetCharScript(0xFFFF), K_SCRIPT_COMMON);
    // The script found for a single character must also reach the analysis of a laid-out line,
    // here for U+00BA after a Latin letter.
    Layout(u"a\u00BA");
    EXPECT_EQ(Line().mAnalysisArray[1].GetScript(), K_SCRIPT_LATIN);
}

TEST_F(TypesetterTest, JoinersAreMarkedOnTheirNeighbours)
{
    Layout(std::u16string{u'a', 0x200D, u'b', 0x200C});
    const auto& info = Line().mAnalysisArray;
    // The mask leaves other flag bits out of the comparison. The first letter has a joiner on its
    // right side alone, while "b" at index 2 stands between two.
    EXPECT_EQ(info[0].mnFlags & (AnalysisInfo::K_JOINER_BEFORE | AnalysisInfo::K_JOINER_AFTER),
              AnalysisInfo::K_JOINER_AFTER);
    EXPECT_EQ(info[2].mnFlags & (AnalysisInfo::K_JOINER_BEFORE | AnalysisInfo::K_JOINER_AFTER),
              AnalysisInfo::K_JOINER_BEFORE | AnalysisInfo::K_JOINER_AFTER);
    EXPECT_EQ(info[3].mnFlags & AnalysisInfo::K_JOINER_AFTER, 0u);
}

TEST_F(TypesetterTest, LatinTextIsOneRunEvenWithGreek)
{
    Layout(u"ab \u03B1");
    ASSERT_EQ(typesetter.mRunArray.size(), 1u);
    EXPECT_EQ(typesetter.mRunArray[0].mScript, K_SCRIPT_LATIN);
    // Run ends are exclusive: four characters give an end of 4, and the Greek letter at index 3
    // lies inside the Latin run.
    EXPECT_EQ(typesetter.mRunArray[0].mnEnd, 4u);
    EXPECT_FALSE(typesetter.mbComplexScript);
}

TEST_F(TypesetterTest, AHebrewWordInALeftToRightLineIsReversed)
{
    // "a " then alef bet ayin then " b": runs at levels 0, 1, 0; the Hebrew glyphs are placed
    // right to left between the words.
    const std::u16string text{u'a', u' ', kAlef, kBet, kAyin, u' ', u'b'};
    ASSERT_EQ(Layout(text), 7u);
    ASSERT_EQ(typesetter.mRunArray.size(), 3u);
    EXPECT_EQ(typesetter.mRunArray[0].mnLevel, 0u);
    EXPECT_EQ(typesetter.mRunArray[1].mnLevel, 1u);
    EXPECT_EQ(typesetter.mRunArray[2].mnLevel, 0u);
    EXPECT_EQ(typesetter.mRunArray[1].mnFirst, 2u);
    EXPECT_EQ(typesetter.mRunArray[1].mnEnd, 5u);
    // Logical order: alef, bet, ayin; visually right to left from x = 10, each 5 wide.
    EXPECT_EQ(Pens(), (std::vector<float>{0.0f, 6.0f, 25.0f, 20.0f, 15.0f, 25.0f, 29.0f}));
    for (int i = 2; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Line().mGlyphLayoutInfoArray[i].mfAdvance, -5.0f);
        EXPECT_TRUE(Line().mGlyphInfoArray[i].IsRightToLeft());
        // The box stays on the glyph's left of its pen.
        EXPECT_FLOAT_EQ(Line().mGlyphLayoutInfoArray[i].mfX1, Line().mGlyphLayoutInfoArray[i].mfPenX - 4.5f);
    }
}

TEST_F(TypesetterTest, BracketsAreMirroredInRightToLeftText)
{
    const std::u16string text{kAlef, u'(', kBet, u')', u'"', kAyin};
    Layout(text);
    // The opening bracket gets the closing glyph and the other way round. The quote has no
    // mirrored partner and keeps its glyph.
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphAlef, kGlyphClose, kGlyphBet, kGlyphOpen, kGlyphQuote,
                                               kGlyphAyin}));
}

TEST_F(TypesetterTest, TrailingSpacesAfterARightToLeftRunGetTheParagraphLevel)
{
    const std::u16string text{u'a', u' ', kAlef, kBet, u' ', u' '};
    Layout(text);
    ASSERT_EQ(typesetter.mRunArray.size(), 3u);
    const Typesetter::RunInfo last = typesetter.mRunArray.back();
    EXPECT_EQ(last.mnLevel, 0u);
    EXPECT_EQ(last.mnFirst, 4u);
    EXPECT_EQ(last.mnEnd, 6u);
    // The spaces come after the Hebrew word on screen.
    EXPECT_EQ(Pens(), (std::vector<float>{0.0f, 6.0f, 20.0f, 15.0f, 20.0f, 24.0f}));

    // Inside an embedding the spaces resolve right to left; the line's end puts them back at the
    // paragraph's level in a run of their own.
    const std::u16string embedded{u'a', 0x202B, kAlef, u' ', u' '};
    Layout(embedded);
    ASSERT_EQ(typesetter.mRunArray.size(), 3u);
    EXPECT_EQ(typesetter.mRunArray[1].mnLevel, 1u);
    EXPECT_EQ(typesetter.mRunArray[1].mnEnd, 3u);
    const Typesetter::RunInfo spaces = typesetter.mRunArray.back();
    // The run made for the separated spaces carries -1 in place of a script, so code that reads
    // mScript has to expect a value that names no script.
    EXPECT_EQ(spaces.mScript, -1);
    EXPECT_EQ(spaces.mnLevel, 0u);
    EXPECT_EQ(spaces.mnFirst, 3u);
    EXPECT_EQ(spaces.mnEnd, 5u);
    // The embedding's invisible initiator is mirrored to the run's right edge with the letter.
    EXPECT_EQ(Pens(), (std::vector<float>{0.0f, 11.0f, 11.0f, 11.0f, 15.0f}));
}

TEST_F(TypesetterTest, ARightToLeftParagraph)
{
    typesetter.GetLayoutSettings().mDirection = 1;
    typesetter.GetLayoutSettings().mbBaselineSnap = false;
    const std::u16string text{u'a', u'b', u' ', kAlef, kBet};
    Layout(text);
    // Levels 2, 2, 1, 1, 1: the Latin word stands right of the Hebrew one, and the line is
    // aligned to the end of its 100000-pixel box.
    ASSERT_EQ(typesetter.mRunArray.size(), 2u);
    // The expected pens are compared exactly. That works because the widths are whole pixels, and
    // a float near 100000 still holds whole numbers without rounding.
    const float x = 100000.0f - Line().mfLineWidth;
    // From the left the line holds bet, alef, the space and then "ab": 5 + 5 + 4 = 14 pixels
    // before the Latin word. The space is right to left as well, so its pen is at its right edge,
    // the same x + 14 where "a" begins.
    EXPECT_EQ(Pens(), (std::vector<float>{x + 14.0f, x + 20.0f, x + 14.0f, x + 10.0f, x + 5.0f}));
}

TEST_F(TypesetterTest, PasswordModeFallsBackToAStarForGood)
{
    style.mPasswordMode = 1;
    Layout(u"ab");
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphStar, kGlyphStar}));
    // The test font lacks K_PASSWORD_CHAR, so the star is stored in mPasswordChar. It outlives the
    // ordinary layout in between and is used again when password mode returns.
    EXPECT_EQ(typesetter.mPasswordChar, u'*');
    style.mPasswordMode = 0;
    Layout(u"ab");
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphLowerA, kGlyphB}));
    style.mPasswordMode = 1;
    Layout(u"x");
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphStar}));
}

TEST_F(TypesetterTest, PasswordModeKeepsACharacterTheFontHas)
{
    // The extra row maps code 9679, which is U+25CF, to the glyph that kGlyphX names. That glyph
    // in the result tells the real password character from a star.
    ASSERT_EQ(AddFont(HandFontText("Dots", 12.0f, "CharMapSet: 1 9679 16\n")), 1u);
    style = Style(u"Dots");
    style.mPasswordMode = 1;
    Layout(u"ab");
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphX, kGlyphX}));
    EXPECT_EQ(typesetter.mPasswordChar, Typesetter::K_PASSWORD_CHAR);
}

TEST_F(TypesetterTest, FontsComeFromTheSetWhenDynamicSelectionIsOff)
{
    // Fonts without an allocator: their owner (this test) destroys them.
    BmpFont first(nullptr);
    BmpFont second(nullptr);
    const std::string a = HandFontText("First");
    const std::string b = HandFontText("Second", 12.0f, "CharMapSet: 1 233 16\n");
    Vy::IO::VyTextMemoryStream streamA(const_cast<char*>(a.data()), Vy::IO::size_type(a.size()), false);
    Vy::IO::VyTextMemoryStream streamB(const_cast<char*>(b.data()), Vy::IO::size_type(b.size()), false);
    Vy::IO::IStream* streamsA[] = {&streamA};
    Vy::IO::IStream* streamsB[] = {&streamB};
    ASSERT_TRUE(first.Open(streamsA, 1));
    ASSERT_TRUE(second.Open(streamsB, 1));
    // The test holds a reference of its own so that the last Release can prove the balance: it
    // returns 0 if the set has given back what it took on insertion.
    first.AddRef();
    second.AddRef();
    {
        // The typesetter lives in an inner scope because its set refers to the two fonts: it has
        // to be gone before their references are counted and before the fonts themselves are
        // destroyed.
        Typesetter fixed(&allocator);
        LayoutSettings& settings = fixed.GetLayoutSettings();
        settings.mbDynamicFontSelection = false;
        fixed.LayoutLine(u"a", 1, 0, 0, &style);
        EXPECT_TRUE(fixed.GetLineLayout().mGlyphIdArray.empty()) << "an empty set gives no font";
        settings.mFontSet.insert(&first);
        settings.mFontSet.insert(&second);
        // The set decides its own order, so the test reads the first entry instead of expecting
        // the font that was inserted first. The check for U+00E9 (233 in the font text) holds in
        // either order, because one font alone maps it.
        Font* firstInSet = settings.mFontSet[0];
        const std::u16string text{u'a', 0x00E9};
        fixed.LayoutLine(text.data(), 2, 0, 0, &style);
        const auto& info = fixed.GetLineLayout().mAnalysisArray;
        EXPECT_EQ(info[0].mpFont, firstInSet) << "below U+0080: the first font";
        EXPECT_EQ(info[1].mpFont, &second) << "the first font in set order that has the character";
    }
    EXPECT_EQ(first.Release(), 0) << "the typesetter's set gave its reference back";
    EXPECT_EQ(second.Release(), 0);
}

TEST_F(TypesetterTest, CharactersAFontLacksAskTheServerAgain)
{
    ASSERT_EQ(AddFont(HandFontText("Accents", 12.0f, "CharMapSet: 1 233 16\n")), 1u);
    style = Style(u"Test Sans");
    // The second entry of the family list is the next choice after "Test Sans". The count of 8 is
    // the seven letters of the name and the terminating zero.
    std::char_traits<char16_t>::copy(style.mFamilyNameArray[1], u"Accents", 8);
    Layout(std::u16string{u'a', 0x00E9, u'b'});
    const auto& info = Line().mAnalysisArray;
    EXPECT_NE(info[0].mpFont, info[1].mpFont);
    EXPECT_EQ(info[2].mpFont, info[1].mpFont) << "the current font has b: it stays";
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphLowerA, kGlyphX, kGlyphB}));
}

TEST_F(TypesetterTest, NoFontGivesNoGlyphs)
{
    server.Shutdown();
    EXPECT_EQ(Layout(u"ab"), 0u);
    // The characters are still collected as part of the line even though no glyph can be made for
    // them.
    EXPECT_EQ(Line().mnLineCharCount, 2u);
    EXPECT_EQ(Line().mfLineWidth, 0.0f);
}

TEST_F(TypesetterTest, WithoutAServerTheEngineMakesOne)
{
    SetFontServer(nullptr);
    TestSupport::CountingAllocator engineHeap;
    gpCoreAllocator = &engineHeap;
    {
        // This typesetter is given no allocator and no server is set, so the engine has to take
        // its memory from gpCoreAllocator. The counting heap makes that visible.
        Typesetter own;
        own.LayoutLine(u"ab", 2, 0, 0, &style);
        FontServer* made = GetFontServer();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetAllocator(), &engineHeap);
        EXPECT_GT(engineHeap.miLive.load(), 0);
        // Setting another server destroys the one the engine made.
        EXPECT_EQ(SetFontServer(&server), made);
        EXPECT_EQ(GetFontServer(), &server);
    }
    // Checked after the inner scope, when the typesetter is destroyed too. A count of 0 means that
    // neither it nor the engine's server left a block behind.
    EXPECT_EQ(engineHeap.miLive.load(), 0);
}

TEST_F(TypesetterTest, NothingIsAllocatedPerCharacterOnceWarm)
{
    const std::u16string text = u"A quick brown fox jumps over the lazy dog";
    const std::u16string hebrew{u'a', u' ', kAlef, kBet, kAyin, u' ', u'(', u'1', u')', u' ', u'b'};
    // The first rounds let the buffers grow and the glyphs load. The measured loop then uses the
    // same texts and shorter pieces of them, so nothing needs to grow again.
    for (int i = 0; i < 3; ++i) {
        Layout(text);
        Layout(hebrew);
    }
    // Two counters are needed: one for the VySTL containers, one for the allocator given to the
    // typesetter. The strings that substr makes use the standard allocator and show up in neither.
    const size_t hookBefore = vystl::AllocationCount();
    const int heapBefore = allocator.miAllocations.load();
    for (int i = 0; i < 100; ++i) {
        Layout(text);
        Layout(hebrew);
        // The text has 41 characters, so the pieces run from empty to one character short of the
        // whole, and changing lengths are covered as well.
        Layout(text.substr(0, size_t(i % 41)));
    }
    EXPECT_EQ(vystl::AllocationCount(), hookBefore);
    EXPECT_EQ(allocator.miAllocations.load(), heapBefore);
}

TEST_F(TypesetterTest, ResetEmptiesTheLine)
{
    Layout(u"ab");
    typesetter.Reset(true);
    EXPECT_TRUE(Line().mGlyphIdArray.empty());
    EXPECT_TRUE(Line().mCharArray.empty());
    EXPECT_EQ(Line().mnLineCount, 0);
    typesetter.Reset(false);
    EXPECT_TRUE(Line().mAnalysisArray.empty());
}

// The finishing steps, driven with a line box and alignments that LayoutLine itself never uses.
class LineFinishingTest : public TypesetterTest {
protected:
    // Call this after Layout. LayoutLine sets the alignment to 0 and uses its own wide box, so
    // both values are replaced afterwards and the positioning step is run once more on a line that
    // starts at 0.
    void Align(int alignment, float maxWidth)
    {
        typesetter.GetLayoutSettings().mTextStyle.mHAlignment = alignment;
        typesetter.mfMaxWidth = maxWidth;
        typesetter.AdjustPositioning();
    }
};

TEST_F(LineFinishingTest, AlignmentMovesTheLine)
{
    struct Case {
        int alignment;
        int direction;
        float shift;
    };
    // "ab" is 12 wide in a box of 15: centring moves it by floor(1.5) = 1.
    const Case cases[] = {{0, 0, 0.0f}, {4, 0, 0.0f}, {0, 1, 3.0f}, {1, 0, 1.0f},
                          {2, 0, 3.0f}, {2, 1, 0.0f}, {7, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " direction " << c.direction);
        typesetter.GetLayoutSettings().mbBaselineSnap = false;
        Layout(u"ab");
        // The direction is changed after Layout and put back at the end of the round. Set earlier,
        // it would make Layout itself treat the text as a right-to-left paragraph in the wide box.
        typesetter.GetLayoutSettings().mDirection = c.direction;
        Align(c.alignment, 15.0f);
        EXPECT_EQ(Pens(), (std::vector<float>{c.shift, 6.0f + c.shift}));
        typesetter.GetLayoutSettings().mDirection = 0;
    }
}

TEST_F(LineFinishingTest, JustifyStretchesTheSpaces)
{
    typesetter.GetLayoutSettings().mbBaselineSnap = false;
    // "a b x": visible width 6 + 4 + 6 + 4 + 6 = 26; in a box of 36 each of the two spaces gets
    // 5: what follows the first moves by 5, what follows the second by 10.
    Layout(u"a b x");
    ASSERT_FLOAT_EQ(Line().mfVisibleWidth, 26.0f);
    Align(3, 36.0f);
    // The free 36 - 26 = 10 pixels are shared by two spaces. The first space keeps its pen at 6
    // and "b" moves from 10 to 15; "x" moves from 20 to 30 and ends exactly at 36.
    EXPECT_EQ(Pens(), (std::vector<float>{0.0f, 6.0f, 15.0f, 21.0f, 30.0f}));
}

TEST_F(LineFinishingTest, JustifyLeavesTheLastLineOfAParagraph)
{
    typesetter.GetLayoutSettings().mbBaselineSnap = false;
    Layout(u"a b\n");
    Align(3, 36.0f);
    // The line feed marks the end of the paragraph, so "b" stays at 6 + 4 = 10 despite the free
    // space.
    EXPECT_EQ(Pens()[2], 10.0f);
    EXPECT_EQ(typesetter.GetLayoutSettings().mTextStyle.mHAlignment, 0) << "it stays 0 for later lines";
}

TEST_F(LineFinishingTest, AnEllipsisReplacesWhatDoesNotFit)
{
    // "abab" is 24 wide; in a box of 17 the ellipsis (9) fits after the pen at 6.
    Layout(u"abab");
    // The width is set after Layout so that all four letters are placed first. The ellipsis then
    // needs a pen no further than 17 - 9 = 8: the one at 6 will do, the one at 12 will not.
    typesetter.mfMaxWidth = 17.0f;
    typesetter.SubstituteEllipsis();
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphLowerA, kGlyphEllipsis}));
    EXPECT_FLOAT_EQ(Line().mGlyphLayoutInfoArray[1].mfPenX, 6.0f);
    EXPECT_FLOAT_EQ(Line().mGlyphLayoutInfoArray[1].mfAdvance, 9.0f);
    // The map keeps one entry per character. Characters 1 to 3 now point to the ellipsis, so no
    // entry refers to a glyph that was removed.
    EXPECT_EQ(Line().mCharIndexToGlyphIndexArray, (vystl::vector<uint32_t>{0, 1, 1, 1}));
    EXPECT_EQ(Line().mGlyphIndexToCharIndexArray.size(), 2u);

    // A box narrower than the ellipsis: glyph 0 becomes the ellipsis and stays alone.
    Layout(u"abab");
    typesetter.mfMaxWidth = 5.0f;
    typesetter.SubstituteEllipsis();
    EXPECT_EQ(Glyphs(), (std::vector<uint16_t>{kGlyphEllipsis}));
    EXPECT_FLOAT_EQ(Line().mGlyphLayoutInfoArray[0].mfPenX, 0.0f);
    EXPECT_EQ(Line().mCharIndexToGlyphIndexArray, (vystl::vector<uint32_t>{0, 0, 0, 0}));
}

TEST_F(LineFinishingTest, MapsAreRebuiltFromClusters)
{
    Layout(u"abx");
    // Make glyphs 0-1 one cluster of two characters and glyph 2 a cluster of one.
    auto& info = typesetter.mLineLayout.mGlyphInfoArray;
    // The first argument is the glyph's place within its cluster: the two glyphs of the first
    // cluster have 0 and 1, and glyph 2 starts again at 0.
    info[0] = GlyphInfo::Make(0, 2, 2, false);
    info[1] = GlyphInfo::Make(1, 2, 2, false);
    info[2] = GlyphInfo::Make(0, 1, 1, false);
    typesetter.CompleteLineLayoutArrays(0, 3, 0);
    // Members of a cluster map to its start: characters 0 and 1 to glyph 0, glyphs 0 and 1 to
    // character 0. The second cluster begins at 2 on both sides.
    EXPECT_EQ(Line().mCharIndexToGlyphIndexArray, (vystl::vector<uint32_t>{0, 0, 2}));
    EXPECT_EQ(Line().mGlyphIndexToCharIndexArray, (vystl::vector<uint32_t>{0, 0, 2}));
    // Counts of 0 still move on by one glyph and one character.
    info[0].mnBits = 0;
    typesetter.CompleteLineLayoutArrays(0, 3, 0);
    // After the empty entry the walk stands at glyph 1 and character 1. The counts of 2 still
    // stored there cover characters 1 and 2, so both map to glyph 1.
    EXPECT_EQ(Line().mCharIndexToGlyphIndexArray, (vystl::vector<uint32_t>{0, 1, 1}));
}

TEST_F(TypesetterTest, WrapModesChooseTheLineEnd)
{
    // Width is the room for the line and chars the expected count of characters in it. For mode 2
    // with "ab abab", the break after the space is at 16 and one more letter needs 22: a width of
    // 24 takes 4 characters, while 20 lets all 7 overflow.
    struct Case {
        int wrap;
        const char16_t* text;
        float width;
        uint32_t chars;
        const char* why;
    };
    // Letters of 6 pixels and spaces of 4: "ab ab ab" has breaks at 3 (width 16, the space
    // included) and 6 (32).
    const Case cases[] = {
        {4, u"ab ab ab", 32.0f, 6, "between words"},
        {4, u"ab ab ab", 30.0f, 3, "between words, the space counting"},
        {1, u"ab ab ab", 32.0f, 6, "1 is 4"},
        {4, u"ab ab ab", 100.0f, 8, "everything fits"},
        {4, u"abababab", 20.0f, 3, "a word wider than the line breaks inside it"},
        {4, u"ab abab", 14.0f, 2, "no word fits: inside the first"},
        {4, u"ab abab", 16.0f, 3, "a word fits: the line ends after it"},
        {3, u"ab ab ab", 20.0f, 6, "overflowing at the next opportunity"},
        {2, u"ab abab", 24.0f, 4, "inside a word from the last fitting break"},
        {2, u"ab abab", 20.0f, 7,
         "not even the first cluster after the last fitting break fits: overflowing"},
        {0, u"ab ab ab", 10.0f, 8, "no wrapping"},
        {4, u"ab\nab", 100.0f, 3, "a hard line end"},
        {0, u"ab\nab", 100.0f, 3, "a hard line end without wrapping"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new typesetter for each case keeps the box and settings of one wrap mode from reaching
        // the next.
        LineBoxTypesetter wrapping(&allocator);
        style.mWrap = c.wrap;
        wrapping.LayoutWithin(c.text, c.width, style);
        EXPECT_EQ(wrapping.GetLineLayout().mnLineCharCount, c.chars);
    }
}

TEST_F(TypesetterTest, TheEllipsisFlagTurnsWrappingOffAndEndsTheLineWithAnEllipsis)
{
    LineBoxTypesetter wrapping(&allocator);
    wrapping.LayoutWithin(u"ab ab ab", 20.0f, style, 0, true);
    // The whole text is 32 wide and the box 20, yet all 8 characters belong to the line: those
    // replaced by the ellipsis still count.
    EXPECT_EQ(wrapping.GetLineLayout().mnLineCharCount, 8u);
    EXPECT_EQ(wrapping.GetLineLayout().mGlyphIdArray.back(), kGlyphEllipsis);
    // The 9 is the width of the ellipsis in this font, so its right edge has to stay inside the
    // box.
    EXPECT_LE(wrapping.GetLineLayout().mGlyphLayoutInfoArray.back().mfPenX + 9.0f, 20.0f);
}

} // namespace
