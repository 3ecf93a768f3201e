#pragma once
// The SDK's screens painted as a player sees them: the UI layer at two pixels per point over a
// stand-in of the game's picture (a dusk-blue road scene's flat colours), compared with a golden
// PNG within the game's golden tolerance. ZARVO_UPDATE_GOLDENS=1 writes new goldens (look at them
// before committing).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Platform/GoldenImage.h"
#include "uik/Canvas.h"
#include "uik/Painter.h"
#include "uik/View.h"

namespace uiTest {

// The game's golden tolerance, per channel.
constexpr int K_PAINTED_TOLERANCE = 2;
// The game's high-resolution screen.
constexpr double K_PAINTED_SCALE = 2.0;

// The game's picture behind the UI: sky over the top five eighths, road below.
inline Platform::RgbaImage GamePictureStandIn(int width, int height)
{
    Platform::RgbaImage picture;
    picture.miWidth = width;
    picture.miHeight = height;
    picture.maPixels.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const bool road = y > height * 5 / 8;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Row(y) + size_t(x) * 4;
            p[0] = road ? 70 : 40;
            p[1] = road ? 72 : 70;
            p[2] = road ? 78 : 120;
            p[3] = 255;
        }
    }
    return picture;
}

// The view painted with its bounds' top left at the origin on a screen of the size (points), over
// the game's picture, matches the golden PNG at the path.
inline void ExpectPaintedGolden(const uik::View& view, uik::Point origin, uik::Size screen,
                                const std::string& goldenPath)
{
    const int width = int(std::lround(screen.width * K_PAINTED_SCALE));
    const int height = int(std::lround(screen.height * K_PAINTED_SCALE));
    uik::Canvas layer(width, height, K_PAINTED_SCALE);
    uik::Painter::paintView(view, layer, origin);
    Platform::RgbaImage picture = GamePictureStandIn(width, height);
    layer.compositeOver(picture.maPixels);
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(picture, goldenPath, K_PAINTED_TOLERANCE);
    EXPECT_TRUE(result.mbMatched) << goldenPath << ": " << result.mMessage;
}

} // namespace uiTest
