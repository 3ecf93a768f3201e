#pragma once
// One parameter of a star award: a number or a name. A name parameter reads as the number 0 and a
// number parameter as the empty name.

#include <cstdint>
#include <utility>

#include "VySTL/string.h"

namespace ZarvoLib {

class StarAwardParam {
public:
    static constexpr std::int32_t KI_KIND_NUMBER = 0;
    static constexpr std::int32_t KI_KIND_TEXT = 1;

    explicit StarAwardParam(std::int32_t value) : miKind(KI_KIND_NUMBER), miValue(value) { }
    explicit StarAwardParam(vystl::wstring text)
        : miKind(KI_KIND_TEXT), miValue(0), mText(std::move(text)) { }

    std::int32_t miKind;
    std::int32_t miValue;
    vystl::wstring mText;
};

} // namespace ZarvoLib
