// The Type 1 reader and its charstring interpreter on small fonts written by T1Builder.h.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fontara/T1Hint.h"
#include "T1Builder.h"
#include "T1Fixture.h"

namespace {

using namespace Fontara;
using FontaraTest::Box;
using FontaraTest::CharString;
using FontaraTest::Op;
using FontaraTest::T1FontText;

// Open closes the font before it, so one test can open several in turn, and mT1 then belongs to
// the last one.
class T1ClassTest : public FontaraTest::T1Fixture { };

TEST_F(T1ClassTest, StandardEncodingGivesUnencodedGlyphsCodesFrom256InCharStringsOrder)
{
    T1FontText f;
    // .notdef has no code either; it comes last, as in many fonts.
    f.glyphs = {{"B", Box()},      {"Scaron", Box()}, {"A", Box()},
                {"zcaron", Box()}, {"minus", Box()},  {".notdef", Box()}};
    ASSERT_EQ(Open(f.Build()), 0);
    ASSERT_NE(mT1, nullptr);
    EXPECT_EQ(mT1->charCode[2], 'A');
    // Glyphs without a code in the encoding are numbered from 256 in glyph order: Scaron 256,
    // zcaron 257, minus 258 and .notdef 259, which is also the last code. The same four fill the
    // overflow name list.
    EXPECT_EQ(mT1->charCode[1], 256);
    EXPECT_EQ(mT1->charCode[3], 257);
    EXPECT_EQ(mT1->charCode[4], 258); // minus has no StandardEncoding code
    EXPECT_EQ(mT1->charCode[5], 259);
    EXPECT_EQ(mT1->lastCharCode, 259);
    EXPECT_EQ(tsi_T1GetGlyphIndex(mT1, 257), 3);
    EXPECT_TRUE(mT1->lastLookupFound);
    ASSERT_EQ(mT1->glyphNames->overflowCount, 4);
    EXPECT_STREQ(mT1->glyphNames->overflow[0].string, "Scaron");
    EXPECT_EQ(mT1->glyphNames->overflow[1].glyphIndex, 3);
    // Index 0 is a real glyph here (B), so only lastLookupFound tells a miss from a hit.
    EXPECT_EQ(tsi_T1GetGlyphIndex(mT1, 260), 0);
    EXPECT_FALSE(mT1->lastLookupFound);
}

TEST_F(T1ClassTest, EncodingNamesAndOwnArraysSelectTheCodes)
{
    struct Case {
        const char* encoding;
        const char* glyph;
        int code;
    };
    // The same name can move between encodings: hyphen is 0x2D in StandardEncoding but 0xAD in
    // ISOLatin1Encoding, where minus takes 0x2D. A font's own array replaces the named tables, so
    // B has no code there and gets the first one past the array: 256 for 256 entries, 300 for 300.
    // With no Encoding at all, A still gets its standard code.
    const Case cases[] = {
        {"/Encoding ISOLatin1Encoding def\n", "minus", 0x2D},
        {"/Encoding ISOLatin1Encoding def\n", "hyphen", 0xAD},
        {"/Encoding ISOLatin1Encoding def\n", "quotesingle", 256},
        {"/Encoding StandardEncoding def\n", "quotesingle", 0xA9},
        {"/Encoding StandardEncoding def\n", "hyphen", 0x2D},
        {"/Encoding 256 array\ndup 66 /zcaron put\ndup 67 /A put\nreadonly def\n", "zcaron", 66},
        {"/Encoding 256 array\ndup 66 /zcaron put\ndup 67 /A put\nreadonly def\n", "B", 256},
        {"/Encoding 300 array\ndup 66 /zcaron put\nreadonly def\n", "B", 300},
        {"", "A", 'A'},
    };
    for (const Case& c : cases) {
        T1FontText f;
        f.clearText = c.encoding;
        // The glyph under test is glyph 0, so the lookup below must return 0 and the found flag
        // has to confirm it.
        f.glyphs = {{c.glyph, Box()}, {".notdef", Box()}};
        ASSERT_EQ(Open(f.Build()), 0) << c.encoding;
        ASSERT_NE(mT1, nullptr);
        EXPECT_EQ(mT1->charCode[0], c.code) << c.encoding << c.glyph;
        EXPECT_EQ(tsi_T1GetGlyphIndex(mT1, static_cast<uint32_t>(c.code)), 0) << c.glyph;
        EXPECT_TRUE(mT1->lastLookupFound) << c.glyph;
    }
}

TEST_F(T1ClassTest, FontMatrixIsReadAsXXXYYXYY)
{
    T1FontText f;
    f.glyphs = {{".notdef", Box()}};
    ASSERT_EQ(Open(f.Build()), 0);
    EXPECT_EQ(mT1->fontMatrix[0], 0x10000);
    EXPECT_EQ(mT1->fontMatrix[1], 0);
    EXPECT_EQ(mT1->fontMatrix[3], 0x10000);
    // The off-diagonal entries differ here, which shows the order of storage: the third number of
    // the text, 0.0002, lands in slot 1 and the second in slot 2. Values are scaled by 1000 into
    // 16.16, so 0.0005 becomes 0.5, or 0x8000.
    f.clearText = "/FontMatrix [0.0005 0 0.0002 0.0005 0 0] readonly def\n";
    ASSERT_EQ(Open(f.Build()), 0);
    EXPECT_EQ(mT1->fontMatrix[0], 0x8000);
    EXPECT_EQ(mT1->fontMatrix[1], 13107); // 0.2
    EXPECT_EQ(mT1->fontMatrix[2], 0);
    EXPECT_EQ(mT1->fontMatrix[3], 0x8000);
}

TEST_F(T1ClassTest, DecimalTextToFixed)
{
    // scale is a power of ten applied to the value, so "0.001" with 3 gives 1.0. An exponent
    // counts only after a decimal point: "1.5e2" is 150, but " 1e2" stops at 1. Results are
    // rounded (.039625 * 65536 = 2596.9 gives 2597), too large a number is held at the 32-bit
    // maximum, and text without a number or a value too small to hold gives 0.
    struct Case {
        const char* text;
        int scale;
        Fix16Dot16 value;
    } cases[] = {
        {"0.001", 3, 0x10000},
        {"-12.5", 0, -0xC8000},
        {" 1e2", 0, 0x10000},
        {"1.5e2", 0, 150 << 16},
        {"2.5E-1", 0, 0x4000},
        {".039625", 0, 2597},
        {"99999999999", 0, 0x7FFFFFFF},
        {"x", 0, 0},
        {"1.0e-30", 0, 0},
        {"-0.5e-18", 3, 0},
    };
    for (const Case& c : cases) {
        const auto* p = reinterpret_cast<const uint8_t*>(c.text);
        // The text is passed as a begin and end pointer, without its terminator.
        EXPECT_EQ(ATOFixed(p, p + std::strlen(c.text), c.scale), c.value) << c.text;
    }
}

TEST_F(T1ClassTest, AscentAndDescentComeFromTheFontElseFromFontBBoxElseFromGlyphsElseDefaults)
{
    // In each case lineGap is what ascent and descent leave of 1000 units: 700 + 210 leaves 90.
    // The first font has an f as well, but its complete FontBBox wins. A FontBBox of two numbers
    // is ignored, so the ascent comes from the top of f, 720, and the descent falls back to -250.
    // A positive /descent is stored negative.
    struct Case {
        const char* clear;
        bool withF;
        int ascent, descent, lineGap;
    } cases[] = {
        {"/FontBBox {-10 -200 900 800} readonly def\n", true, 800, -200, 0},
        {"/FontBBox [-10 -210 900 700] readonly def\n", false, 700, -210, 90},
        {"/ascent 650 def\n/descent 150 def\n", false, 650, -150, 200},
        {"/FontBBox {-10 -200} readonly def\n", true, 720, -250, 30},
        {"", false, 750, -250, 0},
    };
    for (const Case& c : cases) {
        T1FontText f;
        f.clearText = std::string(c.clear) + "/Encoding StandardEncoding def\n";
        f.glyphs = {{".notdef", Box()}};
        if (c.withF)
            f.glyphs.push_back({"f", Box(40, 720)});
        ASSERT_EQ(Open(f.Build()), 0) << c.clear;
        EXPECT_EQ(mT1->ascent, c.ascent) << c.clear;
        EXPECT_EQ(mT1->descent, c.descent) << c.clear;
        EXPECT_EQ(mT1->lineGap, c.lineGap) << c.clear;
    }
}

TEST_F(T1ClassTest, LongGlyphNamesAreCutTo63Bytes)
{
    const std::string name(70, 'x');
    T1FontText f;
    f.glyphs = {{".notdef", Box()}, {name, Box()}};
    ASSERT_EQ(Open(f.Build()), 0);
    ASSERT_EQ(mT1->glyphNames->overflowCount, 2); // .notdef and the long name
    // Building a string from the stored name reads up to its terminator, so this also checks that
    // the cut name is terminated.
    EXPECT_EQ(std::string(mT1->glyphNames->overflow[1].string), name.substr(0, 63));
}

TEST_F(T1ClassTest, TextWithoutEexecGivesNoReaderAndWithoutCharStringsFails)
{
    const std::string plain = "%!PS-AdobeFont-1.0: Test\n/FontName /Test def\n";
    // Having no eexec section is not an error: the call succeeds and leaves no reader. Once eexec
    // is found, a search for CharStrings that runs off the end is an error.
    ASSERT_EQ(Open(std::vector<uint8_t>(plain.begin(), plain.end())), 0);
    EXPECT_EQ(mT1, nullptr);
    const std::string noCharStrings = plain + "currentfile eexec\n0123abcd";
    EXPECT_EQ(Open(std::vector<uint8_t>(noCharStrings.begin(), noCharStrings.end())), kErrReadPastEnd);
}

TEST_F(T1ClassTest, NamesAndGlyphsPastTheEndAreEmpty)
{
    T1FontText f;
    f.clearText += "/FamilyName (Test Family) readonly def\n/FullName (Test Full) readonly def\n";
    f.glyphs = {{".notdef", Box()}};
    ASSERT_EQ(Open(f.Build()), 0);
    uint8_t* family = nullptr;
    // The name comes back in memory of the reader's handler that the caller must free. The font
    // has no property for the id 1 asked for further down, which gives null and leaves nothing to
    // free.
    ASSERT_EQ(FontaraTest::RunEntry(mMem, [&] { family = GetT1NameProperty(mT1, 0, 3); }), 0);
    ASSERT_NE(family, nullptr);
    EXPECT_STREQ(reinterpret_cast<char*>(family), "Test Family");
    tsi_DeAllocMem(mMem, family);
    EXPECT_EQ(GetT1NameProperty(mT1, 0, 1), nullptr);
    // Index 5 is past the only glyph; the result is an empty glyph rather than null, and it still
    // has to be deleted.
    GlyphClass* g = Glyph(mT1, 5);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->contourCount, 0);
    EXPECT_EQ(g->pointCount, 0);
    Delete_GlyphClass(g);
}

