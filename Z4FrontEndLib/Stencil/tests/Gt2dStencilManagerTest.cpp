/*
 * Exercises the mask by drawing bands as scene layers and reading the pixels back, while a
 * recorder of GL calls shows when the manager clears, draws or stays silent. The manager is
 * static, so its queue and range would carry over from one test to the next; the fixture
 * constructs it afresh in SetUp and detaches it in TearDown. The last test needs no device and
 * therefore runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TestSupport/EffectsTestSupport.h"
#include "Platform/GLRecorder.h"
#include "Vdl/Device.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaGraphics/VertexDeclaration.h"
#include "Z4Stencil/Gt2dStencilManager.h"

namespace Graphics = Microsoft::Xna::Framework::Graphics;
namespace Vdl = Quenlaris::Vdl;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::Gt2dStencilManager;

namespace {

constexpr int K_CLEAR_STENCIL = 1024; // GL_STENCIL_BUFFER_BIT
constexpr int K_STENCIL_TEST = 2960; // GL_STENCIL_TEST

// The stencil manager over a device and a basic effect whose projection is the 640 x 360 view in
// pixels, y down, as the 2D drawing uses it.
class StencilTest : public XnaEffectsTest::PreparedBackEndTest {
protected:
    void SetUp() override
    {
        XnaEffectsTest::PreparedBackEndTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked here before the device is used.
        if (HasFatalFailure())
            return;
        mpEffect = std::make_unique<Graphics::BasicEffect>(&mDevice);
        mpEffect->setWorld(Matrix::getIdentity());
        mpEffect->setView(Matrix::getIdentity());
        // Bottom is 360 and top is 0, which turns y downwards: a vertex at (200, 100) lands 200
        // pixels from the left and 100 from the top.
        mpEffect->setProjection(Matrix::CreateOrthographicOffCenter(0, 640, 360, 0, -1, 1));
        Gt2dStencilManager::Construct(&mDevice, mpEffect.get(), &mDeclaration);
        // A known state: no stencil test, the cache matching GL.
        Vdl::Device::SetStencilEnable(true);
        // The test was just switched on one level below, so switching it off here is a real change
        // and not a repeat of the current value.
        mDevice.getRenderState().setStencilEnable(false);
        // On and then off for the same reason; the depth test ends up off, so it cannot reject a
        // band.
        mDevice.getRenderState().setDepthBufferEnable(true);
        mDevice.getRenderState().setDepthBufferEnable(false);
    }

    void TearDown() override
    {
        mDevice.getRenderState().setStencilEnable(false);
        // The manager holds plain pointers to this fixture's effect, declaration and device, so it
        // must let go of them before the effect is destroyed.
        Gt2dStencilManager::Construct(nullptr, nullptr, nullptr);
        mpEffect.reset();
        XnaEffectsTest::PreparedBackEndTest::TearDown();
    }

    static void AddRectangle(float left, float top, float right, float bottom)
    {
        // Corners run clockwise on screen from the top left. A failed assertion here leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(Gt2dStencilManager::AddQuad(Vector3(left, top, 0), Vector3(right, top, 0),
                                                Vector3(right, bottom, 0), Vector3(left, bottom, 0)));
    }

    // One layer of the scene: a white band across the whole width.
    void DrawLayer(int layer, float top, float bottom)
    {
        // Begin comes before the band's own state is set, because drawing the mask changes
        // culling, blending and depth writes.
        Gt2dStencilManager::Begin(layer);
        Graphics::VertexPositionColor vertices[4] = {
            {Vector3(0, top, 0), Graphics::Color::getWhite()},
            {Vector3(640, top, 0), Graphics::Color::getWhite()},
            {Vector3(640, bottom, 0), Graphics::Color::getWhite()},
            {Vector3(0, bottom, 0), Graphics::Color::getWhite()},
        };
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        // The mask leaves counter-clockwise culling on; switching it off keeps the band visible
        // whatever its winding.
        mDevice.getRenderState().setCullMode(Graphics::CullMode::None);
        mpEffect->Begin();
        for (Graphics::EffectPass* pass : mpEffect->getCurrentTechnique()->getPasses()) {
            pass->Begin();
            mDevice.DrawUserIndexedPrimitives(Graphics::PrimitiveType::TriangleList, vertices, 0, 4, indices,
                                              0, 2);
            pass->End();
        }
        mpEffect->End();
        Gt2dStencilManager::End(layer);
    }

    static bool IsWhite(const Platform::RgbaImage& image, int x, int y)
    {
        // Four bytes per pixel, so x 100 starts at byte 400 of the row. The limits of 250 and 5
        // leave room for rounding, and alpha is not looked at.
        const uint8_t* p = image.Row(y) + x * 4;
        return p[0] > 250 && p[1] > 250 && p[2] > 250;
    }
    static bool IsBlack(const Platform::RgbaImage& image, int x, int y)
    {
        const uint8_t* p = image.Row(y) + x * 4;
        return p[0] < 5 && p[1] < 5 && p[2] < 5;
    }

    Graphics::VertexDeclaration mDeclaration{&mDevice};
    std::unique_ptr<Graphics::BasicEffect> mpEffect;
};

// Each band spans the full width while the mask covers only x 200 to 440, so the probes at x 100
// and 540 are white just where the stencil test was off.
TEST_F(StencilTest, MaskClipsTheLayersOfItsRangeOnly)
{
    // A column in the middle of the screen masks layers 1 and 2.
    AddRectangle(200, 0, 440, 360);
    Gt2dStencilManager::SetLayerRange(1, 2);
    mDevice.Clear(Graphics::Color::getBlack());

    // Started after the colour clear, so it sees only the calls made while the layers are drawn.
    Platform::GLRecorder recorder;
    struct Band {
        int layer;
        float top, bottom;
    } const bands[] = {{0, 20, 80}, {1, 100, 160}, {2, 180, 240}, {3, 260, 320}};
    for (const Band& band : bands) {
        DrawLayer(band.layer, band.top, band.bottom);
        // Layer 1 has already ended here, but End(1) returns early because the range runs to 2, so
        // the mask's state is still in force.
        if (band.layer == 1) {
            // The state the mask leaves for its layers.
            EXPECT_TRUE(Vdl::Device::mbStencilEnable);
            EXPECT_EQ(Vdl::Device::meStencilFunction, Vdl::COMPARE_EQUAL);
            EXPECT_EQ(Vdl::Device::miReferenceStencil, 1);
            EXPECT_EQ(Vdl::Device::meSourceBlend, Vdl::BLEND_SRC_ALPHA);
            EXPECT_EQ(Vdl::Device::meDestBlend, Vdl::BLEND_ONE_MINUS_SRC_ALPHA);
            EXPECT_TRUE(Vdl::Device::mbDepthBufferWriteEnabled);
        }
    }
    // Drawn once, when its first layer began; dropped when its last layer ended.
    EXPECT_EQ(recorder.Count("Clear(" + std::to_string(K_CLEAR_STENCIL) + ")"), 1);
    EXPECT_FALSE(mDevice.getRenderState().getStencilEnable());
    EXPECT_EQ(Gt2dStencilManager::GetQuadCount(), 0);
    EXPECT_EQ(Gt2dStencilManager::GetStartLayer(), -1);
    EXPECT_EQ(Gt2dStencilManager::GetEndLayer(), -1);

    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    struct Probe {
        const char* label;
        int y;
        bool left, middle, right; // white at x 100, 320, 540
    } const probes[] = {
        {"layer 0, before the range", 50, true, true, true},
        {"layer 1, in the range", 130, false, true, false},
        {"layer 2, in the range", 210, false, true, false},
        {"layer 3, after the range", 290, true, true, true},
        {"between bands: the mask wrote no colour", 90, false, false, false},
    };
    for (const Probe& probe : probes) {
        const bool expected[3] = {probe.left, probe.middle, probe.right};
        const int xs[3] = {100, 320, 540};
        for (int i = 0; i < 3; ++i) {
            if (expected[i])
                EXPECT_TRUE(IsWhite(image, xs[i], probe.y)) << probe.label << " at x " << xs[i];
            else
                EXPECT_TRUE(IsBlack(image, xs[i], probe.y)) << probe.label << " at x " << xs[i];
        }
    }
    // The mask's edges fall where its quad lies.
    EXPECT_TRUE(IsBlack(image, 198, 130));
    // The probes stay two or three pixels away from the edges at 200 and 440, so the result does
    // not hang on how the edge pixel itself is rasterised.
    EXPECT_TRUE(IsWhite(image, 202, 130));
    EXPECT_TRUE(IsWhite(image, 437, 210));
    EXPECT_TRUE(IsBlack(image, 442, 210));
}

// Layer 0 lies above the empty range of -1 to -1, so Begin must return without a GL call whether
// the stencil test is off or on.
TEST_F(StencilTest, WithNothingQueuedBeginDrawsNothingAndKeepsTheStencilTest)
{
    for (bool stencil : {false, true}) {
        mDevice.getRenderState().setStencilEnable(stencil);
        Platform::GLRecorder recorder;
        Gt2dStencilManager::Begin(0);
        EXPECT_TRUE(recorder.GetCalls().empty()) << "stencil " << stencil;
        EXPECT_EQ(mDevice.getRenderState().getStencilEnable(), stencil);
        EXPECT_EQ(Vdl::Device::mbStencilEnable, stencil);
    }
}

// With no range set the last layer is -1, so End(0) counts as past the end and switches off a test
// the manager never enabled.
TEST_F(StencilTest, FirstEndSwitchesOffAStencilTestLeftOn)
{
    mDevice.getRenderState().setStencilEnable(true);
    Platform::GLRecorder recorder;
    Gt2dStencilManager::Begin(0);
    Gt2dStencilManager::End(0);
    EXPECT_FALSE(mDevice.getRenderState().getStencilEnable());
    EXPECT_EQ(recorder.Count("Disable(" + std::to_string(K_STENCIL_TEST) + ")"), 1);
    // Emptied so that the final check covers layer 1 alone.
    recorder.Clear();
    // Already off: later layers change nothing.
    Gt2dStencilManager::Begin(1);
    Gt2dStencilManager::End(1);
    EXPECT_TRUE(recorder.GetCalls().empty());
}

TEST_F(StencilTest, QueueHoldsOneHundredQuadsDrawnInOneCall)
{
    for (int i = 0; i < Gt2dStencilManager::K_MAX_QUADS; ++i)
        AddRectangle(static_cast<float>(i), 0, static_cast<float>(i) + 0.5f, 1);
    // Refused because the queue is full, not because its corners coincide: the same quad is
    // accepted at the end of the test.
    EXPECT_FALSE(Gt2dStencilManager::AddQuad(Vector3(), Vector3(), Vector3(), Vector3()));
    EXPECT_EQ(Gt2dStencilManager::GetQuadCount(), Gt2dStencilManager::K_MAX_QUADS);
    Gt2dStencilManager::SetLayerRange(0, 0);
    Platform::GLRecorder recorder;
    // 100 quads of 6 indices make the 600 expected below. DrawStencil draws once per effect pass,
    // so a count of one also needs a technique with a single pass.
    Gt2dStencilManager::Begin(0);
    // 200 triangles as an indexed list of 16-bit indices.
    EXPECT_EQ(recorder.Count("DrawElements(4, 600, 5123, ptr)"), 1);
    Gt2dStencilManager::End(0);
    EXPECT_EQ(Gt2dStencilManager::GetQuadCount(), 0);
    EXPECT_TRUE(Gt2dStencilManager::AddQuad(Vector3(), Vector3(), Vector3(), Vector3())) << "room again";
}

TEST_F(StencilTest, AfterReleaseTheBracketLeavesTheDeviceItHadAlone)
{
    AddRectangle(0, 0, 10, 10);
    Gt2dStencilManager::SetLayerRange(0, 2);
    // Switched on before the release so that End(2) would have something to switch off if the
    // manager still held the device.
    mDevice.getRenderState().setStencilEnable(true);
    Gt2dStencilManager::Release();
    EXPECT_EQ(Gt2dStencilManager::GetQuadCount(), 0);
    EXPECT_EQ(Gt2dStencilManager::GetStartLayer(), -1);
    Platform::GLRecorder recorder;
    Gt2dStencilManager::Begin(0);
    Gt2dStencilManager::End(2);
    Gt2dStencilManager::DrawStencil();
    EXPECT_TRUE(recorder.GetCalls().empty());
    // The stencil test the device had on stays on: the released manager no longer reaches it.
    EXPECT_TRUE(mDevice.getRenderState().getStencilEnable());
}

TEST(StencilWithoutDevice, BracketDoesNothingBeforeConstruct)
{
    Gt2dStencilManager::Construct(nullptr, nullptr, nullptr);
    Platform::GLRecorder recorder(false);
    // The range is stored even without a device, so the calls below are stopped by the missing
    // device and not by the layer check.
    Gt2dStencilManager::SetLayerRange(0, 5);
    Gt2dStencilManager::Begin(0);
    Gt2dStencilManager::End(5);
    Gt2dStencilManager::DrawStencil();
    EXPECT_TRUE(recorder.GetCalls().empty());
    // End(5) returned before its reset, so this call is what drops the range of 0 to 5.
    Gt2dStencilManager::Construct(nullptr, nullptr, nullptr);
}

} // namespace
