#pragma once
// The virtual screen the game's 2D layout is authored for (1280 x 720 pixels), its title-safe
// area, the menu layout area, the font scale of a standard-definition screen, and the 2D scene the
// layout is drawn in. The view takes these as its own (View derives from ViewLayout, so
// View::KI_CONSOLE_WIDTH, View::CalculateSafeArea and View::m2DScene name them); the HUD and the
// widgets, which sit below the view, read them here. The view makes the scene when it is
// constructed; until then it is null. Main thread only.

#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class CGt2dScene;

class ViewLayout {
public:
    // The virtual screen that 2D layout is authored for, in pixels.
    static constexpr int KI_CONSOLE_WIDTH = 1280;
    static constexpr int KI_CONSOLE_HEIGHT = 720;
    // The menu layout area, in pixels.
    static constexpr int KI_IOS_WIDTH = 1150;
    static constexpr int KI_IOS_HEIGHT = 768;

    // The title-safe area inside the 1280 x 720 virtual screen that leaves fraction of each
    // dimension outside it, half on each side: topLeft, size and bottomRight in pixels.
    static void CalculateSafeArea(float fraction, Microsoft::Xna::Framework::Vector2& topLeft,
                                  Microsoft::Xna::Framework::Vector2& size,
                                  Microsoft::Xna::Framework::Vector2& bottomRight);
    static int getIOSWidth() { return KI_IOS_WIDTH; }
    static int getIOSHeight() { return KI_IOS_HEIGHT; }
    // 1.5 on a standard-definition screen, else 1.
    static float getSDFontSizeMultiplier();

    // The 2D scene (the view's 70 layers); null until the view is constructed.
    static inline CGt2dScene* m2DScene = nullptr;
};

} // namespace ZarvoLib
