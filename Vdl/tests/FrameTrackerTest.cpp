/*
 * Checks how a clear held back by the frame tracker reaches GL, or never does, and how texture
 * changes are stamped. The tests hold a clear, then draw, clear, drop it or change state through
 * the device, and compare the text of the recorded GL calls, order included. Tracker and device
 * are driven through static calls, so state outlives a test and has to be reset around it. Clear
 * options are bits: 1 for colour, 2 for depth, 4 for stencil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/GLRecorder.h"
#include "Vdl/Device.h"
#include "Vdl/FrameTracker.h"

namespace {

namespace Vdl = Quenlaris::Vdl;
using Vdl::Device;
using Vdl::FrameTracker;

class FrameTrackerTest : public ::testing::Test {
protected:
    // The recorder is a member, so it is already listening here. Tests that compare the whole call
    // list rely on this set-up recording nothing.
    void SetUp() override
    {
        Device::Construct();
        FrameTracker::Reset();
    }
    // A clear still held at the end of one test would otherwise be sent by the first draw of the
    // next.
    void TearDown() override { FrameTracker::Reset(); }

    // The calls that touch pixels, in order.
    std::vector<std::string> PixelCalls() const
    {
        std::vector<std::string> calls;
        // rfind with position 0 matches only at the start of the call. The bracket in the prefix
        // matters: "Clear(" leaves out "ClearColor(", which sets state and touches no pixel.
        for (const std::string& call : mRecorder.GetCalls())
            if (call.rfind("Clear(", 0) == 0 || call.rfind("DrawArrays(", 0) == 0 ||
                call.rfind("DrawElements(", 0) == 0)
                calls.push_back(call);
        return calls;
    }

    Platform::GLRecorder mRecorder{false};
};

// The recorder writes the mask as a decimal number: 16384 + 256 + 1024 gives "Clear(17664)".
const std::string K_CLEAR_ALL =
    "Clear(" + std::to_string(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT) + ")";

TEST_F(FrameTrackerTest, AHeldClearReachesGLOnlyBeforeTheFirstDraw)
{
    FrameTracker::HoldClear(1 | 2 | 4, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    EXPECT_TRUE(FrameTracker::IsClearHeld());
    EXPECT_TRUE(mRecorder.GetCalls().empty());

    // Three vertices with room for four floats each. One triangle is recorded as "DrawArrays(4, 0,
    // 3)": mode 4 is GL_TRIANGLES, from vertex 0, 3 vertices.
    const float triangle[3 * 4] = {};
    Device::DrawUserPrimitives(Vdl::PRIMITIVE_TRIANGLE_LIST, triangle, 1, Vdl::VERTEX_POSITION_COLOR);
    Device::DrawUserPrimitives(Vdl::PRIMITIVE_TRIANGLE_LIST, triangle, 1, Vdl::VERTEX_POSITION_COLOR);
    EXPECT_FALSE(FrameTracker::IsClearHeld());
    EXPECT_EQ(PixelCalls(),
              (std::vector<std::string>{K_CLEAR_ALL, "DrawArrays(4, 0, 3)", "DrawArrays(4, 0, 3)"}));
    EXPECT_EQ(mRecorder.Count("ClearColor(1, 1, 1, 1)"), 1);
}

TEST_F(FrameTrackerTest, AnotherClearSendsTheHeldOneFirst)
{
    FrameTracker::HoldClear(1, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    Device::Clear(1, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    EXPECT_EQ(mRecorder.GetCalls(), (std::vector<std::string>{"ClearColor(1, 1, 1, 1)", "Clear(16384)",
                                                              "ClearColor(0, 0, 0, 1)", "Clear(16384)"}));
    EXPECT_GE(FrameTracker::GetDrawCount(), 2u);
}

TEST_F(FrameTrackerTest, ADroppedClearNeverReachesGL)
{
    FrameTracker::HoldClear(1 | 2 | 4, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    FrameTracker::DropHeldClear();
    // Stands in for a draw: it would send a held clear, and it adds one to the draw count even
    // with nothing to send.
    FrameTracker::BeforeDraw();
    EXPECT_TRUE(PixelCalls().empty());
    EXPECT_EQ(FrameTracker::GetDrawCount(), 1u);
}

TEST_F(FrameTrackerTest, ACoveringClearIsHeldInPlaceOfTheHeldOne)
{
    // Held 1 | 2 (colour and depth, white); then ClearOrHold of the options below, in black.
    const std::string clearColourDepth =
        "Clear(" + std::to_string(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) + ")";
    const std::string clearDepth = "Clear(" + std::to_string(GL_DEPTH_BUFFER_BIT) + ")";
    struct Case {
        const char* why;
        bool hold;
        unsigned options;
        bool heldAfter; // IsClearHeld
        std::vector<std::string> beforeDraw; // pixel calls made by ClearOrHold
        std::vector<std::string> withTheDraw; // and by the draw after it
    };
    const std::string draw = "DrawArrays(4, 0, 3)";
    const Case cases[] = {
        {"the same buffers: only the new clear, with the draw",
         true,
         1 | 2,
         false,
         {},
         {clearColourDepth, draw}},
        {"more buffers: only the new clear, with the draw", true, 1 | 2 | 4, false, {}, {K_CLEAR_ALL, draw}},
        {"one buffer left: the held clear first, then the new one at once",
         true,
         2,
         false,
         {clearColourDepth, clearDepth},
         {draw}},
        {"nothing held: at once", false, 1 | 2, false, {clearColourDepth}, {draw}},
    };
    for (const Case& c : cases) {
        FrameTracker::Reset();
        if (c.hold)
            FrameTracker::HoldClear(1 | 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
        // Emptied here and again before the draw, so that each list holds the calls of one step
        // only.
        mRecorder.Clear();
        // The new clear covers the held one when no held buffer is missing from its options. Held
        // 3 with new 2 leaves colour (1) uncovered, so both clears must be sent, the held one
        // first.
        Device::ClearOrHold(c.options, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
        EXPECT_EQ(PixelCalls(), c.beforeDraw) << c.why;
        EXPECT_EQ(FrameTracker::IsClearHeld(), c.heldAfter) << c.why;
        mRecorder.Clear();
        const float triangle[3 * 4] = {};
        Device::DrawUserPrimitives(Vdl::PRIMITIVE_TRIANGLE_LIST, triangle, 1, Vdl::VERTEX_POSITION_COLOR);
        EXPECT_EQ(PixelCalls(), c.withTheDraw) << c.why;
    }
    // The held clear's own values never reached GL when it was taken over.
    FrameTracker::Reset();
    // Different greys tell the two clears apart, which their equal masks could not.
    FrameTracker::HoldClear(1, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f, 0);
    mRecorder.Clear();
    Device::ClearOrHold(1, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0);
    FrameTracker::BeforeDraw();
    EXPECT_EQ(mRecorder.Count("ClearColor(0.25, 0.25, 0.25, 1)"), 0);
    EXPECT_EQ(mRecorder.Count("ClearColor(0.5, 0.5, 0.5, 1)"), 1);
}

TEST_F(FrameTrackerTest, HeldClearWithoutItsColourClearsTheRest)
{
    struct Case {
        unsigned held;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {1 | 2 | 4, {"Clear(" + std::to_string(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT) + ")"}},
        {1, {}},
        {4, {"Clear(" + std::to_string(GL_STENCIL_BUFFER_BIT) + ")"}},
    };
    for (const Case& c : cases) {
        FrameTracker::Reset();
        FrameTracker::HoldClear(c.held, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
        mRecorder.Clear();
        // Takes bit 1 out of the held options: 7 leaves 6, sent as depth and stencil; 1 leaves 0,
        // so no clear is sent at all; 4 stays as it was.
        FrameTracker::DropColourOfHeldClear();
        EXPECT_TRUE(mRecorder.GetCalls().empty()) << c.held;
        FrameTracker::BeforeDraw();
        EXPECT_EQ(PixelCalls(), c.sent) << c.held;
    }
}

TEST_F(FrameTrackerTest, HeldClearGoesBeforeTheColourWritesChange)
{
    // Cleared under the colour writes it was asked under: on when held, then turned off.
    FrameTracker::HoldClear(1, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    Device::SetColourWriteEnable(true);
    EXPECT_TRUE(FrameTracker::IsClearHeld()) << "no change, nothing sent";
    Device::SetColourWriteEnable(false);
    // The order is the point: glClear obeys the colour mask, so a clear sent after ColorMask(0, 0,
    // 0, 0) would leave the colour untouched.
    EXPECT_EQ(mRecorder.GetCalls(),
              (std::vector<std::string>{"ClearColor(1, 1, 1, 1)", "Clear(16384)", "ColorMask(0, 0, 0, 0)"}));
    EXPECT_FALSE(FrameTracker::IsClearHeld());
}

TEST_F(FrameTrackerTest, TextureChangesAreStampedPerName)
{
    FrameTracker::NoteTextureChange(3);
    // Taken between the two changes, so it separates them: texture 3 is not newer than this stamp,
    // texture 5 is.
    const uint64_t afterThree = FrameTracker::GetTextureStamp();
    FrameTracker::NoteTextureChange(5);
    FrameTracker::NoteTextureChange(0); // no texture: ignored
    // Names past the tracked range share one stamp.
    FrameTracker::NoteTextureChange(1u << 20);

    struct Case {
        unsigned texture;
        uint64_t stamp;
        bool changed;
        const char* why;
    } const cases[] = {
        {3, 0, true, "changed after the start"},
        {3, afterThree, false, "not changed since its own stamp"},
        {5, afterThree, true, "changed after 3's stamp"},
        {4, 0, false, "never changed"},
        {0, 0, false, "no texture"},
        {1u << 21, afterThree, true, "shares the stamp of every large name"},
        {7, FrameTracker::GetTextureStamp(), false, "nothing changed after the latest stamp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameTracker::HasTextureChangedSince(c.texture, c.stamp), c.changed) << c.why;
}

} // namespace
