#pragma once
// Checks of UTF-8 text from outside (settings files, archives, server replies).

#include <cstddef>
#include <string_view>

namespace Platform {

// The length of the UTF-8 sequence at text[i], or 0 when none starts there (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF or cut short).
size_t Utf8SequenceLength(std::string_view text, size_t i);

// Whether the whole text is UTF-8 by that rule.
bool IsValidUtf8(std::string_view text);

} // namespace Platform
