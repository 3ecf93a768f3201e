/*
 * Paints one-row canvases with a box and reads the pixels back as RGBA bytes, both straight and
 * premultiplied, to pin down the coverage at edges and the colour given to clear pixels.
 */
#include <gtest/gtest.h>

#include "DataBuilder/ImageCanvas.h"

namespace {

using DataBuilder::Box;
using DataBuilder::Bytes;
using DataBuilder::ImageCanvas;

TEST(ImageCanvas, ShapesCoverPixelsByTheirShareOfAPixelAtTheEdge)
{
    ImageCanvas canvas(4, 1);
    // The right edge at 2.5 covers half of pixel 2, so its alpha is 255 * 0.5 = 127.5, rounded up
    // to 128.
    canvas.Fill(Box(0, -1, 2.5f, 2), Bytes(255, 0, 0));
    const std::vector<uint8_t> straight = canvas.ToRgba8(false);
    const std::vector<uint8_t> premultiplied = canvas.ToRgba8(true);
    // Pixel centres at 0.5 and 1.5 lie inside, 2.5 on the edge, 3.5 outside.
    const uint8_t alphas[] = {255, 255, 128, 0};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(straight[x * 4 + 3], alphas[x]) << x;
    EXPECT_EQ(straight[2 * 4], 255) << "straight colour is the paint's";
    EXPECT_EQ(premultiplied[2 * 4], 128) << "premultiplied colour is scaled by the coverage";
}

TEST(ImageCanvas, ClearPixelsNearVisibleOnesTakeTheirColourWhenStraight)
{
    ImageCanvas canvas(8, 1);
    canvas.Fill(Box(0, -1, 2, 2), Bytes(250, 240, 230));
    const std::vector<uint8_t> straight = canvas.ToRgba8(false);
    // Filtering between pixel 1 and the clear pixel 2 must not pull in black.
    EXPECT_EQ(straight[2 * 4 + 3], 0);
    EXPECT_EQ(straight[2 * 4], 250);
    // Pixel 5 is four away from the last painted pixel, 1, and still takes its colour; pixel 7,
    // six away, does not.
    EXPECT_EQ(straight[5 * 4 + 1], 240) << "four pixels away";
    EXPECT_EQ(straight[7 * 4], 0) << "beyond the spread";
    EXPECT_EQ(canvas.ToRgba8(true)[2 * 4], 0) << "premultiplied clear pixels stay black";
}

} // namespace
