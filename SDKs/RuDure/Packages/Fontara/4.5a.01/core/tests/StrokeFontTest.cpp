// Stroke fonts: the number forms of the glyph records, the ffst and ffhm tables, the pen radius,
// and fonts written by the data builder's stroke-font writer read back, stroked and rendered.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataBuilder/StrokeFontWriter.h"
#include "FontaraTestSupport.h"
#include "Fontara/StrokeFont.h"
#include "Fontara/T2K.h"

namespace {

using namespace Fontara;
using DataBuilder::StrokeComponent;
using DataBuilder::StrokeFontData;
using DataBuilder::StrokeGlyph;

// A point in font units. Equality lets whole contours be compared with EXPECT_EQ and single
// corners be looked up with std::find.
struct Pt {
    int x, y;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};

// gtest picks this up when it prints a failed comparison, so a mismatch shows coordinates instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const Pt& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

// Feeds hand-written bytes straight to the number and table readers, with no font around them.
// Body's return value is dropped, so a test takes results out through captured references.
class StrokeFont : public FontaraTest::HandlerFixture {
protected:
    // Runs body(stream) over the bytes under an entry point; the error code.
    template <class Body>
    int OverBytes(const std::vector<uint8_t>& bytes, Body&& body)
    {
        // The stream is made and deleted inside the guarded call, so body must not keep it. An
        // error raised by the reader comes back as the return code, which is how the refusal of a
        // bad table is tested.
        return Guarded([&] {
            InputStream* in = New_InputStream3(mMem, bytes.data(), uint32_t(bytes.size()), nullptr);
            body(in);
            Delete_InputStream(in, nullptr);
        });
    }
};

TEST_F(StrokeFont, NumberForms)
{
    // A first byte of 0xEF stands for itself, while 0xF3 carries 3 in its low four bits and the
    // next byte joins from bit 4 up. The last row runs on for ten bytes, and the reader must take
    // them without error.
    const struct {
        std::vector<uint8_t> bytes;
        uint32_t value;
    } low[] = {
        {{0xF3, 0x05}, 83}, // 3 + (5 << 4)
        {{0xEF}, 0xEF},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, 0xFFFFFFFFu}, // bits past 32 dropped
    };
    for (const auto& c : low) {
        uint32_t value = 0;
        ASSERT_EQ(OverBytes(c.bytes, [&](InputStream* in) { value = ReadLowUnsignedNumber(in); }), 0);
        EXPECT_EQ(value, c.value);
    }
    uint16_t a = 0, b = 0;
    // 0x5A is 90, and the data is what remains above its lowest bit: 45, which splits into 5 and
    // 5.
    ASSERT_EQ(OverBytes({0x5A}, [&](InputStream* in) { ff_Read2Numbers(in, &a, &b); }), 0);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5) << "data 45 = 5 x 8 + 5";
    // The writer's encoders and the reader agree.
    for (const uint32_t v : {0u, 1u, 0xEFu, 0xF0u, 0x1234u, 0xFFFFu, 0x12345678u}) {
        std::vector<uint8_t> bytes;
        DataBuilder::PutLowUnsignedNumber(&bytes, v);
        uint32_t read = 0;
        ASSERT_EQ(OverBytes(bytes, [&](InputStream* in) { read = ReadLowUnsignedNumber(in); }), 0);
        EXPECT_EQ(read, v);
    }
    // The pair 15 and 7 packs to 15 x 8 + 7 = 127, the most that seven bits of data hold; 0x1234
    // with 3 mixes a large and a small value.
    for (const auto& [p, q] : {std::pair<uint16_t, uint16_t>{0, 0}, {15, 7}, {0xFFFF, 0xFFFF}, {0x1234, 3}}) {
        std::vector<uint8_t> bytes;
        DataBuilder::Put2Numbers(&bytes, p, q);
        // Both records go into one buffer on purpose: the four-number read starts correctly only
        // if the two-number read consumed exactly the bytes written for it. Masking the first two
        // values puts byte-sized numbers beside full 16-bit ones, as with 0x34, 3, 0x1234, 3.
        DataBuilder::Put4Numbers(&bytes, uint16_t(p & 0xFF), uint16_t(q & 0xFF), p, q);
        uint16_t n[6] = {};
        ASSERT_EQ(OverBytes(bytes,
                            [&](InputStream* in) {
                                ff_Read2Numbers(in, &n[0], &n[1]);
                                ff_Read4Numbers(in, &n[2], &n[3], &n[4], &n[5]);
                            }),
                  0);
        EXPECT_EQ(std::vector<uint16_t>(n, n + 6),
                  (std::vector<uint16_t>{p, q, uint16_t(p & 0xFF), uint16_t(q & 0xFF), p, q}));
    }
}

