/*
 * Formats each message in full before taking the lock, then writes it as one line to stderr. One
 * mutex guards both the output and the set of texts that LogOnce has seen.
 */
#include "HgxCore/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

namespace HgxCore {
namespace {

// Built on first use, so logging also works while other static objects are being constructed.
std::mutex& LogMutex()
{
    static std::mutex sMutex;
    return sMutex;
}

std::string Format(const char* format, std::va_list arguments)
{
    // Measuring uses up an argument list, so it works on a copy and leaves the original for the
    // real formatting.
    std::va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // An empty result and a format error both give an empty text, which still produces a blank
    // line.
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

// Writes under the lock taken by the caller.
void WriteLine(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace

void Log(const char* pFormat, ...)
{
    std::va_list arguments;
    va_start(arguments, pFormat);
    const std::string text = Format(pFormat, arguments);
    va_end(arguments);
    std::lock_guard<std::mutex> lock(LogMutex());
    WriteLine(text);
}

bool LogOnce(const char* pFormat, ...)
{
    std::va_list arguments;
    va_start(arguments, pFormat);
    std::string text = Format(pFormat, arguments);
    va_end(arguments);
    // Texts stay here until the process ends; lines written by Log are not entered.
    static std::unordered_set<std::string> sWritten;
    std::lock_guard<std::mutex> lock(LogMutex());
    // Lookup and insertion are one step under the lock, so of two threads with the same new text
    // only one writes it.
    if (!sWritten.insert(text).second)
        return false;
    WriteLine(text);
    return true;
}

} // namespace HgxCore
