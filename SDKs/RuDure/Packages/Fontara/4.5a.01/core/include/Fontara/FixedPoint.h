#pragma once
// The rasterizer's fixed-point numbers and the arithmetic on them. All of it is integer: the
// multiplications and the division work on magnitudes and apply the sign afterwards, so results
// are truncated toward zero unless a function says it rounds.

#include <cstdint>

namespace Fontara {

// 16 integer and 16 fraction bits: 0x10000 is 1.0.
using Fix16Dot16 = int32_t;
// 26 integer and 6 fraction bits: 64 is one device pixel.
using Fix26Dot6 = int32_t;
// 2 integer and 14 fraction bits: 0x4000 is 1.0.
using ShortFrac2Dot14 = int16_t;

Fix16Dot16 util_FixMul(Fix16Dot16 a, Fix16Dot16 b);
Fix26Dot6 util_FixMul26Dot6(Fix26Dot6 a, Fix26Dot6 b);
// a × b / 0x4000, the low half rounded.
int32_t util_ShortFracMul(int32_t a, ShortFrac2Dot14 b);
// a / b in 16.16. A divisor of 0 gives the largest magnitude with the sign of a.
Fix16Dot16 util_FixDiv(Fix16Dot16 a, Fix16Dot16 b);
// The sine of an angle in degrees (16.16), for angles clamped to 0 .. 90 degrees; 0x10000 at most.
Fix16Dot16 util_FixSin(Fix16Dot16 degrees);
// The length of (dx, dy) in the units of dx and dy, by three Newton steps.
int32_t util_EuclidianDistance(int32_t dx, int32_t dy);
// The intersection of line p0-p1 with line p2-p3; parallel lines give the midpoint of p1 and p2.
// Products that leave the 32-bit range are scaled down together, keeping their ratio.
void util_ComputeIntersection(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              int32_t x3, int32_t y3, int16_t* outX, int16_t* outY);

} // namespace Fontara
