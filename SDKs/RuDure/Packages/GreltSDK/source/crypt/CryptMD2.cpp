// MD2 (RFC 1319): 16-byte blocks, a checksum block appended at the end.
#include "GreltSDK/CryptHash.h"

#include <cstring>

namespace {

// The substitution built from the digits of pi.
const uint8_t kPiSubst[256] = {
    41,  46,  67,  201, 162, 216, 124, 1,   61,  54,  84,  161, 236, 240, 6,   19,  98,  167, 5,   243,
    192, 199, 115, 140, 152, 147, 43,  217, 188, 76,  130, 202, 30,  155, 87,  60,  253, 212, 224, 22,
    103, 66,  111, 24,  138, 23,  229, 18,  190, 78,  196, 214, 218, 158, 222, 73,  160, 251, 245, 142,
    187, 47,  238, 122, 169, 104, 121, 145, 21,  178, 7,   63,  148, 194, 16,  137, 11,  34,  95,  33,
    128, 127, 93,  154, 90,  144, 50,  39,  53,  62,  204, 231, 191, 247, 151, 3,   255, 25,  48,  179,
    72,  165, 181, 209, 215, 94,  146, 42,  172, 86,  170, 198, 79,  184, 56,  210, 150, 164, 125, 182,
    118, 252, 107, 226, 156, 116, 4,   241, 69,  157, 112, 89,  100, 113, 135, 32,  134, 91,  207, 101,
    230, 45,  168, 2,   27,  96,  37,  173, 174, 176, 185, 246, 28,  70,  97,  105, 52,  64,  126, 15,
    85,  71,  163, 35,  221, 81,  175, 58,  195, 92,  249, 206, 186, 197, 234, 38,  44,  83,  13,  110,
    133, 40,  132, 9,   211, 223, 205, 244, 65,  129, 77,  82,  106, 220, 55,  200, 108, 193, 171, 250,
    36,  225, 123, 8,   12,  189, 177, 74,  120, 136, 149, 139, 227, 99,  232, 109, 233, 203, 213, 254,
    59,  0,   29,  57,  242, 239, 183, 14,  102, 88,  208, 228, 166, 119, 114, 248, 235, 117, 75,  10,
    49,  68,  80,  180, 143, 237, 31,  26,  219, 153, 141, 51,  159, 17,  131, 20};

// Mixes one 16-byte block into the state and also folds it into the running checksum, so both
// advance together on every call.
void Transform(CryptMD2T* state, const uint8_t* block)
{
    uint8_t x[48];
    std::memcpy(x, state->aState, 16);
    std::memcpy(x + 16, block, 16);
    for (int i = 0; i < 16; ++i)
        x[32 + i] = static_cast<uint8_t>(state->aState[i] ^ block[i]);
    unsigned t = 0;
    // t runs on through all 48 bytes and from round to round, so each byte depends on those before
    // it. The round number is added at the end of each pass, and the mask keeps t a valid table
    // index.
    for (int round = 0; round < 18; ++round) {
        for (int k = 0; k < 48; ++k)
            t = x[k] ^= kPiSubst[t];
        t = (t + static_cast<unsigned>(round)) & 0xFF;
    }
    std::memcpy(state->aState, x, 16);
    // The checksum chains on from its last byte as the previous block left it, so blocks must
    // arrive in message order.
    t = state->aChecksum[15];
    for (int i = 0; i < 16; ++i)
        t = state->aChecksum[i] ^= kPiSubst[block[i] ^ t];
}

} // namespace

void CryptMD2Init(CryptMD2T* state)
{
    std::memset(state, 0, sizeof(*state));
}

void CryptMD2Update(CryptMD2T* state, const void* data, int32_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // A negative length means that data is a zero-terminated string.
    if (length < 0)
        length = static_cast<int32_t>(std::strlen(static_cast<const char*>(data)));
    while (length > 0) {
        int32_t take = 16 - state->iCount;
        if (take > length)
            take = length;
        std::memcpy(state->aBlock + state->iCount, bytes, static_cast<size_t>(take));
        state->iCount += take;
        bytes += take;
        length -= take;
        // A full block is transformed at once, so between calls iCount is 0 to 15. The padding in
        // CryptMD2Final counts on that to have at least one free byte.
        if (state->iCount == 16) {
            Transform(state, state->aBlock);
            state->iCount = 0;
        }
    }
}

void CryptMD2Final(CryptMD2T* state, void* out, int32_t outLength)
{
    // Too small a buffer gets nothing written, and the state is left as it was.
    if (outLength < CRYPTMD2_HASHSIZE)
        return;
    // Padding: n bytes of value n, n = 1..16, so that a full block is always added.
    const int32_t pad = 16 - state->iCount;
    // With 13 bytes waiting, three bytes of value 3 are added; with none waiting, a whole block of
    // 16s.
    std::memset(state->aBlock + state->iCount, pad, static_cast<size_t>(pad));
    Transform(state, state->aBlock);
    uint8_t checksum[16];
    // Transform rewrites aChecksum while it reads its block, so it is given a copy. The checksum
    // must be taken after the padding block, which it covers too.
    std::memcpy(checksum, state->aChecksum, 16);
    Transform(state, checksum);
    std::memcpy(out, state->aState, 16);
    // The hash and checksum are not reset here; a new message starts with CryptMD2Init.
    state->iCount = 0;
}
