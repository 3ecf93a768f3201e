#include "ZarvoLibLighting/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace ZarvoLib {

ColorHSV::Color ColorHSV::GetColor() const
{
    const float v = mfValue;
    const float s = mfSaturation;
    if (s == 0.0f)
        return Color(v, v, v);
    // The sector stays a float: a hue read from a file may be far outside any int.
    const float h = mfHue / 60.0f;
    const float sector = std::floor(h);
    const float f = h - sector;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float u = v * (1.0f - s * (1.0f - f));
    if (sector == 0.0f)
        return Color(v, u, p);
    if (sector == 1.0f)
        return Color(q, v, p);
    if (sector == 2.0f)
        return Color(p, v, u);
    if (sector == 3.0f)
        return Color(p, q, v);
    if (sector == 4.0f)
        return Color(u, p, v);
    return Color(v, p, q);
}

ColorHSV ColorHSV::Lerp(ColorHSV a, ColorHSV b, float t)
{
    const Color from = a.GetColor();
    const Color to = b.GetColor();
    auto blend = [t](unsigned char x, unsigned char y) {
        const float fx = static_cast<float>(x) / 255.0f;
        const float fy = static_cast<float>(y) / 255.0f;
        return fx + (fy - fx) * t;
    };
    const float r = blend(from.R, to.R);
    const float g = blend(from.G, to.G);
    const float bl = blend(from.B, to.B);
    const float max = std::max({r, g, bl});
    const float min = std::min({r, g, bl});
    if (max == 0.0f)
        return ColorHSV{0.0f, 0.0f, 0.0f};
    const float delta = max - min;
    if (delta == 0.0f)
        return ColorHSV{0.0f, 0.0f, max};
    float hue = 0.0f;
    if (max == r)
        hue = (g - bl) / delta;
    else if (max == g)
        hue = 2.0f + (bl - r) / delta;
    else
        hue = 4.0f + (r - g) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    // A hue a hair below 0 (channels that cross in the blend) rounds to exactly 360 above, which
    // the conversion would show as magenta: it is red, 0.
    if (hue >= 360.0f)
        hue -= 360.0f;
    return ColorHSV{hue, delta / max, max};
}

} // namespace ZarvoLib
