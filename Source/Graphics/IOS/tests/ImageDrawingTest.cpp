/*
 * Tests ImageDrawing without a GL context, comparing the bytes it produces with values worked out
 * by hand. MakeImage builds images whose pixels carry their own coordinates, so a test can tell
 * which source pixel landed where. The first two tests cover format choice and side lengths alone;
 * the others run Render as a whole and check orientation, conversion for formats 1 to 8, halving
 * and scaling to fit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ImageDrawing.h"

namespace {

using Image = Texture2DiOS::Image;

// Alpha is 255 throughout, so premultiplying leaves the coordinate tags unchanged. The tags are
// single bytes and wrap beyond 255 columns or rows, so larger images suit only tests that ignore
// colour.
Image MakeImage(int width, int height, Image::EColourSpace space = Image::COLOUR_SPACE_RGB,
                Image::EAlphaInfo alpha = Image::ALPHA_LAST, int bits = 32)
{
    Image image;
    image.miWidth = width;
    image.miHeight = height;
    image.meColourSpace = space;
    image.meAlphaInfo = alpha;
    image.miBitsPerPixel = bits;
    // Four bytes per pixel whatever bits says: that argument only describes the image to the
    // automatic format choice.
    image.maPixels.resize(size_t(width) * height * 4);
    // Each pixel names itself: red = column + 1, green = row + 1 (rows from the top).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.maPixels[(size_t(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x + 1), p[1] = static_cast<uint8_t>(y + 1), p[2] = 0, p[3] = 255;
        }
    return image;
}

TEST(ImageDrawing, AutomaticFormatFollowsTheImage)
{
    struct Case {
        Image::EColourSpace space;
        Image::EAlphaInfo alpha;
        int bits;
        int format;
    };
    // Without a colour space the format is 7. Monochrome gives 8 with alpha and 6 without. RGB
    // with alpha gives 1; without alpha the bit depth decides, 16 giving 3, and 24 or 32 giving 4.
    const Case cases[] = {
        {Image::COLOUR_SPACE_NONE, Image::ALPHA_ONLY, 8, 7},
        {Image::COLOUR_SPACE_MONOCHROME, Image::ALPHA_LAST, 16, 8},
        {Image::COLOUR_SPACE_MONOCHROME, Image::ALPHA_NONE, 8, 6},
        {Image::COLOUR_SPACE_RGB, Image::ALPHA_PREMULTIPLIED_FIRST, 32, 1},
        {Image::COLOUR_SPACE_RGB, Image::ALPHA_FIRST, 32, 1},
        {Image::COLOUR_SPACE_RGB, Image::ALPHA_NONE_SKIP_LAST, 32, 4},
        {Image::COLOUR_SPACE_RGB, Image::ALPHA_NONE, 24, 4},
        {Image::COLOUR_SPACE_RGB, Image::ALPHA_NONE_SKIP_FIRST, 16, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageDrawing::GetAutomaticPixelFormat(MakeImage(1, 1, c.space, c.alpha, c.bits)), c.format)
            << c.space << " " << c.alpha << " " << c.bits;
}

TEST(ImageDrawing, SidesBecomePowersOfTwo)
{
    struct Case {
        unsigned n;
        bool fit;
        unsigned expected;
    };
    // Exact powers stay as they are in both modes, while 1000 goes up to 1024 or down to 512. The
    // 1025 case reaches 2048 because the maximum texture size is applied by Render and not by this
    // function.
    const Case cases[] = {{1, false, 1},      {2, false, 2},       {3, false, 4},
                          {3, true, 2},       {1000, false, 1024}, {1000, true, 512},
                          {1024, true, 1024}, {1025, false, 2048}, {0, false, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ImageDrawing::GetTextureDimension(c.n, c.fit), c.expected) << c.n << " " << c.fit;
}

// A 2 x 3 image drawn in each orientation: which image pixel (column, row from the top) each
// texture pixel shows, per the orientation transforms.
TEST(ImageDrawing, OrientationsDrawTheImageUpright)
{
    // The source function answers in reverse: given a texture pixel, it yields the image pixel
    // expected there.
    struct Case {
        int orientation;
        unsigned width, height; // texture
        float contentWidth, contentHeight;
        std::function<void(unsigned row, unsigned column, int* x, int* y)> source;
    };
    // Orientations 2, 3, 6 and 7 swap the sides, so the 2 x 3 image becomes 3 x 2 in a 4 x 2
    // texture. In orientation 2 the top left texture pixel comes from column 0, row 2, the image's
    // bottom left, so it must read red 1, green 3.
    const Case cases[] = {
        {0, 2, 4, 2, 3, [](unsigned r, unsigned c, int* x, int* y) { *x = int(c), *y = int(r); }},
        {1, 2, 4, 2, 3, [](unsigned r, unsigned c, int* x, int* y) { *x = 1 - int(c), *y = 2 - int(r); }},
        {2, 4, 2, 3, 2, [](unsigned r, unsigned c, int* x, int* y) { *x = int(r), *y = 2 - int(c); }},
        {3, 4, 2, 3, 2, [](unsigned r, unsigned c, int* x, int* y) { *x = 1 - int(r), *y = int(c); }},
        {4, 2, 4, 2, 3, [](unsigned r, unsigned c, int* x, int* y) { *x = 1 - int(c), *y = int(r); }},
        {5, 2, 4, 2, 3, [](unsigned r, unsigned c, int* x, int* y) { *x = int(c), *y = 2 - int(r); }},
        {6, 4, 2, 3, 2, [](unsigned r, unsigned c, int* x, int* y) { *x = int(r), *y = int(c); }},
        {7, 4, 2, 3, 2, [](unsigned r, unsigned c, int* x, int* y) { *x = 1 - int(r), *y = 2 - int(c); }},
    };
    const Image image = MakeImage(2, 3);
    for (const Case& c : cases) {
        ImageDrawing::Rendered out;
        ASSERT_EQ(ImageDrawing::Render(image, c.orientation, false, 1, &out), ImageDrawing::RENDER_OK);
        ASSERT_EQ(out.muWidth, c.width) << c.orientation;
        ASSERT_EQ(out.muHeight, c.height) << c.orientation;
        EXPECT_FLOAT_EQ(out.mContent.width, c.contentWidth) << c.orientation;
        EXPECT_FLOAT_EQ(out.mContent.height, c.contentHeight) << c.orientation;
        for (unsigned r = 0; r < out.muHeight; ++r)
            for (unsigned col = 0; col < out.muWidth; ++col) {
                const uint8_t* p = &out.maPixels[(r * out.muWidth + col) * 4];
                // The content sits at the texture's top left, and the padding to its right or
                // below must keep the cleared bitmap's zero alpha.
                if (col >= c.contentWidth || r >= c.contentHeight) {
                    EXPECT_EQ(p[3], 0) << "outside the content: " << c.orientation << " " << r << "," << col;
                    continue;
                }
                int x, y;
                c.source(r, col, &x, &y);
                // Exact equality holds because the image is drawn at its own size with full alpha,
                // so neither scaling nor premultiplying alters the tags.
                EXPECT_EQ(p[0], x + 1) << c.orientation << " " << r << "," << col;
                EXPECT_EQ(p[1], y + 1) << c.orientation << " " << r << "," << col;
            }
    }
    ImageDrawing::Rendered out;
    // The values just outside 0 to 7 on both sides. The format case uses a valid orientation so
    // that only the format can be refused; 9 is the first number past the drawable formats.
    EXPECT_EQ(ImageDrawing::Render(image, 8, false, 1, &out), ImageDrawing::RENDER_BAD_ORIENTATION);
    EXPECT_EQ(ImageDrawing::Render(image, -1, false, 1, &out), ImageDrawing::RENDER_BAD_ORIENTATION);
    EXPECT_EQ(ImageDrawing::Render(image, 0, false, 9, &out), ImageDrawing::RENDER_BAD_FORMAT);
}

TEST(ImageDrawing, PixelFormatsConvertPremultipliedPixels)
{
    Image image = MakeImage(1, 1);
    // With alpha 128 each colour is roughly halved: 200 * 128 / 255 is 100.4, stored as 100.
    const uint8_t colour[4] = {200, 100, 50, 128};
    std::memcpy(image.maPixels.data(), colour, 4);
    // Premultiplied: 100, 50, 25, 128.
    auto u16 = [](const ImageDrawing::Rendered& r) {
        uint16_t v;
        // Copies the bytes because reading them through a uint16_t pointer would break the
        // aliasing rules. The value is in the machine's byte order, which is also how GL reads
        // packed 16-bit pixels.
        std::memcpy(&v, r.maPixels.data(), 2);
        return v;
    };
    ImageDrawing::Rendered out;
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 1, &out), ImageDrawing::RENDER_OK);
    EXPECT_EQ(out.maPixels, (vystl::vector<uint8_t>{100, 50, 25, 128}));
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 2, &out), ImageDrawing::RENDER_OK);
    // Four bits each, red highest: 100, 50, 25 and 128 shifted right by 4 are 6, 3, 1 and 8.
    EXPECT_EQ(u16(out), 0x6318);
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 3, &out), ImageDrawing::RENDER_OK);
    // The five-bit values are 12, 6 and 3: 12 << 11 | 6 << 6 | 3 << 1 | 1 is 0x6187.
    EXPECT_EQ(u16(out), 0x6187) << "5:5:5 shifted over an opaque alpha bit";
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 4, &out), ImageDrawing::RENDER_OK);
    // Green keeps six bits here: 12 << 11 | 12 << 5 | 3 is 0x6183.
    EXPECT_EQ(u16(out), 0x6183);
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 5, &out), ImageDrawing::RENDER_OK);
    EXPECT_EQ(out.maPixels, (vystl::vector<uint8_t>{100, 50, 25}));
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 6, &out), ImageDrawing::RENDER_OK);
    // A plain average of 100, 50 and 25 would be 58, so 62 shows that grey weights the channels.
    EXPECT_EQ(out.maPixels, (vystl::vector<uint8_t>{62}));
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 7, &out), ImageDrawing::RENDER_OK);
    EXPECT_EQ(out.maPixels, (vystl::vector<uint8_t>{128}));
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 8, &out), ImageDrawing::RENDER_OK);
    // The luminance here is the premultiplied red byte, 100, and not the weighted grey that format
    // 6 gives.
    EXPECT_EQ(out.maPixels, (vystl::vector<uint8_t>{100, 128}));
    // An image without alpha is drawn opaque whatever its fourth byte.
    image.meAlphaInfo = Image::ALPHA_NONE_SKIP_LAST;
    ASSERT_EQ(ImageDrawing::Render(image, 0, false, 0, &out), ImageDrawing::RENDER_OK);
    EXPECT_EQ(out.miFormat, 4);
    // The colours are the unscaled 200, 100 and 50 although the fourth byte is still 128: 25 << 11
    // | 25 << 5 | 6.
    EXPECT_EQ(u16(out), (200 >> 3) << 11 | (100 >> 2) << 5 | 50 >> 3);
}

TEST(ImageDrawing, LargeImagesAreHalvedWholeAndSizeToFitScales)
{
    // 1500 x 10 turned right: upright 10 x 1500, texture 16 x 2048, halved to 8 x 1024.
    Image tall = MakeImage(1500, 10);
    ImageDrawing::Rendered out;
    // Format 7 stores one alpha byte per pixel, so coverage can be checked directly and the
    // wrapped colour tags do not matter.
    ASSERT_EQ(ImageDrawing::Render(tall, Texture2DiOS::ORIENTATION_RIGHT, false, 7, &out),
              ImageDrawing::RENDER_OK);
    EXPECT_EQ(out.muWidth, 8u);
    EXPECT_EQ(out.muHeight, 1024u);
    // The content shrinks together with the texture, 10 x 1500 to 5 x 750, which keeps its share
    // of each side unchanged.
    EXPECT_FLOAT_EQ(out.mContent.width, 5.0f);
    EXPECT_FLOAT_EQ(out.mContent.height, 750.0f);
    // The halved image covers its content area and nothing else.
    for (unsigned r = 0; r < out.muHeight; ++r)
        for (unsigned c = 0; c < out.muWidth; ++c)
            ASSERT_EQ(out.maPixels[r * out.muWidth + c], (r < 750 && c < 5) ? 255 : 0) << r << "," << c;

    // Size to fit: 3 x 3 into 2 x 2, every pixel covered.
    ASSERT_EQ(ImageDrawing::Render(MakeImage(3, 3), 0, true, 1, &out), ImageDrawing::RENDER_OK);
    EXPECT_EQ(out.muWidth, 2u);
    // Fitting scales the drawing down to the texture's 2 pixels, but the content size still
    // reports the upright image's 3.
    EXPECT_FLOAT_EQ(out.mContent.width, 3.0f);
    // Starts at the first pixel's alpha byte and steps from pixel to pixel; full alpha everywhere
    // means the scaled image leaves no uncovered edge.
    for (size_t i = 3; i < out.maPixels.size(); i += 4)
        EXPECT_EQ(out.maPixels[i], 255);
}

} // namespace
