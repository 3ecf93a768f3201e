/*
 * Checks the value types of the graphics layer (colours, rectangles, display modes, vertex
 * records) and the way RenderState reaches the back end. The value tests need no setup. The
 * render-state test constructs the device first and then reads the GL calls out of a recorder. It
 * also uses two file-level variables and a static hook, which it clears at its end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Platform/GLRecorder.h"
#include "Vdl/Device.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/DisplayMode.h"
#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/RenderState.h"
#include "XnaGraphics/VertexDeclaration.h"
#include "XnaGraphics/VertexTypes.h"

using namespace Microsoft::Xna::Framework;
using namespace Microsoft::Xna::Framework::Graphics;

namespace {

// Takes the channels as R, G, B, A, unlike their order in memory. EXPECT rather than ASSERT lets
// all four be reported after one mismatch.
void ExpectRgba(const Color& c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.R, r);
    EXPECT_EQ(c.G, g);
    EXPECT_EQ(c.B, b);
    EXPECT_EQ(c.A, a);
}

TEST(Color, ConversionsClampAndTruncate)
{
    // Covers truncation and both clamps at once: 0.5 becomes 127, -0.2 becomes 0 and 2.0 becomes
    // 255.
    ExpectRgba(Color(1.0f, 0.5f, -0.2f, 2.0f), 255, 127, 0, 255);
    ExpectRgba(Color(300, -5, 128), 255, 0, 128, 255);
    ExpectRgba(Color(0.999f, 1.0f, 0.0f), 254, 255, 0, 255);
    // The products are whole numbers, 0.2 * 255 = 51 for example. They survive truncation because
    // the nearest floats to these four fractions are not below them.
    ExpectRgba(Color(Vector4(0.2f, 0.4f, 0.6f, 0.8f)), 51, 102, 153, 204);
    // The cast selects the byte overload; the next check uses the float one, where 0.5 becomes
    // 127.
    ExpectRgba(Color(Color::getOrange(), static_cast<unsigned char>(7)), 255, 165, 0, 7);
    ExpectRgba(Color(Color::getOrange(), 0.5f), 255, 165, 0, 127);
    ExpectRgba(Color(), 0, 0, 0, 0);
    ExpectRgba(Color::Lerp(Color(0, 0, 0, 0), Color(255, 255, 255, 255), 0.5f), 127, 127, 127, 127);
    // Shows that Lerp does not limit t: 100 * 3 = 300 clamps to 255, where a limited t would have
    // given 100.
    ExpectRgba(Color::Lerp(Color(0, 0, 0, 0), Color(100, 100, 100, 100), 3.0f), 255, 255, 255, 255);
    ExpectRgba(Color::getEventRoadBlock(), 41, 143, 206, 255);
    ExpectRgba(Color::getTransparentWhite(), 255, 255, 255, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN and minus infinity must give 0 and plus infinity 255, in colour and alpha alike.
    ExpectRgba(Color(nan, inf, -inf, nan), 0, 255, 0, 0);
    ExpectRgba(Color(Color::getOrange(), nan), 255, 165, 0, 0);
}

TEST(Color, TravelsAsAWordWithAlphaInTheLowByte)
{
    // Four different values, so that two swapped channels cannot go unnoticed.
    const Color c(1, 2, 3, 4);
    const uint32_t word = c.getPackedValue();
    EXPECT_EQ(word & 0xFF, 4u);
    EXPECT_EQ(word >> 8 & 0xFF, 1u);
    EXPECT_EQ(word >> 16 & 0xFF, 2u);
    EXPECT_EQ(word >> 24, 3u);
    unsigned char bytes[4];
    // Reads the object's bytes directly, which the shifts above cannot show: they test the word,
    // this tests the layout that vertex data relies on.
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 4); // memory order A, R, G, B
    EXPECT_EQ(bytes[3], 3);
    EXPECT_TRUE(Color::FromPackedValue(word) == c);
}

TEST(Rectangle, FieldOrderEqualityAndHash)
{
    const Rectangle r(10, 20, 30, 40);
    EXPECT_EQ(r.Height, 40);
    EXPECT_EQ(r.Width, 30);
    EXPECT_EQ(r.X, 10);
    EXPECT_EQ(r.Y, 20);
    EXPECT_EQ(r.GetHashCode(), 30);
    // Differs from r in height alone, so an Equals that skipped Height would fail here.
    const Rectangle taller(10, 20, 30, 41);
    EXPECT_FALSE(r.Equals(&taller));
    EXPECT_TRUE(r.Equals(&r));
    EXPECT_FALSE(r.Equals(nullptr));
    EXPECT_EQ(Rectangle::_empty.Width, 0);
}

TEST(DisplayMode, HashIsConstantAndEqualityComparesBounds)
{
    DisplayMode a(Rectangle(0, 0, 960, 640)), b;
    // The hash ignores the bounds: a and the default mode share 1280 although Equals tells them
    // apart.
    EXPECT_EQ(a.GetHashCode(), 1280);
    EXPECT_EQ(GraphicsAdapter::mDefault->GetHashCode(), 1280);
    // The default adapter mode and a default-constructed one are separate objects, so this passes
    // by comparing bounds and not addresses.
    EXPECT_TRUE(GraphicsAdapter::mDefault->Equals(&b));
    EXPECT_FALSE(a.Equals(&b));
}

TEST(VertexTypes, DefaultsAndDeclaration)
{
    const VertexPositionColor pc;
    EXPECT_TRUE(pc.Color == Color(255, 255, 255, 255));
    const VertexPositionColorTexture pct;
    // The textured vertex starts white with alpha 0, whereas VertexPositionColor starts opaque.
    EXPECT_EQ(pct.Color.W, 0.0f);
    EXPECT_EQ(pct.Color.X, 1.0f);
    EXPECT_EQ(VertexDeclaration(nullptr).ToString(), "ToString unimplemented in VertexDecleration");
}

// The hook is a plain function pointer, so the lambda cannot capture anything and must report
// through file-level variables.
bool gScissor = false;
int gScissorCalls = 0;

TEST(RenderState, ForwardsToTheDeviceAndFiltersTheScissorSwitch)
{
    Quenlaris::Vdl::Device::Construct();
    // Must exist before the setters run, as the counts below come from the calls it records.
    Platform::GLRecorder recorder(false);
    RenderState state;
    RenderState::mpEnableScissorRectangleFunction = [](bool on) {
        gScissor = on;
        ++gScissorCalls;
    };
    state.setScissorTestEnable(true);
    // Repeats the value on purpose: RenderState drops it, so the count stays at 1.
    state.setScissorTestEnable(true);
    EXPECT_EQ(gScissorCalls, 1);
    EXPECT_TRUE(gScissor);

    state.setCullMode(CullMode::CullClockwiseFace);
    // RenderState forwards this repeat, so the single CullFace call expected below shows that the
    // device drops it.
    state.setCullMode(CullMode::CullClockwiseFace);
    state.setSourceBlend(Blend::SourceAlpha);
    state.setDestinationBlend(Blend::InverseSourceAlpha);
    state.setStencilEnable(true);
    EXPECT_EQ(recorder.Count("Enable(2884)"), 1);
    // 1028 is GL_FRONT, the face culled by CullClockwiseFace.
    EXPECT_EQ(recorder.Count("CullFace(1028)"), 1);
    // 770 and 771 are GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, so one call must carry both factors
    // although they were set by two setters.
    EXPECT_EQ(recorder.Count("BlendFunc(770, 771)"), 1);
    EXPECT_EQ(state.getSourceBlend(), Blend::SourceAlpha);
    EXPECT_EQ(state.getDestinationBlend(), Blend::InverseSourceAlpha);
    EXPECT_TRUE(state.getStencilEnable());
    EXPECT_EQ(Quenlaris::Vdl::Device::meCullMode, Quenlaris::Vdl::CULL_FRONT);
    // The pointer is static and outlives state, so clearing it keeps later tests from changing the
    // counters.
    RenderState::mpEnableScissorRectangleFunction = nullptr;
}

} // namespace
