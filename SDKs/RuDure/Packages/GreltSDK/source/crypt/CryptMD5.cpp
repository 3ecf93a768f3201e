// MD5 (RFC 1321).
#include "GreltSDK/CryptHash.h"

#include "BlockFeed.h"

#include <cstring>

namespace {

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation amounts: the row is the round, i >> 4, and the column the step within a group of four,
// i & 3.
const uint8_t kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be 1 to 31, since 0 would shift right by 32, which is undefined. The amounts in kShift
// run from 4 to 23.
inline uint32_t Md5Rotl(uint32_t v, unsigned n)
{
    return (v << n) | (v >> (32 - n));
}

void Transform(uint32_t* hash, const uint8_t* block)
{
    uint32_t m[16];
    // Assembling the words byte by byte, lowest first, gives the same result on any host byte
    // order and needs no alignment of block.
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8 |
               static_cast<uint32_t>(block[i * 4 + 2]) << 16 | static_cast<uint32_t>(block[i * 4 + 3]) << 24;
    uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // Four rounds of 16 steps, each with its own mixing function f and its own order g of the
        // message words. Round 1 begins with words 1, 6, 11, 0: for i = 17, 5 * 17 + 1 = 86, and
        // 86 & 15 = 6.
        switch (i >> 4) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
            break;
        }
        const uint32_t next = b + Md5Rotl(a + f + kSine[i] + m[g], kShift[i >> 4][i & 3]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The block's result is added to the previous hash, not stored over it; the sums wrap modulo
    // 2^32.
    hash[0] += a;
    hash[1] += b;
    hash[2] += c;
    hash[3] += d;
}

} // namespace

void CryptMD5Init(CryptMD5T* state)
{
    std::memset(state, 0, sizeof(*state));
    state->aState[0] = 0x67452301;
    state->aState[1] = 0xefcdab89;
    state->aState[2] = 0x98badcfe;
    state->aState[3] = 0x10325476;
}

void CryptMD5Update(CryptMD5T* state, const void* data, int32_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // A negative length means that data is a zero-terminated string.
    if (length < 0)
        length = static_cast<int32_t>(std::strlen(static_cast<const char*>(data)));
    CryptDetail::FeedBlocks(&state->uCount, state->aBlock, state->aState, bytes, length,
                            [](uint32_t* hash, const uint8_t* blocks, size_t count) {
                                // FeedBlocks may pass several consecutive blocks in one call,
                                // while Transform takes one.
                                for (size_t i = 0; i < count; ++i)
                                    Transform(hash, blocks + 64 * i);
                            });
}

void CryptMD5Final(CryptMD5T* state, void* out, int32_t outLength)
{
    // Taken before the padding, because the updates below also raise uCount.
    const uint64_t bits = state->uCount * 8;
    uint8_t pad[72] = {0x80};
    // PadLength gives 1 to 64 bytes, which fits in pad. A 3-byte message gets 53, reaching 56, and
    // the 8 length bytes then complete and transform the block.
    CryptMD5Update(state, pad, CryptDetail::PadLength(state->uCount));
    uint8_t length[8];
    // MD5 stores the bit length lowest byte first.
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<uint8_t>(bits >> (8 * i));
    CryptMD5Update(state, length, 8);

    uint8_t digest[16];
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<uint8_t>(state->aState[i / 4] >> (8 * (i % 4)));
    // The buffer size chooses the format: 33 bytes or more get 32 hex digits and a terminator, 1
    // to 32 get the raw digest, cut to the buffer if shorter than 16, and 0 or less gets nothing.
    if (outLength > 32) {
        static const char kHex[] = "0123456789abcdef";
        char* text = static_cast<char*>(out);
        for (int i = 0; i < 16; ++i) {
            text[i * 2] = kHex[digest[i] >> 4];
            text[i * 2 + 1] = kHex[digest[i] & 15];
        }
        text[32] = '\0';
    } else if (outLength > 0) {
        std::memcpy(out, digest, static_cast<size_t>(outLength < 16 ? outLength : 16));
    }
}
