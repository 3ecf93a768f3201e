#pragma once
// What tests set of the rendering statics that the game computes from the camera each world
// frame: the scene light's direction, and the shadow light's view-projection.

#include "ZarvoLibRendering/Rendering.h"

namespace ZarvoLib {

class RenderingTestAccess {
public:
    static auto& LightDirection() { return Rendering::mLightDirection; }
    static auto& LightsViewProjectionMatrix() { return Rendering::mLightsViewProjectionMatrix; }
};

} // namespace ZarvoLib
