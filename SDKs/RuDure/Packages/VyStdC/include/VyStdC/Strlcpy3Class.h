#pragma once
// Whole-string forms of Strlcpy between the game's wide strings (UTF-16) and 8-bit strings
// (UTF-8): Strlcpy3Class<Dest, Source>::Strlcpy3Impl (source) returns the converted string.

#include "VySTL/string.h"

namespace Vy {
namespace StdC {
namespace Internal {

template <class Dest, class Source>
struct Strlcpy3Class;

// UTF-16 to UTF-8, each unit on its own (see Strlcpy); ends at a NUL unit.
template <>
struct Strlcpy3Class<vystl::basic_string<char>, vystl::basic_string<char16_t>> {
    static vystl::basic_string<char> Strlcpy3Impl(const vystl::basic_string<char16_t>& source);
};

// UTF-8 to UTF-16; ends at a NUL byte. Text that cannot be converted gives the empty string.
template <>
struct Strlcpy3Class<vystl::basic_string<char16_t>, vystl::basic_string<char>> {
    static vystl::basic_string<char16_t> Strlcpy3Impl(const vystl::basic_string<char>& source);
};

} // namespace Internal

template <class Dest, class Source>
inline Dest Strlcpy(const Source& source)
{
    return Internal::Strlcpy3Class<Dest, Source>::Strlcpy3Impl(source);
}

} // namespace StdC
} // namespace Vy
