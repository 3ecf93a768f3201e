/*
 * Derives screen layout values from the fixed console size and the display mode.
 */
#include "ZarvoLibPulse/ViewLayout.h"

#include "XnaHardware/HardwareInterface.h"

namespace ZarvoLib {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Vector2 = Microsoft::Xna::Framework::Vector2;

void ViewLayout::CalculateSafeArea(float fraction, Vector2& topLeft, Vector2& size, Vector2& bottomRight)
{
    const float width = static_cast<float>(KI_CONSOLE_WIDTH);
    const float height = static_cast<float>(KI_CONSOLE_HEIGHT);
    // The fraction is the total margin, half on each side: 0.1 leaves 5% at each edge and an area
    // of 90%.
    topLeft = Vector2(fraction * 0.5f * width, fraction * 0.5f * height);
    size = Vector2((1.0f - fraction) * width, (1.0f - fraction) * height);
    bottomRight = topLeft + size;
}

float ViewLayout::getSDFontSizeMultiplier()
{
    return HI::IsInSD() ? 1.5f : 1.0f;
}

} // namespace ZarvoLib
