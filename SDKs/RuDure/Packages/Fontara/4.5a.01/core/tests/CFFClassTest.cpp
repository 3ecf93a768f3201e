// The CFF reader and its Type 2 charstring interpreter on fonts written by CFFBuilder.h: font-wide
// values, DICT numbers, subroutine biases, charsets and encodings, CID-keyed fonts with FDSelect,
// the width and hint-mask rules, operand and nesting limits, and data that must be refused or
// survived without reading outside the font's arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "CFFBuilder.h"
#include "CFFFixture.h"
#include "FaceFixture.h"
#include "Fontara/T1Class.h"

namespace {

using namespace Fontara;
using namespace FontaraTest::cff;
using FontaraTest::Bytes;
using FontaraTest::CFFFontData;

// Builds small fonts operator by operator, opens them with the CFF reader and compares the glyphs
// it draws. The constants are Type 2 operator codes; those above 1200 stand for two-byte operators
// that start with the escape byte 12, so 1212 is 12 12. A test fills a CFFFontData, and Open or
// Drawn hands the built bytes to the reader. Outline and Drawn return points and leave the advance
// in mAdvance and the contour count in mContours. Those two belong to the latest glyph and mCFF to
// the latest Open, so they must be checked before the next call replaces them.
enum : int {
    kHStemHM = 18,
    kHintMask = 19,
    kVMoveTo = 4,
    kRLineTo = 5,
    kHLineTo = 6,
    kRRCurveTo = 8,
    kCallSubr = 10,
    kReturn = 11,
    kEndChar = 14,
    kRMoveTo = 21,
    kHMoveTo = 22,
    kCallGSubr = 29,
    kDiv = 1212,
    kSqrt = 1226,
    kPut = 1220,
    kGet = 1221,
    kIndex = 1229,
    kRoll = 1230,
    kDup = 1227,
    kStore = 1208,
    kLoad = 1213,
    kRandom = 1223,
    kFlex1 = 1237,
};

using Points = std::vector<std::pair<int, int>>;

// A square from (0, 0): 100 right, 100 up, 100 left.
Bytes Square()
{
    // hlineto switches between horizontal and vertical from one operand to the next, so one
    // operator draws three sides. The fourth side is the implied closing line and adds no point.
    return Cat({Num(0), Num(0), Op(kRMoveTo), Num(100), Num(100), Num(-100), Op(kHLineTo), Op(kEndChar)});
}

// Glyph 0 is a bare endchar, since a font's first glyph is .notdef; the charstring under test is
// therefore glyph 1.
CFFFontData OneGlyphFont(Bytes glyph)
{
    CFFFontData f;
    f.charStrings = {Op(kEndChar), std::move(glyph)};
    return f;
}

// Offers two views of a glyph. Outline reads from the font that is already open and keeps the
// reader's order; Drawn opens a font of its own and restores drawing order, so that expected
// points can be read straight off the charstring.
class CFFClassTest : public FontaraTest::CFFFixture {
protected:
    // The outline points of glyph index, in the reader's order (contours reversed).
    Points Outline(int index)
    {
        Points r;
        GlyphClass* g = Glyph(index);
        if (!g)
            return r;
        for (int i = 0; i < g->pointCount; ++i)
            r.emplace_back(g->origX[i], g->origY[i]);
        mContours = g->contourCount;
        Delete_GlyphClass(g);
        return r;
    }
    // The charstring-order points (the reversal undone) of glyph 1 of a one-glyph font.
    Points Drawn(const CFFFontData& f)
    {
        // This is EXPECT because ASSERT can only leave a function that returns void. The null
        // check below does the early return instead.
        EXPECT_EQ(Open(FontaraTest::BuildCFF(f)), 0);
        if (!mCFF)
            return {};
        GlyphClass* g = Glyph(1);
        Points r;
        // The reader has already reversed the contours, so flipping them once more gives back the
        // order of the drawing operators. This has to happen before the points are copied.
        FlipContourDirection(g);
        for (int i = 0; i < g->pointCount; ++i)
            r.emplace_back(g->origX[i], g->origY[i]);
        mContours = g->contourCount;
        Delete_GlyphClass(g);
        return r;
    }
    // Set by Outline and Drawn along with the points; when Outline gets no glyph it keeps the
    // count of the glyph before.
    int mContours = 0;
};

TEST_F(CFFClassTest, BareFontWithoutFontMatrixHas1000UnitsPerEm)
{
    ASSERT_EQ(Open(FontaraTest::BuildCFF(OneGlyphFont(Square()))), 0);
    EXPECT_EQ(mCFF->upem, 1000);
    EXPECT_EQ(mCFF->topDict.fontMatrix[0], kFixOne);
    EXPECT_EQ(mCFF->topDict.fontMatrix[1], 0);
    EXPECT_EQ(mCFF->topDict.fontMatrix[2], 0);
    EXPECT_EQ(mCFF->topDict.fontMatrix[3], kFixOne);
    // No f or g glyph: the fallbacks.
    EXPECT_EQ(mCFF->ascent, 750);
    EXPECT_EQ(mCFF->descent, -250);
    EXPECT_EQ(mCFF->lineGap, 0);

    CFFFontData f = OneGlyphFont(Square());
    // Op 1207 is FontMatrix. The size of the em is the inverse of the first number, 1 / 0.0005 =
    // 2000, and the matrix is then divided by that number, so element 0 becomes exactly one.
    f.topDictExtra = Cat({Real("0.0005"), Num(0), Real("0.0001"), Real("0.0005"), Num(0), Num(0), Op(1207)});
    ASSERT_EQ(Open(FontaraTest::BuildCFF(f)), 0);
    EXPECT_EQ(mCFF->upem, 2000);
    EXPECT_EQ(mCFF->topDict.fontMatrix[0], kFixOne);
    // The DICT's third operand ends up in element 1: 0.0001 / 0.0005 = 0.2, or about 13107 in
    // 16.16. The tolerance of 40 allows for rounding of such small reals.
    EXPECT_NEAR(mCFF->topDict.fontMatrix[1], kFixOne / 5, 40); // xy = c / a
    EXPECT_NEAR(mCFF->topDict.fontMatrix[3], kFixOne, 40);
}

TEST_F(CFFClassTest, SubroutineBiasFollowsTheIndexSize)
{
    // The counts sit on both sides of each limit: 1239 still has bias 107 and 1240 has 1131; 33899
    // still has 1131 and 33900 has 32768.
    const std::pair<int, int32_t> cases[] = {
        {0, 107}, {1239, 107}, {1240, 1131}, {33899, 1131}, {33900, 32768}};
    for (const auto& [count, bias] : cases) {
        // Only count is filled in: the bias follows from the number of entries alone.
        CFFIndexClass x{};
        x.count = static_cast<uint16_t>(count);
        EXPECT_EQ(CFFSubrBias(&x), bias) << count;
    }
    // Subroutine number 0 of 1240 global and of 33900 local subroutines is called with the
    // number minus the bias.
    const std::pair<int, int> fonts[] = {{1240, -1131}, {33900, -32768}};
    // The interpreter adds the bias to the operand, so -1131 + 1131 and -32768 + 32768 both reach
    // subroutine 0.
    for (const auto& [count, operand] : fonts) {
        CFFFontData f;
        const Bytes line = Cat({Num(0), Num(50), Op(kRLineTo), Op(kReturn)});
        // All the other subroutines just return. A wrong bias would therefore miss the line, and
        // the point (10, 50) would not appear.
        std::vector<Bytes> subrs(static_cast<size_t>(count), Op(kReturn));
        subrs[0] = line;
        const Bytes call = Cat({Num(operand), Op(count == 1240 ? kCallGSubr : kCallSubr)});
        if (count == 1240)
            f.globalSubrs = subrs;
        else
            f.priv.localSubrs = subrs;
        f.charStrings = {Op(kEndChar), Cat({Num(10), Num(0), Op(kRMoveTo), call, Op(kEndChar)})};
        EXPECT_EQ(Drawn(f), (Points{{10, 0}, {10, 50}})) << count;
        // The two empty cases differ: a font without global subroutines still gets the bias 107 of
        // an empty index, while one without local subroutines keeps a local bias of 0.
        EXPECT_EQ(mCFF->globalBias, count == 1240 ? 1131 : 107);
        EXPECT_EQ(mCFF->localBias, count == 1240 ? 0 : 32768);
    }
}

TEST_F(CFFClassTest, DictNumbers)
{
    // Each row takes one form of DICT integer, with the one-byte and two-byte forms tried at both
    // ends of their ranges. For example {250, 255} is (250 - 247) * 256 + 255 + 108 = 1131. Byte
    // 255 starts no DICT number and reads as 0.
    const std::pair<Bytes, int32_t> ints[] = {
        {{28, 0xFB, 0x50}, -1200},
        {{29, 0x00, 0x01, 0x00, 0x00}, 65536},
        {{139}, 0},
        {{32}, -107},
        {{246}, 107},
        {{247, 0}, 108},
        {{250, 255}, 1131},
        {{251, 0}, -108},
        {{254, 255}, -1131},
        {{255}, 0},
    };
    int err = 0;
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 16);
    for (const auto& [bytes, value] : ints) {
        InputStream* in = New_InputStream3(mem, bytes.data(), static_cast<uint32_t>(bytes.size()), &err);
        int32_t got = 0;
        // READ_INTEGER takes the first byte as an argument because that byte decides the form; it
        // reads from the stream only what the form still needs. RunEntry turns an error raised
        // inside into a return code.
        EXPECT_EQ(FontaraTest::RunEntry(mem, [&] { got = READ_INTEGER(ReadUnsignedByte(in), in); }), 0);
        EXPECT_EQ(got, value);
        Delete_InputStream(in, &err);
    }
    // Expected values are 16.16: -2.25 * 65536 = -0x24000, and 0.001 * 65536 = 65.5, which rounds
    // to 66. The check below accepts a difference of 1 in the last place.
    const std::pair<const char*, Fix16Dot16> reals[] = {
        {"-2.25", -0x24000}, {"0.5", 0x8000}, {"1E-3", 66}, {"2.5E1", 25 << 16}, {"1000", 1000 << 16}};
    for (const auto& [text, value] : reals) {
        const Bytes bytes = Real(text);
        // The first byte only announces a real number. READ_REAL expects the stream to stand just
        // after it, on the packed digits.
        InputStream* in =
            New_InputStream3(mem, bytes.data() + 1, static_cast<uint32_t>(bytes.size() - 1), &err);
        Fix16Dot16 got = 0;
        EXPECT_EQ(FontaraTest::RunEntry(mem, [&] { got = READ_REAL(in); }), 0);
        EXPECT_NEAR(got, value, 1) << text;
        Delete_InputStream(in, &err);
    }
    // The streams were made on this handler, so it goes last, after each of them has been deleted.
    tsi_DeleteMemhandler(mem);
}

