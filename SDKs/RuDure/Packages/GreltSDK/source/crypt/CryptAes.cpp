// AES (FIPS 197) in CBC mode. Portable rounds run on 32-bit lookup tables built at compile time
// from the S-box, which is itself derived from the field inverse and the affine map; processors
// with the AES instructions use those, on the same round keys.
#include "GreltSDK/CryptAes.h"

#include "CryptAesBlocks.h"
#include "CryptCpu.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Multiplies by x in the AES field. The cast drops bit 8, and 0x1B puts back its value modulo the
// field polynomial: 0x57 gives 0xAE, and 0xAE gives 0x15C, which becomes 0x47.
constexpr uint8_t Xtime(uint8_t v)
{
    return static_cast<uint8_t>((v << 1) ^ ((v & 0x80) ? 0x1B : 0));
}

// Field product by shift and add: a is doubled with Xtime for each bit of b and added, by XOR,
// where the bit is set. Mul(s, 3) is therefore s ^ Xtime(s).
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
    // The 255 powers of 3 visit each nonzero byte once, so both tables are complete except
    // power[255] and logarithm[0], which the lookup below never reads.
    for (int k = 0; k < 255; ++k) {
        power[static_cast<size_t>(k)] = value;
        logarithm[value] = static_cast<uint8_t>(k);
        value = static_cast<uint8_t>(value ^ Xtime(value)); // times 3
    }
    std::array<uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        // The modulo matters for x = 1: its logarithm is 0, and 255 - 0 would land on the unfilled
        // power[255] instead of power[0] = 1. Zero has no inverse and maps to 0.
        const uint8_t inverse =
            x == 0 ? 0 : power[static_cast<size_t>((255 - logarithm[static_cast<size_t>(x)]) % 255)];
        uint8_t s = inverse;
        uint8_t r = inverse;
        // The affine map: the inverse XORed with its own left rotations by 1 to 4, then with 0x63.
        // For x = 1 that is 1 ^ 2 ^ 4 ^ 8 ^ 16 = 0x1F, giving 0x7C.
        for (int k = 0; k < 4; ++k) {
            r = static_cast<uint8_t>((r << 1) | (r >> 7));
            s ^= r;
        }
        box[static_cast<size_t>(x)] = static_cast<uint8_t>(s ^ 0x63);
    }
    return box;
}

constexpr std::array<uint8_t, 256> kSbox = MakeSbox();

// Inverts kSbox by writing each x at its substituted position. This fills every entry only because
// the S-box is a permutation.
constexpr std::array<uint8_t, 256> MakeInverseSbox()
{
    std::array<uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x)
        box[kSbox[static_cast<size_t>(x)]] = static_cast<uint8_t>(x);
    return box;
}

constexpr std::array<uint8_t, 256> kInverseSbox = MakeInverseSbox();

// Packs four bytes with a at the top. Row 0 of a state column is thus the highest byte in all the
// portable code, which Byte, LoadWord and StoreWord rely on.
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
        // The entry for a row 0 byte. The other rows need the same four products rotated down by
        // one byte per row, so Column rotates this one table instead of keeping four. For x = 0, s
        // is 0x63 and the word is 0xC66363A5.
        t[static_cast<size_t>(x)] = Word(Mul(s, 2), s, s, Mul(s, 3));
    }
    return t;
}

constexpr std::array<uint32_t, 256> MakeInverseTable()
{
    std::array<uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t s = kInverseSbox[static_cast<size_t>(x)];
        // The inverse S-box is already folded in, so one lookup does the substitution and the
        // multiplication by the inverse matrix column.
        t[static_cast<size_t>(x)] = Word(Mul(s, 14), Mul(s, 9), Mul(s, 13), Mul(s, 11));
    }
    return t;
}

constexpr std::array<uint32_t, 256> kForward = MakeForwardTable();
constexpr std::array<uint32_t, 256> kInverse = MakeInverseTable();

// Rotates right by n bits. Zero is handled apart because a 32-bit shift of a 32-bit value is
// undefined; n must stay below 32.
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
    // kInverse undoes the S-box before it multiplies, so sending each byte through kSbox first
    // cancels that and leaves the multiplication alone.
    return kInverse[kSbox[Byte(w, 0)]] ^ Ror8(kInverse[kSbox[Byte(w, 1)]], 8) ^
           Ror8(kInverse[kSbox[Byte(w, 2)]], 16) ^ Ror8(kInverse[kSbox[Byte(w, 3)]], 24);
}

