#pragma once
// UTF-16 text as a narrow string for the tests' comparisons and failure messages: each unit cut to
// its low byte, which keeps ASCII text as it stands.

#include <string>

#include "VySTL/string.h"

namespace TestSupport {

inline std::string Narrow(const vystl::wstring& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace TestSupport
