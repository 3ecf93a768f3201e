// The camera's view of the ground as a homography: to the screen and back.
#include <gtest/gtest.h>

#include "ScriptedPlayer/WorldView.h"

namespace {

using ScriptedPlayer::GroundProjection;
using ScriptedPlayer::Point;

TEST(GroundProjectionTest, APerspectiveViewMapsGroundPointsToTheScreenAndBack)
{
    // A camera tilted over the ground: points nearer the bottom of the screen (larger y) come
    // nearer together, as the divisor grows with y.
    GroundProjection projection;
    projection.m = {4.0f, 0.1f, -80.0f, 0.0f, 3.0f, -100.0f, 0.0f, 0.01f, 1.0f};
    for (const Point ground : {Point{80.0f, 80.0f}, Point{0.0f, 0.0f}, Point{-30.0f, 240.0f}}) {
        const Point screen = projection.ToScreen(ground);
        const Point back = projection.ToGround(screen);
        EXPECT_NEAR(back.x, ground.x, 1e-3f);
        EXPECT_NEAR(back.y, ground.y, 1e-3f);
    }
    const Point low = projection.ToScreen({80.0f, 200.0f});
    const Point high = projection.ToScreen({80.0f, 0.0f});
    const Point lowRight = projection.ToScreen({90.0f, 200.0f});
    const Point highRight = projection.ToScreen({90.0f, 0.0f});
    EXPECT_NEAR(lowRight.x - low.x, 40.0f / 3.0f, 1e-3f) << "10 m at a divisor of 3";
    EXPECT_NEAR(highRight.x - high.x, 40.0f, 1e-3f) << "10 m at a divisor of 1";
}

TEST(GroundProjectionTest, TheIdentityLeavesPointsWhereTheyAre)
{
    const GroundProjection identity;
    const Point p = identity.ToScreen({12.5f, -3.0f});
    EXPECT_FLOAT_EQ(p.x, 12.5f);
    EXPECT_FLOAT_EQ(p.y, -3.0f);
    const Point q = identity.ToGround({7.0f, 9.0f});
    EXPECT_FLOAT_EQ(q.x, 7.0f);
    EXPECT_FLOAT_EQ(q.y, 9.0f);
}

} // namespace
