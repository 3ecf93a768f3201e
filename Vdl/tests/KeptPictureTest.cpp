#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Platform/GLContext.h"
#include "Platform/GLExtensions.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLProgram.h"
#include "Platform/GLRecorder.h"
#include "Platform/GLView.h"
#include "TestSupport/GLTestView.h"
#include "Vdl/Device.h"
#include "Vdl/FrameTracker.h"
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
        Vdl::FrameTracker::Reset();
    }
    void TearDown() override
    {
        Vdl::FrameTracker::Reset();
        Vdl::KeptPicture::SetImageCopies(true);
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

    // The bound framebuffer's pixels: the view's, or another's bound over it.
    std::vector<uint8_t> Pixels(bool other = false) const
    {
        if (other) {
            std::vector<uint8_t> pixels(static_cast<size_t>(K_WIDTH) * K_HEIGHT * 4);
            Platform::GL().ReadPixels(0, 0, K_WIDTH, K_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            return pixels;
        }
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

// A framebuffer of the test's size other than the view's: its colour a texture (as a window's
// frame is) or a renderbuffer, its packed depth and stencil a renderbuffer or a texture. Bound
// while it lives.
class OtherTarget {
public:
    OtherTarget(bool colourTexture, bool depthRenderbuffer)
    {
        const Platform::GLFunctions& gl = Platform::GL();
        gl.GenFramebuffers(1, &muFramebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, muFramebuffer);
        if (colourTexture) {
            muTexture = Platform::MakeGLClampedTexture(GL_NEAREST);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, K_WIDTH, K_HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          nullptr);
            gl.BindTexture(GL_TEXTURE_2D, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, muTexture, 0);
        } else {
            Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8_OES, 0);
        }
        if (depthRenderbuffer) {
            Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH24_STENCIL8_OES, 1);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                       maRenderbuffers[1]);
        } else {
            muDepthTexture = Platform::MakeGLClampedTexture(GL_NEAREST);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_STENCIL_OES, K_WIDTH, K_HEIGHT, 0, GL_DEPTH_STENCIL_OES,
                          GL_UNSIGNED_INT_24_8_OES, nullptr);
            gl.BindTexture(GL_TEXTURE_2D, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, muDepthTexture, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, muDepthTexture, 0);
        }
        mbComplete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.Viewport(0, 0, K_WIDTH, K_HEIGHT);
    }
    ~OtherTarget()
    {
        const Platform::GLFunctions& gl = Platform::GL();
        gl.DeleteFramebuffers(1, &muFramebuffer);
        for (GLuint renderbuffer : maRenderbuffers)
            if (renderbuffer != 0)
                gl.DeleteRenderbuffers(1, &renderbuffer);
        for (GLuint texture : {muTexture, muDepthTexture})
            if (texture != 0)
                gl.DeleteTextures(1, &texture);
    }
    OtherTarget(const OtherTarget&) = delete;
    OtherTarget& operator=(const OtherTarget&) = delete;
    bool IsComplete() const { return mbComplete; }

private:
    void Attach(GLenum attachment, GLenum format, int slot)
    {
        const Platform::GLFunctions& gl = Platform::GL();
        gl.GenRenderbuffers(1, &maRenderbuffers[slot]);
        gl.BindRenderbuffer(GL_RENDERBUFFER, maRenderbuffers[slot]);
        gl.RenderbufferStorage(GL_RENDERBUFFER, format, K_WIDTH, K_HEIGHT);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, maRenderbuffers[slot]);
    }

    GLuint muFramebuffer = 0, muTexture = 0, muDepthTexture = 0;
    GLuint maRenderbuffers[2] = {};
    bool mbComplete = false;
};

