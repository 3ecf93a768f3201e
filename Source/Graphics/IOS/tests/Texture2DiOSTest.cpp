/*
 * Exercises texture creation from raw pixels, an in-memory image and a PNG file, then reads the
 * results back through getters, GL state and captured console output. The fixture creates a GL
 * context before each test, and a fatal failure there keeps the test body from running. Where a
 * failure's message is checked, capture starts before the call and is collected before that stream
 * is captured again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CSGraphicsIOS/Texture2DiOS.h"
#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "Platform/Paths.h"
#include "Platform/PngFile.h"
#include "TestSupport/TempDir.h"

namespace {

class Texture2DiOSTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError(); }
};

TEST_F(Texture2DiOSTest, DataBecomesATextureAndTheBindingStays)
{
    // A texture of the test's own is bound first: with 0 bound, a restored binding would look the
    // same as a cleared one.
    GLuint previous = 0;
    Platform::GL().GenTextures(1, &previous);
    Platform::GL().BindTexture(GL_TEXTURE_2D, previous);
    const uint8_t pixels[4 * 4 * 3] = {};
    std::unique_ptr<Texture2DiOS> texture(Texture2DiOS::initWithData(pixels, 5, 4, 4, {3, 2}));
    ASSERT_TRUE(texture);
    EXPECT_NE(texture->name(), 0u);
    EXPECT_EQ(texture->pixelsWide(), 4u);
    EXPECT_EQ(texture->pixelFormat(), 5);
    // The 3x2 content covers part of the 4x4 texture: 3 / 4 = 0.75 across and 2 / 4 = 0.5 down.
    EXPECT_FLOAT_EQ(texture->maxS(), 0.75f);
    EXPECT_FLOAT_EQ(texture->maxT(), 0.5f);
    EXPECT_FLOAT_EQ(texture->contentSize().width, 3.0f);
    GLint bound = 0;
    Platform::GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), previous);
    GLint alignment = 0;
    Platform::GL().GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);

    // The address in at least 8 upper-case hexadecimal digits, then the fields.
    const std::string text = texture->description();
    const std::string head = "<Texture2DiOS = ";
    const std::string tail =
        " | Name = " + std::to_string(texture->name()) + " | Dimensions = 4x4 | Coordinates = (0.75, 0.50)>";
    // More than 7 characters between head and tail means at least 8 digits, and keeps the substr
    // positions below from wrapping.
    ASSERT_GT(text.size(), head.size() + tail.size() + 7) << text;
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    const std::string address = text.substr(head.size(), text.size() - head.size() - tail.size());
    EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;

    const std::string deleted = "DeleteTextures(1, ptr)";
    // Created after the upload and read before the test's own texture is deleted, so the one call
    // counted comes from reset().
    Platform::GLRecorder recorder;
    texture.reset();
    EXPECT_EQ(recorder.Count(deleted), 1);
    Platform::GL().DeleteTextures(1, &previous);
}

TEST_F(Texture2DiOSTest, FormatsOutsideTheTableAndGLErrorsGiveNil)
{
    const uint8_t pixels[64] = {};
    for (int format : {0, 13, -1}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Texture2DiOS::initWithData(pixels, format, 2, 2, {2, 2}), nullptr) << format;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("invalid pixel format"), std::string::npos);
    }
    // This GL has no PVRTC formats: the upload fails and GL's error is printed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(
        Texture2DiOS::initWithData(pixels, Texture2DiOS::kTexture2DPixelFormat_RGBA_PVRTC4, 8, 8, {8, 8}),
        nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("OpenGL error 0x0500 in -[Texture2DiOS initWithData:"), std::string::npos)
        << printed;
}

TEST_F(Texture2DiOSTest, ImagesAndImageFiles)
{
    Texture2DiOS::Image image;
    image.miWidth = 3, image.miHeight = 5;
    image.maPixels.assign(3 * 5 * 4, 200);
    // Turning right swaps the sides, 3x5 to 5x3, and each side then grows to a power of two, 8x4.
    // Format 0, refused by initWithData, is accepted here and yields 1.
    std::unique_ptr<Texture2DiOS> turned(
        Texture2DiOS::initWithCGImage(&image, Texture2DiOS::ORIENTATION_RIGHT, false, 0));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->pixelFormat(), 1);
    EXPECT_EQ(turned->pixelsWide(), 8u);
    EXPECT_EQ(turned->pixelsHigh(), 4u);
    EXPECT_FLOAT_EQ(turned->maxS(), 5.0f / 8);
    EXPECT_FLOAT_EQ(turned->maxT(), 3.0f / 4);
    EXPECT_EQ(Texture2DiOS::initWithCGImage(nullptr, 0, false, 0), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Texture2DiOS::initWithCGImage(&image, 9, false, 0), nullptr);
    EXPECT_EQ(Texture2DiOS::initWithCGImage(&image, 0, false, 10), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Invalid image orientation"), std::string::npos);
    EXPECT_NE(messages.find("Invalid pixel format"), std::string::npos);

    TestSupport::TempDir home;
    home.UseAsHome();
    Platform::RgbaImage png;
    png.miWidth = 6, png.miHeight = 2;
    png.maPixels.assign(6 * 2 * 4, 255);
    std::string error;
    std::filesystem::create_directories(Platform::Paths::GetBundleDirectory() + "/Images");
    ASSERT_TRUE(Platform::WritePng(Platform::Paths::GetBundleDirectory() + "/Images/pic.png", png, &error))
        << error;
    // The relative path is found under the bundle directory, where the file was just written.
    // Width 6 grows to 8, while height 2 is already a power of two.
    std::unique_ptr<Texture2DiOS> loaded(Texture2DiOS::initWithImagePath("Images/pic.png", false, 4));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixelsWide(), 8u);
    EXPECT_EQ(loaded->pixelsHigh(), 2u);
    EXPECT_EQ(loaded->pixelFormat(), 4);
    // With the size-to-fit argument true, width 6 drops to 4 instead of growing to 8.
    std::unique_ptr<Texture2DiOS> fitted(
        Texture2DiOS::initWithImagePath(Platform::Paths::GetBundleDirectory() + "/Images/pic.png", true));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->pixelsWide(), 4u);

    testing::internal::CaptureStdout();
    EXPECT_EQ(Texture2DiOS::initWithImagePath("Images/none.png"), nullptr);
    // The whole output is compared, so the path must appear as it was passed and nothing else may
    // be printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "-[Texture2DiOS initWithImagePath:sizeToFit:pixelFormat:]: Failed loading image at path "
              "\"Images/none.png\"\n");
}

} // namespace
