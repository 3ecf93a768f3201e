#pragma once
// What the platform start-up hands the file system: the application's name and home folder (the
// bundle is "<home>/<name>.app"), and the UTF-16 to UTF-8 copy used for such texts.

#include <cstddef>

namespace qm {
namespace core {
namespace filesys {

// Copy the texts into the buffer, always terminated; return false when they do not fit.
bool appleGetAppName(char* buffer, size_t size);
bool appleGetHomeDirectory(char* buffer, size_t size);

// Converts each UTF-16 code unit on its own (no surrogate pairs): below 0x80 one byte, below
// 0x800 two, else three; a zero unit ends the text, as does count units (-1: up to the zero).
// Only whole characters that leave room for the terminator are written; the destination is
// terminated whenever it and its size are non-zero. Returns the UTF-8 length of the source.
size_t StrlcpyUTF16ToUTF8(char* destination, size_t size, const char16_t* source, ptrdiff_t count = -1);

} // namespace filesys
} // namespace core
} // namespace qm
