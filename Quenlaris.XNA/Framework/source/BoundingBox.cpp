/*
 * Builds an axis-aligned box from an array of points in a single pass, and compares and hashes
 * boxes.
 */
#include "XnaFramework/BoundingBox.h"

#include <limits>

namespace Microsoft {
namespace Xna {
namespace Framework {

BoundingBox BoundingBox::CreateFromPoints(const Vector3* points, size_t count)
{
    const float largest = std::numeric_limits<float>::max();
    const float smallestNormal = std::numeric_limits<float>::min();
    BoundingBox box{Vector3(largest), Vector3(smallestNormal)};
    // The axes are handled separately, so a corner may mix coordinates of several points. A NaN
    // coordinate fails both comparisons and is passed over.
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = points[i];
        if (p.X < box.Min.X)
            box.Min.X = p.X;
        if (p.Y < box.Min.Y)
            box.Min.Y = p.Y;
        if (p.Z < box.Min.Z)
            box.Min.Z = p.Z;
        if (p.X > box.Max.X)
            box.Max.X = p.X;
        if (p.Y > box.Max.Y)
            box.Max.Y = p.Y;
        if (p.Z > box.Max.Z)
            box.Max.Z = p.Z;
    }
    return box;
}

bool BoundingBox::Equals(const BoundingBox* other) const
{
    // Corners must match exactly, with no tolerance; a NaN in either makes the boxes unequal.
    return other && !(Min != other->Min) && !(Max != other->Max);
}

int BoundingBox::GetHashCode() const
{
    // A constant keeps equal boxes on equal hashes, but puts all boxes in one hash bucket.
    return -2;
}

vystl::string BoundingBox::ToString() const
{
    return vystl::string();
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
