#pragma once
// A font for render tests, bound to the font hooks in place of the text engine: every character
// is a 3 x 5 pattern of square dots derived from its code (a space has none), 8 units wide and
// 12 high before scaling. Dots are sprites of a blank white texture drawn through the sprite hook,
// so strings turn, scale and follow the global scaling as sprites do; the drop shadow is drawn
// first, then the outline at four offsets, then the text.

#include "XnaHardware/HardwareInterface.h"

namespace TestSupport {

class TestFont {
public:
    static constexpr int KI_HANDLE = 1;
    static constexpr float KF_ADVANCE = 8.0f;
    static constexpr float KF_LINE = 12.0f;
    static constexpr float KF_DOT = 2.0f;

    // Binds the font hooks; whiteTexture is the texture the dots are cut from.
    static void Bind(int whiteTexture)
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        siWhiteTexture = whiteTexture;
        HI::FontLoadFunction = [](const vystl::wstring&) { return KI_HANDLE; };
        HI::MeasureLineSpacingFunction = [](int) { return static_cast<int>(KF_LINE); };
        HI::MeasureStringXFunction = [](int, const vystl::wstring& text) {
            return KF_ADVANCE * static_cast<float>(text.size());
        };
        HI::MeasureStringYFunction = [](int, const vystl::wstring&) { return KF_LINE; };
        HI::DrawStringFunction = &DrawString;
    }

private:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    static unsigned Pattern(char16_t c)
    {
        return c == u' ' ? 0u : ((static_cast<unsigned>(c) * 2654435761u) >> 11) & 0x7FFFu;
    }

    static void DrawRun(const vystl::wstring& text, Vector2 position, Color colour, float rotation,
                        Vector2 scale, bool applyGlobalScale)
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        Microsoft::Xna::Framework::Graphics::Rectangle dot(0, 0, static_cast<int>(KF_DOT),
                                                           static_cast<int>(KF_DOT));
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned bits = Pattern(text[i]);
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column) {
                    if (!(bits >> (row * 3 + column) & 1u))
                        continue;
                    // The origin places the dot relative to the string's position, so the whole
                    // string turns about that point.
                    const Vector2 origin(-(KF_ADVANCE * static_cast<float>(i) + KF_DOT * column),
                                         -(KF_DOT * row + 1.0f));
                    HI::RenderSpriteFunction(siWhiteTexture, position, &dot, colour, rotation, origin, scale,
                                             Microsoft::Xna::Framework::Graphics::SpriteEffects::None, 0.0f,
                                             applyGlobalScale);
                }
        }
    }

    static void DrawString(int, const vystl::wstring& text, Vector2 position, Color colour, float rotation,
                           Vector2 scale, bool outline, Vector2 outlineOffset, Color outlineColour,
                           bool shadow, Vector2 shadowOffset, Color shadowColour, bool applyGlobalScale)
    {
        if (shadow)
            DrawRun(text, position + shadowOffset, shadowColour, rotation, scale, applyGlobalScale);
        if (outline) {
            const Vector2 offsets[4] = {
                {outlineOffset.X, 0}, {-outlineOffset.X, 0}, {0, outlineOffset.Y}, {0, -outlineOffset.Y}};
            for (const Vector2& offset : offsets)
                DrawRun(text, position + offset, outlineColour, rotation, scale, applyGlobalScale);
        }
        DrawRun(text, position, colour, rotation, scale, applyGlobalScale);
    }

    static inline int siWhiteTexture = -1;
};

} // namespace TestSupport
