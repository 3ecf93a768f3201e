/*
 * Checks that the static Device layer turns state changes into the right GL calls and drops those
 * that would change nothing. Each test starts from Device::Construct, calls setters or draws, and
 * compares the text of the calls the recorder captured with what it expects. Device keeps its
 * state in static members, so calls within a test build on one another. Clearing the recorder
 * forgets the calls but not that cached state.
 */
#include <gtest/gtest.h>

#include "Platform/GLRecorder.h"
#include "Vdl/Device.h"

using Quenlaris::Vdl::Device;
namespace Vdl = Quenlaris::Vdl;

namespace {

// Arguments print as decimal integers, so Call("CullFace", {GL_FRONT}) gives "CullFace(1028)". The
// wide type keeps a mask such as 0xFFFFFFFF positive.
std::string Call(const char* name, std::initializer_list<long long> args)
{
    std::string text = std::string(name) + "(";
    bool first = true;
    for (long long a : args) {
        text += (first ? "" : ", ") + std::to_string(a);
        first = false;
    }
    return text + ")";
}

// The recorder member exists before SetUp runs, so calls made by Construct would be captured too.
// Construct resets the static cache; without it a test would inherit the state the previous one
// left.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::Construct(); }
    Platform::GLRecorder mRecorder{false};
};

TEST_F(DeviceTest, CullModeTwiceEnablesOnce)
{
    Device::SetCullMode(Vdl::CULL_FRONT);
    Device::SetCullMode(Vdl::CULL_FRONT);
    EXPECT_EQ(mRecorder.GetCalls(),
              (std::vector<std::string>{Call("Enable", {GL_CULL_FACE}), Call("CullFace", {GL_FRONT})}));
    mRecorder.Clear();
    Device::SetCullMode(Vdl::CULL_BACK);
    Device::SetCullMode(Vdl::CULL_NONE);
    EXPECT_EQ(mRecorder.GetCalls(),
              (std::vector<std::string>{Call("CullFace", {GL_BACK}), Call("Disable", {GL_CULL_FACE})}));
}

TEST_F(DeviceTest, ClearValuesAreSentOnlyWhenTheyChange)
{
    // Mask bit 1 selects colour, 2 depth and 4 stencil. Depth is not selected here, so its value 1
    // goes unsent, while the Clear call itself is sent both times.
    Device::Clear(1 | 4, 0.5f, 0.25f, 0, 1, 1, 3);
    Device::Clear(1 | 4, 0.5f, 0.25f, 0, 1, 1, 3);
    EXPECT_EQ(mRecorder.Count("ClearColor"), 1);
    EXPECT_EQ(mRecorder.Count("ClearStencil(3)"), 1);
    EXPECT_EQ(mRecorder.Count("ClearDepthf"), 0);
    EXPECT_EQ(mRecorder.Count(Call("Clear", {GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT})), 2);
    Device::Clear(2, 0, 0, 0, 0, 1, 0);
    Device::Clear(1, 0.5f, 0.25f, 0, 0.5f, 1, 0);
    EXPECT_EQ(mRecorder.Count("ClearDepthf(1)"), 1);
    EXPECT_EQ(mRecorder.Count("ClearColor(0.5, 0.25, 0, 0.5)"), 1);
    mRecorder.Clear();
    // An empty mask sends nothing, although the colour given differs from the last one sent.
    Device::Clear(0, 1, 1, 1, 1, 1, 1);
    EXPECT_TRUE(mRecorder.GetCalls().empty());
}

