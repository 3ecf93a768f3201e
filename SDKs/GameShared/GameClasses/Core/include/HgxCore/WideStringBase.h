#pragma once
// A bounded wide (UTF-16) string over a buffer it does not own; it never allocates and never
// writes past the capacity. FixedWideString<N> carries its own buffer of N units.

#include <cstdint>

namespace HgxCore {

class StringBase;

// Formatting options of Append; none of the appends here reads them.
struct WideStringFormatOptions { };

class WideStringBase {
public:
    // Wraps the buffer and makes the text empty (when the capacity leaves room for the
    // terminator).
    WideStringBase(char16_t* pBuffer, std::int32_t capacity);
    WideStringBase(const WideStringBase&) = delete;
    WideStringBase& operator=(const WideStringBase&) = delete;

    char16_t* getBuffer() { return mpBuffer; }
    const char16_t* getBuffer() const { return mpBuffer; }
    // Units including the terminator.
    std::int32_t getCapacity() const { return miCapacity; }
    // Units before the terminator.
    std::int32_t getLength() const;

    // One unit, when the text is shorter than capacity - 1; a full text is left unchanged.
    WideStringBase& Append(char16_t c, const WideStringFormatOptions& options);
    // As many units of the text as fit in capacity - 1, up to its terminator.
    WideStringBase& Append(const char16_t* pText, const WideStringFormatOptions& options);
    // The same for 8-bit text, each byte becoming the unit of the same value (0 to 255).
    WideStringBase& Append(const char* pText, const WideStringFormatOptions& options);

    WideStringBase& operator<<(char16_t c);
    WideStringBase& operator<<(const char16_t* pText);
    WideStringBase& operator<<(const char* pText);

    // Converts into the target as StringBase::ConvertWideStringToAscii does; returns the
    // target's buffer.
    char* ConvertToAscii(StringBase& target) const;

    // Copies at most min(sourceLength, destCapacity - 1) units, stopping early at the source's
    // terminator, then terminates; returns the position of the terminator. With a capacity of 1
    // only the terminator is written, with less nothing (and the destination is returned).
    static char16_t* CopyString(char16_t* pDest, std::int32_t destCapacity, const char16_t* pSource,
                                std::int32_t sourceLength);
    // Copies at most destCapacity - 1 bytes, each as the unit of the same value, then
    // terminates; returns the position of the terminator (as CopyString for small capacities).
    static char16_t* AsciiToWideString(char16_t* pDest, std::int32_t destCapacity, const char* pSource);

private:
    char16_t* mpBuffer;
    std::int32_t miCapacity;
};

template <std::int32_t N>
class FixedWideString : public WideStringBase {
    static_assert(N >= 1, "a string needs room for its terminator");

public:
    FixedWideString() : WideStringBase(maBuffer, N) { }
    FixedWideString(const FixedWideString& other) : FixedWideString() { *this = other; }
    FixedWideString& operator=(const FixedWideString& other)
    {
        for (std::int32_t i = 0; i < N; ++i)
            maBuffer[i] = other.maBuffer[i];
        return *this;
    }

private:
    char16_t maBuffer[N];
};

} // namespace HgxCore