TEST_F(CFFClassTest, DictsBeyondTheirArraysAreRefused)
{
    CFFFontData f = OneGlyphFont(Square());
    Bytes many;
    for (int i = 0; i < 64; ++i)
        many = Cat({many, Num(i)});
    // In a DICT, operator 14 is XUID, an array of free length, and not endchar as in a charstring.
    // It suits the test because any number of operands may precede it.
    f.topDictExtra = Cat({many, Op(14)});
    EXPECT_EQ(Open(FontaraTest::BuildCFF(f)), 0) << "64 operands are allowed";
    EXPECT_EQ(mCFF->topDict.xuidCount, 64);
    f.topDictExtra = Cat({many, Num(64), Op(14)});
    EXPECT_EQ(Open(FontaraTest::BuildCFF(f)), kErrReadPastEnd);
    // The limit is on the length of the number's text, not on its value: 64 ones are far outside
    // 16.16 and the font still opens.
    f.topDictExtra = Cat({Real(std::string(64, '1')), Op(1202)});
    EXPECT_EQ(Open(FontaraTest::BuildCFF(f)), 0) << "64 characters are allowed";
    f.topDictExtra = Cat({Real(std::string(65, '1')), Op(1202)});
    EXPECT_EQ(Open(FontaraTest::BuildCFF(f)), kErrReadPastEnd);

    Bytes bad = FontaraTest::BuildCFF(OneGlyphFont(Square()));
    // The first byte of CFF data is the major version, and the reader accepts 1.
    bad[0] = 2;
    EXPECT_EQ(Open(bad), kErrBadCFFVersion);
}

