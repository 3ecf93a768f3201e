// Feeds arbitrary bytes to the side-file reader. An accepted file gives a size within the range
// and reads the same once written back as two lines; a refused one leaves the size untouched and
// says why in printable ASCII.
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "Vdl/TextureSideFile.h"

namespace {

using FuzzSupport::Check;
namespace Vdl = Quenlaris::Vdl;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    unsigned width = 0, height = 0;
    std::string reason;
    const char* text = reinterpret_cast<const char*>(data);
    if (!Vdl::ParseTextureSideFile(text, size, &width, &height, &reason)) {
        Check(width == 0 && height == 0, "a refused file changed the size");
        Check(!reason.empty(), "a refusal without a reason");
        for (char c : reason)
            Check(c >= ' ' && c <= '~', "a reason with a byte that is not printable");
        return 0;
    }
    Check(reason.empty(), "an accepted file with a reason");
    Check(width >= 1 && width <= Vdl::K_MAX_TEXTURE_SIDE, "a width out of range");
    Check(height >= 1 && height <= Vdl::K_MAX_TEXTURE_SIDE, "a height out of range");
    const std::string again = std::to_string(width) + "\n" + std::to_string(height) + "\n";
    unsigned width2 = 0, height2 = 0;
    Check(Vdl::ParseTextureSideFile(again.data(), again.size(), &width2, &height2, &reason),
          "the size written back is refused");
    Check(width2 == width && height2 == height, "the size written back reads otherwise");
    return 0;
}
