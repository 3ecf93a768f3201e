/*
 * Turns a scenery rectangle from world to screen units: the position is returned and the caller's
 * size is overwritten.
 */
#include "ZarvoLibRendering/WorldScreenScenery.h"

#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

Vector2 WorldScreenScenery::WorldToScreenRect(Vector3* centre, Vector2* size)
{
    const Vector2 position = WorldScreenCamera::WorldToScreenPosition(*centre, true);
    if (mGround.Is3D()) {
        // In 3D the size is the gap between two opposite corners, each projected on its own.
        const Vector3 half(size->X / 2.0f, size->Y / 2.0f, 0.0f);
        *size = WorldScreenCamera::WorldToScreenPosition(*centre + half, true) -
                WorldScreenCamera::WorldToScreenPosition(*centre - half, true);
    } else {
        *size = *size * WorldScreenCamera::mCamera.getCameraScale();
    }
    return position;
}

} // namespace ZarvoLib
