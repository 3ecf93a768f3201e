#pragma once

#include "qmmath/Vector4.h"

namespace qm {
namespace math {
namespace vpu {
namespace detail {

// The square root of each lane without a division or a full-precision square root: the vector
// unit's 8-bit reciprocal-square-root estimate, two refinement steps e = e * (3 - x * e * e) / 2
// and one multiplication by x (about 23 bits). Zero lanes (and denormal ones, which the vector
// unit flushes to zero) give 0; negative lanes give NaN. The estimate is computed in software
// to the vector unit's definition, so results are the same bits on every processor.
Vector4 VPU_SquareRoot(const Vector4& v);

// One lane's estimate of 1 / sqrt(x), exactly as the vector unit's estimate instruction gives
// it; exposed for tests.
float ReciprocalSquareRootEstimate(float x);

} // namespace detail
} // namespace vpu
} // namespace math
} // namespace qm
