// Embedded bitmap strikes against FreeType's reading of the same fonts: the fonts in tests/strikes
// are made by Tools/DataBuilder/fonts/strike_fonts.py with fontTools (strikes.ttf: outlines and
// strikes at 10, 12, 13 and 14 ppem of depths 1, 2, 4 and 8, with a size substitution 11 -> 12;
// bitmap-only.ttf: strikes at 10 and 14 ppem, no outlines). Glyphs 1-7 are simple images of
// formats 1, 2, 6, 7, 5, 5, 5 (index formats 1, 3, 4, 1, 2, 2, 5); glyph 8 is a format 8 composite
// of glyphs 1 at (0, 0) and 2 at (3, 2); glyph 9 a format 9 composite of glyph 4 at (0, 0), glyph
// 1 at (2, 3) (reaching past the right edge) and glyph 2 at (6, 0) (at the right edge: not drawn).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/SbitClass.h"
#include "Fontara/T2K.h"

namespace {

using namespace Fontara;
using FontaraTest::Fixture;

// The common form for both sides of a comparison: the scaler's rendering and FreeType's strike are
// each unpacked to one int per pixel, so differing bit depths and row padding drop out before they
// are compared.
struct Image {
    int left = 0, top = 0, width = 0, height = 0, advance = 0;
    std::vector<int> pixels; // rows from the top

    // Coordinates count from the image's own top-left corner, not from the baseline, and are not
    // range-checked, so callers keep x below width and y below height.
    int At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    // Position and advance take part as well as the pixels, so a glyph with the right picture but
    // a wrong bearing still fails.
    bool operator==(const Image& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height &&
               advance == o.advance && pixels == o.pixels;
    }
};

// GoogleTest prints a failed EXPECT_EQ through this operator, giving the metrics and then one text
// line per pixel row.
std::ostream& operator<<(std::ostream& out, const Image& image)
{
    out << image.width << "x" << image.height << " at (" << image.left << ", " << image.top << ") advance "
        << image.advance << "\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            out << image.At(x, y) << (x + 1 < image.width ? " " : "\n");
    }
    return out;
}

std::string FontPath(const char* name)
{
    return std::string(FONTARA_STRIKE_FONTS) + "/" + name;
}

