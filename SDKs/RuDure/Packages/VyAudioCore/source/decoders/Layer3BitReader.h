#pragma once
// Reads a layer-3 granule bitstream most significant bit first, never beyond the bytes it was
// given: bits past the end read as zeros and mark the reader as overrun, so a record that
// describes more bits than its feed entry holds decodes from zeros instead of foreign memory.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Vy::Audio::Core {

class Layer3BitReader {
public:
    void Reset(const uint8_t* data, size_t bytes)
    {
        mpData = data;
        mBytes = bytes;
        mBit = 0;
        mbOverrun = false;
    }
    void Clear() { Reset(nullptr, 0); }

    // The next bits from the top down, WindowBits() of them (at least 57), zeros after.
    uint64_t Window() const
    {
        const size_t byte = mBit >> 3;
        uint64_t window = 0;
        if (byte + 8 <= mBytes) {
            std::memcpy(&window, mpData + byte, 8);
            window = __builtin_bswap64(window);
        } else {
            for (size_t i = 0; i < 8; ++i)
                window = (window << 8) | (byte + i < mBytes ? mpData[byte + i] : 0u);
        }
        return window << (mBit & 7);
    }
    unsigned WindowBits() const { return 64u - unsigned(mBit & 7); }
    // The next `count` bits (0 to 25) without consuming them.
    uint32_t Peek(unsigned count) const
    {
        if (count == 0)
            return 0;
        return uint32_t(Window() >> (64 - count));
    }
    void Skip(unsigned count)
    {
        mBit += count;
        if (mBit > mBytes * 8)
            mbOverrun = true;
    }
    uint32_t Read(unsigned count)
    {
        const uint32_t value = Peek(count);
        Skip(count);
        return value;
    }
    // Moves to a bit position counted from the start (a step back included).
    void Seek(size_t bit)
    {
        mBit = bit;
        mbOverrun = mBit > mBytes * 8;
    }
    void AlignToByte() { Skip(unsigned((8 - (mBit & 7)) & 7)); }

    size_t Position() const { return mBit; }
    size_t Bytes() const { return mBytes; }
    bool Overrun() const { return mbOverrun; }

private:
    const uint8_t* mpData = nullptr;
    size_t mBytes = 0;
    size_t mBit = 0;
    bool mbOverrun = false;
};

} // namespace Vy::Audio::Core
