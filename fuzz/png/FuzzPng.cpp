// Feeds bytes to the PNG reader. A refused file gives a reason and leaves the image as it was; a
// decoded one has RGBA pixels for all of its size, which the file's data could hold: deflate packs
// at most 1032 bytes into one, and a pixel of one bit becomes four bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "Platform/PngFile.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Platform::RgbaImage image;
    image.miWidth = 1;
    image.miHeight = 1;
    image.maPixels = {1, 2, 3, 4};
    std::string error;
    if (!Platform::DecodePng(data, size, &image, &error)) {
        Check(!error.empty(), "a refused PNG without a reason");
        Check(image.miWidth == 1 && image.maPixels == std::vector<uint8_t>{1, 2, 3, 4},
              "a refused PNG changed the image");
        return 0;
    }
    Check(image.miWidth > 0 && image.miHeight > 0, "a PNG decoded to no pixels");
    Check(image.maPixels.size() == size_t(image.miWidth) * size_t(image.miHeight) * 4, "pixels missing");
    Check(image.maPixels.size() <= uint64_t(size) * 1032 * 8 * 4, "more pixels than the file can hold");
    return 0;
}
