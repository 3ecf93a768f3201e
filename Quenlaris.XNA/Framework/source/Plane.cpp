/*
 * Planes that differ only in their normals compare unequal yet share a hash, because the hash is
 * derived from D alone.
 */
#include "XnaFramework/Plane.h"

#include "HashCodes.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

bool Plane::Equals(const Plane* other) const
{
    return other && !(Normal != other->Normal) && D == other->D;
}

int Plane::GetHashCode() const
{
    return HashCodes::ToIntMinusOne(D);
}

vystl::string Plane::ToString() const
{
    return vystl::string();
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