// The scaler over one font: the stream on a handler of its own, the reader and the scaler on
// another, as the text engine's outline fonts hold them.
class Scaler {
public:
    explicit Scaler(const std::string& path) : Scaler(FontaraTest::ReadFile(path)) { }
    explicit Scaler(std::vector<uint8_t> bytes) : mBytes(std::move(bytes))
    {
        // Two handlers keep the font stream apart from the reader and scaler: an error that shuts
        // mMem down leaves the stream for the destructor to release.
        int err = 0;
        mStreamMem = tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = tsi_NewCustomSizeMemhandler(&err, 96);
        mStream = New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        mSfnt = FF_New_sfntClass(mMem, kFontTypeTrueType, 0, mStream, nullptr, nullptr, &mError);
        // The scaler is built on the reader, so it is attempted after the reader succeeded; mError
        // then holds whichever step failed.
        if (mError == 0)
            mT2K = NewT2K(mMem, mSfnt, &mError);
        // The error has already shut this handler down, so the pointer is dropped to keep the
        // destructor from deleting it a second time.
        if (mError != 0)
            mMem = nullptr;
    }
    // Teardown runs against the order of construction: scaler, reader, their handler, then the
    // stream and its handler. The null checks skip whatever an error has already taken away; the
    // stream and its handler have no such check because Lost and Ended leave them alone.
    ~Scaler()
    {
        int err = 0;
        if (mT2K)
            DeleteT2K(mT2K, &err);
        if (mSfnt)
            FF_Delete_sfntClass(mSfnt, &err);
        if (mMem)
            tsi_DeleteMemhandler(mMem);
        Delete_InputStream(mStream, &err);
        tsi_DeleteMemhandler(mStreamMem);
    }
    // An error raised inside the scaler shut its handler down with everything the handler held.
    void Ended() { mT2K = nullptr, mSfnt = nullptr, mMem = nullptr; }
    // At 72 dpi one point is one pixel, so the matrix diagonal is simply the ppem in 16.16: 13
    // ppem gives 13 << 16 = 851968. The flag picks the top grey value, 255 when true and 126 when
    // false. A nonzero return means the scaler is gone and must not be used again.
    int SetSize(int ppem, bool eightBitGrey = true)
    {
        mT2K->eightBitGrey = eightBitGrey ? 1 : 0;
        const Fix16Dot16 matrix[4] = {ppem << 16, 0, 0, ppem << 16};
        int err = 0;
        T2K_NewTransformation(mT2K, true, 72, 72, matrix, true, &err);
        return Lost(err);
    }
    // Renders glyph index g; the image read as 0..255 (grey) or 0/1 (level 0).
    int Render(uint16_t g, uint8_t level, Image* image, int extraCmd = 0)
    {
        int err = 0;
        T2K_RenderGlyph(mT2K, g, 0, 0, level, T2K_SCAN_CONVERT | T2K_CODE_IS_GINDEX | extraCmd, &err);
        // Lost has cleared mT2K by now, so the function has to leave before reading any result
        // field.
        if (Lost(err))
            return err;
        const T2K* t = mT2K;
        // Edges are in 26.6 fixed point, and the shift rounds down to whole pixels, also below
        // zero: -64 gives -1. The advance further down is 16.16 and loses its fraction the same
        // way.
        image->left = t->fLeft26Dot6 >> 6;
        image->top = t->fTop26Dot6 >> 6;
        image->width = t->width;
        image->height = t->height;
        image->advance = t->advance.x >> 16;
        // Filling with zeros first gives a rendering without a bitmap a blank image of the stated
        // size.
        image->pixels.assign(static_cast<size_t>(t->width * t->height), 0);
        for (int y = 0; y < t->height && t->baseAddr; ++y)
            for (int x = 0; x < t->width; ++x) {
                // Rows are rowBytes apart, which differs from the width at level 0: eight pixels
                // share a byte there, leftmost in the highest bit, so x = 10 is bit 5 of byte 1.
                const uint8_t* row = t->baseAddr + y * t->rowBytes;
                image->pixels[static_cast<size_t>(y * t->width + x)] =
                    level ? row[x] : (row[x >> 3] >> (7 - (x & 7))) & 1;
            }
        int purged = 0;
        // Purging comes last because the loops above read the pixels from the scaler's own buffer.
        // Its error code becomes the result of Render.
        T2K_PurgeMemory(mT2K, 1, &purged);
        return purged;
    }
    // Valid while the reader is alive; after Lost or Ended mSfnt is null and this must not be
    // called.
    blocClass* Bloc() const { return static_cast<blocClass*>(mSfnt->bloc); }

    std::vector<uint8_t> mBytes;
    tsiMemhandler* mStreamMem = nullptr;
    // Owns the reader and the scaler. Null here means an error has closed it, and then mSfnt and
    // mT2K must not be used either.
    tsiMemhandler* mMem = nullptr;
    InputStream* mStream = nullptr;
    sfntClass* mSfnt = nullptr;
    T2K* mT2K = nullptr;
    // Set during construction and not touched later; errors after that come back from SetSize and
    // Render.
    int mError = 0;

private:
    // Passes the error through, and on a nonzero one forgets the three pointers that went down
    // with the handler, so the destructor does not free them again.
    int Lost(int err)
    {
        if (err) {
            mT2K = nullptr;
            mSfnt = nullptr;
            mMem = nullptr;
        }
        return err;
    }
};

