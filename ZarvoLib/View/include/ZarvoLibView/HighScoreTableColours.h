#pragma once
// The high-score tables' colours, which the text colour tags reuse ("<colour orange>",
// "<colour dark grey>", ...). The tables take them as their own (HighScoreTableBase::
// K_HIGHLIGHT_COLOUR, ...); the view's tag callback, which sits below the menus, reads them here.

#include "XnaGraphics/Color.h"

namespace ZarvoLib {

struct HighScoreTableColours {
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    static inline const Color K_HIGHLIGHT_COLOUR = Color::getOrange();
    static inline const Color K_HIGHLIGHT_COLOUR_DARK = Color(255, 140, 0);
    static inline const Color K_ROW_COLOUR = Color::getGray();
    static inline const Color K_ROW_COLOUR_DARK = Color::getDarkGray();
};

} // namespace ZarvoLib
