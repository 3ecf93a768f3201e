/*
 * Compares a rendered image with a stored PNG, channel by channel and within a tolerance.
 * CompareWithGolden either rewrites the stored file, when the environment asks for it, or reads it
 * and leaves the verdict to CompareImages. On a mismatch it also saves the actual image and adds
 * its path to the message.
 */
#include "Platform/GoldenImage.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Platform/Paths.h"

namespace Platform {

GoldenResult CompareImages(const RgbaImage& image, const RgbaImage& expected, int tolerancePerChannel)
{
    GoldenResult result;
    // Equal sizes are also what allows the loop below to index both pixel arrays with one counter.
    if (expected.miWidth != image.miWidth || expected.miHeight != image.miHeight ||
        expected.maPixels.size() != image.maPixels.size()) {
        result.mMessage = "size " + std::to_string(image.miWidth) + "x" + std::to_string(image.miHeight) +
                          " differs from the golden's " + std::to_string(expected.miWidth) + "x" +
                          std::to_string(expected.miHeight);
        return result;
    }
    size_t differing = 0;
    int worst = 0;
    size_t firstIndex = 0;
    for (size_t i = 0; i < image.maPixels.size(); ++i) {
        int diff = std::abs(int(image.maPixels[i]) - int(expected.maPixels[i]));
        // A difference equal to the tolerance still passes: with 2, values 10 and 12 match and 10
        // and 13 do not.
        if (diff > tolerancePerChannel) {
            if (differing == 0)
                firstIndex = i;
            ++differing;
        }
        if (diff > worst)
            worst = diff;
    }
    if (differing == 0) {
        result.mbMatched = true;
        return result;
    }
    // Four channels make a pixel. In an image 10 wide, index 93 is pixel 23, which is x 3, y 2.
    const size_t pixel = firstIndex / 4;
    result.mMessage = std::to_string(differing) + " channel values differ by more than " +
                      std::to_string(tolerancePerChannel) + " (largest " + std::to_string(worst) +
                      "), first at x " + std::to_string(pixel % image.miWidth) + ", y " +
                      std::to_string(pixel / image.miWidth);
    return result;
}

GoldenResult CompareWithGolden(const RgbaImage& image, const std::string& goldenPath, int tolerancePerChannel)
{
    GoldenResult result;
    const char* update = std::getenv("ZARVO_UPDATE_GOLDENS");
    // Only the exact value 1 switches to writing. Nothing is compared then, and mbMatched tells
    // whether the write succeeded.
    if (update && std::strcmp(update, "1") == 0) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path(), ec);
        std::string error;
        result.mbMatched = WritePng(goldenPath, image, &error);
        result.mMessage = result.mbMatched ? "golden written: " + goldenPath : error;
        return result;
    }

    RgbaImage golden;
    std::string error;
    if (!ReadPng(goldenPath, &golden, &error)) {
        result.mMessage = error + " (run with ZARVO_UPDATE_GOLDENS=1 to create it)";
        return result;
    }
    result = CompareImages(image, golden, tolerancePerChannel);
    if (!result.mbMatched) {
        // For a golden named menu.png the file is menu.actual.png. Goldens with the same stem in
        // different folders share that name, so the later mismatch replaces the earlier image.
        const std::string actualPath = Paths::GetTemporaryDirectory() + "/" +
                                       std::filesystem::path(goldenPath).stem().string() + ".actual.png";
        WritePng(actualPath, image, nullptr);
        result.mMessage += "; frame written to " + actualPath;
    }
    return result;
}

} // namespace Platform