TEST_F(T1ClassTest, ContoursRunOppositeToTheCharStringFromTheSameFirstPoint)
{
    T1FontText f;
    f.glyphs = {{".notdef", Box(50, 100)}};
    ASSERT_EQ(Open(f.Build()), 0);
    GlyphClass* g = Glyph(mT1, 0);
    ASSERT_EQ(g->contourCount, 1);
    ASSERT_EQ(g->pointCount, 4);
    // Drawn (50,0) (150,0) (150,100) (50,100); read back from the first point the other way.
    const int xs[] = {50, 50, 150, 150};
    const int ys[] = {0, 100, 100, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g->origX[i], xs[i]) << i;
        EXPECT_EQ(g->origY[i], ys[i]) << i;
    }
    // Phantom points: origin, advance, then the top and bottom at half the advance.
    EXPECT_EQ(g->origX[5], 600);
    EXPECT_EQ(g->origX[6], 300);
    // Phantom points follow the outline and are not in pointCount, so with four points they sit at
    // 4 to 7. The top one is 100 units above the box, at 200, and the bottom one 1000 below that,
    // at -800.
    EXPECT_EQ(g->origY[6], 100 + 100);
    EXPECT_EQ(g->origY[7], 200 - 1000);
    EXPECT_EQ(mAdvance, 600);
    Delete_GlyphClass(g);
}

