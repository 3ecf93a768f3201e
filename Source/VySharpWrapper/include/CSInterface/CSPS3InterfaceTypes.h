#pragma once
// The plain types of the facade's sprite interface.

#include <cstdint>

namespace CSInterface {

struct CSPS3Interface_Vector2D {
    float x;
    float y;
};

// Pixels of the texture.
struct CSPS3Interface_Rectangle {
    float x;
    float y;
    float width;
    float height;
};

struct CSPS3Interface_Colour {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

// Flags: 1 flips the image horizontally, 256 vertically.
enum CSPS3Interface_SpriteEffects : int {
    CSPS3Interface_SpriteEffects_None = 0,
    CSPS3Interface_SpriteEffects_FlipHorizontally = 1,
    CSPS3Interface_SpriteEffects_FlipVertically = 256,
};

} // namespace CSInterface
