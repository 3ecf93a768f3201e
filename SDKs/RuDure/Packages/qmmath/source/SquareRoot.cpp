#include "qmmath/SquareRoot.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include <emmintrin.h>

namespace qm {
namespace math {
namespace vpu {
namespace detail {
namespace {

// The vector unit's reciprocal-square-root estimate of an operand a (128..511, standing for
// a / 512 in [0.25, 1); from 0.5 up only steps of 1/256 count): the result (256..511, standing
// for r / 256) is 1 / sqrt of the middle of the operand's step, rounded to nearest.
constexpr std::uint32_t RecipSqrtEstimate(std::uint32_t a)
{
    if (a < 256)
        a = a * 2 + 1; // middle of the 1/512 step, in units of 1/1024
    else
        a = (((a >> 1) << 1) + 1) * 2; // middle of the 1/256 step, in units of 1/1024
    std::uint32_t b = 512;
    while (std::uint64_t(a) * (b + 1) * (b + 1) < (std::uint64_t(1) << 28))
        ++b;
    return (b + 1) / 2;
}

constexpr std::array<std::uint16_t, 512> MakeEstimateTable()
{
    std::array<std::uint16_t, 512> table{};
    for (std::uint32_t a = 128; a < 512; ++a)
        table[a] = static_cast<std::uint16_t>(RecipSqrtEstimate(a));
    return table;
}

constexpr std::array<std::uint16_t, 512> kEstimates = MakeEstimateTable();
static_assert(kEstimates[128] == 511 && kEstimates[511] == 256);

float Lane(float x)
{
    // Zero and denormal lanes: the vector unit flushes denormals to zero, and the estimate of
    // zero is infinite, so these lanes are answered directly.
    if (x == 0.0f || (x > -std::numeric_limits<float>::min() && x < std::numeric_limits<float>::min()))
        return 0.0f;
    float e = ReciprocalSquareRootEstimate(x);
    for (int step = 0; step < 2; ++step) {
        const float t = x * e;
        e = e * ((3.0f - t * e) * 0.5f);
    }
    return x * e;
}

} // namespace

float ReciprocalSquareRootEstimate(float x)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t exponent = (bits >> 23) & 0xFF;
    if (x != x)
        return x;
    if (exponent == 0) // zero or denormal (flushed): infinity of the same sign
        return (bits >> 31) ? -std::numeric_limits<float>::infinity()
                            : std::numeric_limits<float>::infinity();
    if (bits >> 31)
        return std::numeric_limits<float>::quiet_NaN();
    if (exponent == 0xFF)
        return 0.0f;
    // Scale into [0.25, 1) keeping the exponent's parity: an even biased exponent maps to
    // [0.5, 1), an odd one to [0.25, 0.5).
    const std::uint32_t fraction = bits & 0x7FFFFF;
    const std::uint32_t a = (exponent & 1) == 0 ? 256 | (fraction >> 15) : 128 | (fraction >> 16);
    const std::uint32_t estimate = kEstimates[a];
    const std::uint32_t resultExponent = (380 - exponent) / 2;
    return std::bit_cast<float>((resultExponent << 23) | ((estimate & 0xFF) << 15));
}

// Positive normal lanes take the vector path: the estimate's bits are assembled with integer
// vector operations (only the table look-up is per lane) and the refinement steps use separate
// multiplications and subtractions in the same order as Lane, so both give the same bits. Any
// other lane (zero, denormal, negative, infinite, NaN) is answered by Lane.
Vector4 VPU_SquareRoot(const Vector4& v)
{
    const __m128 x = _mm_set_ps(v.w, v.z, v.y, v.x);
    const __m128i bits = _mm_castps_si128(x);
    const __m128 normal = _mm_and_ps(_mm_cmpge_ps(x, _mm_set1_ps(std::numeric_limits<float>::min())),
                                     _mm_cmple_ps(x, _mm_set1_ps(std::numeric_limits<float>::max())));

    const __m128i exponent = _mm_and_si128(_mm_srli_epi32(bits, 23), _mm_set1_epi32(0xFF));
    const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(exponent, _mm_set1_epi32(1)), _mm_set1_epi32(1));
    const __m128i evenIndex =
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(bits, 15), _mm_set1_epi32(0xFF)), _mm_set1_epi32(256));
    const __m128i oddIndex =
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(bits, 16), _mm_set1_epi32(0x7F)), _mm_set1_epi32(128));
    alignas(16) std::int32_t index[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(index),
                    _mm_or_si128(_mm_and_si128(odd, oddIndex), _mm_andnot_si128(odd, evenIndex)));
    const __m128i estimate = _mm_set_epi32(kEstimates[index[3]] & 0xFF, kEstimates[index[2]] & 0xFF,
                                           kEstimates[index[1]] & 0xFF, kEstimates[index[0]] & 0xFF);
    const __m128i resultExponent = _mm_srli_epi32(_mm_sub_epi32(_mm_set1_epi32(380), exponent), 1);
    __m128 e =
        _mm_castsi128_ps(_mm_or_si128(_mm_slli_epi32(resultExponent, 23), _mm_slli_epi32(estimate, 15)));

    const __m128 three = _mm_set1_ps(3.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    for (int step = 0; step < 2; ++step) {
        const __m128 t = _mm_mul_ps(x, e);
        e = _mm_mul_ps(e, _mm_mul_ps(_mm_sub_ps(three, _mm_mul_ps(t, e)), half));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, _mm_mul_ps(x, e));

    const int normalLanes = _mm_movemask_ps(normal);
    if (normalLanes != 0xF) {
        const float inputs[4] = {v.x, v.y, v.z, v.w};
        for (int i = 0; i < 4; ++i)
            if (!(normalLanes & (1 << i)))
                lanes[i] = Lane(inputs[i]);
    }
    return Vector4{lanes[0], lanes[1], lanes[2], lanes[3]};
}

} // namespace detail
} // namespace vpu
} // namespace math
} // namespace qm
