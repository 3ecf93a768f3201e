#include <gtest/gtest.h>

#include <fstream>

#include "Platform/PngFile.h"
#include "TestSupport/TempDir.h"
#include "UikFixture.h"

namespace uik {
namespace {

class NamedImageTest : public testing::UikTest {
protected:
    // A 3 x 2 picture whose every pixel differs, written as name into the folder.
    void writePicture(const std::string& name)
    {
        Platform::RgbaImage image;
        image.miWidth = 3;
        image.miHeight = 2;
        for (int i = 0; i < 6; ++i)
            image.maPixels.insert(image.maPixels.end(), {uint8_t(10 * i), uint8_t(200 - i), 7, 255});
        std::string error;
        ASSERT_TRUE(Platform::WritePng((mFolder.Path() / name).string(), image, &error)) << error;
    }

    TestSupport::TempDir mFolder;
};

TEST_F(NamedImageTest, APictureIsReadFromTheFolderWithItsPixelsAndSizeOnce)
{
    writePicture("bar.png");
    Image::setNamedFolder(mFolder.Path().string());
    const ImageRef image = Image::named("bar.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name(), "bar.png");
    EXPECT_EQ(image->size().width, 3.0);
    EXPECT_EQ(image->size().height, 2.0);
    ASSERT_NE(image->pixels(), nullptr);
    EXPECT_EQ(image->pixels()->width, 3);
    EXPECT_EQ(image->pixels()->height, 2);
    const std::vector<uint8_t>& rgba = image->pixels()->rgba;
    ASSERT_EQ(rgba.size(), 24u);
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin() + 20, rgba.end())), (std::vector<uint8_t>{50, 195, 7, 255}));
    // Read once: the file going away does not take the picture with it.
    std::filesystem::remove(mFolder.Path() / "bar.png");
    EXPECT_EQ(Image::named("bar.png"), image);
}

TEST_F(NamedImageTest, AMissingOrUnreadableFileIsNoPicture)
{
    std::ofstream(mFolder.Path() / "broken.png") << "not a picture";
    Image::setNamedFolder(mFolder.Path().string());
    EXPECT_EQ(Image::named("missing.png"), nullptr);
    EXPECT_EQ(Image::named("broken.png"), nullptr);
    // A name is a file of the folder, never a path out of it.
    writePicture("bar.png");
    EXPECT_EQ(Image::named("../" + mFolder.Path().filename().string() + "/bar.png"), nullptr);
    // Without a folder, nothing is read.
    Image::setNamedFolder(std::string());
    EXPECT_EQ(Image::named("bar.png"), nullptr);
}

TEST_F(NamedImageTest, ARegisteredPictureWinsOverTheFile)
{
    writePicture("bar.png");
    Image::setNamedFolder(mFolder.Path().string());
    Image::registerNamed("bar.png", {320, 44});
    const ImageRef image = Image::named("bar.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size().width, 320.0);
    EXPECT_EQ(image->size().height, 44.0);
    EXPECT_EQ(image->pixels(), nullptr);
}

} // namespace
} // namespace uik
