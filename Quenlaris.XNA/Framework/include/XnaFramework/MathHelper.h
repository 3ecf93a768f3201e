#pragma once
// Scalar helpers. The constants are the floats the game was tuned with, not the exact values:
// Pi is 3.14159 (3.1415901), and the degree/radian factors are 57.295738 and 0.017453305.

namespace Microsoft {
namespace Xna {
namespace Framework {

class MathHelper {
public:
    static constexpr float Pi = 3.14159f;

    static float Lerp(float a, float b, float t) { return a + t * (b - a); }
    // When the two are equal, or either is NaN, the second is returned.
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float ToDegrees(float radians) { return radians * 57.295738f; }
    static float ToRadians(float degrees) { return degrees * 0.017453305f; }
    // The Catmull-Rom spline through p2 (t 0) and p3 (t 1); the terms are summed in double
    // precision and rounded once.
    static float CatmullRom(float p1, float p2, float p3, float p4, float t);
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