inline uint32_t LoadWord(const uint8_t* p)
{
    return Word(p[0], p[1], p[2], p[3]);
}

inline void StoreWord(uint8_t* p, uint32_t v)
{
    p[0] = Byte(v, 0);
    p[1] = Byte(v, 1);
    p[2] = Byte(v, 2);
    p[3] = Byte(v, 3);
}

// One column of a middle round: the bytes of the four columns after ShiftRows (c0 for row 0,
// c1 for row 1, ...) through the combined S-box and MixColumns table.
inline uint32_t Column(const std::array<uint32_t, 256>& table, uint32_t c0, uint32_t c1, uint32_t c2,
                       uint32_t c3)
{
    return table[Byte(c0, 0)] ^ Ror8(table[Byte(c1, 1)], 8) ^ Ror8(table[Byte(c2, 2)], 16) ^
           Ror8(table[Byte(c3, 3)], 24);
}

// The last round has no column mixing, so the bytes go through the plain S-box and are packed
// without the combined table.
inline uint32_t LastColumn(const std::array<uint8_t, 256>& box, uint32_t c0, uint32_t c1, uint32_t c2,
                           uint32_t c3)
{
    return Word(box[Byte(c0, 0)], box[Byte(c1, 1)], box[Byte(c2, 2)], box[Byte(c3, 3)]);
}

// The rounds over a block of four big-endian column words, from the first round key added to the
// last round's. Column c of a round takes its rows from columns c, c + shift, c + 2 * shift and
// c + 3 * shift: shift 1 is the cipher's ShiftRows, shift 3 the inverse cipher's. keyStep walks
// the round keys forward (4) or back (-4).
template <int Shift>
inline uint32_t RoundColumn(const std::array<uint32_t, 256>& table, const uint32_t* s, int c)
{
    // The & 3 wraps around the four columns. For column 0, shift 1 reads columns 0, 1, 2, 3 and
    // shift 3 reads 0, 3, 2, 1.
    return Column(table, s[c], s[(c + Shift) & 3], s[(c + 2 * Shift) & 3], s[(c + 3 * Shift) & 3]);
}

template <int Shift>
inline uint32_t LastRoundColumn(const std::array<uint8_t, 256>& box, const uint32_t* s, int c)
{
    return LastColumn(box, s[c], s[(c + Shift) & 3], s[(c + 2 * Shift) & 3], s[(c + 3 * Shift) & 3]);
}

template <int Shift>
void RunRounds(const std::array<uint32_t, 256>& table, const std::array<uint8_t, 256>& box,
               const uint32_t* rk, int keyStep, int rounds, uint32_t* block)
{
    uint32_t s[4] = {block[0] ^ rk[0], block[1] ^ rk[1], block[2] ^ rk[2], block[3] ^ rk[3]};
    // Runs rounds - 1 mixed rounds; the last one follows the loop. With 10 rounds that is 9 here,
    // and 11 round keys used in all.
    for (int round = 1; round < rounds; ++round) {
        rk += keyStep;
        // Each new column reads all four old ones, so the results wait in t until the whole round
        // is computed.
        const uint32_t t[4] = {
            RoundColumn<Shift>(table, s, 0) ^ rk[0], RoundColumn<Shift>(table, s, 1) ^ rk[1],
            RoundColumn<Shift>(table, s, 2) ^ rk[2], RoundColumn<Shift>(table, s, 3) ^ rk[3]};
        s[0] = t[0];
        s[1] = t[1];
        s[2] = t[2];
        s[3] = t[3];
    }
    rk += keyStep;
    const uint32_t t[4] = {
        LastRoundColumn<Shift>(box, s, 0) ^ rk[0], LastRoundColumn<Shift>(box, s, 1) ^ rk[1],
        LastRoundColumn<Shift>(box, s, 2) ^ rk[2], LastRoundColumn<Shift>(box, s, 3) ^ rk[3]};
    std::memcpy(block, t, sizeof(t));
}

void EncryptWords(const CryptAesT* state, uint32_t* s)
{
    RunRounds<1>(kForward, kSbox, state->aRoundKeys, 4, state->iRounds, s);
}

