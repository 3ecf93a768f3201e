#pragma once
// A lighting colour as hue, saturation and value.

namespace ZarvoLib {

struct ColorHSV {
    // Degrees.
    float mfHue = 0.0f;
    // 0 to 1.
    float mfSaturation = 0.0f;
    // Brightness, 0 to 1.
    float mfValue = 0.0f;

    bool operator==(const ColorHSV&) const = default;
};

} // namespace ZarvoLib
