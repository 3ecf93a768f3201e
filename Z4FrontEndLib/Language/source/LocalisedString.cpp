/*
 * Holds one entry of the string table: empty text and zero numbers by default, otherwise copies of
 * a record's name and text with its three numbers.
 */
#include "Z4Language/LocalisedString.h"

namespace ZarvoLib {

LocalisedString::LocalisedString() : muRecordValue(0), miRecordValue1(0), miRecordValue2(0) { }

LocalisedString::LocalisedString(const vystl::wstring& idName, uint32_t recordValue,
                                 const vystl::wstring& text, int32_t recordValue1, int32_t recordValue2)
    : mText(text), mIdName(idName), muRecordValue(recordValue), miRecordValue1(recordValue1),
      miRecordValue2(recordValue2)
{
}

vystl::wstring LocalisedString::ToString() const
{
    return mText;
}

} // namespace ZarvoLib