TEST_F(CFFClassTest, PredefinedCharsetAndStandardEncoding)
{
    // With no charset or encoding given, the predefined ones apply. Each glyph's first number is a
    // width, one more operand than rmoveto needs.
    CFFFontData f;
    for (int i = 0; i < 40; ++i)
        f.charStrings.push_back(Cat({Num(i), Num(0), Num(0), Op(kRMoveTo), Op(kEndChar)}));
    ASSERT_EQ(Open(FontaraTest::BuildCFF(f)), 0);
    // ISOAdobe gives glyph n SID n; the standard encoding maps 'A' (65) to SID 34.
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 'A'), 34);
    EXPECT_TRUE(mCFF->lastLookupFound);
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, ' '), 1);
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 'z'), 0) << "SID 91 lies past the 40 glyphs";
    EXPECT_FALSE(mCFF->lastLookupFound);
    // A code above 255 is outside the encoding's 256 entries and must give glyph 0 rather than an
    // index past the table.
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 300), 0);
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 0), 0);
    // The name table yields a SID, not a glyph index. ISOAdobe makes the two equal here; the next
    // test tells them apart, where "alpha" is glyph 1 but gives 391.
    int16_t value = 0;
    EXPECT_EQ(get_using_str_hashClass(mCFF->glyphNames, "A", &value), 1);
    EXPECT_EQ(value, 34);
}

