#include "EyeSide.h"

#include <cmath>

#include "Determinant.h"

namespace Quenlaris {
namespace Vdl {

EyeSide::EyeSide(const float* viewProjection, eCullMode culled)
{
    if (viewProjection == nullptr || (culled != CULL_FRONT && culled != CULL_BACK))
        return;
    // The rows x, y and w as a 3 x 4 matrix; the eye is the vector it takes to zero, each
    // component the signed minor without that column.
    const int rows[3] = {0, 1, 3};
    double m[3][4];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = viewProjection[4 * c + rows[r]];
    double eye[4];
    double largest = 0.0;
    bool finite = true;
    for (int skipped = 0; skipped < 4; ++skipped) {
        double s[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0, k = 0; c < 4; ++c)
                if (c != skipped)
                    s[r][k++] = m[r][c];
        const double minor = Determinant3(s);
        eye[skipped] = skipped % 2 == 0 ? minor : -minor;
        largest = std::fmax(largest, std::fabs(eye[skipped]));
        finite = finite && std::isfinite(eye[skipped]);
    }
    // Rows that do not span three dimensions see no single eye.
    if (!finite || !(largest > 0.0))
        return;
    // Scaled to a largest component of one: only its direction counts, and floats keep it.
    for (int i = 0; i < 4; ++i)
        mafEye[i] = static_cast<float>(eye[i] / largest);
    // The corners' determinant is positive for the device's front faces (anticlockwise).
    mfCulledSign = culled == CULL_FRONT ? 1.0f : -1.0f;
    mbCulling = true;
}

} // namespace Vdl
} // namespace Quenlaris
