/*
 * Turns colours given as integers, floats, vectors or packed words into four bytes, one per
 * channel, and back. Integer input is clamped by FromInt and float input is scaled and clamped by
 * FromFloat. Lerp goes through ToVector4, mixes in floating point and comes back through the
 * Vector4 constructor, so its result is clamped too. The named colours at the end are integer
 * constants built through Make.
 */
#include "XnaGraphics/Color.h"

#include "XnaFramework/MathHelper.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
namespace {

// Clamps to 0..255 before the cast, because the cast alone would wrap: 300 gives 255 here, not 44,
// and -5 gives 0, not 251.
unsigned char FromInt(int value)
{
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Maps 0..1 to 0..255, cutting the fraction off instead of rounding: 0.5 scales to 127.5 and gives
// 127, and 0.999 gives 254. Only inputs of about 1 or more reach 255.
unsigned char FromFloat(float value)
{
    // Infinities stay infinite through the scaling, so the two range tests catch them: plus
    // infinity gives 255, minus infinity gives 0.
    const float scaled = value * 255.0f;
    // Written so that NaN (a damaged animation key, say) lands here too: converting it to a byte
    // would be undefined.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled > 255.0f)
        return 255;
    return static_cast<unsigned char>(scaled);
}

// Opaque unless an alpha is passed. The int parameters make sure that the integer constructor is
// chosen, so values are bytes and not fractions.
Color Make(int r, int g, int b, int a = 255)
{
    return Color(r, g, b, a);
}

} // namespace

// The argument type picks the scale: Color(1, 1, 1) is almost black, while Color(1.0f, 1.0f, 1.0f)
// is white.
Color::Color(int r, int g, int b) : Color(r, g, b, 255) { }

Color::Color(int r, int g, int b, int a) : A(FromInt(a)), R(FromInt(r)), G(FromInt(g)), B(FromInt(b)) { }

Color::Color(float r, float g, float b) : Color(r, g, b, 1.0f) { }

// Each channel is converted on its own, so one that is out of range or NaN does not disturb the
// others.
Color::Color(float r, float g, float b, float a)
    : A(FromFloat(a)), R(FromFloat(r)), G(FromFloat(g)), B(FromFloat(b))
{
}

// X, Y, Z and W are red, green, blue and alpha in 0..1, the same order that ToVector4 returns.
Color::Color(const Vector4& rgba) : Color(rgba.X, rgba.Y, rgba.Z, rgba.W) { }

// Takes alpha as a finished byte, whereas the float overload below scales it from 0..1. A plain
// int converts equally well to both types, so callers cast it to pick one.
Color::Color(const Color& rgb, unsigned char a) : A(a), R(rgb.R), G(rgb.G), B(rgb.B) { }

Color::Color(const Color& rgb, float a) : A(FromFloat(a)), R(rgb.R), G(rgb.G), B(rgb.B) { }

// The result is in R, G, B, A order although the bytes are stored with A first.
Vector4 Color::ToVector4() const
{
    return Vector4(R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f);
}

// t is not limited to 0..1. Past the ends the mix extrapolates and the conversion to bytes clamps
// it: from 0 to 100 with t = 3 gives 300, stored as 255. Alpha is mixed like the other channels.
Color Color::Lerp(const Color& a, const Color& b, float t)
{
    const Vector4 x = a.ToVector4(), y = b.ToVector4();
    return Color(Vector4(MathHelper::Lerp(x.X, y.X, t), MathHelper::Lerp(x.Y, y.Y, t),
                         MathHelper::Lerp(x.Z, y.Z, t), MathHelper::Lerp(x.W, y.W, t)));
}

// Unpacks with shifts, so the result does not depend on the machine's byte order. The word
// 0x03020104 gives A = 4, R = 1, G = 2, B = 3.
Color Color::FromPackedValue(uint32_t word)
{
    Color c;
    c.A = static_cast<unsigned char>(word);
    c.R = static_cast<unsigned char>(word >> 8);
    c.G = static_cast<unsigned char>(word >> 16);
    c.B = static_cast<unsigned char>(word >> 24);
    return c;
}

// Like the getters after it, this builds a new value on every call, so a caller may change its
// copy freely.
Color Color::getBlack()
{
    return Make(0, 0, 0);
}
Color Color::getCharcoal()
{
    return Make(40, 40, 40);
}
Color Color::getCornflowerBlue()
{
    return Make(100, 149, 237);
}
Color Color::getDarkBlue()
{
    return Make(0, 0, 139);
}
// Lighter than getGray, which is 128 in each channel.
Color Color::getDarkGray()
{
    return Make(169, 169, 169);
}
Color Color::getDarkGreen()
{
    return Make(0, 100, 0);
}
Color Color::getDarkRed()
{
    return Make(139, 0, 0);
}
Color Color::getDarkSlateGray()
{
    return Make(47, 79, 79);
}
Color Color::getDeepPink()
{
    return Make(255, 20, 147);
}
Color Color::getEventVovaRa()
{
    return Make(220, 60, 45);
}
Color Color::getEventRoadBlock()
{
    return Make(41, 143, 206);
}
Color Color::getEventZidiZudi()
{
    return Make(230, 150, 20);
}
Color Color::getFriendsGreen()
{
    return Make(0, 145, 71);
}
Color Color::getGoldenrod()
{
    return Make(218, 165, 32);
}
Color Color::getGray()
{
    return Make(128, 128, 128);
}
Color Color::getGreen()
{
    return Make(0, 128, 0);
}
Color Color::getHotPink()
{
    return Make(255, 105, 180);
}
Color Color::getLightBlue()
{
    return Make(173, 216, 230);
}
Color Color::getLightGray()
{
    return Make(211, 211, 211);
}
Color Color::getLightGreen()
{
    return Make(144, 238, 144);
}
Color Color::getLightPink()
{
    return Make(255, 182, 193);
}
Color Color::getLightYellow()
{
    return Make(255, 255, 224);
}
Color Color::getLimeGreen()
{
    return Make(50, 205, 50);
}
Color Color::getOrange()
{
    return Make(255, 165, 0);
}
Color Color::getOrangeRed()
{
    return Make(255, 69, 0);
}
Color Color::getRed()
{
    return Make(255, 0, 0);
}
// All four bytes are 0, the same value as a default-constructed Color.
Color Color::getTransparentBlack()
{
    return Make(0, 0, 0, 0);
}
// Keeps white in the colour channels, so a Lerp from here to getWhite changes alpha alone and does
// not darken on the way.
Color Color::getTransparentWhite()
{
    return Make(255, 255, 255, 0);
}
Color Color::getWhite()
{
    return Make(255, 255, 255);
}
Color Color::getYellow()
{
    return Make(255, 255, 0);
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