TEST_F(CFFClassTest, OwnCharsetAndEncodingWithSupplement)
{
    CFFFontData f;
    for (int i = 0; i < 4; ++i)
        f.charStrings.push_back(Cat({Num(100 * i), Num(0), Num(0), Op(kRMoveTo), Op(kEndChar)}));
    f.strings = {"alpha", "beta"};
    // Format 1: glyphs 1..3 take SIDs 391 (alpha), 392 (beta), 393.
    f.charset = {1, 0x01, 0x87, 2};
    // Format 1 ranges with a supplement: codes 65..67 take glyphs 1..3; then 66 -> SID 391.
    f.encoding = {0x81, 1, 65, 2, 1, 66, 0x01, 0x87};
    ASSERT_EQ(Open(FontaraTest::BuildCFF(f)), 0);
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 65), 1);
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 66), 1) << "the supplement wins over the range";
    EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 67), 3);
    // SIDs 0 to 390 are the standard strings, so the font's own strings start at 391: 392 - 391 =
    // 1 picks "beta", and 393 would need a third string.
    EXPECT_TRUE(T2stringsAreEqual(mCFF, "beta", 392));
    EXPECT_FALSE(T2stringsAreEqual(mCFF, "beta", 391));
    EXPECT_FALSE(T2stringsAreEqual(mCFF, "gamma", 393)) << "no such string";
    int16_t value = 0;
    EXPECT_EQ(get_using_str_hashClass(mCFF->glyphNames, "alpha", &value), 1);
    EXPECT_EQ(value, 391);
    // The name comes back in memory taken from mMem, so the caller has to free it on the same
    // handler. A name the font doesn't supply gives null, as with ID 1 below.
    uint8_t* name = GetT2NameProperty(mCFF, 0, 4);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(reinterpret_cast<char*>(name), "TestFont");
    tsi_DeAllocMem(mMem, name);
    EXPECT_EQ(GetT2NameProperty(mCFF, 0, 1), nullptr);
}

// A CID-keyed font of four glyphs with CIDs 0, 5, 7 and 102; FDSelect gives glyph 3 FD 2, whose
// local subroutine 0 draws a line and whose default width is 333.
CFFFontData CIDFont(Bytes fdSelect)
{
    CFFFontData f;
    f.cid = true;
    // Glyphs 1 to 3 share this charstring, and -107 plus the bias 107 calls local subroutine 0.
    // Any difference between them can therefore come only from the FD that FDSelect picks.
    const Bytes draw = Cat({Num(0), Num(0), Op(kRMoveTo), Num(-107), Op(kCallSubr), Op(kEndChar)});
    f.charStrings = {Op(kEndChar), draw, draw, draw};
    // Format 2 with three ranges of one glyph each: a two-byte first CID, then a two-byte count of
    // further glyphs, here 0.
    f.charset = {2, 0, 5, 0, 0, 0, 7, 0, 0, 0, 102, 0, 0};
    f.fdSelect = std::move(fdSelect);
    for (int fd = 0; fd < 3; ++fd) {
        CFFFontData::Private p;
        // Operator 20 is the default width. The charstrings carry no width of their own, so the
        // advance reveals the FD as well: 111, 222 or 333.
        p.extra = Cat({Num(111 * (fd + 1)), Op(20)});
        p.localSubrs = {Cat({Num(10 * (fd + 1)), Num(20 * (fd + 1)), Op(kRLineTo), Op(kReturn)})};
        f.fds.push_back(p);
    }
    return f;
}

