// The scroll helper under scripted touches through the real touch state: drags with soft edges,
// release, momentum, hard edges, the glide to the nearest snap point and touches during it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define SCROLL_HELPER_COUNTS_HEAP_CALLS 1
#endif
#include "TestSupport/DefaultHooks.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using Xna::HardwareInterface;
using Xna::Vector2;
using namespace ZarvoLib;

// One frame's touches: a finger that went down, where one is held, where the touches ended.
struct Touches {
    // A field left empty means no such touch in that frame. Frame turns it into an empty list or
    // the point (-1, -1), so a test names only the touches it needs.
    std::optional<Vector2> down;
    std::optional<Vector2> hold;
    std::optional<Vector2> ended;
};

class ScrollHelperTest : public testing::Test {
protected:
    void SetUp() override
    {
        View::miScreenWidth = 1280;
        View::miScreenHeight = 720;
        // The step of a thirtieth of a second fixes how many updates a timed movement takes; the
        // glide test counts its frames by it.
        View::SetGameTimestep(1.0f / 30.0f);
        // The tests read touches through the shared input state, which hides them while real input
        // is off.
        InputManager::setShowRealInput(true);
        // Touches arrive in design space unless a test scales them: the stand-in leaves them.
        Frame({});
    }
    void TearDown() override
    {
        // The touch state is static, so the last frame's finger is lifted here or the next test
        // would start with it held.
        Frame({});
        InputManager::setShowRealInput(false);
        View::ResetStatics();
    }
    static void Frame(const Touches& touches)
    {
        TouchInputState& state = InputManager::mTouchInputState;
        state.AddTouchDownPoints(touches.down ? vystl::vector<Vector2>{*touches.down}
                                              : vystl::vector<Vector2>{});
        state.AddHoldPoint(touches.hold.value_or(Vector2(-1.0f, -1.0f)));
        state.AddTouchesEndedPoint(touches.ended.value_or(Vector2(-1.0f, -1.0f)));
    }
    // One frame of touches, then one update.
    void Step(const Touches& touches)
    {
        // The touches have to be in place before the update, which reads them as the state of this
        // frame.
        Frame(touches);
        mScroll.Update();
    }
    static Vector2 At(float x) { return Vector2(x, 300.0f); }

    // Members are built in this order and destroyed in reverse, so the hooks are there before the
    // scroll helper and outlive it.
    TestSupport::DefaultHooks mHooks;
    ScrollHelper mScroll;
};

