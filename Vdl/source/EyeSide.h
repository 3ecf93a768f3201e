#pragma once
// Which side of a triangle the eye of a view-projection sees, told on the CPU from the triangle's
// corners in the world, so that a draw which culls a face can leave out the triangles the device
// would cull anyway: the driver then neither shades their corners nor sets them up.
//
// The eye is the homogeneous point that the view-projection's rows x, y and w all take to zero (a
// direction when w is zero there, as for an orthographic projection). Where every corner lies in
// front of the eye (w above zero), the triangle's winding on the screen has the sign of the
// determinant of its corners' x, y and w, which is the triangle's normal dotted with the way from
// it to the eye. Only triangles clearly turned the culled way are reported: one seen nearly edge
// on, whose winding the device's rounding could still turn, is left for the device to decide, so
// the triangles left out are always ones the device would cull.

#include <cstring>

#include "Vdl/RenderStateTypes.h"

namespace Quenlaris {
namespace Vdl {

class EyeSide {
public:
    // For a draw culling the face given (CULL_FRONT or CULL_BACK) under the view-projection (GL's
    // order, m[4 * column + row]); with CULL_NONE, no matrix or a matrix without an eye, it culls
    // nothing.
    EyeSide(const float* viewProjection, eCullMode culled);
    // Culls nothing.
    EyeSide() = default;

    // Whether the two cull the same triangles: the same eye and the same face culled.
    bool operator==(const EyeSide& other) const
    {
        return mbCulling == other.mbCulling && mfCulledSign == other.mfCulledSign &&
               std::memcmp(mafEye, other.mafEye, sizeof mafEye) == 0;
    }

    bool IsCulling() const { return mbCulling; }
    // Whether the triangle through the three positions (x, y, z in the world) is clearly turned
    // the culled way. The caller guarantees every corner lies in front of the eye.
    bool IsClearlyCulled(const float* p0, const float* p1, const float* p2) const
    {
        const float ux = p1[0] - p0[0], uy = p1[1] - p0[1], uz = p1[2] - p0[2];
        const float vx = p2[0] - p0[0], vy = p2[1] - p0[1], vz = p2[2] - p0[2];
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const float dx = mafEye[0] - mafEye[3] * p0[0], dy = mafEye[1] - mafEye[3] * p0[1],
                    dz = mafEye[2] - mafEye[3] * p0[2];
        // The winding's sign, made positive for the culled face.
        const float side = mfCulledSign * (nx * dx + ny * dy + nz * dz);
        // Turned away by more than a small angle: the cosine between the normal and the way to
        // the eye beyond KF_MARGIN.
        return side > 0.0f && side * side > KF_MARGIN * KF_MARGIN * (nx * nx + ny * ny + nz * nz) *
                                                (dx * dx + dy * dy + dz * dz);
    }

private:
    static constexpr float KF_MARGIN = 1.0f / 256.0f;
    float mafEye[4] = {};
    float mfCulledSign = 0.0f;
    bool mbCulling = false;
};

} // namespace Vdl
} // namespace Quenlaris
