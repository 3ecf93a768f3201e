/*
 * Turns numbers into text and trims, fills, replaces, splits and pads UTF-16 strings. Format,
 * FormatInto and Replace all come down to ReplaceAll, which never searches what it has just
 * inserted. Functions that pass through the shared scratch string return copies, so a later call
 * does not change an earlier result.
 */
#include "Z4Language/StringUtils.h"

#include "VyStdC/CType.h"
#include "VyStdC/Float.h"
#include "VyStdC/Integer.h"

namespace System {

vystl::wstring StringUtils::gVywOutput;

vystl::wstring StringUtils::wToString(int32_t value)
{
    // The room I32toa asks for: 33 units and the terminator.
    gVywOutput.assign(34, u'\0');
    Vy::StdC::I32toa(value, gVywOutput.data(), 10);
    // Built from c_str so that it ends at the terminator; a plain copy would keep all 34 units.
    return vystl::wstring(gVywOutput.c_str());
}

vystl::wstring StringUtils::wToString(int32_t value, unsigned width)
{
    vystl::wstring digits = wToString(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), u'0');
    return digits;
}

vystl::wstring StringUtils::wToString(float value, unsigned decimals)
{
    constexpr int K_BUFFER = 128;
    char16_t buffer[K_BUFFER] = {};
    Vy::StdC::FtoaEnglish(static_cast<double>(value), buffer, K_BUFFER, static_cast<int>(decimals), false);
    return vystl::wstring(buffer);
}

void StringUtils::Trim(vystl::wstring* text)
{
    size_t end = text->size();
    while (end > 0 && Vy::StdC::IsSpaceUnicode((*text)[end - 1]))
        --end;
    // With the end cut first, a text of nothing but white space is already empty when the second
    // loop starts.
    text->erase(end);
    size_t start = 0;
    while (start < text->size() && Vy::StdC::IsSpaceUnicode((*text)[start]))
        ++start;
    text->erase(0, start);
}

vystl::wstring StringUtils::Format(const vystl::wstring& format, const vystl::wstring& argument,
                                   int32_t index)
{
    vystl::wstring placeholder(1, u'{');
    placeholder.append(wToString(index));
    // The closing brace is part of the search text, so "{1}" does not match inside "{12}".
    placeholder.push_back(u'}');
    vystl::wstring result = format;
    ReplaceAll(result, placeholder, argument);
    return result;
}

vystl::wstring StringUtils::Format(const vystl::wstring& format, const vystl::wstring* arguments,
                                   int32_t count)
{
    vystl::wstring result = format;
    for (int32_t index = 0; index < count; ++index)
        result = Format(result, arguments[index], index);
    gVywOutput = result;
    return gVywOutput;
}

void StringUtils::FormatInto(vystl::wstring& text, const vystl::wstring& format,
                             const vystl::wstring* arguments, int32_t count)
{
    text.assign(format);
    for (int32_t index = 0; index < count; ++index) {
        // "{index}" built on the stack, digits last to first.
        char16_t placeholder[16];
        // Two braces and at most ten digits need 12 of the 16 units. For index 12 the text fills
        // places 12 to 15.
        size_t start = sizeof(placeholder) / sizeof(placeholder[0]);
        placeholder[--start] = u'}';
        int32_t rest = index;
        do {
            placeholder[--start] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        placeholder[--start] = u'{';
        ReplaceAll(
            text,
            std::u16string_view(placeholder + start, sizeof(placeholder) / sizeof(placeholder[0]) - start),
            arguments[index]);
    }
}

vystl::wstring StringUtils::Replace(vystl::wstring source, vystl::wstring find, vystl::wstring replacement)
{
    ReplaceAll(source, find, replacement);
    gVywOutput = source;
    return gVywOutput;
}

void StringUtils::ReplaceAll(vystl::wstring& text, std::u16string_view find,
                             const vystl::wstring& replacement)
{
    // An empty find would match again at each new position, and the loop would never end.
    if (find.empty())
        return;
    size_t position = text.find(find);
    while (position != vystl::wstring::npos) {
        text.replace(position, find.size(), replacement);
        // Replacing "a" by "aa" in "ba" resumes at position 3, past both new letters.
        position = text.find(find, position + replacement.size());
    }
}

vystl::vector<vystl::wstring> StringUtils::Split(const vystl::wstring& text, const vystl::wstring& separators)
{
    vystl::vector<vystl::wstring> pieces;
    size_t start = 0;
    size_t found = separators.empty() ? vystl::wstring::npos : text.find_first_of(separators);
    while (found != vystl::wstring::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separators.size();
        // For "a;" split at ";" start is now 2, the text's length, so the result is just "a".
        if (start >= text.size())
            break;
        found = text.find_first_of(separators, start);
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

vystl::wstring StringUtils::PadLeft(const vystl::wstring& text, unsigned width, char16_t pad)
{
    // This also keeps the unsigned subtraction below from wrapping.
    if (text.size() >= width)
        return text;
    return vystl::wstring(width - text.size(), pad) + text;
}

} // namespace System
