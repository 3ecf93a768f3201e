// RSA public operations: Montgomery multiplication for odd moduli (every RSA key), and the
// shift-and-add method for the rest. Numbers are little-endian words inside, big-endian bytes
// outside.
#include "GreltSDK/CryptRSA.h"

#include "Platform/SecureRandom.h"

#include <bit>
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

namespace {

// Odd moduli, which every RSA key has, take Montgomery multiplication over 64-bit limbs:
// R = 2^(limb bits * limbs), numbers kept as x * R mod m, and each product reduced while it is
// summed, column by column, instead of by a division. Branches depend only on the lengths and the public
// exponent; the conditional subtractions are done with masks.

// Compilers without a 128-bit type get 32-bit limbs and the same code.
#if defined(__SIZEOF_INT128__)
using Limb = uint64_t;
__extension__ typedef unsigned __int128 DoubleLimb;
#else
using Limb = uint32_t;
using DoubleLimb = uint64_t;
#endif
constexpr int kLimbBits = 8 * sizeof(Limb);
constexpr int kLimbBytes = sizeof(Limb);
constexpr int kMaxLimbs = CRYPTRSA_MAXBYTES / kLimbBytes;

struct MontT {
    Limb n[kMaxLimbs];
    Limb inverse; // -n^-1 mod 2^(limb bits)
    int limbs;
};

void LimbsFromBytes(Limb* out, const uint8_t* bytes, int32_t length, int limbs)
{
    std::memset(out, 0, sizeof(Limb) * static_cast<size_t>(limbs));
    for (int32_t i = 0; i < length; ++i)
        out[i / kLimbBytes] |= static_cast<Limb>(bytes[length - 1 - i]) << (8 * (i % kLimbBytes));
}

// out = top:value - n when that does not borrow, else value; top is 0 or 1.
void SubtractIfAtLeast(Limb* out, const Limb* value, Limb top, const Limb* n, int limbs)
{
    Limb difference[kMaxLimbs];
    Limb borrow = 0;
    for (int i = 0; i < limbs; ++i) {
        const DoubleLimb d = static_cast<DoubleLimb>(value[i]) - n[i] - borrow;
        difference[i] = static_cast<Limb>(d);
        borrow = static_cast<Limb>(d >> kLimbBits) & 1;
    }
    // Keep the difference unless it borrowed past the top limb.
    const Limb keep = static_cast<Limb>(0) - static_cast<Limb>((top | (borrow ^ 1)) & 1);
    for (int i = 0; i < limbs; ++i)
        out[i] = (difference[i] & keep) | (value[i] & ~keep);
}

// A column sum of limb products: three limbs, the lower two as one double limb. A column of a
// product of at most kMaxLimbs limbs, with the Montgomery multiples and the carry from the column
// below, stays far below 2^(3 * limb bits).
struct ColumnT {
    DoubleLimb low = 0;
    Limb top = 0;