// Builds table bytes from 16-bit words, high byte first. The conversion to uint16_t comes before
// the shift so that a negative word gives its two's complement bytes: -2 becomes FF FE.
std::vector<uint8_t> Words(std::initializer_list<int> words)
{
    std::vector<uint8_t> out;
    for (const int w : words) {
        out.push_back(uint8_t(uint16_t(w) >> 8));
        out.push_back(uint8_t(w));
    }
    return out;
}

TEST_F(StrokeFont, StrokeParametersAndThePenRadius)
{
    // After the first two words the tables hold pairs of parameter number and value, and values
    // are stored in eighths: 4 gives 32 and 20 gives 160. In the last row the pair 9, 7 must be
    // passed over without losing the pair behind it, so the maximum becomes 12 x 8 = 96 while the
    // minimum stays 16.
    const struct {
        const char* reason;
        std::vector<uint8_t> table;
        bool present;
        int minimum, maximum;
    } cases[] = {
        {"no table: the defaults", {}, false, 16, 80},
        {"version 0 keeps the defaults", Words({0, 0, 1, 5, 2, 20}), true, 16, 80},
        {"version 1 sets them", Words({1, 0, 1, 4, 2, 20}), true, 32, 160},
        {"a parameter number above 4 is skipped", Words({1, 0, 9, 7, 2, 12}), true, 16, 96},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(OverBytes(c.table,
                            [&](InputStream* in) {
                                ffstClass* t = FF_New_ffstClass(mMem, c.present ? in : nullptr,
                                                                uint32_t(c.table.size()));
                                EXPECT_EQ(t->parameters[1], c.minimum) << c.reason;
                                EXPECT_EQ(t->parameters[2], c.maximum) << c.reason;
                                // A bare reader, zeroed except for the fields set here, is enough
                                // for the pen radius. Weight 0x8000 is one half in 16.16, so the
                                // radius lands midway between minimum and maximum: 48 for 16 and
                                // 80, 56 for 16 and 96. The non-zero grey level keeps whole-pixel
                                // widening out of the result.
                                sfntClass font{};
                                font.ffst = t;
                                font.strokeWeight = 0x8000;
                                font.greyLevel = 3;
                                EXPECT_EQ(ff_StrokePenRadius(&font), (c.minimum + c.maximum) / 2) << c.reason;
                                FF_Delete_ffstClass(t);
                            }),
                  0);
    }
}

TEST_F(StrokeFont, MonochromePensAreWholePixels)
{
    ASSERT_EQ(Guarded([&] {
                  ffstClass* t = FF_New_ffstClass(mMem, nullptr, 0); // radius 48 at weight one half
                  sfntClass font{};
                  font.ffst = t;
                  font.strokeWeight = 0x8000;
                  font.greyLevel = 0;
                  font.yScale = 69905; // 96 units are 1.6 pixels
                  // Scaled lengths are in 1/64 pixel: 102 / 64 is about 1.6 pixels, and 128 is 2
                  // pixels.
                  ASSERT_EQ(util_FixMul(96, font.yScale), 102);
                  // The two checks below pin the radius to the smallest one whose doubled, scaled
                  // width reaches 128; one unit less must fall short.
                  const int32_t r = ff_StrokePenRadius(&font);
                  EXPECT_GE(util_FixMul(2 * r, font.yScale), 128) << "widened to 2 pixels";
                  EXPECT_LT(util_FixMul(2 * (r - 1), font.yScale), 128) << "and no further";
                  font.greyLevel = 3;
                  EXPECT_EQ(ff_StrokePenRadius(&font), 48) << "grey pens keep their width";
                  FF_Delete_ffstClass(t);
              }),
              0);
}

