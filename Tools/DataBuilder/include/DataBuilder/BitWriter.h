#pragma once
// Builds bytes from bit fields, most significant bit first (the bit-packed sound asset header,
// layer-3 granule records).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DataBuilder {

class BitWriter {
public:
    // The low `count` bits of the value, most significant first; bits past 64 are zeros.
    void Put(uint64_t value, unsigned count)
    {
        for (unsigned i = count; i-- > 0;) {
            if (mBit == 0)
                mBytes.push_back(0);
            if (i < 64 && ((value >> i) & 1u))
                mBytes.back() = uint8_t(mBytes.back() | (0x80u >> mBit));
            mBit = (mBit + 1) % 8;
            ++mCount;
        }
    }
    // Bits written so far.
    size_t Count() const { return mCount; }

    std::vector<uint8_t> mBytes;

private:
    unsigned mBit = 0;
    size_t mCount = 0;
};

} // namespace DataBuilder
