#pragma once
// Wide-string helpers the game uses everywhere: integer to text, placeholder formatting and
// splitting. Main thread only: wToString and Format build their digits in a class-wide scratch
// string.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace System {

class StringUtils {
public:
    // The value in decimal, with a leading "-" when negative; no other sign, padding or grouping.
    static vystl::wstring wToString(int32_t value);

    // A copy of format in which every "{index}" (index in decimal, e.g. "{0}", "{12}") is replaced
    // by argument. Other placeholders stay. The search resumes after each inserted argument, so an
    // argument that itself holds the placeholder is inserted as given.
    static vystl::wstring Format(const vystl::wstring& format, const vystl::wstring& argument,
                                 int32_t index);

    // Splits text at any character of separators. Each match skips as many characters as the
    // separators string holds. Empty pieces between adjacent separators are kept; a text ending
    // with a separator gives no empty last piece, and an empty text gives no piece.
    static vystl::vector<vystl::wstring> Split(const vystl::wstring& text,
                                               const vystl::wstring& separators);

private:
    static vystl::wstring gVywOutput;
};

} // namespace System
