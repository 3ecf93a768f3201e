/*
 * Maps each UTF-16 code unit to one char, so the result is as long as the input.
 */
#include "VySTL/printable.h"

namespace vystl {

std::string printable_ascii(std::u16string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (char16_t c : text)
        printable.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    return printable;
}

} // namespace vystl
