/*
 * Gives each kind of HUD component its offset from the screen's size: near the left or right edge,
 * in a band whose height depends on the screen's shape, or zero for other kinds.
 */
#include "ZarvoLibHUD/ComponentPositioning.h"

#include "XnaHardware/HardwareInterface.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;

namespace {

// The margins from the screen's edges (60 and 107, not 64 and 108).
constexpr float K_SIDE = 60.0f;
constexpr float K_TOP = 107.0f;
// How far the far-edge kinds move on small and large screens.
constexpr float K_SMALL_LARGE_X = 800.0f;
constexpr float K_SMALL_LARGE_Y = 540.0f;

} // namespace

Vector2 ComponentPositioning::GetHardwareOffset(EComponetType type)
{
    float width = 0.0f, height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    const bool large = width >= 2048.0f && height >= 1536.0f;
    const bool small = width <= 480.0f && height <= 320.0f;
    // Compares products, not a ratio, so whole pixel sizes match exactly: 1024 x 768 gives 3072
    // twice.
    const bool fourByThree = width * 3.0f == height * 4.0f;
    // On 1280 x 720 the far corner is (1220, 613). On 2048 x 1536 it moves inward to (1188, 889),
    // and on 480 x 320 outward, beyond the screen, to (1220, 753).
    const float farX = width - K_SIDE + (small ? K_SMALL_LARGE_X : large ? -K_SMALL_LARGE_X : 0.0f);
    const float farY = height - K_TOP + (small ? K_SMALL_LARGE_Y : large ? -K_SMALL_LARGE_Y : 0.0f);
    switch (static_cast<int>(type)) {
    case 1:
        return Vector2(K_SIDE, farY);
    case 3:
    case 4:
    case 5:
    case 15:
        return Vector2(K_SIDE, K_TOP);
    case 9:
    case 35:
        return Vector2(farX, K_TOP);
    case 34:
        return Vector2(farX, farY);
    case 2:
    case 22:
    case 23:
    case 25:
    case 28:
    case 31:
    case 32:
    case 33:
        return Vector2(0.0f, fourByThree ? 230.0f : 115.0f);
    case 8:
    case 18:
        return Vector2(0.0f, fourByThree ? 100.0f : 50.0f);
    case 30:
        return Vector2(0.0f, fourByThree ? 140.0f : 70.0f);
    default:
        return Vector2(0.0f, 0.0f);
    }
}

} // namespace ZarvoLib
