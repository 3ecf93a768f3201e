#pragma once
// The screen's shape, as the per-shape values of the camera (and of the HUD) choose it: exact
// integer tests of the size in pixels, 16:9 first, then 4:3, then 3:2; any other size has none
// of the three shapes.

namespace ZarvoLib {

enum class EScreenShape {
    E_16_9,
    E_4_3,
    E_3_2,
    E_OTHER,
};

constexpr EScreenShape GetScreenShape(int width, int height)
{
    if (width * 9 == height * 16)
        return EScreenShape::E_16_9;
    if (width * 3 == height * 4)
        return EScreenShape::E_4_3;
    if (height * 3 == width * 2)
        return EScreenShape::E_3_2;
    return EScreenShape::E_OTHER;
}

} // namespace ZarvoLib
