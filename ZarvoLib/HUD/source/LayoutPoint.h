#pragma once
// A screen point (a touch, the hold point) turned into the layout's coordinates, which the HUD
// places its frames in; unchanged while the host gives no scale.

#include "XnaFramework/Vector2.h"
#include "XnaHardware/HardwareInterface.h"

namespace ZarvoLib::HUDLayout {

inline Microsoft::Xna::Framework::Vector2 LayoutPoint(Microsoft::Xna::Framework::Vector2 point)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    HardwareInterface::ApplyInverseGlobalScaleToPoint(point.X, point.Y);
    return point;
}

} // namespace ZarvoLib::HUDLayout
