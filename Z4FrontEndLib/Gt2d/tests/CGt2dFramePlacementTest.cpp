/*
 * Checks where a frame lands once its position, handle, size, scale, rotation and margins are
 * combined, and what a child takes over from its parent. Place sets up an unscaled frame, and each
 * test then changes the property it is about. Values of the frame itself, such as getTopLeft and
 * getBoundingBoxSize, are read straight after the setters. getWorldSpace is read only after a
 * Sync, which on a parent also works out the children's world space.
 */
#include <gtest/gtest.h>

#include "TestSupport/Gt2dTestHooks.h"
#include "Z4Gt2d/CGt2dFrame.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::CGt2dFrame;

// A frame of full size (w, h) with its handle at position.
void Place(CGt2dFrame& frame, Vector2 position, Vector2 handle, Vector2 size)
{
    // Scale is inner size over original size, so giving both the same value starts the frame at
    // scale 1.
    frame.setOriginalSize(size);
    frame.setInnerSize(size);
    frame.setHandle(handle);
    frame.setPosition(position);
}

TEST(CGt2dFramePlacement, HandleAndRotationGiveTheBoundingBox)
{
    // The handle is a fraction of the size and marks the point that lies on the position and that
    // the frame turns about. Unturned, the corner is 200 - 0.5 * 100 = 150 and 100 - 0.5 * 40 =
    // 80. A quarter turn swaps the box to 40 x 100 around the same centre, so its corner is 200 -
    // 20 = 180 and 100 - 50 = 50.
    struct Case {
        float degrees;
        Vector2 topLeft;
        Vector2 size;
    } const cases[] = {
        {0.0f, {150.0f, 80.0f}, {100.0f, 40.0f}},
        {90.0f, {180.0f, 50.0f}, {40.0f, 100.0f}},
        {180.0f, {150.0f, 80.0f}, {100.0f, 40.0f}},
        {-90.0f, {180.0f, 50.0f}, {40.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        CGt2dFrame frame;
        Place(frame, {200.0f, 100.0f}, {0.5f, 0.5f}, {100.0f, 40.0f});
        frame.setRotation(c.degrees);
        EXPECT_NEAR(frame.getTopLeft().X, c.topLeft.X, 1e-3f);
        EXPECT_NEAR(frame.getTopLeft().Y, c.topLeft.Y, 1e-3f);
        EXPECT_NEAR(frame.getBoundingBoxSize().X, c.size.X, 1e-3f);
        EXPECT_NEAR(frame.getBoundingBoxSize().Y, c.size.Y, 1e-3f);
        EXPECT_NEAR(frame.getRotation(), c.degrees, 1e-3f);
    }
}

TEST(CGt2dFramePlacement, RotationTurnsAnticlockwiseOnTheScreen)
{
    // A bar from the origin along x, turned by 90 degrees, points up the screen (negative y).
    CGt2dFrame frame;
    Place(frame, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 10.0f});
    frame.setRotation(90.0f);
    frame.Sync();
    Vector2 a, b;
    ZarvoLib::CGt2dFrameSpace::CalculateRotatedVectors(frame.getWorldSpace().mfRotation, &a, &b);
    EXPECT_NEAR(a.X, 0.0f, 1e-5f);
    EXPECT_NEAR(a.Y, -1.0f, 1e-5f);
    // getTopLeft is the smallest corner of the box around the turned frame, not the frame's own
    // corner 0, which stays at the origin here.
    EXPECT_NEAR(frame.getTopLeft().Y, -100.0f, 1e-3f);
}

TEST(CGt2dFramePlacement, ScaleIsOneWithoutAnOriginalSize)
{
    ZarvoLib::CGt2dFrameSpace space;
    space.mInnerSize = {50.0f, 20.0f};
    // A zero in one component is enough to make both axes 1: Y on its own would have given 20 / 10
    // = 2.
    space.mOriginalSize = {0.0f, 10.0f};
    EXPECT_EQ(space.getScale().X, 1.0f);
    EXPECT_EQ(space.getScale().Y, 1.0f);
    space.mOriginalSize = {100.0f, 10.0f};
    EXPECT_EQ(space.getScale().X, 0.5f);
    EXPECT_EQ(space.getScale().Y, 2.0f);
}

TEST(CGt2dFramePlacement, MarginsWidenTheFullSize)
{
    CGt2dFrame frame;
    Place(frame, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 40.0f});
    frame.setTopLeftMargin({5.0f, 6.0f});
    frame.setBottomRightMargin({7.0f, 8.0f});
    // Margins add to the size on both sides: 100 + 5 + 7 = 112 and 40 + 6 + 8 = 54.
    EXPECT_EQ(frame.getBoundingBoxSize().X, 112.0f);
    EXPECT_EQ(frame.getBoundingBoxSize().Y, 54.0f);
    const Vector4 box = frame.getBoundingBox();
    EXPECT_EQ(box.Z, 112.0f);
    EXPECT_EQ(box.W, 54.0f);
}