void DecryptWords(const CryptAesT* state, uint32_t* s)
{
    // Starts at the last round key and steps back to the first. The state must have been set up
    // with CRYPTAES_DECRYPT, since these rounds need the middle keys transformed by
    // InverseMixWord.
    RunRounds<3>(kInverse, kInverseSbox, state->aRoundKeys + state->iRounds * 4, -4, state->iRounds, s);
}

#if defined(__x86_64__) || defined(__i386__)
// The round keys as the AES instructions take them: each word's bytes in memory order.
__attribute__((target("aes,sse4.1,ssse3"))) int LoadRoundKeys(const CryptAesT* state, __m128i* keys)
{
    // Reverses the bytes inside each 32-bit word. The word 0x00010203 lies in x86 memory as 03 02
    // 01 00 and comes out as 00 01 02 03, the order of the data bytes.
    const __m128i wordSwap = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    for (int r = 0; r <= state->iRounds; ++r)
        keys[r] = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(state->aRoundKeys + 4 * r)), wordSwap);
    return state->iRounds;
}
#endif

} // namespace

namespace CryptDetail {

// Encrypts in place. After each block the chain words are both the ciphertext written out and the
// value XORed into the next plaintext, so blocks must run strictly in order.
void AesCbcEncryptPortable(CryptAesT* state, uint8_t* data, size_t blocks)
{
    uint32_t chain[4];
    for (int c = 0; c < 4; ++c)
        chain[c] = LoadWord(state->aChain + 4 * c);
    for (; blocks > 0; --blocks, data += 16) {
        for (int c = 0; c < 4; ++c)
            chain[c] ^= LoadWord(data + 4 * c);
        EncryptWords(state, chain);
        for (int c = 0; c < 4; ++c)
            StoreWord(data + 4 * c, chain[c]);
    }
    // Storing the last ciphertext block lets a later call continue the same CBC stream.
    for (int c = 0; c < 4; ++c)
        StoreWord(state->aChain + 4 * c, chain[c]);
}

void AesCbcDecryptPortable(CryptAesT* state, uint8_t* data, size_t blocks)
{
    uint32_t chain[4];
    for (int c = 0; c < 4; ++c)
        chain[c] = LoadWord(state->aChain + 4 * c);
    for (; blocks > 0; --blocks, data += 16) {
        uint32_t cipher[4];
        uint32_t s[4];
        // The ciphertext is kept aside because the store below overwrites it in data, and it is
        // the chain value for the next block.
        for (int c = 0; c < 4; ++c)
            s[c] = cipher[c] = LoadWord(data + 4 * c);
        DecryptWords(state, s);
        for (int c = 0; c < 4; ++c) {
            StoreWord(data + 4 * c, s[c] ^ chain[c]);
            chain[c] = cipher[c];
        }
    }
    for (int c = 0; c < 4; ++c)
        StoreWord(state->aChain + 4 * c, chain[c]);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("aes,sse4.1,ssse3"))) void AesCbcEncryptHardware(CryptAesT* state, uint8_t* data,
                                                                       size_t blocks)
{
    // Room for the 14-round case of a 32-byte key, which has 15 round keys; a 16-byte key fills
    // 11.
    __m128i keys[15];
    const int rounds = LoadRoundKeys(state, keys);
    __m128i chain = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state->aChain));
    for (; blocks > 0; --blocks, data += 16) {
        __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)), chain);
        x = _mm_xor_si128(x, keys[0]);
        for (int r = 1; r < rounds; ++r)
            x = _mm_aesenc_si128(x, keys[r]);
        chain = _mm_aesenclast_si128(x, keys[rounds]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data), chain);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state->aChain), chain);
}

