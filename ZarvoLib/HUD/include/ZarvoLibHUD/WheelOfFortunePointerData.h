#pragma once
// The pointer at the top of the wheel of fortune and the pegs on the borders between its slices:
// a peg that reaches the pointer catches it and pushes it aside along a fixed curve, then lets it
// go (the wheel swings it back to rest). The peg angle a is the wheel's angle past the nearest
// border, in [-15, 15); both operations map it to x = (a + 180) mod 360, in [165, 195) for such a.
// Pointer rotations are in the 2D toolkit's degrees, 180 at rest. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class WheelOfFortunePointerData {
public:
    enum ECatchState {
        E_CATCH_FORWARD = 0, // a peg holds the pointer on the forward curve
        E_CATCH_BACKWARD = 1, // on the backward curve
        E_CATCH_NONE = 2, // the pointer is free
    };

    // Fills both curves; turning forward.
    WheelOfFortunePointerData();

    // The pointer rotation at peg angle a while held in state; 0 while free. Beyond its last
    // point a curve holds that point's rotation; before its first it extends its first piece.
    float GetPointerAngle(float a, ECatchState state) const;
    // Whether the pointer is caught or released between the previous substep's peg angle and a:
    // changes *state and returns true when it does, else leaves it and returns false.
    bool IsCatching(float a, float previous, ECatchState* state) const;

    // Points (peg angle + 180, pointer rotation).
    vystl::vector<Microsoft::Xna::Framework::Vector2> maForwardCurve;
    vystl::vector<Microsoft::Xna::Framework::Vector2> maBackwardCurve;
    // The wheel's angle grows; its owner keeps it current.
    bool mbForward = true;
};

} // namespace ZarvoLib