TEST_F(StrokeFont, AdvanceWidths)
{
    // The count 3 is followed by the default 50, then the glyph numbers 2, 5, 9 and, in the same
    // order, their advances 10, 20, 30. Glyph 5 is second in the list, so it gets 20 x 8 = 160.
    const std::vector<uint8_t> table = Words({1, 0, 0, 3, 50, 0, 2, 5, 9, 10, 20, 30});
    ASSERT_EQ(OverBytes(table,
                        [&](InputStream* in) {
                            ffhmClass* t = FF_New_ffhmClass(mMem, in);
                            ASSERT_NE(t, nullptr);
                            EXPECT_EQ(FF_GetAW_ffhmClass(t, 5), 160);
                            EXPECT_EQ(FF_GetAW_ffhmClass(t, 9), 240);
                            EXPECT_EQ(FF_GetAW_ffhmClass(t, 3), 400) << "not listed: the default, times 8";
                            FF_Delete_ffhmClass(t);
                        }),
              0);
    // An unknown version is no error: the result is null and the entry point still returns 0,
    // unlike the oversized count below.
    ASSERT_EQ(OverBytes(Words({2, 0, 0, 0, 50, 0}),
                        [&](InputStream* in) { EXPECT_EQ(FF_New_ffhmClass(mMem, in), nullptr); }),
              0);
    EXPECT_EQ(
        OverBytes(Words({1, 0, 0x7FFF, 0, 50, 0}), [&](InputStream* in) { FF_New_ffhmClass(mMem, in); }),
        kErrReadPastEnd)
        << "a count beyond the table";
}

// A font written by the data builder: glyph 1 a horizontal line, glyph 2 a closed square, glyph 3
// glyph 1 plain, offset and scaled, and an L.
StrokeFontData SampleFont()
{
    // Coordinates and advances are in the writer's units, one eighth of what the reader returns:
    // the advance 140 reads back as 1120.
    StrokeFontData font;
    font.glyphs.resize(5);
    font.glyphs[0].advance = 120;
    font.glyphs[1].contours = {{{0, 0}, {100, 0}}};
    font.glyphs[1].advance = 140;
    // Repeating the first point is what closes a contour. Stroking then gives an outer and an
    // inner ring, where an open line gives one outline with caps.
    font.glyphs[2].contours = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}};
    font.glyphs[2].advance = 150;
    // The fields are kind, glyph, x and y offset, then the x and y scale deltas in 1/256 added to
    // a factor of 1: 256 doubles, 0 leaves the size alone. The order here differs from the order
    // read back, which expected contours must follow.
    font.glyphs[3].components = {{StrokeComponent::Kind::Scaled, 1, 0, 40, 256, 0},
                                 {StrokeComponent::Kind::Plain, 1},
                                 {StrokeComponent::Kind::Offset, 1, 11, 20}};
    font.glyphs[3].advance = 160;
    font.glyphs[4].contours = {{{20, 200}, {20, 0}, {120, 0}}};
    font.glyphs[4].advance = 170;
    font.charMap = {{u'-', 1}, {u'O', 2}, {u'=', 3}, {u'L', 4}};
    return font;
}

