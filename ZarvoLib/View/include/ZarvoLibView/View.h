#pragma once
// Stand-in for the game's top object, holding only what the 2D toolkit and the animated layouts
// need of it until the game shell replaces it: the game time step of the current frame and the
// game's text tag callback.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class View {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // The game time step of the current frame, in seconds.
    static float GetGameTimestep() { return mfGameTimestep; }
    // Set once per frame by whoever drives the frames (the game loop; tests step it themselves).
    static void SetGameTimestep(float seconds) { mfGameTimestep = seconds; }

    // The game's tag callback, registered once with CGt2dObjectText::SetTagCallback. This form
    // knows the colour tags ("<colour red>" ... "</colour>", which returns to the text's own
    // colour); every other tag takes no room and draws nothing.
    static void TagCallback(vystl::wstring tag, bool draw, CGt2dObjectText::State* state,
                            Vector2& position, Vector2& size, float rotation, float alpha,
                            bool outline, Vector2 outlineOffset, Color outlineColour,
                            bool dropShadow, Vector2 dropShadowOffset, Color dropShadowColour);

    static float mfGameTimestep;
};

} // namespace ZarvoLib
