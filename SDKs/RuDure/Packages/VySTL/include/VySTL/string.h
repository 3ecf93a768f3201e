#pragma once
// Text types. The game's wide text is UTF-16 in char16_t code units on every platform;
// 8-bit text (key names, effect names, configuration and network text) uses char.

#include <string>
#include <string_view>

#include "VySTL/allocator.h"

namespace vystl {

template <class C>
using basic_string = std::basic_string<C, std::char_traits<C>, allocator<C>>;

using string = basic_string<char>;
using wstring = basic_string<char16_t>;

} // namespace vystl