TEST(CGt2dFramePlacement, ScaleWithHandleKeepsThePivotPoint)
{
    const Vector2 pivots[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.75f}};
    for (float degrees : {0.0f, 30.0f}) {
        for (const Vector2& pivot : pivots) {
            CGt2dFrame frame;
            Place(frame, {300.0f, 200.0f}, {0.2f, 0.4f}, {100.0f, 50.0f});
            frame.setRotation(degrees);
            frame.Sync();
            // Gives the screen point at the pivot's fraction of the frame, walking from corner 0
            // along the turned axes a and b. It reads world space, so the frame must be synced
            // before each call.
            const auto pointAt = [&](const CGt2dFrame& f) {
                const ZarvoLib::CGt2dFrameSpace& w = f.getWorldSpace();
                Vector2 a, b;
                ZarvoLib::CGt2dFrameSpace::CalculateRotatedVectors(w.mfRotation, &a, &b);
                return w.mTopLeft + a * (pivot.X * w.mBoundingBoxSize.X) +
                       b * (pivot.Y * w.mBoundingBoxSize.Y);
            };
            const Vector2 before = pointAt(frame);
            // The handle stays as it was, so the position has to move to hold the pivot still.
            // Unturned with pivot (0.5, 0.5), the corner starts at (280, 180) and the pivot point
            // is (330, 205). At 50 x 25 the corner must be (305, 192.5), which puts the position
            // at (315, 202.5).
            frame.ScaleWithHandle(0.5f, pivot);
            frame.Sync();
            const Vector2 after = pointAt(frame);
            EXPECT_NEAR(after.X, before.X, 1e-3f);
            EXPECT_NEAR(after.Y, before.Y, 1e-3f);
            EXPECT_EQ(frame.getInnerSize().X, 50.0f);
            EXPECT_EQ(frame.getHandle().X, 0.2f);
        }
    }
}

