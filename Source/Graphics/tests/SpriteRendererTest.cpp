#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CSGraphics/CSGraphics.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/SpriteTestSupport.h"
#include "Vdl/Device.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/Registry.h"

namespace {

using CSGraphics::SpriteDrawBufferManager;

class SpriteRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpView = SpriteTest::GetView();
        ASSERT_NE(mpView, nullptr) << Platform::GLContext::GetError();
        mTextures = SpriteTest::GetTextures();
        ASSERT_NE(mTextures.checker, Quenlaris::Vdl::Registry::K_NO_TEXTURE);
        ASSERT_NE(mTextures.gradient, Quenlaris::Vdl::Registry::K_NO_TEXTURE);
        mGraphics.Construct();
        ASSERT_TRUE(mGraphics.Prepare(&mAllocator));
    }
    void TearDown() override
    {
        if (mpView) {
            EXPECT_TRUE(mGraphics.Release());
            EXPECT_TRUE(mAllocator.GuardsIntact());
            EXPECT_EQ(mAllocator.GetLiveBlocks(), 0u);
        }
    }

    // An axis-aligned sprite of the whole texture.
    void Sprite(int texture, float x, float y, float w, float h, uint8_t r = 255, uint8_t g = 255,
                uint8_t b = 255, uint8_t a = 255)
    {
        mGraphics.RenderSprite(texture, r, g, b, a, x, y, x + w, y, x, y + h, x + w, y + h, 0, 1, 0, 1);
    }

    void DrawScene()
    {
        mGraphics.RenderBegin();
        mGraphics.ClearBackgroundColour(40, 40, 60);
        Sprite(static_cast<int>(mTextures.checker), 40, 40, 160, 160);
        Sprite(static_cast<int>(mTextures.checker), 240, 60, 80, 80, 255, 255, 255, 128);
        Sprite(static_cast<int>(mTextures.gradient), 360, 40, 240, 240);
        // A rotated, tinted sprite over the others.
        mGraphics.RenderSprite(static_cast<int>(mTextures.checker), 120, 255, 160, 200, 300, 180, 420, 240,
                               240, 300, 360, 360, 0, 1, 0, 1);
        mGraphics.RenderEnd();
    }

    Platform::GLView* mpView = nullptr;
    SpriteTest::Textures mTextures;
    SpriteTest::GuardedAllocator mAllocator;
    CSGraphics::CSGraphics mGraphics;
};

TEST_F(SpriteRendererTest, TexturesAABMakeTwoBatches)
{
    mGraphics.RenderBegin();
    const int a = static_cast<int>(mTextures.checker), b = static_cast<int>(mTextures.gradient);
    Sprite(a, 0, 0, 10, 10);
    Sprite(a, 20, 0, 10, 10);
    Sprite(b, 40, 0, 10, 10);
    const SpriteDrawBufferManager& manager = mGraphics.GetBufferManager();
    ASSERT_EQ(manager.GetCurrentBatch(), 1);
    EXPECT_EQ(manager.GetBatch(0).miTextureId, a);
    EXPECT_EQ(manager.GetBatch(0).muFirstIndex, 0);
    EXPECT_EQ(manager.GetBatch(0).muIndexCount, 10);
    EXPECT_EQ(manager.GetBatch(1).miTextureId, b);
    EXPECT_EQ(manager.GetBatch(1).muFirstIndex, 12);
    EXPECT_EQ(manager.GetBatch(1).muIndexCount, 4);

    Platform::GLRecorder recorder;
    mGraphics.RenderEnd();
    EXPECT_EQ(recorder.Count("DrawElements"), 2);
    EXPECT_EQ(recorder.Count("DrawElements(5, 10, 5123, 0)"), 1);
    EXPECT_EQ(recorder.Count("DrawElements(5, 4, 5123, 24)"), 1);
    // 12 vertices, one upload into the buffer's existing storage.
    EXPECT_EQ(recorder.Count("BufferSubData(34962, 0, 432, ptr)"), 1);
    EXPECT_EQ(recorder.Count("BufferData"), 0);
    EXPECT_EQ(manager.GetBatch(0).miTextureId, -1);
}

