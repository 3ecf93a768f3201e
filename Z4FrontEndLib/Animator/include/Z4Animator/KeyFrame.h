#pragma once
// One key of a timeline. Every value kind is kept as four floats: a float v as (v, 0, 0, 0), a
// Vector2 as (x, y, 0, 0), a Vector3 as (x, y, z, 0) and a colour as (R, G, B, A) with each channel
// the byte value 0..255 as a float.

#include "VySTL/string.h"
#include "XnaFramework/Vector4.h"

namespace ZarvoLib {

struct KeyFrame {
    // Empty for a plain key; otherwise an event name, compared byte for byte.
    vystl::string mName;
    // Seconds on the timeline's clock.
    float mTime = 0.0f;
    Microsoft::Xna::Framework::Vector4 mValue;
};

} // namespace ZarvoLib