    void MulAdd(Limb x, Limb y)
    {
        const DoubleLimb p = static_cast<DoubleLimb>(x) * y;
        low += p;
        top += low < p ? 1 : 0;
    }
    void Add(const ColumnT& other)
    {
        low += other.low;
        top += other.top + (low < other.low ? 1 : 0);
    }
    void Double()
    {
        top = (top << 1) | static_cast<Limb>(low >> (2 * kLimbBits - 1));
        low <<= 1;
    }
    // Takes the lowest limb out and moves the rest down one limb, as the next column's carry.
    Limb Shift()
    {
        const Limb lowest = static_cast<Limb>(low);
        low = (low >> kLimbBits) | (static_cast<DoubleLimb>(top) << kLimbBits);
        top = 0;
        return lowest;
    }
};

// Adds the products a[j] * b[k - j] for j from first to last to column k. A square takes each
// cross product once and doubles their sum.
template <bool Square>
inline void AddProducts(ColumnT& column, const Limb* a, const Limb* b, int k, int first, int last)
{
    if constexpr (Square) {
        ColumnT cross;
        int j = first;
#pragma GCC unroll 4
        for (; j < k - j; ++j)
            cross.MulAdd(a[j], a[k - j]);
        cross.Double();
        column.Add(cross);
        if (j == k - j)
            column.MulAdd(a[j], a[j]);
    } else {
        for (int j = first; j <= last; ++j)
            column.MulAdd(a[j], b[k - j]);
    }
}

// out = a * b / R mod m for a * b < R * m (so a, b below m, or one below R and the other below
// m), column by column from the lowest: each of the low columns takes its products, the
// multiples q[j] * n of the columns below, and then the multiple of n that clears its lowest
// limb; the high columns give the result limbs, which take the places of the multiples no longer
// needed. The sum is below 2m, so one conditional subtraction finishes. out may alias a or b.
template <bool Square>
void MontProduct(Limb* out, const Limb* a, const Limb* b, const MontT& m)
{
    const int limbs = m.limbs;
    Limb q[kMaxLimbs];
    ColumnT column;
    for (int k = 0; k < limbs; ++k) {
        AddProducts<Square>(column, a, b, k, 0, k);
#pragma GCC unroll 4
        for (int j = 0; j < k; ++j)
            column.MulAdd(q[j], m.n[k - j]);
        q[k] = static_cast<Limb>(column.low) * m.inverse;
        column.MulAdd(q[k], m.n[0]);
        column.Shift();
    }
    for (int k = limbs; k < 2 * limbs - 1; ++k) {
        const int first = k - limbs + 1;
        AddProducts<Square>(column, a, b, k, first, limbs - 1);
#pragma GCC unroll 4
        for (int j = first; j < limbs; ++j)
            column.MulAdd(q[j], m.n[k - j]);
        q[k - limbs] = column.Shift();
    }
    q[limbs - 1] = column.Shift();
    SubtractIfAtLeast(out, q, static_cast<Limb>(column.low), m.n, limbs);
}

void MontMul(Limb* out, const Limb* a, const Limb* b, const MontT& m)
{
    MontProduct<false>(out, a, b, m);
}

// out = a * a / R mod m for a below m.
void MontSquare(Limb* out, const Limb* a, const MontT& m)
{
    MontProduct<true>(out, a, a, m);
}

// x = 2x mod m for x below m.
void DoubleMod(Limb* x, const MontT& m)
{
    Limb shifted = 0;
    for (int i = 0; i < m.limbs; ++i) {
        const Limb v = x[i];
        x[i] = (v << 1) | shifted;
        shifted = v >> (kLimbBits - 1);
    }
    SubtractIfAtLeast(x, x, shifted, m.n, m.limbs);
}

void MontInit(MontT* m, const uint8_t* modulus, int32_t length)
{
    m->limbs = (length + kLimbBytes - 1) / kLimbBytes;
    LimbsFromBytes(m->n, modulus, length, m->limbs);
    // Newton's iteration doubles the correct low bits of n^-1 each step; n is its own inverse
    // modulo 8.
    Limb inverse = m->n[0];
    for (int bits = 3; bits < kLimbBits; bits *= 2)
        inverse *= 2 - m->n[0] * inverse;
    m->inverse = static_cast<Limb>(0) - inverse;
}

// R^2 mod m: 2^(bits - 1) doubled up to (2^d) * R mod m, then squared s times in Montgomery
// form, where d * 2^s = limb bits * limbs; d stays at least one limb's bits so that few squarings
// are needed.
void MontRSquared(Limb* out, const MontT& m)
{
    const int limbs = m.limbs;
    int top = limbs - 1;
    while (top > 0 && m.n[top] == 0)
        --top;
    const int bits = kLimbBits * top + (kLimbBits - std::countl_zero(m.n[top]));
    std::memset(out, 0, sizeof(Limb) * static_cast<size_t>(limbs));
    out[(bits - 1) / kLimbBits] = static_cast<Limb>(1) << ((bits - 1) % kLimbBits);
    SubtractIfAtLeast(out, out, 0, m.n, limbs); // only a modulus of 1 is not above it
    int squarings = std::countr_zero(static_cast<unsigned>(limbs));
    const int doublings = kLimbBits * limbs - (bits - 1) + kLimbBits * (limbs >> squarings);
    for (int i = 0; i < doublings; ++i)
        DoubleMod(out, m);
    for (; squarings > 0; --squarings)
        MontSquare(out, out, m);
}

// out = base ^ exponent mod m for exponent >= 1, base below R, left to right over the
// exponent's bits. The last multiplication takes the plain base, which leaves Montgomery form
// on the way; an even exponent leaves it by multiplying with 1.
void MontPower(Limb* out, const Limb* base, uint32_t exponent, const MontT& m)
{
    const int limbs = m.limbs;
    Limb square[kMaxLimbs];
    Limb baseR[kMaxLimbs];
    Limb x[kMaxLimbs];
    MontRSquared(square, m);
    MontMul(baseR, base, square, m);
    std::memcpy(x, baseR, sizeof(Limb) * static_cast<size_t>(limbs));
    const int top = 31 - std::countl_zero(exponent);
    for (int bit = top - 1; bit >= 1; --bit) {
        MontSquare(x, x, m);
        if ((exponent >> bit) & 1)
            MontMul(x, x, baseR, m);
    }
    if (top >= 1)
        MontSquare(x, x, m);
    if (top >= 1 && (exponent & 1)) {
        MontMul(out, x, base, m);
    } else {
        Limb one[kMaxLimbs] = {1};
        MontMul(out, x, one, m);
    }
}

} // namespace

void CryptRSAEncrypt(CryptRSAT* state)
{
    const int32_t n = state->iModulusSize;
    const int32_t e = state->iExponentSize;
    uint32_t exponent = 0;
    for (int32_t i = (e > 4 ? e - 4 : 0); i < e; ++i)
        exponent = (exponent << 8) | state->aExponent[i];
    const bool oddModulus = n > 0 && (state->aModulus[n - 1] & 1) != 0;
    if (oddModulus && e >= 1 && exponent != 0) {
        MontT m;
        MontInit(&m, state->aModulus, n);
        Limb base[kMaxLimbs];
        LimbsFromBytes(base, state->aWork, n, m.limbs);
        Limb result[kMaxLimbs];
        MontPower(result, base, exponent, m);
        std::memset(state->aWork, 0, sizeof(state->aWork));
        for (int32_t i = 0; i < n; ++i)
            state->aWork[n - 1 - i] = static_cast<uint8_t>(result[i / kLimbBytes] >> (8 * (i % kLimbBytes)));
        return;
    }

    // Even moduli, no exponent and an exponent of 0 keep the bitwise method.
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
