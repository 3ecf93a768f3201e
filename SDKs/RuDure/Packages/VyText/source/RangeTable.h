#pragma once
// Byte tables filled from lists of code-point ranges at compile time, so that a table reads like
// the ranges it stands for.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vy {
namespace Text {

template <class Value>
struct CodeRange {
    char16_t mFirst;
    char16_t mLast;
    Value mValue;
};

// A table of Size entries for the code points from base on: fill, then each range in order.
template <size_t Size, class Value, size_t N>
constexpr std::array<Value, Size> MakeRangeTable(char16_t base, Value fill,
                                                 const CodeRange<Value> (&ranges)[N])
{
    std::array<Value, Size> table{};
    for (Value& value : table) {
        value = fill;
    }
    for (const CodeRange<Value>& range : ranges) {
        for (unsigned c = range.mFirst; c <= range.mLast; ++c) {
            table[c - base] = range.mValue;
        }
    }
    return table;
}

} // namespace Text
} // namespace Vy
