#pragma once
// The game's 2D fonts: static handles that every screen, HUD element and pop-up reads directly.
// In this form nothing loads them: each stays null (a text without a font lays out and draws
// nothing) until the font loading sets it; tests set their own. Not owned. Main thread only.

#include "Z4Gt2d/CGt2dFont.h"

namespace ZarvoLib {

class Fonts {
public:
    // The condensed medium face of headings, titles and body texts.
    static inline CGt2dFont* m2dHelveticaStdMedCn = nullptr;
    // The HUD message font ("Fonts/HUDMessage"): the messages' top and bottom lines.
    static inline CGt2dFont* m2dHUDMessageFont = nullptr;
    // The large display font ("Fonts/HUDMessageBrush"): the messages' main line, countdowns.
    static inline CGt2dFont* m2dTorvaneFont = nullptr;
    // The bold condensed face of button captions.
    static inline CGt2dFont* m2dHelveticaStdCnBd = nullptr;
    // The italic condensed face of button prompts.
    static inline CGt2dFont* m2dHelveticaStdMedCnItalic = nullptr;
    // The bonus font: the busted word and count over the player's vehicle.
    static inline CGt2dFont* m2dBonusFont = nullptr;
    // The bold face of the "YOU" marker.
    static inline CGt2dFont* m2dHelveticaStdBd = nullptr;
    // The face the pop-up error-code line names; the font loading never creates it.
    static inline CGt2dFont* mVySSanConRegFont = nullptr;

    // A font that can draw: set, with its sprite font loaded.
    static bool IsLoaded(const CGt2dFont* font) { return font && font->getSpriteFont(); }
};

} // namespace ZarvoLib
