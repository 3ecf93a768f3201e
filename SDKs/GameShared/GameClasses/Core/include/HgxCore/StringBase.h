#pragma once
// A bounded 8-bit string whose buffer lies inside the same object, after the two fields; it
// never allocates. FixedString<N> is the concrete string with N characters of capacity.

#include <cstdint>

namespace HgxCore {

class WideStringBase;

class StringBase {
public:
    StringBase(const StringBase&) = delete;
    StringBase& operator=(const StringBase&) = delete;

    char* getBuffer() { return reinterpret_cast<char*>(this) + miBufferOffset; }
    const char* getBuffer() const { return reinterpret_cast<const char*>(this) + miBufferOffset; }
    // Characters including the terminator.
    std::int32_t getCapacity() const { return miCapacity; }

    // Replaces the text by the wide string converted unit by unit: a unit up to 127 becomes
    // that byte, any other "?"; at most capacity - 1 characters, the rest dropped.
    void ConvertWideStringToAscii(const WideStringBase& source);

protected:
    StringBase(std::int32_t bufferOffset, std::int32_t capacity)
        : miBufferOffset(bufferOffset), miCapacity(capacity)
    {
    }
    ~StringBase() = default;
    void setBufferOffset(std::int32_t offset) { miBufferOffset = offset; }

private:
    std::int32_t miBufferOffset; // bytes from the start of the object to the text
    std::int32_t miCapacity;
};

template <std::int32_t N>
class FixedString : public StringBase {
    static_assert(N >= 1, "a string needs room for its terminator");

public:
    FixedString() : StringBase(0, N)
    {
        setBufferOffset(
            static_cast<std::int32_t>(reinterpret_cast<const char*>(maBuffer) -
                                      reinterpret_cast<const char*>(static_cast<const StringBase*>(this))));
        maBuffer[0] = 0;
    }
    FixedString(const FixedString& other) : FixedString() { *this = other; }
    FixedString& operator=(const FixedString& other)
    {
        for (std::int32_t i = 0; i < N; ++i)
            maBuffer[i] = other.maBuffer[i];
        return *this;
    }

private:
    char maBuffer[N];
};

} // namespace HgxCore
