/*
 * Checks the start-up picture twice: first as plain RGBA pixels, by sampling the brightness of
 * chosen places instead of comparing with a stored image, then as the files on disk, by their
 * sizes and contents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DataBuilder/PvrWriter.h"
#include "DataBuilder/StartUpStill.h"
#include "TestSupport/TempDir.h"

namespace {

using namespace DataBuilder;

// Rows run from the top, four bytes a pixel. The picture is square, so one constant serves as both
// width and row count.
const uint8_t* At(const std::vector<uint8_t>& rgba, int x, int y)
{
    return &rgba[(static_cast<size_t>(y) * K_START_UP_STILL_SIZE + x) * 4];
}

// Adds up red, green and blue without alpha, from 0 to 765. That is why the limits are written as
// three times a level per channel.
int Brightness(const uint8_t* p)
{
    return p[0] + p[1] + p[2];
}

TEST(StartUpStill, CoversTheWholeScreenWithADarkBackdropAndABrightEmblemInTheMiddle)
{
    std::string error;
    const std::vector<uint8_t> rgba = BuildStartUpStill(&error);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(K_START_UP_STILL_SIZE * K_START_UP_STILL_SIZE * 4)) << error;
    // Nothing of what lies under it shows through.
    for (size_t i = 3; i < rgba.size(); i += 4)
        ASSERT_EQ(rgba[i], 255) << "pixel " << i / 4;
    const int last = K_START_UP_STILL_SIZE - 1;
    for (const uint8_t* corner : {At(rgba, 0, 0), At(rgba, last, 0), At(rgba, 0, last), At(rgba, last, last)})
        EXPECT_LT(Brightness(corner), 3 * 60);
    // The star's centre (42 % down the layout) and the name below it are bright.
    EXPECT_GT(Brightness(At(rgba, K_START_UP_STILL_SIZE / 2, K_START_UP_STILL_SIZE * 42 / 100)), 3 * 170);
    int bright = 0;
    // The band is given in a layout 768 high and scaled to the picture, multiplying first so that
    // the integer division loses less than a row.
    for (int y = K_START_UP_STILL_SIZE * 560 / 768; y < K_START_UP_STILL_SIZE * 640 / 768; ++y)
        for (int x = 0; x < K_START_UP_STILL_SIZE; ++x)
            bright += Brightness(At(rgba, x, y)) > 3 * 200 ? 1 : 0;
    EXPECT_GT(bright, 2000) << "the studio's name under the emblem";
}

TEST(StartUpStill, IsWrittenWhereTheGameLooksForItWithItsSize)
{
    TestSupport::TempDir dir("still");
    std::string error;
    ASSERT_TRUE(WriteStartUpStill(dir.Path(), &error)) << error;
    std::ifstream pvr(dir.Path() / "STARTLOAD" / "QUENLARISGAMES_STILL.PVR", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(pvr), std::istreambuf_iterator<char>()};
    // A file that could not be opened reads as empty and stops the test here.
    ASSERT_GE(bytes.size(), K_PVR_HEADER_SIZE);
    // PVRTC 4bpp: half a byte a texel after the header.
    EXPECT_EQ(bytes.size(), K_PVR_HEADER_SIZE + K_START_UP_STILL_SIZE * K_START_UP_STILL_SIZE / 2);
    // Plain text beside the texture, the width before the height.
    std::ifstream size(dir.Path() / "STARTLOAD" / "QUENLARISGAMES_STILL.TXT");
    int width = 0, height = 0;
    size >> width >> height;
    EXPECT_EQ(width, K_START_UP_STILL_SIZE);
    EXPECT_EQ(height, K_START_UP_STILL_SIZE);
}

} // namespace
