#pragma once
// Exact, case-sensitive tests on the names of stage data.

#include <string_view>

#include "VySTL/string.h"

namespace ZarvoLib {

inline bool BeginsWith(const vystl::wstring& text, std::u16string_view prefix)
{
    return std::u16string_view(text).substr(0, prefix.size()) == prefix;
}

inline bool Contains(const vystl::wstring& text, std::u16string_view word)
{
    return std::u16string_view(text).find(word) != std::u16string_view::npos;
}

} // namespace ZarvoLib
