#pragma once
// One row of the string table: a text in the current language with the record it came from.
// The three record values are kept as the file gives them; nothing interprets them.

#include <cstdint>

#include "VySTL/string.h"

namespace ZarvoLib {

class LocalisedString {
public:
    LocalisedString();
    LocalisedString(const vystl::wstring& idName, uint32_t recordValue, const vystl::wstring& text,
                    int32_t recordValue1, int32_t recordValue2);
    virtual ~LocalisedString() = default;

    LocalisedString(const LocalisedString&) = default;
    LocalisedString& operator=(const LocalisedString&) = default;

    // A copy of the text.
    virtual vystl::wstring ToString() const;

    vystl::wstring mText;
    vystl::wstring mIdName;
    uint32_t muRecordValue;
    int32_t miRecordValue1;
    int32_t miRecordValue2;
};

} // namespace ZarvoLib