// Takes a font through the whole path: the writer makes the bytes, type detection and the table
// reader open them, and the tests look at glyphs or a rendered bitmap. Stream and reader have
// separate memory handlers, as in the engine.
class StrokeFontFile : public FontaraTest::Fixture {
protected:
    void Open(const StrokeFontData& data)
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteStrokeFont(data, &mBytes, &error)) << error;
        int err = 0;
        mStreamMem = tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = tsi_NewCustomSizeMemhandler(&err, 96);
        mStream = New_InputStream3(mStreamMem, mBytes.data(), uint32_t(mBytes.size()), &err);
        ASSERT_EQ(FF_FontTypeFromStream(mStream, &err), kFontTypeTrueType);
        mSfnt = FF_New_sfntClass(mMem, kFontTypeTrueType, 0, mStream, nullptr, nullptr, &err);
        ASSERT_EQ(err, 0);
    }
    void TearDown() override
    {
        // Users go before what they use: the scaler before the reader it was built on, the reader
        // before its handler and stream, the stream before its own handler. The null checks cover
        // a test whose Open stopped early or that made no scaler. The base class comes last, once
        // everything has been given back.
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
        Fixture::TearDown();
    }
    // The glyph's contours as the reader gives them (settings as given), with its advance.
    std::vector<std::vector<Pt>> Glyph(uint16_t index, int renderMarker, uint16_t* advance = nullptr)
    {
        std::vector<std::vector<Pt>> contours;
        // A marker of 0 gives the centre lines, 1 the stroked outline. The grey level keeps the
        // pen at its unrounded radius, so expected coordinates do not depend on a pixel size.
        mSfnt->renderMarker = renderMarker;
        mSfnt->hintMode = 0;
        mSfnt->greyLevel = 3;
        const int err = FontaraTest::RunEntry(mMem, [&] {
            uint16_t aw = 0, ah = 0;
            GlyphClass* g = GetGlyphByIndex(mSfnt, index, false, &aw, &ah);
            for (int c = 0; c < g->contourCount; ++c) {
                std::vector<Pt> points;
                // endPoint is inclusive, so the loop runs up to and including it.
                for (int i = g->startPoint[c]; i <= g->endPoint[c]; ++i)
                    points.push_back({g->origX[i], g->origY[i]});
                contours.push_back(points);
            }
            // The phantom points follow the real ones; the second of them carries the advance.
            // This holds for empty glyphs too, where pointCount is 0.
            EXPECT_EQ(g->origX[g->pointCount + 1], aw) << "the advance phantom";
            EXPECT_EQ(ah, 2048);
            if (advance)
                *advance = aw;
            Delete_GlyphClass(g);
        });
        EXPECT_EQ(err, 0);
        return contours;
    }

    std::vector<uint8_t> mBytes;
    tsiMemhandler* mStreamMem = nullptr;
    tsiMemhandler* mMem = nullptr;
    InputStream* mStream = nullptr;
    sfntClass* mSfnt = nullptr;
    T2K* mT2K = nullptr;
};

TEST_F(StrokeFontFile, CentreLinesReadBackScaledByEightAndRaisedByThePen)
{
    Open(SampleFont());
    ASSERT_NE(mSfnt->ffhm, nullptr);
    EXPECT_EQ(GetUPEM(mSfnt), 2048);
    uint16_t advance = 0;
    // The default pen at half weight, (16 + 80) / 2. Raising the centre line by it puts the lower
    // edge of a stroke at y = 0.
    const int r = 48;
    EXPECT_EQ(Glyph(1, 0, &advance), (std::vector<std::vector<Pt>>{{{0, r}, {800, r}}}));
    EXPECT_EQ(advance, 140 * 8);
    // Scaled (x twice, 40 up), plain, then offset (11 = 2 x 5 + 1 across, 20 up); components in
    // record order: plain, offset, scaled.
    EXPECT_EQ(Glyph(3, 0),
              (std::vector<std::vector<Pt>>{
                  {{0, r}, {800, r}}, {{88, 160 + r}, {888, 160 + r}}, {{0, 320 + r}, {1600, 320 + r}}}));
    EXPECT_TRUE(Glyph(0, 0).empty()) << "an empty record";
    EXPECT_TRUE(Glyph(9, 0).empty()) << "an index beyond the font";
}

// A scale delta of -256 is a factor of 0: the component's points collapse onto its offset on
// that axis, as every other factor scales them; the other axis keeps its own factor.
TEST_F(StrokeFontFile, AScaleDeltaOfMinus256CollapsesTheComponentOntoItsOffset)
{
    StrokeFontData font = SampleFont();
    // On x the factor is (256 - 256) / 256 = 0, so both 0 and 100 land on the offset 10 x 8 = 80.
    // On y the square keeps its size: 100 becomes 800 + 160 + r. The five points must survive
    // although some now coincide.
    font.glyphs[3].components = {{StrokeComponent::Kind::Scaled, 2, 10, 20, -256, 0}};
    Open(font);
    const int r = 48;
    EXPECT_EQ(Glyph(3, 0), (std::vector<std::vector<Pt>>{
                               {{80, 160 + r}, {80, 160 + r}, {80, 960 + r}, {80, 960 + r}, {80, 160 + r}}}));
}

