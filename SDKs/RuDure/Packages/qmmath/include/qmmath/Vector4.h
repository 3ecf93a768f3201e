#pragma once
// The four single-precision lanes of the vector unit, as plain values.

#include <cstdint>

namespace qm {
namespace math {
namespace vpu {

struct alignas(16) Vector4 {
    float x, y, z, w;
};

// Four 32-bit lanes viewed as bits (masks and integer constants).
struct alignas(16) VectorBits4 {
    std::uint32_t u[4];
};

} // namespace vpu
} // namespace math
} // namespace qm
