#include "Fontara/FixedPoint.h"

#include <bit>
#include <cstdlib>
#include <limits>

namespace Fontara {

namespace {

uint32_t Magnitude(int32_t v)
{
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

int32_t WithSign(uint32_t magnitude, bool negative)
{
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace

Fix16Dot16 util_FixMul(Fix16Dot16 a, Fix16Dot16 b)
{
    const uint32_t A = Magnitude(a);
    const uint32_t B = Magnitude(b);
    const uint32_t ah = A >> 16, al = A & 0xFFFF, bh = B >> 16, bl = B & 0xFFFF;
    const uint32_t r = ah * B + al * bh + ((al * bl) >> 16);
    return WithSign(r, (a < 0) != (b < 0));
}

Fix26Dot6 util_FixMul26Dot6(Fix26Dot6 a, Fix26Dot6 b)
{
    const uint32_t A = Magnitude(a);
    const uint32_t B = Magnitude(b);
    const uint32_t ah = A >> 16, al = A & 0xFFFF, bh = B >> 16, bl = B & 0xFFFF;
    const uint32_t r = ((ah * bh) << 26) + ((ah * bl + al * bh) << 10) + ((al * bl) >> 6);
    return WithSign(r, (a < 0) != (b < 0));
}

int32_t util_ShortFracMul(int32_t a, ShortFrac2Dot14 b)
{
    const uint32_t A = Magnitude(a);
    const uint32_t B = Magnitude(b);
    const uint32_t ah = A >> 16, al = A & 0xFFFF;
    const uint32_t r = ((al * B + 0x2000) >> 14) + ah * B * 4;
    return WithSign(r, (a < 0) != (b < 0));
}

Fix16Dot16 util_FixDiv(Fix16Dot16 a, Fix16Dot16 b)
{
    if (b == 0)
        return a < 0 ? std::numeric_limits<int32_t>::min() + 1 : std::numeric_limits<int32_t>::max();
    const uint32_t A = Magnitude(a);
    uint32_t B = Magnitude(b);
    const uint32_t q = A / B;
    uint32_t r = A % B;
    // The remainder and divisor are halved together until the remainder fits 16 bits: as many
    // halvings as the remainder has bits above 16, found from its leading zeros in place of a loop.
    const int halvings = r > 0xFFFF ? 16 - std::countl_zero(r) : 0;
    r >>= halvings;
    B >>= halvings;
    const uint32_t result = q * 0x10000u + (r * 0x10000u) / B;
    return WithSign(result, (a < 0) != (b < 0));
}

Fix16Dot16 util_FixSin(Fix16Dot16 degrees)
{
    int64_t angle = degrees < 0 ? 0 : degrees;
    if (angle > 0x5A0000)
        angle = 0x5A0000;
    // t runs from -0x8000 to 0x8000 around 45 degrees; the polynomial is sine's expansion there.
    const int64_t t = angle / 90 - 0x8000;
    const int64_t t2 = (t * t) >> 15;
    const int64_t t3 = (t2 * t) >> 15;
    const int64_t t4 = (t2 * t2) >> 15;
    const int64_t t5 = (t3 * t2) >> 15;
    int64_t r = 46343 + ((t * 18198) >> 14) + ((t2 * -14284) >> 15) + ((t3 * -3742) >> 15) +
                ((t4 * 711) >> 15) + ((t5 * 114) >> 15);
    if (r > 0x10000)
        r = 0x10000;
    return static_cast<Fix16Dot16>(r);
}

int32_t util_EuclidianDistance(int32_t dx, int32_t dy)
{
    const int32_t x = static_cast<int32_t>(Magnitude(dx));
    const int32_t y = static_cast<int32_t>(Magnitude(dy));
    if (x == 0)
        return y;
    if (y == 0)
        return x;
    int32_t d = (x > y ? x : y) + ((x > y ? y : x) >> 1);
    for (int step = 0; step < 3; ++step) {
        const int64_t sum = static_cast<int64_t>(d) + util_FixMul(x, util_FixDiv(x, d)) +
                            util_FixMul(y, util_FixDiv(y, d)) + 1;
        d = static_cast<int32_t>(sum >> 1);
    }
    return d;
}

void util_ComputeIntersection(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              int32_t x3, int32_t y3, int16_t* outX, int16_t* outY)
{
    const int64_t dx1 = static_cast<int64_t>(x1) - x0, dy1 = static_cast<int64_t>(y1) - y0;
    const int64_t dx2 = static_cast<int64_t>(x3) - x2, dy2 = static_cast<int64_t>(y3) - y2;
    int64_t denominator = dx2 * dy1 - dy2 * dx1;
    int64_t numerator = (static_cast<int64_t>(y2) - y0) * dx1 - (static_cast<int64_t>(x2) - x0) * dy1;
    if (denominator == 0) {
        *outX = static_cast<int16_t>((static_cast<int64_t>(x1) + x2) / 2);
        *outY = static_cast<int16_t>((static_cast<int64_t>(y1) + y2) / 2);
        return;
    }
    while (std::llabs(numerator) > std::numeric_limits<int32_t>::max() ||
           std::llabs(denominator) > std::numeric_limits<int32_t>::max()) {
        numerator /= 2;
        denominator /= 2;
    }
    if (denominator == 0)
        denominator = 1;
    const Fix16Dot16 t = util_FixDiv(static_cast<int32_t>(numerator), static_cast<int32_t>(denominator));
    const auto dx = static_cast<int32_t>(dx2 < INT32_MIN ? INT32_MIN : dx2 > INT32_MAX ? INT32_MAX : dx2);
    const auto dy = static_cast<int32_t>(dy2 < INT32_MIN ? INT32_MIN : dy2 > INT32_MAX ? INT32_MAX : dy2);
    *outX = static_cast<int16_t>(static_cast<int64_t>(x2) + util_FixMul(dx, t));
    *outY = static_cast<int16_t>(static_cast<int64_t>(y2) + util_FixMul(dy, t));
}

} // namespace Fontara
