/*
 * Implements bounded appending and copying of UTF-16 text. The stream operators go through Append,
 * which finds the current end with getLength and writes from there; no length is stored, so each
 * append scans the text again. The static copies share one helper that works on bare buffers.
 */
#include "HgxCore/WideStringBase.h"

#include "HgxCore/StringBase.h"

#include <type_traits>

namespace HgxCore {
namespace {

// Appends units of a terminated text while the string has room; each unit is the character's
// value (a byte of 8-bit text becomes the unit 0-255).
template <class C>
void AppendText(char16_t* pBuffer, std::int32_t capacity, std::int32_t length, const C* pText)
{
    // A text that already fills the capacity (or a capacity without room for a terminator)
    // takes nothing, not even a terminator past its end.
    if (!pBuffer || !pText || length >= capacity)
        return;
    // The cast through the unsigned type stops sign extension: byte 0xE9 becomes 0x00E9, not
    // 0xFFE9, where char is signed. With capacity 4, appending "xyz" to "ab" gives "abx".
    for (; length < capacity - 1 && *pText != 0; ++pText)
        pBuffer[length++] = static_cast<char16_t>(static_cast<std::make_unsigned_t<C>>(*pText));
    pBuffer[length] = 0;
}

// Returns the position of the terminator, so a caller can continue writing from there. Copying
// "hello" with length 5 into capacity 4 sets the limit to 3 and yields "hel".
template <class C>
char16_t* CopyUnits(char16_t* pDest, std::int32_t destCapacity, const C* pSource, std::int32_t sourceLength)
{
    if (destCapacity < 1)
        return pDest;
    std::int32_t n = 0;
    const std::int32_t limit = sourceLength < destCapacity - 1 ? sourceLength : destCapacity - 1;
    // A sourceLength of 0 or less skips the loop, leaving just the terminator.
    for (; n < limit && pSource[n] != 0; ++n)
        pDest[n] = static_cast<char16_t>(static_cast<std::make_unsigned_t<C>>(pSource[n]));
    pDest[n] = 0;
    return pDest + n;
}

const WideStringFormatOptions kDefaultOptions;

} // namespace

WideStringBase::WideStringBase(char16_t* pBuffer, std::int32_t capacity)
    : mpBuffer(pBuffer), miCapacity(capacity)
{
    if (mpBuffer && miCapacity > 0)
        mpBuffer[0] = 0;
}

// The scan ends at the capacity even when no terminator is found; the result then equals the
// capacity, which the appends treat as full. A null buffer counts as empty.
std::int32_t WideStringBase::getLength() const
{
    std::int32_t n = 0;
    if (mpBuffer)
        while (n < miCapacity && mpBuffer[n] != 0)
            ++n;
    return n;
}

WideStringBase& WideStringBase::Append(char16_t c, const WideStringFormatOptions&)
{
    const std::int32_t length = getLength();
    // One slot must remain for the terminator, so a capacity of 0 or 1 accepts nothing.
    if (mpBuffer && length < miCapacity - 1) {
        mpBuffer[length] = c;
        mpBuffer[length + 1] = 0;
    }
    return *this;
}

WideStringBase& WideStringBase::Append(const char16_t* pText, const WideStringFormatOptions&)
{
    AppendText(mpBuffer, miCapacity, getLength(), pText);
    return *this;
}

WideStringBase& WideStringBase::Append(const char* pText, const WideStringFormatOptions&)
{
    AppendText(mpBuffer, miCapacity, getLength(), pText);
    return *this;
}

WideStringBase& WideStringBase::operator<<(char16_t c)
{
    return Append(c, kDefaultOptions);
}

WideStringBase& WideStringBase::operator<<(const char16_t* pText)
{
    return Append(pText, kDefaultOptions);
}

WideStringBase& WideStringBase::operator<<(const char* pText)
{
    return Append(pText, kDefaultOptions);
}

char* WideStringBase::ConvertToAscii(StringBase& target) const
{
    target.ConvertWideStringToAscii(*this);
    return target.getBuffer();
}

char16_t* WideStringBase::CopyString(char16_t* pDest, std::int32_t destCapacity, const char16_t* pSource,
                                     std::int32_t sourceLength)
{
    return CopyUnits(pDest, destCapacity, pSource, sourceLength);
}

char16_t* WideStringBase::AsciiToWideString(char16_t* pDest, std::int32_t destCapacity, const char* pSource)
{
    // Passing the capacity as the source length makes capacity - 1 the effective limit, so just
    // the terminator or the room ends the copy.
    return CopyUnits(pDest, destCapacity, pSource, destCapacity);
}

} // namespace HgxCore
