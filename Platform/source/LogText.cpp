#include "Platform/LogText.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace Platform {

std::string QuoteForLog(std::string_view text, std::size_t maxLength)
{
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
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    return reported.insert(report).second;
}

} // namespace Platform
