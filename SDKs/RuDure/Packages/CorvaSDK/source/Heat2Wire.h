#pragma once
// The byte-level pieces of the record wire form that the writer and the reader share: the
// variable-length integer and the 4-byte member header.
//
// A varint carries a sign and a magnitude: the first byte holds bit 7 (more follows), bit 6 (the
// sign) and the 6 lowest magnitude bits; every further byte holds bit 7 and the next 7 bits, least
// significant group first. The most negative 64-bit value has no magnitude that fits and is sent
// as "negative zero", the single byte 0x40.

#include <cstdint>
#include <limits>

namespace Corva::Heat2 {

inline constexpr uint32_t K_MAX_VARINT_BYTES = 10;
inline constexpr uint8_t K_UNION_NO_MEMBER = 127;

// Writes v at out (room for K_MAX_VARINT_BYTES); returns the bytes written.
inline uint32_t writeVarint(uint8_t* out, int64_t v)
{
    if (v == 0) {
        out[0] = 0;
        return 1;
    }
    if (v == std::numeric_limits<int64_t>::min()) {
        out[0] = 0x40;
        return 1;
    }
    uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
    uint32_t count = 0;
    out[count++] = static_cast<uint8_t>(0x80 | (v < 0 ? 0x40 : 0) | (magnitude & 0x3F));
    magnitude >>= 6;
    while (magnitude != 0) {
        out[count++] = static_cast<uint8_t>(0x80 | (magnitude & 0x7F));
        magnitude >>= 7;
    }
    out[count - 1] &= 0x7F;
    return count;
}

// Writes the three upper bytes of the tag word, then the wire type.
inline void writeHeader(uint8_t* out, uint32_t tag, uint8_t type)
{
    out[0] = static_cast<uint8_t>(tag >> 24);
    out[1] = static_cast<uint8_t>(tag >> 16);
    out[2] = static_cast<uint8_t>(tag >> 8);
    out[3] = type;
}

// Sets a flag for the length of a scope and puts its earlier value back.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : mrFlag(flag), mbSaved(flag) { flag = value; }
    ~FlagScope() { mrFlag = mbSaved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mrFlag;
    bool mbSaved;
};

inline uint32_t headerTag(const uint8_t* in)
{
    return (static_cast<uint32_t>(in[0]) << 24) | (static_cast<uint32_t>(in[1]) << 16) |
           (static_cast<uint32_t>(in[2]) << 8);
}

} // namespace Corva::Heat2
