/*
 * Feeds made-up screen sizes through the platform's screen-size hook and compares the offset
 * looked up for a component kind exactly, X and Y, with a table of expected values.
 */
#include <gtest/gtest.h>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibHUD/ComponentPositioning.h"

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::ComponentPositioning;

// The hook's lambda captures nothing and reads the size from here, so a case must write both
// before it asks for an offset.
float gWidth = 0.0f, gHeight = 0.0f;

TEST(ComponentPositioning, OffsetsFollowTheScreenSizeClass)
{
    HI::GetScreenWidthAndHeight = [](float& w, float& h) {
        w = gWidth;
        h = gHeight;
    };
    struct Case {
        const char* what;
        float width, height;
        // A plain int, so that the table can also hold -1 and 36, which must give a zero offset.
        int type;
        float x, y;
    };
    const Case cases[] = {
        {"4:3 doubles the lower band", 1024, 768, 2, 0, 230},
        {"3:2 keeps it", 960, 640, 2, 0, 115},
        {"small screens push the far edge out", 480, 320, 9, 1220, 107},
        {"large screens pull both far edges in", 2048, 1536, 34, 1188, 889},
        {"pop-ups during play", 960, 640, 30, 0, 70},
        {"pop-ups on a 4:3 screen", 1024, 768, 30, 0, 140},
        {"the near corner", 1024, 768, 4, 60, 107},
        {"a kind without an offset", 1024, 768, 12, 0, 0},
        {"beyond the kinds", 1024, 768, 36, 0, 0},
        {"below the kinds", 1024, 768, -1, 0, 0},
    };
    for (const Case& c : cases) {
        gWidth = c.width;
        gHeight = c.height;
        const auto offset =
            ComponentPositioning::GetHardwareOffset(static_cast<ComponentPositioning::EComponetType>(c.type));
        EXPECT_EQ(offset.X, c.x) << c.what;
        EXPECT_EQ(offset.Y, c.y) << c.what;
    }
    // The hook is shared state and would otherwise outlive this test.
    HI::GetScreenWidthAndHeight = nullptr;
}

} // namespace
