#pragma once
// Messages about outside data. Text from outside (a script line, a key read from a file) is
// shown in a message quoted, every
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

// True the first time the process asks about the report (a file and its reason, say), false
// ever after: a message that would come again for the same cause is given once. Thread-safe.
bool IsFirstReport(const std::string& report);

// Diagnostic lines on the standard error stream, safe to call from any thread: each line is
// written whole (lines of two threads never interleave). The format is printf's; the newline is
// added. LogOnce writes a line only when its text is a first report (IsFirstReport), so a caller
// that logs "<service>: <what> is not available" for each kind of request reports each kind
// once; it answers whether it wrote.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool LogOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Platform
