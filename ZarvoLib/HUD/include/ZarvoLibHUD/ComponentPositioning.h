#pragma once
// Screen-edge offsets of the kinds of HUD and UI elements, by the screen size class of the device:
// small (at most 480 x 320), large (at least 2048 x 1536) and 4:3. Static; main thread only.

#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class ComponentPositioning {
public:
    // Kinds of element 0 to 35; only the kinds this code names are listed.
    enum EComponetType : int {
        // Pop-ups during play.
        E_COMPONENT_POP_UP = 30,
        // The view's achievement line.
        E_COMPONENT_ACHIEVEMENT = 33,
    };

    // The offset in layout pixels; the host is asked for the screen size on every call. A kind
    // outside 0 to 35 gives (0, 0).
    static Microsoft::Xna::Framework::Vector2 GetHardwareOffset(EComponetType type);
};

} // namespace ZarvoLib
