/*
 * Tests looking up pictures by name, with small PNG files written to a temporary folder and read
 * back through Image::named. Each test writes its files, points Image::setNamedFolder at the
 * folder and then asks for a name. The cases cover what comes back for a good file, a missing or
 * broken one, an @2x file and a registered name. Sizes are checked in points and pixel data in
 * pixels, as the two differ for @2x files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/PngFile.h"
#include "TestSupport/TempDir.h"
#include "UikFixture.h"

namespace uik {
namespace {

class NamedImageTest : public testing::UikTest {
protected:
    // A picture (3 x 2 unless told) whose every pixel differs, written as name into the folder.
    void writePicture(const std::string& name, int width = 3, int height = 2)
    {
        writeInto(mFolder.Path(), name, width, height);
    }
    static void writeInto(const std::filesystem::path& folder, const std::string& name, int width, int height)
    {
        Platform::RgbaImage image;
        image.miWidth = width;
        image.miHeight = height;
        // Pixel i gets red 10 * i and green 200 - i. The largest picture used here is 6 x 4, so i
        // ends at 23 with red 230 and green 177, both within a byte.
        for (int i = 0; i < width * height; ++i)
            image.maPixels.insert(image.maPixels.end(), {uint8_t(10 * i), uint8_t(200 - i), 7, 255});
        std::string error;
        // A failed ASSERT returns from this helper only, which is why it must return void; the
        // calling test is marked as failed but runs on.
        ASSERT_TRUE(Platform::WritePng((folder / name).string(), image, &error)) << error;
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
    // Six pixels of four bytes make 24. The check has to stop the test, because the next line
    // reads from byte 20 on: the last pixel, i = 5, with red 50 and green 195.
    ASSERT_EQ(rgba.size(), 24u);
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin() + 20, rgba.end())), (std::vector<uint8_t>{50, 195, 7, 255}));
    // Read once: the file going away does not take the picture with it.
    std::filesystem::remove(mFolder.Path() / "bar.png");
    EXPECT_EQ(Image::named("bar.png"), image);
}

TEST_F(NamedImageTest, AMissingOrUnreadableFileIsNoPicture)
{
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before the lookup reads it.
    std::ofstream(mFolder.Path() / "broken.png") << "not a picture";
    Image::setNamedFolder(mFolder.Path().string());
    EXPECT_EQ(Image::named("missing.png"), nullptr);
    EXPECT_EQ(Image::named("broken.png"), nullptr);
    // A name is a file of the folder, never a path out of it.
    writePicture("bar.png");
    // This path leads back to the bar.png just written, so a null result comes from refusing the
    // name and not from a file that isn't there.
    EXPECT_EQ(Image::named("../" + mFolder.Path().filename().string() + "/bar.png"), nullptr);
    // Without a folder, nothing is read.
    Image::setNamedFolder(std::string());
    EXPECT_EQ(Image::named("bar.png"), nullptr);
}

TEST_F(NamedImageTest, TheHighResolutionFileHoldsTwoPixelsAPointAndTheScreensScalePicksTheFirstTried)
{
    struct Case {
        const char* what;
        double scale;
        bool plain, high;
        int pixelsWide; // 0: no picture
    };
    for (const Case& c :
         {Case{"scale 2 takes @2x", 2.0, true, true, 6}, Case{"scale 2 without @2x", 2.0, true, false, 3},
          Case{"scale 1 takes the plain file", 1.0, true, true, 3},
          Case{"scale 1 with only @2x", 1.0, false, true, 6}, Case{"neither", 2.0, false, false, 0}}) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder but asks for the same name. The first expects 6 pixels and
        // the second 3, so a picture kept from the folder before would fail the test.
        TestSupport::TempDir folder;
        Screen::main().setScale(c.scale);
        if (c.plain)
            writeInto(folder.Path(), "bar.png", 3, 2);
        if (c.high)
            writeInto(folder.Path(), "bar@2x.png", 6, 4);
        Image::setNamedFolder(folder.Path().string());
        const ImageRef image = Image::named("bar.png");
        if (c.pixelsWide == 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->name(), "bar.png");
        // Points whichever file it came from.
        EXPECT_EQ(image->size().width, 3.0);
        EXPECT_EQ(image->size().height, 2.0);
        ASSERT_NE(image->pixels(), nullptr);
        EXPECT_EQ(image->pixels()->width, c.pixelsWide);
    }
}

TEST_F(NamedImageTest, AHighResolutionFileOfOddPixelsIsNotTaken)
{
    // At two pixels a point, 5 pixels would be 2.5 points wide. There is no plain bar.png to fall
    // back on, so the lookup gives null.
    writePicture("bar@2x.png", 5, 4);
    Image::setNamedFolder(mFolder.Path().string());
    EXPECT_EQ(Image::named("bar.png"), nullptr);
    writePicture("logo@2x", 4, 4);
    const ImageRef bare = Image::named("logo");
    ASSERT_NE(bare, nullptr) << "a name without an extension takes the marker at its end";
    EXPECT_EQ(bare->size().width, 2.0);
}

TEST_F(NamedImageTest, ARegisteredPictureWinsOverTheFile)
{
    writePicture("bar.png");
    Image::setNamedFolder(mFolder.Path().string());
    // Registering gives a size and no pixels. The file is 3 x 2, so a size of 320 x 44 with null
    // pixels shows that the file was not used.
    Image::registerNamed("bar.png", {320, 44});
    const ImageRef image = Image::named("bar.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size().width, 320.0);
    EXPECT_EQ(image->size().height, 44.0);
    EXPECT_EQ(image->pixels(), nullptr);
}

} // namespace
} // namespace uik