TEST_F(SpriteRendererTest, DrawnFrameMatchesTheGolden)
{
    // Warm-up frames, then the frame compared.
    for (int frame = 0; frame < 3; ++frame)
        DrawScene();
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/sprites.png", 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;

    // Spot checks that do not depend on the golden: the background, an opaque red square of
    // the checker, its transparent quarter showing the background.
    const uint8_t* background = image.Row(350) + 5 * 4;
    EXPECT_NEAR(background[0], 40, 1);
    EXPECT_NEAR(background[2], 60, 1);
    const uint8_t* red = image.Row(45) + 45 * 4;
    EXPECT_NEAR(red[0], 230, 2);
    EXPECT_NEAR(red[1], 30, 2);
    const uint8_t* hole = image.Row(190) + 190 * 4;
    EXPECT_NEAR(hole[0], 40, 2);
}

TEST_F(SpriteRendererTest, ScissorChangeStartsABatchAndFlipsToGLOrigin)
{
    Quenlaris::Vdl::Device::SetHeight(640);
    mGraphics.RenderBegin();
    const int a = static_cast<int>(mTextures.checker);
    Sprite(a, 0, 0, 10, 10);
    mGraphics.SetScissorRectangle(10, 20, 100, 50);
    mGraphics.EnableScissorRectangle(true);
    Sprite(a, 20, 0, 10, 10);
    const SpriteDrawBufferManager& manager = mGraphics.GetBufferManager();
    ASSERT_EQ(manager.GetCurrentBatch(), 1);
    EXPECT_TRUE(manager.GetBatch(1).mbScissorChange);
    EXPECT_EQ(manager.GetBatch(1).muFirstIndex, 6);

    Platform::GLRecorder recorder;
    mGraphics.RenderEnd();
    const std::vector<std::string>& calls = recorder.GetCalls();
    const auto scissor = std::find(calls.begin(), calls.end(), "Scissor(10, 570, 100, 50)");
    ASSERT_NE(scissor, calls.end());
    EXPECT_EQ(*(scissor + 1), "Enable(3089)");
    EXPECT_EQ(*(scissor + 2), "BindTexture(3553, " + std::to_string(a) + ")");
    EXPECT_EQ(recorder.Count("DrawElements"), 2);
    Platform::GL().Disable(GL_SCISSOR_TEST);
}

// A clip closed after the frame's last sprite must not clip the next frame's clear.
TEST_F(SpriteRendererTest, AScissorSwitchedOffAfterTheLastSpriteIsOffWhenTheFrameEnds)
{
    const int a = static_cast<int>(mTextures.checker);
    mGraphics.RenderBegin();
    mGraphics.ClearBackgroundColour(0, 0, 0);
    mGraphics.SetScissorRectangle(0, 0, 8, 8);
    mGraphics.EnableScissorRectangle(true);
    Sprite(a, 0, 0, 8, 8);
    mGraphics.EnableScissorRectangle(false);
    mGraphics.RenderEnd();
    GLint scissor = 1;
    Platform::GL().GetIntegerv(GL_SCISSOR_TEST, &scissor);
    EXPECT_EQ(scissor, 0);

    mGraphics.RenderBegin();
    mGraphics.ClearBackgroundColour(200, 100, 50);
    mGraphics.RenderEnd();
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    const int far = image.miHeight / 2;
    EXPECT_NEAR(image.Row(far)[far * 4 + 0], 200, 2) << "the clear covers the frame beyond the old clip";
    Platform::GL().Disable(GL_SCISSOR_TEST);
}

