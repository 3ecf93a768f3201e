#pragma once
// Text from outside (a script line, a key read from a file) shown in a message: quoted, every
// byte that is not printable ASCII written as an escape ("\r", "\t", "\n", "\xNN"), so that
// nothing from the file reaches the terminal raw, and cut after maxLength bytes of the original
// text with "..." after the closing quote.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The longest stretch of outside text a message quotes.
constexpr std::size_t K_QUOTED_TEXT_LIMIT = 80;

std::string QuoteForLog(std::string_view text, std::size_t maxLength = K_QUOTED_TEXT_LIMIT);

} // namespace Platform
