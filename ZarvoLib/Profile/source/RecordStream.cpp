#include "RecordStream.h"

#include "VyStdC/Integer.h"

namespace ZarvoLib {
namespace RecordStream {

vystl::wstring IndexedKey(std::u16string_view pattern, int index)
{
    vystl::wstring key;
    IndexedKey(pattern, index, &key);
    return key;
}

void IndexedKey(std::u16string_view pattern, int index, vystl::wstring* key)
{
    // Room for any int32 in decimal and the terminator.
    char16_t digits[34] = {};
    Vy::StdC::I32toa(index, digits, 10);
    // Every "{0}" in turn; the digits never hold one, so the search goes on in the pattern.
    constexpr std::u16string_view K_INDEXED_KEY_PLACEHOLDER = u"{0}";
    key->clear();
    std::size_t from = 0;
    for (std::size_t at = pattern.find(K_INDEXED_KEY_PLACEHOLDER); at != std::u16string_view::npos;
         at = pattern.find(K_INDEXED_KEY_PLACEHOLDER, from)) {
        key->append(pattern.substr(from, at - from));
        key->append(digits);
        from = at + K_INDEXED_KEY_PLACEHOLDER.size();
    }
    key->append(pattern.substr(from));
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