TEST_F(CFFClassTest, CIDKeyedFontMapsCIDsAndDrawsWithTheGlyphsFD)
{
    // Format 3: glyphs 0..2 FD 0, glyph 3 FD 2, sentinel 4.
    const Bytes format3 = {3, 0, 2, 0, 0, 0, 0, 3, 2, 0, 4};
    // One FD per glyph after the format byte. Glyph 2 has FD 1 here but FD 0 in the format 3
    // table, so the checks below draw only glyphs 1 and 3, on which both tables agree.
    const Bytes format0 = {0, 0, 0, 1, 2};
    for (const Bytes& select : {format3, format0}) {
        ASSERT_EQ(Open(FontaraTest::BuildCFF(CIDFont(select))), 0);
        EXPECT_TRUE(mCFF->topDict.isCID);
        EXPECT_EQ(mCFF->fdCount, 3);
        EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 0), 0);
        // Glyph 0 is also the answer for a CID that is missing, so lastLookupFound is what tells
        // the cases apart. It describes the latest lookup only.
        EXPECT_FALSE(mCFF->lastLookupFound) << "CID 0 has no glyph";
        EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 5), 1);
        EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 7), 2);
        EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 102), 3);
        EXPECT_EQ(tsi_T2GetGlyphIndex(mCFF, 6), 0);
        EXPECT_EQ(mCFF->firstCID, 0);
        EXPECT_EQ(mCFF->lastCID, 102);
        // Reversal keeps the starting point, so a contour of two points looks the same either way
        // and Outline can be compared directly.
        EXPECT_EQ(Outline(3), (Points{{0, 0}, {30, 60}}));
        EXPECT_EQ(mAdvance, 333);
        EXPECT_EQ(mCFF->ascent, 60) << "CID 102's highest point";
        const Points first = Outline(1);
        EXPECT_EQ(first, (Points{{0, 0}, {10, 20}}));
        EXPECT_EQ(mAdvance, 111);
    }
}

TEST_F(CFFClassTest, FDSelectBeyondTheFDArrayDrawsNothing)
{
    // FD numbers 7 and 200 don't exist among the three FDs. Opening still succeeds; glyphs 1 and 2
    // come out empty without an error, and glyph 3 with its valid FD is drawn as usual.
    ASSERT_EQ(Open(FontaraTest::BuildCFF(CIDFont({0, 0, 7, 200, 2}))), 0);
    EXPECT_EQ(Outline(1), Points{});
    EXPECT_EQ(Outline(2), Points{});
    EXPECT_EQ(Outline(3), (Points{{0, 0}, {30, 60}}));
    // Format 3: glyphs 0..2 FD 0, glyph 3 FD 3 (one past the three FDs), sentinel 4.
    ASSERT_EQ(Open(FontaraTest::BuildCFF(CIDFont({3, 0, 2, 0, 0, 0, 0, 3, 3, 0, 4}))), 0);
    EXPECT_EQ(Outline(1), (Points{{0, 0}, {10, 20}}));
    EXPECT_EQ(Outline(3), Points{});
}

TEST_F(CFFClassTest, WidthIsTheExtraFirstOperand)
{
    struct Case {
        Bytes glyph;
        int advance;
        Points points;
    };
    const Bytes line = Cat({Num(10), Num(0), Op(kRLineTo)});
    // The first operator that clears the stack decides: one operand more than it needs is the
    // width. rmoveto needs two, hmoveto and vmoveto one, and a stem operator an even number. After
    // the stem case has taken its width, the later hmoveto has just its own operand. The
    // four-operand endchar also gives its first number as the width, which is why the last case
    // expects 0 and not the default 500.
    const Case cases[] = {
        {Cat({Num(600), Num(5), Num(7), Op(kRMoveTo), line, Op(kEndChar)}), 600, {{5, 7}, {15, 7}}},
        {Cat({Num(5), Num(7), Op(kRMoveTo), line, Op(kEndChar)}), 500, {{5, 7}, {15, 7}}},
        {Cat({Num(600), Num(5), Op(kHMoveTo), line, Op(kEndChar)}), 600, {{5, 0}, {15, 0}}},
        {Cat({Num(600), Num(5), Op(kVMoveTo), line, Op(kEndChar)}), 600, {{0, 5}, {10, 5}}},
        {Cat({Num(600), Num(0), Num(50), Op(1), Num(5), Op(kHMoveTo), line, Op(kEndChar)}),
         600,
         {{5, 0}, {15, 0}}},
        // endchar in the accented-character form: the first operand is the width, nothing drawn.
        {Cat({Num(600), Num(0), Num(0), Num(65), Num(66), Op(kEndChar)}), 600, {}},
        {Cat({Num(0), Num(0), Num(65), Num(66), Op(kEndChar)}), 0, {}},
    };
    for (const Case& c : cases) {
        CFFFontData f = OneGlyphFont(c.glyph);
        // Default width 500 and nominal width 0: a glyph without a width advances 500, and one
        // that states 600 advances 0 + 600.
        f.priv.extra = Cat({Num(500), Op(20), Num(0), Op(21)});
        EXPECT_EQ(Drawn(f), c.points);
        EXPECT_EQ(mAdvance, c.advance);
    }
}

