#pragma once
// The nearest of a vehicle's spline samples, searched every step for every splined vehicle.

#include <array>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <limits>

#include "Lanes.h"

namespace ZarvoLib {

// The index of the first of the samples (x and y by coordinate) at the least squared distance from
// (x, y) below FLT_MAX, each distance worked out as (sx - x)² + (sy - y)²; 0 when none is below
// FLT_MAX (a distance that is not a number is never the least). The answer of a search that keeps
// the first strictly nearer sample, from FLT_MAX on, without its branch or its chain of selects:
// the least distance four lanes at a time, then the first sample at it. At most 32 samples.
template <std::size_t N>
std::size_t FirstNearestSample(const std::array<float, N>& sampleX, const std::array<float, N>& sampleY,
                               float x, float y)
{
    static_assert(N > 0 && N <= 32, "one word of bits");
    constexpr std::size_t KU_PADDED = (N + 3) & ~std::size_t{3};
    // The rounded-up places are not a number: never the least, never equal to it.
    std::array<float, KU_PADDED> squared;
    for (std::size_t i = 0; i < N; ++i) {
        const float dx = sampleX[i] - x;
        const float dy = sampleY[i] - y;
        squared[i] = dx * dx + dy * dy;
    }
    for (std::size_t i = N; i < KU_PADDED; ++i)
        squared[i] = std::numeric_limits<float>::quiet_NaN();

    Floats4 lanesLeast = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    for (std::size_t i = 0; i < KU_PADDED; i += 4) {
        const Floats4 four = LoadFour<Floats4>(&squared[i]);
        lanesLeast = four < lanesLeast ? four : lanesLeast;
    }
    float least = FLT_MAX;
    for (int lane = 0; lane < 4; ++lane)
        least = lanesLeast[lane] < least ? lanesLeast[lane] : least;
    if (!(least < FLT_MAX))
        return 0;

    const Floats4 leastLanes = {least, least, least, least};
    Bits4 bits = {};
    Bits4 laneBits = {1U, 2U, 4U, 8U};
    for (std::size_t i = 0; i < KU_PADDED; i += 4) {
        bits |= std::bit_cast<Bits4>(LoadFour<Floats4>(&squared[i]) == leastLanes) & laneBits;
        laneBits <<= 4U;
    }
    return static_cast<std::size_t>(std::countr_zero(bits[0] | bits[1] | bits[2] | bits[3]));
}

} // namespace ZarvoLib
