/*
 * Moves spheres by a matrix, merges two into one that encloses both, and compares and hashes them.
 */
#include "XnaFramework/BoundingSphere.h"

#include <algorithm>
#include <cmath>

#include "HashCodes.h"
#include "XnaFramework/Matrix.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

void BoundingSphere::Transform(const Matrix& m, BoundingSphere& result) const
{
    // Squared lengths of the rows, which are the images of the unit axes. The largest sets the
    // radius: scales of 2, 3 and 1 give 9, whose root triples it.
    const float row1 = m.M11 * m.M11 + m.M12 * m.M12 + m.M13 * m.M13;
    const float row2 = m.M21 * m.M21 + m.M22 * m.M22 + m.M23 * m.M23;
    const float row3 = m.M31 * m.M31 + m.M32 * m.M32 + m.M33 * m.M33;
    result.Center = Vector3::Transform(Center, m);
    result.Radius = Radius * std::sqrt(std::max(row1, std::max(row2, row3)));
}

BoundingSphere BoundingSphere::Transform(const Matrix& matrix) const
{
    BoundingSphere result;
    Transform(matrix, result);
    return result;
}

BoundingSphere BoundingSphere::CreateMerged(const BoundingSphere& a, const BoundingSphere& b)
{
    const Vector3 d = b.Center - a.Center;
    const float length = d.Length();
    // Only spheres that touch or overlap can hold one another; the larger is then returned as it
    // is. With radii not negative, coinciding centres always end here, so the division by length
    // below never meets zero.
    if (a.Radius + b.Radius >= length) {
        if (length <= a.Radius - b.Radius)
            return a;
        if (length <= b.Radius - a.Radius)
            return b;
    }
    // Positions along the line from a's centre (0) to b's (length). Radii 1 and 2 at distance 5
    // span -1 to 7: radius 4, centre 3 from a.
    const float lo = std::min(-a.Radius, length - b.Radius);
    const float radius = (std::max(a.Radius, length + b.Radius) - lo) * 0.5f;
    return BoundingSphere(a.Center + d * (1.0f / length) * (lo + radius), radius);
}

bool BoundingSphere::Equals(const BoundingSphere* other) const
{
    return other && !(Center != other->Center) && Radius == other->Radius;
}

int BoundingSphere::GetHashCode() const
{
    // The centre is left out, so spheres of equal radius collide; a radius of 2.7 gives 1.
    return HashCodes::ToIntMinusOne(Radius);
}

vystl::string BoundingSphere::ToString() const
{
    return vystl::string();
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
