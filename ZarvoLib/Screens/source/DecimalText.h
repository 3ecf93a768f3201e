#pragma once
// An int in base 10 as wide text ("-" before a negative value), for the online widgets' numbers.

#include <cstdint>

#include "VyStdC/Integer.h"
#include "VySTL/string.h"

namespace ZarvoLib {

inline vystl::wstring DecimalText(std::int32_t value)
{
    char16_t buffer[34];
    return vystl::wstring(Vy::StdC::I32toa(value, buffer, 10));
}

} // namespace ZarvoLib