TEST_F(StrokeFontFile, StrokingWithSquareCapsAndBevelJoins)
{
    Open(SampleFont());
    const int r = 48;
    // The line: a rectangle reaching the pen radius beyond both ends, sitting on the baseline.
    EXPECT_EQ(Glyph(1, 1),
              (std::vector<std::vector<Pt>>{{{-r, 0}, {-r, 2 * r}, {800 + r, 2 * r}, {800 + r, 0}}}));
    // The closed square: two rings; the L: one contour with a bevel at its corner.
    EXPECT_EQ(Glyph(2, 1).size(), 2u);
    const auto l = Glyph(4, 1);
    ASSERT_EQ(l.size(), 1u);
    // The corner (20, 0) is (160, 0) after scaling and (160, 48) after raising. The bevel runs
    // from (112, 48) to (160, 0); a miter would have reached (112, 0).
    const int cx = 160, cy = r; // the corner of the L's centre line
    EXPECT_NE(std::find(l[0].begin(), l[0].end(), Pt{cx - r, cy}), l[0].end()) << "bevel point";
    EXPECT_NE(std::find(l[0].begin(), l[0].end(), Pt{cx, cy - r}), l[0].end()) << "bevel point";
    EXPECT_EQ(std::find(l[0].begin(), l[0].end(), Pt{cx - r, cy - r}), l[0].end()) << "no miter";
}

TEST_F(StrokeFontFile, RendersThroughTheScaler)
{
    Open(SampleFont());
    int err = 0;
    mT2K = NewT2K(mMem, mSfnt, &err);
    ASSERT_EQ(err, 0);
    // 32 in 16.16 on both axes; at 72 dpi this makes 32 pixels per em.
    const Fix16Dot16 matrix[4] = {32 << 16, 0, 0, 32 << 16};
    T2K_NewTransformation(mT2K, true, 72, 72, matrix, true, &err);
    ASSERT_EQ(err, 0);
    const uint16_t dash = T2K_GetGlyphIndex(mT2K, u'-', &err);
    ASSERT_EQ(dash, 1);
    // The code passed is already a glyph index, hence T2K_CODE_IS_GINDEX. The bitmap comes out
    // with one bit per pixel, as the counting below expects.
    T2K_RenderGlyph(mT2K, dash, 0, 0, 0, T2K_SCAN_CONVERT | T2K_CODE_IS_GINDEX | T2K_TV_MODE, &err);
    ASSERT_EQ(err, 0);
    // 896 of 2048 units wide at 32 pixels per em, and a whole number of pixels tall.
    EXPECT_NEAR(mT2K->width, 896 * 32 / 2048, 1);
    EXPECT_GE(mT2K->height, 1);
    EXPECT_LE(mT2K->height, 3);
    EXPECT_NEAR(mT2K->advance.x / 65536.0, 140 * 8 * 32 / 2048.0, 0.5) << "1120 units";
    // The pen was widened to 2 whole pixels: two full rows, nothing else.
    int fullRows = 0, set = 0;
    for (int y = 0; y < mT2K->height; ++y) {
        int row = 0;
        // The leftmost pixel is the top bit of its byte: x = 9 is bit 6 of byte 1. Rows start
        // rowBytes apart, which need not follow from the width.
        for (int x = 0; x < mT2K->width; ++x)
            row += (mT2K->baseAddr[y * mT2K->rowBytes + (x >> 3)] >> (7 - (x & 7))) & 1;
        fullRows += row == mT2K->width;
        set += row;
    }
    EXPECT_EQ(fullRows, 2);
    // With two full rows found, a total of exactly twice the width leaves no stray pixel in a
    // third row.
    EXPECT_EQ(set, 2 * mT2K->width);
    // Comes after the last read of baseAddr, since purging gives up the rendered bitmap.
    T2K_PurgeMemory(mT2K, 1, &err);
}

} // namespace
