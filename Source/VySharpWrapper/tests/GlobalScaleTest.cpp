/*
 * Checks how points on the 1280 x 720 canvas are mapped to screens of several sizes under the
 * numbered scaling behaviours. The forward mapping is compared with worked corner values, the
 * inverse must undo it, and the black bar adjustment is tried on its own. Each test builds a game
 * of the wanted screen size before it picks a behaviour. The behaviour is shared state behind
 * static calls, so the fixture sets it back to 0 afterwards.
 */
#include <gtest/gtest.h>

#include "CSInterface/CSPS3Interface.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/PreparedGame.h"

namespace {

using CSInterface::CSPS3Interface;

struct Point {
    float x, y;
};

// The facade changes its arguments in place. Taking the point by value lets a test keep the
// original and compare it with the result.
Point Forward(Point p)
{
    CSPS3Interface::ApplyGlobalScaleToPoint(p.x, p.y);
    return p;
}

Point Inverse(Point p)
{
    CSPS3Interface::ApplyInverseGlobalScaleToPoint(p.x, p.y);
    return p;
}

// The null GL table is installed before a test body can build a game, and the earlier table comes
// back at the end, so no real graphics context is needed.
class GlobalScaleTest : public ::testing::Test {
protected:
    GlobalScaleTest() : mpPreviousGL(Platform::InstallGL(&Platform::NullGL())) { }
    ~GlobalScaleTest() override
    {
        CSPS3Interface::SetScalingBehaviour(0);
        Platform::InstallGL(mpPreviousGL);
    }
    const Platform::GLFunctions* mpPreviousGL;
};

TEST_F(GlobalScaleTest, CanvasCornersLandWhereEachBehaviourPutsThem)
{
    // In the first case e = 0.8678, so the canvas covers 1110.78 x 624.81 pixels and is centred:
    // (1024 - 1110.78) / 2 = -43.39. In the 480 x 320 case the factor is 320 / 766 = 0.41775 after
    // a shift of (-0.5, -1): 1279.5 * 0.41775 = 534.52 and 719 * 0.41775 = 300.37.
    const struct {
        int width, height, behaviour;
        Point origin; // canvas (0, 0)
        Point farCorner; // canvas (1280, 720)
    } cases[] = {
        // 4:3: e = 0.8 x 64/59.
        {1024, 768, 1, {-43.389816f, 71.59322f}, {1067.3898f, 696.4068f}},
        // Wider than 16:9: the height decides, centred.
        {960, 640, 1, {-88.888885f, 0.0f}, {1048.8889f, 640.0f}},
        // 4:3: e = 1, the 1150-wide canvas centred: x shifts by -63.
        {1024, 768, 2, {-63.0f, 0.0f}, {1217.0f, 720.0f}},
        // Elsewhere the height counts as 766.
        {480, 320, 2, {-0.2088773f, -0.4177546f}, {534.51697f, 300.36554f}},
        // Width only, no offset.
        {1024, 768, 3, {0.0f, 0.0f}, {1024.0f, 576.0f}},
        {640, 360, 3, {0.0f, 0.0f}, {640.0f, 360.0f}},
    };
    for (const auto& c : cases) {
        // The screen size is given at construction, so every case needs a game of its own.
        GameTest::PreparedGame game(c.width, c.height);
        CSPS3Interface::SetScalingBehaviour(c.behaviour);
        const Point origin = Forward({0.0f, 0.0f});
        // Two opposite corners pin down both the offset and the scale of each axis.
        const Point farCorner = Forward({1280.0f, 720.0f});
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " behaviour " << c.behaviour);
        EXPECT_NEAR(origin.x, c.origin.x, 1e-3f);
        EXPECT_NEAR(origin.y, c.origin.y, 1e-3f);
        EXPECT_NEAR(farCorner.x, c.farCorner.x, 1e-3f);
        EXPECT_NEAR(farCorner.y, c.farCorner.y, 1e-3f);
    }
}

TEST_F(GlobalScaleTest, InverseUndoesForwardAndOtherBehavioursLeavePointsAlone)
{
    // Point merely serves as a pair of numbers for the screen size here, hence the casts back to
    // int.
    for (const auto& size : {Point{1024, 768}, Point{960, 640}, Point{480, 320}}) {
        GameTest::PreparedGame game(static_cast<int>(size.x), static_cast<int>(size.y));
        for (int behaviour : {1, 2, 3}) {
            CSPS3Interface::SetScalingBehaviour(behaviour);
            // The last point lies outside the canvas, so a mapping that clamped to the canvas
            // edges would fail the round trip.
            for (const Point& p : {Point{0, 0}, Point{640, 360}, Point{1280, 720}, Point{-15.5f, 999.25f}}) {
                const Point back = Inverse(Forward(p));
                EXPECT_NEAR(back.x, p.x, 1e-3f) << behaviour;
                EXPECT_NEAR(back.y, p.y, 1e-3f) << behaviour;
            }
        }
        // These values select no scaling, so the comparison is exact: the point must come back
        // untouched and not merely close.
        for (int behaviour : {0, 4, -1}) {
            CSPS3Interface::SetScalingBehaviour(behaviour);
            const Point p = Forward({12.5f, 7.0f});
            EXPECT_EQ(p.x, 12.5f);
            EXPECT_EQ(p.y, 7.0f);
            const Point q = Inverse({12.5f, 7.0f});
            EXPECT_EQ(q.x, 12.5f);
            EXPECT_EQ(q.y, 7.0f);
        }
    }
}

TEST_F(GlobalScaleTest, BlackBarAdjustmentStretchesOnlyTheHeightInBehaviourThree)
{
    GameTest::PreparedGame game(1024, 768);
    float width = 1280.0f, height = 720.0f;
    // The same two variables pass through all three behaviours, so a change made by one of them
    // would still show in the next round.
    for (int behaviour : {0, 1, 2}) {
        CSPS3Interface::SetScalingBehaviour(behaviour);
        CSPS3Interface::AdjustSizeToCounteractBlackBars(width, height);
        EXPECT_EQ(width, 1280.0f);
        EXPECT_EQ(height, 720.0f);
    }
    CSPS3Interface::SetScalingBehaviour(3);
    // Behaviour 3 scales by 1024 / 1280 = 0.8, so the height has to grow from 720 to 768 / 0.8 =
    // 960 to fill the screen.
    CSPS3Interface::AdjustSizeToCounteractBlackBars(width, height);
    EXPECT_EQ(width, 1280.0f);
    // Scaled by 1024 / 1280 the stretched height covers the whole screen.
    EXPECT_NEAR(height * (1024.0f / 1280.0f), 768.0f, 1e-3f);

    float screenWidth = 0.0f, screenHeight = 0.0f;
    // Behaviour 3 is still set, which shows that the reported size is that of the screen and not
    // of the canvas.
    CSPS3Interface::GetScreenWidthAndHeight(screenWidth, screenHeight);
    EXPECT_EQ(screenWidth, 1024.0f);
    EXPECT_EQ(screenHeight, 768.0f);
}

} // namespace