TEST(CGt2dFramePlacement, WorldSpaceComposesScaleRotationAndColour)
{
    CGt2dFrame parent, child;
    Place(parent, {100.0f, 50.0f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    parent.setScale({2.0f, 0.5f});
    parent.setColour(Color(255, 255, 255, 128));
    Place(child, {10.0f, 20.0f}, {0.0f, 0.0f}, {30.0f, 40.0f});
    child.setColour(Color(100, 200, 255, 255));
    parent.AddChild(&child, 0);
    parent.Sync();
    const ZarvoLib::CGt2dFrameSpace& w = child.getWorldSpace();
    // The parent's scale acts on the child's offset and size: 100 + 10 * 2 = 120, 50 + 20 * 0.5 =
    // 60, and 30 x 40 becomes 60 x 20. The original size is carried over unscaled.
    EXPECT_EQ(w.mTopLeft.X, 120.0f);
    EXPECT_EQ(w.mTopLeft.Y, 60.0f);
    EXPECT_EQ(w.mBoundingBoxSize.X, 60.0f);
    EXPECT_EQ(w.mBoundingBoxSize.Y, 20.0f);
    EXPECT_EQ(w.mOriginalSize.X, 30.0f);
    EXPECT_EQ(w.mColour.R, 100);
    EXPECT_EQ(w.mColour.G, 200);
    EXPECT_NEAR(w.mColour.A, 128, 1);

    // Under a parent turned by 90 degrees the child's offset turns with it.
    parent.setScale({1.0f, 1.0f});
    parent.setRotation(90.0f);
    parent.Sync();
    const ZarvoLib::CGt2dFrameSpace& r = child.getWorldSpace();
    // The parent's corner 0 stays at its position (handle 0); the child sits 10 along a(90)
    // = (0, -1) and 20 along b(90) = (1, 0) from it.
    EXPECT_NEAR(r.mTopLeft.X, parent.getWorldSpace().mTopLeft.X + 20.0f, 1e-3f);
    EXPECT_NEAR(r.mTopLeft.Y, parent.getWorldSpace().mTopLeft.Y - 10.0f, 1e-3f);
    // The child has no rotation of its own, so its world rotation equals the parent's.
    EXPECT_NEAR(r.mfRotation, parent.getWorldSpace().mfRotation, 1e-6f);
}

TEST(CGt2dFramePlacement, HalfAlphaParentScalesTheChildsAlpha)
{
    for (int childAlpha : {255, 200, 64, 0}) {
        CGt2dFrame parent, child;
        parent.setColour(Color(255, 255, 255, 128));
        child.setColour(Color(255, 255, 255, childAlpha));
        parent.AddChild(&child, 0);
        parent.Sync();
        // Alphas multiply as fractions of 255, for example 200 * 128 / 255 = 100.4. The tolerance
        // of 1 accepts a result rounded either way.
        EXPECT_NEAR(child.getWorldSpace().mColour.A, childAlpha * 128 / 255.0, 1.0) << childAlpha;
    }
}

TEST(CGt2dFramePlacement, MeasureSizesTakesTheChildrensBox)
{
    CGt2dFrame parent, a, b;
    Place(a, {10.0f, 20.0f}, {0.0f, 0.0f}, {30.0f, 40.0f});
    Place(b, {100.0f, 5.0f}, {0.0f, 0.0f}, {20.0f, 10.0f});
    parent.AddChild(&a, 0);
    parent.AddChild(&b, 0);
    parent.MeasureSizes();
    // The size spans from the smallest child corner to the largest, not from the parent's origin:
    // 120 - 10 = 110 across and 60 - 5 = 55 down.
    EXPECT_EQ(parent.getInnerSize().X, 110.0f);
    EXPECT_EQ(parent.getInnerSize().Y, 55.0f);
    EXPECT_EQ(parent.getOriginalSize().X, 110.0f);
    // The children are not moved; a leaf takes its original size.
    EXPECT_EQ(a.getPosition().X, 10.0f);
    CGt2dFrame leaf;
    leaf.setOriginalSize({7.0f, 9.0f});
    leaf.MeasureSizes();
    EXPECT_EQ(leaf.getInnerSize().X, 7.0f);
}

TEST(CGt2dFramePlacement, AlphaSettersTruncateToAByte)
{
    CGt2dFrame frame;
    frame.setAlpha(0.5f);
    // 0.5 * 255 = 127.5, and the fraction is dropped.
    EXPECT_EQ(frame.getColour().A, 127);
    frame.setBackgroundColour(Color(10, 20, 30, 0));
    frame.setBackgroundAlpha(1.0f);
    EXPECT_EQ(frame.getBackgroundColour().A, 255);
    EXPECT_EQ(frame.getBackgroundColour().R, 10);
}

TEST(CGt2dFramePlacement, GlobalScaleCanBeSwitchedOffOnlyOnTheTwoKnownScreens)
{
    struct Case {
        float width, height;
        bool off;
    } const cases[] = {
        {1136.0f, 640.0f, false}, {960.0f, 640.0f, true}, {1024.0f, 768.0f, true}, {640.0f, 960.0f, false}};
    for (const Case& c : cases) {
        TestSupport::Gt2dTestHooks hooks(c.width, c.height, 1.0f);
        CGt2dFrame parent, child;
        parent.AddChild(&child, 0);
        // Set after the child was added, so the call has to reach down the tree. On a screen other
        // than the two the request has no effect and the flag stays true; 640 x 960 shows that the
        // order of width and height matters.
        parent.SetApplyGlobalScale(false);
        EXPECT_EQ(parent.getApplyGlobalScale(), !c.off) << c.width;
        EXPECT_EQ(child.getApplyGlobalScale(), !c.off) << c.width;
    }
}

} // namespace
