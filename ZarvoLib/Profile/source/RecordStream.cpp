#include "RecordStream.h"

#include "VyStdC/Integer.h"
#include "Z4Language/StringUtils.h"

namespace ZarvoLib {
namespace RecordStream {

vystl::wstring IndexedKey(std::u16string_view pattern, int index)
{
    // Room for any int32 in decimal and the terminator.
    char16_t digits[34] = {};
    Vy::StdC::I32toa(index, digits, 10);
    return System::StringUtils::Format(vystl::wstring(pattern), vystl::wstring(digits), 0);
}

std::u16string_view Bounded(std::u16string_view text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    std::size_t end = maxUnits;
    // A high surrogate as the last unit kept would lose its pair.
    if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF)
        --end;
    return text.substr(0, end);
}

} // namespace RecordStream
} // namespace ZarvoLib
