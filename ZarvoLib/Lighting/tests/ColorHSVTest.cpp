#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ZarvoLibLighting/ColorHSV.h"

namespace {

using ZarvoLib::ColorHSV;
using Color = ColorHSV::Color;

struct ColourCase {
    ColorHSV hsv;
    int r, g, b;
    const char* why;
};

TEST(ColorHSV, GetColorTakesTheSixSectorsAndTruncatesEachChannel)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ColourCase cases[] = {
        {{203, 0, 0.5f}, 127, 127, 127, "grey: 0.5 x 255 = 127.5 truncates to 127, the hue unread"},
        {{0, 1, 1}, 255, 0, 0, "sector 0 at its start is red"},
        {{60, 1, 1}, 255, 255, 0, "sector 1 at its start is yellow"},
        {{120, 1, 1}, 0, 255, 0, "sector 2 at its start is green"},
        {{180, 1, 1}, 0, 255, 255, "sector 3 at its start is cyan"},
        {{240, 1, 1}, 0, 0, 255, "sector 4 at its start is blue"},
        {{300, 1, 1}, 255, 0, 255, "sector 5 at its start is magenta"},
        {{360, 1, 1}, 255, 0, 255, "sector 6 takes the sector-5 formula: magenta, not red"},
        {{-30, 1, 1}, 255, 0, 127, "a negative sector takes the sector-5 formula as well"},
        {{30, 0.5f, 1}, 255, 191, 127, "half way through sector 0 at half saturation"},
        {{0, 0, 2}, 255, 255, 255, "a value above 1 is held at 255"},
        {{0, 0, -1}, 0, 0, 0, "a value below 0 is held at 0"},
        {{1e30f, 1, 1}, 255, 0, 255, "a hue far beyond any int reads as the last sector"},
        {{0, 0, nan}, 0, 0, 0, "NaN reads as 0"},
    };
    for (const ColourCase& c : cases) {
        const Color colour = c.hsv.GetColor();
        EXPECT_EQ(colour.R, c.r) << c.why;
        EXPECT_EQ(colour.G, c.g) << c.why;
        EXPECT_EQ(colour.B, c.b) << c.why;
        EXPECT_EQ(colour.A, 255) << c.why;
    }
}

TEST(ColorHSV, LerpBlendsThroughEightBitChannels)
{
    // Red and green meet at half-bright yellow: the hue comes from the channels, not the angles.
    const ColorHSV half = ColorHSV::Lerp({0, 1, 1}, {120, 1, 1}, 0.5f);
    EXPECT_FLOAT_EQ(half.mfHue, 60.0f);
    EXPECT_FLOAT_EQ(half.mfSaturation, 1.0f);
    EXPECT_FLOAT_EQ(half.mfValue, 0.5f);

    // At 0 the start comes back after the 8-bit round trip: a grey of 127/255, not 0.5.
    const ColorHSV start = ColorHSV::Lerp({203, 0, 0.5f}, {0, 1, 1}, 0.0f);
    EXPECT_EQ(start.mfSaturation, 0.0f);
    EXPECT_FLOAT_EQ(start.mfValue, 127.0f / 255.0f);

    const ColorHSV black = ColorHSV::Lerp({10, 1, 0}, {200, 1, 0}, 0.3f);
    EXPECT_EQ(black, (ColorHSV{0, 0, 0}));

    // Blue to red through the channels: (0.5, 0, 0.5) is magenta at half value.
    const ColorHSV purple = ColorHSV::Lerp({240, 1, 1}, {0, 1, 1}, 0.5f);
    EXPECT_FLOAT_EQ(purple.mfHue, 300.0f);
    EXPECT_FLOAT_EQ(purple.mfValue, 0.5f);
}

TEST(ColorHSV, ABlendWhoseGreenAndBlueCrossStaysRedInsteadOfTurningMagenta)
{
    // (255, 0, 1) and (255, 1, 0): half way, green falls a hair below blue in floats, and the
    // hue, a hair below 0, would round to exactly 360 once wrapped, which shows as magenta.
    const ColorHSV from{359.7f, 1, 1};
    const ColorHSV to{0.3f, 1, 1};
    ASSERT_EQ(from.GetColor().G, 0);
    ASSERT_EQ(from.GetColor().B, 1);
    ASSERT_EQ(to.GetColor().G, 1);
    ASSERT_EQ(to.GetColor().B, 0);
    const ColorHSV half = ColorHSV::Lerp(from, to, 0.5f);
    EXPECT_GE(half.mfHue, 0.0f);
    EXPECT_LT(half.mfHue, 360.0f);
    const Color colour = half.GetColor();
    EXPECT_EQ(colour.R, 255);
    EXPECT_LE(colour.B, 1) << "red, not magenta";
}

} // namespace