// A horizontal flex from (0, 0) to (200, 0), 20 units deep, with height 50, then a line up.
CharString Flex()
{
    CharString cs;
    Op(&cs, {0, 600}, {13});
    Op(&cs, {0, 0}, {21});
    // Othersubr 1 starts the flex. Each of the seven moves is then followed by othersubr 2, which
    // collects the point instead of starting a contour. The first point is the flex reference
    // point, the other six belong to two curves.
    Op(&cs, {0, 1}, {12, 16});
    const int pts[7][2] = {{100, 0}, {30, -10}, {70, -20}, {100, -20}, {130, -20}, {170, -10}, {200, 0}};
    int x = 0;
    int y = 0;
    for (const auto& p : pts) {
        Op(&cs, {p[0] - x, p[1] - y}, {21});
        Op(&cs, {0, 2}, {12, 16});
        x = p[0];
        y = p[1];
    }
    // Othersubr 0 ends the flex with three arguments: the flex height, in hundredths of a pixel,
    // and the end point (200, 0). The two pops bring the end point back for setcurrentpoint, so
    // the following line starts from there.
    Op(&cs, {50, 200, 0, 3, 0}, {12, 16});
    Op(&cs, {}, {12, 17});
    Op(&cs, {}, {12, 17});
    Op(&cs, {}, {12, 33});
    Op(&cs, {-100, 100}, {5});
    Op(&cs, {}, {9});
    Op(&cs, {}, {14});
    return cs;
}