TEST_F(CFFClassTest, HintMaskStepsOverItsMaskBytes)
{
    // Mask bytes 0x15 (rmoveto) and 0x05 (rlineto) would draw if they were read as operators.
    const Bytes after = Cat({Num(10), Num(0), Op(kRMoveTo), Num(5), Num(5), Op(kRLineTo), Op(kEndChar)});
    // The two numbers before hintmask count as one vertical stem even without a stem operator. One
    // stem needs one mask byte.
    CFFFontData f = OneGlyphFont(Cat({Num(1), Num(2), Op(kHintMask), {0x15}, after}));
    f.priv.extra = Cat({Num(444), Op(20)});
    EXPECT_EQ(Drawn(f), (Points{{10, 0}, {15, 5}}));
    EXPECT_EQ(mAdvance, 444) << "two operands before hintmask carry no width";
    EXPECT_EQ(mCFF->stemCount, 1);

    Bytes stems;
    for (int i = 0; i < 16; ++i)
        stems = Cat({stems, Num(i)});
    // Sixteen numbers make 8 stems and the pair before hintmask a ninth, so the mask grows from
    // one byte to two. Leaving out the implied stem would skip one byte only and run 0x05 as
    // rlineto.
    f = OneGlyphFont(Cat({stems, Op(kHStemHM), Num(1), Num(2), Op(kHintMask), {0x15, 0x05}, after}));
    EXPECT_EQ(Drawn(f), (Points{{10, 0}, {15, 5}}));
    EXPECT_EQ(mCFF->stemCount, 9);
}

TEST_F(CFFClassTest, SeventyNumbersKeepTheFirst64)
{
    Bytes numbers;
    for (int i = 1; i <= 70; ++i)
        numbers = Cat({numbers, Num(i)});
    // The 64 numbers kept make 32 lines, which with the starting point (0, 0) gives 33 points.
    // Keeping the last 64 would give 33 as well, so the end point settles it: x is 1 + 3 + ... +
    // 63 = 1024 and y is 2 + 4 + ... + 64 = 1056.
    const Points points = Drawn(OneGlyphFont(Cat({numbers, Op(kRLineTo), Op(kEndChar)})));
    ASSERT_EQ(points.size(), 33u);
    int x = 0;
    int y = 0;
    for (int i = 1; i <= 64; i += 2) {
        x += i;
        y += i + 1;
    }
    EXPECT_EQ(points.back(), std::make_pair(x, y));
}

TEST_F(CFFClassTest, ElevenNestedSubroutineCallsRunTen)
{
    CFFFontData f;
    // Subroutine k draws one unit up and calls k + 1.
    for (int k = 0; k < 11; ++k)
        f.priv.localSubrs.push_back(
            Cat({Num(0), Num(1), Op(kRLineTo), Num(k + 1 - 107), Op(kCallSubr), Op(kReturn)}));
    f.charStrings = {Op(kEndChar),
                     Cat({Num(0), Num(0), Op(kRMoveTo), Num(-107), Op(kCallSubr), Op(kEndChar)})};
    // Subroutines 0 to 9 fill the ten levels and each adds a point to the start, which makes 11.
    // The call to subroutine 10 is not carried out, and the glyph keeps what was drawn, up to (0,
    // 10).
    const Points points = Drawn(f);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.back(), std::make_pair(0, 10));
}

TEST_F(CFFClassTest, ContoursComeBackReversedFromTheSameStart)
{
    CFFFontData f = OneGlyphFont(Square());
    ASSERT_EQ(Open(FontaraTest::BuildCFF(f)), 0);
    EXPECT_EQ(Outline(1), (Points{{0, 0}, {0, 100}, {100, 100}, {100, 0}}));
    EXPECT_EQ(mContours, 1);
    // Past the CharStrings: an empty glyph.
    EXPECT_EQ(Outline(7), Points{});
}

