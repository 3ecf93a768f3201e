// AES (FIPS 197) in CBC mode. Rounds run on 32-bit lookup tables built at compile time from the
// S-box, which is itself derived from the field inverse and the affine map.
#include "GreltSDK/CryptAes.h"

#include <array>
#include <cstring>

namespace {

constexpr uint8_t Xtime(uint8_t v)
{
    return static_cast<uint8_t>((v << 1) ^ ((v & 0x80) ? 0x1B : 0));
}

constexpr uint8_t Mul(uint8_t a, uint8_t b)
{
    uint8_t r = 0;
    while (b) {
        if (b & 1)
            r ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return r;
}

constexpr std::array<uint8_t, 256> MakeSbox()
{
    // Field inverses from powers of the generator 3: inverse(3^k) = 3^(255 - k).
    std::array<uint8_t, 256> power{};
    std::array<uint8_t, 256> logarithm{};
    uint8_t value = 1;
    for (int k = 0; k < 255; ++k) {
        power[static_cast<size_t>(k)] = value;
        logarithm[value] = static_cast<uint8_t>(k);
        value = static_cast<uint8_t>(value ^ Xtime(value)); // times 3
    }
    std::array<uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t inverse =
            x == 0 ? 0 : power[static_cast<size_t>((255 - logarithm[static_cast<size_t>(x)]) % 255)];
        uint8_t s = inverse;
        uint8_t r = inverse;
        for (int k = 0; k < 4; ++k) {
            r = static_cast<uint8_t>((r << 1) | (r >> 7));
            s ^= r;
        }
        box[static_cast<size_t>(x)] = static_cast<uint8_t>(s ^ 0x63);
    }
    return box;
}

constexpr std::array<uint8_t, 256> kSbox = MakeSbox();

constexpr std::array<uint8_t, 256> MakeInverseSbox()
{
    std::array<uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x)
        box[kSbox[static_cast<size_t>(x)]] = static_cast<uint8_t>(x);
    return box;
}

constexpr std::array<uint8_t, 256> kInverseSbox = MakeInverseSbox();

inline constexpr uint32_t Word(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(c) << 8 |
           d;
}

// Column contribution of one state byte for the forward and inverse round.
constexpr std::array<uint32_t, 256> MakeForwardTable()
{
    std::array<uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t s = kSbox[static_cast<size_t>(x)];
        t[static_cast<size_t>(x)] = Word(Mul(s, 2), s, s, Mul(s, 3));
    }
    return t;
}

constexpr std::array<uint32_t, 256> MakeInverseTable()
{
    std::array<uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t s = kInverseSbox[static_cast<size_t>(x)];
        t[static_cast<size_t>(x)] = Word(Mul(s, 14), Mul(s, 9), Mul(s, 13), Mul(s, 11));
    }
    return t;
}

constexpr std::array<uint32_t, 256> kForward = MakeForwardTable();
constexpr std::array<uint32_t, 256> kInverse = MakeInverseTable();

inline uint32_t Ror8(uint32_t v, unsigned n)
{
    return n ? (v >> n) | (v << (32 - n)) : v;
}

inline uint8_t Byte(uint32_t v, int index)
{
    return static_cast<uint8_t>(v >> (24 - 8 * index));
}

uint32_t SubWord(uint32_t w)
{
    return Word(kSbox[Byte(w, 0)], kSbox[Byte(w, 1)], kSbox[Byte(w, 2)], kSbox[Byte(w, 3)]);
}

// InvMixColumns of one word, for the equivalent inverse cipher's round keys.
uint32_t InverseMixWord(uint32_t w)
{
    return kInverse[kSbox[Byte(w, 0)]] ^ Ror8(kInverse[kSbox[Byte(w, 1)]], 8) ^
           Ror8(kInverse[kSbox[Byte(w, 2)]], 16) ^ Ror8(kInverse[kSbox[Byte(w, 3)]], 24);
}

void LoadBlock(uint32_t* s, const uint8_t* in)
{
    for (int c = 0; c < 4; ++c)
        s[c] = Word(in[c * 4], in[c * 4 + 1], in[c * 4 + 2], in[c * 4 + 3]);
}

void StoreBlock(uint8_t* out, const uint32_t* s)
{
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            out[c * 4 + k] = Byte(s[c], k);
}

