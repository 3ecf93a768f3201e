#pragma once
// Checks of UTF-8 text from outside (settings files, archives, server replies).

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The length of the UTF-8 sequence at text[i], or 0 when none starts there (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF or cut short).
size_t Utf8SequenceLength(std::string_view text, size_t i);

// Whether the whole text is UTF-8 by that rule.
bool IsValidUtf8(std::string_view text);

// The code point of the sequence of that length (from Utf8SequenceLength, not 0) at text[i].
char32_t Utf8CodePoint(std::string_view text, size_t i, size_t length);

// Calls visit(sequence) with the bytes of each UTF-8 sequence of the text in order (one character
// each), leaving out each byte that starts no sequence.
template <class Visit>
void ForEachUtf8Sequence(std::string_view text, Visit visit)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        visit(text.substr(i, length));
        i += length;
    }
}

// Calls visit(code point) for each UTF-8 sequence of the text in order, leaving out each byte
// that starts no sequence.
template <class Visit>
void ForEachUtf8CodePoint(std::string_view text, Visit visit)
{
    ForEachUtf8Sequence(
        text, [&](std::string_view sequence) { visit(Utf8CodePoint(sequence, 0, sequence.size())); });
}

// Appends the code point (at most U+10FFFF, no surrogate) as UTF-8: one to four bytes.
void AppendUtf8(std::string& out, char32_t point);

// Appends the code point as UTF-16: one unit, or a surrogate pair beyond U+FFFF.
void AppendUtf16(std::u16string& out, char32_t point);

// The text as UTF-16, each sequence that is no UTF-8 left out.
std::u16string Utf16FromUtf8(std::string_view text);

} // namespace Platform
