#pragma once

#include "qmmath/Vector4.h"

namespace qm {
namespace math {
namespace vpu {

// cos 5 degrees in all four lanes (bits 0x3F7F069E): below this angle a spherical
// interpolation falls back to a linear one.
extern const Vector4 gCosMinSlerpAngle;

// Constants of the conversion between half and single precision, directly after it:
//   [0] half exponent mask 0x7C00, half sign 0x8000, single exponent mask 0x7F800000, single
//       sign 0x80000000
//   [1] the exponent-bias difference 112 (127 - 15) in every lane
//   [2] zero
extern const VectorBits4 gHalfFloatConstants[3];

} // namespace vpu
} // namespace math
} // namespace qm
