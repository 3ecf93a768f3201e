#pragma once
// Float to 16-bit sample conversion: x x 32767 truncated toward zero and saturated to the
// 16-bit range. NaN becomes 0, so a fault upstream can never reach the output as noise or as an
// undefined conversion.

#include <cmath>
#include <cstdint>

namespace Vy::Audio::Core {

inline int16_t FloatToSample16(float x)
{
    if (std::isnan(x))
        return 0;
    const float v = x * 32767.0f;
    if (v >= 32767.0f)
        return 32767;
    if (v <= -32768.0f)
        return -32768;
    return static_cast<int16_t>(v);
}

} // namespace Vy::Audio::Core