TEST_F(ScrollHelperTest, DragReleaseAndMomentumFollowTheTrajectory)
{
    mScroll.Construct(100.0f, 0.0f, -1000.0f, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL, {});
    struct Row {
        Touches touches;
        float position;
        float velocity;
        int state;
    };
    // While held, the position follows the finger from its start: 500 to 440 gives -60, and the
    // velocity is the last frame's change. The release at 350 still counts as movement, to -150 at
    // -30. Each later frame multiplies the velocity by 0.9 and then adds it: -27 gives -177, and
    // -24.3 gives -201.3.
    const Row rows[] = {
        {{At(500.0f), At(500.0f), {}}, 0.0f, 0.0f, ScrollHelper::E_STATE_TOUCHING},
        {{{}, At(440.0f), {}}, -60.0f, -60.0f, ScrollHelper::E_STATE_TOUCHING},
        {{{}, At(380.0f), {}}, -120.0f, -60.0f, ScrollHelper::E_STATE_TOUCHING},
        {{{}, {}, At(350.0f)}, -150.0f, -30.0f, ScrollHelper::E_STATE_MOVING},
        {{}, -177.0f, -27.0f, ScrollHelper::E_STATE_MOVING},
        {{}, -201.3f, -24.3f, ScrollHelper::E_STATE_MOVING},
        {{}, -223.17f, -21.87f, ScrollHelper::E_STATE_MOVING},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        Step(rows[i].touches);
        EXPECT_NEAR(mScroll.GetCurrentPosition(), rows[i].position, 1e-3f) << "frame " << i;
        EXPECT_NEAR(mScroll.getVelocity(), rows[i].velocity, 1e-3f) << "frame " << i;
        EXPECT_EQ(mScroll.getState(), rows[i].state) << "frame " << i;
    }
    EXPECT_TRUE(mScroll.GetIsScrolling());
    EXPECT_TRUE(mScroll.GetIsScrollingRight());

    // Without snap points the flick coasts until its speed is below 0.01, then waits.
    int frames = 0;
    // The frame limit ends the loop if the scroll never comes to rest, and the state check after
    // it then fails.
    while (mScroll.getState() == ScrollHelper::E_STATE_MOVING && frames < 1000) {
        const float before = mScroll.getVelocity();
        Step({});
        ++frames;
        if (mScroll.getState() == ScrollHelper::E_STATE_WAITING) {
            // The velocity is already zeroed in the waiting state, so the speed that ended the
            // movement is worked out from the one before: a tenth less.
            EXPECT_LT(std::fabs(before * 0.9f), 0.01f);
        }
    }
    EXPECT_EQ(mScroll.getState(), ScrollHelper::E_STATE_WAITING);
    EXPECT_EQ(mScroll.getVelocity(), 0.0f);
    // The coasting adds up 30 * (0.9 + 0.81 + ...) = 30 * 9 = 270, which ends near -420. Stopping
    // at a speed below 0.01 cuts off less than 0.1 of that sum, hence the tolerance.
    EXPECT_NEAR(mScroll.GetCurrentPosition(), -150.0f - 30.0f * 9.0f, 0.1f);
    EXPECT_FALSE(mScroll.GetIsScrolling());
}

TEST_F(ScrollHelperTest, ADragPastAnEdgeIsPulledBackBeyondThreeTenthsOfTheOvershoot)
{
    // Maximum 0 and overshoot 100: the soft edge is at 30.
    mScroll.Construct(100.0f, 0.0f, -1000.0f, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL, {});
    Step({At(100.0f), At(100.0f), {}});
    Step({{}, At(120.0f), {}});
    EXPECT_NEAR(mScroll.GetCurrentPosition(), 20.0f, 1e-4f) << "inside the soft edge: no pull";
    Step({{}, At(200.0f), {}});
    // The finger asks for 100, which is 70 beyond the soft edge at 30. Three tenths of that, 21,
    // are taken back, leaving 79.
    EXPECT_NEAR(mScroll.GetCurrentPosition(), 100.0f - 0.3f * 70.0f, 1e-4f);
    Step({{}, At(200.0f), {}});
    // The pull starts from the pulled position and not from the finger's: 79 is 49 beyond the
    // edge, so 14.7 more go and 64.3 is left.
    EXPECT_NEAR(mScroll.GetCurrentPosition(), 79.0f - 0.3f * 49.0f, 1e-4f) << "pulled while held still";
    // After the release the pull works against the hard bound 0.
    Step({{}, {}, At(200.0f)});
    EXPECT_NEAR(mScroll.GetCurrentPosition(), 64.3f - 0.3f * 34.3f, 1e-3f) << "the release step's soft edge";
    Step({});
    // The finger ended where it was held, so no flick adds to this step. The pull alone takes
    // three tenths of 54.01 and leaves about 37.8.
    EXPECT_NEAR(mScroll.GetCurrentPosition(), 54.01f - 0.3f * 54.01f, 1e-3f);
}

