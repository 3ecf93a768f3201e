#pragma once
// The digits of the foundation's readers: a decimal digit, and a hex digit's value.

namespace fnd {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digit's value, -1 for a character that is no hex digit.
inline int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace fnd