// FreeType's strike bitmap of glyph g at ppem, its stored values (0 .. 2^depth - 1).
Image FreeTypeStrike(FT_Face face, int ppem, uint16_t g)
{
    Image image;
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(ppem), static_cast<FT_UInt>(ppem)), 0);
    // FT_LOAD_DEFAULT lets FreeType take an embedded strike but does not rasterize outlines, so a
    // glyph without a strike arrives in outline format and the format check below reports it.
    EXPECT_EQ(FT_Load_Glyph(face, g, FT_LOAD_DEFAULT), 0) << "glyph " << g << " at " << ppem;
    const FT_GlyphSlot s = face->glyph;
    EXPECT_EQ(s->format, FT_GLYPH_FORMAT_BITMAP) << "FreeType used the strike";
    const FT_Bitmap& b = s->bitmap;
    image.left = s->bitmap_left;
    image.top = s->bitmap_top;
    image.width = static_cast<int>(b.width);
    image.height = static_cast<int>(b.rows);
    // FreeType's advance is in 26.6 fixed point; the shift leaves whole pixels.
    image.advance = static_cast<int>(s->advance.x >> 6);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = b.buffer + y * b.pitch;
        for (int x = 0; x < image.width; ++x) {
            int v = 0;
            // Packed pixels run from the high bits down. With two bits each, x = 5 lies in byte 1
            // at shift 6 - 2 = 4; with four bits, x = 3 lies in byte 1 at shift 0. Eight-bit
            // pixels are taken as they are.
            switch (b.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                v = (row[x >> 3] >> (7 - (x & 7))) & 1;
                break;
            case FT_PIXEL_MODE_GRAY2:
                v = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
                break;
            case FT_PIXEL_MODE_GRAY4:
                v = (row[x >> 1] >> (4 - 4 * (x & 1))) & 15;
                break;
            default:
                v = row[x];
                break;
            }
            image.pixels.push_back(v);
        }
    }
    return image;
}

// The stored values as the scaler's output must give them.
Image Mapped(Image image, int depth, bool grey, int greyMax)
{
    // At level 0 a pixel is set from the middle of its range up: 2 of 3, 8 of 15, 128 of 255. In
    // grey the range is stretched to greyMax: two-bit values become 0, 85, 170, 255 or 0, 42, 84,
    // 126. Four-bit values are multiplied by 17 for 255, while for 126 the stored 8 gives 64 + 4 =
    // 68 and 15 gives 120 + 6 = 126. Eight-bit values are rounded to the nearest step of 126.
    for (int& v : image.pixels) {
        if (!grey)
            v = depth == 1 ? v : (v >= (1 << depth) / 2 ? 1 : 0);
        else if (depth == 1)
            v = v ? greyMax : 0;
        else if (depth == 2)
            v = v * greyMax / 3;
        else if (depth == 4)
            v = greyMax == 126 ? 8 * v + ((v / 2) & 6) : 17 * v;
        else
            v = greyMax == 255 ? v : (v * 126 + 127) / 255;
    }
    return image;
}

// Nearest-neighbour scaling of an image from strike size `from` to `to` ppem, pixels and metrics.
Image Scaled(const Image& src, int to, int from)
{
    // Maps output index i to a source index, with n source and m output pixels. Shrinking 9
    // columns to 8, output 4 needs (k + 1) * 8 >= 40 and takes source 4, while output 5 needs 49
    // and takes source 6, so source column 5 is dropped. For the last output pixel the right side
    // is at most n * m, so k stays below n and At stays in range.
    auto pick = [](int i, int n, int m) { // smallest k >= 0 with (k + 1) m >= n / 2 + i n
        int k = 0;
        while ((k + 1) * m < n / 2 + i * n)
            ++k;
        return k;
    };
    // Adding half the divisor rounds to nearest: 9 pixels from 14 to 12 ppem give (108 + 7) / 14 =
    // 8. Width and height below follow the same rule.
    auto metric = [&](int v) { return (v * to + from / 2) / from; };
    Image out;
    out.width = (src.width * to + from / 2) / from;
    out.height = (src.height * to + from / 2) / from;
    out.left = metric(src.left);
    out.top = metric(src.top);
    out.advance = metric(src.advance);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back(src.At(pick(x, src.width, out.width), pick(y, src.height, out.height)));
    return out;
}

class SbitTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
    }
    void TearDown() override
    {
        // Faces belong to the library, and FT_Done_FreeType destroys those still open, so they
        // have to be released before it.
        for (FT_Face face : mFaces)
            FT_Done_Face(face);
        FT_Done_FreeType(mLibrary);
        Fixture::TearDown();
    }
    // Opens the scaler's own bytes in FreeType, so both sides read the same font. The fixture
    // keeps the face and releases it in TearDown; callers must not.
    FT_Face Face(const Scaler& scaler)
    {
        FT_Face face = nullptr;
        // FreeType does not copy a memory font, so glyphs can be loaded from this face while the
        // Scaler holding the bytes exists.
        EXPECT_EQ(FT_New_Memory_Face(mLibrary, scaler.mBytes.data(),
                                     static_cast<FT_Long>(scaler.mBytes.size()), 0, &face),
                  0);
        mFaces.push_back(face);
        return face;
    }

    FT_Library mLibrary = nullptr;
    std::vector<FT_Face> mFaces;
};

struct StrikeCase {
    int ppem;
    int depth;
};
// Has to match the strikes in strikes.ttf: a wrong depth here would send the reference values
// through the wrong branch of Mapped.
constexpr StrikeCase kStrikes[] = {{10, 1}, {12, 2}, {13, 4}, {14, 8}};

TEST_F(SbitTest, StrikesAtTheirOwnSizeEqualFreeTypes)
{
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    FT_Face face = Face(scaler);
    for (const StrikeCase& strike : kStrikes) {
        for (const bool eightBit : {true, false}) {
            ASSERT_EQ(scaler.SetSize(strike.ppem, eightBit), 0);
            // The highest grey the scaler should give under this flag; Mapped leaves it unused at
            // level 0, where pixels are 0 or 1.
            const int greyMax = eightBit ? 255 : 126;
            // FreeType merges composites of deeper strikes by other rules (CompositesMergeTheirComponents).
            for (uint16_t g = 1; g <= (strike.depth == 1 ? 8 : 7); ++g) {
                // Stored values are fetched once and mapped separately for each level below.
                const Image reference = FreeTypeStrike(face, strike.ppem, g);
                for (const uint8_t level : {uint8_t(0), uint8_t(3)}) {
                    Image image;
                    ASSERT_EQ(scaler.Render(g, level, &image), 0);
                    // Shows that the image came from the strike and not from the font's outline at
                    // the same size.
                    EXPECT_EQ(scaler.mT2K->embeddedBitmapWasUsed, 1);
                    EXPECT_EQ(image, Mapped(reference, strike.depth, level != 0, greyMax))
                        << "glyph " << g << " at " << strike.ppem << " ppem, depth " << strike.depth
                        << ", level " << int(level) << ", maximum " << greyMax;
                }
            }
        }
    }
}

TEST_F(SbitTest, FourBitPixelsToSevenBitGrey)
{
    // Stored 15, 8 and 1 become 126, 68 and 8 when the scaler's grey stops at 126.
    const std::map<int, int> kExpected = {{15, 126}, {8, 68}, {1, 8}};
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    FT_Face face = Face(scaler);
    // 13 ppem selects the four-bit strike, and false selects the 126 range.
    ASSERT_EQ(scaler.SetSize(13, false), 0);
    // Collects which of the expected values were met. Without it the test would pass even if no
    // glyph held any of them.
    std::set<int> seen;
    for (uint16_t g = 1; g <= 7; ++g) {
        const Image stored = FreeTypeStrike(face, 13, g);
        Image image;
        ASSERT_EQ(scaler.Render(g, 3, &image), 0);
        // Both vectors are walked with one index below, so a size mismatch has to stop the test
        // here.
        ASSERT_EQ(image.pixels.size(), stored.pixels.size());
        for (size_t i = 0; i < stored.pixels.size(); ++i) {
            const auto it = kExpected.find(stored.pixels[i]);
            if (it == kExpected.end())
                continue;
            EXPECT_EQ(image.pixels[i], it->second) << "stored " << it->first;
            seen.insert(it->first);
        }
    }
    EXPECT_EQ(seen.size(), kExpected.size()) << "the fixture holds each of the values";
}

