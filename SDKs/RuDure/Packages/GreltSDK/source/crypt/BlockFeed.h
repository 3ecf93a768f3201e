#pragma once
// The 64-byte block buffering MD5 and SHA-1 share: bytes gather in the block, each full block is
// transformed, and the count of bytes hashed grows.

#include <cstdint>
#include <cstring>

namespace CryptDetail {

template <class Transform>
void FeedBlocks(uint64_t* count, uint8_t* block, uint32_t* hash, const uint8_t* bytes, int32_t length,
                Transform transform)
{
    while (length > 0) {
        const int32_t used = static_cast<int32_t>(*count & 63);
        int32_t take = 64 - used;
        if (take > length)
            take = length;
        std::memcpy(block + used, bytes, static_cast<size_t>(take));
        *count += static_cast<uint64_t>(take);
        bytes += take;
        length -= take;
        if ((*count & 63) == 0)
            transform(hash, block);
    }
}

// Bytes of padding (0x80 then zeros) that leave 8 bytes of room for the length in the block.
inline int32_t PadLength(uint64_t count)
{
    const int32_t used = static_cast<int32_t>(count & 63);
    return used < 56 ? 56 - used : 120 - used;
}

} // namespace CryptDetail
