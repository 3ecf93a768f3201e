// RSA public operations with shift-and-add modular multiplication and shortcuts for the usual
// public exponents. Numbers are little-endian 32-bit words inside, big-endian bytes outside.
#include "GreltSDK/CryptRSA.h"

#include "Platform/SecureRandom.h"

#include <cstring>

namespace {

constexpr int kMaxWords = CRYPTRSA_MAXBYTES / 4;

// One spare word holds the carry of a doubling or an addition before reduction.
struct BigT {
    uint32_t w[kMaxWords + 1];
};

void FromBytes(BigT* out, const uint8_t* bytes, int32_t length, int words)
{
    std::memset(out, 0, sizeof(*out));
    for (int32_t i = 0; i < length && i / 4 < words; ++i)
        out->w[i / 4] |= static_cast<uint32_t>(bytes[length - 1 - i]) << (8 * (i % 4));
}

bool AtLeast(const BigT& a, const BigT& m, int words)
{
    if (a.w[words] != 0)
        return true;
    for (int i = words - 1; i >= 0; --i)
        if (a.w[i] != m.w[i])
            return a.w[i] > m.w[i];
    return true;
}

void Subtract(BigT* a, const BigT& m, int words)
{
    uint64_t borrow = 0;
    for (int i = 0; i <= words; ++i) {
        const uint64_t d = static_cast<uint64_t>(a->w[i]) - m.w[i] - borrow;
        a->w[i] = static_cast<uint32_t>(d);
        borrow = (d >> 32) & 1;
    }
}

void ReduceOnce(BigT* a, const BigT& m, int words)
{
    if (AtLeast(*a, m, words))
        Subtract(a, m, words);
}

// out = a * b mod m, walking the bits of a from the top; b must be below m. out may alias a or b.
void MulMod(BigT* out, const BigT& a, const BigT& b, const BigT& m, int words)
{
    BigT acc;
    std::memset(&acc, 0, sizeof(acc));
    for (int bit = words * 32 - 1; bit >= 0; --bit) {
        uint32_t carry = 0;
        for (int i = 0; i <= words; ++i) {
            const uint32_t next = acc.w[i] >> 31;
            acc.w[i] = (acc.w[i] << 1) | carry;
            carry = next;
        }
        ReduceOnce(&acc, m, words);
        if ((a.w[bit / 32] >> (bit % 32)) & 1) {
            uint64_t sum = 0;
            for (int i = 0; i <= words; ++i) {
                sum += static_cast<uint64_t>(acc.w[i]) + b.w[i];
                acc.w[i] = static_cast<uint32_t>(sum);
                sum >>= 32;
            }
            ReduceOnce(&acc, m, words);
        }
    }
    *out = acc;
}

void SquareTimes(BigT* x, int count, const BigT& m, int words)
{
    for (int i = 0; i < count; ++i)
        MulMod(x, *x, *x, m, words);
}

} // namespace

void CryptRSAInit(CryptRSAT* state, const void* modulus, int32_t modulusLength, const void* exponent,
                  int32_t exponentLength)
{
    modulusLength = modulusLength < 0 ? 0 : (modulusLength > 512 ? 512 : modulusLength);
    exponentLength = exponentLength < 0 ? 0 : (exponentLength > 512 ? 512 : exponentLength);
    state->iModulusSize = modulusLength;
    state->iExponentSize = exponentLength;
    std::memcpy(state->aModulus, modulus, static_cast<size_t>(modulusLength));
    std::memcpy(state->aExponent, exponent, static_cast<size_t>(exponentLength));
}

void CryptRSAInitSignature(CryptRSAT* state, const void* signature, int32_t length)
{
    if (length < 0)
        length = 0;
    if (length > static_cast<int32_t>(sizeof(state->aWork)))
        length = static_cast<int32_t>(sizeof(state->aWork));
    std::memcpy(state->aWork, signature, static_cast<size_t>(length));
}

int32_t CryptRSAInitMaster(CryptRSAT* state, const void* secret, int32_t length)
{
    const int32_t n = state->iModulusSize;
    std::memset(state->aWork, 0, sizeof(state->aWork));
    // PKCS #1 v1.5 asks for at least eight padding bytes.
    if (length < 0 || n - length - 3 < 8)
        return -1;
    uint8_t* block = state->aWork;
    const int32_t separator = n - length - 1;
    Platform::SecureRandom::Fill(block + 2, static_cast<size_t>(separator - 2));
    for (int32_t i = 2; i < separator; ++i)
        while (block[i] == 0)
            Platform::SecureRandom::Fill(block + i, 1);
    block[0] = 0;
    block[1] = 2;
    block[separator] = 0;
    std::memcpy(block + separator + 1, secret, static_cast<size_t>(length));
    return 0;
}

void CryptRSAEncrypt(CryptRSAT* state)
{
    const int32_t n = state->iModulusSize;
    const int words = (n + 3) / 4;
    BigT m, base, result;
    FromBytes(&m, state->aModulus, n, words);
    FromBytes(&base, state->aWork, n, words);
    std::memset(&result, 0, sizeof(result));
    bool modulusZero = true;
    for (int i = 0; i < words; ++i)
        modulusZero = modulusZero && m.w[i] == 0;
    if (!modulusZero) {
        BigT one;
        std::memset(&one, 0, sizeof(one));
        one.w[0] = 1;
        // A block at or above the modulus is reduced first.
        MulMod(&base, base, one, m, words);

        uint32_t exponent = 0;
        const int32_t e = state->iExponentSize;
        for (int32_t i = (e > 4 ? e - 4 : 0); i < e; ++i)
            exponent = (exponent << 8) | state->aExponent[i];
        if (e < 1) {
            result = one;
        } else if (exponent == 65537 || exponent == 17 || exponent == 3) {
            const int squarings = exponent == 65537 ? 16 : (exponent == 17 ? 4 : 1);
            result = base;
            SquareTimes(&result, squarings, m, words);
            MulMod(&result, result, base, m, words);
        } else {
            result = one;
            MulMod(&result, result, one, m, words); // 1 mod m (0 for a modulus of 1)
            for (; exponent != 0; exponent >>= 1) {
                if (exponent & 1)
                    MulMod(&result, result, base, m, words);
                if (exponent > 1)
                    MulMod(&base, base, base, m, words);
            }
        }
    }
    std::memset(state->aWork, 0, sizeof(state->aWork));
    for (int32_t i = 0; i < n; ++i)
        state->aWork[n - 1 - i] = static_cast<uint8_t>(result.w[i / 4] >> (8 * (i % 4)));
}
