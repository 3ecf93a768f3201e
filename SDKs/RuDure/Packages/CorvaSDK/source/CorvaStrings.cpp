#include "CorvaSDK/CorvaStrings.h"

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
