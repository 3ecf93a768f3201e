#pragma once
// Named constants of the shared game classes. The vector constants hold the same value in all
// four lanes, the shape the vector unit loads in one go.

#include <bit>
#include <cstdint>
#include <limits>

namespace HgxCore {

struct alignas(16) FloatVector4 {
    float mafLanes[4];
};

constexpr FloatVector4 SplatFloat(float f)
{
    return FloatVector4{{f, f, f, f}};
}

// Smallest positive normal float (bits 0x00800000) and largest float (bits 0x7F7FFFFF).
inline constexpr FloatVector4 K_V2D_MIN = SplatFloat(std::numeric_limits<float>::min());
inline constexpr FloatVector4 K_V3D_MIN = K_V2D_MIN;
inline constexpr FloatVector4 K_V4D_MIN = K_V2D_MIN;
inline constexpr FloatVector4 K_V2D_MAX = SplatFloat(std::numeric_limits<float>::max());
inline constexpr FloatVector4 K_V3D_MAX = K_V2D_MAX;
inline constexpr FloatVector4 K_V4D_MAX = K_V2D_MAX;
inline constexpr FloatVector4 KVF_MAX_FLOAT = K_V2D_MAX;

inline constexpr FloatVector4 KVF_YARDS_TO_METRES = SplatFloat(0.9144f);
inline constexpr FloatVector4 KVF_METRES_TO_YARDS = SplatFloat(1.0936133f);
inline constexpr FloatVector4 KVF_MILES_TO_METRES = SplatFloat(1609.344f);
inline constexpr FloatVector4 KVF_METRES_TO_MILES = SplatFloat(0.00062137097f);
inline constexpr FloatVector4 KVF_MPH_TO_MPS = SplatFloat(0.44704f);
inline constexpr FloatVector4 KVF_MPS_TO_MPH = SplatFloat(2.2369363f);
inline constexpr FloatVector4 KVF_KM_TO_METRES = SplatFloat(1000.0f);
inline constexpr FloatVector4 KVF_METRES_TO_KM = SplatFloat(0.001f);
inline constexpr FloatVector4 KVF_PI = SplatFloat(3.14159265358979f);
inline constexpr FloatVector4 KVF_HALF_PI = SplatFloat(3.14159265358979f / 2);
inline constexpr FloatVector4 KVF_TWO_PI = SplatFloat(3.14159265358979f * 2);
inline constexpr FloatVector4 KVF_SMALL_FLOAT = SplatFloat(1.0f / 65536.0f);
inline constexpr FloatVector4 KVF_NUM_SECONDS_PER_MIN = SplatFloat(60.0f);
inline constexpr FloatVector4 KVF_ONE_SIXTH = SplatFloat(1.0f / 6.0f);
inline constexpr FloatVector4 KVF_METRES_TO_INCHES = SplatFloat(39.370079f);
inline constexpr FloatVector4 KVF_IS_SIMILAR_TOLERANCE = SplatFloat(0.001f);
inline constexpr FloatVector4 KV3_IS_SIMILAR_TOLERANCE = KVF_IS_SIMILAR_TOLERANCE;

static_assert(std::bit_cast<std::uint32_t>(K_V2D_MIN.mafLanes[0]) == 0x00800000u);
static_assert(std::bit_cast<std::uint32_t>(K_V2D_MAX.mafLanes[0]) == 0x7F7FFFFFu);

// The platform's name as the online services know it.
inline constexpr const char KPC_PLATFORM_NAME[] = "iOS";

} // namespace HgxCore
