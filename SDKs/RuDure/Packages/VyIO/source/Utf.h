#pragma once
// Path text conversions between the wide forms and the UTF-8 the file system sees. Each returns
// the length the whole conversion needs (without the terminator), writes only whole characters
// that fit below the capacity and terminates the output when the capacity is at least 1.
// Conversions from UTF-8 return -1 for a malformed sequence.

#include <cstddef>
#include <cstdint>

namespace Vy {
namespace IO {
namespace Internal {

constexpr size_t K_TERMINATED = size_t(-1);

size_t Utf16ToUtf8(char* dest, size_t capacity, const char16_t* source, size_t sourceLength = K_TERMINATED);
size_t Utf32ToUtf8(char* dest, size_t capacity, const char32_t* source, size_t sourceLength = K_TERMINATED);
ptrdiff_t Utf8ToUtf16(char16_t* dest, size_t capacity, const char* source, size_t sourceLength = K_TERMINATED);
ptrdiff_t Utf8ToUtf32(char32_t* dest, size_t capacity, const char* source, size_t sourceLength = K_TERMINATED);

template <class C>
size_t StrLen(const C* text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

} // namespace Internal
} // namespace IO
} // namespace Vy
