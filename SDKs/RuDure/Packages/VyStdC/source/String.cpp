#include "VyStdC/String.h"

#include "VyStdC/CType.h"
#include "Utf8Tables.h"

namespace Vy {
namespace StdC {
namespace {

template <class C>
std::size_t Length(const C* pString)
{
    const C* p = pString;
    while (*p)
        ++p;
    return static_cast<std::size_t>(p - pString);
}

template <class C>
std::size_t CopyBounded(C* pDest, const C* pSource, std::size_t nDestCapacity)
{
    const std::size_t length = Length(pSource);
    if (pDest && nDestCapacity > 0) {
        const std::size_t n = length < nDestCapacity - 1 ? length : nDestCapacity - 1;
        for (std::size_t i = 0; i < n; ++i)
            pDest[i] = pSource[i];
        pDest[n] = 0;
    }
    return length;
}

template <class C>
const C* Find(const C* pString, C c)
{
    for (;; ++pString) {
        if (*pString == c)
            return pString;
        if (*pString == 0)
            return nullptr;
    }
}

// Bytes of one code point in UTF-8; a point of 0x200000 or more is written as U+FFFD.
int EncodeUtf8(std::uint32_t c, unsigned char* pOut)
{
    if (c < 0x80) {
        pOut[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        pOut[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        pOut[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c >= 0x200000)
        c = 0xFFFD;
    if (c < 0x10000) {
        pOut[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        pOut[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        pOut[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    pOut[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    pOut[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    pOut[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    pOut[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

template <class S>
int ToUtf8(char* pDest, const S* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    std::size_t total = 0;   // bytes of the whole conversion
    std::size_t written = 0; // bytes written: every character until the first that does not fit
    for (std::size_t i = 0; i < nSourceLength && pSource[i] != 0; ++i) {
        unsigned char bytes[4];
        const int n = EncodeUtf8(static_cast<std::uint32_t>(pSource[i]), bytes);
        if (pDest && written == total && total + n < nDestCapacity) {
            for (int k = 0; k < n; ++k)
                pDest[written + k] = static_cast<char>(bytes[k]);
            written += n;
        }
        total += n;
    }
    if (pDest && nDestCapacity > 0)
        pDest[written] = 0;
    return static_cast<int>(total);
}

template <class D>
int FromUtf8(D* pDest, const char* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    const auto* s = reinterpret_cast<const unsigned char*>(pSource);
    std::size_t count = 0;
    std::size_t i = 0;
    bool bad = false;
    while (i < nSourceLength && s[i] != 0) {
        const unsigned length = utf8lengthTable[s[i]];
        if (length == 0 || length > nSourceLength - i) {
            bad = true;
            break;
        }
        std::uint32_t value = s[i];
        // Each following byte is checked before the next is read, so a terminator inside a
        // sequence stops the reading there.
        for (unsigned k = 1; k < length && !bad; ++k) {
            const unsigned char b = s[i + k];
            if (b < 0x80 || b > 0xBF)
                bad = true;
            value = (value << 6) + b;
        }
        if (bad)
            break;
        const Utf8DecodingOffset& table = utf8DecodingOffsetTable[length];
        value -= table.mOffset;
        if (value < table.mMinValue || value >= table.mMaxValue)
            break; // an overlong form or a value past U+10FFFF ends the text
        if (pDest && count + 1 < nDestCapacity)
            pDest[count] = static_cast<D>(value); // into 16 bits: the low 16 bits
        ++count;
        i += length;
    }
    if (pDest && nDestCapacity > 0)
        pDest[count < nDestCapacity - 1 ? count : nDestCapacity - 1] = 0;
    return bad ? -1 : static_cast<int>(count);
}

} // namespace

std::size_t Strlcpy(char* pDest, const char* pSource, std::size_t nDestCapacity)
{
    return CopyBounded(pDest, pSource, nDestCapacity);
}

std::size_t Strlcpy(char16_t* pDest, const char16_t* pSource, std::size_t nDestCapacity)
{
    return CopyBounded(pDest, pSource, nDestCapacity);
}

int Strlcpy(char* pDest, const char16_t* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength)
{
    return ToUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

int Strlcpy(char* pDest, const char32_t* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength)
{
    return ToUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

int Strlcpy(char16_t* pDest, const char* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength)
{
    return FromUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

int Strlcpy(char32_t* pDest, const char* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength)
{
    return FromUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

std::size_t Strlcat(char16_t* pDest, const char16_t* pSource, std::size_t nDestCapacity)
{
    std::size_t destLength = 0;
    while (destLength < nDestCapacity && pDest[destLength] != 0)
        ++destLength;
    const std::size_t sourceLength = Length(pSource);
    if (destLength == nDestCapacity)
        return destLength + sourceLength;
    const std::size_t room = nDestCapacity - destLength - 1;
    const std::size_t n = sourceLength < room ? sourceLength : room;
    for (std::size_t i = 0; i < n; ++i)
        pDest[destLength + i] = pSource[i];
    pDest[destLength + n] = 0;
    return destLength + sourceLength;
}

std::size_t Strlen(const char* pString)
{
    return Length(pString);
}

std::size_t Strlen(const char16_t* pString)
{
    return Length(pString);
}

const char* Strchr(const char* pString, char c)
{
    return Find(pString, c);
}

const char16_t* Strchr(const char16_t* pString, char16_t c)
{
    return Find(pString, c);
}

int Stricmp(const char* pString1, const char* pString2)
{
    for (;; ++pString1, ++pString2) {
        const int c1 = VYSTDC_WLOWER_MAP[static_cast<unsigned char>(*pString1)];
        const int c2 = VYSTDC_WLOWER_MAP[static_cast<unsigned char>(*pString2)];
        if (c1 != c2)
            return c1 - c2;
        if (c1 == 0)
            return 0;
    }
}

} // namespace StdC
} // namespace Vy
