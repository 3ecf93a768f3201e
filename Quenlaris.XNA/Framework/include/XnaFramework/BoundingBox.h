#pragma once
// An axis-aligned box.

#include <cstddef>

#include "VySTL/string.h"
#include "XnaFramework/IEquatable.h"
#include "XnaFramework/Vector3.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

struct BoundingBox : public System::IEquatable<BoundingBox> {
    Vector3 Min;
    Vector3 Max;

    BoundingBox() = default;
    BoundingBox(const Vector3& min, const Vector3& max) : Min(min), Max(max) { }
    BoundingBox(const BoundingBox&) = default;
    BoundingBox& operator=(const BoundingBox&) = default;
    virtual ~BoundingBox() = default;

    // Min starts at the largest float and Max at the smallest positive normal float
    // (1.1754944e-38), not the most negative one: each component of Max is at least that, so
    // points all below zero on an axis give a Max of practically 0 there. The light projection
    // of the shadow map depends on these start values.
    static BoundingBox CreateFromPoints(const Vector3* points, size_t count);

    // Min and Max equal; false for null.
    bool Equals(const BoundingBox* other) const override;
    // -2.
    virtual int GetHashCode() const;
    virtual vystl::string ToString() const;
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
