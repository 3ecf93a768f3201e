/*
 * Maps points between the ground and the screen by multiplying with the camera's homography, or
 * with its inverse, and dividing by the third row's result.
 */
#include "ScriptedPlayer/WorldView.h"

#include <cmath>

namespace ScriptedPlayer {

Point GroundProjection::ToScreen(Point ground) const
{
    const float x = m[0] * ground.x + m[1] * ground.y + m[2];
    const float y = m[3] * ground.x + m[4] * ground.y + m[5];
    const float w = m[6] * ground.x + m[7] * ground.y + m[8];
    // A divisor near zero means the point has no finite image on the screen; the undivided values
    // come back instead of infinities.
    if (std::fabs(w) < 1e-9f)
        return {x, y};
    return {x / w, y / w};
}

Point GroundProjection::ToGround(Point screen) const
{
    // The inverse homography by its adjugate (the determinant's scale cancels in the division).
    const float a = m[4] * m[8] - m[5] * m[7], b = m[2] * m[7] - m[1] * m[8], c = m[1] * m[5] - m[2] * m[4];
    const float d = m[5] * m[6] - m[3] * m[8], e = m[0] * m[8] - m[2] * m[6], f = m[2] * m[3] - m[0] * m[5];
    const float g = m[3] * m[7] - m[4] * m[6], h = m[1] * m[6] - m[0] * m[7], i = m[0] * m[4] - m[1] * m[3];
    const float x = a * screen.x + b * screen.y + c;
    const float y = d * screen.x + e * screen.y + f;
    const float w = g * screen.x + h * screen.y + i;
    // This divisor still carries the determinant's scale, unlike the one in ToScreen.
    if (std::fabs(w) < 1e-12f)
        return {x, y};
    return {x / w, y / w};
}

} // namespace ScriptedPlayer