TEST_F(SpriteRendererTest, BlocksOfNoQuadsAddNothing)
{
    const int a = static_cast<int>(mTextures.checker), b = static_cast<int>(mTextures.gradient);
    SpriteDrawBufferManager& manager = mGraphics.GetBufferManager();
    mGraphics.RenderBegin();
    // First in the frame: no batch is opened.
    manager.GenerateIndices(a, 0, 0, 1.0f);
    EXPECT_EQ(manager.GetBatch(0).miTextureId, -1);
    Sprite(a, 0, 0, 10, 10);
    // Another texture after a quad: no batch is opened either, so the next one starts where its
    // quad's indices lie.
    manager.GenerateIndices(b, 4, 0, 1.0f);
    Sprite(b, 20, 0, 10, 10);
    ASSERT_EQ(manager.GetCurrentBatch(), 1);
    EXPECT_EQ(manager.GetBatch(0).muIndexCount, 4);
    EXPECT_EQ(manager.GetBatch(1).muFirstIndex, 6);
    EXPECT_EQ(manager.GetBatch(1).muIndexCount, 4);
    Platform::GLRecorder recorder;
    mGraphics.RenderEnd();
    EXPECT_EQ(recorder.Count("DrawElements(5, 4, 5123, 0)"), 1);
    EXPECT_EQ(recorder.Count("DrawElements(5, 4, 5123, 12)"), 1);
    EXPECT_EQ(recorder.Count("DrawElements"), 2);
}

// The renderer's buffers are its vertex array's: the back end's draws from client arrays on the
// default vertex array still read their own vertices and indices once it is prepared.
TEST_F(SpriteRendererTest, ClientArrayDrawsStillWorkAfterPreparing)
{
    namespace Vdl = Quenlaris::Vdl;
    const Platform::GLFunctions& gl = Platform::GL();
    gl.BindVertexArrayOES(0);
    GLint arrayBuffer = -1, elementBuffer = -1;
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(arrayBuffer, 0);
    EXPECT_EQ(elementBuffer, 0);

    // A red screen-filling quad through the back end's indexed draw of coloured vertices.
    const char* vertexSource = "attribute vec3 Position;\n"
                               "void main() { gl_Position = vec4(Position, 1.0); }\n";
    const char* fragmentSource = "precision mediump float;\n"
                                 "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
    const GLuint program = gl.CreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}}) {
        const GLuint shader = gl.CreateShader(static_cast<GLenum>(type));
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        gl.AttachShader(program, shader);
        gl.DeleteShader(shader);
    }
    gl.BindAttribLocation(program, 0, "Position");
    gl.LinkProgram(program);
    struct Vertex {
        float x, y, z;
        uint8_t colour[4];
    } const vertices[4] = {{-1, -1, 0, {255, 255, 255, 255}},
                           {1, -1, 0, {255, 255, 255, 255}},
                           {1, 1, 0, {255, 255, 255, 255}},
                           {-1, 1, 0, {255, 255, 255, 255}}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    Vdl::Device::SetAlphaBlendEnable(false);
    Vdl::Device::SetDepthBufferEnable(true);
    Vdl::Device::SetDepthBufferEnable(false);
    Vdl::Device::Clear(1, 0, 0, 0, 1, 1, 0);
    Vdl::Device::BindVertexProgram(program);
    Vdl::Device::DrawUserIndexedPrimitives(Vdl::PRIMITIVE_TRIANGLE_LIST, vertices, 0, 4, indices, 2,
                                           Vdl::VERTEX_POSITION_COLOR);
    Vdl::Device::BindVertexProgram(0);
    gl.DeleteProgram(program);
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    EXPECT_EQ(image.Row(180)[320 * 4 + 0], 255);
    EXPECT_EQ(image.Row(180)[320 * 4 + 1], 0);
}

TEST_F(SpriteRendererTest, PreparesWithTheSharedDefaultAllocator)
{
    CSGraphics::CSGraphics graphics;
    graphics.Construct();
    EXPECT_EQ(CSGraphics::gpGraphics, &graphics);
    ASSERT_TRUE(graphics.Prepare());
    graphics.RenderBegin();
    graphics.RenderSprite(static_cast<int>(mTextures.checker), 255, 255, 255, 255, 0, 0, 4, 0, 0, 4, 4, 4, 0,
                          1, 0, 1);
    Platform::GLRecorder recorder;
    graphics.RenderEnd();
    EXPECT_EQ(recorder.Count("DrawElements(5, 4, 5123, 0)"), 1);
    EXPECT_TRUE(graphics.Release());
    EXPECT_EQ(CSGraphics::gpGraphics, nullptr);
}