// Decryption does not chain through the cipher, so four blocks run side by side.
__attribute__((target("aes,sse4.1,ssse3"))) void AesCbcDecryptHardware(CryptAesT* state, uint8_t* data,
                                                                       size_t blocks)
{
    __m128i keys[15];
    const int rounds = LoadRoundKeys(state, keys);
    __m128i chain = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state->aChain));
    while (blocks > 0) {
        // Ten blocks go as groups of 4, 4 and 2; the inner loops stop at group, so unused slots of
        // x and cipher are never read.
        const size_t group = blocks < 4 ? blocks : 4;
        __m128i cipher[4];
        __m128i x[4];
        for (size_t b = 0; b < group; ++b) {
            cipher[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * b));
            x[b] = _mm_xor_si128(cipher[b], keys[rounds]);
        }
        // The block loop sits inside the round loop so that the independent instructions can
        // overlap in the processor instead of each waiting for the one before.
        for (int r = rounds - 1; r >= 1; --r)
            for (size_t b = 0; b < group; ++b)
                x[b] = _mm_aesdec_si128(x[b], keys[r]);
        for (size_t b = 0; b < group; ++b) {
            // Each block is XORed with the ciphertext before it, so the chain is replaced only
            // after this use. The first block of a group takes the chain left by the previous
            // group.
            x[b] = _mm_xor_si128(_mm_aesdeclast_si128(x[b], keys[0]), chain);
            chain = cipher[b];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + 16 * b), x[b]);
        }
        blocks -= group;
        data += 16 * group;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state->aChain), chain);
}
#endif

} // namespace CryptDetail

namespace {

using CbcBlocks = void (*)(CryptAesT*, uint8_t*, size_t);

#if defined(__x86_64__) || defined(__i386__)
constexpr CbcBlocks kEncryptHardware = CryptDetail::AesCbcEncryptHardware;
constexpr CbcBlocks kDecryptHardware = CryptDetail::AesCbcDecryptHardware;
#else
// A null pointer makes RunCbc choose the portable routine on other processors.
constexpr CbcBlocks kEncryptHardware = nullptr;
constexpr CbcBlocks kDecryptHardware = nullptr;
#endif

// The whole blocks go through the processor's AES instructions where it has them.
void RunCbc(CryptAesT* state, void* data, int32_t length, CbcBlocks hardware, CbcBlocks portable)
{
    // Zero rounds is what CryptAesInit leaves after refusing a key length; the data then stays
    // unchanged. The length test also stops negative lengths before the cast to size_t.
    if (state->iRounds == 0 || length < 16)
        return;
    const CbcBlocks run = hardware != nullptr && CryptDetail::CpuFeatures().bAes ? hardware : portable;
    // Only whole blocks are processed: 40 bytes give two blocks, and the last 8 bytes stay as they
    // were.
    run(state, static_cast<uint8_t*>(data), static_cast<size_t>(length / 16));
}

} // namespace

// Expands the key into the round keys for one direction and sets the chain. Key lengths other than
// 16 and 32 leave the state all zero, and a null iv leaves the chain zero.
void CryptAesInit(CryptAesT* state, const void* key, int32_t keyLength, int32_t direction, const void* iv)
{
    std::memset(state, 0, sizeof(*state));
    if (keyLength != 16 && keyLength != 32)
        return;
    const int nk = keyLength / 4;
    state->iKeyWords = nk;
    // 4 key words give 10 rounds and 8 give 14, hence 44 or 60 round key words below.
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
            // Rotates the word left by one byte, substitutes it and XORs the round constant into
            // the top byte. Xtime carries the constant from 0x80 on to 0x1B and 0x36, which the
            // 16-byte key needs.
            t = SubWord((t << 8) | (t >> 24)) ^ (static_cast<uint32_t>(rcon) << 24);
            rcon = Xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Reached only with 8 key words, halfway between two rotated words: i = 12, 20, 28 and
            // so on.
            t = SubWord(t);
        }
        w[i] = w[i - nk] ^ t;
    }
    // The first and last round keys stay as they are, since no column mixing happens beside them.
    // Both the portable inverse rounds and the AES decryption instructions expect the keys in this
    // form.
    if (direction == CRYPTAES_DECRYPT)
        for (int i = 4; i < 4 * state->iRounds; ++i)
            w[i] = InverseMixWord(w[i]);
    if (iv)
        std::memcpy(state->aChain, iv, 16);
}

// The state must not have been set up with CRYPTAES_DECRYPT, as its middle round keys would then
// be in the inverse form.
void CryptAesEncrypt(CryptAesT* state, void* data, int32_t length)
{
    RunCbc(state, data, length, kEncryptHardware, CryptDetail::AesCbcEncryptPortable);
}

void CryptAesDecrypt(CryptAesT* state, void* data, int32_t length)
{
    RunCbc(state, data, length, kDecryptHardware, CryptDetail::AesCbcDecryptPortable);
}
