#pragma once
// The high-score tables' colours, which the text colour tags reuse, and the colouring of a score's
// leading zeros.

#include "VySTL/string.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {

struct HighScoreTableBase {
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    static inline const Color K_HIGHLIGHT_COLOUR = Color::getOrange();
    static inline const Color K_HIGHLIGHT_COLOUR_DARK = Color(255, 140, 0);
    static inline const Color K_ROW_COLOUR = Color::getGray();
    static inline const Color K_ROW_COLOUR_DARK = Color::getDarkGray();

    // The score with a dark colour tag before its first leading zero and a light one before its
    // first significant digit ("<colour dark orange>" and "<colour orange>", or the grey pair when
    // orange is false); characters other than digits are passed over. No closing tag is added; a
    // score without leading zeros comes back unchanged, one of zeros only gets the dark tag alone.
    static vystl::wstring SetScoreColouring(vystl::wstring score, bool orange);
};

} // namespace ZarvoLib
