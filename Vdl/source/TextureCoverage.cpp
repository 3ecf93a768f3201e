#include "Vdl/TextureCoverage.h"

#include <cstring>

namespace Quenlaris {
namespace Vdl {

bool HasNoClearTexel(const uint8_t* pixels, size_t count, GLenum format, GLenum type)
{
    if (pixels == nullptr)
        return false;
    if (format == GL_RGB || format == GL_LUMINANCE)
        return true;
    if (format != GL_RGBA)
        return false;
    // Counted rather than left at the first clear texel: a loop without an exit is vectorised,
    // and textures of some opacity everywhere (the common case) are read whole either way.
    size_t clear = 0;
    if (type == GL_UNSIGNED_BYTE) {
        for (size_t i = 0; i < count; ++i)
            clear += pixels[i * 4 + 3] == 0;
        return clear == 0;
    }
    if (type == GL_UNSIGNED_SHORT_4_4_4_4) {
        // Alpha in the lowest four bits of each 16-bit texel, in the machine's order as uploaded.
        for (size_t i = 0; i < count; ++i) {
            uint16_t texel;
            std::memcpy(&texel, pixels + i * 2, sizeof texel);
            clear += (texel & 0xF) == 0;
        }
        return clear == 0;
    }
    return false;
}

} // namespace Vdl
} // namespace Quenlaris