void EncryptBlock(const CryptAesT* state, uint8_t* block)
{
    const uint32_t* rk = state->aRoundKeys;
    uint32_t s[4], t[4];
    LoadBlock(s, block);
    for (int c = 0; c < 4; ++c)
        s[c] ^= rk[c];
    for (int round = 1; round < state->iRounds; ++round) {
        rk += 4;
        for (int c = 0; c < 4; ++c)
            t[c] = kForward[Byte(s[c], 0)] ^ Ror8(kForward[Byte(s[(c + 1) & 3], 1)], 8) ^
                   Ror8(kForward[Byte(s[(c + 2) & 3], 2)], 16) ^ Ror8(kForward[Byte(s[(c + 3) & 3], 3)], 24) ^
                   rk[c];
        std::memcpy(s, t, sizeof(s));
    }
    rk += 4;
    for (int c = 0; c < 4; ++c)
        t[c] = Word(kSbox[Byte(s[c], 0)], kSbox[Byte(s[(c + 1) & 3], 1)], kSbox[Byte(s[(c + 2) & 3], 2)],
                    kSbox[Byte(s[(c + 3) & 3], 3)]) ^
               rk[c];
    StoreBlock(block, t);
}

void DecryptBlock(const CryptAesT* state, uint8_t* block)
{
    const uint32_t* rk = state->aRoundKeys + state->iRounds * 4;
    uint32_t s[4], t[4];
    LoadBlock(s, block);
    for (int c = 0; c < 4; ++c)
        s[c] ^= rk[c];
    for (int round = 1; round < state->iRounds; ++round) {
        rk -= 4;
        for (int c = 0; c < 4; ++c)
            t[c] = kInverse[Byte(s[c], 0)] ^ Ror8(kInverse[Byte(s[(c + 3) & 3], 1)], 8) ^
                   Ror8(kInverse[Byte(s[(c + 2) & 3], 2)], 16) ^ Ror8(kInverse[Byte(s[(c + 1) & 3], 3)], 24) ^
                   rk[c];
        std::memcpy(s, t, sizeof(s));
    }
    rk -= 4;
    for (int c = 0; c < 4; ++c)
        t[c] = Word(kInverseSbox[Byte(s[c], 0)], kInverseSbox[Byte(s[(c + 3) & 3], 1)],
                    kInverseSbox[Byte(s[(c + 2) & 3], 2)], kInverseSbox[Byte(s[(c + 1) & 3], 3)]) ^
               rk[c];
    StoreBlock(block, t);
}

} // namespace

void CryptAesInit(CryptAesT* state, const void* key, int32_t keyLength, int32_t direction, const void* iv)
{
    std::memset(state, 0, sizeof(*state));
    if (keyLength != 16 && keyLength != 32)
        return;
    const int nk = keyLength / 4;
    state->iKeyWords = nk;
    state->iRounds = nk + 6;
    const uint8_t* k = static_cast<const uint8_t*>(key);
    uint32_t* w = state->aRoundKeys;
    for (int i = 0; i < nk; ++i)
        w[i] = Word(k[i * 4], k[i * 4 + 1], k[i * 4 + 2], k[i * 4 + 3]);
    uint8_t rcon = 1;
    const int total = 4 * (state->iRounds + 1);
    for (int i = nk; i < total; ++i) {
        uint32_t t = w[i - 1];
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (static_cast<uint32_t>(rcon) << 24);
            rcon = Xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            t = SubWord(t);
        }
        w[i] = w[i - nk] ^ t;
    }
    if (direction == CRYPTAES_DECRYPT)
        for (int i = 4; i < 4 * state->iRounds; ++i)
            w[i] = InverseMixWord(w[i]);
    if (iv)
        std::memcpy(state->aChain, iv, 16);
}

void CryptAesEncrypt(CryptAesT* state, void* data, int32_t length)
{
    if (state->iRounds == 0)
        return;
    uint8_t* block = static_cast<uint8_t*>(data);
    for (; length >= 16; length -= 16, block += 16) {
        for (int i = 0; i < 16; ++i)
            block[i] ^= state->aChain[i];
        EncryptBlock(state, block);
        std::memcpy(state->aChain, block, 16);
    }
}

void CryptAesDecrypt(CryptAesT* state, void* data, int32_t length)
{
    if (state->iRounds == 0)
        return;
    uint8_t* block = static_cast<uint8_t*>(data);
    for (; length >= 16; length -= 16, block += 16) {
        uint8_t cipher[16];
        std::memcpy(cipher, block, 16);
        DecryptBlock(state, block);
        for (int i = 0; i < 16; ++i)
            block[i] ^= state->aChain[i];
        std::memcpy(state->aChain, cipher, 16);
    }
}
