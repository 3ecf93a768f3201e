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
    void SetUp() override
    {
        Device::Construct();
        FrameTracker::Reset();
    }
    void TearDown() override { FrameTracker::Reset(); }

    // The calls that touch pixels, in order.
    std::vector<std::string> PixelCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : mRecorder.GetCalls())
            if (call.rfind("Clear(", 0) == 0 || call.rfind("DrawArrays(", 0) == 0 ||
                call.rfind("DrawElements(", 0) == 0)
                calls.push_back(call);
        return calls;
    }

    Platform::GLRecorder mRecorder{false};
};

const std::string K_CLEAR_ALL =
    "Clear(" + std::to_string(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT) + ")";

TEST_F(FrameTrackerTest, AHeldClearReachesGLOnlyBeforeTheFirstDraw)
{
    FrameTracker::HoldClear(1 | 2 | 4, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    EXPECT_TRUE(FrameTracker::IsClearHeld());
    EXPECT_TRUE(mRecorder.GetCalls().empty());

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
    FrameTracker::BeforeDraw();
    EXPECT_TRUE(PixelCalls().empty());
    EXPECT_EQ(FrameTracker::GetDrawCount(), 1u);
}

TEST_F(FrameTrackerTest, TextureChangesAreStampedPerName)
{
    FrameTracker::NoteTextureChange(3);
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
