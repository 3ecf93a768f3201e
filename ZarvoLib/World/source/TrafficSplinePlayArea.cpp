// The searches of a spline for where it enters and leaves the world screen's play area, which
// follows the player's vehicle. Apart from TrafficSpline.cpp, so that the spline itself needs
// nothing of the running world.
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/TrafficSpline.h"

namespace ZarvoLib {

bool TrafficSpline::GetNextInPlayAreaPoint(float distance, bool /*unused*/, float& out) const
{
    const Vector4 rect = WorldScreenObjects::GetPlayAreaRectangle(false);
    return GetNextIntersectionPoint(distance, &rect, true, out);
}

bool TrafficSpline::GetNextOutOfPlayAreaPoint(float distance, bool /*unused*/, float& out) const
{
    const Vector4 rect = WorldScreenObjects::GetPlayAreaRectangle(false);
    return GetNextIntersectionPoint(distance, &rect, false, out);
}

bool TrafficSpline::GetPreviousIntersectionPoint(float distance, bool inside, bool /*unused*/,
                                                 float& out) const
{
    const Vector4 rect = WorldScreenObjects::GetPlayAreaRectangle(false);
    return GetPreviousIntersectionPoint(distance, &rect, inside, out);
}

bool TrafficSpline::GetPreviousInPlayAreaPoint(float distance, bool unused, float& out) const
{
    return GetPreviousIntersectionPoint(distance, true, unused, out);
}

} // namespace ZarvoLib
