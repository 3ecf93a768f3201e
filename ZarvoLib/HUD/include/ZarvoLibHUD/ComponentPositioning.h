#pragma once
// Screen-edge offsets of the kinds of HUD and UI elements, by the screen size class of the device:
// small (at most 480 x 320), large (at least 2048 x 1536) and 4:3. Static; main thread only.

#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class ComponentPositioning {
public:
    // Kinds of element 0 to 35 (so spelt); only those named after their users are listed, the
    // others keep their numbers.
    enum EComponetType : int {
        // The traffic arrows' content load.
        E_COMPONENT_ARROWS = 0,
        E_COMPONENT_SMASHBREAKER_BAR = 1,
        // Where a new HUD message is placed.
        E_COMPONENT_HUD_MESSAGE = 18,
        // Pop-ups and tutorial pop-ups during play.
        E_COMPONENT_POPUP = 30,
        // Escape glows kept inside the screen.
        E_COMPONENT_ESCAPE_GLOW = 31,
        // The on-screen place of a traffic arrow.
        E_COMPONENT_ARROW_LANE = 32,
        // Subtitles, and the view's achievement line.
        E_COMPONENT_SUBTITLE = 33,
    };

    // The offset in layout pixels; the host is asked for the screen size on every call. A kind
    // outside 0 to 35 gives (0, 0).
    static Microsoft::Xna::Framework::Vector2 GetHardwareOffset(EComponetType type);
};

} // namespace ZarvoLib
