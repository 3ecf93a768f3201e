#pragma once
// A lighting colour as hue, saturation and value, the colour type of the lighting presets. It
// turns into the API's 8-bit colour for the shaders, and two of them blend for the lighting
// mixer's transitions.

#include "XnaGraphics/Color.h"

namespace ZarvoLib {

struct ColorHSV {
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // Degrees. Blends give hues in [0, 360); a preset file may hold any value: the sector of a
    // hue of 360 or more (or below 0) is taken as the last one, so 360 gives magenta, not red.
    float mfHue = 0.0f;
    // 0 to 1.
    float mfSaturation = 0.0f;
    // Brightness, 0 to 1.
    float mfValue = 0.0f;

    // The colour with alpha 255. Each channel is its 0..1 value times 255, truncated, held to
    // 0..255 (NaN gives 0). A saturation of exactly 0 is a grey of the value; the hue is not read.
    Color GetColor() const;

    // The blend of a and b at t (not clamped), taken through their 8-bit colours: the channels
    // are blended linearly and turned back into hue, saturation and value, so the hue does not
    // travel round the colour wheel. The hue is in [0, 360); a grey result has hue 0 and
    // saturation 0.
    static ColorHSV Lerp(ColorHSV a, ColorHSV b, float t);

    bool operator==(const ColorHSV&) const = default;
};

} // namespace ZarvoLib
