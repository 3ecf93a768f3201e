#pragma once
// A colour of four bytes, stored alpha first: A, R, G, B. As one 32-bit word (how colours travel
// through the hooks) alpha is the low byte, then R, G and B in bits 24 to 31.
// Float components are taken as 0..1: times 255, below 0 gives 0, above 255 gives 255, anything
// else is truncated (0.999 gives 254). Integer components are clamped to 0..255.

#include <cstdint>

#include "XnaFramework/Vector4.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

struct Color {
    unsigned char A = 0;
    unsigned char R = 0;
    unsigned char G = 0;
    unsigned char B = 0;

    // Transparent black.
    constexpr Color() = default;
    Color(int r, int g, int b);
    Color(int r, int g, int b, int a);
    Color(float r, float g, float b);
    Color(float r, float g, float b, float a);
    // X to R, Y to G, Z to B, W to A.
    explicit Color(const Vector4& rgba);
    Color(const Color& rgb, unsigned char a);
    Color(const Color& rgb, float a);

    // (R, G, B, A) / 255.
    Vector4 ToVector4() const;
    // Interpolates the components as floats (t is not clamped) and converts back.
    static Color Lerp(const Color& a, const Color& b, float t);

    uint32_t getPackedValue() const
    {
        return uint32_t(A) | uint32_t(R) << 8 | uint32_t(G) << 16 | uint32_t(B) << 24;
    }
    static Color FromPackedValue(uint32_t word);

    bool operator==(const Color& o) const { return A == o.A && R == o.R && G == o.G && B == o.B; }
    bool operator!=(const Color& o) const { return !(*this == o); }

    static Color getBlack();
    static Color getCharcoal();
    static Color getCornflowerBlue();
    static Color getDarkBlue();
    static Color getDarkGray();
    static Color getDarkGreen();
    static Color getDarkRed();
    static Color getDarkSlateGray();
    static Color getDeepPink();
    static Color getEventVovaRa();
    static Color getEventRoadBlock();
    static Color getEventZidiZudi();
    static Color getFriendsGreen();
    static Color getGoldenrod();
    static Color getGray();
    static Color getGreen();
    static Color getHotPink();
    static Color getLightBlue();
    static Color getLightGray();
    static Color getLightGreen();
    static Color getLightPink();
    static Color getLightYellow();
    static Color getLimeGreen();
    static Color getOrange();
    static Color getOrangeRed();
    static Color getRed();
    static Color getTransparentBlack();
    static Color getTransparentWhite();
    static Color getWhite();
    static Color getYellow();
};

static_assert(sizeof(Color) == 4, "a colour is four bytes");

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
