#include "CorvaStrings.h"

#include <cstdio>
#include <cstring>

namespace Corva {

namespace {

int32_t foldAscii(char c)
{
    const auto s = static_cast<signed char>(c);
    return (s >= 'A' && s <= 'Z') ? s + ('a' - 'A') : s;
}

} // namespace

const char* corva_strstr(const char* haystack, const char* needle)
{
    if (haystack == nullptr || needle == nullptr || haystack[0] == '\0' || needle[0] == '\0')
        return nullptr;
    return std::strstr(haystack, needle);
}

int32_t corva_strcmp(const char* a, const char* b)
{
    size_t i = 0;
    while (a[i] != '\0' && a[i] == b[i])
        ++i;
    return static_cast<signed char>(a[i]) - static_cast<signed char>(b[i]);
}

int32_t corva_stricmp(const char* a, const char* b)
{
    size_t i = 0;
    while (a[i] != '\0' && foldAscii(a[i]) == foldAscii(b[i]))
        ++i;
    return foldAscii(a[i]) - foldAscii(b[i]);
}

char* corva_strnzcpy(char* destination, const char* source, uint32_t size)
{
    if (size == 0)
        return destination;
    if (source == nullptr) {
        destination[0] = '\0';
        return destination;
    }
    uint32_t i = 0;
    for (; i + 1 < size && source[i] != '\0'; ++i)
        destination[i] = source[i];
    destination[i] = '\0';
    return destination;
}

int32_t corva_vsnzprintf(char* destination, uint32_t size, const char* format, va_list args)
{
    if (size == 0)
        return 0;
    const int written = std::vsnprintf(destination, size, format, args);
    if (written < 0 || static_cast<uint32_t>(written) >= size) {
        destination[0] = '\0';
        return 0;
    }
    return written;
}

int32_t corva_snzprintf(char* destination, uint32_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int32_t result = corva_vsnzprintf(destination, size, format, args);
    va_end(args);
    return result;
}

} // namespace Corva

namespace Corva {

const char* corva_str2int(const char* text, int32_t* value)
{
    if (text == nullptr || value == nullptr || *text == '\0')
        return text;
    const char* at = text;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    uint64_t result = 0;
    const char* digits = at;
    if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
        at += 2;
        digits = at;
        for (;; ++at) {
            const char c = *at;
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                break;
            result = result * 16 + static_cast<uint64_t>(digit);
            if (result > 0xFFFFFFFFu)
                return text;
        }
    } else {
        for (; *at >= '0' && *at <= '9'; ++at) {
            result = result * 10 + static_cast<uint64_t>(*at - '0');
            if (result > 0xFFFFFFFFu)
                return text;
        }
    }
    if (at == digits)
        return text;
    const auto bits = static_cast<uint32_t>(result);
    *value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return at;
}

} // namespace Corva
