#pragma once
// Shared by the package's tests: a fresh folder per test and ASCII text as UTF-16.

#include <string>

#include "TestSupport/TempDir.h"

inline std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}
