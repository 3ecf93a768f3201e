// The facade's state, its way to the platform game object, and the global scaling.
#include "CSInterface/CSPS3Interface.h"

#include <cassert>

#include "CSGame/CSGame.h"

namespace CSInterface {

int CSPS3Interface::meScalingBehaviour = 0;

namespace {

// The active behaviour's scale and offsets; none for a behaviour outside 1 to 3.
struct GlobalScale {
    bool mbActive = false;
    float mfScale = 1.0f;
    float mfOffsetX = 0.0f;
    float mfOffsetY = 0.0f;
};

// The single-precision float nearest to 64/59: the height a 4:3 screen gives the canvas in
// behaviour 1, relative to its width.
constexpr float KF_FOUR_BY_THREE_STRETCH = 1.0847458f;

GlobalScale CurrentScale(int behaviour, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const bool fourByThree = width * 3 == height * 4;
    GlobalScale scale;
    switch (behaviour) {
    case 1:
        scale.mfScale = fourByThree ? (w / 1280.0f) * KF_FOUR_BY_THREE_STRETCH : h / 720.0f;
        scale.mfOffsetX = (w - 1280.0f * scale.mfScale) * 0.5f;
        scale.mfOffsetY = (h - 720.0f * scale.mfScale) * 0.5f;
        break;
    case 2:
        // 766, not 768, off 4:3 screens.
        scale.mfScale = fourByThree ? h / 768.0f : h / 766.0f;
        scale.mfOffsetX = (w - 1150.0f * scale.mfScale) * 0.5f;
        scale.mfOffsetY = (h - 768.0f * scale.mfScale) * 0.5f;
        break;
    case 3:
        scale.mfScale = w / 1280.0f;
        break;
    default:
        return scale;
    }
    scale.mbActive = true;
    return scale;
}

} // namespace

CSGame::CSGame& CSPS3Interface::Game()
{
    assert(gpMaingame != nullptr && "the platform game object exists before any hook is called");
    return *gpMaingame;
}

void CSPS3Interface::GetScreenWidthAndHeight(float& width, float& height)
{
    width = static_cast<float>(Game().getWidth());
    height = static_cast<float>(Game().getHeight());
}

void CSPS3Interface::ApplyGlobalScaleToPoint(float& x, float& y)
{
    const GlobalScale scale = CurrentScale(meScalingBehaviour, Game().getWidth(), Game().getHeight());
    if (!scale.mbActive)
        return;
    x = x * scale.mfScale + scale.mfOffsetX;
    y = y * scale.mfScale + scale.mfOffsetY;
}

void CSPS3Interface::ApplyInverseGlobalScaleToPoint(float& x, float& y)
{
    const GlobalScale scale = CurrentScale(meScalingBehaviour, Game().getWidth(), Game().getHeight());
    if (!scale.mbActive)
        return;
    // The reciprocal once, then products, as the forward conversion's counterpart.
    const float inverse = 1.0f / scale.mfScale;
    x = (x - scale.mfOffsetX) * inverse;
    y = (y - scale.mfOffsetY) * inverse;
}

void CSPS3Interface::AdjustSizeToCounteractBlackBars(float& /*width*/, float& height)
{
    if (meScalingBehaviour != 3)
        return;
    const float w = static_cast<float>(Game().getWidth());
    const float h = static_cast<float>(Game().getHeight());
    height = height * (h / ((w / 1280.0f) * 720.0f));
}

} // namespace CSInterface
