#pragma once
// Test aid for render tests: compares a drawn frame with a committed golden PNG within a
// per-channel tolerance. Goldens are never rewritten on their own: only when the environment
// variable ZARVO_UPDATE_GOLDENS is set to 1 does a comparison write the frame as the new golden
// (and pass). A failed comparison leaves the drawn frame beside the temporary folder's copy so it
// can be inspected.

#include <string>

#include "Platform/PngFile.h"

namespace Platform {

struct GoldenResult {
    bool mbMatched = false;
    std::string mMessage; // what differed, or what was written
};

GoldenResult CompareWithGolden(const RgbaImage& image, const std::string& goldenPath,
                               int tolerancePerChannel);

// The same comparison of two images in memory (a frame with another run's frame); nothing is
// written.
GoldenResult CompareImages(const RgbaImage& image, const RgbaImage& expected, int tolerancePerChannel);

} // namespace Platform