TEST_F(SbitTest, CompositesMergeTheirComponents)
{
    // Each component as FreeType reads it, drawn with its top-left corner at its offset and clipped
    // at the composite's edges; monochrome pixels are ORed, grey ones keep the greater value.
    const struct {
        // Width and height are the composite's own and set the clipping edges. Components may
        // reach past them.
        uint16_t glyph;
        int width, height;
        std::vector<std::array<int, 3>> components; // glyph, x, y
    } composites[] = {
        {8, 10, 8, {{1, 0, 0}, {2, 3, 2}}},
        {9, 6, 9, {{4, 0, 0}, {1, 2, 3}, {2, 6, 0}}}, // glyph 1 reaches past the edge, glyph 2 starts at it
    };
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    FT_Face face = Face(scaler);
    for (const StrikeCase& strike : kStrikes) {
        ASSERT_EQ(scaler.SetSize(strike.ppem), 0);
        for (const auto& composite : composites) {
            for (const uint8_t level : {uint8_t(0), uint8_t(3)}) {
                Image image;
                ASSERT_EQ(scaler.Render(composite.glyph, level, &image), 0);
                // The size is settled before the pixels, as the expected buffer is laid out with
                // the composite's width and clipped to its height.
                ASSERT_EQ(image.width, composite.width);
                ASSERT_EQ(image.height, composite.height);
                std::vector<int> expected(size_t(composite.width * composite.height), 0);
                for (const auto& [glyph, px, py] : composite.components) {
                    // A component starting at or past the right edge adds nothing: glyph 2 at x =
                    // 6 in a composite 6 wide is passed over without being loaded.
                    if (px >= composite.width)
                        continue;
                    // Values are mapped before merging, so at level 0 the maximum of 0 and 1 below
                    // acts as an OR, and in grey it keeps the stronger pixel.
                    const Image part = Mapped(FreeTypeStrike(face, strike.ppem, uint16_t(glyph)),
                                              strike.depth, level != 0, 255);
                    for (int y = 0; y < part.height && py + y < composite.height; ++y)
                        for (int x = 0; x < part.width && px + x < composite.width; ++x) {
                            // Moves a component pixel to its place in the composite: in glyph 8,
                            // 10 wide, the top-left pixel of glyph 2 at (3, 2) lands at 2 * 10 + 3
                            // = 23.
                            int& out = expected[static_cast<size_t>((py + y) * composite.width + px + x)];
                            out = std::max(out, part.At(x, y));
                        }
                }
                EXPECT_EQ(image.pixels, expected) << "glyph " << composite.glyph << " at " << strike.ppem
                                                  << " ppem, level " << int(level) << "\n"
                                                  << image;
            }
        }
    }
}