TEST_F(DeviceTest, InitialBeliefsMatchAFreshContext)
{
    // Depth testing is believed on: enabling it again costs nothing, disabling it is a call.
    Device::SetDepthBufferEnable(true);
    // Depth writes on, blending and stencil off, and factors ONE and ZERO are also GL's defaults,
    // so cache and context agree on them.
    Device::SetDepthBufferWriteEnable(true);
    Device::SetAlphaBlendEnable(false);
    Device::SetStencilEnable(false);
    Device::SetSourceBlend(Vdl::BLEND_ONE);
    Device::SetDestinationBlend(Vdl::BLEND_ZERO);
    EXPECT_TRUE(mRecorder.GetCalls().empty());
    Device::SetDepthBufferEnable(false);
    EXPECT_EQ(mRecorder.GetCalls(), (std::vector<std::string>{Call("Disable", {GL_DEPTH_TEST})}));
}

TEST_F(DeviceTest, SettersFilterRepeatsAndCombineTheirState)
{
    // The steps form one sequence, each expecting the state its predecessors left. Setting the
    // source blend, for example, resends the destination factor of the step before, since
    // BlendFunc takes both.
    struct Step {
        void (*set)();
        std::vector<std::string> calls;
    } steps[] = {
        {[] { Device::SetAlphaBlendEnable(true); }, {Call("Enable", {GL_BLEND})}},
        {[] { Device::SetAlphaBlendEnable(true); }, {}},
        {[] { Device::SetDestinationBlend(Vdl::BLEND_ONE_MINUS_SRC_ALPHA); },
         {Call("BlendFunc", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA})}},
        {[] { Device::SetSourceBlend(Vdl::BLEND_BOTH_SRC_ALPHA); },
         {Call("BlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA})}},
        {[] { Device::SetStencilEnable(true); }, {Call("Enable", {GL_STENCIL_TEST})}},
        {[] { Device::SetStencilPass(Vdl::STENCIL_INCR_WRAP); },
         {Call("StencilOp", {GL_KEEP, GL_KEEP, GL_INCR_WRAP})}},
        {[] { Device::SetStencilFunction(Vdl::COMPARE_EQUAL); },
         {Call("StencilFunc", {GL_EQUAL, 0, 0xFFFFFFFFll})}},
        {[] { Device::SetReferenceStencil(2); }, {Call("StencilFunc", {GL_EQUAL, 2, 0xFFFFFFFFll})}},
        {[] { Device::SetReferenceStencil(2); }, {}},
        {[] { Device::SetDepthBufferWriteEnable(false); }, {Call("DepthMask", {GL_FALSE})}},
        {[] { Device::SetDepthFunction(Vdl::COMPARE_LEQUAL); }, {Call("DepthFunc", {GL_LEQUAL})}},
        {[] { Device::SetDepthFunction(Vdl::COMPARE_LEQUAL); }, {}},
        {[] { Device::SetAlphaTestEnable(true); }, {}},
        {[] { Device::SetAlphaFunction(Vdl::COMPARE_GREATER); }, {}},
        {[] { Device::BindVertexProgram(7); }, {Call("UseProgram", {7})}},
        {[] { Device::BindVertexProgram(7); }, {}},
        // A value outside the table uses its first entry instead of reading past it.
        {[] { Device::SetSourceBlend(static_cast<Vdl::eBlend>(99)); },
         {Call("BlendFunc", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA})}},
    };
    int index = 0;
    for (const Step& step : steps) {
        mRecorder.Clear();
        step.set();
        EXPECT_EQ(mRecorder.GetCalls(), step.calls) << "step " << index;
        ++index;
    }
    // The alpha test steps expect no GL call, so their effect shows in the stored fields instead.
    EXPECT_TRUE(Device::mbAlphaTestEnable);
    EXPECT_EQ(Device::meAlphaFunction, Vdl::COMPARE_GREATER);
}

TEST_F(DeviceTest, UserPrimitivesDrawTheVertexCountOfTheirType)
{
    float vertices[36 * 8] = {};
    uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    Device::DrawUserPrimitives(Vdl::PRIMITIVE_TRIANGLE_STRIP, vertices, 2,
                               Vdl::VERTEX_POSITION_COLOR_TEXTURE);
    EXPECT_EQ(mRecorder.Count(Call("DrawArrays", {GL_TRIANGLE_STRIP, 0, 4})), 1);
    EXPECT_EQ(mRecorder.Count("VertexAttribPointer(1, 4, 5126, 0, 36, ptr)"), 1);
    EXPECT_EQ(mRecorder.Count("EnableVertexAttribArray"), 3);
    mRecorder.Clear();
    Device::DrawUserIndexedPrimitives(Vdl::PRIMITIVE_TRIANGLE_LIST, vertices, 0, 4, indices, 2,
                                      Vdl::VERTEX_POSITION_COLOR);
    // Mode 4 is GL_TRIANGLES: two list triangles take 2 * 3 = 6 indices of type 5123,
    // GL_UNSIGNED_SHORT.
    EXPECT_EQ(mRecorder.Count("DrawElements(4, 6, 5123, ptr)"), 1);
    EXPECT_EQ(mRecorder.Count("EnableVertexAttribArray"), 1);
    EXPECT_EQ(mRecorder.Count("VertexAttribPointer(1, 4, 5121, 0, 16, ptr)"), 1);
    // Lists multiply, so 5 lines need 10 vertices and 5 triangles 15. Strips and fans share
    // vertices: 5 + 1 for lines, 5 + 2 for triangles. Type 0 counts one vertex a primitive.
    struct Case {
        Vdl::PrimitiveType type;
        int primitives, vertices;
    } cases[] = {{static_cast<Vdl::PrimitiveType>(0), 5, 5}, {Vdl::PRIMITIVE_POINT_LIST, 5, 5},
                 {Vdl::PRIMITIVE_LINE_LIST, 5, 10},          {Vdl::PRIMITIVE_LINE_STRIP, 5, 6},
                 {Vdl::PRIMITIVE_TRIANGLE_LIST, 5, 15},      {Vdl::PRIMITIVE_TRIANGLE_FAN, 5, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(Vdl::GetVertexCount(c.type, c.primitives), c.vertices);
}

} // namespace

namespace {
TEST_F(DeviceTest, ApplyingTheDepthTestSendsWhatTheCacheHoldsEvenUnchanged)
{
    // A fresh context's test is off while the cache believes it on: nothing else would send it.
    Device::ApplyDepthBufferEnable();
    EXPECT_EQ(mRecorder.GetCalls(), (std::vector<std::string>{Call("Enable", {GL_DEPTH_TEST})}));
    Device::SetDepthBufferEnable(false);
    mRecorder.Clear();
    Device::ApplyDepthBufferEnable();
    EXPECT_EQ(mRecorder.GetCalls(), (std::vector<std::string>{Call("Disable", {GL_DEPTH_TEST})}));
}
} // namespace

namespace {
TEST_F(DeviceTest, ClearingDepthWhileDepthWritesAreOffStillClearsItAndKeepsThemOff)
{
    Device::SetDepthBufferWriteEnable(false);
    mRecorder.Clear();
    Device::Clear(1 | 2, 0, 0, 0, 1, 1, 0);
    // GL applies the depth mask to glClear too, so the mask must be on while depth is cleared. The
    // exact list also checks the order: mask on, clear, mask off.
    EXPECT_EQ(mRecorder.GetCalls(),
              (std::vector<std::string>{"ClearColor(0, 0, 0, 1)", "ClearDepthf(1)", Call("DepthMask", {1}),
                                        Call("Clear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}),
                                        Call("DepthMask", {0})}));
    // The cached flag stays false through the temporary change; otherwise a later request for
    // depth writes would be dropped as a repeat.
    EXPECT_FALSE(Device::mbDepthBufferWriteEnabled);
    // A colour clear leaves the mask alone.
    mRecorder.Clear();
    Device::Clear(1, 0, 0, 0, 1, 1, 0);
    EXPECT_EQ(mRecorder.Count("DepthMask"), 0);
}
} // namespace
