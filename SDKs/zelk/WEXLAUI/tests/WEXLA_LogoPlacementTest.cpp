// The floating logo's arithmetic as tables: the frame in each corner, the offset check (with the
// tablet's shorter side), the turn for each mode and orientation, the turned frames, the badge and
// shadow places and the corner a bubble takes the logo to be in.

#include <gtest/gtest.h>

#include <numbers>

#include "WEXLA_LogoPlacement.h"

namespace {

using zelk::WEXLA_LogoPlacement;
using zelk::WEXLA_LogoTurn;

constexpr uik::Size K_PHONE{320, 480};
constexpr uik::Size K_LOGO{57, 57};

// Offsets are measured inward from the edges of the logo's own corner. In corner 2 that gives x =
// 320 - 57 - 10 = 253 and y = 480 - 57 - 1 = 422. Positions 4 and 7 are measured from the top
// left, like 0.
TEST(WEXLA_LogoPlacementTest, FramesInEachCornerKeepTheirDistanceFromTheCornersEdges)
{
    struct Case {
        int position;
        uik::Rect frame;
    };
    // Offsets 10 and 1, as the corners store offsets 0 and 0.
    const Case cases[] = {
        {0, uik::Rect(10, 1, 57, 57)},   {1, uik::Rect(253, 1, 57, 57)}, {2, uik::Rect(253, 422, 57, 57)},
        {3, uik::Rect(10, 422, 57, 57)}, {4, uik::Rect(10, 1, 57, 57)},  {7, uik::Rect(10, 1, 57, 57)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WEXLA_LogoPlacement::frameFor(c.position, K_PHONE, K_LOGO, 10, 1), c.frame)
            << "position " << c.position;
    // Unequal sides show that width goes with x and height with y: 480 - 40 - 5 = 435 and 320 - 30
    // - 7 = 283.
    EXPECT_EQ(WEXLA_LogoPlacement::frameFor(2, {480, 320}, {40, 30}, 5, 7), uik::Rect(435, 283, 40, 30));
}

// The rectangle is reported whether or not it is accepted, and touching an edge still counts as
// inside: 263 + 57 = 320 passes, 264 + 57 = 321 does not. For a bottom corner a large offset runs
// off the top, as 480 - 57 - 424 = -1.
TEST(WEXLA_LogoPlacementTest, OffsetsThatLeaveTheScreenAreRefusedWithTheRectangleTheyWouldCover)
{
    struct Case {
        int position, mode;
        uik::Size screen;
        int x, y;
        bool accepted;
        int left, top, right, bottom;
        double width, height;
    };
    // Modes 2 and 3 replace both sides by the shorter one, 768. So y 711 is the last that fits, as
    // 711 + 57 = 768, although the screen is 1024 high, and from the bottom 712 gives 768 - 57 -
    // 712 = -1.
    const Case cases[] = {
        {1, 0, K_PHONE, 10, 1, true, 253, 1, 310, 58, 320, 480},
        {0, 0, K_PHONE, 263, 1, true, 263, 1, 320, 58, 320, 480},
        {0, 0, K_PHONE, 264, 1, false, 264, 1, 321, 58, 320, 480},
        {2, 0, K_PHONE, 10, 424, false, 253, -1, 310, 56, 320, 480},
        {3, 0, K_PHONE, -1, 1, false, -1, 422, 56, 479, 320, 480},
        {4, 0, K_PHONE, 0, 0, true, 0, 0, 57, 57, 320, 480},
        // The tablet checks against its shorter side in both directions, in any orientation.
        {0, 2, {768, 1024}, 750, 1, false, 750, 1, 807, 58, 768, 768},
        {0, 2, {1024, 768}, 750, 1, false, 750, 1, 807, 58, 768, 768},
        {0, 2, {768, 1024}, 700, 711, true, 700, 711, 757, 768, 768, 768},
        {3, 3, {768, 1024}, 10, 712, false, 10, -1, 67, 56, 768, 768},
        // Phone landscape keeps its own sides.
        {0, 1, {480, 320}, 400, 1, true, 400, 1, 457, 58, 480, 320},
    };
    for (const Case& c : cases) {
        const zelk::WEXLA_LogoOffsetCheck check =
            WEXLA_LogoPlacement::checkOffset(c.position, c.mode, c.screen, K_LOGO, c.x, c.y);
        EXPECT_EQ(check.accepted, c.accepted) << c.position << " " << c.x << "," << c.y;
        EXPECT_EQ((std::vector<int>{check.left, check.top, check.right, check.bottom}),
                  (std::vector<int>{c.left, c.top, c.right, c.bottom}))
            << c.position << " " << c.x << "," << c.y;
        // These are the sides the check used, not the screen's: both are 768 for a 768 x 1024
        // tablet.
        EXPECT_EQ(check.width, c.width);
        EXPECT_EQ(check.height, c.height);
    }
}

// A turn pairs a count of quarter turns with its angle, and three quarters are written as -pi/2.
// Mode 0 turns only for orientation 2. Mode 1 is always turned by a quarter, backwards for
// orientation 4. Modes 2 and 3 follow the orientation, and mode 3 leaves 0 and 5 unturned.
TEST(WEXLA_LogoPlacementTest, TurnsFollowTheModeAndTheGamesOrientation)
{
    constexpr double pi = std::numbers::pi;
    struct Case {
        int mode, orientation;
        WEXLA_LogoTurn turn;
    };
    const Case cases[] = {
        {0, 1, {0, 0.0}},    {0, 2, {2, pi}},      {0, 3, {0, 0.0}},     {0, 4, {0, 0.0}},
        {1, 1, {1, pi / 2}}, {1, 3, {1, pi / 2}},  {1, 4, {3, -pi / 2}}, {1, 2, {1, pi / 2}},
        {2, 1, {0, 0.0}},    {2, 2, {2, pi}},      {2, 3, {1, pi / 2}},  {2, 4, {3, -pi / 2}},
        {3, 3, {1, pi / 2}}, {3, 4, {3, -pi / 2}}, {3, 0, {0, 0.0}},     {3, 5, {0, 0.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WEXLA_LogoPlacement::turnFor(c.mode, c.orientation), c.turn)
            << "mode " << c.mode << " orientation " << c.orientation;
}

// The corner on the screen is (position + turn) modulo 4, counted clockwise. An odd turn also
// swaps the button's sides and the offsets' directions: turn 1, position 0 gives x = 320 - 30 - 1
// = 289 and y = 10, with a 30 x 40 frame. Position 4 counts as 0.
TEST(WEXLA_LogoPlacementTest, TurnedFramesMoveTheButtonOneCornerOnPerQuarterTurn)
{
    // A 40 x 30 button so that the swapped sides show; offsets 10 and 1 on the portrait phone.
    const uik::Size button{40, 30};
    struct Case {
        int turn, position;
        uik::Rect frame;
    };
    const Case cases[] = {
        {0, 0, uik::Rect(10, 1, 40, 30)},    {0, 1, uik::Rect(270, 1, 40, 30)},
        {0, 2, uik::Rect(270, 449, 40, 30)}, {0, 3, uik::Rect(10, 449, 40, 30)},
        {1, 0, uik::Rect(289, 10, 30, 40)},  {1, 1, uik::Rect(289, 430, 30, 40)},
        {1, 2, uik::Rect(1, 430, 30, 40)},   {1, 3, uik::Rect(1, 10, 30, 40)},
        {2, 0, uik::Rect(270, 449, 40, 30)}, {2, 1, uik::Rect(10, 449, 40, 30)},
        {2, 2, uik::Rect(10, 1, 40, 30)},    {2, 3, uik::Rect(270, 1, 40, 30)},
        {3, 0, uik::Rect(1, 430, 30, 40)},   {3, 1, uik::Rect(1, 10, 30, 40)},
        {3, 2, uik::Rect(289, 10, 30, 40)},  {3, 3, uik::Rect(289, 430, 30, 40)},
        {1, 4, uik::Rect(289, 10, 30, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WEXLA_LogoPlacement::turnedFrame(c.turn, c.position, K_PHONE, button, 10, 1), c.frame)
            << "turn " << c.turn << " position " << c.position;
}

// The custom position and an invalid one share the top-left badge place, but unlike the real
// corners they get no shadow offset.
TEST(WEXLA_LogoPlacementTest, NamesBadgePlacesAndShadowsByPosition)
{
    struct Case {
        int position;
        const char* name;
        uik::Point badge;
        double shadowX, shadowY;
    };
    const Case cases[] = {
        {0, "PELMAR_LOGO_POSITION_TOP_LEFT", {21, 0}, -10, 10},
        {1, "PELMAR_LOGO_POSITION_TOP_RIGHT", {-10, 0}, 10, 10},
        {2, "PELMAR_LOGO_POSITION_BOTTOM_RIGHT", {-10, -3}, 10, -10},
        {3, "PELMAR_LOGO_POSITION_BOTTOM_LEFT", {20, -3}, -10, -10},
        {4, "PELMAR_LOGO_POSITION_CUSTOM", {21, 0}, 0, 0},
        {-1, "Invalid PELMAR_LOGO_POSITION", {21, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WEXLA_LogoPlacement::positionName(c.position), c.name);
        EXPECT_EQ(WEXLA_LogoPlacement::badgeOrigin(c.position), c.badge) << c.position;
        EXPECT_EQ(WEXLA_LogoPlacement::shadowXOffset(c.position), c.shadowX) << c.position;
        EXPECT_EQ(WEXLA_LogoPlacement::shadowYOffset(c.position), c.shadowY) << c.position;
    }
}

// Only position 4 looks at the offsets, split at half the screen, 160 and 240, where the middle
// itself belongs to the right or lower half. Positions 2 and 3 are returned as they are, and the
// unknown 9 gives 0 although its offsets lie in the bottom-right quadrant.
TEST(WEXLA_LogoPlacementTest, ACustomLogoIsInTheQuadrantOfItsOffsets)
{
    struct Case {
        int position, x, y, corner;
    };
    const Case cases[] = {
        {4, 159, 239, 0}, {4, 160, 239, 1}, {4, 160, 240, 2}, {4, 10, 240, 3},
        {2, 0, 0, 2},     {3, 300, 0, 3},   {9, 300, 400, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WEXLA_LogoPlacement::messageCorner(c.position, K_PHONE, c.x, c.y), c.corner)
            << c.position << " " << c.x << "," << c.y;
}

} // namespace
