#pragma once
// A texture's side file: the same path as the image with ".TXT" for its extension, two text lines
// giving the image's width, then its height, in pixels, each a decimal whole number from 1 to
// K_MAX_TEXTURE_SIDE (spaces around the numbers and a carriage return before a line's end are
// allowed). Anything else is damage: a number missing, out of range or not a number, more than two
// numbers, or a last line without its end (the file was cut short).

#include <cstddef>
#include <string>

namespace Quenlaris {
namespace Vdl {

// The largest width or height a texture of the game has.
constexpr unsigned K_MAX_TEXTURE_SIDE = 4096;

// Reads the side file's bytes. False with a short reason (plain ASCII, no bytes of the file) and
// width and height untouched when they are damaged.
bool ParseTextureSideFile(const char* text, std::size_t size, unsigned* width, unsigned* height,
                          std::string* reason);

} // namespace Vdl
} // namespace Quenlaris
