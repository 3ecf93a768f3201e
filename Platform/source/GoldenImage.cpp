#include "Platform/GoldenImage.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Platform/Paths.h"

namespace Platform {

GoldenResult CompareWithGolden(const RgbaImage& image, const std::string& goldenPath, int tolerancePerChannel)
{
    GoldenResult result;
    const char* update = std::getenv("ZARVO_UPDATE_GOLDENS");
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
    std::string actualPath = Paths::GetTemporaryDirectory() + "/" +
                             std::filesystem::path(goldenPath).stem().string() + ".actual.png";
    if (golden.miWidth != image.miWidth || golden.miHeight != image.miHeight) {
        result.mMessage = "size " + std::to_string(image.miWidth) + "x" + std::to_string(image.miHeight) +
                          " differs from the golden's " + std::to_string(golden.miWidth) + "x" +
                          std::to_string(golden.miHeight);
        WritePng(actualPath, image, nullptr);
        return result;
    }
    size_t differing = 0;
    int worst = 0;
    size_t firstIndex = 0;
    for (size_t i = 0; i < image.maPixels.size(); ++i) {
        int diff = std::abs(int(image.maPixels[i]) - int(golden.maPixels[i]));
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
    const size_t pixel = firstIndex / 4;
    result.mMessage = std::to_string(differing) + " channel values differ by more than " +
                      std::to_string(tolerancePerChannel) + " (largest " + std::to_string(worst) +
                      "), first at x " + std::to_string(pixel % image.miWidth) + ", y " +
                      std::to_string(pixel / image.miWidth) + "; frame written to " + actualPath;
    WritePng(actualPath, image, nullptr);
    return result;
}

} // namespace Platform