TEST_F(T1ClassTest, FlexIsFlatWhenShallowAtTheSizeAndCurvedOtherwise)
{
    T1FontText f;
    f.glyphs = {{".notdef", Flex()}};
    ASSERT_EQ(Open(f.Build()), 0);
    FFT1HintClass* hints = nullptr;
    ASSERT_EQ(FontaraTest::RunEntry(mMem, [&] { hints = New_FFT1HintClass(mMem, 1000); }), 0);
    // The flex is 20 units deep on a 1000-unit em: 0.24 pixel at 12 ppem, under the half pixel
    // that height 50 allows, and 0.96 at 48. Flat, it is a single line, giving 3 points with the
    // start and the last line; curved, its two curves add six, giving 8. Without a hint object it
    // stays curved.
    struct Case {
        FFT1HintClass* hints;
        int ppem;
        int points;
    } cases[] = {{hints, 12, 3}, {hints, 48, 8}, {nullptr, 0, 8}};
    for (const Case& c : cases) {
        GlyphClass* g = Glyph(mT1, 0, c.hints, c.ppem);
        ASSERT_EQ(g->contourCount, 1);
        EXPECT_EQ(g->pointCount, c.points) << c.ppem;
        // The flex end point, reached the same way at every size: second to last after reversal.
        bool hasEnd = false;
        for (int i = 0; i < g->pointCount; ++i)
            hasEnd |= g->origX[i] == 200 && g->origY[i] == 0 && g->onCurve[i];
        EXPECT_TRUE(hasEnd) << c.ppem;
        Delete_GlyphClass(g);
        // The hint object serves the next size too, so what this glyph left in it is released
        // first.
        if (c.hints)
            FFT1HintClass_releaseMem(c.hints);
    }
    Delete_FFT1HintClass(hints);
}

TEST_F(T1ClassTest, ElevenNestedSubroutineCallsRunTenAndTheOutlineCloses)
{
    T1FontText f;
    // Subroutine k draws one line, then calls k + 1. Numbers 0 to 9 run; the call to 10 would be
    // the eleventh level and is skipped, so its line is missing from the count below.
    for (int k = 0; k <= 10; ++k) {
        CharString s;
        Op(&s, {10, k + 1}, {5});
        Op(&s, {k + 1}, {10});
        Op(&s, {}, {11});
        f.subrs.push_back(s);
    }
    CharString cs;
    Op(&cs, {0, 600}, {13});
    Op(&cs, {0}, {10});
    Op(&cs, {}, {9});
    Op(&cs, {}, {14});
    f.glyphs = {{".notdef", cs}};
    ASSERT_EQ(Open(f.Build()), 0);
    EXPECT_EQ(mT1->numSubrs, 11);
    GlyphClass* g = Glyph(mT1, 0);
    ASSERT_EQ(g->contourCount, 1);
    EXPECT_EQ(g->pointCount, 11); // the start and ten lines
    EXPECT_EQ(g->endPoint[0], 10);
    Delete_GlyphClass(g);
}

