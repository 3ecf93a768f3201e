#include <gtest/gtest.h>

#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "TestSupport/RecordingHooks.h"
#include "Vdl/Device.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"

namespace DeviceTest {

using namespace TestSupport;
namespace {

using Gfx::GraphicsDevice;

TEST(GraphicsDevice, StartsWithNothingSet)
{
    GraphicsDevice device(nullptr, Gfx::DeviceType::EDeviceType(0), nullptr, nullptr);
    const Gfx::Rectangle zero;
    EXPECT_TRUE(device.getScissorRectangle().Equals(&zero));
    EXPECT_EQ(device.getVertexDeclaration(), nullptr);
    // The bitwise or is zero only if all four values are zero, so one check covers them.
    EXPECT_EQ(device.getScreenX() | device.getScreenY() | device.getScreenWidth() | device.getScreenHeight(),
              0);
}

TEST(GraphicsDevice, ScissorReachesTheHookOnlyWhenItChanges)
{
    RecordingHooks hooks;
    GraphicsDevice device(nullptr, Gfx::DeviceType::EDeviceType(0), nullptr, nullptr);
    device.setScissorRectangle(Gfx::Rectangle(10, 20, 100, 50));
    // The repeat is equal and must leave no event; the next call differs only in height, by one,
    // and must.
    device.setScissorRectangle(Gfx::Rectangle(10, 20, 100, 50));
    device.setScissorRectangle(Gfx::Rectangle(10, 20, 100, 51));
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{"scissor 10 20 100 50", "scissor 10 20 100 51"}));
}

// A table that records where the user vertex arrays start.
const void* gLastAttribPointer = nullptr;
// Starts from the do-nothing table and replaces one entry. The lambda has to fit a plain function
// pointer and so cannot capture, which is why the result goes to a global. Only attribute 0 is
// kept, since the other attributes start further inside the vertex.
Platform::GLFunctions PointerRecordingGL()
{
    Platform::GLFunctions table = Platform::NullGL();
    table.VertexAttribPointer = [](GLuint index, GLint, GLenum, GLboolean, GLsizei, const void* pointer) {
        if (index == 0)
            gLastAttribPointer = pointer;
    };
    return table;
}

TEST(GraphicsDevice, ClearAndUserPrimitivesGoToTheBackEndDevice)
{
    // Static, so the installed pointer stays valid for as long as the table may be used.
    static const Platform::GLFunctions table = PointerRecordingGL();
    const Platform::GLFunctions* previous = Platform::InstallGL(&table);
    // The back end device is set up after the table is installed, and again below once the old
    // table is back, so that no state from this test carries over.
    Quenlaris::Vdl::Device::Construct();
    GraphicsDevice device(nullptr, Gfx::DeviceType::EDeviceType(0), nullptr, nullptr);
    {
        Platform::GLRecorder recorder(false);
        device.Clear(Gfx::Color::getRed());
        EXPECT_EQ(recorder.Count("ClearColor(1, 0, 0, 1)"), 1);
        // 17664 is 16384 + 1024 + 256, the GL bits for colour, stencil and depth.
        EXPECT_EQ(recorder.Count("Clear(17664)"), 1) << "colour, depth and stencil";
        EXPECT_EQ(Quenlaris::Vdl::Device::mfClearDepth, 1.0f);
        EXPECT_EQ(Quenlaris::Vdl::Device::miClearStencil, 0);
    }

    Gfx::VertexPositionColor vertices[6] = {};
    const uint16_t indices[3] = {0, 1, 2};
    // One triangle from offset 2 uses vertices 2 to 4 of the six.
    device.DrawUserPrimitives(Gfx::PrimitiveType::TriangleList, vertices, 2, 1);
    EXPECT_EQ(gLastAttribPointer, &vertices[2]) << "the vertex offset is applied";
    device.DrawUserIndexedPrimitives(Gfx::PrimitiveType::TriangleList, vertices, 2, 3, indices, 1, 1);
    EXPECT_EQ(gLastAttribPointer, &vertices[0]) << "the offsets of indexed draws are not applied";
    Gfx::VertexPositionColorTexture textured[4] = {};
    device.DrawUserPrimitives(Gfx::PrimitiveType::TriangleStrip, textured, 1, 1);
    EXPECT_EQ(gLastAttribPointer, &textured[1]);
    Platform::InstallGL(previous);
    Quenlaris::Vdl::Device::Construct();
}

TEST(Texture2D, LoadsThroughTheHooksAndGivesItsReferenceBack)
{
    // Must exist before the textures, whose constructors already call the hooks.
    RecordingHooks hooks;
    {
        const Gfx::Texture2D loaded(u"UI/ICON");
        EXPECT_EQ(loaded.getHandle(), 107);
        EXPECT_EQ(loaded.getWidth(), 16);
        EXPECT_EQ(loaded.getHeight(), 8);
        const Gfx::Texture2D blank(nullptr, 4, 2, 1, Gfx::TextureUsage::None, Gfx::SurfaceFormat::Color);
        EXPECT_EQ(blank.getHandle(), 4002);
        EXPECT_EQ(blank.getWidth(), 4);
        EXPECT_EQ(blank.getHeight(), 2);
    }

    // A wrapped registry texture loses the reference the wrapper holds when it is destroyed.
    const Platform::GLFunctions* previous = Platform::InstallGL(&Platform::NullGL());
    namespace Vdl = Quenlaris::Vdl;
    const unsigned id = Vdl::Registry::CreateTexture("device-test-texture", 4, 4, false, 0);
    ASSERT_NE(Vdl::Registry::GetTexture(id), nullptr);
    // Brings the count to two, one for each wrapper below. The first deletion leaves one reference
    // and the texture still registered; the second removes it.
    Vdl::Registry::GetTexture(id)->AddRef();
    delete new Gfx::Texture2D(nullptr, 4, 4, static_cast<int>(id));
    ASSERT_NE(Vdl::Registry::GetTexture(id), nullptr);
    EXPECT_EQ(Vdl::Registry::GetTexture(id)->GetReferenceCount(), 1);
    delete new Gfx::Texture2D(nullptr, 4, 4, static_cast<int>(id));
    EXPECT_EQ(Vdl::Registry::GetTexture(id), nullptr);
    // No texture: nothing to give back.
    delete new Gfx::Texture2D(nullptr, 4, 4, -1);
    // Restored only after the last deletion, as releasing a texture may call GL.
    Platform::InstallGL(previous);
}

TEST(SpriteFont, LoadsAndMeasuresThroughTheHooks)
{
    RecordingHooks hooks;
    const Gfx::SpriteFont font(u"FONTS/BODY");
    EXPECT_EQ(font.getHandle(), 7);
    EXPECT_EQ(font.getLineSpacing(), 21);
    EXPECT_EQ(font.MeasureStringWidth(u"abcd"), 40.0f);
    // The width follows the recording hook's ten pixels a character seen above: 40 for four, 20
    // for two.
    const Xna::Vector2 size = font.MeasureString(u"ab");
    EXPECT_EQ(size.X, 20.0f);
    EXPECT_EQ(size.Y, 20.0f);
}

} // namespace
} // namespace DeviceTest