TEST_F(SbitTest, OtherSizesOfAFontWithOutlinesRenderTheOutline)
{
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    // 20 ppem has neither a strike nor a substitution record, which leaves the outline as the
    // source.
    ASSERT_EQ(scaler.SetSize(20), 0);
    Image image;
    ASSERT_EQ(scaler.Render(1, 0, &image), 0);
    EXPECT_EQ(scaler.mT2K->embeddedBitmapWasUsed, 0);
    EXPECT_GT(image.width, 0);
    // With 1000 units to the em, 530 * 20 / 1000 = 10.6 pixels, which fill 11 rows.
    EXPECT_EQ(image.height, 11) << "the outline's 530 units at 20 ppem";
    // With a rotated matrix strikes are not used either.
    const Fix16Dot16 rotated[4] = {0, 10 << 16, -(10 << 16), 0};
    int err = 0;
    // The quarter turn keeps size 10, which does have a strike, so the matrix is what rules the
    // strike out here. SetSize builds upright matrices, hence the direct call.
    T2K_NewTransformation(scaler.mT2K, true, 72, 72, rotated, true, &err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(scaler.Render(1, 0, &image), 0);
    EXPECT_EQ(scaler.mT2K->embeddedBitmapWasUsed, 0);
}

TEST_F(SbitTest, ABitmapOnlyFontScalesTheNearestLargerStrike)
{
    Scaler scaler(FontPath("bitmap-only.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    FT_Face face = Face(scaler);
    // 12 lies 2 ppem from both strikes, 10 and 14, so the choice rests on enlarging costing more
    // than shrinking.
    ASSERT_EQ(scaler.SetSize(12), 0);
    for (uint16_t g = 1; g <= 8; ++g) {
        Image image;
        ASSERT_EQ(scaler.Render(g, 0, &image), 0);
        EXPECT_EQ(scaler.mT2K->embeddedBitmapWasUsed, 1);
        EXPECT_EQ(scaler.Bloc()->gInfo.substitutePpemX, 14) << "cost 4 against 16 for the 10 strike";
        // The stored values are compared without Mapped because this strike's pixels are already
        // the 0 and 1 that level 0 gives.
        EXPECT_EQ(image, Scaled(FreeTypeStrike(face, 14, g), 12, 14)) << "glyph " << g;
    }
}

TEST_F(SbitTest, ASubstitutionRecordNamesTheStrike)
{
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    FT_Face face = Face(scaler);
    ASSERT_EQ(scaler.SetSize(11), 0);
    // Stops at glyph 7 because the substitute strike is two bits deep, and FreeType merges
    // composites of such strikes by other rules.
    for (uint16_t g = 1; g <= 7; ++g) {
        Image image;
        ASSERT_EQ(scaler.Render(g, 3, &image), 0);
        EXPECT_EQ(scaler.mT2K->embeddedBitmapWasUsed, 1);
        EXPECT_EQ(scaler.Bloc()->gInfo.substitutePpemX, 12);
        // Mapping before scaling matches either order in the scaler, since nearest-neighbour
        // picking copies single values and does not blend them.
        EXPECT_EQ(image, Scaled(Mapped(FreeTypeStrike(face, 12, g), 2, true, 255), 11, 12)) << "glyph " << g;
    }
}

TEST_F(SbitTest, StrikeLineMetricsReplaceTheOutlineOnes)
{
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    ASSERT_EQ(scaler.SetSize(13), 0);
    // A reference into the scaler, so the checks after each later SetSize see the new metrics
    // without fetching them again.
    const T2KFontMetrics& hori = scaler.mT2K->hori;
    ASSERT_TRUE(hori.isValid);
    EXPECT_EQ(hori.ascender.y, 11 << 16) << "the strike's ascender, ppem - 2";
    EXPECT_EQ(hori.descender.y, -2 << 16);
    EXPECT_EQ(hori.maxAdvance.x, 14 << 16);
    EXPECT_EQ(hori.lineGap.y, 0);
    ASSERT_EQ(scaler.SetSize(11), 0);
    // The division comes before the shift, so the ascender is rounded to whole pixels first: 116 /
    // 12 = 9, then 9 << 16.
    EXPECT_EQ(hori.ascender.y, (10 * 11 + 6) / 12 << 16) << "the 12 strike's 10 scaled to 11";
    ASSERT_EQ(scaler.SetSize(20), 0);
    // The outline's metrics are not rounded to pixels, so a difference of 1 << 10, a 64th of a
    // pixel in 16.16, is allowed.
    EXPECT_NEAR(hori.ascender.y, 16 << 16, 1 << 10) << "no strike: about the outline's 800 units";
}

// Runs the lookup and extraction directly on the reader's index, as the scaler does.
class SbitExtractTest : public SbitTest {
protected:
    // The lookup fills the record and the extraction then completes that same record with metrics
    // and bitmap, so the order is fixed. A greyMax of 0 asks for metrics without pixels. The
    // caller hands a bitmap back through Free.
    SbitGlyphRecord Extract(Scaler& scaler, uint16_t g, int ppem, uint8_t grey, int greyMax, int cmd)
    {
        SbitGlyphRecord record{};
        const int err = FontaraTest::RunEntry(scaler.mMem, [&] {
            EXPECT_EQ(FindGlyph_blocClass(scaler.Bloc(), nullptr, g, uint16_t(ppem), uint16_t(ppem), &record),
                      1);
            ExtractBitMap_blocClass(scaler.Bloc(), nullptr, &record, scaler.mStream, scaler.mSfnt->ebdtOffset,
                                    grey, 0, greyMax, cmd);
        });
        EXPECT_EQ(err, 0);
        return record;
    }
    // The bitmap comes from the scaler's handler, so it goes back to that handler while the scaler
    // is still alive, once per record.
    void Free(Scaler& scaler, SbitGlyphRecord& record) { tsi_DeAllocMem(scaler.mMem, record.baseAddr); }
};

TEST_F(SbitExtractTest, HorizontalLcdTriplesTheWidth)
{
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    SbitGlyphRecord plain = Extract(scaler, 3, 14, 3, 255, 0);
    SbitGlyphRecord lcd = Extract(scaler, 3, 14, 3, 255, T2K_LCD_HOR_RGB);
    ASSERT_NE(plain.baseAddr, nullptr);
    ASSERT_NE(lcd.baseAddr, nullptr);
    EXPECT_EQ(lcd.metrics.width, 3 * plain.metrics.width);
    EXPECT_EQ(lcd.metrics.height, plain.metrics.height);
    EXPECT_EQ(lcd.metrics.horiBearingX, 3 * plain.metrics.horiBearingX);
    EXPECT_EQ(lcd.metrics.horiAdvance, plain.metrics.horiAdvance) << "the advance is not an LCD edge";
    // Each plain pixel must appear three times in a row: LCD columns 0, 1 and 2 all equal plain
    // column 0. The two bitmaps have their own row lengths, so each is indexed with its own
    // rowBytes.
    for (int y = 0; y < plain.metrics.height; ++y)
        for (int x = 0; x < lcd.metrics.width; ++x)
            ASSERT_EQ(lcd.baseAddr[y * lcd.rowBytes + x], plain.baseAddr[y * plain.rowBytes + x / 3])
                << x << "," << y;
    Free(scaler, plain);
    Free(scaler, lcd);
}

TEST_F(SbitExtractTest, MetricsOnlyAllocatesNoBitmap)
{
    Scaler scaler(FontPath("bitmap-only.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    SbitGlyphRecord full = Extract(scaler, 3, 12, 0, 1, 0);
    // Differs from the call above in greyMax alone, 0 against 1, so any difference in the results
    // comes from leaving out the bitmap. There is nothing to free for this record.
    SbitGlyphRecord metrics = Extract(scaler, 3, 12, 0, 0, 0);
    EXPECT_EQ(metrics.baseAddr, nullptr);
    EXPECT_EQ(metrics.rowBytes, 0);
    EXPECT_EQ(metrics.metrics.width, full.metrics.width) << "scaled from 14 like the bitmap";
    EXPECT_EQ(metrics.metrics.horiAdvance, full.metrics.horiAdvance);
    EXPECT_EQ(full.metrics.width, (9 * 12 + 7) / 14);
    Free(scaler, full);
}

// A strike scaled so far that its grey rendering would pass the largest bitmap is refused as one
// the memory handler cannot give; its metrics alone are still answered.
TEST_F(SbitExtractTest, ARenderingPastTheLargestBitmapIsRefusedButItsMetricsAreNot)
{
    // Glyph 3 is 9 pixels wide in the 14 ppem strike, so here it becomes (54000 + 7) / 14 = 3857
    // wide, and the grey bitmap would take about 6.6 million bytes.
    constexpr uint16_t kPpem = 6000;
    for (const int greyMax : {255, 0}) {
        SCOPED_TRACE(greyMax);
        // Each pass opens its own scaler, because the refused rendering ends the one it ran on.
        Scaler scaler(FontPath("bitmap-only.ttf"));
        ASSERT_EQ(scaler.mError, 0);
        SbitGlyphRecord record{};
        const int err = FontaraTest::RunEntry(scaler.mMem, [&] {
            ASSERT_EQ(FindGlyph_blocClass(scaler.Bloc(), nullptr, 3, kPpem, kPpem, &record), 1);
            ExtractBitMap_blocClass(scaler.Bloc(), nullptr, &record, scaler.mStream, scaler.mSfnt->ebdtOffset,
                                    greyMax ? 3 : 0, 0, greyMax, 0);
        });
        if (greyMax != 0) {
            EXPECT_EQ(err, kErrNoMemory) << "about 3,857 x 1,714 grey bytes";
            // The error closed the handler outside Render and SetSize, so the pointers must be
            // dropped by hand before the destructor runs.
            scaler.Ended();
        } else {
            EXPECT_EQ(err, 0);
            EXPECT_EQ(record.metrics.width, (9 * kPpem + 7) / 14);
            EXPECT_EQ(record.baseAddr, nullptr);
        }
    }
}

TEST_F(SbitExtractTest, SelfReferencingCompositesEnd)
{
    Scaler scaler(FontPath("strikes.ttf"));
    ASSERT_EQ(scaler.mError, 0);
    // Glyph 8's first component becomes glyph 8 itself: small metrics (5), a pad byte, the count.
    SbitGlyphRecord where{};
    // This lookup serves to find where glyph 8's data starts, so that its bytes can be changed in
    // place.
    ASSERT_EQ(FontaraTest::RunEntry(scaler.mMem,
                                    [&] { FindGlyph_blocClass(scaler.Bloc(), nullptr, 8, 14, 14, &where); }),
              0);
    // Five metric bytes, one pad byte and a two-byte count make 8, which leads to the first
    // component's glyph code.
    const size_t code = scaler.mSfnt->ebdtOffset + where.offset + 8;
    // Confirms that the big-endian code found there is glyph 1 before it is overwritten; its high
    // byte is 0, so changing the low byte is enough.
    ASSERT_EQ(scaler.mBytes[code] << 8 | scaler.mBytes[code + 1], 1);
    scaler.mBytes[code + 1] = 8;
    SbitGlyphRecord record = Extract(scaler, 8, 14, 3, 255, 0);
    // Getting here at all shows that the recursion stops; the width is still the composite's own
    // 10.
    EXPECT_EQ(record.metrics.width, 10);
    Free(scaler, record);
}

TEST_F(SbitTest, DamagedStrikeIndexesAreRefused)
{
    const std::vector<uint8_t> bytes = FontaraTest::ReadFile(FontPath("strikes.ttf"));
    // The EBLC table's offset from the table directory.
    size_t eblc = 0;
    // Table records start at byte 12 and take 16 bytes each: tag, checksum, offset, length. The
    // offset is therefore the big-endian number at i + 8. The first condition keeps reads inside
    // the file, the second stops after 32 records.
    for (size_t i = 12; i + 16 <= bytes.size() && i < 12 + 16 * 32; i += 16)
        if (std::string(bytes.begin() + long(i), bytes.begin() + long(i) + 4) == "EBLC")
            eblc = size_t(bytes[i + 8]) << 24 | size_t(bytes[i + 9]) << 16 | size_t(bytes[i + 10]) << 8 |
                   bytes[i + 11];
    // Zero means the tag was not found; going on would damage the font's header instead of its
    // strike index.
    ASSERT_NE(eblc, 0u);
    // Offsets count from the EBLC header: the strike count is at 4, and the first strike's record
    // starts at 8 with its subtable array offset, followed 8 bytes later by its subtable count.
    const struct {
        const char* reason;
        size_t at;
        std::vector<uint8_t> value;
    } cases[] = {
        {"a strike count far beyond the table", eblc + 4, {0x7F, 0xFF, 0xFF, 0xFF}},
        {"a subtable count far beyond the table", eblc + 8 + 8, {0x0F, 0xFF, 0xFF, 0xFF}},
        {"a subtable array beyond the table", eblc + 8, {0x00, 0xFF, 0xFF, 0x00}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one damage from hiding another.
        std::vector<uint8_t> damaged = bytes;
        std::copy(c.value.begin(), c.value.end(), damaged.begin() + long(c.at));
        Scaler scaler(damaged);
        // The error must already be there after construction, before a size is set or a glyph is
        // asked for.
        EXPECT_EQ(scaler.mError, kErrReadPastEnd) << c.reason;
    }
}

} // namespace