TEST_F(ScrollHelperTest, AVerticalDragReadsYInDesignSpace)
{
    HardwareInterface::ApplyInverseGlobalScaleToPoint = [](float& x, float& y) {
        x *= 2.0f;
        y *= 2.0f;
    };
    mScroll.Construct(0.0f, 0.0f, -500.0f, 500.0f, ScrollHelper::E_SCROLL_VERTICAL, {});
    // The finger also moves 200 to the right between these steps. A vertical scroll must ignore
    // that and take only y, from 100 to 130.
    Step({Vector2(100.0f, 100.0f), Vector2(100.0f, 100.0f), {}});
    Step({{}, Vector2(300.0f, 130.0f), {}});
    EXPECT_NEAR(mScroll.GetCurrentPosition(), 60.0f, 1e-4f) << "30 screen pixels are 60 design pixels";
}

// The owner reserves the snap points at its load: an entry that sets them again copies them into
// the kept room without a heap call, and they snap as given.
TEST_F(ScrollHelperTest, SnapPointsWithinTheReservedRoomAreKeptWithoutAHeapCall)
{
    // The list is built before counting starts, so its own allocation is not charged to Construct.
    const vystl::vector<float> snaps{0.0f, -100.0f, -200.0f, -300.0f};
    mScroll.ReserveSnapPoints(snaps.size());
#ifdef SCROLL_HELPER_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    mScroll.Construct(100.0f, 0.0f, -3000.0f, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL, snaps);
#ifdef SCROLL_HELPER_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    Step({At(500.0f), At(500.0f), {}});
    Step({{}, At(440.0f), {}});
    // The release leaves the scroll at -70 with a velocity of -10. The next step slows that to -9
    // and reaches -79, which is 21 from -100 and 79 from 0.
    Step({{}, {}, At(430.0f)});
    Step({});
    EXPECT_EQ(mScroll.getTargetSnapIndex(), 1) << "-79 is nearest -100";
}

TEST_F(ScrollHelperTest, TheSlowedFlickGlidesToTheNearestSnapPointAndEndsOnIt)
{
    mScroll.Construct(100.0f, 0.0f, -3000.0f, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL,
                      {0.0f, -100.0f, -200.0f, -300.0f});
    Step({At(500.0f), At(500.0f), {}});
    Step({{}, At(440.0f), {}});
    Step({{}, {}, At(430.0f)});
    EXPECT_EQ(mScroll.GetCurrentPosition(), -70.0f);
    Step({});
    EXPECT_EQ(mScroll.getState(), ScrollHelper::E_STATE_MOVING_TO_TARGET) << "speed 9 is below 20";
    EXPECT_EQ(mScroll.getTargetSnapIndex(), 1) << "-79 is nearest -100";
    float last = mScroll.GetCurrentPosition();
    int frames = 0;
    // The limit of 30 frames is well above the ten allowed below, so it only matters when the
    // glide never ends.
    while (mScroll.getState() == ScrollHelper::E_STATE_MOVING_TO_TARGET && frames < 30) {
        Step({});
        ++frames;
        // Equal positions pass, so a frame without movement is allowed, but a step back towards 0
        // is not.
        EXPECT_LE(mScroll.GetCurrentPosition(), last) << "the glide runs one way";
        last = mScroll.GetCurrentPosition();
    }
    // 0.3 * 30 makes 9 frames; the tenth leaves room for rounding when the time steps are added
    // up.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 10) << "0.3 s at 30 frames a second";
    EXPECT_EQ(mScroll.getState(), ScrollHelper::E_STATE_WAITING);
    // The comparison is exact: the glide has to finish on the snap point itself and not merely
    // close to it.
    EXPECT_EQ(mScroll.GetCurrentPosition(), -100.0f);
}

