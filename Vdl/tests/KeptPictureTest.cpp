#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <algorithm>
#include <random>
#include <vector>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLView.h"
#include "TestSupport/GLTestView.h"
#include "Vdl/Device.h"
#include "Vdl/KeptPicture.h"

namespace Vdl = Quenlaris::Vdl;
using Format = Platform::GLView::EColourFormat;

namespace {

constexpr int K_WIDTH = 96;
constexpr int K_HEIGHT = 64;

class KeptPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process's context, its state as a new context's.
        ASSERT_NE(TestSupport::GetGLView(K_WIDTH, K_HEIGHT), nullptr) << Platform::GLContext::GetError();
        ASSERT_TRUE(mView.CreateFramebuffer(K_WIDTH, K_HEIGHT, Format::RGBA8));
        Vdl::Device::Construct();
        Vdl::Device::ApplyDepthBufferEnable();
    }

    // Rectangles of seeded random colours, sizes and places over a dark clear, in the corner of
    // that size, drawn exactly (scissored clears): every pixel's value is known without any
    // filtering.
    static void DrawPattern(unsigned seed, int width = K_WIDTH, int height = K_HEIGHT)
    {
        const Platform::GLFunctions& gl = Platform::GL();
        std::mt19937 random(seed);
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(0, 0, width, height);
        gl.ClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < 40; ++i) {
            const int x = static_cast<int>(random() % width), y = static_cast<int>(random() % height);
            const int w = 1 + static_cast<int>(random() % 17), h = 1 + static_cast<int>(random() % 13);
            gl.Scissor(x, y, std::min(w, width - x), std::min(h, height - y));
            gl.ClearColor((random() % 256) / 255.0f, (random() % 256) / 255.0f, (random() % 256) / 255.0f,
                          (random() % 256) / 255.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT);
        }
        gl.Disable(GL_SCISSOR_TEST);
    }

    std::vector<uint8_t> Pixels() const
    {
        Platform::RgbaImage image;
        EXPECT_TRUE(mView.ReadPixels(&image));
        return image.maPixels;
    }

    Platform::GLView mView;
};

TEST_F(KeptPictureTest, ShownPictureIsTheDrawingPixelForPixel)
{
    DrawPattern(7);
    const std::vector<uint8_t> drawn = Pixels();

    Vdl::KeptPicture picture;
    Platform::GL().ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    Platform::GL().Clear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(picture.BeginDrawing());
    DrawPattern(7);
    picture.EndDrawing();
    // The frame's own framebuffer again, untouched by the drawing.
    EXPECT_NE(Pixels(), drawn);
    ASSERT_TRUE(picture.IsHeldForTarget());
    ASSERT_TRUE(picture.Show());
    EXPECT_EQ(Pixels(), drawn);
    // Shown again in a later frame over whatever that frame drew first.
    DrawPattern(8);
    ASSERT_TRUE(picture.Show());
    EXPECT_EQ(Pixels(), drawn);
}

TEST_F(KeptPictureTest, PictureIsShownOnlyForTheTargetItWasDrawnFor)
{
    Vdl::KeptPicture picture;
    ASSERT_TRUE(picture.BeginDrawing());
    DrawPattern(3);
    picture.EndDrawing();
    const Platform::GLFunctions& gl = Platform::GL();
    struct Case {
        const char* reason;
        int viewport[4];
    };
    const Case cases[] = {
        {"a smaller viewport (a frame drawn into fewer pixels)", {0, 0, K_WIDTH / 2, K_HEIGHT}},
        {"a viewport away from the corner", {4, 0, K_WIDTH - 4, K_HEIGHT}},
    };
    for (const Case& c : cases) {
        gl.Viewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        EXPECT_FALSE(picture.IsHeldForTarget()) << c.reason;
        EXPECT_FALSE(picture.Show()) << c.reason;
    }
    gl.Viewport(0, 0, K_WIDTH, K_HEIGHT);
    gl.Enable(GL_SCISSOR_TEST);
    EXPECT_FALSE(picture.Show()) << "a scissored target";
    EXPECT_FALSE(picture.BeginDrawing()) << "a scissored target";
    gl.Disable(GL_SCISSOR_TEST);
    EXPECT_TRUE(picture.IsHeldForTarget());

    Platform::GLView other;
    ASSERT_TRUE(other.CreateFramebuffer(K_WIDTH, K_HEIGHT, Format::RGBA8));
    EXPECT_FALSE(picture.Show()) << "another framebuffer";
    ASSERT_TRUE(mView.SetFramebuffer());
    picture.Forget();
    EXPECT_FALSE(picture.Show()) << "forgotten";
}

TEST_F(KeptPictureTest, DrawingAnewAtAnotherSizeShowsTheNewPicture)
{
    Vdl::KeptPicture picture;
    ASSERT_TRUE(picture.BeginDrawing());
    DrawPattern(1);
    picture.EndDrawing();
    // The frame drawn into fewer pixels, as between captures, over the full-size one.
    const Platform::GLFunctions& gl = Platform::GL();
    gl.Viewport(0, 0, K_WIDTH / 2, K_HEIGHT / 2);
    DrawPattern(2, K_WIDTH / 2, K_HEIGHT / 2);
    const std::vector<uint8_t> drawn = Pixels();
    DrawPattern(9, K_WIDTH / 2, K_HEIGHT / 2);
    ASSERT_TRUE(picture.BeginDrawing());
    DrawPattern(2, K_WIDTH / 2, K_HEIGHT / 2);
    picture.EndDrawing();
    ASSERT_TRUE(picture.Show());
    const std::vector<uint8_t> shown = Pixels();
    EXPECT_EQ(shown, drawn);
}

TEST_F(KeptPictureTest, ShowWritesColourOnlyAndLeavesTheDepthTest)
{
    // Depth 0 everywhere: a draw that tested or wrote depth would leave the target as it was.
    Vdl::KeptPicture picture;
    ASSERT_TRUE(picture.BeginDrawing());
    DrawPattern(5);
    picture.EndDrawing();
    const std::vector<uint8_t> shownOverClear = [&] {
        EXPECT_TRUE(picture.Show());
        return Pixels();
    }();
    const Platform::GLFunctions& gl = Platform::GL();
    gl.ClearDepthf(0.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Vdl::Device::SetDepthBufferEnable(true);
    Vdl::Device::SetDepthBufferWriteEnable(true);
    Vdl::Device::SetColourWriteEnable(false);
    ASSERT_TRUE(picture.Show());
    EXPECT_EQ(Pixels(), shownOverClear);
    EXPECT_FALSE(Vdl::Device::mbDepthBufferEnabled);
    EXPECT_FALSE(Vdl::Device::mbDepthBufferWriteEnabled);
    EXPECT_TRUE(Vdl::Device::mbColourWriteEnabled);
}

TEST_F(KeptPictureTest, SixteenBitTargetIsNotKept)
{
    Platform::GLView sixteenBit;
    ASSERT_TRUE(sixteenBit.CreateFramebuffer(K_WIDTH, K_HEIGHT, Format::RGB565));
    Vdl::KeptPicture picture;
    EXPECT_FALSE(picture.BeginDrawing());
    GLint bound = 0;
    Platform::GL().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), sixteenBit.getDefaultFrameBuffer());
    EXPECT_FALSE(picture.Show());
}

} // namespace
