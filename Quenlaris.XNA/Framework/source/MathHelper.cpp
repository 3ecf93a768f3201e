/*
 * Evaluates a Catmull-Rom cubic through four values, running from p2 at t = 0 to p3 at t = 1.
 */
#include "XnaFramework/MathHelper.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

float MathHelper::CatmullRom(float p1, float p2, float p3, float p4, float t)
{
    const float linear = (p3 - p1) * t;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 1 everything but 2 × p3 cancels, hence the halving below.
    const double sum =
        2.0 * p2 + linear + (2.0 * p1 - 5.0 * p2 + 4.0 * p3 - p4) * t2 + (3.0 * p2 - p1 - 3.0 * p3 + p4) * t3;
    return static_cast<float>(0.5 * sum);
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
