#pragma once
// Wide-string helpers the game uses everywhere: integer to text, placeholder formatting, text
// replacement and splitting. Main thread only: wToString, Format and Replace use a class-wide
// scratch string.

#include <cstdint>

#include <string_view>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace System {

class StringUtils {
public:
    // The value in decimal, with a leading "-" when negative; no other sign, padding or grouping.
    static vystl::wstring wToString(int32_t value);
    // The same, preceded by "0" characters up to width characters in all ("-" counts); nothing is
    // added to a text of width characters or more (so the "-" of a padded negative value comes
    // after the zeros).
    static vystl::wstring wToString(int32_t value, unsigned width);
    // The value with "." as decimal point and at most decimals digits after it, as the platform's
    // Vy::StdC::FtoaEnglish writes it without exponent form (trailing zeros dropped).
    static vystl::wstring wToString(float value, unsigned decimals);

    // Removes white space (any Unicode white-space character), first from the end, then from the
    // start, in place.
    static void Trim(vystl::wstring* text);

    // A copy of format in which every "{index}" (index in decimal, e.g. "{0}", "{12}") is replaced
    // by argument. Other placeholders stay. The search resumes after each inserted argument, so an
    // argument that itself holds the placeholder is inserted as given.
    static vystl::wstring Format(const vystl::wstring& format, const vystl::wstring& argument, int32_t index);
    // The one-argument Format applied for each index 0 to count - 1 in turn, with arguments[index]:
    // an argument that holds a later placeholder ("{1}" in argument 0) is filled in by that later
    // pass. Nothing is replaced for a count of 0 or less.
    static vystl::wstring Format(const vystl::wstring& format, const vystl::wstring* arguments,
                                 int32_t count);
    // The same text as Format(format, arguments, count), written into text: its storage is
    // reused, so a text with room enough makes no heap call. format must not be text itself.
    static void FormatInto(vystl::wstring& text, const vystl::wstring& format,
                           const vystl::wstring* arguments, int32_t count);

    // Splits text at any character of separators. Each match skips as many characters as the
    // separators string holds. Empty pieces between adjacent separators are kept; a text ending
    // with a separator gives no empty last piece, and an empty text gives no piece.
    // A copy of source in which every occurrence of find is replaced by replacement, searching
    // from the start and resuming after each inserted replacement, so a replacement that holds
    // find is inserted as given and the call always returns. An empty find changes nothing.
    static vystl::wstring Replace(vystl::wstring source, vystl::wstring find, vystl::wstring replacement);

    static vystl::vector<vystl::wstring> Split(const vystl::wstring& text, const vystl::wstring& separators);

    // text preceded by as many pad characters as bring it to width; a text of width characters
    // or more comes back unchanged.
    static vystl::wstring PadLeft(const vystl::wstring& text, unsigned width, char16_t pad);

private:
    // Replaces every occurrence of find in text, in place, resuming after each insertion.
    static void ReplaceAll(vystl::wstring& text, std::u16string_view find, const vystl::wstring& replacement);

    static vystl::wstring gVywOutput;
};

} // namespace System
