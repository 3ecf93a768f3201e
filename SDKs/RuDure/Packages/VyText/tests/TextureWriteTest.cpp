#include <gtest/gtest.h>

#include <squish.h>

#include <cstring>
#include <optional>
#include <vector>

#include "MemoryGlyphCache.h"

using namespace Vy::Text;
using VyTextTest::MemoryGlyphCache;

namespace {

constexpr uint32_t kSentinel = 0x5A5A5A5A;

uint32_t Word(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t i = 0;
    for (uint32_t word : words)
        std::memcpy(&bytes[4 * i++], &word, 4);
    return bytes;
}

struct ConversionCase {
    const char* name;
    unsigned dstFormat;
    unsigned srcFormat;
    std::vector<uint8_t> src; // 3 x 2 pixels
    unsigned srcStride;
    std::optional<std::vector<uint32_t>> expected; // none: nothing is written
};

// Each case writes a 3 x 2 source at (2, 1) of an 8 x 4 destination filled with a sentinel.
TEST(VyTextWriteTextureArea, ConvertsEachSourceIntoEachFormat)
{
    const std::vector<uint8_t> bits = {0xA0, 0x60}; // rows 1 0 1 and 0 1 1, most significant first
    const std::vector<uint8_t> bytes = {0x00, 0x80, 0xFF, 0x11, 0x22, 0x33};
    // Rows 13 bytes apart in the buffer as given, but 32-bit rows step by 12 (rounded down).
    const std::vector<uint8_t> words =
        Words({0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666, 0x77777777});
    const ConversionCase cases[] = {
        {"bits to 8", 8, 1, bits, 1, std::vector<uint32_t>{0xFF, 0, 0xFF, 0, 0xFF, 0xFF}},
        {"bytes to 8", 8, 8, bytes, 3, std::vector<uint32_t>{0x00, 0x80, 0xFF, 0x11, 0x22, 0x33}},
        {"words to 8", 8, 32, words, 13, std::nullopt},
        {"bits to 32", 32, 1, bits, 1,
         std::vector<uint32_t>{0xFFFFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
        {"bytes to 32", 32, 8, bytes, 3,
         std::vector<uint32_t>{0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0x11FFFFFF, 0x22FFFFFF, 0x33FFFFFF}},
        {"words to 32", 32, 32, words, 13,
         std::vector<uint32_t>{0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666}},
        {"33 to 32", 32, 33, words, 13, std::nullopt},
        {"bits to 33", 33, 1, bits, 1,
         std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFFFF}},
        {"bytes to 33", 33, 8, bytes, 3,
         std::vector<uint32_t>{0xFFFFFF00, 0xFFFFFF80, 0xFFFFFFFF, 0xFFFFFF11, 0xFFFFFF22, 0xFFFFFF33}},
        {"words to 33 unchanged", 33, 32, words, 13,
         std::vector<uint32_t>{0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666}},
        {"33 to 33", 33, 33, words, 13, std::nullopt},
        {"unknown format", 5, 8, bytes, 3, std::nullopt},
    };
    MemoryGlyphCache cache;
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned pixelBytes = c.dstFormat == 8 ? 1 : 4;
        const unsigned stride = 8 * pixelBytes;
        std::vector<uint8_t> dst(stride * 4);
        for (size_t i = 0; i < dst.size(); i += 4)
            std::memcpy(&dst[i], &kSentinel, 4);
        EXPECT_TRUE(cache.WriteTextureArea(dst.data(), 2, 1, stride, c.dstFormat, c.src.data(), 3, 2,
                                           c.srcStride, c.srcFormat));
        for (unsigned y = 0; y < 4; ++y) {
            for (unsigned x = 0; x < 8; ++x) {
                const uint8_t* p = &dst[y * stride + x * pixelBytes];
                const uint32_t actual = pixelBytes == 1 ? *p : Word(p);
                const bool inside = c.expected && x >= 2 && x < 5 && y >= 1 && y < 3;
                const uint32_t expected =
                    inside ? (*c.expected)[(y - 1) * 3 + (x - 2)] : (pixelBytes == 1 ? 0x5A : kSentinel);
                EXPECT_EQ(actual, expected) << "pixel " << x << ", " << y;
            }
        }
    }
}

// 8-bit coverage rows of every width class the word conversion handles apart (pixel by pixel
// below 4, then groups of 4, 8 and 16 with a last group that ends the row), written at (3, 1) of
// a sentinel-filled page of words: each pixel is alpha over white in the page's order, and not one
// word left or right of a row, or in the rows around the area, changes.
TEST(VyTextWriteTextureArea, WidensCoverageRowsOfEveryWidthAndNothingBeside)
{
    constexpr unsigned kHeight = 3, kLeft = 3, kTop = 1;
    for (const unsigned format : {32u, 33u}) {
        for (unsigned width = 1; width <= 40; ++width) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", width " << width);
            // Rows a stride apart with a guard byte between them that must not be read into a pixel.
            const unsigned srcStride = width + 1;
            std::vector<uint8_t> src(size_t(srcStride) * kHeight, 0xEE);
            for (unsigned y = 0; y < kHeight; ++y)
                for (unsigned x = 0; x < width; ++x)
                    src[y * srcStride + x] = uint8_t(1 + x * 7 + y * 61);
            const unsigned pageWidth = kLeft + width + 2;
            const unsigned stride = pageWidth * 4;
            std::vector<uint8_t> page(size_t(stride) * (kTop + kHeight + 1));
            for (size_t i = 0; i < page.size(); i += 4)
                std::memcpy(&page[i], &kSentinel, 4);
            MemoryGlyphCache cache;
            ASSERT_TRUE(cache.WriteTextureArea(page.data(), kLeft, kTop, stride, format, src.data(), width,
                                               kHeight, srcStride, 8));
            for (unsigned y = 0; y < kTop + kHeight + 1; ++y) {
                for (unsigned x = 0; x < pageWidth; ++x) {
                    const bool inside = x >= kLeft && x < kLeft + width && y >= kTop && y < kTop + kHeight;
                    uint32_t expected = kSentinel;
                    if (inside) {
                        const uint32_t alpha = src[(y - kTop) * srcStride + (x - kLeft)];
                        expected = format == 32 ? alpha << 24 | 0x00FFFFFF : 0xFFFFFF00 | alpha;
                    }
                    ASSERT_EQ(Word(&page[y * stride + x * 4]), expected) << "pixel " << x << ", " << y;
                }
            }
        }
    }
}