TEST_F(CFFClassTest, ArithmeticOperators)
{
    // Each case leaves one number n on the stack; "n 0 rlineto" draws it as x.
    const Bytes exchDrop = Cat({Op(1228), Op(1218)});
    struct Case {
        Bytes ops;
        int x;
    };
    // exchDrop removes the number below the top, so three of them leave only what index fetched.
    // An index past the bottom takes the lowest number (9 gives 5), and a negative one takes the
    // top (7). In the roll cases two drops uncover the bottom: 1 2 3 rolled by 1 is 3 1 2, by -1
    // it is 2 3 1. The square root keeps its fraction, since 1.4142 * 1000 gives 1414.
    const Case cases[] = {
        {Bytes{28, 0xFB, 0x50}, -1200}, // a 16-bit number after byte 28
        {Bytes{28, 0x04, 0xB0}, 1200},
        {Cat({Num(7), Num(2), Op(kDiv)}), 3},
        {Cat({Num(7), Num(0), Op(kDiv)}), 0},
        {Cat({Num(81), Op(kSqrt)}), 9},
        {Cat({Num(2), Op(kSqrt), Num(1000), Op(1224)}), 1414},
        {Cat({Num(-4), Op(kSqrt)}), 0},
        {Cat({Num(0), Op(kSqrt)}), 0},
        {Cat({Num(5), Num(6), Num(7), Num(1), Op(kIndex), exchDrop, exchDrop, exchDrop}), 6},
        {Cat({Num(5), Num(6), Num(7), Num(9), Op(kIndex), exchDrop, exchDrop, exchDrop}), 5},
        {Cat({Num(5), Num(6), Num(7), Num(-1), Op(kIndex), exchDrop, exchDrop, exchDrop}), 7},
        {Cat({Num(1), Num(2), Num(3), Num(3), Num(1), Op(kRoll), Op(1218), Op(1218)}), 3},
        {Cat({Num(1), Num(2), Num(3), Num(3), Num(-1), Op(kRoll), Op(1218), Op(1218)}), 2},
        {Cat({Num(4), Num(1), Op(kGet), Op(1210)}), 4}, // no transient array: get gives 0
        {Cat({Num(3), Num(5), Num(1), Num(2), Op(1222)}), 3}, // ifelse: 1 <= 2 gives the first
        {Cat({Num(3), Num(5), Num(2), Num(1), Op(1222)}), 5},
        {Cat({Num(-9), Op(1209), Num(2), Op(1211)}), 7}, // abs, sub
        {Cat({Num(6), Op(1214), Num(6), Op(1215)}), 0}, // neg, eq
        {Cat({Num(6), Num(6), Op(1215), Num(0), Op(1204), Num(9), Op(1224)}), 9}, // eq, or, mul
    };
    for (const Case& c : cases) {
        const Points points = Drawn(
            OneGlyphFont(Cat({Num(0), Num(0), Op(kRMoveTo), c.ops, Num(0), Op(kRLineTo), Op(kEndChar)})));
        // A line of length 0 adds no point.
        const Points expected = c.x == 0 ? Points{{0, 0}} : Points{{0, 0}, {c.x, 0}};
        EXPECT_EQ(points, expected) << "expected x " << c.x;
    }
}

