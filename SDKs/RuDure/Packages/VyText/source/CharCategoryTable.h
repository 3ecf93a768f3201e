#pragma once
// The general-category table: rows sorted by first code point, each covering the code points up
// to the next row's first less one. A row with a bit array gives its alternate category to the
// code points whose bit is set (bit k, least significant first, for first + k).

#include <cstdint>

#include "VyText/BreakIterator.h"

namespace Vy {
namespace Text {

struct CharCategoryRow {
    uint16_t mnFirst;
    CharCategory mCategory;
    CharCategory mAlternate;
    const uint8_t* mpBits;
};

extern const CharCategoryRow gCharCategoryTable[];
extern const unsigned gCharCategoryTableCount;

} // namespace Text
} // namespace Vy