// An 8 x 8 DXT3 texture: two blocks a row, block rows 32 bytes apart, cleared to transparent white.
class Dxt3Texture : public testing::Test {
protected:
    static constexpr unsigned kSide = 8;
    static constexpr unsigned kStride = 32;

    void SetUp() override { ASSERT_TRUE(cache.ClearTextureImage(blocks.data(), kSide, kStride, 3)); }

    const uint8_t* Block(unsigned bx, unsigned by) const { return &blocks[by * kStride + bx * 16]; }
    uint16_t AlphaWord(unsigned bx, unsigned by, unsigned row) const
    {
        const uint8_t* block = Block(bx, by);
        return uint16_t(block[row * 2] | (block[row * 2 + 1] << 8));
    }
    void ExpectWhiteColourHalves() const
    {
        for (unsigned by = 0; by < 2; ++by)
            for (unsigned bx = 0; bx < 2; ++bx)
                EXPECT_EQ(std::vector<uint8_t>(Block(bx, by) + 8, Block(bx, by) + 16),
                          (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}))
                    << "block " << bx << ", " << by;
    }
    // The 16 pixels of a block as DXT3 decodes them (RGBA bytes).
    std::vector<uint8_t> Decoded(unsigned bx, unsigned by) const
    {
        std::vector<uint8_t> rgba(64);
        squish::Decompress(rgba.data(), Block(bx, by), squish::kDxt3);
        return rgba;
    }

    MemoryGlyphCache cache;
    std::vector<uint8_t> blocks = std::vector<uint8_t>(kStride * 2);
};

