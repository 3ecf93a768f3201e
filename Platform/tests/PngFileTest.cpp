/*
 * Runs ReadPng over a corpus of sample images and compares the pixels with stored references, then
 * over damaged files that it must refuse. The good images are listed in good.txt with their sizes,
 * and the damaged ones are found by walking their folder. Both tests compare the number of files
 * visited with a fixed count, since an incomplete corpus would otherwise pass unnoticed; the
 * counts have to change with the corpus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/PngFile.h"
#include "TestSupport/ReadFile.h"

namespace {

// The corpus of tests/png_corpus.py: files of every colour type, depth, interlace, transparency
// and colour chunk, each with the pixels an independent decoder gives (<name>.rgba), and damaged
// files.
const std::filesystem::path K_CORPUS = std::filesystem::path(ZARVO_TEST_DIR) / "pngcorpus";

TEST(PngFileTest, EveryKindOfImageReadsAsTheReferencePixels)
{
    std::ifstream listing(K_CORPUS / "good.txt");
    std::string name;
    int width = 0;
    int height = 0;
    int images = 0;
    // Differences are collected here instead of ending the test, so that one run names every image
    // that reads wrongly.
    std::ostringstream wrong;
    while (listing >> name >> width >> height) {
        ++images;
        const std::vector<uint8_t> expected = TestSupport::ReadBytes(K_CORPUS / (name + ".rgba"));
        // There are four bytes to a pixel, so an image of 3 x 2 needs 24. This checks the
        // reference file and not the reader, and the test stops if it does not fit.
        ASSERT_EQ(expected.size(), size_t(width) * height * 4) << name;
        Platform::RgbaImage image;
        std::string error;
        if (!Platform::ReadPng((K_CORPUS / (name + ".png")).string(), &image, &error)) {
            wrong << " " << name << " (" << error << ")";
            continue;
        }
        // This has to come before the comparison, which indexes the pixels read by the size of the
        // reference.
        if (image.miWidth != width || image.miHeight != height || image.maPixels.size() != expected.size()) {
            wrong << " " << name << " (" << image.miWidth << " x " << image.miHeight << ")";
            continue;
        }
        // The bytes are widened to int so that a difference can be negative: 3 against 5 gives -2
        // and counts as 2. No tolerance is allowed, and the largest difference is kept only for
        // the message.
        int largest = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            largest = std::max(largest, std::abs(int(image.maPixels[i]) - int(expected[i])));
        if (largest != 0)
            wrong << " " << name << " (off by up to " << largest << ")";
    }
    EXPECT_EQ(images, 67);
    EXPECT_EQ(wrong.str(), "");
}

TEST(PngFileTest, DamagedFilesAreRefusedWithAReason)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(K_CORPUS / "damaged")) {
        ++files;
        Platform::RgbaImage image;
        // A valid image of one pixel goes in, so that a reader which stored its results before
        // finding the damage would be caught.
        image.miWidth = 1;
        image.miHeight = 1;
        image.maPixels = {1, 2, 3, 4};
        std::string error;
        const std::string path = entry.path().string();
        EXPECT_FALSE(Platform::ReadPng(path, &image, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // What the caller held is left as it was.
        EXPECT_EQ(image.miWidth, 1) << path;
        EXPECT_EQ(image.maPixels, (std::vector<uint8_t>{1, 2, 3, 4})) << path;
    }
    EXPECT_EQ(files, 15);
}

} // namespace
