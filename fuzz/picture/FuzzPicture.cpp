// Feeds bytes to the picture decoding. A picture that decodes has its stated size within the
// limit and pixels for all of it, and the JPEG it is written as decodes again to the same size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "zelkpromo/Picture.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    const auto pixels = zelk::decodePicture(bytes, &error);
    if (!pixels) {
        Check(!error.empty(), "a refused picture without a reason");
        return 0;
    }
    Check(pixels->width > 0 && pixels->height > 0 && pixels->width <= zelk::K_MAX_PICTURE_SIDE &&
              pixels->height <= zelk::K_MAX_PICTURE_SIDE,
          "a picture size outside the limit");
    Check(pixels->rgb.size() == size_t(pixels->width) * size_t(pixels->height) * 3, "pixels missing");
    const auto again = zelk::decodePicture(zelk::encodeJpeg(*pixels));
    Check(again && again->width == pixels->width && again->height == pixels->height,
          "the written JPEG does not decode to the same size");
    return 0;
}
