#pragma once
// The high-score tables' colours, which the text colour tags reuse, and the colouring of a score's
// leading zeros.

#include "VySTL/string.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibView/HighScoreTableColours.h"

namespace ZarvoLib {

// The colours (K_HIGHLIGHT_COLOUR, K_ROW_COLOUR and their dark forms) are the view's, below the menus.
struct HighScoreTableBase : HighScoreTableColours {
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // The score with a dark colour tag before its first leading zero and a light one before its
    // first significant digit ("<colour dark orange>" and "<colour orange>", or the grey pair when
    // orange is false); characters other than digits are passed over. No closing tag is added; a
    // score without leading zeros comes back unchanged, one of zeros only gets the dark tag alone.
    static vystl::wstring SetScoreColouring(vystl::wstring score, bool orange);
};

} // namespace ZarvoLib
