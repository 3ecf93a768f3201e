#include "qmmath/SquareRoot.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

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

Vector4 VPU_SquareRoot(const Vector4& v)
{
    return Vector4{Lane(v.x), Lane(v.y), Lane(v.z), Lane(v.w)};
}

} // namespace detail
} // namespace vpu
} // namespace math
} // namespace qm