TEST_F(ScrollHelperTest, ATouchDuringTheGlideStartsANewDragFromWhereItWas)
{
    mScroll.Construct(100.0f, 0.0f, -3000.0f, 0.0f, ScrollHelper::E_SCROLL_HORIZONTAL, {0.0f, -100.0f});
    Step({At(500.0f), At(500.0f), {}});
    // Released at -10 with a velocity of -10, the scroll moves to -19 in the next step. That is
    // nearer to 0 than to -100, so the glide runs back towards 0, and the step after it leaves the
    // scroll on the way.
    Step({{}, {}, At(490.0f)});
    Step({});
    Step({});
    ASSERT_EQ(mScroll.getState(), ScrollHelper::E_STATE_MOVING_TO_TARGET);
    const float there = mScroll.GetCurrentPosition();
    // The new touch is 300 away from the first one. Measured from the old anchor the scroll would
    // jump, so the position must hold and the velocity drop to zero.
    Step({At(800.0f), At(800.0f), {}});
    EXPECT_EQ(mScroll.getState(), ScrollHelper::E_STATE_TOUCHING);
    EXPECT_EQ(mScroll.GetCurrentPosition(), there);
    EXPECT_EQ(mScroll.getVelocity(), 0.0f);
    Step({{}, At(790.0f), {}});
    EXPECT_NEAR(mScroll.GetCurrentPosition(), there - 10.0f, 1e-4f)
        << "the drag is anchored at the new touch";
}

TEST_F(ScrollHelperTest, TargetIndexComparesDistancesOfAbsoluteValues)
{
    struct Row {
        float position;
        vystl::vector<float> snaps;
        int index;
    };
    // For -160 the distances are 60 to -100 and 40 to -200. For 150 a signed comparison would
    // choose index 0, but absolute values make it a tie of 50 and the first wins. An empty list
    // also answers 0, so that result alone does not prove a snap point exists.
    const Row rows[] = {
        {-150.0f, {0.0f, -100.0f, -200.0f}, 1}, // equally near: the first
        {-160.0f, {0.0f, -100.0f, -200.0f}, 2},
        {150.0f, {0.0f, -100.0f, -200.0f}, 1}, // the sign is ignored
        {-40.0f, {}, 0},
    };
    for (const Row& row : rows) {
        // Each row constructs the same helper again, so the new list has to replace the old one,
        // also when it is empty.
        mScroll.Construct(0.0f, row.position, -1000.0f, 1000.0f, ScrollHelper::E_SCROLL_HORIZONTAL,
                          row.snaps);
        EXPECT_EQ(mScroll.GetTargetIndex(), row.index) << row.position;
    }
}

TEST_F(ScrollHelperTest, OnlyATouchDownStrictlyInsideTheTouchAreaStartsADrag)
{
    mScroll.Construct(0.0f, 0.0f, -1000.0f, 1000.0f, ScrollHelper::E_SCROLL_HORIZONTAL, {});
    // The four values are the area's edges, from (100, 100) to (200, 200), and not a corner with a
    // size: x 250 further down counts as outside.
    mScroll.setTouchArea(Xna::Vector4(100.0f, 100.0f, 200.0f, 200.0f));
    // The first point lies left of the area, the second exactly on its left edge and the third
    // exactly on its bottom edge; a touch on an edge does not count.
    for (const Vector2 point : {Vector2(50.0f, 150.0f), Vector2(100.0f, 150.0f), Vector2(150.0f, 200.0f)}) {
        Step({point, point, {}});
        EXPECT_EQ(mScroll.getState(), ScrollHelper::E_STATE_WAITING) << point.X << "," << point.Y;
        // A refused touch is not recorded either, so it cannot serve as the anchor of a later
        // drag.
        EXPECT_EQ(mScroll.GetScaledTouchDownPoint().X, 0.0f);
    }
    Step({Vector2(150.0f, 150.0f), Vector2(150.0f, 150.0f), {}});
    EXPECT_EQ(mScroll.getState(), ScrollHelper::E_STATE_TOUCHING);
    // The held finger leaving the area lets the scroll go.
    Step({{}, Vector2(250.0f, 150.0f), {}});
    // The step that leaves the area ends the drag without following the finger: it went 100 to the
    // right, and the position is still 0.
    EXPECT_EQ(mScroll.getState(), ScrollHelper::E_STATE_MOVING);
    EXPECT_EQ(mScroll.GetCurrentPosition(), 0.0f);
}

} // namespace