TEST_F(Dxt3Texture, ClearedBlocksAreTransparentWhite)
{
    for (unsigned by = 0; by < 2; ++by)
        for (unsigned bx = 0; bx < 2; ++bx)
            EXPECT_EQ(std::vector<uint8_t>(Block(bx, by), Block(bx, by) + 16),
                      (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    // A side that is not a multiple of 4 still clears whole blocks, and no more.
    std::vector<uint8_t> odd(2 * 32 + 16, 0x5A);
    ASSERT_TRUE(cache.ClearTextureImage(odd.data(), 5, 32, 3));
    EXPECT_EQ(odd[2 * 32 - 8], 0xFF);
    EXPECT_EQ(odd[2 * 32], 0x5A);
    std::vector<uint8_t> untouched(64, 0x5A);
    EXPECT_FALSE(cache.ClearTextureImage(untouched.data(), 4, 16, 7));
    EXPECT_EQ(untouched, std::vector<uint8_t>(64, 0x5A)) << "an unknown format writes nothing";
}

// Images of 8-bit and word pixels, rows back to back or a stride apart: every pixel byte becomes
// 0 and the bytes between rows and past the image keep what they held.
TEST(ClearTextureImage, ZeroesEveryPixelRowAndNothingElse)
{
    struct Case {
        const char* name;
        unsigned format;
        unsigned size;
        unsigned stride;
        size_t rowBytes;
    };
    const Case cases[] = {
        {"8-bit, rows back to back", K_TEXTURE_FORMAT_8BIT, 5, 5, 5},
        {"8-bit, padded rows", K_TEXTURE_FORMAT_8BIT, 5, 8, 5},
        {"ARGB, rows back to back", K_TEXTURE_FORMAT_ARGB, 3, 12, 12},
        {"RGBA, padded rows", K_TEXTURE_FORMAT_RGBA, 3, 20, 12},
    };
    MemoryGlyphCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row of sentinels past the image.
        std::vector<uint8_t> image(size_t(c.stride) * (c.size + 1), 0x5A);
        ASSERT_TRUE(cache.ClearTextureImage(image.data(), c.size, c.stride, c.format));
        for (size_t i = 0; i < image.size(); ++i) {
            const bool pixel = i / c.stride < c.size && i % c.stride < c.rowBytes;
            EXPECT_EQ(image[i], pixel ? 0 : 0x5A) << "byte " << i;
        }
    }
}

TEST_F(Dxt3Texture, CoverageFillsAlphaNibblesLeftPixelLowest)
{
    const uint8_t row[8] = {0x10, 0x20, 0x3F, 0x40, 0x5F, 0x60, 0x70, 0xFF};
    ASSERT_TRUE(cache.WriteTextureArea(blocks.data(), 0, 1, kStride, 3, row, 8, 1, 8, 8));
    EXPECT_EQ(AlphaWord(0, 0, 1), 0x4321);
    EXPECT_EQ(AlphaWord(1, 0, 1), 0xF765);
    EXPECT_EQ(AlphaWord(0, 0, 0), 0);
    EXPECT_EQ(AlphaWord(0, 0, 2), 0);
    ExpectWhiteColourHalves();
}

TEST_F(Dxt3Texture, SixOneBitPixelsFillOneWordAndTwoNibbles)
{
    const uint8_t bits[1] = {0xB4}; // 1 0 1 1 0 1 (0 0)
    ASSERT_TRUE(cache.WriteTextureArea(blocks.data(), 0, 0, kStride, 3, bits, 6, 1, 1, 1));
    EXPECT_EQ(AlphaWord(0, 0, 0), 0xFF0F);
    EXPECT_EQ(AlphaWord(1, 0, 0), 0x00F0) << "the pixels past the width give 0";
    EXPECT_EQ(AlphaWord(1, 0, 1), 0);
    ExpectWhiteColourHalves();
}

TEST_F(Dxt3Texture, RowsMoveToTheNextBlockRowAfterEveryFourth)
{
    // Five rows from y = 2 at x = 4: rows 2 and 3 of the top right block, rows 0 to 2 below it.
    uint8_t rows[5];
    for (uint8_t i = 0; i < 5; ++i)
        rows[i] = uint8_t((i + 1) << 4);
    ASSERT_TRUE(cache.WriteTextureArea(blocks.data(), 4, 2, kStride, 3, rows, 1, 5, 1, 8));
    EXPECT_EQ(AlphaWord(1, 0, 2), 0x1);
    EXPECT_EQ(AlphaWord(1, 0, 3), 0x2);
    EXPECT_EQ(AlphaWord(1, 1, 0), 0x3);
    EXPECT_EQ(AlphaWord(1, 1, 2), 0x5);
    EXPECT_EQ(AlphaWord(1, 1, 3), 0x0);
    EXPECT_EQ(AlphaWord(0, 1, 0), 0x0);
}

TEST_F(Dxt3Texture, WordPixelsRoundTripThroughTheDecoder)
{
    // Left half opaque red, right half half-transparent blue: both exact in 5:6:5.
    for (unsigned format : {32u, 33u}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        const uint32_t red = format == 32 ? 0xFFFF0000 : 0xFF0000FF;
        const uint32_t blue = format == 32 ? 0x800000FF : 0x0000FF80;
        std::vector<uint32_t> source(8 * 4);
        for (unsigned y = 0; y < 4; ++y)
            for (unsigned x = 0; x < 8; ++x)
                source[y * 8 + x] = x < 2 || (x >= 4 && x < 6) ? red : blue;
        ASSERT_TRUE(cache.WriteTextureArea(blocks.data(), 0, 4, kStride, 3, source.data(), 8, 4, 32, format));
        for (unsigned bx = 0; bx < 2; ++bx) {
            const std::vector<uint8_t> rgba = Decoded(bx, 1);
            for (unsigned p = 0; p < 16; ++p) {
                const bool isRed = p % 4 < 2;
                const std::vector<uint8_t> expected =
                    isRed ? std::vector<uint8_t>{255, 0, 0, 255} : std::vector<uint8_t>{0, 0, 255, 0x88};
                EXPECT_EQ(std::vector<uint8_t>(&rgba[p * 4], &rgba[p * 4 + 4]), expected) << "pixel " << p;
            }
        }
        EXPECT_EQ(AlphaWord(0, 0, 0), 0) << "the block row above is untouched";
    }
}

TEST_F(Dxt3Texture, PartialBlocksReadOnlyTheSourceRectangle)
{
    // A 6 x 6 source held in exactly 6 x 6 words: blocks reaching past it must not read beyond.
    const uint32_t magenta = 0xC0FF00FF;
    std::vector<uint32_t> source(6 * 6, magenta);
    ASSERT_TRUE(cache.WriteTextureArea(blocks.data(), 0, 0, kStride, 3, source.data(), 6, 6, 24, 32));
    for (unsigned by = 0; by < 2; ++by) {
        for (unsigned bx = 0; bx < 2; ++bx) {
            const std::vector<uint8_t> rgba = Decoded(bx, by);
            for (unsigned p = 0; p < 16; ++p) {
                const unsigned x = bx * 4 + p % 4, y = by * 4 + p / 4;
                const bool inside = x < 6 && y < 6;
                EXPECT_EQ(rgba[p * 4 + 3], inside ? 0xCC : 0) << "alpha at " << x << ", " << y;
                if (inside) {
                    EXPECT_EQ(rgba[p * 4 + 0], 255);
                    EXPECT_EQ(rgba[p * 4 + 1], 0);
                    EXPECT_EQ(rgba[p * 4 + 2], 255);
                }
            }
        }
    }
}

} // namespace
