#pragma once
// An int in base 10 as wide text ("-" before a negative value), for the online widgets' numbers
// and the high-score rows.

#include <cstdint>

#include "VyStdC/Integer.h"
#include "VySTL/string.h"

namespace ZarvoLib {

inline vystl::wstring DecimalText(std::int32_t value)
{
    char16_t buffer[34];
    return vystl::wstring(Vy::StdC::I32toa(value, buffer, 10));
}

// The same written into text, whose storage is reused (no heap call once it has room).
inline void DecimalText(vystl::wstring* text, std::int32_t value)
{
    char16_t buffer[34];
    text->assign(Vy::StdC::I32toa(value, buffer, 10));
}

} // namespace ZarvoLib
