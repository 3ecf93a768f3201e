#include "Z4Language/StringUtils.h"

namespace System {

vystl::wstring StringUtils::gVywOutput;

namespace {

// Decimal digits of a signed 32-bit value into buffer (at least 12 units), terminated.
void WriteDecimal(int32_t value, char16_t* buffer)
{
    uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *buffer++ = u'-';
    while (count > 0)
        *buffer++ = digits[--count];
    *buffer = 0;
}

} // namespace

vystl::wstring StringUtils::wToString(int32_t value)
{
    // Sign, ten digits and the terminator.
    gVywOutput.assign(12, u'\0');
    WriteDecimal(value, gVywOutput.data());
    return vystl::wstring(gVywOutput.c_str());
}

vystl::wstring StringUtils::Format(const vystl::wstring& format, const vystl::wstring& argument,
                                   int32_t index)
{
    vystl::wstring placeholder(1, u'{');
    placeholder.append(wToString(index));
    placeholder.push_back(u'}');
    vystl::wstring result = format;
    size_t position = result.find(placeholder);
    while (position != vystl::wstring::npos) {
        result.replace(position, placeholder.size(), argument);
        position = result.find(placeholder, position + argument.size());
    }
    return result;
}

vystl::vector<vystl::wstring> StringUtils::Split(const vystl::wstring& text,
                                                  const vystl::wstring& separators)
{
    vystl::vector<vystl::wstring> pieces;
    size_t start = 0;
    size_t found = separators.empty() ? vystl::wstring::npos : text.find_first_of(separators);
    while (found != vystl::wstring::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separators.size();
        if (start >= text.size())
            break;
        found = text.find_first_of(separators, start);
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace System
