// Bounded copy, append and ASCII case-insensitive comparison.
#include "GreltSDK/PlatStr.h"

#include <cstddef>

namespace {

// Copies, appends, compares and searches zero-terminated text. The copying functions take the
// destination's full size, terminator included, and leave it terminated whenever that size is at
// least 1. The comparisons and the search pass characters through this one folding, which maps A
// to Z to lower case and leaves other bytes alone.
char FoldUpper(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The platform's lower-case conversion, for the ASCII letters only as everywhere in the SDK.
char Lower(char c)
{
    return FoldUpper(c);
}

int32_t SignedDifference(char a, char b)
{
    // Bytes count as signed, so 0xE9 is -23 and sorts before every ASCII letter.
    return static_cast<int32_t>(static_cast<int8_t>(a)) - static_cast<int32_t>(static_cast<int8_t>(b));
}

} // namespace

char* gs_strnzcpy(char* destination, const char* source, int32_t size)
{
    if (size < 1)
        return destination;
    int32_t i = 0;
    for (; i < size && source[i] != 0; ++i)
        destination[i] = source[i];
    // Clears the whole rest of the buffer, so size must not exceed its real length.
    for (; i < size; ++i)
        destination[i] = 0;
    destination[size - 1] = 0;
    return destination;
}

int32_t gs_strsubzcpy(char* destination, int32_t size, const char* source, int32_t sourceLength)
{
    if (size < 1)
        return 0;
    int32_t count = 0;
    // The length is tested before the character, so a source of sourceLength characters needs no
    // terminator.
    while (count < size - 1 && count < sourceLength && source[count] != 0) {
        destination[count] = source[count];
        ++count;
    }
    destination[count] = 0;
    return count;
}

int32_t gs_strnzcat(char* destination, const char* source, int32_t size)
{
    if (size < 1)
        return 0;
    int32_t length = 0;
    // Stops at size - 1 even when no terminator was found, so the last byte is free for one.
    while (length < size - 1 && destination[length] != 0)
        ++length;
    for (const char* s = source; *s != 0 && length < size - 1; ++s)
        destination[length++] = *s;
    destination[length] = 0;
    return length;
}

int32_t gs_stricmp(const char* text1, const char* text2)
{
    for (size_t i = 0;; ++i) {
        const char c1 = FoldUpper(text1[i]);
        const char c2 = FoldUpper(text2[i]);
        if (c1 != c2 || c1 == 0)
            return SignedDifference(c1, c2);
    }
}

int32_t gs_strnicmp(const char* text1, const char* text2, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        const char c1 = FoldUpper(text1[i]);
        const char c2 = FoldUpper(text2[i]);
        if (c1 != c2 || c1 == 0)
            return SignedDifference(c1, c2);
    }
    return 0;
}

const char* gs_stristr(const char* text, const char* pattern)
{
    // An empty pattern finds nothing, unlike strstr, which would return the text.
    if (text == nullptr || pattern == nullptr || *text == 0 || *pattern == 0)
        return nullptr;
    const char first = Lower(pattern[0]);
    for (const char* t = text; *t != 0; ++t) {
        if (Lower(*t) != first)
            continue;
        size_t i = 1;
        while (pattern[i] != 0 && t[i] != 0 && Lower(t[i]) == Lower(pattern[i]))
            ++i;
        if (pattern[i] == 0)
            return t;
    }
    return nullptr;
}
