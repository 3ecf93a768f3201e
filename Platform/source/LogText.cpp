/*
 * Formats log lines and writes them to stderr one at a time, under a lock. Log uses a stack buffer
 * and turns to the heap only for long lines; LogOnce always builds a string, because it needs the
 * finished text to see whether it was reported before. QuoteForLog makes arbitrary text printable
 * within one line.
 */
#include "Platform/LogText.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace Platform {
namespace {

std::string Format(const char* format, std::va_list arguments)
{
    std::va_list measure;
    // Formatting uses up an argument list, so the measuring pass works on a copy and leaves the
    // original for the second pass.
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

void WriteLine(const char* text)
{
    static std::mutex sMutex;
    std::lock_guard<std::mutex> lock(sMutex);
    std::fprintf(stderr, "%s\n", text);
}

// Lines up to this long (the terminator included) are formatted on the stack: the game logs
// during play, where a heap call is not wanted. A longer line is formatted on the heap.
constexpr std::size_t KU_LOG_STACK_LINE_BYTES = 512;

} // namespace

std::string QuoteForLog(std::string_view text, std::size_t maxLength)
{
    // The limit counts input bytes, not the escapes they become. With a limit of 3, abcdef gives
    // "abc"... with the dots outside the quotes.
    const bool cut = text.size() > maxLength;
    if (cut)
        text = text.substr(0, maxLength);
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            // Bytes outside printable ASCII become hex escapes, so a character cut in half by the
            // limit still gives plain ASCII.
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(byte));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    if (cut)
        quoted += "...";
    return quoted;
}

bool IsFirstReport(const std::string& report)
{
    static std::mutex mutex;
    // Holds each distinct report until the process ends.
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    return reported.insert(report).second;
}

void Log(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    char line[KU_LOG_STACK_LINE_BYTES];
    std::va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(line, sizeof line, format, measure);
    va_end(measure);
    if (length < 0)
        line[0] = '\0';
    // The length excludes the terminator: 511 characters fit the buffer, while 512 would be cut
    // and are formatted again from the untouched arguments.
    if (length >= 0 && static_cast<std::size_t>(length) >= sizeof line) {
        const std::string text = Format(format, arguments);
        va_end(arguments);
        WriteLine(text.c_str());
        return;
    }
    va_end(arguments);
    WriteLine(line);
}

bool LogOnce(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = Format(format, arguments);
    va_end(arguments);
    // The finished text is compared, not the format, so the same format with other arguments is
    // logged again.
    if (!IsFirstReport(text))
        return false;
    WriteLine(text.c_str());
    return true;
}

} // namespace Platform
