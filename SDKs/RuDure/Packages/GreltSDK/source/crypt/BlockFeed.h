#pragma once
// The 64-byte block buffering MD5 and SHA-1 share: bytes gather in the block, each full block is
// transformed, and the count of bytes hashed grows. Whole blocks of the input are transformed
// where they lie, several to a call, without passing through the buffer.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace CryptDetail {

// transform(hash, blocks, count) hashes count consecutive 64-byte blocks.
template <class Transform>
void FeedBlocks(uint64_t* count, uint8_t* block, uint32_t* hash, const uint8_t* bytes, int32_t length,
                Transform transform)
{
    if (length <= 0)
        return;
    const int32_t used = static_cast<int32_t>(*count & 63);
    *count += static_cast<uint64_t>(length);
    if (used > 0) {
        const int32_t take = length < 64 - used ? length : 64 - used;
        std::memcpy(block + used, bytes, static_cast<size_t>(take));
        bytes += take;
        length -= take;
        if (used + take < 64)
            return;
        transform(hash, block, size_t{1});
    }
    const int32_t whole = length / 64;
    if (whole > 0)
        transform(hash, bytes, static_cast<size_t>(whole));
    bytes += whole * 64;
    length -= whole * 64;
    std::memcpy(block, bytes, static_cast<size_t>(length));
}

// Bytes of padding (0x80 then zeros) that leave 8 bytes of room for the length in the block.
inline int32_t PadLength(uint64_t count)
{
    const int32_t used = static_cast<int32_t>(count & 63);
    return used < 56 ? 56 - used : 120 - used;
}

} // namespace CryptDetail