TEST_F(SpriteRendererTest, EmptyFrameUploadsAndDrawsNothing)
{
    mGraphics.RenderBegin();
    Platform::GLRecorder recorder;
    mGraphics.RenderEnd();
    // Only the frame's clear, held back from its start until it ends with nothing drawn (with
    // its values and the depth writes it opens): no upload, no draw.
    EXPECT_EQ(recorder.Count("Clear(17664)"), 1);
    for (const std::string& call : recorder.GetCalls())
        EXPECT_TRUE(call.rfind("Clear", 0) == 0 || call.rfind("DepthMask(", 0) == 0) << call;
}

TEST_F(SpriteRendererTest, ColourBytesBecomeFloats)
{
    mGraphics.RenderBegin();
    mGraphics.RenderSprite(1, 255, 128, 0, 64, 0, 0, 1, 0, 0, 1, 1, 1, 0.25f, 0.75f, 0.5f, 1.0f);
    // The first vertex of the frame: read it back through a second lock of zero vertices.
    uint16_t first = 99;
    const CSGraphics::SpriteVertex* next = mGraphics.GetBufferManager().LockVertexBuffer(0, &first);
    EXPECT_EQ(first, 4);
    const CSGraphics::SpriteVertex* v = next - 4;
    EXPECT_FLOAT_EQ(v[0].mfR, 1.0f);
    EXPECT_NEAR(v[0].mfG, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(v[0].mfB, 0.0f);
    EXPECT_NEAR(v[0].mfA, 0.25098f, 1e-5f);
    EXPECT_EQ(v[1].mfU, 0.75f);
    EXPECT_EQ(v[1].mfV, 0.5f);
    EXPECT_EQ(v[2].mfU, 0.25f);
    EXPECT_EQ(v[2].mfV, 1.0f);
    EXPECT_EQ(v[3].mfZ, 0.0f);
    mGraphics.RenderBegin();
}

// More sprites than a frame's vertices and more batches than the table: the frame is drawn in
// parts and nothing is written past the buffers.
TEST_F(SpriteRendererTest, OverfullFrameIsDrawnInParts)
{
    const int a = static_cast<int>(mTextures.checker), b = static_cast<int>(mTextures.gradient);
    mGraphics.RenderBegin();
    mGraphics.ClearBackgroundColour(0, 0, 0);
    Platform::GLRecorder recorder;
    const int count = 8000;
    for (int i = 0; i < count; ++i) {
        // Alternate textures for the first 2000 (over 1024 batches), then one texture.
        const int texture = i < 2000 ? (i % 2 ? a : b) : a;
        Sprite(texture, static_cast<float>(i % 64) * 10, static_cast<float>(i / 64 % 36) * 10, 8, 8);
    }
    // The last sprite is a marker in a corner of its own.
    Sprite(b, 620, 340, 20, 20);
    mGraphics.RenderEnd();
    // A full batch table after 1024 sprites; then 6500 sprites fill the vertices (976 batches of
    // alternating textures, the rest joining the last); then one run and the marker.
    EXPECT_EQ(recorder.Count("BufferSubData"), 3);
    EXPECT_EQ(recorder.Count("BufferData"), 0);
    EXPECT_EQ(recorder.Count("DrawElements"), 1024 + 976 + 2);
    EXPECT_TRUE(mAllocator.GuardsIntact());
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    EXPECT_GT(image.Row(355)[630 * 4 + 1], 100); // the gradient's green right edge
}

TEST_F(SpriteRendererTest, SpritesSampleUnitZeroAfterAnotherUnitWasActive)
{
    // An effect bound a texture on unit 1 and left unit 1 active.
    GLuint other = 0;
    Platform::GL().GenTextures(1, &other);
    Platform::GL().ActiveTexture(GL_TEXTURE1);
    Platform::GL().BindTexture(GL_TEXTURE_2D, other);
    mGraphics.RenderBegin();
    mGraphics.ClearBackgroundColour(0, 0, 0);
    Sprite(static_cast<int>(mTextures.checker), 0, 0, 64, 64);
    Platform::GLRecorder recorder;
    mGraphics.RenderEnd();
    const std::vector<std::string>& calls = recorder.GetCalls();
    const auto active = std::find(calls.begin(), calls.end(), "ActiveTexture(33984)");
    const auto bind =
        std::find(calls.begin(), calls.end(), "BindTexture(3553, " + std::to_string(mTextures.checker) + ")");
    ASSERT_NE(active, calls.end());
    EXPECT_LT(active, bind);
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    EXPECT_NEAR(image.Row(2)[2 * 4 + 0], 230, 2);
    Platform::GL().DeleteTextures(1, &other);
}

TEST_F(SpriteRendererTest, SpritesDrawOverWhatTheDepthHoldsAndLeaveTheDepthTestAsFound)
{
    // The world left the depth test on, the nearest depth in the buffer and a strict test: the
    // sprites still show, and the world's next draws find the test on.
    namespace Vdl = Quenlaris::Vdl;
    Vdl::Device::SetDepthBufferEnable(true);
    Vdl::Device::SetDepthFunction(Vdl::COMPARE_LESS);
    mGraphics.RenderBegin();
    Vdl::Device::Clear(1 | 2, 0, 0, 0, 1, 0, 0);
    Sprite(static_cast<int>(mTextures.checker), 0, 0, 64, 64);
    mGraphics.RenderEnd();
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    EXPECT_NEAR(image.Row(2)[2 * 4 + 0], 230, 2);
    EXPECT_TRUE(Vdl::Device::mbDepthBufferEnabled);
    GLint depth = 0;
    Platform::GL().GetIntegerv(GL_DEPTH_TEST, &depth);
    EXPECT_EQ(depth, 1);
    Vdl::Device::SetDepthFunction(Vdl::COMPARE_LEQUAL);
    Vdl::Device::SetDepthBufferEnable(false);
}

TEST_F(SpriteRendererTest, BackgroundClearKeepsTheDeviceCacheTrue)
{
    namespace Vdl = Quenlaris::Vdl;
    Vdl::Device::SetAlphaBlendEnable(false);
    Vdl::Device::SetSourceBlend(Vdl::BLEND_SRC_ALPHA);
    mGraphics.ClearBackgroundColour(10, 20, 30);
    EXPECT_TRUE(Vdl::Device::mbAlphaBlendEnable);
    EXPECT_EQ(Vdl::Device::meSourceBlend, Vdl::BLEND_ONE);
    EXPECT_EQ(Vdl::Device::meDestBlend, Vdl::BLEND_ONE_MINUS_SRC_ALPHA);
    // Switching blending off through the device now reaches GL.
    Platform::GLRecorder recorder;
    Vdl::Device::SetAlphaBlendEnable(false);
    EXPECT_EQ(recorder.Count("Disable(3042)"), 1);
    GLint blend = 1;
    Platform::GL().GetIntegerv(GL_BLEND, &blend);
    EXPECT_EQ(blend, 0);
}

// Still frames: with keeping on, a still frame (its update suspended rendering, as a loading
// screen's does) that repeats the last picture draws nothing and the view keeps the picture; every
// change that could alter the picture draws again.
class KeptFrameTest : public SpriteRendererTest {
protected:
    void SetUp() override
    {
        SpriteRendererTest::SetUp();
        mGraphics.SetKeepStillFrames(true);
        Quenlaris::Vdl::Registry::SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
    }
    void TearDown() override
    {
        Quenlaris::Vdl::Registry::SetDefaultRenderTarget(0);
        SpriteRendererTest::TearDown();
    }

    // A still frame begins as a loading screen's: its update suspends rendering.
    void BeginStillFrame()
    {
        mGraphics.SuspendRendering();
        mGraphics.ResumeRendering();
        mGraphics.RenderBegin();
    }

    // A sprite-only screen, like a loading screen: a picture and a tinted panel over it.
    void DrawStill(uint8_t panelAlpha = 200)
    {
        BeginStillFrame();
        Sprite(static_cast<int>(mTextures.gradient), 0, 0, 640, 360);
        Sprite(static_cast<int>(mTextures.checker), 200, 100, 240, 160, 255, 255, 255, panelAlpha);
        mGraphics.RenderEnd();
    }

    // GL calls that write pixels.
    static int PixelWrites(const Platform::GLRecorder& recorder)
    {
        return recorder.Count("DrawElements") + recorder.Count("DrawArrays") + recorder.Count("Clear");
    }
};

TEST_F(KeptFrameTest, ARepeatedFrameDrawsNothingAndKeepsThePicture)
{
    DrawStill();
    Platform::RgbaImage drawn;
    ASSERT_TRUE(mpView->ReadPixels(&drawn));
    {
        Platform::GLRecorder recorder;
        for (int frame = 0; frame < 5; ++frame)
            DrawStill();
        EXPECT_EQ(PixelWrites(recorder), 0);
    }
    EXPECT_EQ(mGraphics.getDrawnFrames(), 1);
    EXPECT_EQ(mGraphics.getKeptFrames(), 5);
    // Neither cleared nor drawn over: the view still holds the drawn picture.
    Platform::RgbaImage kept;
    ASSERT_TRUE(mpView->ReadPixels(&kept));
    EXPECT_EQ(kept.maPixels, drawn.maPixels);
}

TEST_F(KeptFrameTest, AnyChangeDrawsTheFrameAgain)
{
    namespace Vdl = Quenlaris::Vdl;
    const int gradient = static_cast<int>(mTextures.gradient), checker = static_cast<int>(mTextures.checker);
    struct Case {
        const char* why;
        std::function<void()> frame;
    } const cases[] = {
        {"a sprite's colour", [&] { DrawStill(100); }},
        {"one more sprite",
         [&] {
             BeginStillFrame();
             Sprite(gradient, 0, 0, 640, 360);
             Sprite(checker, 200, 100, 240, 160, 255, 255, 255, 200);
             Sprite(checker, 0, 0, 8, 8);
             mGraphics.RenderEnd();
         }},
        {"a scissor rectangle",
         [&] {
             BeginStillFrame();
             Sprite(gradient, 0, 0, 640, 360);
             mGraphics.SetScissorRectangle(0, 0, 100, 100);
             mGraphics.EnableScissorRectangle(true);
             Sprite(checker, 200, 100, 240, 160, 255, 255, 255, 200);
             mGraphics.EnableScissorRectangle(false);
             mGraphics.RenderEnd();
         }},
        {"a texture's pixels",
         [&] {
             Vdl::FrameTracker::NoteTextureChange(mTextures.checker);
             DrawStill();
         }},
        {"the render state",
         [&] {
             Vdl::Device::SetStencilEnable(true);
             DrawStill();
             Vdl::Device::SetStencilEnable(false);
         }},
        {"the render target",
         [&] {
             Vdl::Registry::SetDefaultRenderTarget(mpView->getDefaultFrameBuffer() + 1);
             DrawStill();
             Vdl::Registry::SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
         }},
        {"the screen size",
         [&] {
             Vdl::Device::SetWidth(SpriteTest::K_WIDTH - 1);
             DrawStill();
             Vdl::Device::SetWidth(SpriteTest::K_WIDTH);
         }},
        {"another draw in the frame",
         [&] {
             BeginStillFrame();
             mGraphics.ClearBackgroundColour(40, 40, 60);
             Sprite(gradient, 0, 0, 640, 360);
             Sprite(checker, 200, 100, 240, 160, 255, 255, 255, 200);
             mGraphics.RenderEnd();
         }},
        {"a frame of no sprites",
         [&] {
             BeginStillFrame();
             mGraphics.RenderEnd();
         }},
        {"a layer blended over the last picture",
         [&] {
             mGraphics.ForgetKeptFrame();
             DrawStill();
         }},
    };
    for (const Case& c : cases) {
        DrawStill();
        DrawStill();
        const int drawn = mGraphics.getDrawnFrames();
        Platform::GLRecorder recorder;
        c.frame();
        EXPECT_EQ(mGraphics.getDrawnFrames(), drawn + 1) << c.why;
        EXPECT_GT(PixelWrites(recorder), 0) << c.why;
    }
}

TEST_F(KeptFrameTest, AFrameWhoseUpdateDidNotSuspendRenderingDrawsAndForgetsThePicture)
{
    DrawStill();
    DrawStill();
    ASSERT_EQ(mGraphics.getKeptFrames(), 1);
    // The same sprites outside a loading screen's update: drawn, cleared first.
    {
        Platform::GLRecorder recorder;
        mGraphics.RenderBegin();
        Sprite(static_cast<int>(mTextures.gradient), 0, 0, 640, 360);
        Sprite(static_cast<int>(mTextures.checker), 200, 100, 240, 160, 255, 255, 255, 200);
        mGraphics.RenderEnd();
        EXPECT_EQ(recorder.Count("Clear"), 1);
        EXPECT_EQ(recorder.Count("DrawElements"), 2);
    }
    // That frame drew over the kept picture: the next still frame draws too, then keeps.
    DrawStill();
    DrawStill();
    EXPECT_EQ(mGraphics.getDrawnFrames(), 3);
    EXPECT_EQ(mGraphics.getKeptFrames(), 2);
}

TEST_F(KeptFrameTest, AFrameWithOtherDrawsIsNotKept)
{
    // A background clear is a draw of its own: the frame after it cannot reuse its picture
    // from sprites alone, so it is drawn too.
    for (int frame = 0; frame < 3; ++frame)
        DrawScene();
    EXPECT_EQ(mGraphics.getDrawnFrames(), 3);
    EXPECT_EQ(mGraphics.getKeptFrames(), 0);
}

TEST_F(KeptFrameTest, AFrameAfterARebuiltFramebufferIsDrawn)
{
    DrawStill();
    DrawStill();
    ASSERT_EQ(mGraphics.getKeptFrames(), 1);
    Platform::RgbaImage before;
    ASSERT_TRUE(mpView->ReadPixels(&before));
    const int width = mpView->getFramebufferWidth(), height = mpView->getFramebufferHeight();
    mpView->DeleteFramebuffer();
    ASSERT_TRUE(mpView->CreateFramebuffer(width, height, Platform::GLView::EColourFormat::RGBA8));
    Quenlaris::Vdl::Registry::SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
    DrawStill();
    EXPECT_EQ(mGraphics.getDrawnFrames(), 2);
    // The new framebuffer holds the picture, not its blank start.
    Platform::RgbaImage after;
    ASSERT_TRUE(mpView->ReadPixels(&after));
    EXPECT_EQ(after.maPixels, before.maPixels);
}

TEST_F(KeptFrameTest, WithKeepingOffEveryFrameClearsAndDraws)
{
    mGraphics.SetKeepStillFrames(false);
    DrawStill();
    Platform::GLRecorder recorder;
    DrawStill();
    EXPECT_EQ(recorder.Count("Clear"), 1);
    EXPECT_EQ(recorder.Count("DrawElements"), 2);
    // The clear comes before the frame's sprites, as it always did.
    const std::vector<std::string>& calls = recorder.GetCalls();
    const auto startsWith = [](const char* name) {
        return [name](const std::string& call) { return call.rfind(name, 0) == 0; };
    };
    EXPECT_LT(std::find_if(calls.begin(), calls.end(), startsWith("Clear(")) - calls.begin(),
              std::find_if(calls.begin(), calls.end(), startsWith("DrawElements(")) - calls.begin());
    EXPECT_EQ(mGraphics.getKeptFrames(), 0);
}

} // namespace