// Rectangles of seeded random depths and stencil values over depth 1 and stencil 0 (scissored
// clears, so every value is known), the colour left as it is.
void DrawDepthPattern(unsigned seed)
{
    const Platform::GLFunctions& gl = Platform::GL();
    std::mt19937 random(seed);
    gl.ClearDepthf(1.0f);
    gl.ClearStencil(0);
    gl.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl.Enable(GL_SCISSOR_TEST);
    for (int i = 0; i < 30; ++i) {
        const int x = static_cast<int>(random() % K_WIDTH), y = static_cast<int>(random() % K_HEIGHT);
        gl.Scissor(x, y, 1 + static_cast<int>(random() % 19), 1 + static_cast<int>(random() % 11));
        gl.ClearDepthf((random() % 1000) / 1000.0f);
        gl.ClearStencil(static_cast<GLint>(random() % 256));
        gl.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    gl.Disable(GL_SCISSOR_TEST);
}

// The bound framebuffer's depth and stencil, packed 24 and 8 bits a pixel.
std::vector<uint32_t> DepthStencil()
{
    std::vector<uint32_t> values(static_cast<size_t>(K_WIDTH) * K_HEIGHT);
    Platform::GL().ReadPixels(0, 0, K_WIDTH, K_HEIGHT, GL_DEPTH_STENCIL_OES, GL_UNSIGNED_INT_24_8_OES,
                              values.data());
    return values;
}

TEST_F(KeptPictureTest, PictureIsLaidDownAsDrawnOnEveryKindOfTarget)
{
    // Where the driver copies images, the picture is copied into a colour renderbuffer, with its
    // depth and stencil into one packed renderbuffer; else it is drawn (and the depth is the
    // owner's). Either way the frame shows the picture pixel for pixel over a frame drawn first,
    // and the depth and stencil come with it exactly when ShowsDepth says so.
    const bool driverCopies = Platform::HasGLExtension("GL_EXT_copy_image");
    const bool readsDepth = Platform::HasGLExtension("GL_NV_read_depth_stencil");
    struct Case {
        const char* target;
        bool view, colourTexture, depthRenderbuffer, copiesAllowed;
        int copies; // where the driver copies images
    };
    const Case cases[] = {
        {"the view: colour and packed depth renderbuffers", true, false, true, true, 2},
        {"the view, copies not allowed", true, false, true, false, 0},
        {"colour renderbuffer, depth and stencil texture", false, false, false, true, 1},
        {"colour texture", false, true, true, true, 0},
    };
    for (const Case& c : cases) {
        Vdl::KeptPicture::SetImageCopies(c.copiesAllowed);
        std::unique_ptr<OtherTarget> other;
        if (!c.view) {
            other = std::make_unique<OtherTarget>(c.colourTexture, c.depthRenderbuffer);
            ASSERT_TRUE(other->IsComplete()) << c.target;
        }
        DrawPattern(11);
        DrawDepthPattern(21);
        const std::vector<uint8_t> drawn = Pixels(!c.view);
        const std::vector<uint32_t> drawnDepth = DepthStencil();
        Vdl::KeptPicture picture;
        ASSERT_TRUE(picture.BeginDrawing()) << c.target;
        DrawPattern(11);
        DrawDepthPattern(21);
        picture.EndDrawing();
        DrawPattern(12);
        DrawDepthPattern(22);
        const int copies = driverCopies ? c.copies : 0;
        Platform::GLRecorder recorder;
        ASSERT_TRUE(picture.Show()) << c.target;
        EXPECT_EQ(recorder.Count("CopyImageSubDataEXT"), copies) << c.target;
        EXPECT_EQ(recorder.Count("DrawArrays"), copies == 0 ? 1 : 0) << c.target;
        EXPECT_EQ(picture.ShowsDepth(), copies == 2) << c.target;
        EXPECT_EQ(Pixels(!c.view), drawn) << c.target;
        if (readsDepth) {
            EXPECT_EQ(DepthStencil() == drawnDepth, copies == 2) << c.target;
        }
        other.reset();
        ASSERT_TRUE(mView.SetFramebuffer());
    }
    Vdl::KeptPicture::SetImageCopies(true);
}

TEST_F(KeptPictureTest, HeldClearKeepsOnlyWhatTheCopiesLeave)
{
    // A frame that holds its clear back until the first draw: the copies come in first, then
    // what is left of the clear: nothing after colour, depth and stencil are all copied, the
    // depth and stencil after the colour alone; the picture is never cleared over.
    if (!Platform::HasGLExtension("GL_EXT_copy_image"))
        GTEST_SKIP() << "the driver copies no images";
    struct Case {
        const char* target;
        bool depthRenderbuffer;
        std::vector<std::string> calls;
    };
    const std::string clearRest =
        "Clear(" + std::to_string(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT) + ")";
    const Case cases[] = {
        {"depth and stencil renderbuffer", true, {"CopyImageSubDataEXT", "CopyImageSubDataEXT"}},
        {"depth and stencil texture", false, {"CopyImageSubDataEXT", clearRest}},
    };
    for (const Case& c : cases) {
        const OtherTarget other(false, c.depthRenderbuffer);
        ASSERT_TRUE(other.IsComplete()) << c.target;
        Vdl::KeptPicture picture;
        ASSERT_TRUE(picture.BeginDrawing()) << c.target;
        DrawPattern(4);
        picture.EndDrawing();
        const std::vector<uint8_t> drawn = [&] {
            EXPECT_TRUE(picture.Show());
            return Pixels(true);
        }();
        DrawPattern(6);
        Vdl::FrameTracker::HoldClear(1 | 2 | 4, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
        Platform::GLRecorder recorder;
        ASSERT_TRUE(picture.Show()) << c.target;
        std::vector<std::string> pixelCalls;
        for (const std::string& call : recorder.GetCalls()) {
            const std::string name = call.substr(0, call.find('('));
            if (name == "Clear")
                pixelCalls.push_back(call);
            else if (name == "CopyImageSubDataEXT" || name.rfind("Draw", 0) == 0)
                pixelCalls.push_back(name);
        }
        EXPECT_EQ(pixelCalls, c.calls) << c.target;
        EXPECT_FALSE(Vdl::FrameTracker::IsClearHeld()) << c.target;
        EXPECT_EQ(Pixels(true), drawn) << c.target;
    }
    ASSERT_TRUE(mView.SetFramebuffer());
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

TEST_F(KeptPictureTest, SixteenBitTargetIsKeptOnlyWhereItsColourIsCopied)
{
    // Copied, a 16-bit picture comes back bit for bit; drawn back, it may not, so then it is
    // not kept at all.
    Platform::GLView sixteenBit;
    ASSERT_TRUE(sixteenBit.CreateFramebuffer(K_WIDTH, K_HEIGHT, Format::RGB565));
    Vdl::KeptPicture::SetImageCopies(false);
    {
        Vdl::KeptPicture picture;
        EXPECT_FALSE(picture.BeginDrawing());
        GLint bound = 0;
        Platform::GL().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(static_cast<unsigned>(bound), sixteenBit.getDefaultFrameBuffer());
        EXPECT_FALSE(picture.Show());
    }
    Vdl::KeptPicture::SetImageCopies(true);
    if (!Platform::HasGLExtension("GL_EXT_copy_image"))
        GTEST_SKIP() << "the driver does not copy images";
    DrawPattern(5);
    const std::vector<uint8_t> drawn = Pixels(true);
    Vdl::KeptPicture picture;
    ASSERT_TRUE(picture.BeginDrawing());
    DrawPattern(5);
    picture.EndDrawing();
    DrawPattern(6);
    ASSERT_NE(Pixels(true), drawn);
    Platform::GLRecorder recorder;
    ASSERT_TRUE(picture.Show());
    EXPECT_EQ(recorder.Count("DrawArrays"), 0);
    EXPECT_EQ(Pixels(true), drawn);
}

} // namespace