// A 300-byte font whose subroutine calls itself eight times at each of the ten levels would run
// 8^10 calls: the glyph stops at its allowance, keeping what it drew before.
TEST_F(T1ClassTest, SubroutinesThatMultiplyTheirCallsStopAtTheGlyphsAllowance)
{
    T1FontText f;
    CharString fan;
    for (int k = 0; k < 8; ++k)
        Op(&fan, {0}, {10});
    Op(&fan, {}, {11});
    f.subrs.push_back(fan);
    CharString cs;
    Op(&cs, {0, 600}, {13});
    Op(&cs, {10, 20}, {5});
    Op(&cs, {0}, {10});
    Op(&cs, {30, 40}, {5});
    Op(&cs, {}, {9});
    Op(&cs, {}, {14});
    f.glyphs = {{".notdef", cs}, {"box", Box()}};
    ASSERT_EQ(Open(f.Build()), 0);
    GlyphClass* g = Glyph(mT1, 0);
    // The closepath comes after the calls and is never reached, yet the contour is still closed
    // and counted.
    ASSERT_EQ(g->contourCount, 1);
    EXPECT_EQ(g->pointCount, 2) << "the start and the line before the calls";
    Delete_GlyphClass(g);
    // The next glyph has its own allowance.
    g = Glyph(mT1, 1);
    EXPECT_EQ(g->contourCount, 1);
    EXPECT_EQ(g->pointCount, 4);
    Delete_GlyphClass(g);
}

TEST_F(T1ClassTest, SeacGivesATwoComponentCompositeWithTheAccentOffset)
{
    T1FontText f;
    CharString acute;
    Op(&acute, {80, 300}, {13});
    Op(&acute, {0, 500}, {21});
    Op(&acute, {100, 100}, {5});
    Op(&acute, {}, {9});
    Op(&acute, {}, {14});
    CharString aacute;
    Op(&aacute, {20, 600}, {13});
    // The operands are the accent's side bearing, its x and y offset, and the StandardEncoding
    // codes of base and accent: 'A' is glyph 2 here and 0xC2, acute, is glyph 3.
    Op(&aacute, {80, 150, 200, 'A', 0xC2}, {12, 6});
    Op(&aacute, {}, {14});
    // A glyph whose accent is itself: its component's seac is not followed.
    CharString self;
    Op(&self, {20, 600}, {13});
    Op(&self, {0, 0, 0, 'A', 0xF5}, {12, 6});
    Op(&self, {}, {14});
    f.glyphs = {{".notdef", Box()}, {"Aacute", aacute}, {"A", Box(20)}, {"acute", acute}, {"dotlessi", self}};
    ASSERT_EQ(Open(f.Build()), 0);
    GlyphClass* g = Glyph(mT1, 1);
    ASSERT_EQ(g->contourCount, -1);
    ASSERT_EQ(g->componentWords, 8);
    // Two TrueType component records of flags, glyph index, x and y; 0x27 is 7 plus the bit that
    // says another component follows. The accent's x is its offset less its side bearing plus the
    // composite's own: 150 - 80 + 20 = 90.
    const int16_t expected[8] = {0x27, 2, 0, 0, 7, 3, 150 - (80 - 20), 200};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g->componentData[i], expected[i]) << i;
    Delete_GlyphClass(g);
    g = Glyph(mT1, 4);
    ASSERT_EQ(g->contourCount, -1);
    // The accent is stored as a reference to glyph 4, the composite itself, and is not expanded.
    EXPECT_EQ(g->componentData[5], 4);
    Delete_GlyphClass(g);
}

