#pragma once
// Whether an upload holds a clear texel (alpha zero), checked once when a texture's pixels are
// uploaded: a program that throws away only texels whose alpha is zero throws away nothing of a
// texture without one, however it filters it (a blend of texels of some opacity has some).

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace Quenlaris {
namespace Vdl {

// count texels of the given GL format and type at pixels: true when none has alpha zero (RGBA
// 8-bit or 4:4:4:4), and for a format without alpha (RGB, luminance), which reads as opaque.
// False for null pixels and for any other format or type.
bool HasNoClearTexel(const uint8_t* pixels, size_t count, GLenum format, GLenum type);

} // namespace Vdl
} // namespace Quenlaris
