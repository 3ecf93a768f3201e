/*
 * Turns the angle of a wheel's peg into the angle of the pointer it pushes, and decides when a peg
 * catches the pointer or lets it go. Two five-point curves, one per catch state, are read by
 * straight-line interpolation. IsCatching compares the present and previous peg angle and updates
 * the state the caller holds; GetPointerAngle then uses that state to pick the curve.
 */
#include "ZarvoLibHUD/WheelOfFortunePointerData.h"

#include <cmath>

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

// The peg angle mapped to the curves' x.
float CurveX(float a)
{
    // The half turn moves the catch zone off the 0/360 seam: peg angles 358 and -2 both become
    // 178, the forward curve's start, and 13 becomes 193, its end.
    return static_cast<float>(std::fmod(static_cast<double>(a) + 180.0, 360.0));
}

} // namespace

WheelOfFortunePointerData::WheelOfFortunePointerData()
    : maForwardCurve{Vector2(178.0f, 180.0f), Vector2(180.0f, 188.0f), Vector2(185.0f, 207.0f),
                     Vector2(190.0f, 218.0f), Vector2(193.0f, 222.0f)},
      maBackwardCurve{Vector2(182.0f, 180.0f), Vector2(180.0f, 172.0f), Vector2(175.0f, 153.0f),
                      Vector2(170.0f, 142.0f), Vector2(167.0f, 138.0f)}
{
}

float WheelOfFortunePointerData::GetPointerAngle(float a, ECatchState state) const
{
    const float x = CurveX(a);
    if (state == E_CATCH_FORWARD) {
        for (size_t i = 1; i < maForwardCurve.size(); ++i) {
            const Vector2& p = maForwardCurve[i - 1];
            const Vector2& q = maForwardCurve[i];
            // The first segment whose end reaches x is used: x = 182.5 lies halfway from (180,
            // 188) to (185, 207), giving 197.5. Past the last point the last Y holds.
            if (q.X >= x)
                return p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X);
        }
        return maForwardCurve.back().Y;
    }
    if (state == E_CATCH_BACKWARD) {
        for (size_t i = 1; i < maBackwardCurve.size(); ++i) {
            const Vector2& p = maBackwardCurve[i - 1];
            const Vector2& q = maBackwardCurve[i];
            // This curve's x values fall from 182 to 167, so the comparison and both differences
            // are turned round.
            if (q.X <= x)
                return p.Y + (q.Y - p.Y) * (p.X - x) / (p.X - q.X);
        }
        return maBackwardCurve.back().Y;
    }
    return 0.0f;
}

bool WheelOfFortunePointerData::IsCatching(float a, float previous, ECatchState* state) const
{
    const float x = CurveX(a);
    const float xp = CurveX(previous);
    const float f0 = maForwardCurve.front().X;
    const float f4 = maForwardCurve.back().X;
    const float b0 = maBackwardCurve.front().X;
    const float b4 = maBackwardCurve.back().X;
    ECatchState next = *state;
    switch (*state) {
    case E_CATCH_FORWARD:
        // Release depends on the direction of travel: past 193 going forward, or back below 178 in
        // reverse.
        if (mbForward ? x > f4 : x < f0)
            next = E_CATCH_NONE;
        break;
    case E_CATCH_BACKWARD:
        if (mbForward ? x > b0 : x < b4)
            next = E_CATCH_NONE;
        break;
    case E_CATCH_NONE:
        // Caught on entering the curve's open interval, from the near side or after wrapping past
        // the far side to the next peg in one step.
        if (mbForward) {
            if (x > f0 && x < f4 && (xp <= f0 || xp >= f4))
                next = E_CATCH_FORWARD;
        } else if (x > b4 && x < b0 && (xp <= b4 || xp >= b0)) {
            next = E_CATCH_BACKWARD;
        }
        break;
    }
    if (next == *state)
        return false;
    *state = next;
    return true;
}

} // namespace ZarvoLib