TEST_F(CFFClassTest, BadCharstringsStayWithinTheirArrays)
{
    // Eighty copies of a number push well past the 64 that the stack keeps; the drops below pull
    // as often from an empty stack.
    Bytes dups = Num(1);
    for (int i = 0; i < 80; ++i)
        dups = Cat({dups, Op(kDup)});
    Bytes pops;
    for (int i = 0; i < 80; ++i)
        pops = Cat({pops, Op(1218)});
    const Bytes bad[] = {
        dups,
        pops,
        Cat({Num(1), Num(5000), Op(kPut), Num(-3), Op(kGet)}),
        Cat({Num(0), Num(0), Num(0), Num(30), Op(kStore), Num(2), Num(-5), Num(99), Op(kLoad)}),
        Cat({Num(1), Num(100), Op(kRoll), Num(3), Num(-100), Op(kRoll), Num(-9), Op(kIndex)}),
        Cat({Num(1), Num(2), Num(3), Num(4), Num(5), Op(kRandom), Num(3), Op(16)}),
        Cat({Num(1), Op(kCallSubr), Num(1), Op(kCallGSubr), Num(-30000), Op(kCallSubr)}),
        Cat({Op(kFlex1), Op(1234), Op(1235), Op(1236), Op(kRRCurveTo), Op(24), Op(25), Op(26), Op(27), Op(30),
             Op(31)}),
        Cat({Fixed(INT_MAX), Fixed(INT_MAX), Op(kRMoveTo), Fixed(INT_MAX), Fixed(INT_MIN), Op(kRLineTo),
             Fixed(INT_MIN), Op(1209), Op(1230), Fixed(INT_MIN), Op(1214)}),
        Cat({Num(9), Op(kHintMask)}), // the mask runs past the charstring's end
        {12},
        {255, 1},
        {28},
    };
    for (const Bytes& b : bad) {
        // The endchar added here becomes part of the cut-off cases: {12} takes it as the second
        // byte of an escape, while {28} and {255, 1} take it as a number byte and still run out of
        // data.
        CFFFontData f = OneGlyphFont(Cat({b, Op(kEndChar)}));
        f.topDictExtra =
            Cat({Num(2), Num(1), Num(4), Num(0), Num(0), Op(1224)}); // two masters, 4 transient entries
        ASSERT_EQ(Open(FontaraTest::BuildCFF(f)), 0);
        // No outline is compared. What counts is that Glyph reports no error and still returns a
        // glyph, however broken the charstring.
        GlyphClass* g = Glyph(1);
        ASSERT_NE(g, nullptr);
        Delete_GlyphClass(g);
        f.topDictExtra.clear(); // and without multiple-master data
        ASSERT_EQ(Open(FontaraTest::BuildCFF(f)), 0);
        g = Glyph(1);
        ASSERT_NE(g, nullptr);
        Delete_GlyphClass(g);
    }
}

TEST_F(CFFClassTest, TransientArrayPutGetAndBlend)
{
    // 42 is stored in entry 3, the last of the four that the top DICT below provides, and fetched
    // again as the x of the line.
    CFFFontData f = OneGlyphFont(Cat({Num(0), Num(0), Op(kRMoveTo), Num(42), Num(3), Op(kPut), Num(3),
                                      Op(kGet), Num(0), Op(kRLineTo), Op(kEndChar)}));
    f.topDictExtra = Cat({Num(2), Real("0.5"), Real("0.5"), Num(4), Num(0), Num(0), Op(1224)});
    EXPECT_EQ(Drawn(f), (Points{{0, 0}, {42, 0}}));
    EXPECT_EQ(mCFF->topDict.transientCount, 4);
    // blend of one value with two masters: 10 + 0.5 x 20.
    f.charStrings[1] = Cat(
        {Num(0), Num(0), Op(kRMoveTo), Num(10), Num(20), Num(1), Op(16), Num(0), Op(kRLineTo), Op(kEndChar)});
    EXPECT_EQ(Drawn(f), (Points{{0, 0}, {20, 0}}));
}

// A bare CFF font's ItalicAngle becomes the caret slope as the sine and cosine of its size: the
// most negative angle a DICT can give (-32768, which has no positive 16.16 twin) is taken as the
// largest positive one instead of overflowing when negated.
class CFFFace : public FontaraTest::FaceFixture { };

TEST_F(CFFFace, ItalicAngleGivesTheCaretSlope)
{
    struct Case {
        Bytes angle;
        Fix16Dot16 dx;
        Fix16Dot16 dy;
    };
    // Only the size of the angle matters, so -90 and 90 give the same slope. In the last row the
    // cosine is written as the sine of 90 degrees minus the angle.
    const Case cases[] = {
        {Num(0), 0, kFixOne},
        {Num(-90), kFixOne, 0},
        {Num(90), kFixOne, 0},
        {Num(-32768), util_FixSin(INT32_MAX), util_FixSin(90 * kFixOne - INT32_MAX)},
    };
    for (const Case& c : cases) {
        CFFFontData f = OneGlyphFont(Square());
        f.topDictExtra = Cat({c.angle, Op(1202)});
        Bytes font = FontaraTest::BuildCFF(f);
        font.resize(std::max<size_t>(font.size(), 150)); // type detection reads the first 150 bytes
        ASSERT_EQ(OpenFace(font), 0);
        ASSERT_EQ(mType, kFontTypeCFF);
        FontWideMetrics h{};
        FontWideMetrics v{};
        GetFontWideOutlineMetrics(mSfnt, &h, &v);
        ASSERT_TRUE(h.isValid);
        EXPECT_NEAR(h.caretDx, c.dx, 2) << c.dx;
        EXPECT_NEAR(h.caretDy, c.dy, 2) << c.dy;
        // Setting a size takes the same metrics.
        EXPECT_EQ(SetPixels(12), 0);
    }
}

} // namespace