TEST_F(T1ClassTest, BadCharStringsStayWithinTheStackAndGoOn)
{
    struct Case {
        const char* what;
        CharString cs;
        int points;
    };
    // Wraps a body between hsbw and closepath. A case that ends in one good line has 2 points, the
    // start and the line's end, so the count shows that the interpreter went on after the bad
    // part.
    auto make = [](auto body) {
        CharString cs;
        Op(&cs, {0, 600}, {13});
        body(&cs);
        Op(&cs, {}, {9});
        return cs;
    };
    std::vector<Case> cases;
    cases.push_back({"40 operands", make([](CharString* cs) {
                         for (int i = 0; i < 40; ++i)
                             FontaraTest::Num(cs, 7);
                         Op(cs, {}, {5});
                     }),
                     2});
    cases.push_back({"divide by zero", make([](CharString* cs) {
                         Op(cs, {100, 0}, {12, 12});
                         Op(cs, {50}, {5});
                     }),
                     2});
    // This quotient does not fit in 32 bits, and the division traps on some processors. The second
    // divide brings no operands of its own.
    cases.push_back({"most negative over -1", make([](CharString* cs) {
                         Op(cs, {INT32_MIN, -1}, {12, 12});
                         Op(cs, {}, {12, 12});
                         Op(cs, {10, 10}, {5});
                     }),
                     2});
    cases.push_back({"pops past the stack", make([](CharString* cs) {
                         for (int i = 0; i < 40; ++i)
                             Op(cs, {}, {12, 17});
                         Op(cs, {}, {5}); // a line by the stale operands the pops exposed
                     }),
                     2});
    // The argument counts are false on purpose: 1000 with two values pushed, then a negative
    // count, then 3 with two pushed.
    cases.push_back({"othersubr dropping more than the stack", make([](CharString* cs) {
                         Op(cs, {1, 2, 1000, 7}, {12, 16});
                         Op(cs, {5, -1000, 9}, {12, 16});
                         Op(cs, {1, 2, 3, 16}, {12, 16});
                         Op(cs, {20, 20}, {5});
                     }),
                     2});
    // The font has no Subrs, so neither index exists, and the third call has no operand at all.
    cases.push_back({"missing subroutines", make([](CharString* cs) {
                         Op(cs, {-1}, {10});
                         Op(cs, {5}, {10});
                         Op(cs, {}, {10});
                         Op(cs, {30, 30}, {5});
                     }),
                     2});
    // The byte 255 announces four more, but only the closepath byte follows, so the number runs
    // past the end and nothing is drawn.
    cases.push_back({"cut number", make([](CharString* cs) { cs->push_back(255); }), 0});
    for (Case& c : cases) {
        T1FontText f;
        f.glyphs = {{".notdef", c.cs}};
        ASSERT_EQ(Open(f.Build()), 0) << c.what;
        GlyphClass* g = Glyph(mT1, 0);
        ASSERT_NE(g, nullptr) << c.what;
        EXPECT_EQ(g->pointCount, c.points) << c.what;
        EXPECT_LE(mT1->stackCount, kT1StackSize) << c.what;
        Delete_GlyphClass(g);
    }
}

TEST_F(T1ClassTest, BytesAfterEndcharAreStillRun)
{
    CharString cs;
    Op(&cs, {0, 600}, {13});
    // endchar does not stop the interpreter: both lines after it are drawn, giving 3 points, and
    // the contour is closed without a closepath.
    Op(&cs, {}, {14});
    Op(&cs, {100, 0}, {5});
    Op(&cs, {0, 100}, {5});
    T1FontText f;
    f.glyphs = {{".notdef", cs}};
    ASSERT_EQ(Open(f.Build()), 0);
    GlyphClass* g = Glyph(mT1, 0);
    EXPECT_EQ(g->pointCount, 3);
    EXPECT_EQ(g->contourCount, 1);
    Delete_GlyphClass(g);
}

TEST_F(T1ClassTest, StemsAreRecordedWithTheirPointCountOnlyWithAHintObject)
{
    CharString cs;
    Op(&cs, {30, 600}, {13});
    Op(&cs, {0, 80}, {1});
    Op(&cs, {100, -40}, {3});
    Op(&cs, {0, 0}, {21});
    Op(&cs, {100}, {6});
    // hstem3 holds three position and width pairs, so it adds six edges: 1 to 3, 3 to 7 and 5 to
    // 11. With the first hstem that makes eight.
    Op(&cs, {1, 2, 3, 4, 5, 6}, {12, 2});
    Op(&cs, {}, {9});
    Op(&cs, {}, {14});
    T1FontText f;
    f.glyphs = {{".notdef", cs}};
    ASSERT_EQ(Open(f.Build()), 0);
    FFT1HintClass* hints = nullptr;
    ASSERT_EQ(FontaraTest::RunEntry(mMem, [&] { hints = New_FFT1HintClass(mMem, 1000); }), 0);
    // Only the stems left in the hint object matter here, so the glyph is deleted at once.
    Delete_GlyphClass(Glyph(mT1, 0, hints, 12));
    ASSERT_EQ(hints->vStems.count, 2);
    EXPECT_EQ(hints->vStems.coord[0], 90); // 100 - 40 + sb 30, lower edge first
    EXPECT_EQ(hints->vStems.coord[1], 130);
    ASSERT_EQ(hints->hStems.count, 8);
    // The side bearing shifts vertical stems only; this horizontal edge stays at 0 + 80.
    EXPECT_EQ(hints->hStems.coord[1], 80);
    EXPECT_EQ(hints->hStems.key[0], 0);
    EXPECT_EQ(hints->hStems.key[2], 2); // hstem3 after two points
    EXPECT_EQ(hints->hStems.coord[7], 11);
    Delete_FFT1HintClass(hints);
}

} // namespace
