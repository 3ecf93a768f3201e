#pragma once
// The arithmetic of the floating logo button: where it sits in each corner (or at a custom place)
// with its offsets from the corner's edges, whether offsets keep it on the screen, how far it
// turns with the game's interface orientation and where it sits once turned, the badge's place
// inside it and the shadow offsets, and the corner a logo-message bubble takes it to be in.
// Pure functions on sizes in points; the main controller applies them to its button.

#include <string>

#include "uik/Geometry.h"

namespace zelk {

// The turn of the button: the index of the quarter turn (0 to 3) and the angle in radians.
struct WEXLA_LogoTurn {
    int index = 0;
    double angle = 0.0;
    friend bool operator==(const WEXLA_LogoTurn&, const WEXLA_LogoTurn&) = default;
};

// The answer of an offset check: whether the button fits, and the rectangle it would cover in
// screen coordinates with the bounds it was checked against (for the warning).
struct WEXLA_LogoOffsetCheck {
    bool accepted = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    double width = 0.0, height = 0.0;
};

class WEXLA_LogoPlacement {
public:
    static constexpr int K_TOP_LEFT = 0;
    static constexpr int K_TOP_RIGHT = 1;
    static constexpr int K_BOTTOM_RIGHT = 2;
    static constexpr int K_BOTTOM_LEFT = 3;
    static constexpr int K_CUSTOM = 4;

    // "PELMAR_LOGO_POSITION_TOP_LEFT" and the others; "Invalid PELMAR_LOGO_POSITION" otherwise.
    static std::string positionName(int position);
    // Where the badge sits inside the button; the custom position (and any other) uses the
    // top-left place.
    static uik::Point badgeOrigin(int position);
    // The shadow's offsets for a position; 0 for the custom one and any other value.
    static double shadowXOffset(int position);
    static double shadowYOffset(int position);

    // The unturned frame of a button of the given size in the corner of a screen of the given
    // size, the offsets measured from the corner's edges (the custom position from the top left).
    static uik::Rect frameFor(int position, uik::Size screen, uik::Size button, int offsetX, int offsetY);
    // Checks offsets for the button: in the tablet and universal modes (2, 3) the screen's shorter
    // side bounds both directions, so the button fits in every orientation. The custom position's
    // offsets are checked as given; the corners' already carry their 10 and 1 added.
    static WEXLA_LogoOffsetCheck checkOffset(int position, int mode, uik::Size screen, uik::Size button,
                                             int offsetX, int offsetY);
    // The turn for the game's interface orientation (1 portrait, 2 upside down, 3 landscape
    // right, 4 landscape left) in a UI mode: mode 0 turns only upside down, mode 1 is always
    // landscape, the tablet and universal modes follow every orientation.
    static WEXLA_LogoTurn turnFor(int mode, int orientation);
    // The frame of the turned button (the bounding box, the size swapped for quarter turns 1 and
    // 3) on the device's portrait screen, by the position last set.
    static uik::Rect turnedFrame(int turn, int position, uik::Size screen, uik::Size button, int offsetX,
                                 int offsetY);
    // The corner (0 to 3) a bubble takes the closed UI's logo to be in: the position itself for
    // the corners, the quadrant of the offsets for the custom position.
    static int messageCorner(int position, uik::Size screen, int offsetX, int offsetY);
};

} // namespace zelk
