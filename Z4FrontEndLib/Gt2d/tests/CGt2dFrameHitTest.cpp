#include <gtest/gtest.h>

#include "TestSupport/Gt2dTestHooks.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibInput/InputManager.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::InputManager;

// A 100 x 40 frame with its top-left corner at (100, 200), synced.
void MakeBox(CGt2dFrame& frame, float degrees = 0.0f, Vector2 handle = {0.0f, 0.0f},
             Vector2 position = {100.0f, 200.0f})
{
    frame.setOriginalSize({100.0f, 40.0f});
    frame.setInnerSize({100.0f, 40.0f});
    frame.setHandle(handle);
    frame.setPosition(position);
    frame.setRotation(degrees);
    frame.Sync();
}

TEST(CGt2dFrameHit, PointsOnTheEdgesAreOutside)
{
    TestSupport::Gt2dTestHooks hooks;
    CGt2dFrame frame;
    MakeBox(frame);
    struct Case {
        Vector2 point;
        bool inside;
    } const cases[] = {
        {{150.0f, 220.0f}, true},  {{100.5f, 200.5f}, true},  {{199.5f, 239.5f}, true},
        {{100.0f, 220.0f}, false}, {{200.0f, 220.0f}, false}, {{150.0f, 200.0f}, false},
        {{150.0f, 240.0f}, false}, {{99.0f, 220.0f}, false},  {{150.0f, 241.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame.IsPointInsideBounds(c.point), c.inside) << c.point.X << ", " << c.point.Y;
}

TEST(CGt2dFrameHit, RotatedFramesAreTestedAsPolygons)
{
    TestSupport::Gt2dTestHooks hooks;
    // Turned by 90 degrees about its centre (150, 220): it covers x 130..170, y 170..270.
    CGt2dFrame frame;
    MakeBox(frame, 90.0f, {0.5f, 0.5f}, {150.0f, 220.0f});
    struct Case {
        Vector2 point;
        bool inside;
    } const cases[] = {
        {{150.0f, 220.0f}, true},  {{135.0f, 175.0f}, true},  {{165.0f, 265.0f}, true},
        {{110.0f, 220.0f}, false}, {{190.0f, 220.0f}, false}, {{150.0f, 165.0f}, false},
        {{150.0f, 275.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame.IsPointInsideBounds(c.point), c.inside) << c.point.X << ", " << c.point.Y;
}

TEST(CGt2dFrameHit, ScreenPointsGoThroughTheGlobalScale)
{
    TestSupport::Gt2dTestHooks hooks(640.0f, 360.0f, 0.5f);
    for (float degrees : {0.0f, 45.0f}) {
        CGt2dFrame frame;
        MakeBox(frame, degrees, {0.5f, 0.5f}, {150.0f, 220.0f});
        // The centre is at (75, 110) on the half-size screen.
        EXPECT_TRUE(frame.IsPointInsideBounds({75.0f, 110.0f})) << degrees;
        EXPECT_FALSE(frame.IsPointInsideBounds({150.0f, 220.0f})) << degrees;
    }
}

TEST(CGt2dFrameHit, RectangleOverlapIsStrict)
{
    TestSupport::Gt2dTestHooks hooks;
    CGt2dFrame frame;
    MakeBox(frame);
    struct Case {
        Vector4 rect;
        bool overlaps;
    } const cases[] = {
        {{0.0f, 0.0f, 1280.0f, 720.0f}, true},    {{150.0f, 210.0f, 160.0f, 230.0f}, true},
        {{0.0f, 0.0f, 100.0f, 720.0f}, false}, // touches the left edge only
        {{200.0f, 0.0f, 300.0f, 720.0f}, false},  {{0.0f, 0.0f, 1280.0f, 200.0f}, false},
        {{0.0f, 240.0f, 1280.0f, 720.0f}, false}, {{0.0f, 0.0f, 100.5f, 720.0f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame.IsInRect(c.rect), c.overlaps) << c.rect.X << " " << c.rect.Z;

    CGt2dFrame flat;
    flat.setInnerSize({100.0f, 0.0f});
    flat.Sync();
    EXPECT_TRUE(flat.IsInRect({-10.0f, -10.0f, -5.0f, -5.0f}));
}

class PressFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InputManager::setShowRealInput(true);
        MakeBox(mButton, 0.0f, {0.5f, 0.5f}, {150.0f, 220.0f});
        mButton.setPressFeedback(true);
        mLabel.setOriginalSize({20.0f, 10.0f});
        mLabel.setInnerSize({20.0f, 10.0f});
        mLabel.setPosition({40.0f, 15.0f});
        mButton.AddChild(&mLabel, 0);
        mRoot.AddChild(&mButton, 0);
    }
    void TearDown() override
    {
        Touch({}, {-1.0f, -1.0f});
        InputManager::setShowRealInput(false);
    }
    // One frame of input: the touches that went down and where a finger is held.
    static void Touch(std::vector<Vector2> down, Vector2 hold)
    {
        InputManager::mTouchInputState.AddTouchDownPoints(vystl::vector<Vector2>(down.begin(), down.end()));
        InputManager::mTouchInputState.AddHoldPoint(hold);
    }
    bool Shrunk() const { return mButton.getWorldBoundingBoxSize().X < 99.0f; }

    TestSupport::Gt2dTestHooks mHooks;
    CGt2dFrame mRoot, mButton, mLabel;
};

TEST_F(PressFeedbackTest, AHeldTouchShrinksTheDrawnFrameAboutItsCentre)
{
    mRoot.Sync();
    Touch({{150.0f, 220.0f}}, {150.0f, 220.0f});
    mRoot.Sync();
    Touch({}, {160.0f, 225.0f});
    for (int frame = 0; frame < 3; ++frame) {
        mRoot.Sync();
        const ZarvoLib::CGt2dFrameSpace& w = mButton.getWorldSpace();
        EXPECT_NEAR(w.mBoundingBoxSize.X, 95.0f, 1e-3f);
        EXPECT_NEAR(w.mBoundingBoxSize.Y, 38.0f, 1e-3f);
        EXPECT_NEAR(w.mTopLeft.X + w.mBoundingBoxSize.X / 2, 150.0f, 1e-3f);
        EXPECT_NEAR(w.mTopLeft.Y + w.mBoundingBoxSize.Y / 2, 220.0f, 1e-3f);
        // The children shrink with it; the hit area does not.
        EXPECT_NEAR(mLabel.getWorldBoundingBoxSize().X, 19.0f, 1e-3f);
        EXPECT_NEAR(mButton.getHitSpace().mBoundingBoxSize.X, 100.0f, 1e-3f);
        EXPECT_TRUE(mButton.IsPointInsideBounds({199.0f, 220.0f}));
        // The local placement is restored after each pass.
        EXPECT_EQ(mButton.getInnerSize().X, 100.0f);
        EXPECT_EQ(mButton.getPosition().X, 150.0f);
    }
    Touch({}, {-1.0f, -1.0f});
    mRoot.Sync();
    EXPECT_FALSE(Shrunk());
}

TEST_F(PressFeedbackTest, DriftOrLeavingReleasesUntilTheNextTouchDown)
{
    struct Case {
        Vector2 hold;
        bool shrunk;
    } const cases[] = {
        {{174.9f, 220.0f}, true}, // under 25 pixels from where it went down
        {{175.0f, 220.0f}, false}, // 25 pixels: released
        {{230.0f, 220.0f}, false}, // outside the frame
    };
    for (const Case& c : cases) {
        mRoot.Sync();
        Touch({{150.0f, 220.0f}}, {150.0f, 220.0f});
        mRoot.Sync();
        Touch({}, c.hold);
        mRoot.Sync();
        EXPECT_EQ(Shrunk(), c.shrunk) << c.hold.X;
        // Coming back does not press again until a new touch goes down.
        Touch({}, {150.0f, 220.0f});
        mRoot.Sync();
        EXPECT_EQ(Shrunk(), c.shrunk) << c.hold.X;
        Touch({{150.0f, 220.0f}}, {150.0f, 220.0f});
        mRoot.Sync();
        EXPECT_TRUE(Shrunk()) << c.hold.X;
        Touch({}, {-1.0f, -1.0f});
        mRoot.Sync();
    }
}

TEST_F(PressFeedbackTest, APressIsReleasedWhileAPopUpHasTheTouches)
{
    mRoot.Sync();
    Touch({{150.0f, 220.0f}}, {150.0f, 220.0f});
    mRoot.Sync();
    ASSERT_TRUE(Shrunk());
    // A pop-up takes the touches; the finger that holds the frame when it goes presses nothing.
    InputManager::setShowRealInput(false);
    Touch({}, {152.0f, 220.0f});
    mRoot.Sync();
    EXPECT_FALSE(Shrunk());
    InputManager::setShowRealInput(true);
    mRoot.Sync();
    EXPECT_FALSE(Shrunk()) << "released until the next touch-down";
    Touch({{150.0f, 220.0f}}, {150.0f, 220.0f});
    mRoot.Sync();
    EXPECT_TRUE(Shrunk());
}

// A pop-up's subtree sees the real touches while it is synced, whatever the flag was.
class PopupFrame : public CGt2dFrame {
public:
    bool IsPopup() const override { return true; }
};

TEST(CGt2dFramePopup, SubtreeIsSyncedWithRealInputShown)
{
    TestSupport::Gt2dTestHooks hooks;
    // Press feedback reads the flag through the touch state: a held press inside the pop-up's
    // child shrinks it only while the flag is on.
    InputManager::setShowRealInput(false);
    PopupFrame popup;
    CGt2dFrame button;
    MakeBox(button);
    button.setPressFeedback(true);
    popup.AddChild(&button, 0);
    InputManager::mTouchInputState.AddTouchDownPoints(vystl::vector<Vector2>{{150.0f, 220.0f}});
    InputManager::mTouchInputState.AddHoldPoint({150.0f, 220.0f});
    popup.Sync();
    popup.Sync();
    EXPECT_LT(button.getWorldBoundingBoxSize().X, 99.0f);
    EXPECT_FALSE(InputManager::getShowRealInput());

    // Outside a pop-up the same touch is hidden.
    CGt2dFrame plain;
    CGt2dFrame other;
    MakeBox(other);
    other.setPressFeedback(true);
    plain.AddChild(&other, 0);
    plain.Sync();
    plain.Sync();
    EXPECT_NEAR(other.getWorldBoundingBoxSize().X, 100.0f, 1e-3f);
    InputManager::mTouchInputState.AddTouchDownPoints({});
    InputManager::mTouchInputState.AddHoldPoint({-1.0f, -1.0f});
}

} // namespace
