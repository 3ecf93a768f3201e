/*
 * Draws small frames into offscreen framebuffers and checks what comes back as pixels, PNG files
 * and recorded GL calls. The view tests share one order: a context first, then a framebuffer, then
 * clears through the GL function table, then a read or a present. A recorder in scope notes the
 * calls made through that table, so a test can count what a present issued while the drawing still
 * takes effect. The last two tests need no context: one compares an image in memory with a PNG,
 * the other records calls without a driver.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "Platform/GLView.h"
#include "Platform/GoldenImage.h"
#include "Platform/PngFile.h"
#include "TestSupport/TempDir.h"

namespace {

// A fatal assertion in SetUp makes gtest skip the test body, so no test here issues GL calls
// without a context.
class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError(); }
};

TEST_F(GLViewTest, ClearedFrameReadsBackTopRowFirst)
{
    Platform::GLView view;
    ASSERT_TRUE(view.CreateFramebuffer(64, 32, Platform::GLView::EColourFormat::RGBA8));
    EXPECT_EQ(view.getFramebufferWidth(), 64);
    EXPECT_EQ(view.getFramebufferHeight(), 32);
    const Platform::GLFunctions& gl = Platform::GL();
    gl.ClearColor(1, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // GL's bottom half (y 0..15) green: it must come out as the image's lower rows.
    gl.Enable(GL_SCISSOR_TEST);
    // Clear obeys the scissor box, so GL rows 16 to 31 stay red. GL counts rows from the bottom:
    // image row 0 is GL row 31 and image row 31 is GL row 0.
    gl.Scissor(0, 0, 64, 16);
    gl.ClearColor(0, 1, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);

    Platform::RgbaImage image;
    ASSERT_TRUE(view.ReadPixels(&image));
    EXPECT_EQ(image.Row(0)[0], 255);
    EXPECT_EQ(image.Row(0)[1], 0);
    EXPECT_EQ(image.Row(31)[0], 0);
    EXPECT_EQ(image.Row(31)[1], 255);
}

TEST_F(GLViewTest, Rgb565FramebufferIsComplete)
{
    Platform::GLView view;
    ASSERT_TRUE(view.CreateFramebuffer(16, 16, Platform::GLView::EColourFormat::RGB565));
    Platform::GL().ClearColor(0, 0, 1, 1);
    Platform::GL().Clear(GL_COLOR_BUFFER_BIT);
    Platform::RgbaImage image;
    ASSERT_TRUE(view.ReadPixels(&image));
    // Full blue is 31 in five bits and must widen to 255, not 248. The format stores no alpha, so
    // a read has to give it as opaque.
    EXPECT_EQ(image.Row(5)[2], 255);
    EXPECT_EQ(image.Row(5)[3], 255);
}

TEST_F(GLViewTest, FramebufferHasDepthAndAnEightBitStencil)
{
    for (auto format : {Platform::GLView::EColourFormat::RGBA8, Platform::GLView::EColourFormat::RGB565}) {
        Platform::GLView view;
        ASSERT_TRUE(view.CreateFramebuffer(16, 16, format));
        GLint depthBits = 0, stencilBits = 0;
        Platform::GL().GetIntegerv(GL_DEPTH_BITS, &depthBits);
        Platform::GL().GetIntegerv(GL_STENCIL_BITS, &stencilBits);
        EXPECT_GE(depthBits, 16);
        EXPECT_EQ(stencilBits, 8);
    }
}

TEST_F(GLViewTest, PresentCapturesPngsDiscardsDepthAndSubmitsTheFrame)
{
    Platform::GLView view;
    ASSERT_TRUE(view.CreateFramebuffer(8, 8, Platform::GLView::EColourFormat::RGBA8));
    TestSupport::TempDir folder;
    Platform::GL().ClearColor(0.5f, 0.25f, 0, 1);
    Platform::GL().Clear(GL_COLOR_BUFFER_BIT);
    // Created after the clear, so the counts below cover the two presents alone.
    Platform::GLRecorder recorder;
    view.SetCapturePath(folder / "first.png");
    ASSERT_TRUE(view.PresentFramebuffer());
    view.SetCapturePath("");
    ASSERT_TRUE(view.PresentFramebuffer());
    EXPECT_EQ(recorder.Count("DiscardFramebufferEXT"), 2);
    // Each present hands the frame's commands to the driver; offscreen nothing else does, and
    // commands left queued grow the process frame after frame.
    EXPECT_EQ(recorder.Count("Flush"), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);

    Platform::RgbaImage image;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng(folder / "first.png", &image, &error)) << error;
    EXPECT_EQ(image.miWidth, 8);
    // 0.5 * 255 is 127.5, which a driver may store as 127 or 128, hence the tolerance of 1. Green
    // is 0.25 * 255 = 63.75, close to 64.
    EXPECT_NEAR(image.Row(0)[0], 128, 1);
    EXPECT_NEAR(image.Row(7)[1], 64, 1);
}

// Offscreen, each present also waits for the frame before it, so frames drawn ahead of the
// driver do not pile up: with the driver's fences that costs no glFinish, and the frames keep
// coming out as drawn.
TEST_F(GLViewTest, OffscreenPresentsPaceTheFramesByFences)
{
    Platform::GLView view;
    ASSERT_TRUE(view.CreateFramebuffer(16, 16, Platform::GLView::EColourFormat::RGBA8));
    Platform::GLRecorder recorder;
    for (int frame = 0; frame < 20; ++frame) {
        // Red rises with each frame and reaches 19 / 19 = 1 on the last. Frame 18 would read back
        // as about 242, so the 255 expected below also shows that the newest frame is the one
        // read.
        Platform::GL().ClearColor(static_cast<float>(frame) / 19.0f, 0, 1, 1);
        Platform::GL().Clear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(view.PresentFramebuffer());
    }
    EXPECT_EQ(recorder.Count("Flush"), 20);
    EXPECT_EQ(recorder.Count("Finish"), 0);
    Platform::RgbaImage image;
    ASSERT_TRUE(view.ReadPixels(&image));
    EXPECT_EQ(image.Row(8)[0], 255);
    EXPECT_EQ(image.Row(8)[2], 255);
    EXPECT_TRUE(Platform::GLContext::EndOffscreenFrame());
}

TEST_F(GLViewTest, CapturePathIsTakenAsItStands)
{
    Platform::GLView view;
    ASSERT_TRUE(view.CreateFramebuffer(8, 8, Platform::GLView::EColourFormat::RGBA8));
    TestSupport::TempDir folder;
    // Folder names from the command line may hold "%" signs; the path is never a format, and is
    // longer than any fixed buffer would hold.
    std::string longName;
    // Eleven names of 100 characters and ten slashes make 1110 characters, while each single name
    // stays within the usual 255-character limit of file systems.
    for (int i = 0; i < 11; ++i)
        longName += (i ? "/" : "") + std::string(100, 'n');
    // Run through a printf-style call, "%%" would shrink to "%" and the file would not be found
    // under the name checked below.
    for (const std::string& name : {std::string("100%%-%x%n%s/frame%d.png"), longName + "/frame.png"}) {
        std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
        view.SetCapturePath(folder / name);
        EXPECT_TRUE(view.PresentFramebuffer()) << name;
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
}

TEST(GoldenImageTest, ToleranceAndSizeAreChecked)
{
    Platform::RgbaImage golden;
    golden.miWidth = 2;
    golden.miHeight = 1;
    golden.maPixels = {10, 20, 30, 255, 40, 50, 60, 255};
    TestSupport::TempDir folder;
    const std::string path = folder / "golden.png";
    ASSERT_TRUE(Platform::WritePng(path, golden, nullptr));

    Platform::RgbaImage near = golden;
    // Four bytes make a pixel, so index 5 is the green of pixel x 1 (4 * 1 + 1). 50 against 52
    // differs by exactly the tolerance of 2 and still matches; 53 differs by 3 and fails.
    near.maPixels[5] = 52;
    EXPECT_TRUE(Platform::CompareWithGolden(near, path, 2).mbMatched);
    near.maPixels[5] = 53;
    Platform::GoldenResult result = Platform::CompareWithGolden(near, path, 2);
    EXPECT_FALSE(result.mbMatched);
    EXPECT_NE(result.mMessage.find("x 1, y 0"), std::string::npos) << result.mMessage;

    Platform::RgbaImage wide = golden;
    wide.miWidth = 1;
    // The pixel kept equals the golden's first one, so the mismatch can come only from the width.
    wide.maPixels.resize(4);
    EXPECT_FALSE(Platform::CompareWithGolden(wide, path, 2).mbMatched);
    EXPECT_FALSE(Platform::CompareWithGolden(golden, folder / "missing.png", 2).mbMatched);
}

TEST(GLRecorderTest, NullTableRecordsWithoutAContext)
{
    // With false the recorder supplies the function table itself, so GL calls work here with no
    // context. GenTextures must still hand out distinct, non-zero names, as callers take 0 to mean
    // no texture.
    Platform::GLRecorder recorder(false);
    GLuint names[2] = {0, 0};
    Platform::GL().GenTextures(2, names);
    EXPECT_NE(names[0], 0u);
    EXPECT_NE(names[0], names[1]);
    Platform::GL().Scissor(10, 570, 100, 50);
    Platform::GL().ClearColor(0.5f, 1, 0, 1);
    Platform::GL().Finish();
    EXPECT_EQ(recorder.Count("Scissor(10, 570, 100, 50)"), 1);
    EXPECT_EQ(recorder.Count("ClearColor(0.5, 1, 0, 1)"), 1);
    EXPECT_EQ(recorder.Count("Finish()"), 1);
    EXPECT_EQ(recorder.Count("GenTextures"), 1);
    // Count takes a bare function name or a whole call with its arguments; part of a name matches
    // nothing.
    EXPECT_EQ(recorder.Count("Gen"), 0);
}

} // namespace
