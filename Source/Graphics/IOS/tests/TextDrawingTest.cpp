#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CSGraphicsIOS/Texture2DiOS.h"
#include "Platform/GLContext.h"
#include "TextDrawing.h"
#include "uik/Typeface.h"

namespace {

// The inked pixels' bounds in a grey bitmap; an empty bitmap has right < left.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink InkOf(const vystl::vector<uint8_t>& pixels, unsigned width)
{
    Ink ink;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == 0)
            continue;
        const int x = int(i % width), y = int(i / width);
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
    }
    return ink;
}

// One line in a 100 x 20 box at the top left of a 128 x 32 bitmap, placed by the alignment.
TEST(TextDrawing, EachAlignmentPlacesTheLineInTheBox)
{
    const double lineWidth = uik::Typeface::current().width("Hi", 12.0);
    ASSERT_GT(lineWidth, 8.0) << "the typeface draws text";
    struct Case {
        int alignment;
        double expectedLeft; // of the line's advance box
    };
    const Case cases[] = {{TextDrawing::ALIGN_LEFT, 0.0},
                          {TextDrawing::ALIGN_CENTER, (100.0 - lineWidth) / 2.0},
                          {TextDrawing::ALIGN_RIGHT, 100.0 - lineWidth}};
    for (const Case& c : cases) {
        vystl::vector<uint8_t> pixels;
        TextDrawing::DrawText("Hi", 12.0f, 100.0f, 20.0f, c.alignment, 128, 32, &pixels);
        ASSERT_EQ(pixels.size(), 128u * 32u);
        const Ink ink = InkOf(pixels, 128);
        EXPECT_NEAR(ink.left, c.expectedLeft, 3.0) << c.alignment;
        EXPECT_NEAR(ink.right + 1, c.expectedLeft + lineWidth, 3.0) << c.alignment;
        EXPECT_GE(ink.top, 0) << c.alignment;
        EXPECT_LT(ink.bottom, 20) << "within the box's height, from its top";
    }
}

// A text wider than the box wraps at its words onto the lines below; what the box cannot hold is
// not drawn, in the bitmap's rows and columns beyond the box.
TEST(TextDrawing, LongTextWrapsAndNothingIsDrawnOutsideTheBox)
{
    const double lineHeight = uik::Typeface::current().lineHeight(12.0);
    vystl::vector<uint8_t> pixels;
    TextDrawing::DrawText("wide words wrap here", 12.0f, 60.0f, 64.0f, TextDrawing::ALIGN_LEFT, 64, 64,
                          &pixels);
    const Ink wrapped = InkOf(pixels, 64);
    EXPECT_GT(wrapped.bottom, lineHeight) << "a second line";
    EXPECT_LT(wrapped.right, 60);

    TextDrawing::DrawText("wide words wrap here", 12.0f, 30.0f, 10.0f, TextDrawing::ALIGN_LEFT, 64, 64,
                          &pixels);
    const Ink clipped = InkOf(pixels, 64);
    EXPECT_GE(clipped.right, 0) << "the first line's start is drawn";
    EXPECT_LT(clipped.right, 30);
    EXPECT_LT(clipped.bottom, 10);

    TextDrawing::DrawText("", 12.0f, 30.0f, 10.0f, TextDrawing::ALIGN_LEFT, 64, 64, &pixels);
    EXPECT_LT(InkOf(pixels, 64).right, 0) << "no text, no ink";
}

class TextTexture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError(); }
};

// The texture's sides are the dimensions raised to powers of two, its content the dimensions, its
// format luminance 8; without a font there is none.
TEST_F(TextTexture, TextBecomesALuminanceTextureOfTheDimensionsOrNoneWithoutAFont)
{
    const Texture2DiOS::Font font{"Arial", 12.0f};
    std::unique_ptr<Texture2DiOS> texture(
        Texture2DiOS::initWithString("Hi", {100, 20}, Texture2DiOS::ALIGNMENT_CENTER, &font));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelFormat(), Texture2DiOS::kTexture2DPixelFormat_L8);
    EXPECT_EQ(texture->pixelsWide(), 128u);
    EXPECT_EQ(texture->pixelsHigh(), 32u);
    EXPECT_FLOAT_EQ(texture->contentSize().width, 100.0f);
    EXPECT_FLOAT_EQ(texture->maxT(), 20.0f / 32.0f);

    std::unique_ptr<Texture2DiOS> named(Texture2DiOS::initWithString("Hi", {64, 16}, 0, "Helvetica", 10.0f));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->pixelsWide(), 64u);

    for (const bool byName : {false, true}) {
        ::testing::internal::CaptureStdout();
        std::unique_ptr<Texture2DiOS> none(byName ? Texture2DiOS::initWithString("Hi", {64, 16}, 0, "", 10.0f)
                                                  : Texture2DiOS::initWithString("Hi", {64, 16}, 0, nullptr));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Invalid font\n");
        EXPECT_FALSE(none);
    }
}

} // namespace
