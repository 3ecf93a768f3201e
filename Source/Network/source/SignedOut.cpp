#include "SignedOut.h"

#include "Platform/LogText.h"

namespace CSNetwork {

void LogSignedOutOnce(const char* operation)
{
    Platform::LogOnce("Network: signed out, %s is not sent", operation);
}

std::string WideToUtf8(const char16_t* text, size_t length)
{
    std::string utf8;
    WideToUtf8(text, length, utf8);
    return utf8;
}

void WideToUtf8(const char16_t* text, size_t length, std::string& utf8)
{
    utf8.clear();
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            utf8 += static_cast<char>(unit);
        } else if (unit < 0x800) {
            utf8 += static_cast<char>(0xC0 | (unit >> 6));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (unit >> 12));
            utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
}

} // namespace CSNetwork
